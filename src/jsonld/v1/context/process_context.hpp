#pragma once
// Context processing: applies a local context to an active context in place.

#include <optional>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld {

// Applies the "@context" member of `local_ctx` (an element, or a wrapper
// {"@context": value}) to `active`. A value without "@context" changes
// nothing. Absent `propagate` means true, absent `override_protected` false.
// On error `active` keeps the changes made before the error.
JsonLdResult<void> process_context(Context& active, const json::Json& local_ctx,
                                   const ProcessingOptions& options,
                                   std::optional<bool> propagate = std::nullopt,
                                   std::optional<bool> override_protected = std::nullopt);

// The same for a bare context value (what would sit under "@context"),
// without building a wrapper object.
JsonLdResult<void> process_context_value(Context& active, const json::Json& context_value,
                                         const ProcessingOptions& options,
                                         std::optional<bool> propagate = std::nullopt,
                                         std::optional<bool> override_protected = std::nullopt);

// Applies the scoped context of `definition` (its "@context" entry). Results
// are cached per loader by the definition's identity, so prefer this over
// process_context for property- and type-scoped contexts.
JsonLdResult<void> process_scoped_context(Context& active, const TermPtr& definition,
                                          const ProcessingOptions& options,
                                          std::optional<bool> propagate = std::nullopt,
                                          std::optional<bool> override_protected = std::nullopt);

}  // namespace quorv::jsonld
