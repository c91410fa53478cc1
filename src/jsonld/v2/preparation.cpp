/*
 * Turns a caller's JSON input and options into an expanded document for the second engine. Control
 * enters at `prepare`, which swaps a string input for the document stored under that URL and hands
 * over to `prepare_document`. That step picks the document URL, runs the input checks, measures
 * the nesting, converts the options and then expands. The first step that fails returns its
 * DriverError, so the order of steps, partly set by the Preparation flags, decides which error a
 * caller sees. The functions keep no state between calls; the loader belongs to the caller.
 */
#include "jsonld/v2/preparation.hpp"

#include "jsonld/input_document.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/syntax/context_syntax.hpp"
#include "util/ascii_case.hpp"
#include "util/iri.hpp"
#include "util/iri_equality.hpp"

namespace quorv::jsonld_v2 {

// A missing base and a malformed one both fall back here without an error. `processor_options`
// refuses the malformed one, so in `prepare_document` the fallback serves just the checks made
// before the options are read.
std::string base_iri_option(const jsonld::JsonLdOptions& options) {
  if (options.base && iri::is_valid_iri(*options.base)) return *options.base;
  return kInputUrl;
}

namespace {

// The scheme of an IRI reference that has one ("" otherwise).
std::string_view scheme_of(std::string_view text) {
  // Letters are tested by range, so the result does not depend on the locale. "http:x" gives
  // "http"; "a/b:c" gives "" because the slash is met before the colon; "ctx" runs to its end
  // without a colon and gives "".
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.empty() || !alpha(text[0])) return {};
  for (std::size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == ':') return text.substr(0, i);
    if (!(alpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return {};
  }
  return {};
}

bool same_ascii_case_insensitive(std::string_view a, std::string_view b) {
  return ascii::equal_nocase(a, b);
}

}  // namespace

// Strings, alone or in nested arrays, are compared with the document URL; objects and other values
// pass. `document_url` has to be absolute, since relative references are resolved against it.
Result<void, DriverError> check_recursive_context_inclusion(const json::Json& context,
                                                            const std::string& document_url) {
  if (context.is_array()) {
    for (const auto& item : context)
      QUORV_TRY_VOID(check_recursive_context_inclusion(item, document_url));
    return {};
  }
  if (!context.is_string()) return {};
  const std::string& text = context.get_ref<const std::string&>();
  // An absolute reference keeps its own scheme: another scheme cannot name the document.
  std::string_view scheme = scheme_of(text);
  // A relative reference has an empty scheme and goes on to be resolved. Case is ignored, so
  // "HTTP" and "http" count as one scheme and the full comparison still decides.
  if (!scheme.empty() && !same_ascii_case_insensitive(scheme, scheme_of(document_url))) return {};
  if (!iri::is_valid_iri_reference(text)) return {};
  // Both sides are put in normal form, so two spellings of one IRI still match. For a document
  // whose URL ends in "/a/doc", the reference "doc" resolves to that same URL and is refused.
  if (iri::normal_form(iri::resolve(document_url, text)) == iri::normal_form(document_url))
    return make_err(
        DriverError{"recursive context inclusion", jsonld::ErrorCode::RecursiveContextInclusion});
  return {};
}

// In an array the first bad item ends the search. An object is judged by its own "@vocab" alone:
// contexts nested in its term definitions are not entered, and a null or other non-string value
// passes here.
Result<void, DriverError> find_invalid_vocab(const json::Json& value) {
  if (value.is_array()) {
    for (const auto& item : value) QUORV_TRY_VOID(find_invalid_vocab(item));
    return {};
  }
  if (!value.is_object()) return {};
  auto it = value.find("@vocab");
  if (it == value.end() || !it->is_string()) return {};
  const std::string& vocab = it->get_ref<const std::string&>();
  // `rfind` with position 0 tests the prefix without searching further. So "_:b" passes as a blank
  // node prefix, while a relative "terms/" has no scheme and gives InvalidVocabMapping.
  if (vocab.rfind("_:", 0) == 0 || iri::is_valid_iri(vocab)) return {};
  return make_err(DriverError{"invalid vocab mapping", jsonld::ErrorCode::InvalidVocabMapping});
}

Result<void, DriverError> check_vocab_mapping(const json::Json& input) {
  if (!input.is_object()) return {};
  auto it = input.find("@context");
  if (it == input.end()) return {};
  return find_invalid_vocab(*it);
}

// A string becomes a reference by URL and is not loaded here; it must be a full IRI, as there is
// no base to resolve it against. Every other value is parsed at once into a loaded context.
Result<core::ContextReference, DriverError> context_argument(const json::Json& value) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (!iri::is_valid_iri(text))
      return make_err(DriverError{"invalid context URL: " + iri_error_debug(text),
                                  jsonld::ErrorCode::InvalidLocalContext});
    return core::ContextReference{text, {}};
  }
  // One wrapping "@context" object is taken off. A string found inside the wrapper does not go
  // back to the URL branch above: it is parsed below as an inline context whose entry is an IRI
  // reference. `taken` points into `value`, so nothing is copied.
  const json::Json* taken = &value;
  if (value.is_object()) {
    auto it = value.find("@context");
    if (it != value.end()) taken = &*it;
  }
  auto tree = syntax::from_json(*taken);
  if (!tree) return make_err(DriverError{"parse inline context: recursion limit exceeded"});
  auto parsed = syntax::context_from_json(*tree);
  if (!parsed) {
    jsonld::ErrorCode code = parsed.error().code;
    // A syntax error without a code of its own gets a general one, so that callers can still sort
    // it by code.
    if (code == jsonld::ErrorCode::None) code = jsonld::ErrorCode::InvalidLocalContext;
    return make_err(DriverError{"invalid context: " + parsed.error().debug(), code});
  }
  core::ContextReference reference;
  reference.loaded.url = kInlineContextUrl;
  reference.loaded.context = std::make_shared<const syntax::ContextValue>(std::move(*parsed));
  return reference;
}

// Faults are reported in the order base, processing mode, expand context, direction. An option
// that is not given leaves the default of ProcessorOptions, such as JsonLd11 for the mode.
Result<ProcessorOptions, DriverError> processor_options(const jsonld::JsonLdOptions& options) {
  ProcessorOptions out;
  if (const auto& base = options.base) {
    if (!iri::is_valid_iri(*base))
      return make_err(DriverError{"invalid base IRI " + *base + ": " + iri_error_debug(*base),
                                  jsonld::ErrorCode::InvalidBaseIri});
    out.base = *base;
  }
  if (const auto& mode = options.processing_mode) {
    if (*mode == "json-ld-1.0")
      out.mode = context::Mode::JsonLd10;
    else if (*mode == "json-ld-1.1")
      out.mode = context::Mode::JsonLd11;
    else
      return make_err(DriverError{"unknown processingMode: " + *mode});
  }
  // A null counts as not given. Passed on, it would be parsed as an inline context holding a null
  // entry.
  if (options.expand_context && !options.expand_context->is_null())
    out.expand_context = QUORV_TRY(context_argument(*options.expand_context));
  if (const auto& dir = options.rdf_direction) {
    if (*dir == "i18n-datatype")
      out.rdf_direction = RdfDirection::I18nDatatype;
    else if (*dir == "compound-literal")
      out.rdf_direction = RdfDirection::CompoundLiteral;
    else
      return make_err(DriverError{"unknown rdfDirection: " + *dir});
  }
  out.produce_generalized_rdf = options.produce_generalized_rdf;
  // Copied when set, so an unset option keeps the default of true.
  if (options.compact_arrays) out.compact_arrays = *options.compact_arrays;
  return out;
}

Result<ProcessorOptions, DriverError> options_from_json(const json::Json& options) {
  return processor_options(jsonld::read_jsonld_options(options));
}

std::optional<syntax::Value> to_syntax_tree(const json::Json& input) {
  return syntax::from_json(input);
}

// The result points at `tree` and does not own it, so the tree must outlive every use of the
// result. Without a base the URL stays unset, which lets the caller fill in another.
expansion::DocumentInput document_input(const syntax::Value& tree,
                                        const ProcessorOptions& options) {
  expansion::DocumentInput document;
  if (options.base) document.url = options.base;
  document.document = &tree;
  return document;
}

expansion::DocumentInput document_input(const json::Json& input, const ProcessorOptions& options) {
  expansion::DocumentInput document;
  if (options.base) document.url = options.base;
  document.document_json = &input;
  return document;
}

namespace {

// The document a string input names, and that name.
struct LoadedInput {
  json::Json document;
  std::string url;
};

DriverError as_driver_error(const jsonld::JsonLdError& error) {
  return DriverError{error.display(), error.error_code()};
}

// Found among the embedded and caller documents, refused as the first engine
// refuses a URL it cannot load; what is found is read as the first engine reads it.
Result<LoadedInput, DriverError> load_input(const std::string& url, const EngineLoader& loader) {
  // Tested before the lookup so that malformed text is reported with its escaped form, not as a
  // document that was not found.
  if (!iri::is_valid_iri(url))
    return make_err(as_driver_error(jsonld::input_not_loaded(iri_error_debug(url))));
  auto found = loader.map->load(url);
  if (!found) return make_err(as_driver_error(jsonld::input_not_loaded(found.error().display())));
  // The map holds syntax trees while `prepare_document` takes JSON, so the stored tree is
  // converted back first.
  auto document = jsonld::document_of(syntax::to_json(*found->document), url);
  if (!document) return make_err(as_driver_error(document.error()));
  return LoadedInput{std::move(*document), url};
}

// `url`: where a string input was loaded from, the document's base unless
// "base" is given.
Result<Prepared, DriverError> prepare_document(const json::Json& input,
                                               const jsonld::JsonLdOptions& options,
                                               const EngineLoader& loader, const Preparation& how,
                                               const std::optional<std::string>& url) {
  Prepared out;
  const bool based = options.base && iri::is_valid_iri(*options.base);
  // A valid base wins, then the URL of a loaded input, then the made-up one. With a malformed base
  // and a loaded input, the checks below use the loaded URL until `processor_options` refuses the
  // base.
  out.document_url = based || !url ? base_iri_option(options) : *url;
  if (how.check_inclusion && input.is_object()) {
    auto it = input.find("@context");
    if (it != input.end()) QUORV_TRY_VOID(check_recursive_context_inclusion(*it, out.document_url));
  }
  if (how.check_vocab && options.json_ld_10()) QUORV_TRY_VOID(check_vocab_mapping(input));
  auto too_deep = [&] { return make_err(DriverError{std::string(how.too_deep)}); };

  std::optional<syntax::Value> tree;
  // The outcome is held back instead of returned at once: with `depth_first` a nesting fault wins
  // over a bad option, otherwise the faults of the options and of `after_options` come first.
  bool fits = true;
  if (how.in_place) {
    fits = syntax::nests_within(input);
  } else {
    tree = to_syntax_tree(input);
    fits = tree.has_value();
  }
  if (how.depth_first && !fits) return too_deep();
  out.options = QUORV_TRY(processor_options(options));
  if (how.after_options) QUORV_TRY_VOID(how.after_options(out.options));
  // Has to stand before the document is built, because `*tree` may be read only when the
  // conversion succeeded.
  if (!fits) return too_deep();

  expansion::DocumentInput document =
      how.in_place ? document_input(input, out.options) : document_input(*tree, out.options);
  // Uses the loaded URL or nothing. `out.document_url` is not used here because it may be the
  // made-up one, which must not become a base.
  if (!document.url) document.url = url;
  // A copy, so that the `ordered` setting of this expansion does not leak into the options
  // returned to the caller.
  ProcessorOptions expansion_options = out.options;
  expansion_options.ordered = how.ordered;
  auto expanded = processor_expand_v2(document, loader, expansion_options);
  // From here on `document` may point at a destroyed tree and must not be read.
  tree.reset();  // freed before the next step allocates: a lower peak, fewer fresh pages
  if (!expanded)
    return make_err(DriverError{std::string(how.expand_failed) + expanded.error().display(),
                                expanded.error().code()});
  out.expanded = std::move(*expanded);
  return out;
}

}  // namespace

Result<Prepared, DriverError> prepare(const json::Json& input, const jsonld::JsonLdOptions& options,
                                      const EngineLoader& loader, const Preparation& how) {
  // A loaded document goes straight to `prepare_document`, so it is not itself taken as a URL to
  // look up. `loaded` stays alive through that call, which the in-place reading needs as it points
  // into the document.
  if (!input.is_string()) return prepare_document(input, options, loader, how, std::nullopt);
  LoadedInput loaded = QUORV_TRY(load_input(input.get_ref<const std::string&>(), loader));
  return prepare_document(loaded.document, options, loader, how, loaded.url);
}

}  // namespace quorv::jsonld_v2
