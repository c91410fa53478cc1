// Language maps and index, id and type maps.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/expand/expand.hpp"
#include "jsonld/v1/expand/expander.hpp"
#include "jsonld/v1/expand/support.hpp"
#include "jsonld/v1/rdf/convertible.hpp"
#include "util/bcp47.hpp"
#include "util/unicode_case.hpp"

namespace quorv::jsonld::expansion {

namespace {

// The failure of a map key given to a value or list object that cannot take
// it (an identifier, an index property, or a list of types, which a value
// object with a language or direction cannot take either); none for a node.
std::optional<JsonLdError> cannot_take_key(const Json& item, std::string_view key, bool as_type) {
  // The type flag has no say here: a list object is refused with the same code for any kind of
  // key.
  if (is_list_object(item)) {
    return syntax_error(
        "Invalid JSON-LD syntax; Attempt to add illegal key to list object: " + std::string(key),
        "invalid set or list object", "value", item);
  }
  if (!is_value_object(item)) return std::nullopt;
  // A bare {"@value": 5} in a type map reports "invalid typed value"; the same object with a
  // "@language" or "@direction" reports "invalid value object", as does any value object refused
  // an id or index key.
  bool typed = as_type && !has(item, "@language") && !has(item, "@direction");
  return syntax_error(
      "Invalid JSON-LD syntax; Attempt to add illegal key to value Object: " + std::string(key),
      typed ? "invalid typed value" : "invalid value object", "value", item);
}

}  // namespace

// Flattens the map into one array of value objects. {"EN": ["a", null, "b"]} gives "a" and "b",
// each with "@language" "en"; the null is skipped. One item that is neither a string nor null
// fails the whole map.
JsonLdResult<Json> Expander::language_map(const Context& active, const TermDefinition& definition,
                                          const Json& map) const {
  std::optional<std::string> direction = active.direction;
  // A direction set on the term replaces the context's default. If it is set but not a string, the
  // default is cleared and the values get no direction at all.
  if (definition.direction) {
    direction.reset();
    if (definition.direction->is_string()) direction = definition.direction->get<std::string>();
  }
  Json result = Json::array();
  for (auto it = map.begin(); it != map.end(); ++it) {
    const std::string& language = it.key();
    bool none = language == "@none" || expands_to(active, language, "@none");
    // A null or an empty array yields no value object, so there is nothing to report for it.
    if (options_.observer && !it->is_null() && !(it->is_array() && it->empty())) {
      PathStep step(options_.observer, language);
      // The tag is checked in lower case, the form that is written below. Any direction makes the
      // entry unconvertible, even when the tag is well formed.
      report_unless((none || bcp47::is_well_formed(unicode::to_lower(language))) && !direction);
    }
    auto add = [&](const Json& item) -> JsonLdResult<void> {
      if (item.is_null()) return {};
      if (!item.is_string()) {
        return make_err(syntax_error("Invalid JSON-LD syntax; language map values must be strings.",
                                     "invalid language map value", "languageMap", map));
      }
      Json v = Json::object();
      v["@value"] = item;
      if (!none) v["@language"] = unicode::to_lower(language);
      if (direction) v["@direction"] = *direction;
      result.push_back(std::move(v));
      return {};
    };
    if (it->is_array()) {
      for (const Json& item : *it) QUORV_TRY_VOID(add(item));
    } else {
      QUORV_TRY_VOID(add(*it));
    }
  }
  return result;
}

// One walk serves index, id and type maps, with or without "@graph". Each entry's value goes
// through element() first, and its map key is then written onto the resulting objects. The
// branches below are exclusive: property index, plain index, id, then type, and the first whose
// condition holds takes the key.
JsonLdResult<Json> Expander::index_map(const Context& active, const std::string& key,
                                       const TermDefinition& definition, const Json& map,
                                       bool frame, int depth) {
  const bool type_map = definition.has_container("@type");
  const bool id_map = definition.has_container("@id");
  const bool index_container = definition.has_container("@index");
  const bool as_graph = definition.has_container("@graph");
  const std::string index_key = definition.index ? *definition.index : std::string("@index");
  const bool property_index = index_container && index_key != "@index";
  if (depth + 1 > kMaxExpansionDepth) return make_err(depth_error());

  Json result = Json::array();
  for (auto it = map.begin(); it != map.end(); ++it) {
    const std::string& index = it.key();
    PathStep step(options_.observer, index);
    // The members of an id or type map expand in the context outside the
    // node's type-scoped one; a type's own scoped context applies to its member.
    const Context* map_context = &active;
    // Declared per entry and outside the branch that fills it, because map_context may point to it
    // until the entry's values are expanded. Working on a copy keeps one type's scoped context
    // from reaching the next key.
    Context scoped;
    if ((type_map || id_map) && active.previous_context)
      map_context = active.previous_context.get();
    if (type_map) {
      const TermPtr* type_term = map_context->mappings.find(index);
      if (type_term && *type_term && (*type_term)->context) {
        scoped = *map_context;
        QUORV_TRY_VOID(
            process_scoped_context(scoped, *type_term, options_, std::nullopt, std::nullopt));
        map_context = &scoped;
      }
    }
    // The key is read in the caller's context, not in map_context, so a type's scoped context
    // cannot change the meaning of the key that selected it.
    Json expanded_index = expand_text(active, index, false, true);
    bool none =
        expanded_index.is_string() && expanded_index.get_ref<const std::string&>() == "@none";

    const bool outer_id_map_items = std::exchange(id_map_items_, id_map && !none);
    // A single value expands in place, as the one item of an array would: the
    // observer then sees the input's own object, never a copy of it.
    const bool single = !it->is_array();
    // The map itself counts as a level. With depth 3, an array is expanded at 4, so a lone value
    // starts at 5, the level it would have as an item of that array.
    auto expanded =
        element(*map_context, key, *it, frame, false, true, false, single ? depth + 2 : depth + 1);
    // Restored before QUORV_TRY can return, so a failed entry does not leave the flag set for
    // whatever this Expander expands next.
    id_map_items_ = outer_id_map_items;
    Json values = QUORV_TRY(std::move(expanded));
    if (values.is_null()) values = Json::array();
    if (!values.is_array()) values = into_array(std::move(values));

    for (auto& item : values) {
      // Wrapping comes before the key is applied, so the key lands on the graph object and not on
      // the node inside it. An item that is already a graph object is not wrapped twice.
      if (as_graph && !is_graph_object(item)) {
        Json graph = Json::object();
        graph["@graph"] = into_array(std::move(item));
        item = std::move(graph);
      }
      // An item that is no object is left out of the result, since this skips the push at the end.
      if (!item.is_object()) continue;
      if (property_index && !none) {
        // The key is expanded as a value of the index property, so that property's own term
        // definition decides the form it takes.
        Json reexpanded = value(active, index_key, Json(index));
        if (options_.observer) report_unless(converts_whole(reexpanded));
        Json iri = expand_text(active, index_key, false, true);
        if (!iri.is_string()) {
          return make_err(syntax_error("expected property_index to be JSON String",
                                       "invalid property_index property", "value", map));
        }
        const std::string& prop = iri.get_ref<const std::string&>();
        if (auto refused = cannot_take_key(item, index_key, false)) return make_err(*refused);
        // The key's value comes before those the item already has: key "a" on an item holding
        // ["b"] gives ["a", "b"].
        Json values_for_index = Json::array();
        values_for_index.push_back(std::move(reexpanded));
        auto existing = item.find(prop);
        if (existing != item.end()) {
          for (auto& v : into_array(std::move(*existing))) values_for_index.push_back(std::move(v));
          *existing = std::move(values_for_index);
        } else {
          item[prop] = std::move(values_for_index);
        }
      } else if (index_container && !has(item, "@index") && !none) {
        // Reached only when the item has no "@index" of its own; an explicit one wins over the map
        // key.
        if (!frame) report_unless(false);  // no statement carries an index
        item["@index"] = index;
      } else if (id_map && !has(item, "@id") && !none) {
        // A value (an id map's string) cannot take an identifier.
        if (auto refused = cannot_take_key(item, "@id", false)) return make_err(*refused);
        // An "@id" written in the item also wins over the map key, as this branch is then not
        // entered.
        item["@id"] = node_id(active, index, false);
        if (options_.observer && !frame) {
          const Json& id = item["@id"];
          report_unless(id.is_string() && converts_identifier(id.get_ref<const std::string&>()));
        }
      } else if (type_map && !none) {
        // The key goes first among the item's types.
        if (auto refused = cannot_take_key(item, "@type", true)) return make_err(*refused);
        if (options_.observer && !frame)
          report_unless(expanded_index.is_string() &&
                        converts_identifier(expanded_index.get_ref<const std::string&>()));
        Json types = Json::array();
        // A key that names nothing adds no type; the entry stays.
        if (!expanded_index.is_null()) types.push_back(expanded_index);
        // Duplicates stay: key A on an item typed [A, B] gives [A, A, B]. into_array lets a
        // "@type" held as a single string join in the same way.
        auto existing = item.find("@type");
        if (existing != item.end()) {
          for (auto& t : into_array(std::move(*existing))) types.push_back(std::move(t));
          *existing = std::move(types);
        } else {
          item["@type"] = std::move(types);
        }
      }
      // Items under "@none", or with an explicit index or id, arrive here without the key added.
      result.push_back(std::move(item));
    }
  }
  return result;
}

}  // namespace quorv::jsonld::expansion
