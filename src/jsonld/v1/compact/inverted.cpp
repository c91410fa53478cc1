#include "jsonld/v1/compact/inverted.hpp"

#include <algorithm>
#include <mutex>
#include <string>

#include "util/lru_cache.hpp"

namespace quorv::jsonld::compaction {

namespace {

// The inverse context depends on the term table, the default language and
// the default direction only.
std::string key_of(const Context& active) {
  std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(active.mappings.identity()));
  key += '\n';
  if (active.language) key += "l" + *active.language;
  key += '\n';
  if (active.direction) key += "d" + *active.direction;
  return key;
}

// Process-wide and bounded; an entry pins the term table its key names, so a
// key never comes to name another table.
class InvertedCache {
 public:
  std::shared_ptr<const Inverted> get(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto* found = cache_.get(key);
    return found ? *found : nullptr;
  }
  void put(std::string key, std::shared_ptr<const Inverted> value) {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.put(std::move(key), std::move(value));
  }

 private:
  std::mutex mutex_;
  LruCache<std::string, std::shared_ptr<const Inverted>> cache_{128};
};

InvertedCache& cache() {
  static InvertedCache instance;
  return instance;
}

void fill_prefixes(const Context& active, PrefixTable& table) {
  std::vector<const TermTable::value_type*> terms;
  active.mappings.for_each([&terms](const TermTable::value_type& entry) {
    const TermDefinition* def = entry.second.get();
    if (def && def->id && !def->term_has_colon) terms.push_back(&entry);
  });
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

}  // namespace

std::shared_ptr<const Inverted> inverted(Context& active) {
  std::string key = key_of(active);
  if (auto hit = cache().get(key)) {
    if (!active.inverse) {
      active.inverse = hit->inverse;
      active.fast_curie_map = hit->fast_curie_map;
    }
    return hit;
  }
  auto built = std::make_shared<Inverted>();
  get_inverse_context(active);
  built->inverse = active.inverse;
  built->fast_curie_map = active.fast_curie_map;
  built->terms = active.mappings.handle();
  fill_prefixes(active, built->prefixes);
  cache().put(std::move(key), built);
  return built;
}

}  // namespace quorv::jsonld::compaction
