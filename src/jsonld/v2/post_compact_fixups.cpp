#include "jsonld/v2/post_compact_fixups.hpp"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quorv::jsonld_v2 {
namespace {

// Deep enough for any document the engine compacts (its input is bounded).
constexpr int kMaxDepth = 512;

bool has_index_container(const json::Json& definition) {
  auto it = definition.find("@container");
  if (it == definition.end()) return false;
  if (it->is_string()) return *it == "@index";
  if (!it->is_array()) return false;
  for (const auto& c : *it)
    if (c.is_string() && c == "@index") return true;
  return false;
}

void collect(const json::Json& value, std::vector<IndexTerm>& out, int depth) {
  if (depth > kMaxDepth) return;
  if (value.is_array()) {
    for (const auto& item : value) collect(item, out, depth + 1);
    return;
  }
  if (!value.is_object()) return;
  if (auto it = value.find("@context"); it != value.end()) {
    collect(*it, out, depth + 1);
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    const json::Json& d = it.value();
    if (!d.is_object() || !has_index_container(d)) continue;
    IndexTerm term{it.key(), std::nullopt};
    if (auto p = d.find("@id"); p != d.end() && p->is_string()) term.iri = *p;
    out.push_back(std::move(term));
  }
}

// Puts `value` under `key`; a member already there keeps its values and
// gains the new one.
void put_joining(json::Json& object, const std::string& key, json::Json value) {
  auto it = object.find(key);
  if (it == object.end()) {
    object[key] = std::move(value);
    return;
  }
  json::Json& existing = *it;
  if (!existing.is_array()) existing = json::Json::array({std::move(existing)});
  if (value.is_array()) {
    for (auto& v : value) existing.push_back(std::move(v));
  } else {
    existing.push_back(std::move(value));
  }
}

void compact_prefixed_keys(json::Json& value, const IndexTerm& term, int depth) {
  if (!term.iri || depth > kMaxDepth) return;
  if (value.is_array()) {
    for (auto& item : value) compact_prefixed_keys(item, term, depth + 1);
    return;
  }
  if (!value.is_object()) return;
  const std::string& iri = *term.iri;
  std::vector<std::string> names;
  names.reserve(value.size());
  for (auto it = value.begin(); it != value.end(); ++it) names.push_back(it.key());
  for (const std::string& name : names) {
    if (name.size() <= iri.size() || name.compare(0, iri.size(), iri) != 0) continue;
    char next = name[iri.size()];
    if (next != '#' && next != '/' && next != '?') continue;
    json::Json moved = std::move(value[name]);
    json::swap_remove(value, name);
    put_joining(value, term.term + ":" + name.substr(iri.size()), std::move(moved));
  }
  for (auto it = value.begin(); it != value.end(); ++it)
    compact_prefixed_keys(it.value(), term, depth + 1);
}

bool is_json_type(const json::Json& definition) {
  if (!definition.is_object()) return false;
  auto it = definition.find("@type");
  return it != definition.end() && it->is_string() && *it == "@json";
}

// Terms whose values are JSON literals, in the context and the contexts of
// its term definitions.
void collect_json_terms(const json::Json& value, std::vector<std::string>& out, int depth) {
  if (depth > kMaxDepth) return;
  if (value.is_array()) {
    for (const auto& item : value) collect_json_terms(item, out, depth + 1);
    return;
  }
  if (!value.is_object()) return;
  if (auto it = value.find("@context"); it != value.end()) {
    collect_json_terms(*it, out, depth + 1);
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (is_json_type(it.value())) out.push_back(it.key());
    if (it.value().is_object()) collect_json_terms(it.value(), out, depth + 1);
  }
}

// What a member's name calls for: nothing (absent), being left as it is (a
// JSON literal), or the rewrites of the index terms of that name, in context
// order.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return json::member_hash(s); }
};

struct NameFixups {
  bool literal = false;
  std::vector<const IndexTerm*> terms;
  std::unordered_set<std::string_view, NameHash, std::equal_to<>> iris;
};

// Names point into the collected terms, which outlive this.
using Fixups = std::unordered_map<std::string_view, NameFixups, NameHash, std::equal_to<>>;

// Whether rewriting under `term` can change anything after the terms of its
// name kept so far: an IRI rewritten once matches again only keys that a
// rewrite writes, and those begin with the term and a colon.
bool changes_something(NameFixups& name, const IndexTerm& term) {
  if (!term.iri) return false;
  const std::string_view iri = *term.iri;
  if (name.iris.insert(iri).second) return true;
  const std::string written = term.term + ":";
  return written.starts_with(iri) || iri.starts_with(written);
}

// One lookup per member, whatever the number of terms.
Fixups index_by_name(const std::vector<IndexTerm>& terms,
                     const std::vector<std::string>& literals) {
  Fixups f;
  f.reserve(terms.size() + literals.size());
  for (const std::string& name : literals) f[name].literal = true;
  for (const IndexTerm& term : terms) {
    NameFixups& name = f[term.term];
    if (changes_something(name, term)) name.terms.push_back(&term);
  }
  return f;
}

void apply(json::Json& value, const Fixups& f, int depth) {
  if (depth > kMaxDepth) return;
  if (value.is_array()) {
    for (auto& item : value) apply(item, f, depth + 1);
    return;
  }
  if (!value.is_object() || value.contains("@value")) return;
  // Each rewrite changes only the member it is found on.
  for (auto it = value.begin(); it != value.end(); ++it) {
    auto found = f.find(std::string_view(it.key()));
    if (found != f.end()) {
      if (found->second.literal) continue;
      for (const IndexTerm* term : found->second.terms)
        compact_prefixed_keys(it.value(), *term, depth + 1);
    }
    apply(it.value(), f, depth + 1);
  }
}

}  // namespace

void collect_index_terms(const json::Json& context, std::vector<IndexTerm>& out) {
  collect(context, out, 0);
}

void post_compact_fixups(json::Json& compacted, const json::Json& context,
                         bool rewrite_prefixed_keys) {
  if (!rewrite_prefixed_keys) return;
  std::vector<IndexTerm> terms;
  collect_index_terms(context, terms);
  if (terms.empty()) return;
  std::vector<std::string> literals;
  collect_json_terms(context, literals, 0);
  apply(compacted, index_by_name(terms, literals), 0);
}

}  // namespace quorv::jsonld_v2
