/*
 * Turns a JSON value, read through the `input` helpers either as the engine's own tree or as plain
 * JSON, into expanded nodes, lists and values. Dispatch is by the kind of value, and arrays and
 * maps recurse through that same dispatch. A map first has its contexts and keys settled in a
 * frame, and then becomes a list or set, a value object, or a node whose entries are gathered in
 * one NodeState. One Expander shares a depth counter, a scratch arena and two tables of reusable
 * context results across the whole recursion. The first failure ends the expansion and travels up
 * unchanged.
 */
#include "jsonld/v2/expansion/expander.hpp"

#include <algorithm>
#include <type_traits>

#include "util/unicode_case.hpp"

namespace quorv::jsonld_v2::expansion {

using context::ActiveContext;
using context::IriOutcome;
using context::LdTerm;
using context::TermDefinition;
using core::Id;
using core::IndexedObject;
using core::ListObject;
using core::NodeObject;
using core::ValueObject;
using syntax::ContainerKind;
using syntax::Keyword;
using syntax::Value;
using EK = ExpansionError::Kind;

namespace {

ExpansionError fail(EK kind, std::string text = {}) {
  return ExpansionError{kind, std::move(text)};
}
// The precise reason travels as a number in the third field; the text stays empty.
ExpansionError value_failure(ValueObjectFailure kind) {
  return ExpansionError{EK::ValueObjectExpansionFailed, {}, static_cast<int>(kind)};
}

// The kind is checked first because `term` has a meaning only for a Term outcome; ignored and
// rejected texts match no keyword.
bool is_keyword(const IriOutcome& o, Keyword k) {
  return o.kind == IriOutcome::Kind::Term && o.term.is_keyword(k);
}

// An empty result means that no identifier came out, either because the text was ignored or
// rejected or because it expanded to null. A keyword is not treated as null: it becomes an invalid
// identifier that keeps the keyword's text. Callers record the empty result in `null_id`, so that
// an "@id" which was present but null differs from one never given.
std::optional<Id> to_node_id(IriOutcome&& o) {
  if (o.kind != IriOutcome::Kind::Term || o.term.is_null()) return std::nullopt;
  if (o.term.is_id()) return std::move(o.term.id);
  return core::invalid_id(std::string(o.term.text()));
}

// A keyword-like text expands to null again wherever it is read, unlike a
// term that some other context may define.
void keep_null_id_text(NodeObject& node, std::string_view given) {
  if (syntax::is_keyword_like(given)) node.null_id_text = std::string(given);
}

// A type that expanded to an identifier or a keyword: a keyword stays as
// written ("@type": "@list"), a text that names nothing.
Id type_id(LdTerm t) {
  if (t.is_id()) return std::move(t.id);
  return core::invalid_id(std::string(t.text()));
}

IndexedObject wrap(NodeObject node, std::optional<std::string> index = std::nullopt) {
  return IndexedObject{std::move(index), std::move(node)};
}

// A node holding a graph and, at most, an identifier.
bool is_graph_object(const IndexedObject& o) {
  // The index is not looked at, so in `index_map` a graph object that already carries one is not
  // wrapped a second time.
  if (!o.is_node()) return false;
  const NodeObject& n = o.node();
  return n.graph && !n.types && !n.included && n.properties.empty() && !n.reverse;
}

// A graph container wraps every value, a free-floating one too: it names
// nothing, but the expanded form keeps it.
IndexedObject graph_object(IndexedObject item) {
  // The item keeps its own index inside the graph, while the new outer node has none. `index_map`
  // wraps before it assigns the map key, so the key lands on the wrapper.
  NodeObject n;
  n.graph.emplace();
  n.graph->insert(std::move(item));
  return wrap(std::move(n));
}

// The failure of a map key given to a value or list object that cannot
// take it (an identifier, an index property, or a list of types, which a
// value object with a language or direction cannot take either).
ExpansionError cannot_take_key(const IndexedObject& item, bool as_type = false) {
  // The item must not be a node, since whatever is not a list is read as a value. With `as_type`
  // set, a plain string gives InvalidTypedValue, while a string with language "en" gives
  // InvalidValueObject.
  if (item.is_list()) return fail(EK::InvalidSetOrListObject);
  const ValueObject& v = item.value();
  return value_failure(as_type && !v.language && !v.direction
                           ? ValueObjectFailure::InvalidTypedValue
                           : ValueObjectFailure::InvalidValueObject);
}

std::vector<IndexedObject> items_of(Element e) { return std::move(e.items); }

// Kind One is what tells a single result from an array that happens to hold one item: list
// wrapping, "@included" and the unwrapping of a top-level graph all depend on the difference.
Element one(IndexedObject&& o) {
  Element e;
  e.kind = Element::Kind::One;
  e.items.push_back(std::move(o));
  return e;
}

// A map holding "@language" and nothing else expands to nothing.
bool holds_only_language(const NodeObject& n, const std::optional<std::string>& index) {
  return n.language && !n.direction && !n.id && !n.null_id && !index && !n.types && !n.graph &&
         !n.included && n.properties.empty() && !n.reverse;
}

// An embedded context that is an IRI reference or an array of them, as a
// text naming it exactly (lengths keep the items apart); false otherwise.
template <class In>
bool iri_list_content(const In& context, std::string& out) {
  // The leading letter keeps a lone string apart from an array holding just that string. An empty
  // array is accepted and gives "a". When an array turns out to hold something other than a
  // string, `out` is left partly filled, so it may be used only after a true result.
  if (input::is_string(context)) {
    out = "s";
    context::append_listed_iri(out, input::text(context));
    return true;
  }
  if (!input::is_array(context)) return false;
  out = "a";
  for (const In& item : input::items(context)) {
    if (!input::is_string(item)) return false;
    context::append_listed_iri(out, input::text(item));
  }
  return true;
}

// The context parser reads the engine's tree, so plain JSON input is turned into one first. Only
// contexts that miss every cache pay for this.
auto parse_context(const Value& context) { return syntax::context_from_json(context); }
auto parse_context(const json::Json& context) {
  return syntax::context_from_json(input::tree(context));
}

// Moves `from` to the end of `to`; a vector still empty takes it whole.
void append(std::vector<IndexedObject>& to, std::vector<IndexedObject>&& from) {
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  to.reserve(to.size() + from.size());
  for (auto& i : from) to.push_back(std::move(i));
}

}  // namespace

Result<context::IriOutcome, ExpansionError> Expander::key(const ActiveContext& active,
                                                          std::string_view text) const {
  const TermDefinition* definition = nullptr;
  return key(active, text, definition);
}

// Expands a map key and hands `definition` on to be filled, so that the entry keeps the term's
// definition and the property step need not look it up again. A rejected outcome becomes an error
// here, which is why callers going through this method check only for ignored keys and terms.
Result<context::IriOutcome, ExpansionError> Expander::key(const ActiveContext& active,
                                                          std::string_view text,
                                                          const TermDefinition*& definition) const {
  IriOutcome o = context::expand_iri_simple(active, text, false, options_.vocab_policy, definition);
  if (o.kind == IriOutcome::Kind::Rejected) return make_err(fail(EK::ForbiddenVocabUse));
  return o;
}

Result<bool, ExpansionError> Expander::key_is(const ActiveContext& active, std::string_view text,
                                              Keyword keyword) const {
  // Only a keyword's text or a keyword alias expands to a keyword; other
  // keys can fail only when vocabulary mapping is restricted.
  if (options_.vocab_policy != context::VocabPolicy::Allow)
    return is_keyword(QUORV_TRY(key(active, text)), keyword);
  // An exact keyword is compared directly, and a keyword-like text that is no keyword matches
  // nothing. Any other text starting with "@" goes on to the term lookup below.
  if (!text.empty() && text[0] == '@') {
    if (auto kw = syntax::keyword_from_str(text)) return *kw == keyword;
    if (syntax::is_keyword_like(text)) return false;
  }
  // A cheap filter: where the context holds no alias for this keyword, the lookup of the term is
  // skipped.
  if (!active.may_alias(keyword)) return false;
  const TermDefinition* def = active.get(text);
  return def && def->iri && def->iri->is_keyword(keyword);
}

// Returns pointers to the members of `map` in the order they are to be visited: by key when
// `ordered` is set, otherwise as the document has them. Duplicate keys keep their document order
// either way. The list is scratch memory pointing into the input, so it must not outlive the
// current scratch scope or the map.
template <class In>
auto Expander::sorted(const In& map) {
  using Member = std::remove_cvref_t<decltype(*input::members(map).begin())>;
  auto out = scratch<const Member*>();
  out.reserve(input::members(map).size());
  for (const auto& m : input::members(map)) out.push_back(&m);
  // Members sit in one vector, so their addresses break ties as a stable
  // sort would, without its buffer.
  if (options_.ordered)
    std::sort(out.begin(), out.end(), [](const Member* a, const Member* b) {
      int c = a->first.compare(b->first);
      return c < 0 || (c == 0 && a < b);
    });
  return out;
}

// The base URL is in neither table's key, so the results filed under one key may differ by base
// and have to be told apart here.
const Expander::Reuse* Expander::find_reuse(const std::vector<Reuse>& candidates,
                                            std::uint64_t serial,
                                            const std::optional<std::string>& base_url) {
  for (const Reuse& r : candidates)
    if (r.serial == serial && r.base_url == base_url) return &r;
  return nullptr;
}

// Processes a local context on top of `active`, first looking for an earlier result. `source` is
// the shared context held by a term definition; its address names the content, so a context
// without such an owner, passed as nullptr, is neither looked up nor stored here. Failures are not
// stored either.
Result<std::shared_ptr<const ActiveContext>, ExpansionError> Expander::process(
    const ActiveContext& active, const syntax::ContextValue& local,
    const std::optional<std::string>& base_url, bool override_protected, bool propagate,
    const std::shared_ptr<const syntax::ContextValue>& source) {
  // A serial of 0 does not name the content alone (the bases count too).
  bool reusable = source && env_.cache && active.serial != 0;
  // The flags pack into two bits: a property-scoped context on a map gives 1 + 2 = 3, a
  // type-scoped one in `open_map` gives 0, and the one applied for a scalar gives 2. Without them,
  // results made under different protection or propagation rules would be mixed up.
  ReuseKey key{active.serial, source.get(), (override_protected ? 1 : 0) + (propagate ? 2 : 0)};
  if (reusable) {
    auto it = scoped_results_.find(key);
    if (it != scoped_results_.end())
      if (const Reuse* r = find_reuse(it->second, active.serial, base_url)) return r->result;
  }
  context::ProcessingOptions o;
  o.mode = options_.mode;
  o.override_protected = override_protected;
  o.propagate = propagate;
  auto r = context::process_context_shared(active, local, base_url, env_, o, source);
  if (!r) {
    ExpansionError e = fail(EK::ContextProcessingFailed);
    e.processing = std::move(r).error();
    return make_err(std::move(e));
  }
  // The stored entry holds `source` as well as the result: as long as the entry lives, the address
  // in its key cannot be taken by another context. The count is shared with the table of embedded
  // contexts, and once the limit is reached new results are still returned but no longer kept.
  if (reusable && reused_ < kMaxReused) {
    scoped_results_[key].push_back(Reuse{active.serial, base_url, source, *r});
    ++reused_;
  }
  return std::move(*r);
}

// Looks up the active property before anything in the value is opened, so the definition comes
// from the context passed in and not from an earlier one that a map may go back to. Null needs no
// definition and skips the lookup.
template <class In>
Result<Element, ExpansionError> Expander::element(const ActiveContext& active,
                                                  const std::string* active_property,
                                                  const In& element,
                                                  const std::optional<std::string>& base_url,
                                                  bool from_map) {
  const TermDefinition* def =
      active_property && !input::is_null(element) ? active.get(*active_property) : nullptr;
  return element_with(active, active_property, def, element, base_url, from_map);
}

template <class In>
Result<Element, ExpansionError> Expander::element_with(const ActiveContext& active,
                                                       const std::string* active_property,
                                                       const TermDefinition* def, const In& element,
                                                       const std::optional<std::string>& base_url,
                                                       bool from_map) {
  // The destructor gives the level back on every return, the early ones included.
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{++depth_};
  // The level is counted before the test, so with a limit of 256 a count of 256 still passes and
  // 257 fails.
  if (depth_ > kMaxExpansionDepth) return make_err(fail(EK::RecursionLimitExceeded));
  // Key lists and map frames below take their memory from the arena within this scope. The
  // resulting items travel in ordinary vectors and do not depend on it.
  ScratchArena::Scope scratch_scope(arena_);

  switch (input::kind(element)) {
    case syntax::Kind::Null:
      // A default Element has kind Null. `add_property` drops the whole property for it, whereas
      // an empty array comes back as Many and keeps the property.
      return Element{};
    case syntax::Kind::Array:
      return array(active, active_property, def, element, base_url, from_map);
    case syntax::Kind::Object:
      return map(active, active_property, def, element, base_url, from_map);
    default:
      return scalar(active, active_property, def, element);
  }
}

// Expands the items one by one with the definition already found and flattens the results: [1, [2,
// 3]] becomes three items, and null items vanish because they bring none. The kind stays Many even
// when nothing is left, so "p": [] still leaves an empty property.
template <class In>
Result<Element, ExpansionError> Expander::array(const ActiveContext& active,
                                                const std::string* active_property,
                                                const TermDefinition* def, const In& element,
                                                const std::optional<std::string>& base_url,
                                                bool from_map) {
  bool list = def && def->container.contains(ContainerKind::List);
  Element out;
  out.kind = Element::Kind::Many;
  out.items.reserve(input::items(element).size());
  for (const In& item : input::items(element)) {
    Element e = QUORV_TRY(element_with(active, active_property, def, item, base_url, from_map));
    // Under a list container an inner array stays a list of its own instead of being flattened.
    // For [[1, 2], 3] this yields a list object of 1 and 2 followed by 3, and `add_property` then
    // wraps both in the outer list.
    if (list && e.kind == Element::Kind::Many) {
      out.items.push_back(IndexedObject{std::nullopt, ListObject{std::move(e.items)}});
    } else {
      for (auto& i : e.items) out.items.push_back(std::move(i));
    }
  }
  return out;
}

template <class In>
Result<Element, ExpansionError> Expander::scalar(const ActiveContext& active,
                                                 const std::string* active_property,
                                                 const TermDefinition* def, const In& element) {
  // A scalar at the top level or directly in a graph belongs to no property and is dropped.
  if (!active_property || *active_property == "@graph") return Element{};
  // The property's own context has to apply before the scalar is read, since it may set a language
  // or direction. The property is looked up again in the new context, which may define it
  // differently. `scoped` owns that context and must live until `literal` returns.
  if (def && def->context) {
    auto scoped =
        QUORV_TRY(process(active, *def->context, def->base_url, false, true, def->context));
    return one(QUORV_TRY(literal(*scoped, scoped->get(*active_property), element)));
  }
  return one(QUORV_TRY(literal(active, def, element)));
}

// Turns a scalar into a node reference or a value object, following the term's type, language and
// direction. The value must be a boolean, number or string, because whatever is not one of the
// first two is stored as a string.
template <class In>
Result<IndexedObject, ExpansionError> Expander::literal(const ActiveContext& active,
                                                        const TermDefinition* def,
                                                        const In& value) {
  // Only strings are coerced to identifiers; a number or boolean under such a term goes on to
  // become a plain value. The vocabulary policy is passed for a "@vocab" mapping alone, and an
  // "@id" mapping expands without it.
  if (def && def->type_mapping && input::is_string(value)) {
    if (def->type_mapping->is_keyword(Keyword::Id) ||
        def->type_mapping->is_keyword(Keyword::Vocab)) {
      bool vocab = def->type_mapping->is_keyword(Keyword::Vocab);
      IriOutcome o = context::expand_iri_simple(
          active, input::text(value), true,
          vocab ? std::optional<context::VocabPolicy>(options_.vocab_policy) : std::nullopt);
      if (o.kind == IriOutcome::Kind::Rejected)
        return make_err(ExpansionError{EK::LiteralExpansionFailed, {}, 1});
      NodeObject n;
      n.id = to_node_id(std::move(o));
      // The flag keeps the node from looking as if it never had an identifier: it is written out
      // with a null "@id".
      n.null_id = !n.id;
      if (n.null_id) keep_null_id_text(n, input::text(value));
      return wrap(std::move(n));
    }
  }
  ValueObject v;
  switch (input::kind(value)) {
    case syntax::Kind::Boolean:
      v.literal = ValueObject::LiteralKind::Boolean;
      v.boolean = input::boolean(value);
      break;
    case syntax::Kind::Number:
      v.literal = ValueObject::LiteralKind::Number;
      v.text = input::literal_text(value);
      break;
    default:
      v.literal = ValueObject::LiteralKind::String;
      v.text = input::literal_text(value);
      break;
  }
  // A type that is an IRI applies to numbers and booleans as well as strings, and it shuts out
  // language and direction, the context's defaults included.
  if (def && def->type_mapping && def->type_mapping->is_iri()) {
    v.datatype = def->type_mapping->id.text;
  } else if (input::is_string(value)) {
    // The definition's language is an optional inside an optional. If the outer one is set and the
    // inner one empty, the term switches the default language off: with a default of "en" and no
    // direction, such a term gives a plain string. A term that says nothing takes the default.
    const std::optional<std::string>* language = &active.default_language;
    std::optional<syntax::Direction> direction = active.default_direction;
    if (def && def->language) language = &*def->language;
    if (def && def->direction) direction = *def->direction;
    if (*language || direction) {
      v.kind = ValueObject::Kind::LangString;
      v.language = *language;
      v.direction = direction;
    }
  }
  return IndexedObject{std::nullopt, std::move(v)};
}

// Settles everything about a map that must be known before its values are expanded. Contexts apply
// in a fixed order, each on top of the last: going back from a type-scoped context, then the
// property's own context, the embedded "@context", and finally those of the map's types. Then the
// keys are expanded in the final context, ignored ones are removed, and the entries that make the
// map a list, set or value object are noted in the frame.
template <class In>
Result<void, ExpansionError> Expander::open_map(MapFrame<In>& frame, const ActiveContext& active,
                                                const std::string* active_property,
                                                const TermDefinition* property_def,
                                                const In& element,
                                                const std::optional<std::string>& base_url,
                                                bool from_map) {
  const auto& members = input::members(element);

  bool has_value = false, has_id = false;
  // A type-scoped context that does not propagate leaves the one before it in `previous`. A nested
  // map goes back to that one unless it is a value object or a bare reference such as {"@id":
  // "x"}, which still belong to the outer node. The identifier is looked for only in maps with one
  // member, because it matters only there.
  if (active.previous && !from_map) {
    for (const auto& [k, v] : members) {
      if (QUORV_TRY(key_is(active, k, Keyword::Value))) has_value = true;
      if (members.size() == 1 && QUORV_TRY(key_is(active, k, Keyword::Id))) has_id = true;
    }
  } else if (options_.vocab_policy != context::VocabPolicy::Allow) {
    // Each key is expanded once just for its possible failure and the result is thrown away. In
    // the branch above `key_is` does the same, since it expands in full when the policy is
    // restricted.
    for (const auto& [k, v] : members) QUORV_TRY(key(active, k));
  }
  // Every context this map switches to stays alive until it returns.
  auto& held = frame.held;
  const ActiveContext*& current = frame.current;
  current = &active;
  if (active.previous && !from_map && !has_value && !(members.size() == 1 && has_id))
    current = active.previous.get();
  // Applied on top of the context chosen above, with the definition's own base URL and not the
  // document's. The first `true` lets a property's context override protected terms, which the
  // embedded and type-scoped contexts below may not do.
  if (property_def && property_def->context) {
    held.push_back(QUORV_TRY(process(*current, *property_def->context, property_def->base_url, true,
                                     true, property_def->context)));
    current = held.back().get();
  }
  // The raw text is compared, so no alias can stand for "@context". All members are scanned,
  // because input kept as a list of members can hold the same key twice.
  const In* embedded = nullptr;
  for (const auto& [k, v] : members) {
    if (k != "@context") continue;
    if (embedded) return make_err(fail(EK::DuplicateEntry, "@context"));
    embedded = &v;
  }
  if (embedded) {
    // Documents repeat the same list of context IRIs: its processed result
    // is kept by the list's text (only successes are stored).
    std::string content;
    bool listed = env_.cache && iri_list_content(*embedded, content);
    context::ProcessingOptions o;
    o.mode = options_.mode;
    std::shared_ptr<const ActiveContext> hit;
    std::string reuse_key;
    // The key stays empty when the context is no list of IRIs or when the current context has
    // serial 0, and an empty key makes `keep` do nothing.
    if (listed && current->serial != 0) {
      // The serial after the text: the lengths inside keep the two apart.
      reuse_key = content;
      reuse_key.push_back('#');
      reuse_key += std::to_string(current->serial);
      auto it = embedded_results_.find(reuse_key);
      if (it != embedded_results_.end())
        if (const Reuse* r = find_reuse(it->second, current->serial, base_url)) hit = r->result;
    }
    // Moves the key away, so it may run at most once for a map. That holds because the call for a
    // cached hit and the call for a freshly processed context lie on paths that exclude each
    // other.
    auto keep = [&](const std::shared_ptr<const ActiveContext>& result) {
      if (reuse_key.empty() || reused_ >= kMaxReused) return;
      embedded_results_[std::move(reuse_key)].push_back(
          Reuse{current->serial, base_url, nullptr, result});
      ++reused_;
    };
    // The expander's own table has been asked by now; the environment's cache comes second, and a
    // hit there is copied into the table for the next map.
    if (!hit && listed) {
      hit = context::cached_context(*current, content, base_url, env_, o);
      if (hit) keep(hit);
    }
    if (hit) {
      held.push_back(std::move(hit));
    } else {
      auto parsed = parse_context(*embedded);
      if (!parsed) {
        ExpansionError e = fail(EK::InvalidContextValue);
        e.syntax = std::move(parsed).error();
        return make_err(std::move(e));
      }
      // No source is given because `parsed` is local to this block and its address could come up
      // again for another context. The result is filed under the list's text instead, both in the
      // environment's cache and in the table.
      auto next = QUORV_TRY(process(*current, *parsed, base_url, false, true, nullptr));
      if (listed) context::cache_context(*current, content, base_url, env_, o, *next);
      keep(next);
      held.push_back(std::move(next));
    }
    current = held.back().get();
  }
  // The type-scoped context is the one in force now.
  const ActiveContext*& type_scoped = frame.type_scoped;
  // Taken before the contexts of the map's types are applied. The values of "@type" are resolved
  // against this one, so a type's own context cannot change what the types themselves mean.
  type_scoped = current;

  Entries<In>& entries = frame.entries;
  entries.reserve(members.size());
  auto type_entries = scratch<const Entry<In>*>();
  // Where keys cannot fail, only a lookup is needed to find the type entries;
  // the rest are expanded once the type-scoped contexts are known, instead
  // of twice when those change the keys' context.
  bool defer = options_.vocab_policy == context::VocabPolicy::Allow;
  for (const auto* m : sorted(element)) {
    const std::string& k = m->first;
    // Room was reserved: the addresses taken stay valid.
    if (defer && !(!k.empty() && k[0] == '@')) {
      const TermDefinition* definition = current->get(k);
      entries.push_back(Entry<In>{{}, &k, &m->second, definition, true});
      if (definition && definition->iri && definition->iri->is_keyword(Keyword::Type))
        type_entries.push_back(&entries.back());
      continue;
    }
    const TermDefinition* definition = nullptr;
    IriOutcome expanded = QUORV_TRY(key(*current, k, definition));
    entries.push_back(Entry<In>{std::move(expanded), &k, &m->second, definition});
    if (is_keyword(entries.back().key_expansion, Keyword::Type))
      type_entries.push_back(&entries.back());
  }
  bool rekey = false;  // a type's scoped context changed the keys' context
  // Type entries have to be visited in key order whatever the option says. With `ordered` set, the
  // loop above has already produced them that way.
  if (!options_.ordered)
    std::stable_sort(type_entries.begin(), type_entries.end(),
                     [](const Entry<In>* a, const Entry<In>* b) { return *a->key < *b->key; });
  for (const Entry<In>* m : type_entries) {
    auto terms = scratch<const std::string*>();
    if (input::is_string(*m->value)) terms.push_back(&input::text(*m->value));
    if (input::is_array(*m->value))
      for (const auto& i : input::items(*m->value))
        if (input::is_string(i)) terms.push_back(&input::text(i));
    // Contexts are applied in the sorted order of the type names, so the order in the document has
    // no effect: for ["B", "A"] the context of A comes first and that of B on top of it.
    std::sort(terms.begin(), terms.end(), [](auto* a, auto* b) { return *a < *b; });
    for (const std::string* t : terms) {
      // Looked up in the context saved above and not in `current`, so that the context of one type
      // cannot hide or redefine the next type.
      const TermDefinition* def = type_scoped->get(*t);
      if (!def || !def->context) continue;
      // Not propagating is what sets this apart from the other contexts: maps further down go back
      // to the context in force before it.
      held.push_back(
          QUORV_TRY(process(*current, *def->context, def->base_url, false, false, def->context)));
      current = held.back().get();
      rekey = true;
    }
  }
  std::optional<LdTerm>& input_type = frame.input_type;
  // The last value of the first type entry decides whether a value object is a JSON literal: ["A",
  // "@json"] gives the "@json" keyword. An empty array or a last item that is no string leaves the
  // type unset; whether such a value is allowed is checked later, where the entry itself is
  // handled.
  if (!type_entries.empty()) {
    const In& v = *type_entries.front()->value;
    const In* last =
        input::is_array(v) ? (input::items(v).empty() ? nullptr : &input::items(v).back()) : &v;
    if (last && input::is_string(*last)) {
      IriOutcome o =
          context::expand_iri_simple(*current, input::text(*last), false, options_.vocab_policy);
      if (o.kind == IriOutcome::Kind::Rejected) return make_err(fail(EK::ForbiddenVocabUse));
      if (o.kind == IriOutcome::Kind::Term) input_type = o.term;
    }
  }

  const In*& list_value = frame.list_value;
  const In*& set_value = frame.set_value;
  const In*& value_value = frame.value_value;
  // Entries are compacted in place. With three entries and the second ignored, the third moves to
  // slot 1, `kept` ends at 2 and the last slot is erased. The noted list, set and value pointers
  // survive this because they point into the input, but the addresses in `type_entries` do not and
  // must not be used from here on.
  std::size_t kept = 0;
  for (Entry<In>& e : entries) {
    // After a type's context has been applied, all keys are expanded again, also those done above.
    // Otherwise only the pending ones are still missing.
    if (rekey)
      e.key_expansion = QUORV_TRY(key(*current, *e.key, e.definition));
    else if (e.pending)
      e.key_expansion =
          context::expand_iri_defined(*current, *e.key, false, options_.vocab_policy, e.definition);
    const IriOutcome& o = e.key_expansion;
    if (o.kind == IriOutcome::Kind::Ignored) continue;
    // A list needs a property to belong to. At the top level or directly in a graph its entry
    // stays an ordinary one, which `keyword` passes over.
    if (is_keyword(o, Keyword::List) && active_property && *active_property != "@graph")
      list_value = e.value;
    if (is_keyword(o, Keyword::Set)) set_value = e.value;
    if (is_keyword(o, Keyword::Value)) value_value = e.value;
    if (&entries[kept] != &e) entries[kept] = std::move(e);
    ++kept;
  }
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
  return {};
}

// Opens the map and chooses what it becomes. A list or set entry is tested before a value entry,
// so a map with both "@list" and "@value" goes to `list_or_set`, which refuses the extra key.
template <class In>
Result<Element, ExpansionError> Expander::map(const ActiveContext& active,
                                              const std::string* active_property,
                                              const TermDefinition* property_def, const In& element,
                                              const std::optional<std::string>& base_url,
                                              bool from_map) {
  // This frame is on the path of every nesting level: the work with large
  // locals is in the helpers, which return before expansion goes deeper.
  MapFrame<In> frame(&arena_);
  QUORV_TRY_VOID(
      open_map(frame, active, active_property, property_def, element, base_url, from_map));
  if (frame.list_value || frame.set_value || frame.value_value) {
    // No keyword is a reverse property.
    if (active_property && *active_property == "@reverse")
      return make_err(fail(EK::InvalidReversePropertyMap));
    if (frame.list_value || frame.set_value) return list_or_set(frame, active_property, base_url);
    return value_map(frame);
  }
  return node_map(frame, active_property, base_url);
}

// Checks the companions of "@list" or "@set" before expanding the content. A map with both is
// treated as a list, and "@set" then counts as a key that is not allowed.
template <class In>
Result<Element, ExpansionError> Expander::list_or_set(MapFrame<In>& frame,
                                                      const std::string* active_property,
                                                      const std::optional<std::string>& base_url) {
  const ActiveContext* current = frame.current;
  Entries<In>& entries = frame.entries;
  if (frame.list_value) {
    std::optional<std::string> index;
    // Beside the list only an index, a context and keys that would be dropped anyway are accepted.
    // The index is kept on the list object.
    for (const Entry<In>& e : entries) {
      if (is_keyword(e.key_expansion, Keyword::List) ||
          is_keyword(e.key_expansion, Keyword::Context) ||  // applied before
          QUORV_TRY(dropped_key(e)))
        continue;
      if (!is_keyword(e.key_expansion, Keyword::Index))
        return make_err(fail(EK::InvalidSetOrListObject));
      if (!input::is_string(*e.value)) return make_err(fail(EK::InvalidIndexValue));
      index = input::text(*e.value);
    }
    // Null content brings no items, and the result is still a list object, an empty one.
    Element items =
        QUORV_TRY(this->element(*current, active_property, *frame.list_value, base_url, false));
    return one(IndexedObject{std::move(index), ListObject{items_of(std::move(items))}});
  }
  if (frame.set_value) {
    for (const Entry<In>& e : entries)
      if (!is_keyword(e.key_expansion, Keyword::Set) &&
          !is_keyword(e.key_expansion, Keyword::Index) &&
          !is_keyword(e.key_expansion, Keyword::Context) && !QUORV_TRY(dropped_key(e)))
        return make_err(fail(EK::InvalidSetOrListObject));
    // A set object dissolves into its content: {"@set": [1, 2], "@index": "x"} gives two plain
    // items, and the index is accepted but not kept.
    return this->element(*current, active_property, *frame.set_value, base_url, false);
  }
  return Element{};
}

// Tells whether a key counts for nothing, so that list, set and value objects may carry it without
// harm. False means that the key would stay, and then those callers either know the keyword or
// fail. The rules for identifiers match those in `node`, so both must change together.
template <class In>
Result<bool, ExpansionError> Expander::dropped_key(const Entry<In>& e) const {
  const IriOutcome& o = e.key_expansion;
  if (o.kind != IriOutcome::Kind::Term) return false;
  // Keyword-like texts such as "@DIRECTION" and terms mapped to null.
  if (o.term.is_null()) return true;
  if (!o.term.is_id()) return false;
  // The colon separates something written as an IRI from an undefined term. By default an invalid
  // identifier with a colon is kept, while a text without one, such as "name", is dropped. The
  // Reject policy fails for both, and turning `allow_undefined` off fails for the one without a
  // colon.
  bool colon = o.term.id.text.find(':') != std::string::npos;
  if (o.term.id.valid() || (colon && options_.invalid_policy == InvalidPolicy::Keep)) return false;
  if (options_.invalid_policy == InvalidPolicy::Reject || (!colon && !options_.allow_undefined))
    return make_err(fail(EK::KeyExpansionFailed, o.term.id.text));
  return true;
}

template <class In>
Result<Element, ExpansionError> Expander::value_map(MapFrame<In>& frame) {
  // The saved context is passed and not the current one, because the only thing still to be
  // resolved in it is the value of "@type".
  auto v = QUORV_TRY(
      value_object(frame.input_type, *frame.type_scoped, frame.entries, *frame.value_value));
  if (!v) return Element{};
  return one(std::move(*v));
}

// Fills a node from the entries and drops it when it says nothing.
template <class In>
Result<Element, ExpansionError> Expander::node_map(MapFrame<In>& frame,
                                                   const std::string* active_property,
                                                   const std::optional<std::string>& base_url) {
  NodeState state;
  state.node.properties.reserve(frame.entries.size());
  QUORV_TRY_VOID(
      node(state, frame.entries, *frame.current, *frame.type_scoped, active_property, base_url));
  const NodeObject& n = state.node;
  if (holds_only_language(n, state.index)) return Element{};
  // At the top level or directly in a graph, a node with nothing but an identifier makes no
  // statement and is dropped. Under a property the same map is a reference and stays, and an index
  // keeps it everywhere.
  if ((!active_property || *active_property == "@graph") && n.holds_nothing_but_id() &&
      !state.index)
    return Element{};
  return one(wrap(std::move(state.node), std::move(state.index)));
}

// Collects the entries beside "@value" first and checks how they combine afterwards, so the
// outcome does not depend on the order of the keys. An empty optional means that the value was
// null and the object disappears; errors are reported separately.
template <class In>
Result<std::optional<IndexedObject>, ExpansionError> Expander::value_object(
    const std::optional<LdTerm>& input_type, const ActiveContext& type_scoped,
    const Entries<In>& entries, const In& value) {
  using VF = ValueObjectFailure;
  // The map's last type has been expanded in the final context, while the "@type" case below uses
  // the saved one; either can mark the value as JSON.
  bool json = input_type && input_type->is_keyword(Keyword::Json);
  std::optional<std::string> index, language, type;
  std::optional<syntax::Direction> direction;
  for (const Entry<In>& e : entries) {
    // Only an entry that would stay on the value makes it invalid.
    if (QUORV_TRY(dropped_key(e))) continue;
    if (e.key_expansion.kind != IriOutcome::Kind::Term)
      return make_err(value_failure(VF::InvalidValueObject));
    const LdTerm& term = e.key_expansion.term;
    if (term.is_id()) return make_err(value_failure(VF::InvalidValueObject));
    switch (term.keyword) {
      case Keyword::Direction:
        if (!input::is_string(*e.value) ||
            (input::text(*e.value) != "ltr" && input::text(*e.value) != "rtl"))
          return make_err(value_failure(VF::InvalidBaseDirection));
        direction =
            input::text(*e.value) == "ltr" ? syntax::Direction::Ltr : syntax::Direction::Rtl;
        break;
      case Keyword::Index:
        if (!input::is_string(*e.value)) return make_err(value_failure(VF::InvalidIndexValue));
        index = input::text(*e.value);
        break;
      case Keyword::Language:
        if (!input::is_string(*e.value))
          return make_err(value_failure(VF::InvalidLanguageTaggedString));
        // "@none" means no language at all. Other tags are lowercased, so "en-US" is stored as
        // "en-us".
        if (input::text(*e.value) != "@none") language = unicode::to_lower(input::text(*e.value));
        break;
      case Keyword::Type: {
        // The type has to be a single string; an array is refused even if it holds just one.
        if (!input::is_string(*e.value)) return make_err(value_failure(VF::InvalidTypedValue));
        IriOutcome o = context::expand_iri_simple(type_scoped, input::text(*e.value), true,
                                                  options_.vocab_policy);
        if (o.kind == IriOutcome::Kind::Rejected)
          return make_err(value_failure(VF::ForbiddenVocab));
        if (o.kind == IriOutcome::Kind::Term && o.term.is_iri()) {
          // A second IRI can arrive through an alias or a repeated key, and a value takes only one
          // datatype.
          if (type) return make_err(value_failure(VF::InvalidTypedValue));
          type = o.term.id.text;
        } else if (o.kind == IriOutcome::Kind::Term && o.term.is_keyword(Keyword::Json)) {
          json = true;
        } else {
          return make_err(value_failure(VF::InvalidTypedValue));
        }
        break;
      }
      case Keyword::Value:
      case Keyword::Context:  // applied before
        break;
      default:
        return make_err(value_failure(VF::InvalidValueObject));
    }
  }
  ValueObject v;
  // Tested before the kind of the value, because a JSON literal may be anything: null stays a
  // value here instead of vanishing, and arrays and maps are taken whole without being expanded.
  if (json) {
    if (language || direction) return make_err(value_failure(VF::InvalidValueObject));
    v.kind = ValueObject::Kind::Json;
    v.json = input::tree(value);
    return std::optional<IndexedObject>(IndexedObject{std::move(index), std::move(v)});
  }
  switch (input::kind(value)) {
    // The entries were checked above, so a malformed companion is reported even when the value is
    // null.
    case syntax::Kind::Null:
      return std::optional<IndexedObject>();
    case syntax::Kind::Boolean:
      v.literal = ValueObject::LiteralKind::Boolean;
      v.boolean = input::boolean(value);
      break;
    case syntax::Kind::Number:
      v.literal = ValueObject::LiteralKind::Number;
      v.text = input::literal_text(value);
      break;
    case syntax::Kind::String:
      v.literal = ValueObject::LiteralKind::String;
      v.text = input::literal_text(value);
      break;
    default:
      return make_err(value_failure(VF::InvalidValueObjectValue));
  }
  // Language or direction and a datatype exclude each other. {"@value": 5, "@direction": "ltr"}
  // stays a number with a direction, while a language on the same number fails.
  if (language || direction) {
    if (type) return make_err(value_failure(VF::InvalidValueObject));
    // Only a language needs a string: a number or boolean may carry a
    // direction, which no statement carries.
    if (!input::is_string(value)) {
      if (language) return make_err(value_failure(VF::InvalidLanguageTaggedValue));
      v.direction = direction;
      return std::optional<IndexedObject>(IndexedObject{std::move(index), std::move(v)});
    }
    v.kind = ValueObject::Kind::LangString;
    v.language = std::move(language);
    v.direction = direction;
  } else {
    v.datatype = std::move(type);
  }
  return std::optional<IndexedObject>(IndexedObject{std::move(index), std::move(v)});
}

// Sorts the entries into properties, keywords and nests, all of which write to the shared `state`.
// `nested` calls back into this method with the same state, so it must cope with a node that is
// already partly filled.
template <class In>
Result<void, ExpansionError> Expander::node(NodeState& state, Entries<In>& entries,
                                            const ActiveContext& active,
                                            const ActiveContext& type_scoped,
                                            const std::string* active_property,
                                            const std::optional<std::string>& base_url) {
  auto nests = scratch<const Entry<In>*>();
  for (Entry<In>& e : entries) {
    const IriOutcome& o = e.key_expansion;
    if (o.kind != IriOutcome::Kind::Term || o.term.is_null()) continue;
    if (o.term.is_id()) {
      const Id& id = o.term.id;
      bool colon = id.text.find(':') != std::string::npos;
      // Kept identifiers are handled as properties, which moves the text out of the entry; the
      // entry's key must not be read afterwards. The policy for the others is the one in
      // `dropped_key`.
      if (id.valid() || (colon && options_.invalid_policy == InvalidPolicy::Keep)) {
        QUORV_TRY_VOID(property(state, e, active, base_url));
        continue;
      }
      if (options_.invalid_policy == InvalidPolicy::Reject || (!colon && !options_.allow_undefined))
        return make_err(fail(EK::KeyExpansionFailed, id.text));
      continue;
    }
    Keyword kw = o.term.keyword;
    if (kw == Keyword::Context) continue;
    // Under "@reverse" a nest is not set aside but goes on to `keyword`, which refuses every
    // keyword there.
    if (kw == Keyword::Nest && !(active_property && *active_property == "@reverse")) {
      nests.push_back(&e);
      continue;
    }
    QUORV_TRY_VOID(keyword(state, e, active, type_scoped, active_property, base_url));
  }
  // Nests run after all direct entries, so their values follow the node's own. {"@nest": {"p": 2},
  // "p": 1} gives p the values 1 and then 2, although "@nest" sorts first.
  for (const Entry<In>* e : nests)
    QUORV_TRY_VOID(nested(state, *e, active, type_scoped, active_property, base_url));
  return {};
}

template <class In>
Result<void, ExpansionError> Expander::keyword(NodeState& state, const Entry<In>& e,
                                               const ActiveContext& active,
                                               const ActiveContext& type_scoped,
                                               const std::string* active_property,
                                               const std::optional<std::string>& base_url) {
  NodeObject& node = state.node;
  const Keyword kw = e.key_expansion.term.keyword;
  // A reverse map may hold properties only. "@context" and keys that expanded to null never get
  // this far, because `node` skips them.
  if (active_property && *active_property == "@reverse")
    return make_err(fail(EK::InvalidReversePropertyMap));
  const In& v = *e.value;
  switch (kw) {
    case Keyword::Id: {
      // An identifier that came out null counts too, so "@id" together with an alias of it
      // collides even when the first one named nothing.
      if (node.id || node.null_id) return make_err(fail(EK::CollidingKeywords));
      if (!input::is_string(v)) return make_err(fail(EK::InvalidIdValue));
      node.id = to_node_id(context::expand_iri_simple(active, input::text(v), true, std::nullopt));
      node.null_id = !node.id;
      if (node.null_id) keep_null_id_text(node, input::text(v));
      break;
    }
    case Keyword::Type:
      // Under 1.1 several type entries, such as "@type" and an alias, add up in `types`; under 1.0
      // the second one is an error.
      if (options_.mode == context::Mode::JsonLd10 && node.types)
        return make_err(fail(EK::CollidingKeywords));
      return types(state, v, type_scoped);
    case Keyword::Graph:
      // A second graph collides, whereas repeated "@included" entries are merged.
      if (node.graph) return make_err(fail(EK::CollidingKeywords));
      return graph_or_included(state, kw, v, active, base_url);
    case Keyword::Included:
      // Ignored in 1.0 mode, as is "@direction" below.
      if (options_.mode == context::Mode::JsonLd10) break;
      return graph_or_included(state, kw, v, active, base_url);
    case Keyword::Index:
      if (!input::is_string(v)) return make_err(fail(EK::InvalidIndexValue));
      // Stored beside the node because the index belongs to the object around it, which `node_map`
      // builds at the end.
      state.index = input::text(v);
      break;
    case Keyword::Reverse:
      QUORV_TRY_VOID(reverse(state, v, active, base_url));
      break;
    case Keyword::Language:
      // A null language is accepted and leaves the node without one.
      if (input::is_null(v)) break;
      if (!input::is_string(v))
        return make_err(value_failure(ValueObjectFailure::InvalidLanguageTaggedString));
      node.language = unicode::to_lower(input::text(v));
      break;
    case Keyword::Direction:
      if (options_.mode == context::Mode::JsonLd10) break;
      if (!input::is_string(v) || (input::text(v) != "ltr" && input::text(v) != "rtl"))
        return make_err(value_failure(ValueObjectFailure::InvalidBaseDirection));
      node.direction = input::text(v) == "ltr" ? syntax::Direction::Ltr : syntax::Direction::Rtl;
      break;
    case Keyword::Value:
      return make_err(fail(EK::InvalidNestedValue));
    // Keywords that mean nothing on a node, such as a "@list" with no property to belong to, pass
    // without effect.
    default:
      break;
  }
  return {};
}

// Adds the expanded types to those the node already has, in the order given. They are resolved in
// the context saved before the types' own contexts came in.
template <class In>
Result<void, ExpansionError> Expander::types(NodeState& state, const In& v,
                                             const ActiveContext& type_scoped) {
  NodeObject& node = state.node;
  auto items = scratch<const In*>();
  if (input::is_array(v)) {
    for (const auto& i : input::items(v)) items.push_back(&i);
  } else {
    items.push_back(&v);
  }
  // The entry stays when it is empty or names nothing ("@type": []).
  if (!node.types) node.types.emplace();
  for (const In* item : items) {
    if (!input::is_string(*item)) return make_err(fail(EK::InvalidTypeValue));
    IriOutcome t =
        context::expand_iri_simple(type_scoped, input::text(*item), true, options_.vocab_policy);
    if (t.kind == IriOutcome::Kind::Rejected) return make_err(fail(EK::ForbiddenVocabUse));
    if (t.kind == IriOutcome::Kind::Ignored) continue;
    // A keyword-like type ("@ignoreMe") expands to null: a type naming
    // nothing, which no statement carries.
    if (t.term.is_null()) continue;
    Id id = type_id(std::move(t.term));
    // Under the Keep policy an invalid type stays as written; Drop leaves it out, and Reject ends
    // the expansion.
    if (!id.valid()) {
      if (options_.invalid_policy == InvalidPolicy::Drop) continue;
      if (options_.invalid_policy == InvalidPolicy::Reject)
        return make_err(fail(EK::InvalidTypeValue));
    }
    node.types->push_back(std::move(id));
  }
  return {};
}

template <class In>
Result<void, ExpansionError> Expander::graph_or_included(
    NodeState& state, Keyword which, const In& v, const ActiveContext& active,
    const std::optional<std::string>& base_url) {
  NodeObject& node = state.node;
  // Never destroyed: threads may still use it while the process exits.
  static const std::string& graph = *new std::string("@graph");
  const bool is_graph = which == Keyword::Graph;
  // Included nodes expand as at the top: free-floating values and node
  // references drop out, and a single value that drops is no node object.
  Element g = QUORV_TRY(element(active, is_graph ? &graph : nullptr, v, base_url, false));
  if (is_graph) {
    // The graph is set even when its content is null or empty, so that the node still counts as
    // one holding a graph.
    node.graph.emplace();
    for (auto& i : g.items)
      if (!i.is_value()) node.graph->insert(std::move(i));
    return {};
  }
  // Null content is an error here, unlike for a graph, but an empty array is Many and leaves an
  // empty set.
  if (g.kind == Element::Kind::Null) return make_err(fail(EK::InvalidIncludedValue));
  if (!node.included) node.included.emplace();
  for (auto& i : g.items) {
    // Values among several items drop out, while a value standing alone reaches the next test and
    // fails.
    if (i.is_value() && g.kind == Element::Kind::Many) continue;
    if (!i.is_node()) return make_err(fail(EK::InvalidIncludedValue));
    node.included->insert(std::move(i));
  }
  return {};
}

template <class In>
Result<void, ExpansionError> Expander::reverse(NodeState& state, const In& value,
                                               const ActiveContext& active,
                                               const std::optional<std::string>& base_url) {
  NodeObject& node = state.node;
  // Set only once a reverse map has contributed a property, so an empty one does not collide with
  // the next. Reverse properties that come from a term's definition do not set it.
  if (state.reverse_keyword) return make_err(fail(EK::CollidingKeywords));
  if (!input::is_object(value)) return make_err(fail(EK::InvalidReverseValue));
  // The map expands as a node of its own under "@reverse", so that its terms'
  // containers, scoped contexts and the reverting of type-scoped contexts
  // apply as they do anywhere else; its properties are then turned around.
  static const std::string& reverse_key = *new std::string("@reverse");
  Element ev = QUORV_TRY(element(active, &reverse_key, value, base_url, false));
  for (auto& item : ev.items) {
    if (!item.is_node()) continue;
    NodeObject& inner = item.node();
    // Reverse properties inside the map point forward again.
    if (inner.reverse)
      for (auto& [p, items] : inner.reverse->entries())
        append(node.properties.get_or_add(std::move(p)), std::move(items));
    for (auto& [p, items] : inner.properties.entries()) {
      // Only a node can be the subject of a reversed statement, so values and lists are refused.
      for (const auto& i : items)
        if (!i.is_node()) return make_err(fail(EK::InvalidReversePropertyValue));
      if (!node.reverse) node.reverse.emplace();
      append(node.reverse->get_or_add(std::move(p)), std::move(items));
      state.reverse_keyword = true;
    }
  }
  return {};
}

// Expands one property's value and adds it to the node. The active property handed down is the key
// as written and not its IRI, because definitions are found by term.
template <class In>
Result<void, ExpansionError> Expander::property(NodeState& state, Entry<In>& entry,
                                                const ActiveContext& active,
                                                const std::optional<std::string>& base_url) {
  const TermDefinition* def = entry.definition;
  const In& v = *entry.value;
  // A JSON-typed term takes any value unexpanded. The map containers apply only to an object; a
  // string or array under a language container, for instance, expands in the ordinary way.
  const bool mapped =
      def && ((def->type_mapping && def->type_mapping->is_keyword(Keyword::Json)) ||
              (input::is_object(v) && (def->container.contains(ContainerKind::Language) ||
                                       def->container.contains(ContainerKind::Index) ||
                                       def->container.contains(ContainerKind::Type) ||
                                       def->container.contains(ContainerKind::Id))));
  if (mapped) return property_map(state, entry, active, base_url);
  Element expanded = QUORV_TRY(element_with(active, entry.key, def, v, base_url, false));
  return add_property(state, entry, std::move(expanded));
}

// Builds the values of a JSON-typed term or a map container. The definition is used without a
// check, so this may be called only for an entry that `property` found to have one.
template <class In>
Result<void, ExpansionError> Expander::property_map(NodeState& state, Entry<In>& entry,
                                                    const ActiveContext& active,
                                                    const std::optional<std::string>& base_url) {
  const std::string& k = *entry.key;
  const In& v = *entry.value;
  const TermDefinition* def = entry.definition;
  syntax::Container c = def->container;
  Element expanded;
  // The JSON type comes before the containers. The literal is a single result even for a null
  // input, so `add_property` keeps it.
  if (def->type_mapping && def->type_mapping->is_keyword(Keyword::Json)) {
    ValueObject j;
    j.kind = ValueObject::Kind::Json;
    j.json = input::tree(v);
    expanded = one(IndexedObject{std::nullopt, std::move(j)});
  } else if (c.contains(ContainerKind::Language)) {
    // Many with no items still records the property, so an empty language map leaves an empty
    // array behind.
    expanded.kind = Element::Kind::Many;
    expanded.items = QUORV_TRY(language_map(v, def, active));
  } else {
    expanded.kind = Element::Kind::Many;
    expanded.items = QUORV_TRY(index_map(v, k, *def, active, base_url));
  }
  return add_property(state, entry, std::move(expanded));
}

// The common end of both property paths: it applies the list and graph containers and files the
// items under the property or its reverse. Items are appended, so two terms with the same IRI
// collect into one entry.
template <class In>
Result<void, ExpansionError> Expander::add_property(NodeState& state, Entry<In>& entry,
                                                    Element expanded) {
  Id& p = entry.key_expansion.term.id;
  const TermDefinition* def = entry.definition;
  syntax::Container c = def ? def->container : syntax::Container();
  // A value that expands to null names no property, under a list or graph
  // container too ("l": null is no empty list).
  if (expanded.kind == Element::Kind::Null) return {};
  // A single explicit list object already is the list and is not wrapped again. Items from an
  // array are wrapped even if the only one is a list: [[1]] becomes a list holding a list of 1.
  if (c.contains(ContainerKind::List) &&
      !(expanded.kind == Element::Kind::One && expanded.items[0].is_list())) {
    expanded = one(IndexedObject{std::nullopt, ListObject{std::move(expanded.items)}});
  }
  // With an id or index container, `index_map` does the wrapping while it walks the map. Here
  // every item is wrapped, also one that is a graph object already.
  if (c.contains(ContainerKind::Graph) && !c.contains(ContainerKind::Id) &&
      !c.contains(ContainerKind::Index)) {
    // Wrapped where they stand: a new list would move every item twice.
    expanded.kind = Element::Kind::Many;
    for (auto& i : expanded.items) i = graph_object(std::move(i));
  }
  NodeObject& node = state.node;
  // A term defined as a reverse property files its values the other way round, which only nodes
  // allow. Inside an "@reverse" map, `reverse` turns these entries forward again.
  if (def && def->reverse_property) {
    for (const auto& i : expanded.items)
      if (!i.is_node()) return make_err(fail(EK::InvalidReversePropertyValue));
    if (!node.reverse) node.reverse.emplace();
    append(node.reverse->get_or_add(std::move(p)), std::move(expanded.items));
    return {};
  }
  append(node.properties.get_or_add(std::move(p)), std::move(expanded.items));
  return {};
}

// Makes one string value for each text in the map, with the map key as its language: {"en": ["a",
// "b"], "@none": "c"} gives two values in "en" and one without a language. Null items are skipped,
// and anything else that is no string fails.
template <class In>
Result<std::vector<IndexedObject>, ExpansionError> Expander::language_map(
    const In& map, const TermDefinition* def, const ActiveContext& active) {
  std::optional<syntax::Direction> direction = active.default_direction;
  if (def && def->direction) direction = *def->direction;
  std::vector<IndexedObject> out;
  for (const auto* m : sorted(map)) {
    std::vector<const In*> items;
    if (input::is_array(m->second)) {
      for (const auto& i : input::items(m->second)) items.push_back(&i);
    } else {
      items.push_back(&m->second);
    }
    for (const In* item : items) {
      if (input::is_null(*item)) continue;
      if (!input::is_string(*item)) return make_err(fail(EK::InvalidLanguageMapValue));
      // The key is expanded only to recognise "@none" or an alias of it; the language is taken
      // from the key as written, in lowercase.
      IriOutcome o = QUORV_TRY(key(active, m->first));
      ValueObject v;
      v.literal = ValueObject::LiteralKind::String;
      v.text = input::text(*item);
      if (!is_keyword(o, Keyword::None)) v.language = unicode::to_lower(m->first);
      v.direction = direction;
      // Without a language or direction the value stays a plain string.
      if (v.language || v.direction) v.kind = ValueObject::Kind::LangString;
      out.push_back(IndexedObject{std::nullopt, std::move(v)});
    }
  }
  return out;
}

// Expands each member of the map and then writes its key onto the resulting items as an index, a
// property, an identifier or a type, as the container says. Explicit data on an item wins: an
// index or identifier already there is not replaced by the key.
template <class In>
Result<std::vector<IndexedObject>, ExpansionError> Expander::index_map(
    const In& map, const std::string& key_text, const TermDefinition& def,
    const ActiveContext& active, const std::optional<std::string>& base_url) {
  const syntax::Container& c = def.container;
  std::string index_key = def.index ? *def.index : "@index";
  bool by_id = c.contains(ContainerKind::Id), by_type = c.contains(ContainerKind::Type),
       by_index = c.contains(ContainerKind::Index), graph = c.contains(ContainerKind::Graph);
  std::vector<IndexedObject> out;
  for (const auto* m : sorted(map)) {
    const std::string& i = m->first;
    const ActiveContext* map_ctx = &active;
    // Members of id and type maps are nodes of their own, so they leave a type-scoped context
    // here. `element` is called below with `from_map` set, which stops `open_map` from going back
    // a second time.
    if ((by_id || by_type) && active.previous) map_ctx = active.previous.get();
    std::shared_ptr<const ActiveContext> scoped;
    // In a type map the key is a type, so its scoped context applies to the member. It is found in
    // the context chosen just above, and `scoped` keeps the result alive for this round.
    if (by_type) {
      const TermDefinition* tdef = map_ctx->get(i);
      if (tdef && tdef->context) {
        scoped = QUORV_TRY(
            process(*map_ctx, *tdef->context, tdef->base_url, false, true, tdef->context));
        map_ctx = scoped.get();
      }
    }
    IriOutcome expanded_index = QUORV_TRY(key(active, i));
    // Only "@none" names no index: a key expanding to null (a keyword-like
    // "@ignoreMe") is still the index, and an identifier that names nothing.
    bool no_index = expanded_index.kind != IriOutcome::Kind::Term ||
                    expanded_index.term.is_keyword(Keyword::None);
    Element ev = QUORV_TRY(element(*map_ctx, &key_text, m->second, base_url, true));
    for (auto& item : ev.items) {
      // Has to come before the key is applied, so that the key describes the graph and not the
      // item inside it.
      if (graph && !is_graph_object(item)) item = graph_object(std::move(item));
      if (no_index) {
        out.push_back(std::move(item));
        continue;
      }
      // The index is a property of the data here. The key is read as a value of that property, so
      // if its term maps to "@id", the key becomes a node reference and not a string.
      if (by_index && index_key != "@index") {
        auto re = literal(active, active.get(index_key), Value::string(i));
        if (!re) return make_err(std::move(re).error());
        IriOutcome eik = QUORV_TRY(key(active, index_key));
        if (eik.kind != IriOutcome::Kind::Term || !eik.term.is_id()) continue;
        if (!item.is_node()) return make_err(cannot_take_key(item));
        auto& values = item.node().properties.get_or_add(eik.term.id);
        // The key's value goes before any the item already has for this property.
        values.insert(values.begin(), std::move(*re));
      } else if (by_index && !item.index) {
        item.index = i;
      } else if (by_id) {
        // Only a node can take the map key as its identifier.
        if (!item.is_node()) return make_err(cannot_take_key(item));
        NodeObject& node = item.node();
        // An identifier that was given but expanded to null counts as present and is not replaced.
        if (!node.id && !node.null_id) {
          node.id = to_node_id(context::expand_iri_simple(active, i, true, std::nullopt));
          node.null_id = !node.id;
          if (node.null_id) keep_null_id_text(node, i);
        }
      } else if (by_type) {
        // The key goes first among the item's types.
        if (!item.is_node()) return make_err(cannot_take_key(item, true));
        auto& types = item.node().types;
        if (!types) types.emplace();
        // For the key "Person" and an item with the type "Agent" the order becomes Person, Agent.
        // A key that expands to null adds no type, but the type list is still there.
        if (!expanded_index.term.is_null())
          types->insert(types->begin(), type_id(expanded_index.term));
      }
      out.push_back(std::move(item));
    }
  }
  return out;
}

// Expands the maps under a nest as if their entries stood on the enclosing node. Nothing is built
// for the nest itself: each map's entries go to `node` with the same state, so their properties
// join the node's own.
template <class In>
Result<void, ExpansionError> Expander::nested(NodeState& state, const Entry<In>& entry,
                                              const ActiveContext& active,
                                              const ActiveContext& type_scoped,
                                              const std::string* active_property,
                                              const std::optional<std::string>& base_url) {
  auto values = scratch<const In*>();
  if (input::is_array(*entry.value)) {
    for (const auto& i : input::items(*entry.value)) values.push_back(&i);
  } else {
    values.push_back(entry.value);
  }
  const TermDefinition* def = active.get(*entry.key);
  for (const In* nv : values) {
    // Opened for each value, so that scratch memory for one nested map need not wait for the last.
    ScratchArena::Scope scratch_scope(arena_);
    std::shared_ptr<const ActiveContext> scoped;
    const ActiveContext* ctx = &active;
    if (def && def->context) {
      // A nest term can carry a context like any property, and it too may override protected
      // terms. Each map starts again from `active`, so nothing carries over to the next.
      scoped = QUORV_TRY(process(active, *def->context, def->base_url, true, true, def->context));
      ctx = scoped.get();
    }
    if (!input::is_object(*nv)) return make_err(fail(EK::InvalidNestedValue));
    Entries<In> entries(&arena_);
    for (const auto* m : sorted(*nv)) {
      const TermDefinition* key_def = nullptr;
      IriOutcome o = QUORV_TRY(key(*ctx, m->first, key_def));
      if (o.kind == IriOutcome::Kind::Ignored) continue;
      // A value, list or set object holds no properties of the node: its
      // values would go nowhere.
      if (is_keyword(o, Keyword::Value) || is_keyword(o, Keyword::List) ||
          is_keyword(o, Keyword::Set))
        return make_err(fail(EK::InvalidNestedValue));
      // The addresses point into the input and not into scratch memory, and the definition found
      // with this context is the one `property` will use.
      entries.push_back(Entry<In>{std::move(o), &m->first, &m->second, key_def});
    }
    struct Depth {
      int& d;
      ~Depth() { --d; }
    } depth{++depth_};
    // Nests reach `node` without passing through `element_with`, so they count their level
    // themselves. Otherwise a chain of nests inside nests would never meet the limit.
    if (depth_ > kMaxExpansionDepth) return make_err(fail(EK::RecursionLimitExceeded));
    QUORV_TRY_VOID(node(state, entries, *ctx, type_scoped, active_property, base_url));
  }
  return {};
}

// The template bodies are in this source file, so other units can link only against the input
// types named here: the engine's tree and plain JSON. A further input type needs its own
// instantiation, and the `input` helpers must support it.
template Result<Element, ExpansionError> Expander::element(const ActiveContext&, const std::string*,
                                                           const Value&,
                                                           const std::optional<std::string>&, bool);
template Result<Element, ExpansionError> Expander::element(const ActiveContext&, const std::string*,
                                                           const json::Json&,
                                                           const std::optional<std::string>&, bool);

}  // namespace quorv::jsonld_v2::expansion
