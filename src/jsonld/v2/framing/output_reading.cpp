/*
 * Works out which JSON-LD context applies at a node object of the compacted output and answers
 * from it what the node's keys mean. A caller starts with a place from `top` and goes down with
 * `inside` or `inside_map`; each new place takes its parent's finished context as its starting
 * point. Contexts and expanded IRIs are computed on first use and kept in the place. Places live
 * as long as the OutputReading, but they point to their JSON nodes, so they must not be asked
 * about once that JSON has been moved or replaced.
 */
#include "jsonld/v2/framing/output_reading.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/context_arg.hpp"

namespace quorv::jsonld_v2::framing {

using json::Json;

namespace {

// Gives functions that return a reference something to refer to when there is no keyword.
const std::string& no_text() {
  static const std::string& none = *new std::string();  // never destroyed: used during exit
  return none;
}

// Looks at the first character only, so an unknown "@foo" counts as well.
bool keyword_like(const std::string& text) { return !text.empty() && text[0] == '@'; }

const jsonld::TermDefinition* term_of(const jsonld::Context& context, const std::string& key) {
  return context.mappings.get(key);
}

// The keyword `key` stands for: itself, or the keyword its term is an alias
// of; empty for anything else (a term, compact IRI or IRI expands to no
// keyword).
const std::string& keyword_of(const jsonld::Context& context, const std::string& key) {
  // The result may refer to `key` itself or to text in the context, so both must outlive its use.
  if (keyword_like(key)) return key;
  const jsonld::TermDefinition* def = term_of(context, key);
  const std::string* id = def ? def->id_string() : nullptr;
  return id && keyword_like(*id) ? *id : no_text();
}

// "@graph", "@set" and "@list" are left out because they do not by themselves turn the value into
// a map; "@graph" with "@id" still counts through "@id".
bool map_container(const jsonld::TermDefinition& def) {
  for (const char* map : {"@language", "@index", "@id", "@type"})
    if (def.has_container(map)) return true;
  return false;
}

}  // namespace

// A node object of the output. Its active context is worked out only when
// something asks: most nodes a frame walks need none.
struct OutputReading::Place {
  // The node's own context before its types' scoped contexts: the parent's
  // (reverted where a type's context stops) with the property's scoped one.
  std::shared_ptr<const jsonld::Context> parent;
  jsonld::TermPtr property;  // holds a scoped context to apply, or null
  // Set when the parent's context should first give way to its `previous_context`, if it has one.
  bool revert = false;
  const Json* node = nullptr;
  mutable std::shared_ptr<const jsonld::Context> context;  // once worked out
  // Mutable, like `context`, because callers hold places as const while the answers are filled in.
  mutable std::unordered_map<std::string, std::string> iris;
};

// Owns the places one by one on the heap, so that pointers handed out stay good while the vector
// grows.
struct OutputReading::Impl {
  jsonld::ProcessingOptions options;
  std::shared_ptr<const jsonld::Context> initial;
  std::vector<std::unique_ptr<Place>> places;

  // The copy is about to take new terms, so what these two members hold for the old ones is not
  // carried over.
  static jsonld::Context fresh_copy(const jsonld::Context& from) {
    jsonld::Context next = from;
    next.inverse.reset();
    next.fast_curie_map.reset();
    return next;
  }

  const jsonld::Context& context_of(const Place& place) {
    if (place.context) return *place.context;
    std::shared_ptr<const jsonld::Context> state = place.parent;
    // The order matters: first the step back out of a type's context, then the property's scoped
    // context, then those of the node's own types, each built on the result before it.
    if (place.revert && state->previous_context) state = state->previous_context;
    if (place.property) {
      jsonld::Context next = fresh_copy(*state);
      // If processing fails, the half-changed copy is dropped and `state` stays as it was.
      if (jsonld::process_scoped_context(next, place.property, options, true, true))
        state = std::make_shared<const jsonld::Context>(std::move(next));
    }
    // The node's types bring their scoped contexts in term order, each looked
    // up in the context the node's members start from.
    std::vector<const std::string*> types;
    for (auto it = place.node->begin(); it != place.node->end(); ++it) {
      // Aliases of "@type" are recognised with the property's scoped context applied, but before
      // that of any type.
      if (keyword_of(*state, it.key()) != "@type") continue;
      if (it->is_string()) types.push_back(&it->get_ref<const std::string&>());
      if (it->is_array())
        for (const Json& t : *it)
          if (t.is_string()) types.push_back(&t.get_ref<const std::string&>());
    }
    // Types ["B", "A"] apply A first and B on top of it, whatever order the node lists them in.
    std::sort(types.begin(), types.end(),
              [](const std::string* a, const std::string* b) { return *a < *b; });
    // Keeps the lookup fixed while `state` changes: a term redefined by A's context does not alter
    // which context B brings.
    const std::shared_ptr<const jsonld::Context> type_scoped = state;
    for (const std::string* t : types) {
      const jsonld::TermPtr* scoped = type_scoped->mappings.find(*t);
      if (!scoped || !*scoped || !(*scoped)->context) continue;
      jsonld::Context next = fresh_copy(*state);
      if (jsonld::process_scoped_context(next, *scoped, options, false, false))
        state = std::make_shared<const jsonld::Context>(std::move(next));
    }
    // Kept from now on, so types added to the node later have no effect on this place.
    place.context = std::move(state);
    return *place.context;
  }

  const Place* add(Place place) {
    places.push_back(std::make_unique<Place>(std::move(place)));
    return places.back().get();
  }
};

OutputReading::OutputReading(const Json& frame_context, const jsonld::JsonLdOptions& options,
                             const jsonld::Session& session)
    : impl_(std::make_unique<Impl>()) {
  impl_->options.base = options.base;
  session.fill(impl_->options);
  jsonld::Context initial = jsonld::initial_context(impl_->options);
  // Processed on a copy, so that a failure leaves the initial context untouched for use below.
  jsonld::Context processed = initial;
  if (jsonld::process_context(processed, jsonld::make_local_context(frame_context), impl_->options))
    initial = std::move(processed);
  impl_->initial = std::make_shared<const jsonld::Context>(std::move(initial));
}

// Defined here because the unique_ptr needs the complete Impl to destroy it.
OutputReading::~OutputReading() = default;

const OutputReading::Place* OutputReading::top(const Json& node) {
  Place place;
  place.parent = impl_->initial;
  place.node = &node;
  return impl_->add(std::move(place));
}

bool OutputReading::holds_map(const Place& place, const std::string& key) {
  const jsonld::TermDefinition* def = term_of(impl_->context_of(place), key);
  return def && map_container(*def);
}

// True for a container ["@graph", "@set"], false for ["@graph", "@id"], where the map's keys carry
// the names.
bool OutputReading::holds_unnamed_graphs(const Place& place, const std::string& key) {
  const jsonld::TermDefinition* def = term_of(impl_->context_of(place), key);
  return def && def->has_container("@graph") && !def->has_container("@id") &&
         !def->has_container("@index");
}

const OutputReading::Place* OutputReading::inside(const Place& place, const std::string& key,
                                                  const Json& value) {
  // The map itself is no node; its entries are reached through `inside_map`.
  if (holds_map(place, key)) return nullptr;
  return inside_map(place, key, value);
}

const OutputReading::Place* OutputReading::inside_map(const Place& place, const std::string& key,
                                                      const Json& value) {
  // An array gives nullptr too, so callers pass its items one at a time.
  if (!value.is_object()) return nullptr;
  // This call also fills `place.context`, which the places made below copy; without it they could
  // start from a null context.
  const jsonld::Context& parent = impl_->context_of(place);
  const jsonld::TermPtr* found = parent.mappings.find(key);
  const jsonld::TermDefinition* def = found && *found ? found->get() : nullptr;
  if (def) {
    if (def->type_is("@json")) return nullptr;
    // A nested object holds the node's own properties.
    if (const std::string* id = def->id_string(); id && *id == "@nest") {
      // Shares the finished context, so neither scoped contexts nor types are applied a second
      // time.
      Place same;
      same.parent = place.context;
      same.node = &value;
      same.context = place.context;
      return impl_->add(std::move(same));
    }
  }
  // True for {"id": "ex:a"} with "id" an alias of "@id", which keeps the parent's context as it
  // is. An empty object, or one with a second member, does not qualify.
  bool only_id = value.size() == 1;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& k = keyword_of(parent, it.key());
    // A value, list or set object has no properties of its own to read.
    if (k == "@value" || k == "@list" || k == "@set") return nullptr;
    only_id = only_id && k == "@id";
  }
  Place child;
  child.parent = place.context;
  // A type's scoped context stops at the nodes below the typed one.
  child.revert = !only_id;
  // Only noted here; the scoped context is processed when the child's context is first needed.
  if (def && def->context) child.property = *found;
  child.node = &value;
  return impl_->add(std::move(child));
}

// Keywords are tested first, so an alias never reads as a property. A key without a term
// definition counts as a property, even if it expands to nothing.
OutputReading::Key OutputReading::key(const Place& place, const std::string& key) {
  const jsonld::Context& context = impl_->context_of(place);
  if (!keyword_of(context, key).empty()) return Key::Keyword;
  const jsonld::TermDefinition* def = term_of(context, key);
  return def && def->type_is("@json") ? Key::JsonLiteral : Key::Property;
}

const std::string& OutputReading::iri(const Place& place, const std::string& key) {
  const jsonld::Context& context = impl_->context_of(place);
  const std::string& keyword = keyword_of(context, key);
  // This may be a reference to `key` itself, so a caller must not keep it longer than the key.
  if (!keyword.empty()) return keyword;
  // The empty entry stays when the key expands to nothing, so that outcome is remembered as well.
  auto [it, fresh] = place.iris.try_emplace(key);
  if (fresh) {
    Json expanded = jsonld::expand_iri(context, Json(key), false, true);
    if (expanded.is_string()) it->second = expanded.get<std::string>();
  }
  // Growth of an unordered_map does not move its elements, so the reference stays good as further
  // keys are added.
  return it->second;
}

}  // namespace quorv::jsonld_v2::framing
