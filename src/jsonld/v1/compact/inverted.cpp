/*
 * Builds and caches the lookup tables that IRI compaction needs from a context: the inverse
 * context and a map from each prefix IRI to the terms that stand for it. A call to `inverted`
 * first looks in the process-wide cache and on a miss builds the tables, leaving the inverse
 * context in the caller's `active` as well. For a context made of changes over a shared term
 * table, the shared table's tables come first, then a thin layer holding just the IRIs the changes
 * touch. Lookups walk these layers from the top down.
 */
#include "jsonld/v1/compact/inverted.hpp"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "util/lru_cache.hpp"

namespace quorv::jsonld::compaction {

namespace {

// The inverse context depends on the term table, the default language and
// the default direction only.
std::string key_of(const Context& active) {
  // The letters tell an absent value from an empty one: with language "en" and no direction the
  // key is the identity, then "len", then an empty line.
  std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(active.mappings.identity()));
  key += '\n';
  if (active.language) key += "l" + *active.language;
  key += '\n';
  if (active.direction) key += "d" + *active.direction;
  return key;
}

// Process-wide and bounded; an entry pins the term table its key names, so a
// key never comes to name another table.
SharedLruCache<std::string, Inverted>& cache() {
  // Never destroyed: threads may still use it while the process exits.
  static auto& instance = *new SharedLruCache<std::string, Inverted>(128);
  return instance;
}

void fill_prefixes(const Context& active, PrefixTable& table) {
  std::vector<const TermTable::value_type*> terms;
  active.mappings.for_each([&terms](const TermTable::value_type& entry) {
    const TermDefinition* def = entry.second.get();
    if (def && def->id && def->prefix && !def->term_has_colon) terms.push_back(&entry);
  });
  // Sorting the terms before they are filed leaves every list in `by_iri` shortest term first, the
  // order in which the compact IRI search expects to stop early.
  std::sort(terms.begin(), terms.end(), [](auto* a, auto* b) {
    if (a->first.size() != b->first.size()) return a->first.size() < b->first.size();
    return a->first < b->first;
  });
  for (const auto* entry : terms) {
    auto add = [&](const json::Json& id) {
      if (!id.is_string()) return;
      const std::string& iri = id.get_ref<const std::string&>();
      if (iri.empty() || iri[0] == '@') return;
      auto& list = table.by_iri[iri];
      // An empty list means the IRI is new, so its length is noted once per IRI; two IRIs of equal
      // length still repeat it, hence the `unique` below.
      if (list.empty()) table.lengths.push_back(iri.size());
      list.push_back(&entry->first);
    };
    const json::Json& id = *entry->second->id;
    if (id.is_array()) {
      for (const json::Json& item : id) add(item);
    } else {
      add(id);
    }
  }
  std::sort(table.lengths.begin(), table.lengths.end(), std::greater<>());
  table.lengths.erase(std::unique(table.lengths.begin(), table.lengths.end()), table.lengths.end());
}

// The prefix table of `active` (changes over a shared table) over `below`'s.
void fill_layered_prefixes(const Context& active, const InverseContext& inverse,
                           const Inverted& below, PrefixTable& table) {
  const TermMap below_terms = active.mappings.below();
  std::unordered_set<std::string_view, StringHash, std::equal_to<>> changed;
  std::unordered_map<std::string_view, std::vector<const std::string*>, StringHash, std::equal_to<>>
      touched;
  auto each_prefix_iri = [](const TermDefinition* def, auto&& visit) {
    if (!def || !def->id || !def->prefix || def->term_has_colon) return;
    for_each_iri(*def, [&](const std::string& iri) {
      if (!iri.empty() && iri[0] != '@') visit(iri);
    });
  };
  active.mappings.for_each_change([&](const std::string& term, const TermDefinition* def) {
    changed.insert(term);
    // Keys point into the inverse context, which holds every IRI a change touches.
    auto key = [&](const std::string& iri) {
      // `find` is dereferenced unchecked, so the layered inverse context must be built before this
      // function runs.
      return std::string_view(inverse.iris.find(iri)->first);
    };
    each_prefix_iri(def, [&](const std::string& iri) { touched[key(iri)].push_back(&term); });
    // The old definition counts too: if a change drops prefix "ex" for an IRI, that IRI gets an
    // entry even with no terms left, which hides the stale list below.
    each_prefix_iri(below_terms.get(term),
                    [&](const std::string& iri) { touched.try_emplace(key(iri)); });
  });
  for (auto& [iri, terms] : touched) {
    // Terms the changes leave alone keep their place; a changed term was already added from its
    // new definition, or is gone.
    if (const auto* kept = below.prefix_terms(iri))
      for (const std::string* term : *kept)
        if (!changed.count(*term)) terms.push_back(term);
    std::sort(terms.begin(), terms.end(),
              [](const std::string* a, const std::string* b) { return term_before(*a, *b); });
    if (!terms.empty()) table.lengths.push_back(iri.size());
    table.by_iri.emplace(iri, std::move(terms));
  }
  std::sort(table.lengths.begin(), table.lengths.end(), std::greater<>());
  table.lengths.erase(std::unique(table.lengths.begin(), table.lengths.end()), table.lengths.end());
}

}  // namespace

// The first layer with an entry decides, so the result can be a non-null pointer to an empty list.
const std::vector<const std::string*>* Inverted::prefix_terms(std::string_view iri) const {
  for (const Inverted* at = this; at; at = at->below.get()) {
    auto found = at->prefixes.by_iri.find(iri);
    if (found != at->prefixes.by_iri.end()) return &found->second;
  }
  return nullptr;
}

std::shared_ptr<const Inverted> inverted(Context& active, BelowTables below, void* state) {
  std::string key = key_of(active);
  if (auto hit = cache().get(key)) {
    if (!active.inverse) {
      // A hit also fills the caller's context, but an inverse context it already has stays as it
      // is.
      active.inverse = hit->inverse;
      active.fast_curie_map = hit->fast_curie_map;
    }
    return hit;
  }
  auto built = std::make_shared<Inverted>();
  if (!active.inverse && active.mappings.layered()) {
    // Only the changes are inverted, over the shared table's own tables.
    Context base = active;
    base.mappings = active.mappings.below();
    base.fast_curie_map.reset();
    built->below = below ? below(state, base) : inverted(base);
    active.inverse = layered_inverse_context(active, built->below->inverse);
    fill_layered_prefixes(active, *active.inverse, *built->below, built->prefixes);
  } else {
    // A layered context that already has an inverse context comes here too; it gets a full prefix
    // table and no layer below.
    get_inverse_context(active);
    fill_prefixes(active, built->prefixes);
  }
  built->inverse = active.inverse;
  built->fast_curie_map = active.fast_curie_map;
  // The prefix table holds views and pointers into the term table, so this handle must live as
  // long as they do.
  built->terms = active.mappings.handle();
  cache().put(std::move(key), built);
  return built;
}

}  // namespace quorv::jsonld::compaction
