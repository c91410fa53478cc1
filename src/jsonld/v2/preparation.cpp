#include "jsonld/v2/preparation.hpp"

#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/syntax/context_syntax.hpp"
#include "util/ascii_case.hpp"
#include "util/iri.hpp"
#include "util/iri_equality.hpp"

namespace quorv::jsonld_v2 {

std::string base_iri_option(const json::Json& options) {
  if (options.is_object()) {
    auto it = options.find("base");
    if (it != options.end() && it->is_string() &&
        iri::is_valid_iri(it->get_ref<const std::string&>()))
      return it->get<std::string>();
  }
  return kInputUrl;
}

namespace {

// The scheme of an IRI reference that has one ("" otherwise).
std::string_view scheme_of(std::string_view text) {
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
  if (!scheme.empty() && !same_ascii_case_insensitive(scheme, scheme_of(document_url))) return {};
  if (!iri::is_valid_iri_reference(text)) return {};
  if (iri::normal_form(iri::resolve(document_url, text)) == iri::normal_form(document_url))
    return make_err(
        DriverError{"recursive context inclusion", jsonld::ErrorCode::RecursiveContextInclusion});
  return {};
}

Result<void, DriverError> find_invalid_vocab(const json::Json& value) {
  if (value.is_array()) {
    for (const auto& item : value) QUORV_TRY_VOID(find_invalid_vocab(item));
    return {};
  }
  if (!value.is_object()) return {};
  auto it = value.find("@vocab");
  if (it == value.end() || !it->is_string()) return {};
  const std::string& vocab = it->get_ref<const std::string&>();
  if (vocab.rfind("_:", 0) == 0 || iri::is_valid_iri(vocab)) return {};
  return make_err(DriverError{"invalid vocab mapping", jsonld::ErrorCode::InvalidVocabMapping});
}

Result<void, DriverError> check_vocab_mapping(const json::Json& input) {
  if (!input.is_object()) return {};
  auto it = input.find("@context");
  if (it == input.end()) return {};
  return find_invalid_vocab(*it);
}

Result<core::ContextReference, DriverError> context_argument(const json::Json& value) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (!iri::is_valid_iri(text))
      return make_err(DriverError{"invalid context URL: " + iri_error_debug(text),
                                  jsonld::ErrorCode::InvalidLocalContext});
    return core::ContextReference{text, {}};
  }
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
    if (code == jsonld::ErrorCode::None) code = jsonld::ErrorCode::InvalidLocalContext;
    return make_err(DriverError{"invalid context: " + parsed.error().debug(), code});
  }
  core::ContextReference reference;
  reference.loaded.url = kInlineContextUrl;
  reference.loaded.context = std::make_shared<const syntax::ContextValue>(std::move(*parsed));
  return reference;
}

Result<ProcessorOptions, DriverError> options_from_json(const json::Json& options) {
  ProcessorOptions out;
  if (!options.is_object()) return out;
  auto string_at = [&](const char* key) -> const std::string* {
    auto it = options.find(key);
    return it != options.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
  };
  if (const std::string* base = string_at("base")) {
    if (!iri::is_valid_iri(*base))
      return make_err(DriverError{"invalid base IRI " + *base + ": " + iri_error_debug(*base),
                                  jsonld::ErrorCode::InvalidBaseIri});
    out.base = *base;
  }
  if (const std::string* mode = string_at("processingMode")) {
    if (*mode == "json-ld-1.0")
      out.mode = context::Mode::JsonLd10;
    else if (*mode == "json-ld-1.1")
      out.mode = context::Mode::JsonLd11;
    else
      return make_err(DriverError{"unknown processingMode: " + *mode});
  }
  if (auto it = options.find("expandContext"); it != options.end() && !it->is_null())
    out.expand_context = QUORV_TRY(context_argument(*it));
  if (const std::string* dir = string_at("rdfDirection")) {
    if (*dir == "i18n-datatype")
      out.rdf_direction = RdfDirection::I18nDatatype;
    else if (*dir == "compound-literal")
      out.rdf_direction = RdfDirection::CompoundLiteral;
    else
      return make_err(DriverError{"unknown rdfDirection: " + *dir});
  }
  if (auto it = options.find("produceGeneralizedRdf"); it != options.end() && it->is_boolean())
    out.produce_generalized_rdf = it->get<bool>();
  if (auto it = options.find("compactArrays"); it != options.end() && it->is_boolean())
    out.compact_arrays = it->get<bool>();
  return out;
}

std::optional<syntax::Value> to_syntax_tree(const json::Json& input) {
  return syntax::from_json(input);
}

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

}  // namespace quorv::jsonld_v2
