// Property members: term choice per item, nesting, lists, graph objects and
// container maps.

#include "json/member.hpp"
#include "jsonld/v1/compact/compactor.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/expand/support.hpp"
#include "jsonld/v1/node_map/add_value.hpp"

namespace quorv::jsonld::compaction {

namespace {

using expansion::has;
using expansion::is_graph_object;

JsonLdError not_an_array() {
  return JsonLdError::build("JSON-LD expansion error; expanded value must be an array.",
                            ErrorName::SyntaxError, Json::object());
}

JsonLdError invalid_nest() {
  Json details = Json::object();
  details["code"] = "invalid @nest value";
  return JsonLdError::build(
      "JSON-LD compact error; nested property must have an @nest value resolving to @nest",
      ErrorName::SynatxError, std::move(details));
}

// A null `def`, meaning the property has no term, counts as having no container, so callers need
// no check of their own.
bool has_container(const TermDefinition* def, std::string_view keyword) {
  return def && def->has_container(keyword);
}

// The member `key` of `object` as an object, replacing anything else there.
Json& object_member(Json& object, const std::string& key) {
  // A missing key is created as null by `operator[]` and then turned into an object here.
  Json& member = object[key];
  if (!member.is_object()) member = Json::object();
  return member;
}

// Takes the first value of `compacted[key]` out: the rest stays (one value
// bare, several as an array), none removes the member.
Json take_first(Json& compacted, const std::string& key) {
  // Null stands for "nothing to take". From {"k": ["a", "b"]} the call returns "a" and leaves
  // {"k": "b"}; from {"k": "a"} it returns "a" and leaves no "k".
  if (!compacted.is_object()) return nullptr;
  auto it = compacted.find(key);
  if (it == compacted.end()) return nullptr;
  Json first;
  if (it->is_array()) {
    if (it->empty()) {
      first = nullptr;
    } else {
      first = std::move((*it)[0]);
      it->erase(it->begin());
    }
    if (it->empty()) {
      json::swap_remove(compacted, key);
    } else if (it->size() == 1) {
      // The remaining value lives inside the array it is about to replace, so it is moved out
      // first.
      Json single = std::move((*it)[0]);
      *it = std::move(single);
    }
  } else {
    first = std::move(*it);
    json::swap_remove(compacted, key);
  }
  return first;
}

// Undoes take_first for a value that cannot serve as a map key.
void put_back_first(Json& compacted, const std::string& key, Json first) {
  if (first.is_null()) return;
  Json& member = compacted[key];
  // Null here means `take_first` had removed the member, or it was never there, so the value goes
  // back bare.
  if (member.is_null()) {
    member = std::move(first);
    return;
  }
  // The value returns to the front to keep the original order: 5 put back before "b" gives [5,
  // "b"].
  Json rest = Json::array();
  rest.push_back(std::move(first));
  if (member.is_array()) {
    for (Json& v : member) rest.push_back(std::move(v));
  } else {
    rest.push_back(std::move(member));
  }
  member = std::move(rest);
}

// An index map (not one of graphs) reads every value by its key.
bool index_map(const TermDefinition* def) {
  return has_container(def, "@index") && !has_container(def, "@graph");
}

// A list or graph object goes under its own index, when the map keys by
// "@index", or else under "@none".
std::optional<std::string> index_map_key(const TermDefinition* def, const Json& item) {
  // With a property-valued index (`def->index`) the map keys come from another property, so no key
  // is given and the callers write "@index" inside the object instead.
  if (!index_map(def) || def->index) return std::nullopt;
  const Json* index = json::member(&item, "@index");
  if (!index || !index->is_string()) return std::nullopt;
  return index->get<std::string>();
}

}  // namespace

JsonLdResult<Json*> Compactor::nest_result(Context& active, const std::string& item_property,
                                           Json& result) {
  const TermDefinition* def = active.mappings.get(item_property);
  // Without a term or an "@nest" entry the member goes straight into the node's own result.
  if (!def || !def->nest) return &result;
  const std::string& nest = *def->nest;
  // The nest value may be "@nest" itself or an alias, so it is expanded before the comparison; the
  // member is then written under the name as the term gives it.
  std::optional<std::string> expanded = expand_iri_text(active, nest, false, true);
  if (!expanded || *expanded != "@nest") return make_err(invalid_nest());
  return &object_member(result, nest);
}

JsonLdResult<void> Compactor::property_member(Context& active, Context* reverse_node,
                                              const std::string& property, const Json& value,
                                              Json& result, int depth) {
  if (!value.is_array()) return make_err(not_an_array());
  const bool inside_reverse = reverse_node != nullptr;
  // With no item to choose a term by, the empty array itself is passed as the value, and the
  // property is still written with an empty array.
  if (value.empty()) {
    std::string item_property = QUORV_TRY(iri(active, property, &value, true, inside_reverse));
    Json* nest = inside_reverse ? &result : QUORV_TRY(nest_result(active, item_property, result));
    add_value(*nest, item_property, Json::array(), {true, false, true, false});
    return {};
  }
  // `sole` lets a "@json" term be chosen only for a property's single value. `reverse_node` is
  // null outside a reverse map, so it serves as the flag as well.
  const Fit fit{value.size() == 1, reverse_node};
  for (const Json& item : value)
    QUORV_TRY_VOID(add_item(active, fit, property, item, result, depth));
  return {};
}

JsonLdResult<void> Compactor::add_item(Context& active, const Fit& fit, const std::string& property,
                                       const Json& item, Json& result, int depth) {
  const bool inside_reverse = fit.node != nullptr;
  // The term is chosen per item, so the items of one property can end up under different terms,
  // and in different nest objects.
  std::string item_property = QUORV_TRY(iri(active, property, &item, true, inside_reverse, &fit));
  // No key of a "@reverse" map may be a keyword, "@nest" neither.
  Json* nest = inside_reverse ? &result : QUORV_TRY(nest_result(active, item_property, result));
  const TermDefinition* def = active.mappings.get(item_property);
  const bool is_list = has(item, "@list");
  // A "@list" term holds one list, and place_list assigns rather than appends. A second list would
  // overwrite the first, so it asks for another term, whose nest and definition must be looked up
  // anew.
  if (is_list && has_container(def, "@list") && nest->contains(item_property)) {
    item_property = QUORV_TRY(further_list_term(active, fit, property, item));
    nest = inside_reverse ? &result : QUORV_TRY(nest_result(active, item_property, result));
    def = active.mappings.get(item_property);
  }
  const bool is_graph = !is_list && is_graph_object(item);
  // For lists and graphs just the content is compacted; the place functions read the wrapper's
  // "@id" and "@index" from `item`.
  const Json& inner = is_list ? item["@list"] : is_graph ? item["@graph"] : item;
  // A "@json" term takes its one literal as it is (term selection saw to it),
  // whatever the term's scoped context makes of its name.
  if (def && def->type_is("@json") && has(item, "@value")) {
    (*nest)[item_property] = item["@value"];
    return {};
  }
  // A reverse term leaves the map and is read with the node's context.
  Context& with = inside_reverse && def && def->reverse ? *fit.node : active;
  // Key names are reset for every item, so that add_to_map cannot pick up those of an earlier
  // node; they are wanted only when the term maps by "@id" or "@type".
  node_keys_ = NodeKeys{
      def && def->container && (def->has_container("@id") || def->has_container("@type")), {}, {}};
  // A simple graph in a graph index map stands for its nodes there.
  in_index_map_ = !is_list && has_container(def, "@index") &&
                  (!is_graph || (has_container(def, "@graph") && !item.contains("@id")));
  Json compacted = QUORV_TRY(element(with, std::string_view(item_property), inner, depth + 1));
  // Both flags are meant for the one call above; left set, they would carry over to the next
  // `element` call.
  node_keys_.wanted = false;
  in_index_map_ = false;
  const bool array_property = property == "@list" || property == "@graph";

  if (is_list) {
    place_list(active, def, item_property, item, inner, std::move(compacted), *nest,
               array_property);
    return {};
  }
  if (is_graph) {
    place_graph(active, def, item_property, item, std::move(compacted), *nest, array_property);
    return {};
  }

  // A term with a "@graph" container is kept out of the maps here: its keys belong to graph
  // objects, which have already gone to place_graph.
  if (!has_container(def, "@graph") &&
      (has_container(def, "@language") || has_container(def, "@index") ||
       has_container(def, "@id") || has_container(def, "@type")))
    return add_to_map(active, def, item_property, item, std::move(compacted), *nest, depth);

  // When neither the options nor the container ask for an array, a compacted array counts only if
  // empty: [] gives true and ["a"] false. Other values get an array just for the properties
  // "@list" and "@graph".
  bool as_array;
  if (!options_.compact_arrays || has_container(def, "@set") || has_container(def, "@list"))
    as_array = true;
  else if (compacted.is_array())
    as_array = compacted.empty();
  else
    as_array = array_property;
  add_value(*nest, item_property, std::move(compacted), {as_array, false, true, false});
  return {};
}

JsonLdResult<std::string> Compactor::further_list_term(Context& active, const Fit& fit,
                                                       const std::string& property,
                                                       const Json& item) {
  // The fit is copied because it is shared by all items of the property; `list_taken` makes term
  // selection leave out the "@list" container for this item alone.
  Fit other = fit;
  other.list_taken = true;
  return iri(active, property, &item, true, fit.node != nullptr, &other);
}

void Compactor::place_list(Context& active, const TermDefinition* def,
                           const std::string& item_property, const Json& item, const Json& inner,
                           Json compacted, Json& nest, bool array_property) {
  // A list of one item may come back bare, but a list is written as an array in either form below.
  if (!compacted.is_array()) {
    Json wrapped = Json::array();
    wrapped.push_back(std::move(compacted));
    compacted = std::move(wrapped);
  }
  if (has_container(def, "@list")) {
    // A "@json" term takes the literal itself, bare, so the compacted form is dropped.
    if (def->type_is("@json") && inner.is_array() && inner.size() == 1 && has(inner[0], "@value")) {
      nest[item_property] = inner[0]["@value"];
      return;
    }
    nest[item_property] = std::move(compacted);
    return;
  }
  // Without a "@list" container the list has to be spelled out as an object, its keywords under
  // the context's aliases.
  Json list = Json::object();
  list[alias(active, "@list")] = std::move(compacted);
  const std::optional<std::string> key = index_map_key(def, item);
  // The index is written inside only when it does not become the map key, so it appears once.
  if (auto index = item.find("@index"); index != item.end() && !key)
    list[alias(active, "@index")] = *index;
  const bool as_array = !options_.compact_arrays || has_container(def, "@set") || array_property;
  // A list with "@index": "a" goes under "a" in the term's map; one without goes under the alias
  // of "@none".
  if (index_map(def)) {
    add_value(object_member(nest, item_property), key ? *key : alias(active, "@none"),
              std::move(list), {as_array, false, true, false});
    return;
  }
  add_value(nest, item_property, std::move(list), {as_array, false, true, false});
}

void Compactor::place_graph(Context& active, const TermDefinition* def,
                            const std::string& item_property, const Json& item, Json compacted,
                            Json& nest, bool array_property) {
  const bool as_array = !options_.compact_arrays || has_container(def, "@set") || array_property;
  const bool simple = !item.contains("@id");
  // An "@id" map can take any graph, since the key carries the name. An "@index" map takes only a
  // graph without "@id", as the name would have no place there.
  if (has_container(def, "@graph") &&
      (has_container(def, "@id") || (has_container(def, "@index") && simple))) {
    Json& map = object_member(nest, item_property);
    std::string key = alias(active, "@none");
    // When the term has both containers, "@id" decides the key.
    const char* by = has_container(def, "@id") ? "@id" : "@index";
    // A graph that names nothing keeps a key that names nothing.
    if (auto k = item.find(by); k != item.end() && (k->is_string() || k->is_null()))
      key = unnamed_id(*k).get<std::string>();
    add_value(map, key, std::move(compacted), {as_array, false, true, false});
    return;
  }
  if (has_container(def, "@graph") && simple) {
    // Two or more nodes are wrapped in one "@included" object, because separate values under a
    // graph term would read back as one graph each.
    if (compacted.is_array() && compacted.size() > 1) {
      Json wrapped = Json::object();
      wrapped["@included"] = std::move(compacted);
      compacted = std::move(wrapped);
    }
    add_value(nest, item_property, std::move(compacted), {as_array, false, true, false});
    return;
  }
  // A "@set" term keeps the graph's one node in an array, as it keeps values.
  if (compacted.is_array() && compacted.size() == 1 && options_.compact_arrays &&
      !has_container(def, "@set")) {
    Json single = std::move(compacted[0]);
    compacted = std::move(single);
  }
  // What is left has no graph container that can hold it, such as a named graph under a plain
  // "@graph" term, so it becomes an explicit graph object with its name.
  Json graph = Json::object();
  graph[alias(active, "@graph")] = std::move(compacted);
  if (auto id = item.find("@id"); id != item.end())
    graph[alias(active, "@id")] = is_unnamed_id(*id) ? unnamed_id(*id) : *id;
  const std::optional<std::string> key = index_map_key(def, item);
  if (auto index = item.find("@index"); index != item.end() && !key)
    graph[alias(active, "@index")] = *index;
  // `index_map` is false for terms with a "@graph" container, so this map is one of plain values
  // where the graph object sits beside them.
  if (index_map(def)) {
    add_value(object_member(nest, item_property), key ? *key : alias(active, "@none"),
              std::move(graph), {as_array, false, true, false});
    return;
  }
  add_value(nest, item_property, std::move(graph), {as_array, false, true, false});
}

JsonLdResult<void> Compactor::add_to_map(Context& active, const TermDefinition* def,
                                         const std::string& item_property, const Json& item,
                                         Json compacted, Json& nest, int depth) {
  Json& map = object_member(nest, item_property);
  // The key stays null until a branch below finds a usable string; null ends up under the alias of
  // "@none".
  Json key;
  // The map's keys are read in the node's context; its values in another
  // where a scoped context intervenes.
  const TermPtr* scoped = active.mappings.find(item_property);
  const bool values_elsewhere =
      active.previous_context || (scoped && *scoped && (*scoped)->context);
  if (def->has_container("@language")) {
    // A language map keeps just the text: {"@value": "Hi", "@language": "en"} is stored as "en":
    // "Hi".
    if (auto v = item.find("@value"); v != item.end()) compacted = *v;
    if (auto l = item.find("@language"); l != item.end()) key = *l;
  } else if (def->has_container("@index")) {
    const std::string index_key = def->index ? *def->index : "@index";
    if (index_key == "@index") {
      if (auto i = item.find("@index"); i != item.end()) key = *i;
    } else {
      // A property-valued index: the first value of that property is the key,
      // where the term reads the same for the key as for the value.
      bool readable = true;
      if (scoped && *scoped && (*scoped)->context) {
        Context values = active;
        // The copy is about to get other terms, so tables worked out for the old ones must not
        // come along.
        values.inverse.reset();
        values.fast_curie_map.reset();
        QUORV_TRY_VOID(process_scoped_context(values, *scoped, options_.processing, true, true));
        const TermDefinition* here = active.mappings.get(index_key);
        const TermDefinition* there = values.mappings.get(index_key);
        // Equal pointers cover the case where neither context defines the property; otherwise both
        // must define it alike.
        readable = here == there || (here && there && same_definition(*here, *there));
      }
      // With index property "p", a node {"p": ["a", "b"]} goes under "a" and keeps "p": "b". A
      // value that is not a string cannot be a key and is put back.
      Json first = readable ? take_first(compacted, index_key) : Json();
      if (first.is_string())
        key = std::move(first);
      else
        put_back_first(compacted, index_key, std::move(first));
    }
  } else if (def->has_container("@id")) {
    // The node's own "@id" key; the map's context may read another key so.
    const std::string id_key = node_keys_.id;
    // A node that compacted to a bare string has no "@id" member to take, so it falls to "@none".
    if (!id_key.empty() && compacted.is_object()) {
      if (auto id = compacted.find(id_key); id != compacted.end() && id->is_string()) {
        key = std::move(*id);
        json::swap_remove(compacted, id_key);
        const Json& own = item["@id"];
        // The "@id" was compacted in the value's context, but the map key is read in this one, so
        // it is compacted again from the original, as a document-relative IRI rather than a
        // vocabulary term.
        if (values_elsewhere && own.is_string() && !is_unnamed_id(own))
          key = QUORV_TRY(iri(active, own.get_ref<const std::string&>(), nullptr, false, false));
      }
    }
  } else if (def->has_container("@type")) {
    const NodeKeys& keys = node_keys_;
    Json first = keys.type.empty() ? Json() : take_first(compacted, keys.type);
    if (first.is_string() && values_elsewhere) {
      // A key that names another type there stays a type of the node.
      const Json* types = json::member(&item, "@type");
      // "@type" may be an array or a single value; the first entry is the one the taken key has to
      // match.
      const Json* own = types && types->is_array() && !types->empty() ? &(*types)[0] : types;
      std::optional<std::string> read =
          expand_iri_text(active, first.get_ref<const std::string&>(), false, true);
      // If the key would expand to another type in this context, the type stays in the node and
      // the node goes under "@none".
      if (!own || !own->is_string() || !read || *read != own->get_ref<const std::string&>()) {
        put_back_first(compacted, keys.type, std::move(first));
        // `first` was moved from; resetting it to null makes the `put_back_first` below do
        // nothing, so the type is not added twice.
        first = Json();
      }
    }
    if (first.is_string())
      key = std::move(first);
    else
      put_back_first(compacted, keys.type, std::move(first));
    // With its type gone into the key, a node with nothing but an "@id" is a mere reference. It is
    // compacted again as one, in this context, so that it takes the form the term gives to
    // references.
    if (compacted.is_object() && compacted.size() == 1) {
      auto only = compacted.begin();
      if (!keys.id.empty() && only.key() == keys.id && item.contains("@id")) {
        Json reference = Json::object();
        reference["@id"] = item["@id"];
        compacted =
            QUORV_TRY(element(active, std::string_view(item_property), reference, depth + 1));
      }
    }
  }
  std::string map_key = key.is_string() ? key.get<std::string>() : alias(active, "@none");
  // In these maps "@set" alone forces an array around a key's value.
  add_value(map, map_key, std::move(compacted), {def->has_container("@set"), false, true, false});
  return {};
}

}  // namespace quorv::jsonld::compaction
