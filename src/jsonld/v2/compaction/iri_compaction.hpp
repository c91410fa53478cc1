#pragma once
// IRI compaction: a term chosen for the value in view, a vocabulary-relative
// suffix, a compact IRI, a relative IRI, or the IRI as it is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "jsonld/v2/compaction/compaction_error.hpp"
#include "jsonld/v2/context/active_context.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::compaction {

using IriResult = Result<std::optional<std::string>, CompactionError>;

// What a property's term must also allow, beyond what term selection asks,
// for expansion to read the written form back as the same statements.
struct Fit {
  // The item is the only value of its property: a "@json" term reads all of
  // what it is given as one literal.
  bool sole = true;
  // Inside a "@reverse" map: the node's context, where a reverse term taken
  // out of the map is read.
  const context::ActiveContext* node = nullptr;
  // An earlier list holds the property's "@list" term, which writes one list
  // only: another list takes another term.
  bool list_taken = false;
};

// Compact IRIs whose search was long, kept for the rest of one run by the
// context's serial, whether a value is in view (`bare`: none), and the IRI:
// the many values of one IRI search once.
class CompactIriMemo {
 public:
  const std::optional<std::string>* find(std::uint64_t serial, bool bare,
                                         std::string_view iri) const;
  void keep(std::uint64_t serial, bool bare, std::string_view iri,
            const std::optional<std::string>& answer);

 private:
  using Answers = std::unordered_map<std::string, std::optional<std::string>, context::TermHash,
                                     std::equal_to<>>;
  std::unordered_map<std::uint64_t, Answers> kept_[2];
};

// Nothing only for a null `var`. `value`, when given, is what the result is
// used with (a property's value).
IriResult compact_iri(const context::ActiveContext& active, const context::LdTerm& var,
                      const core::IndexedObject* value, bool vocab, bool reverse,
                      const CompactionOptions& options, const Fit* fit = nullptr,
                      CompactIriMemo* memo = nullptr);

// A node with a graph and nothing else but an identifier.
bool is_graph_object(const core::IndexedObject& o);

}  // namespace quorv::jsonld_v2::compaction
