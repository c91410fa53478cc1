// Element compaction: arrays, scoped contexts, value objects and node
// references, and the walk over a node object's keyword members.

#include <algorithm>
#include <utility>

#include "jsonld/v1/compact/compactor.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/expand/support.hpp"
#include "jsonld/v1/node_map/add_value.hpp"

namespace quorv::jsonld {

using json::Json;

bool is_subject_reference(const Json& value) {
  return value.is_object() && value.size() == 1 && value.contains("@id");
}

namespace compaction {

namespace {

using expansion::has;

JsonLdError depth_error() {
  Json details = Json::object();
  details["code"] = "recursion limit exceeded";
  details["limit"] = kMaxCompactionDepth;
  return JsonLdError::build("Invalid JSON-LD syntax; the document is nested too deeply.",
                            ErrorName::SyntaxError, std::move(details));
}

// A node reference, possibly with an "@index".
bool is_node_reference(const Json& v) {
  // Unlike is_subject_reference, this lets an "@index" stand beside the "@id"; object() then
  // decides whether that index can be dropped.
  if (!v.is_object() || !v.contains("@id")) return false;
  for (const auto& [key, member] : v.items())
    if (key != "@id" && key != "@index") return false;
  return true;
}

}  // namespace

// Arrays are compacted item by item, scalars pass through unchanged and objects go to object().
// Arrays use up depth as well as nodes do, and a depth equal to the limit is still accepted.
JsonLdResult<Json> Compactor::element(Context& active, Property active_property,
                                      const Json& element, int depth) {
  if (depth > kMaxCompactionDepth) return make_err(depth_error());
  if (element.is_array()) {
    // The nodes of a graph in an index map are all items of that map.
    const bool in_index_map = std::exchange(in_index_map_, false);
    Json result = Json::array();
    for (const Json& item : element) {
      // Set again for each item, because object() clears the flag when it reads it.
      in_index_map_ = in_index_map;
      Json compacted = QUORV_TRY(this->element(active, active_property, item, depth + 1));
      if (!compacted.is_null()) result.push_back(std::move(compacted));
    }
    // A scalar item never reads the flag, so it is cleared here before it can reach an unrelated
    // node.
    in_index_map_ = false;
    // A lone item loses its array unless the property's term has a container: ["a"] becomes "a",
    // but stays ["a"] under "@set". An empty container array counts as no container.
    if (options_.compact_arrays && result.size() == 1) {
      const TermDefinition* def = active_property ? active.mappings.get(*active_property) : nullptr;
      const bool keeps_array =
          def && def->container &&
          (def->container->is_array() ? !def->container->empty() : def->container->is_string());
      if (!keeps_array) {
        Json single = std::move(result[0]);
        return single;
      }
    }
    return result;
  }
  if (!element.is_object()) return element;
  return object(active, active_property, element, depth);
}

JsonLdResult<Json> Compactor::object(Context& entry, Property active_property, const Json& element,
                                     int depth) {
  // `entry` is the context the element came with; it decides the
  // property-scoped context.
  const bool report_keys = std::exchange(node_keys_.wanted, false);
  // Both flags are taken and cleared before anything nested is walked, so they apply to this node
  // and not to its children.
  const bool in_index_map = std::exchange(in_index_map_, false);
  std::optional<Context> owned;
  Context* active = &entry;
  const bool is_value = has(element, "@value");
  // A node nested in a type-scoped context goes back to the context before it. Value objects, bare
  // references and items of an index map stay in the current one.
  if (!is_value && !is_subject_reference(element) && entry.previous_context && !in_index_map) {
    owned.emplace(*entry.previous_context);
    active = &*owned;
  }
  if (active_property) {
    // The term is looked up in `entry`, since the rolled-back context may define it differently or
    // not at all, while its scoped context is applied on top of `active`.
    const TermPtr* scoped = entry.mappings.find(*active_property);
    if (scoped && *scoped && (*scoped)->context) {
      Context next = *active;
      // The copied inverse and prefix tables describe the old terms, so they are dropped before
      // the context changes.
      next.inverse.reset();
      next.fast_curie_map.reset();
      QUORV_TRY_VOID(process_scoped_context(next, *scoped, options_.processing, true, true));
      // `next` is a full copy, so `owned` can be replaced even when `active` points into it.
      owned.emplace(std::move(next));
      active = &*owned;
    }
  }

  if (is_value) return value(*active, entry, active_property, element);
  if (is_node_reference(element)) {
    const TermDefinition* def = active_property ? active->mappings.get(*active_property) : nullptr;
    const Json& id = element["@id"];
    const bool vocab = def && def->type_is("@vocab");
    // Under a term typed "@id" or "@vocab" the reference shrinks to a plain string. An "@index"
    // beside it would be lost that way, so that form needs an "@index" container, whose key holds
    // it. An unnamed node stays an object.
    if (id.is_string() && !is_unnamed_id(id) && def && (def->type_is("@id") || vocab) &&
        (element.size() == 1 || def->has_container("@index"))) {
      std::string compacted =
          QUORV_TRY(iri(*active, id.get_ref<const std::string&>(), nullptr, vocab, false));
      return Json(std::move(compacted));
    }
  }
  if (auto list = element.find("@list"); list != element.end()) {
    const TermDefinition* def = active_property ? active->mappings.get(*active_property) : nullptr;
    // The term's "@list" container already says the value is a list, so the bare array is enough.
    // Without it, "@list" is handled as a member in the loop below.
    if (def && def->has_container("@list"))
      return this->element(*active, active_property, *list, depth + 1);
  }

  const bool inside_reverse = active_property && *active_property == "@reverse";
  Json result = Json::object();

  // "@type" values are compacted, and their scoped contexts looked up, with the
  // context the node's own members start from (after the property-scoped
  // context), as expansion read them.
  Context& type_scoped = *active;
  // Kept apart from `owned`, which `type_scoped` may refer to and which must survive until the
  // members are done.
  std::optional<Context> typed;
  if (auto types = element.find("@type"); types != element.end()) {
    std::vector<std::string> compacted;
    auto add = [&](const Json& t) -> JsonLdResult<void> {
      if (!t.is_string()) return {};
      compacted.push_back(
          QUORV_TRY(iri(type_scoped, t.get_ref<const std::string&>(), nullptr, true, false)));
      return {};
    };
    if (types->is_array()) {
      for (const Json& t : *types) QUORV_TRY_VOID(add(t));
    } else {
      QUORV_TRY_VOID(add(*types));
    }
    // Scoped contexts are applied in order of the compacted names, so ["B", "A"] applies A and
    // then B, whatever order the node lists them in.
    std::sort(compacted.begin(), compacted.end());
    for (const std::string& term : compacted) {
      // Each lookup uses `type_scoped`, so a context brought in by one type cannot change what the
      // next type means; the contexts themselves add up in `active`.
      const TermPtr* scoped = type_scoped.mappings.find(term);
      if (!scoped || !*scoped || !(*scoped)->context) continue;
      Context next = *active;
      next.inverse.reset();
      next.fast_curie_map.reset();
      QUORV_TRY_VOID(process_scoped_context(next, *scoped, options_.processing, false, false));
      typed.emplace(std::move(next));
      active = &*typed;
    }
  }

  for (const auto& [key, member] : element.items()) {
    // "@graph", "@list" and "@included" hold nested elements, so they take the property path. An
    // empty key counts as a property too.
    const bool keyword =
        !key.empty() && key[0] == '@' && key != "@graph" && key != "@list" && key != "@included";
    if (keyword) {
      QUORV_TRY_VOID(
          keyword_member(*active, type_scoped, active_property, key, member, result, depth));
    } else {
      // In a "@reverse" map, `entry` is the node's context.
      QUORV_TRY_VOID(
          property_member(*active, inside_reverse ? &entry : nullptr, key, member, result, depth));
    }
  }
  // Filled in after the member walk, so that a nested node reporting its own keys cannot overwrite
  // these.
  if (report_keys) {
    node_keys_.id = element.contains("@id") ? alias(*active, "@id") : std::string();
    node_keys_.type = element.contains("@type") ? type_key(*active, type_scoped) : std::string();
  }
  return result;
}

// Writes one keyword member into `result`. Key names come from `active`, the context with the
// type-scoped ones applied, while "@type" values are compacted with `type_scoped`, the context
// before them.
JsonLdResult<void> Compactor::keyword_member(Context& active, Context& type_scoped,
                                             Property active_property, const std::string& key,
                                             const Json& value, Json& result, int depth) {
  if (key == "@id") {
    Json compacted;
    auto one = [&](const Json& id) -> JsonLdResult<Json> {
      if (is_unnamed_id(id)) return unnamed_id(id);
      if (!id.is_string()) return id;
      // With vocab false an "@id" can become a relative or compact IRI but is not matched as
      // vocabulary; "@type" values below pass true.
      return Json(QUORV_TRY(iri(active, id.get_ref<const std::string&>(), nullptr, false, false)));
    };
    if (value.is_array()) {
      compacted = Json::array();
      for (const Json& id : value) compacted.push_back(QUORV_TRY(one(id)));
      if (compacted.size() == 1) {
        // Moved out through a local, because the item lives inside the array that the assignment
        // replaces.
        Json single = std::move(compacted[0]);
        compacted = std::move(single);
      }
    } else {
      compacted = QUORV_TRY(one(value));
    }
    result[alias(active, "@id")] = std::move(compacted);
    return {};
  }
  if (key == "@type") {
    Json compacted;
    auto one = [&](const Json& t) -> JsonLdResult<Json> {
      if (!t.is_string()) return t;
      return Json(
          QUORV_TRY(iri(type_scoped, t.get_ref<const std::string&>(), nullptr, true, false)));
    };
    if (value.is_array()) {
      compacted = Json::array();
      for (const Json& t : value) compacted.push_back(QUORV_TRY(one(t)));
      if (compacted.size() == 1) {
        Json single = std::move(compacted[0]);
        compacted = std::move(single);
      }
    } else {
      compacted = QUORV_TRY(one(value));
    }
    std::string name = type_key(active, type_scoped);
    const TermDefinition* def = active.mappings.get(name);
    // A single type was unwrapped to a string above; a "@set" container on the type key makes it
    // an array again, except in JSON-LD 1.0 mode.
    const bool as_set = def && def->has_container("@set") && !active.is_json_ld_10();
    const bool as_array = as_set || (compacted.is_array() && value.is_array());
    add_value(result, name, std::move(compacted), {as_array, false, true, false});
    return {};
  }
  if (key == "@reverse") {
    // Passing "@reverse" as the active property makes object() hand this node's context on to
    // property_member for the map's entries.
    Json compacted = QUORV_TRY(element(active, std::string_view("@reverse"), value, depth + 1));
    if (compacted.is_object()) {
      // The map was compacted with the context before the node's type-scoped
      // one; a reverse term chosen there is read the same in the node's.
      const Context& in_map = active.previous_context ? *active.previous_context : active;
      // Names are gathered first, since removing members while iterating over the map would
      // disturb the loop.
      std::vector<std::pair<std::string, const TermDefinition*>> moved;
      for (const auto& [property, member] : compacted.items()) {
        const TermDefinition* chosen = in_map.mappings.get(property);
        const TermDefinition* def = active.mappings.get(property);
        // A term moves out of the map only if both contexts define it as a reverse term. With
        // `children` defined as the reverse of `parent`, "@reverse": {"children": x} is written as
        // "children": x.
        if (chosen && chosen->reverse && def && def->reverse) moved.emplace_back(property, def);
      }
      std::vector<Json> values;
      values.reserve(moved.size());
      for (const auto& [property, def] : moved) {
        values.push_back(std::move(compacted[property]));
        json::swap_remove(compacted, property);
      }
      // Expansion refuses a "@reverse" key after a reverse term in the same
      // node (both fill its reverse map), so the map goes first.
      if (!compacted.empty()) result[alias(active, "@reverse")] = std::move(compacted);
      for (std::size_t i = 0; i < moved.size(); ++i) {
        const bool as_array = moved[i].second->has_container("@set") || !options_.compact_arrays;
        add_value(result, moved[i].first, std::move(values[i]), {as_array, false, true, false});
      }
    }
    return {};
  }
  if (key == "@preserve") {
    Json compacted = QUORV_TRY(element(active, active_property, value, depth + 1));
    // An empty array is left out, so the node then carries no "@preserve" at all.
    if (!(compacted.is_array() && compacted.empty()))
      add_value(result, "@preserve", std::move(compacted), {false, false, true, false});
    return {};
  }
  if (key == "@index") {
    const TermDefinition* def = active_property ? active.mappings.get(*active_property) : nullptr;
    // The key of the enclosing index map already holds this value; otherwise it is copied below
    // under its alias.
    if (def && def->has_container("@index")) return {};
  }
  result[alias(active, key)] = value;
  return {};
}

}  // namespace compaction

JsonLdResult<Json> compact_element(const Context& active,
                                   std::optional<std::string_view> active_property,
                                   const Json& element, const CompactionOptions& options) {
  // The walk takes a mutable context, so it works on a copy and the caller's stays as it was.
  Context context = active;
  compaction::Compactor compactor(options);
  return compactor.element(context, active_property, element, 0);
}

JsonLdResult<std::vector<Json>> compact_items(const Context& active, const Json& items,
                                              const CompactionOptions& options) {
  // One context and one compactor serve all items, while depth starts again at 0 for each.
  Context context = active;
  compaction::Compactor compactor(options);
  std::vector<Json> out;
  auto one = [&](const Json& item) -> JsonLdResult<void> {
    Json compacted = QUORV_TRY(compactor.element(context, std::nullopt, item, 0));
    if (!compacted.is_null()) out.push_back(std::move(compacted));
    return {};
  };
  if (items.is_array()) {
    out.reserve(items.size());
    for (const Json& item : items) QUORV_TRY_VOID(one(item));
  } else {
    QUORV_TRY_VOID(one(items));
  }
  return out;
}

JsonLdResult<std::string> compact_iri(const Context& active, std::string_view iri,
                                      const Json& value, bool vocab, bool reverse,
                                      const CompactionOptions& options) {
  Context context = active;
  compaction::Compactor compactor(options);
  // JSON null stands for "no value" here and is passed on as a null pointer.
  return compactor.iri(context, iri, value.is_null() ? nullptr : &value, vocab, reverse);
}

}  // namespace quorv::jsonld
