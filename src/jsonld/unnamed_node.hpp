#pragma once
// A node whose "@id" expanded to null names nothing. The expanded form writes
// that null, which no processor reads again; a document written to be read
// again (flattened, framed, compacted) writes the keyword-like text the null
// came from instead, which expands to null again. Both engines alike.

#include <string_view>

namespace quorv::jsonld {

// For a null that came from no such text (a term mapped to null).
inline constexpr std::string_view kUnnamedIdText = "@ignoreMe";

// The "@id" text written back for a node that names nothing.
inline std::string_view unnamed_id_text(std::string_view kept) {
  return kept.empty() ? kUnnamedIdText : kept;
}

}  // namespace quorv::jsonld
