/*
 * Turns expanded JSON-LD objects back into compact JSON under an active context. `element`
 * dispatches a value, node or list; `node` settles its working context, writes the keyword entries
 * and hands each property to `property`, which picks a term per value, finds its place in the
 * output and recurses. Results are filed by `list_value`, `graph_value` and `map_value`, the last
 * two also under map keys. `in_index_map_` and `node_keys_` carry requests down the recursion and
 * key names back up, so they must be set right before the call they are meant for.
 */
#include "jsonld/v2/compaction/compactor.hpp"

#include <algorithm>
#include <utility>

#include "jsonld/unnamed_node.hpp"
#include "jsonld/v2/compaction/inverse_context.hpp"
#include "jsonld/v2/compaction/iri_compaction.hpp"
#include "jsonld/v2/context/process_context.hpp"
#include "util/ascii_case.hpp"

namespace quorv::jsonld_v2::compaction {

using context::ActiveContext;
using context::LdTerm;
using context::TermDefinition;
using core::IndexedObject;
using core::NodeObject;
using core::ValueObject;
using syntax::Container;
using syntax::ContainerKind;
using syntax::Keyword;
using EK = CompactionError::Kind;

namespace {

// Built once and copied out; the dereference relies on `from_kinds` accepting a lone "@set".
Container set_container() {
  static const Container set = *Container::from_kinds({ContainerKind::Set});
  return set;
}

// The container of a term; the "@type" slot counts as "@set". `d` is the
// term's definition in `active`, looked up already.
Container container_of(const ActiveContext& active, std::string_view term,
                       const TermDefinition* d) {
  if (term == "@type" && active.type_definition) return set_container();
  return d ? d->container : Container();
}

Container container_of(const ActiveContext& active, std::string_view term) {
  if (term == "@type" && active.type_definition) return set_container();
  return container_of(active, term, active.get(term));
}

// Language tags differ in ASCII case only by spelling, so "en-US" matches "en-us".
bool languages_equal(std::string_view a, std::string_view b) { return ascii::equal_nocase(a, b); }

// The "@id" written back for a node that names nothing: a text that expands
// to null again (a null would not expand at all).
Value unnamed_id(const NodeObject& n) {
  return Value::string(std::string(jsonld::unnamed_id_text(n.null_id_text)));
}

// A graph object that has no "@id" entry (one that names nothing has one).
bool is_simple_graph(const IndexedObject& o) {
  return is_graph_object(o) && !o.node().id && !o.node().null_id;
}

// Takes back one `++depth_` on whichever return leaves `element`; it must be created after the
// increment.
struct DepthGuard {
  int& depth;
  ~DepthGuard() { --depth; }
};

}  // namespace

// The bare JSON form, with no datatype, language or direction: a caller writes those beside it or
// has checked that the term supplies them. A number is passed on as its text, so its spelling
// doesn't go through a floating-point value here.
Value literal_value(const ValueObject& v) {
  switch (v.kind) {
    case ValueObject::Kind::Json:
      return v.json;
    case ValueObject::Kind::LangString:
      return Value::string(v.text);
    case ValueObject::Kind::Literal:
      break;
  }
  switch (v.literal) {
    case ValueObject::LiteralKind::Null:
      return Value();
    case ValueObject::LiteralKind::Boolean:
      return Value::boolean(v.boolean);
    case ValueObject::LiteralKind::Number:
      return Value::number(v.text);
    case ValueObject::LiteralKind::String:
      return Value::string(v.text);
  }
  return Value();
}

// Every term and IRI choice of this class passes through here, sharing the options and
// `compact_iris_`. An empty result means that nothing can be written for `var`; callers then skip
// the value, write null or fall back to the expanded text.
Result<std::optional<std::string>, CompactionError> Compactor::iri(const ActiveContext& active,
                                                                   const LdTerm& var,
                                                                   const IndexedObject* value,
                                                                   bool vocab, bool reverse,
                                                                   const Fit* fit) {
  return compact_iri(active, var, value, vocab, reverse, options_, fit, &compact_iris_);
}

// Expansion looks for "@type" before the node's type-scoped contexts apply
// and reads every key after them: an alias must mean "@type" in both. Nodes
// of one type under one property meet the same two contexts again.
Result<std::string, CompactionError> Compactor::type_key(const ActiveContext& active,
                                                         const ActiveContext& type_scoped) {
  // With one context in both roles the two readings can't differ, so its own alias will do.
  if (&active == &type_scoped) return keyword(active, Keyword::Type);
  // A zero serial on either side turns the memo off: such a pair is neither looked up nor stored.
  const bool memo = active.serial != 0 && type_scoped.serial != 0;
  if (memo)
    for (const TypeKeyMemo& m : type_keys_)
      if (m.active == active.serial && m.type_scoped == type_scoped.serial) return m.key;
  auto means_type = [](const ActiveContext& context, const std::string& k) {
    if (k == "@type") return true;
    const TermDefinition* d = context.get(k);
    return d && d->iri && d->iri->is_keyword(Keyword::Type);
  };
  // The node's own alias is tried first, then the outer one, then "@type", which needs no
  // definition. If the node's context says "kind" and the outer one "a", "kind" is kept only if
  // the outer context reads it as "@type" too, and "a" only if the inner one does.
  std::string key = QUORV_TRY(keyword(active, Keyword::Type));
  if (!means_type(type_scoped, key)) {
    key = QUORV_TRY(keyword(type_scoped, Keyword::Type));
    if (!means_type(active, key)) key = "@type";
  }
  if (memo) {
    // Slots are reused in turn, so once the array is full the oldest entry is overwritten.
    TypeKeyMemo& m = type_keys_[next_type_key_++ % type_keys_.size()];
    m.active = active.serial;
    m.type_scoped = type_scoped.serial;
    m.key = key;
  }
  return key;
}

// Reads the alias from a table held by the inverse context, indexed by the keyword's numeric
// value, so no term selection runs for it.
Result<std::string, CompactionError> Compactor::keyword(const ActiveContext& active, Keyword k) {
  return inverse_context(active).keyword_keys[static_cast<std::size_t>(k)];
}

// Applies a term's own context on top of `base` and caches the result. Property-scoped callers
// pass true for both flags, type-scoped ones false for both. The definition must have a context,
// as it is dereferenced unchecked.
Result<Ctx, CompactionError> Compactor::scoped(const Ctx& base, const TermDefinition& definition,
                                               bool override_protected, bool propagate) {
  // The flags make up two bits: both set gives 3, neither gives 0, so a property-scoped and a
  // type-scoped use of the same context never share an entry.
  ScopedKey key{base.get(), definition.context.get(),
                static_cast<std::uint8_t>((override_protected ? 1 : 0) | (propagate ? 2 : 0))};
  // The base URL is not part of the key. A hit with another base URL is processed afresh, and its
  // result is not stored, because the slot is taken.
  auto hit = scoped_.find(key);
  if (hit != scoped_.end() && hit->second.base_url == definition.base_url)
    return hit->second.result;
  context::ProcessingOptions o;
  o.mode = options_.mode;
  o.override_protected = override_protected;
  o.propagate = propagate;
  auto processed = context::process_context_shared(*base, *definition.context, definition.base_url,
                                                   env_, o, definition.context);
  if (!processed)
    return make_err(CompactionError{EK::ContextProcessing, std::move(processed).error()});
  // The entry takes `base` and the definition's context along, since the bare addresses in the key
  // identify them only as long as both objects exist.
  if (hit == scoped_.end())
    scoped_.emplace(key, ScopedEntry{base, definition.context, definition.base_url, *processed});
  return std::move(*processed);
}

// The single entry to the recursion. `active` is the context in force, `type_scoped` the one in
// which `active_property` was read; `value` needs only the first.
ValueResult Compactor::element(const IndexedObject& item, const Ctx& active, const Ctx& type_scoped,
                               const std::string* active_property) {
  // The guard does not exist yet on this path, so the count is taken back by hand. A depth of 256
  // still passes, 257 fails.
  if (++depth_ > kMaxCompactionDepth) {
    --depth_;
    return make_err(CompactionError{EK::RecursionLimitExceeded});
  }
  DepthGuard guard{depth_};
  if (item.is_value()) return value(item.value(), item.index, active, active_property);
  if (item.is_node()) return node(item.node(), item.index, active, type_scoped, active_property);
  return list(item, active, type_scoped, active_property);
}

// Compacts the items in order and drops nulls. The result may be an array or a lone bare item, so
// a caller that needs an array must wrap it again, as `list_value` does.
ValueResult Compactor::collection(const std::vector<IndexedObject>& items, const Ctx& active,
                                  const Ctx& type_scoped, const std::string* active_property) {
  // The nodes of a graph in an index map are all items of that map.
  const bool in_index_map = std::exchange(in_index_map_, false);
  Value::Array out;
  out.reserve(items.size());
  for (const IndexedObject& item : items) {
    // Set anew for each item, because `node` clears the flag when it takes it.
    in_index_map_ = in_index_map;
    Value v = QUORV_TRY(element(item, active, type_scoped, active_property));
    if (!v.is_null()) out.push_back(std::move(v));
  }
  // An item that is no node leaves the flag standing, and it must not reach a later, unrelated
  // node.
  in_index_map_ = false;
  bool container = false;
  if (active_property) {
    Container c = container_of(*active, *active_property);
    container = c.contains(ContainerKind::List) || c.contains(ContainerKind::Set);
  }
  // With compact arrays on, [x] becomes x under a plain term but stays [x] under a "@list" or
  // "@set" container. Two items, or none, always stay an array.
  if (out.size() == 1 && options_.compact_arrays && !container &&
      (!active_property || (*active_property != "@graph" && *active_property != "@set")))
    return std::move(out[0]);
  return Value::array(std::move(out));
}

// Writes the bare literal when the term's definition is enough to read it back as the same value,
// else a value object whose keys are aliased in `working`. Each case below checks what a reader
// would add to the bare form: type, language, direction or index.
ValueResult Compactor::value(const ValueObject& v, const std::optional<std::string>& index,
                             const Ctx& active, const std::string* active_property) {
  Ctx working = active;
  // The property's definition where the value is read.
  const TermDefinition* def = nullptr;
  // The term's own context may redefine the term or remove it, so the definition is looked up
  // again after it is applied and may then be null.
  if (active_property) {
    def = active->get(*active_property);
    if (def && def->context) {
      working = QUORV_TRY(scoped(active, *def, true, true));
      def = working->get(*active_property);
    }
  }
  std::optional<std::string> language = working->default_language;
  std::optional<syntax::Direction> direction = working->default_direction;
  // The term's own language and direction win over the context's defaults.
  if (def && def->language) language = *def->language;
  if (def && def->direction) direction = *def->direction;
  const LdTerm* type = def && def->type_mapping ? &*def->type_mapping : nullptr;
  Container container =
      active_property ? container_of(*working, *active_property, def) : Container();
  // An index forbids the bare form unless an index container carries it as the map key.
  bool index_droppable = !index || container.contains(ContainerKind::Index);

  Value out = Value::object();
  auto put = [&](Keyword k, Value x) -> Result<void, CompactionError> {
    out.members().emplace_back(QUORV_TRY(keyword(*working, k)), std::move(x));
    return {};
  };
  switch (v.kind) {
    // `active_property` is dereferenced below only when `working` differs from `active`, which
    // takes the scoped branch above and so a property.
    case ValueObject::Kind::Json: {
      // It reads back bare only under a "@json" term where its key is read,
      // before the term's scoped context.
      const TermDefinition* reader = working == active ? def : active->get(*active_property);
      if (type && type->is_keyword(Keyword::Json) && index_droppable && reader &&
          reader->type_mapping && reader->type_mapping->is_keyword(Keyword::Json))
        return v.json;
      QUORV_TRY_VOID(put(Keyword::Value, v.json));
      auto json = QUORV_TRY(iri(*working, LdTerm::of(Keyword::Json), nullptr, true));
      QUORV_TRY_VOID(put(Keyword::Type, json ? Value::string(std::move(*json)) : Value()));
      break;
    }
    case ValueObject::Kind::Literal: {
      if (!v.datatype) {
        // A default language applies to bare strings only. Under a default of "en", 5 stays 5, but
        // a plain "x" becomes {"@value": "x"}, as the bare text would be read back with the
        // language "en".
        if (!type && index_droppable) {
          if (v.literal != ValueObject::LiteralKind::String) return literal_value(v);
          if (!language && !direction) return literal_value(v);
        }
        QUORV_TRY_VOID(put(Keyword::Value, literal_value(v)));
        break;
      }
      // The term restores the datatype only if it names exactly the same IRI: under a term typed
      // xsd:integer, an xsd:integer "5" goes out bare, while an xsd:byte "5" keeps its "@type".
      if (type && type->is_id() && type->id.text == *v.datatype && index_droppable)
        return literal_value(v);
      QUORV_TRY_VOID(put(Keyword::Value, literal_value(v)));
      auto t = QUORV_TRY(iri(*working, LdTerm::of(core::id_from_text(*v.datatype)), nullptr, true));
      QUORV_TRY_VOID(put(Keyword::Type, t ? Value::string(std::move(*t)) : Value()));
      break;
    }
    case ValueObject::Kind::LangString: {
      // A value without a language matches only when none is in force. Under a default of "EN", a
      // string in "en" goes out bare; under "fr" it becomes an object with its own "@language".
      bool language_matches =
          v.language ? language && languages_equal(*v.language, *language) : !language;
      // Under a term with a type (one its scoped context gave it, say) the
      // bare string would be read back as another value.
      if (index_droppable && !type && language_matches && v.direction == direction)
        return Value::string(v.text);
      QUORV_TRY_VOID(put(Keyword::Value, Value::string(v.text)));
      if (v.language) QUORV_TRY_VOID(put(Keyword::Language, Value::string(*v.language)));
      if (v.direction)
        QUORV_TRY_VOID(put(Keyword::Direction,
                           Value::string(std::string(syntax::direction_text(*v.direction)))));
      break;
    }
  }
  // Added last, for the object forms that fell out of the switch; the bare returns above have
  // already ruled out an index that would be lost.
  if (!index_droppable) QUORV_TRY_VOID(put(Keyword::Index, Value::string(*index)));
  return out;
}

// Compacts a list that is an item of a collection, such as a list within a list, or that is given
// to `element` directly. `property` sends the lists it meets to `list_value` instead.
ValueResult Compactor::list(const IndexedObject& item, const Ctx& active, const Ctx& type_scoped,
                            const std::string* active_property) {
  // A context that does not propagate ends at this object, so the one before it is taken up again.
  // The term's own context is then applied on top, its definition being read from `type_scoped`,
  // where the key stood.
  Ctx working = active->previous ? active->previous : active;
  const TermDefinition* d = active_property ? type_scoped->get(*active_property) : nullptr;
  if (d && d->context) working = QUORV_TRY(scoped(working, *d, true, true));
  // A list container reads a nested array as a list, so no "@list" object is written around the
  // items.
  if (d && d->container.contains(ContainerKind::List))
    return collection(item.list().items, working, working, active_property);
  ObjectBuilder target;
  // Going through `property` gives the "@list" entry its alias and always makes it an array, since
  // `place` forces one for "@list".
  QUORV_TRY_VOID(property(target, LdTerm::of(Keyword::List), item.list().items, working));
  Value out = target.take();
  // The index is written on the object unless the term's container already keeps it.
  if (item.index) {
    const TermDefinition* own = active_property ? working->get(*active_property) : nullptr;
    if (!own || !own->container.contains(ContainerKind::Index))
      out.members().emplace_back(QUORV_TRY(keyword(*working, Keyword::Index)),
                                 Value::string(*item.index));
  }
  return out;
}

// Works in stages: choose the context, shrink a bare reference to a string, compact the types and
// apply their contexts, then write the entries. `working` must be final before the first entry,
// because every alias and term is looked up in it.
ValueResult Compactor::node(const NodeObject& n, const std::optional<std::string>& index,
                            const Ctx& active, const Ctx& type_scoped,
                            const std::string* active_property) {
  // Both requests are meant for this node alone. Taking and clearing them here keeps the nodes
  // compacted below from acting on them.
  const bool report_keys = std::exchange(node_keys_.wanted, false);
  const bool in_index_map = std::exchange(in_index_map_, false);
  bool only_id = n.id && n.holds_nothing_but_id();
  // The previous context comes back, except for a node that is just an "@id" and for an item of an
  // index map, neither of which makes expansion revert. The property's own context must follow
  // this step, or the revert would discard it.
  Ctx working = !only_id && !in_index_map && active->previous ? active->previous : active;
  if (active_property) {
    const TermDefinition* d = type_scoped->get(*active_property);
    if (d && d->context) working = QUORV_TRY(scoped(working, *d, true, true));
  }
  // Under a term typed "@id" or "@vocab" a reference {"@id": "ex:a"} becomes a plain string. Only
  // "@vocab" allows a term to be chosen for it.
  if (only_id && active_property) {
    const TermDefinition* d = working->get(*active_property);
    bool by_id = d && d->type_mapping && d->type_mapping->is_keyword(Keyword::Id);
    bool by_vocab = d && d->type_mapping && d->type_mapping->is_keyword(Keyword::Vocab);
    // A reference with an index stays an object unless the container keeps the index.
    if ((by_id || by_vocab) && (!index || d->container.contains(ContainerKind::Index))) {
      auto s = QUORV_TRY(iri(*working, LdTerm::of(*n.id), nullptr, by_vocab));
      return s ? Value::string(std::move(*s)) : Value();
    }
  }

  std::vector<std::string> types;
  std::string written_type;  // the key the types are written under, when asked for
  Ctx property_scoped;       // set for a node with types
  if (n.types) {
    // Types are read back after the property's own context (as expansion
    // reads them), so they compact with it and find their scoped contexts in it.
    property_scoped = working;
    // Types are compacted before any of their contexts apply. One for which no compact form is
    // found keeps its expanded text rather than being lost.
    types.reserve(n.types->size());
    for (const core::Id& t : *n.types) {
      auto c = QUORV_TRY(iri(*property_scoped, LdTerm::of(t), nullptr, true));
      types.push_back(c ? std::move(*c) : t.text);
    }
    // Pointers are sorted, so the types are still written in their given order. For ["B", "A"] the
    // context of A applies first and that of B on top of it, yet the output stays ["B", "A"].
    // `types` must not change while `order` is in use.
    std::vector<const std::string*> order;
    order.reserve(types.size());
    for (const auto& t : types) order.push_back(&t);
    std::stable_sort(order.begin(), order.end(),
                     [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* t : order) {
      // Looked up in `property_scoped`, not in the growing `working`, so that one type's context
      // can't change what the next type means. These contexts neither override protected terms nor
      // propagate to nested nodes.
      const TermDefinition* d = property_scoped->get(*t);
      if (d && d->context) working = QUORV_TRY(scoped(working, *d, false, false));
    }
  }

  ObjectBuilder result;
  if (n.id) {
    auto id = QUORV_TRY(iri(*working, LdTerm::of(*n.id), nullptr, false));
    result.set(QUORV_TRY(keyword(*working, Keyword::Id)),
               id ? Value::string(std::move(*id)) : Value());
  } else if (n.null_id) {
    result.set(QUORV_TRY(keyword(*working, Keyword::Id)), unnamed_id(n));
  }
  if (!types.empty()) {
    std::string key = QUORV_TRY(type_key(*working, *property_scoped));
    if (report_keys) written_type = key;
    // A "@set" container on "@type" counts only in 1.1 mode; there a single type "A" is written as
    // ["A"]. In 1.0 mode it stays "A" unless array compaction is off.
    bool as_array = (options_.mode == context::Mode::JsonLd11 &&
                     container_of(*working, key).contains(ContainerKind::Set)) ||
                    !options_.compact_arrays;
    Value value;
    // The strings are moved out, so `types` can't be read after this point.
    if (types.size() == 1) {
      value = Value::string(std::move(types[0]));
    } else {
      Value::Array items;
      for (auto& t : types) items.push_back(Value::string(std::move(t)));
      value = Value::array(std::move(items));
    }
    result.add(key, std::move(value), as_array);
  }
  if (n.reverse && !n.reverse->empty()) {
    // The map is compacted as an element of its own, neither a value object
    // nor a node reference: a type-scoped context is reverted in it, as
    // expansion reverts it when reading the map back.
    const Ctx& in_map = working->previous ? working->previous : working;
    // The map is built apart first, since only the finished keys show which entries stay in it.
    // `property` is also given the node's context, in which a reverse term will be read.
    ObjectBuilder reverse;
    for (const auto& [property, values] : n.reverse->entries())
      QUORV_TRY_VOID(this->property(reverse, LdTerm::of(property), values, in_map, &working));
    Value taken = reverse.take();
    Value::Object reverse_map;
    // Values under a reverse term move out of the map onto the node. If "parent" is defined as the
    // reverse of ex:child, its values appear as "parent" beside the other keys, and only entries
    // without such a term stay under "@reverse".
    std::vector<std::pair<std::string, Value>> moved;
    std::vector<bool> moved_as_array;
    for (auto& [key, value] : taken.members()) {
      // A reverse term chosen in the map is read the same in the node's
      // context (term selection saw to it).
      const TermDefinition* chosen = in_map->get(key);
      const TermDefinition* d = working->get(key);
      if (chosen && chosen->reverse_property && d && d->reverse_property) {
        moved.emplace_back(key, std::move(value));
        moved_as_array.push_back(d->container.contains(ContainerKind::Set) ||
                                 !options_.compact_arrays);
      } else {
        reverse_map.emplace_back(key, std::move(value));
      }
    }
    // Expansion refuses a "@reverse" key after a reverse term in the same
    // node (both fill its reverse map), so the map goes first.
    if (!reverse_map.empty())
      result.set(QUORV_TRY(keyword(*working, Keyword::Reverse)),
                 Value::object(std::move(reverse_map)));
    for (std::size_t i = 0; i < moved.size(); ++i)
      result.add(moved[i].first, std::move(moved[i].second), moved_as_array[i]);
  }
  if (index) {
    // Uses the node's final context, after type-scoped contexts, to see whether the container
    // already holds the index as its key.
    bool kept_by_container =
        active_property && working->get(*active_property) &&
        working->get(*active_property)->container.contains(ContainerKind::Index);
    if (!kept_by_container)
      result.set(QUORV_TRY(keyword(*working, Keyword::Index)), Value::string(*index));
  }
  if (n.language)
    result.set(QUORV_TRY(keyword(*working, Keyword::Language)), Value::string(*n.language));
  if (n.direction)
    result.set(QUORV_TRY(keyword(*working, Keyword::Direction)),
               Value::string(std::string(syntax::direction_text(*n.direction))));
  if (n.graph)
    QUORV_TRY_VOID(property(result, LdTerm::of(Keyword::Graph), n.graph->items(), working));
  // Sorts pointers by expanded IRI, leaving the node untouched, so that the key order does not
  // depend on the input when `ordered` is on.
  std::vector<const core::PropertyMap::Entry*> properties;
  properties.reserve(n.properties.size());
  for (const auto& entry : n.properties.entries()) properties.push_back(&entry);
  if (options_.ordered)
    std::stable_sort(properties.begin(), properties.end(),
                     [](const auto* a, const auto* b) { return a->first.text < b->first.text; });
  for (const auto* entry : properties)
    QUORV_TRY_VOID(property(result, LdTerm::of(entry->first), entry->second, working));
  if (n.included)
    QUORV_TRY_VOID(property(result, LdTerm::of(Keyword::Included), n.included->items(), working));
  // Written at the very end, because nodes compacted below have used `node_keys_` in the meantime.
  // `map_value` finds the id and type entries by these names; an empty name means that no such key
  // was written.
  if (report_keys) {
    node_keys_.id = n.id || n.null_id ? QUORV_TRY(keyword(*working, Keyword::Id)) : std::string();
    node_keys_.type = std::move(written_type);
  }
  return result.take();
}

// Finds where the values of a term go: `target` itself or, when `nested` allows it, its child
// under the term's nest key. It also fixes the container and whether values must be in an array.
Result<Compactor::Placement, CompactionError> Compactor::place(ObjectBuilder& target,
                                                               const ActiveContext& active,
                                                               const std::string& term,
                                                               bool nested) {
  Placement p{&target, Container(), false};
  // The "@type" slot has no ordinary definition here, so it returns early with an array placement
  // and a null `definition`.
  if (term == "@type" && active.type_definition) {
    p.container = set_container();
    p.as_array = true;
    return p;
  }
  if (const TermDefinition* d = active.get(term)) {
    p.definition = d;
    p.container = d->container;
    if (d->nest && nested) {
      const std::string& nest = *d->nest;
      // A nest key other than "@nest" must itself be a term that means "@nest". With "meta"
      // defined so, values go under "meta"; with "meta" undefined or mapped to a plain IRI,
      // compaction fails.
      if (nest != "@nest") {
        const TermDefinition* n = active.get(nest);
        if (!n || !n->iri || !n->iri->is_keyword(Keyword::Nest))
          return make_err(CompactionError{EK::InvalidNestValue});
      }
      p.target = &target.child(nest);
    }
  }
  // "@list" and "@graph" get an array even for one value, whatever the array option says.
  p.as_array = p.container.contains(ContainerKind::Set) || term == "@list" || term == "@graph" ||
               !options_.compact_arrays;
  return p;
}

// Each value chooses its own term, so one expanded property may be spread over several keys, for
// instance strings under a term with a language and numbers under another. `reverse_node` is
// non-null only for the entries of a "@reverse" map and holds the context of the node around it.
Result<void, CompactionError> Compactor::property(ObjectBuilder& target, const LdTerm& expanded,
                                                  const std::vector<IndexedObject>& values,
                                                  const Ctx& active, const Ctx* reverse_node) {
  const bool inside_reverse = reverse_node != nullptr;
  // Tells term selection whether this value stands alone and, in a reverse map, which context will
  // read a reverse term.
  const Fit fit{values.size() == 1, inside_reverse ? reverse_node->get() : nullptr};
  for (const IndexedObject& item : values) {
    auto term = QUORV_TRY(iri(*active, expanded, &item, true, inside_reverse, &fit));
    if (!term) continue;
    // No key of a "@reverse" map may be a keyword, "@nest" neither.
    Placement p = QUORV_TRY(place(target, *active, *term, !inside_reverse));
    // One key with a list container can hold one list. When the term already has a value,
    // selection runs again with that ruled in: of two lists of ex:l, the first may go bare under
    // "l" while the second needs another key. The placement belongs to the term, so it is computed
    // again too.
    if (item.is_list() && p.container.contains(ContainerKind::List) && p.target->find(*term)) {
      Fit other = fit;
      other.list_taken = true;
      term = QUORV_TRY(iri(*active, expanded, &item, true, inside_reverse, &other));
      if (!term) continue;
      p = QUORV_TRY(place(target, *active, *term, !inside_reverse));
    }
    // Lists and graph objects are handled before `element` is reached, as their form depends on
    // the container of the term.
    if (item.is_list()) {
      QUORV_TRY_VOID(list_value(item, *term, p, active));
      continue;
    }
    if (is_graph_object(item)) {
      QUORV_TRY_VOID(graph_value(item, *term, p, active));
      continue;
    }
    const TermDefinition* d = p.definition;
    // A "@json" term takes its one literal as it is (term selection saw to
    // it), whatever the term's scoped context makes of its name.
    if (item.is_value() && d && d->type_mapping && d->type_mapping->is_keyword(Keyword::Json)) {
      p.target->set(*term, literal_value(item.value()));
      continue;
    }
    // A reverse term leaves the map and is read with the node's context.
    const Ctx& with = inside_reverse && d && d->reverse_property ? *reverse_node : active;
    // Only an id or type map reads the keys back; the strings keep their
    // buffers from one value to the next.
    node_keys_.wanted =
        p.container.contains(ContainerKind::Id) || p.container.contains(ContainerKind::Type);
    // Emptied first, because a value object never fills these in and the keys of the item before
    // must not be taken for its own.
    if (node_keys_.wanted) {
      node_keys_.id.clear();
      node_keys_.type.clear();
    }
    in_index_map_ = p.container.contains(ContainerKind::Index);
    Value compacted = QUORV_TRY(element(item, with, with, &*term));
    // A value object does not take these requests, so they are withdrawn here before anything else
    // can see them.
    node_keys_.wanted = false;
    in_index_map_ = false;
    QUORV_TRY_VOID(map_value(item, *term, std::move(compacted), p, active));
  }
  // An empty property is kept as an empty array, so "ex:p": [] becomes "p": []. Having no value to
  // choose a term by, it uses a node without an id.
  if (values.empty()) {
    // Never destroyed: threads may still use it while the process exits.
    static const auto& empty_node = *new IndexedObject{std::nullopt, NodeObject{}};
    auto term = QUORV_TRY(iri(*active, expanded, &empty_node, true, inside_reverse));
    if (term) {
      Placement p = QUORV_TRY(place(target, *active, *term, !inside_reverse));
      p.target->add(*term, Value::array(), true);
    }
  }
  return {};
}

// Writes a list under a term: as a plain array if the container is "@list", else as an object with
// a "@list" entry, which may carry the index.
Result<void, CompactionError> Compactor::list_value(const IndexedObject& item,
                                                    const std::string& term, const Placement& p,
                                                    const Ctx& active) {
  Value compacted = QUORV_TRY(collection(item.list().items, active, active, &term));
  // `collection` returns a lone item bare under a term that is no list or set, but the content of
  // a list has to be an array.
  if (!compacted.is_array()) compacted = Value::array({std::move(compacted)});
  if (p.container.contains(ContainerKind::List)) {
    // A "@json" term's list holds the one literal it is given.
    const TermDefinition* d = active->get(term);
    const auto& items = item.list().items;
    if (d && d->type_mapping && d->type_mapping->is_keyword(Keyword::Json) && items.size() == 1 &&
        items[0].is_value()) {
      p.target->set(term, literal_value(items[0].value()));
      return {};
    }
    // The array is the whole list, so it is set as the value of the key instead of being added to
    // other values.
    p.target->set(term, std::move(compacted));
    return {};
  }
  Value wrapper = Value::object();
  wrapper.members().emplace_back(QUORV_TRY(keyword(*active, Keyword::List)), std::move(compacted));
  return add_indexed(item, term, std::move(wrapper), p, active);
}

// An index map reads every value by its key: a list or graph object goes
// under its own index, when the map keys by "@index", or else "@none".
Result<void, CompactionError> Compactor::add_indexed(const IndexedObject& item,
                                                     const std::string& term, Value wrapper,
                                                     const Placement& p, const Ctx& active) {
  // A map of graphs keeps such a graph object as it is.
  const bool index_map =
      p.container.contains(ContainerKind::Index) && !p.container.contains(ContainerKind::Graph);
  // Under a map keyed by "@index", a list with the index "a" goes to {"a": {"@list": [...]}}. If
  // the map is keyed by a property instead, the list goes under "@none" and keeps "@index": "a"
  // inside.
  const bool by_index = index_map && !(p.definition && p.definition->index);
  if (item.index && !by_index)
    wrapper.members().emplace_back(QUORV_TRY(keyword(*active, Keyword::Index)),
                                   Value::string(*item.index));
  if (!index_map) {
    p.target->add(term, std::move(wrapper), p.as_array);
    return {};
  }
  std::string key =
      item.index && by_index ? *item.index : QUORV_TRY(keyword(*active, Keyword::None));
  p.target->child(term).add(key, std::move(wrapper), p.as_array);
  return {};
}

// Tries the forms from the most specific container to the general one: a graph map by id, a graph
// map by index, a plain graph container, and at last an object with an explicit "@graph". The
// index and plain forms have no room for an id, so only graphs without one may use them.
Result<void, CompactionError> Compactor::graph_value(const IndexedObject& item,
                                                     const std::string& term, const Placement& p,
                                                     const Ctx& active) {
  const NodeObject& n = item.node();
  const Container& c = p.container;
  // A simple graph in a graph index map stands for its nodes there.
  in_index_map_ =
      c.contains(ContainerKind::Graph) && c.contains(ContainerKind::Index) && is_simple_graph(item);
  // Takes the flag set above and hands it on to each node of the graph.
  Value compacted = QUORV_TRY(collection(n.graph->items(), active, active, &term));
  bool graph = c.contains(ContainerKind::Graph);
  if (graph && c.contains(ContainerKind::Id)) {
    std::string key;
    // The key is the compacted id, or its expanded text if no compact form exists. A graph without
    // any "@id" entry goes under the alias of "@none", apart from one whose id names nothing.
    if (n.id) {
      auto id = QUORV_TRY(iri(*active, LdTerm::of(*n.id), nullptr, false));
      key = id ? std::move(*id) : n.id->text;
    } else if (n.null_id) {
      key = std::string(jsonld::unnamed_id_text(n.null_id_text));
    } else {
      key = QUORV_TRY(keyword(*active, Keyword::None));
    }
    p.target->child(term).add(key, std::move(compacted), p.as_array);
    return {};
  }
  if (graph && c.contains(ContainerKind::Index) && is_simple_graph(item)) {
    p.target->child(term).add(item.index ? *item.index : std::string("@none"), std::move(compacted),
                              p.as_array);
    return {};
  }
  if (graph && is_simple_graph(item)) {
    // Several nodes in a bare array would be read back as one graph each. Wrapped as {"@included":
    // [A, B]} they stay one graph; a single node A is written as it is.
    if (compacted.is_array() && compacted.items().size() > 1) {
      Value wrapper = Value::object();
      wrapper.members().emplace_back(QUORV_TRY(keyword(*active, Keyword::Included)),
                                     std::move(compacted));
      compacted = std::move(wrapper);
    }
    p.target->add(term, std::move(compacted), p.as_array);
    return {};
  }
  // Reached by graphs under a term without a graph container and by graphs with an id that no id
  // map holds; the id goes next to "@graph".
  Value wrapper = Value::object();
  wrapper.members().emplace_back(QUORV_TRY(keyword(*active, Keyword::Graph)), std::move(compacted));
  if (n.id) {
    auto id = QUORV_TRY(iri(*active, LdTerm::of(*n.id), nullptr, false));
    wrapper.members().emplace_back("@id", id ? Value::string(std::move(*id)) : Value());
  } else if (n.null_id) {
    wrapper.members().emplace_back("@id", unnamed_id(n));
  }
  return add_indexed(item, term, std::move(wrapper), p, active);
}

// Files a compacted value or node under its term. In a map, a key is taken from the item, and what
// the key now says is left out of the value; an item without a usable key goes under the alias of
// "@none".
Result<void, CompactionError> Compactor::map_value(const IndexedObject& item,
                                                   const std::string& term, Value compacted,
                                                   const Placement& p, const Ctx& active) {
  const Container& c = p.container;
  bool language = c.contains(ContainerKind::Language);
  bool index = c.contains(ContainerKind::Index);
  bool id = c.contains(ContainerKind::Id);
  bool type = c.contains(ContainerKind::Type);
  // Graph objects went to `graph_value`, so what arrives here under a graph container is an
  // ordinary value and is added without a map key.
  if (c.contains(ContainerKind::Graph) || !(language || index || id || type)) {
    p.target->add(term, std::move(compacted), p.as_array);
    return {};
  }
  Keyword kind = language ? Keyword::Language
                 : index  ? Keyword::Index
                 : id     ? Keyword::Id
                          : Keyword::Type;
  // An id or type map takes the node's own key; the map's context may read
  // another key so.
  std::string container_key = id     ? node_keys_.id
                              : type ? node_keys_.type
                                     : QUORV_TRY(keyword(*active, kind));
  std::optional<std::string> map_key;
  // The first value under the container key becomes the map key when it is
  // a string; whatever else stands there stays on the item.
  auto first_value = [&](const std::string& key) {
    if (!compacted.is_object()) return;
    std::optional<Value> taken = take_member(compacted, key);
    if (!taken) return;
    Value rest;
    if (taken->is_string()) {
      map_key = std::move(taken->text());
      return;
    }
    // The first string becomes the key and the rest stays: ["a", "b"] under `key` files the item
    // under "a" and leaves "b" on it. If the first element is no string, the whole array is put
    // back.
    if (taken->is_array()) {
      auto& items = taken->items();
      if (items.empty()) return;
      if (!items[0].is_string()) {
        add_value(compacted, key, std::move(*taken), false);
        return;
      }
      map_key = std::move(items[0].text());
      for (std::size_t i = 1; i < items.size(); ++i)
        add_value(compacted, key, std::move(items[i]), false);
      return;
    }
    add_value(compacted, key, std::move(*taken), false);
  };
  const TermDefinition* def = active->get(term);
  // The map's keys are read in the node's context; its values in another
  // where a scoped context intervenes.
  const bool values_elsewhere = active->previous || (def && def->context);
  // A language map holds bare strings: "hi" in "en" becomes {"en": "hi"}. `compacted` is replaced,
  // because `element` may have made a value object of it; a string without a language goes under
  // "@none".
  if (language && item.is_value()) {
    const ValueObject& v = item.value();
    compacted = literal_value(v);
    if (v.kind == ValueObject::Kind::LangString && v.language) map_key = *v.language;
  } else if (index && !(def && def->index)) {
    map_key = item.index;
  } else if (index) {
    // The index term itself where it is one (compacting its IRI without a
    // value may choose another); else the index property is an IRI to
    // compact, as a key would be.
    std::optional<std::string> k = *def->index;
    // Only a name that is no term needs compacting. It is expanded as a key would be, and a name
    // that doesn't expand to a term is handed over as an invalid id.
    if (!active->get(*def->index)) {
      auto expanded =
          context::expand_iri_simple(*active, *def->index, false, context::VocabPolicy::Allow);
      LdTerm index_term = expanded.kind == context::IriOutcome::Kind::Term
                              ? expanded.term
                              : LdTerm::of(core::invalid_id(*def->index));
      k = QUORV_TRY(iri(*active, index_term, nullptr, true));
    }
    const std::string& key = k ? *k : *def->index;
    // Only a term that reads the same for the key as for the value carries it.
    bool readable = true;
    // The key is read in the outer context, the item in the term's own. If the two define the
    // index property differently, the property stays on the item and the item goes under "@none".
    if (def->context) {
      Ctx values = QUORV_TRY(scoped(active, *def, true, true));
      const TermDefinition* here = active->get(key);
      const TermDefinition* there = values->get(key);
      readable = here == there || (here && there && context::same_definition(*here, *there));
    }
    if (readable) first_value(key);
  } else if (id) {
    // The "@id" entry moves from the object to the map key. A reference already shrunk to a string
    // has no such entry and goes under "@none"; an id that is not a string, such as null, is put
    // back.
    if (compacted.is_object()) {
      std::optional<Value> taken = take_member(compacted, container_key);
      if (taken && taken->is_string()) {
        map_key = std::move(taken->text());
        const NodeObject* n = item.is_node() ? &item.node() : nullptr;
        // The id was compacted in the node's inner context, but map keys are read in the outer
        // one, so the key is compacted again there.
        if (values_elsewhere && n && n->id) {
          auto own = QUORV_TRY(iri(*active, LdTerm::of(*n->id), nullptr, false));
          if (own) map_key = std::move(*own);
        }
      } else if (taken) {
        add_value(compacted, container_key, std::move(*taken), false);
      }
    }
  } else {
    // A key that names another type there stays a type of the node.
    bool readable = true;
    // The first type was written in the inner context. It is expanded again in the outer one and
    // must give the node's first type; `node` keeps the order of the types, so the two firsts
    // belong together.
    if (values_elsewhere && compacted.is_object()) {
      const Value* written = nullptr;
      for (const auto& [k, v] : compacted.members())
        if (k == container_key) written = &v;
      if (written && written->is_array())
        written = written->items().empty() ? nullptr : &written->items()[0];
      const NodeObject* n = item.is_node() ? &item.node() : nullptr;
      if (written && written->is_string() && n && n->types && !n->types->empty()) {
        auto read = context::expand_iri_simple(*active, written->text(), false,
                                               context::VocabPolicy::Allow);
        readable = read.kind == context::IriOutcome::Kind::Term && read.term.is_id() &&
                   read.term.id.text == n->types->front().text;
      }
    }
    if (readable) first_value(container_key);
    // With its type moved to the key, a node may have only its "@id" left. It is then compacted
    // again as a reference, so that under a term typed "@id" {"@id": "ex:a", "@type": "T"} becomes
    // {"T": "ex:a"}. The check uses the reported id key, as the alias may differ from "@id".
    if (compacted.is_object() && compacted.members().size() == 1 && item.is_node() &&
        item.node().id && !node_keys_.id.empty() && compacted.members()[0].first == node_keys_.id) {
      IndexedObject reference{std::nullopt, NodeObject{}};
      reference.node().id = item.node().id;
      compacted = QUORV_TRY(element(reference, active, active, &term));
    }
  }
  // Covers each way of ending up without a key: no language, no index, no id or type, or one that
  // would be read differently as a key.
  if (!map_key) map_key = QUORV_TRY(keyword(*active, Keyword::None));
  p.target->child(term).add(*map_key, std::move(compacted), p.as_array);
  return {};
}

}  // namespace quorv::jsonld_v2::compaction
