#pragma once
// Expansion of one loaded document into an insertion-ordered set of
// top-level expanded objects.

#include <optional>
#include <string>

#include "json/json.hpp"
#include "jsonld/v2/context/active_context.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/core/map_loader.hpp"
#include "jsonld/v2/expansion/expansion_error.hpp"
#include "jsonld/v2/syntax/value.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::expansion {

enum class InvalidPolicy { Keep, Drop, Reject };

// Element, node and map expansion nest at most this deep.
inline constexpr int kMaxExpansionDepth = 256;

struct ExpansionOptions {
  context::Mode mode = context::Mode::JsonLd11;
  bool allow_undefined = true;
  InvalidPolicy invalid_policy = InvalidPolicy::Keep;
  context::VocabPolicy vocab_policy = context::VocabPolicy::Allow;
  bool ordered = true;
};

struct DocumentInput {
  std::optional<std::string> url;
  std::optional<std::string> context_url;
  const syntax::Value* document = nullptr;
  // Read in place of `document` when set; it must nest within the tree's
  // depth limit (syntax::nests_within).
  const json::Json* document_json = nullptr;
};

struct DocumentOptions {
  std::optional<core::ContextReference> expand_context;
  std::optional<std::string> base;
  ExpansionOptions expansion;
};

using ExpandedDocument = core::ObjectSet;

Result<ExpandedDocument, DocumentExpansionError> expand_document_v2(const DocumentInput& document,
                                                                    const DocumentOptions& options,
                                                                    context::Environment& env);

}  // namespace quorv::jsonld_v2::expansion
