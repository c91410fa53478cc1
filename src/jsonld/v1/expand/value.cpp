// Value expansion: a scalar under a term becomes a node reference or a
// value object as the term's type, language and direction say.

#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/expand/expander.hpp"
#include "jsonld/v1/expand/support.hpp"

namespace quorv::jsonld::expansion {

Json Expander::node_id(const Context& active, const std::string& text, bool vocab) const {
  Json id = expand_text(active, text, true, vocab);
  // Kept, the text expands to null again wherever it is read (a term mapped
  // to null might not).
  if (id.is_null() && options_.keep_unnamed_ids && has_keyword_form(text)) return Json(text);
  return id;
}

Json Expander::value(const Context& active, Property active_property, const Json& value) const {
  if (value.is_null()) return Json();
  const TermDefinition* definition =
      active_property ? active.mappings.get(*active_property) : nullptr;
  const std::string* type = nullptr;
  if (definition && definition->type && definition->type->is_string()) {
    type = &definition->type->get_ref<const std::string&>();
  }
  if (type && value.is_string() && (*type == "@id" || *type == "@vocab")) {
    Json reference = Json::object();
    reference["@id"] = node_id(active, value.get_ref<const std::string&>(), *type == "@vocab");
    return reference;
  }

  Json result = Json::object();
  if (type && *type != "@id" && *type != "@vocab" && *type != "@none") {
    result["@type"] = *type;
  } else if (value.is_string()) {
    // No type mapping, or "@none": the string takes the language steps.
    // The term's own language and direction, even null, win over the defaults.
    const Json* language = definition && definition->language ? &*definition->language : nullptr;
    const Json* direction = definition && definition->direction ? &*definition->direction : nullptr;
    if (language) {
      if (language->is_string()) result["@language"] = *language;
    } else if (active.language) {
      result["@language"] = *active.language;
    }
    if (direction) {
      if (direction->is_string()) result["@direction"] = *direction;
    } else if (active.direction) {
      result["@direction"] = *active.direction;
    }
  }
  result["@value"] = value;
  return result;
}

}  // namespace quorv::jsonld::expansion
