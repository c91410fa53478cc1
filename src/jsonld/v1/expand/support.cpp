/*
 * Gives the expansion steps their stateless helpers: errors that carry a code, IRI expansion that
 * answers with JSON null where no IRI results, and array and graph checks on JSON values. Each
 * function works from its arguments alone, so there is no call order to keep.
 */
#include "jsonld/v1/expand/support.hpp"

#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/expand/expand.hpp"

namespace quorv::jsonld::expansion {

JsonLdError syntax_error(std::string message, std::string_view code, std::string_view key,
                         Json value) {
  Json details = Json::object();
  details["code"] = code;
  // Written after "code", so a `key` of "code" would replace the code itself.
  details[std::string(key)] = std::move(value);
  return JsonLdError::build(std::move(message), ErrorName::SyntaxError, std::move(details));
}

JsonLdError depth_error() {
  Json details = Json::object();
  details["code"] = "recursion limit exceeded";
  details["limit"] = kMaxExpansionDepth;
  return JsonLdError::build("Invalid JSON-LD syntax; the document is nested too deeply.",
                            ErrorName::SyntaxError, std::move(details));
}

Json expand_text(const Context& active, std::string_view value, bool document_relative,
                 bool vocab) {
  if (has_keyword_form(value) && !is_keyword(value)) return nullptr;
  auto iri = expand_iri_text(active, value, document_relative, vocab);
  if (!iri) return nullptr;
  return Json(std::move(*iri));
}

bool expands_to(const Context& active, std::string_view key, std::string_view keyword) {
  // A keyword stands for itself, whatever the context maps.
  if (key == keyword) return true;
  // Only a term (or an alias chain) can stand for a keyword.
  const TermDefinition* definition = active.mappings.get(key);
  if (!definition) return false;
  const std::string* id = definition->id_string();
  return id && *id == keyword;
}

void append_value(Json& object, std::string_view property, Json value) {
  auto it = object.find(property);
  if (it == object.end()) {
    it = object.emplace(std::string(property), Json::array()).first;
  } else if (!it->is_array()) {
    // The old value is moved out before its slot is overwritten: 1 followed by 2 gives [1, 2].
    Json single = std::move(*it);
    *it = Json::array();
    it->push_back(std::move(single));
  }
  if (value.is_array()) {
    // An empty array adds no item, yet the property now exists as an array.
    for (auto& item : value) it->push_back(std::move(item));
  } else {
    it->push_back(std::move(value));
  }
}

Json into_array(Json value) {
  if (value.is_array()) return value;
  Json out = Json::array();
  out.push_back(std::move(value));
  return out;
}

bool is_graph_object(const Json& v) {
  if (!has(v, "@graph")) return false;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& k = it.key();
    // "@graph" with "@id" passes; one more entry such as "@type" makes the answer false.
    if (k != "@graph" && k != "@id" && k != "@index") return false;
  }
  return true;
}

}  // namespace quorv::jsonld::expansion
