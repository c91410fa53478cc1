#include "jsonld/v2/expand.hpp"

#include "jsonld/v2/syntax/value.hpp"

namespace quorv::jsonld_v2 {

Result<expansion::ExpandedDocument, expansion::DocumentExpansionError> processor_expand_v2(
    const expansion::DocumentInput& document, const EngineLoader& loader,
    const ProcessorOptions& options) {
  context::Environment env{*loader.map, loader.cache.get(), nullptr};
  expansion::DocumentOptions o;
  o.expand_context = options.expand_context;
  o.base = options.base;
  o.expansion.mode = options.mode;
  o.expansion.ordered = options.ordered;
  return expansion::expand_document_v2(document, o, env);
}

namespace {

// The expanded form written straight into JSON values, in the key order of
// core::to_json; numbers as syntax::to_json reads their text. Texts are
// moved out of the expanded objects, which are spent afterwards.
json::Json object_json(core::IndexedObject& o);

// Room for `n` members where the object type can reserve it: growing a
// vector of members with constant keys copies every value built so far.
template <class Object>
void reserve_members(Object& object, std::size_t n) {
  if constexpr (requires { object.reserve(n); }) object.reserve(n);
}

// Adds a member under a key the object does not hold yet (the writer's keys
// are distinct by construction), without searching the members first.
template <class Object>
void add_new_member(Object& object, std::string&& key, json::Json&& value) {
  if constexpr (requires { typename Object::Container; })
    static_cast<typename Object::Container&>(object).emplace_back(std::move(key), std::move(value));
  else
    object.emplace(std::move(key), std::move(value));
}

void add(json::Json& object, std::string key, json::Json value) {
  add_new_member(object.get_ref<json::Json::object_t&>(), std::move(key), std::move(value));
}

json::Json object_with_room(std::size_t n) {
  json::Json out = json::Json::object();
  reserve_members(out.get_ref<json::Json::object_t&>(), n);
  return out;
}

json::Json values_json(std::vector<core::IndexedObject>& items) {
  json::Json out = json::Json::array();
  auto& array = out.get_ref<json::Json::array_t&>();
  array.reserve(items.size());
  for (auto& i : items) {
    array.push_back(object_json(i));
    // Spent at once: its blocks serve the output still to be built, so the
    // call's peak memory (and the pages the heap must fetch) stays lower.
    i = core::IndexedObject{};
  }
  return out;
}

json::Json ids_json(std::vector<core::Id>& ids) {
  json::Json out = json::Json::array();
  auto& array = out.get_ref<json::Json::array_t&>();
  array.reserve(ids.size());
  for (auto& t : ids) array.emplace_back(std::move(t.text));
  return out;
}

// Objects get exactly the room they fill: the members of a typical value
// object then fit a block the allocator hands out fastest.
json::Json node_json(core::NodeObject& n, bool indexed) {
  json::Json out = object_with_room(n.properties.size() + (n.id || n.null_id) + bool(n.types) +
                                    bool(n.graph) + bool(n.included) + bool(n.reverse) +
                                    bool(n.language) + bool(n.direction) + indexed);
  if (n.id)
    add(out, "@id", std::move(n.id->text));
  else if (n.null_id)
    add(out, "@id", nullptr);
  if (n.types) add(out, "@type", ids_json(*n.types));
  if (n.graph) add(out, "@graph", values_json(n.graph->items()));
  if (n.included) add(out, "@included", values_json(n.included->items()));
  if (n.language) add(out, "@language", std::move(*n.language));
  if (n.direction) add(out, "@direction", std::string(syntax::direction_text(*n.direction)));
  if (n.reverse) {
    json::Json r = object_with_room(n.reverse->size());
    for (auto& [k, vs] : n.reverse->entries()) add(r, std::move(k.text), values_json(vs));
    add(out, "@reverse", std::move(r));
  }
  for (auto& [k, vs] : n.properties.entries()) add(out, std::move(k.text), values_json(vs));
  return out;
}

json::Json object_json(core::IndexedObject& o) {
  json::Json out;
  if (o.is_node()) {
    out = node_json(o.node(), bool(o.index));
  } else if (o.is_list()) {
    out = object_with_room(1 + bool(o.index));
    add(out, "@list", values_json(o.list().items));
  } else {
    core::ValueObject& v = o.value();
    using VK = core::ValueObject::Kind;
    using LK = core::ValueObject::LiteralKind;
    std::size_t room = 1 + bool(o.index);
    if (v.kind == VK::Json)
      room += 1;
    else if (v.kind == VK::LangString)
      room += bool(v.language) + bool(v.direction);
    else
      room += bool(v.datatype) + bool(v.direction);
    out = object_with_room(room);
    json::Json literal;
    if (v.kind == VK::Json) {
      add(out, "@type", "@json");
      literal = syntax::to_json(v.json);
    } else if (v.kind == VK::LangString) {
      if (v.language) add(out, "@language", std::move(*v.language));
      if (v.direction) add(out, "@direction", std::string(syntax::direction_text(*v.direction)));
      literal = std::move(v.text);
    } else {
      if (v.datatype) add(out, "@type", std::move(*v.datatype));
      if (v.direction) add(out, "@direction", std::string(syntax::direction_text(*v.direction)));
      if (v.literal == LK::Boolean)
        literal = v.boolean;
      else if (v.literal == LK::Number)
        literal = syntax::to_json(syntax::Value::number(std::move(v.text)));
      else if (v.literal == LK::String)
        literal = std::move(v.text);
    }
    add(out, "@value", std::move(literal));
  }
  if (o.index) add(out, "@index", std::move(*o.index));
  return out;
}

}  // namespace

json::Json expanded_document_to_json(expansion::ExpandedDocument&& document) {
  return values_json(document.items());
}

json::Json expanded_document_to_json(const expansion::ExpandedDocument& document) {
  expansion::ExpandedDocument copy = document;
  return expanded_document_to_json(std::move(copy));
}

bool has_list_of_lists(const json::Json& value) {
  if (value.is_object()) {
    auto list = value.find("@list");
    if (list != value.end() && list->is_array()) {
      for (const auto& item : *list)
        if (item.is_object() && item.contains("@list")) return true;
    }
    for (const auto& [k, v] : value.items())
      if (has_list_of_lists(v)) return true;
    return false;
  }
  if (value.is_array()) {
    for (const auto& item : value)
      if (has_list_of_lists(item)) return true;
  }
  return false;
}

Result<void, DriverError> check_list_of_lists(const json::Json& value) {
  if (has_list_of_lists(value))
    return make_err(DriverError{"list of lists", jsonld::ErrorCode::ListOfLists});
  return {};
}

Result<json::Json, DriverError> expand_v2(const json::Json& input, const json::Json& options,
                                          const CallerContexts& contexts) {
  EngineLoader loader = QUORV_TRY(build_document_loader(contexts));
  return expand_v2(input, options, loader);
}

Result<json::Json, DriverError> expand_v2(const json::Json& input, const json::Json& options,
                                          const jsonld::Session& session) {
  auto loader = session_loader(session);
  if (!*loader) return make_err(loader->error());
  return expand_v2(input, options, **loader);
}

Result<json::Json, DriverError> expand_v2(const json::Json& input, const json::Json& options,
                                          const EngineLoader& loader) {
  return expand_v2(input, jsonld::read_jsonld_options(options), loader);
}

Result<json::Json, DriverError> expand_v2(const json::Json& input,
                                          const jsonld::JsonLdOptions& options,
                                          const EngineLoader& loader) {
  // Never destroyed: threads may still use it while the process exits.
  static const Preparation& how = *new Preparation([] {
    Preparation p;
    p.check_vocab = true;
    // Read in place: a tree of the input would be built only to be read once.
    p.in_place = true;
    p.depth_first = true;
    p.too_deep = "expand: Expansion failed: Recursion limit exceeded";
    p.expand_failed = "expand: ";
    return p;
  }());
  Prepared prepared = QUORV_TRY(prepare(input, options, loader, how));
  json::Json out = expanded_document_to_json(std::move(prepared.expanded));
  if (options.json_ld_10()) QUORV_TRY_VOID(check_list_of_lists(out));
  return out;
}

}  // namespace quorv::jsonld_v2
