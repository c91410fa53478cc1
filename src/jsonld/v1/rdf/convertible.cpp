/*
 * Judges identifiers, predicates and object items by their strings and members alone, changing
 * nothing; converts_whole applies the identifier rule to references and datatypes.
 */
#include "jsonld/v1/rdf/convertible.hpp"

#include "jsonld/v1/context/iri.hpp"
#include "util/bcp47.hpp"

namespace quorv::jsonld {

bool converts_identifier(std::string_view id) { return is_absolute_iri(id); }

bool converts_predicate(std::string_view iri) {
  // The prefix test is needed because blank node labels count as absolute here: "_:b0" passes
  // converts_identifier but must fail as a predicate.
  return is_absolute_iri(iri) && !(iri.size() >= 2 && iri[0] == '_' && iri[1] == ':');
}

bool converts_whole(const json::Json& item) {
  if (!item.is_object()) return true;
  if (item.contains("@index")) return false;
  auto id = item.find("@id");
  // With an "@id" present the value checks below are not reached.
  if (id != item.end())
    return !id->is_string() || converts_identifier(id->get_ref<const std::string&>());
  if (!item.contains("@value")) return true;
  auto direction = item.find("@direction");
  if (direction != item.end() && !direction->is_null()) return false;
  auto type = item.find("@type");
  if (type != item.end() && type->is_string()) {
    const std::string& t = type->get_ref<const std::string&>();
    // "@json" is a keyword, not an IRI, so it is let through before the identifier test.
    if (t != "@json" && !converts_identifier(t)) return false;
  }
  auto language = item.find("@language");
  if (language != item.end() && language->is_string() &&
      !bcp47::is_well_formed(language->get_ref<const std::string&>()))
    return false;
  return true;
}

}  // namespace quorv::jsonld
