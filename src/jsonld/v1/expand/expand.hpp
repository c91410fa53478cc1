#pragma once
// Expansion of a JSON-LD element against an active context.

#include <optional>
#include <string_view>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld {

// Objects and arrays nested deeper than this fail cleanly instead of
// exhausting the stack (the reader's own limit).
inline constexpr int kMaxExpansionDepth = json::kDefaultMaxDepth;

// Expands `element` under `active_property` (absent at the top of a
// document). The result is an array, an object or null. With
// `keep_free_floating_nodes` the top-level node references and values that
// expansion otherwise drops are kept (this call only). `active_context` is
// never changed.
JsonLdResult<json::Json> expand_element(const Context& active_context,
                                        std::optional<std::string_view> active_property,
                                        const json::Json& element, const ProcessingOptions& options,
                                        bool inside_list = false, bool inside_index = false,
                                        bool keep_free_floating_nodes = false);

}  // namespace quorv::jsonld
