#pragma once
// The per-call preparation of the second engine's operations: document URL,
// input checks, the input as a loaded document, options, context argument,
// and the one step that runs them and the expansion for every operation.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/v2/context/active_context.hpp"
#include "jsonld/v2/core/map_loader.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "jsonld/v2/expansion/expand_document.hpp"
#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/syntax/value.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2 {

inline constexpr const char* kInputUrl = "urn:vantrel:input";
inline constexpr const char* kInlineContextUrl = "urn:vantrel:inline-context";

enum class RdfDirection { I18nDatatype, CompoundLiteral };

struct ProcessorOptions {
  std::optional<std::string> base;
  context::Mode mode = context::Mode::JsonLd11;
  std::optional<core::ContextReference> expand_context;
  std::optional<RdfDirection> rdf_direction;
  bool produce_generalized_rdf = false;
  bool compact_arrays = true;
  bool compact_to_relative = true;
  bool ordered = true;
};

// The options' base when it is an IRI, else "urn:vantrel:input".
std::string base_iri_option(const jsonld::JsonLdOptions& options);
Result<void, DriverError> check_recursive_context_inclusion(const json::Json& context,
                                                            const std::string& document_url);
Result<void, DriverError> check_vocab_mapping(const json::Json& input);
Result<void, DriverError> find_invalid_vocab(const json::Json& value);
// The engine's settings of a call's options; what it cannot take is refused.
Result<ProcessorOptions, DriverError> processor_options(const jsonld::JsonLdOptions& options);
// The same with the options still in JSON (read once here).
Result<ProcessorOptions, DriverError> options_from_json(const json::Json& options);
Result<core::ContextReference, DriverError> context_argument(const json::Json& value);

// The input in the engine's tree; nullopt when it nests too deep.
std::optional<syntax::Value> to_syntax_tree(const json::Json& input);

// `tree` as the document to expand. Only a "base" option is its URL: the
// made-up document URL serves the input checks and never becomes a base.
expansion::DocumentInput document_input(const syntax::Value& tree, const ProcessorOptions& options);
// `input` read in place as the document to expand; it must pass
// syntax::nests_within, as it would to become a tree.
expansion::DocumentInput document_input(const json::Json& input, const ProcessorOptions& options);

// How an operation prepares its input. Each keeps the order in which it
// has always reported a fault, so which error wins stays the same.
struct Preparation {
  bool check_inclusion = true;     // a "@context" that names the document itself
  bool check_vocab = false;        // json-ld-1.0: an "@vocab" that is no IRI
  bool in_place = false;           // the input read as JSON, no tree built
  bool depth_first = false;        // the nesting limit checked before the options
  bool ordered = true;             // members expanded in key order
  std::string_view too_deep;       // the whole text of a nesting failure
  std::string_view expand_failed;  // put before an expansion failure's text
  // Run right after the options are read (flatten reads its context there).
  std::function<Result<void, DriverError>(const ProcessorOptions&)> after_options;
};

struct Prepared {
  // The base option when an IRI, else the URL a string input named, else the made-up URL.
  std::string document_url;
  ProcessorOptions options;
  expansion::ExpandedDocument expanded;
};

// Base, input checks, syntax tree, options and expansion: the prologue every
// operation shares. The tree is freed before this returns. A string input is
// the URL of an embedded or caller document, which is then the input and
// has that URL as its base unless "base" is given.
Result<Prepared, DriverError> prepare(const json::Json& input, const jsonld::JsonLdOptions& options,
                                      const EngineLoader& loader, const Preparation& how);

}  // namespace quorv::jsonld_v2
