// Value compaction: a value object becomes its bare "@value" where the
// active property's definition (or the context's defaults) says the same.

#include "jsonld/v1/compact/compactor.hpp"
#include "jsonld/v1/expand/support.hpp"
#include "util/ascii_case.hpp"

namespace quorv::jsonld::compaction {

namespace {

bool same_language(const Json& value_language, const std::optional<json::Json>& expected) {
  if (!value_language.is_string() || !expected || !expected->is_string()) return false;
  const std::string& a = value_language.get_ref<const std::string&>();
  const std::string& b = expected->get_ref<const std::string&>();
  return ascii::equal_nocase(a, b);
}

bool is_null_or_absent(const std::optional<json::Json>& v) { return !v || v->is_null(); }

}  // namespace

JsonLdResult<Json> Compactor::value(Context& active, const Context& entry, Property active_property,
                                    const Json& element) {
  const TermDefinition* def = active_property ? active.mappings.get(*active_property) : nullptr;
  // The term's own language and direction, else the context's defaults.
  std::optional<json::Json> language, direction;
  if (def && def->language)
    language = def->language;
  else if (active.language)
    language = Json(*active.language);
  if (def && def->direction)
    direction = def->direction;
  else if (active.direction)
    direction = Json(*active.direction);

  const bool index_container = def && def->has_container("@index");
  auto index = element.find("@index");
  // An "@index" that no index container records must stay on the object.
  const bool keeps_index = index != element.end() && !index_container;
  const Json& raw = element["@value"];
  auto type = element.find("@type");
  auto value_language = element.find("@language");
  auto value_direction = element.find("@direction");

  bool shorten = false;
  if (!keeps_index) {
    if (type != element.end()) {
      shorten = def && def->type && json::strict_equal(*def->type, *type);
      // A JSON literal reads back bare only under a "@json" term where its
      // key is read, before the term's scoped context.
      if (shorten && active_property && &entry != &active && def->type_is("@json")) {
        const TermDefinition* reader = entry.mappings.get(*active_property);
        shorten = reader && reader->type_is("@json");
      }
    } else if (def && def->type) {
      // Read back bare, the value would take the term's type ("@none" asks
      // for value objects as they are).
      shorten = false;
    } else if (!raw.is_string()) {
      shorten = value_language == element.end() && value_direction == element.end();
    } else {
      bool language_ok = value_language == element.end() ? is_null_or_absent(language)
                                                         : same_language(*value_language, language);
      bool direction_ok = value_direction == element.end()
                              ? is_null_or_absent(direction)
                              : (direction && json::strict_equal(*value_direction, *direction));
      shorten = language_ok && direction_ok;
    }
    // A typed value under a term whose type differs never shortens; a value
    // with extra members (say "@index" under an index map) may.
  }
  if (shorten) return raw;

  Json result = Json::object();
  for (const auto& [key, member] : element.items()) {
    if (key == "@index" && !keeps_index) continue;
    std::string name = alias(active, key);
    if (key == "@type" && member.is_string()) {
      std::string compacted =
          QUORV_TRY(iri(active, member.get_ref<const std::string&>(), nullptr, true, false));
      result[name] = std::move(compacted);
    } else {
      result[name] = member;
    }
  }
  return result;
}

}  // namespace quorv::jsonld::compaction
