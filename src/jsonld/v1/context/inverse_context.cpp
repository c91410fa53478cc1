/*
 * Indexes a context's terms by the IRI they map to, then by container and by type or language, so
 * that a term can be picked for an IRI. A full index is built from all terms and cached on the
 * context along with a character tree of IRIs; a layered one holds only the IRIs that changed and
 * leaves the rest to the index below it. Both feed their terms through the same helper in term
 * order, because the first term to claim a slot keeps it. The remaining functions convert the
 * tree's entries to and from JSON.
 */
#include "jsonld/v1/context/inverse_context.hpp"

#include <algorithm>
#include <unordered_set>

#include "util/unicode_case.hpp"
#include "util/utf8.hpp"

namespace quorv::jsonld {

using json::Json;

// Walks from the top layer down, and the first layer that knows the IRI decides. An empty map
// there means that no term maps to the IRI any more, so the search stops with null and does not
// reach an outdated entry below.
const ContainerMap* InverseContext::find(std::string_view iri) const {
  for (const InverseContext* at = this; at; at = at->below.get()) {
    auto it = at->iris.find(iri);
    if (it != at->iris.end()) return it->second.empty() ? nullptr : &it->second;
  }
  return nullptr;
}

namespace {

std::string container_key(const TermDefinition& def) {
  if (!def.container) return "@none";
  if (def.container->is_string()) return def.container->get<std::string>();
  if (def.container->is_array()) {
    std::vector<std::string> items;
    for (const Json& item : *def.container)
      if (item.is_string()) items.push_back(item.get<std::string>());
    // Sorting makes the key independent of the order written: ["@set", "@index"] and ["@index",
    // "@set"] both give "@index@set".
    std::sort(items.begin(), items.end());
    std::string key;
    for (const auto& i : items) key += i;
    return key;
  }
  return "@none";
}

// Keeps the term already there, so callers must add terms in term_before order for the preferred
// one to win.
void put(TermByValue& map, std::string key, const std::string& term) {
  map.try_emplace(std::move(key), term);
}

std::string default_language_of(const Context& active) {
  return unicode::to_lower(active.language ? *active.language : "@none");
}

// Adds `term` (met in term order) to the container map of one of its IRIs.
void add_term(ContainerMap& containers, const std::string& term, const TermDefinition& def,
              const Context& active, const std::string& default_language) {
  // The branches below exclude each other: reverse goes before type, and type before language and
  // direction. A term with a @type therefore never takes a language slot, except for type "@none".
  TypeLanguageMap& maps = containers[container_key(def)];
  put(maps.any, "@none", term);
  if (def.reverse) {
    put(maps.type, "@reverse", term);
  } else if (def.type) {
    if (def.type_is("@none")) {
      put(maps.language, "@none", term);
      put(maps.type, "@none", term);
    } else if (def.type->is_string()) {
      put(maps.type, def.type->get<std::string>(), term);
    }
  } else if (def.language && def.direction) {
    // "en" with "rtl" gives "en_rtl". If one of the two is null, the other makes the key alone:
    // "en" or "_rtl". Two nulls give "@null".
    const Json& l = *def.language;
    const Json& d = *def.direction;
    std::string key;
    if (l.is_string() && d.is_string())
      key = unicode::to_lower(l.get<std::string>() + "_" + d.get<std::string>());
    else if (l.is_string())
      key = unicode::to_lower(l.get<std::string>());
    else if (d.is_string())
      key = "_" + d.get<std::string>();
    else
      key = "@null";
    put(maps.language, std::move(key), term);
  } else if (def.language) {
    put(maps.language,
        def.language->is_string() ? unicode::to_lower(def.language->get<std::string>())
                                  : std::string("@null"),
        term);
  } else if (def.direction) {
    put(maps.language,
        def.direction->is_string() ? "_" + def.direction->get<std::string>() : std::string("@none"),
        term);
  } else if (active.direction) {
    // A term with no type, language or direction of its own fits values with the context's default
    // as well as plain ones, so it claims several slots.
    put(maps.language, "_" + *active.direction, term);
    put(maps.language, "@none", term);
    put(maps.type, "@none", term);
  } else {
    put(maps.language, default_language, term);
    put(maps.language, "@none", term);
    put(maps.type, "@none", term);
  }
}

}  // namespace

std::shared_ptr<const InverseContext> get_inverse_context(Context& active) {
  if (active.inverse) return active.inverse;
  auto inverse = std::make_shared<InverseContext>();
  // terms_by_iri stores pointers to the term strings, not copies, so the table holding them has to
  // live as long as the index.
  inverse->table = active.mappings.handle();
  const std::string default_language = default_language_of(active);

  std::vector<const TermTable::value_type*> terms;
  terms.reserve(active.mappings.size());
  active.mappings.for_each(
      [&terms](const TermTable::value_type& entry) { terms.push_back(&entry); });
  // This order settles which term wins each slot in add_term, and also the order of terms within a
  // curie entry.
  std::sort(terms.begin(), terms.end(),
            [](auto* a, auto* b) { return term_before(a->first, b->first); });

  std::vector<FastCurieEntry> curies;
  std::unordered_map<std::string, std::size_t> curie_index;
  for (const auto* entry : terms) {
    const std::string& term = entry->first;
    const TermDefinition* def = entry->second.get();
    if (!def || !def->id) continue;
    for_each_iri(*def, [&](const std::string& iri) {
      auto it = inverse->iris.try_emplace(iri).first;
      // Keywords, empty IRIs and terms with a colon are kept out of the curie entries but still go
      // into the index. Terms sharing an IRI share one entry; curie_index remembers its position
      // in `curies`.
      if (!iri.empty() && iri[0] != '@' && !def->term_has_colon) {
        auto [at, inserted] = curie_index.try_emplace(iri, curies.size());
        if (inserted)
          curies.push_back({iri, {term}});
        else
          curies[at->second].terms.push_back(term);
      }
      inverse->terms_by_iri[it->first].push_back(&term);
      add_term(it->second, term, *def, active, default_language);
    });
  }
  active.fast_curie_map = std::make_shared<const Json>(build_iri_map(curies, 0));
  // The local pointer is empty after the move, hence the return of the cached one.
  active.inverse = std::move(inverse);
  return active.inverse;
}

// `below` must be a full index of the terms under the changes: it is dereferenced without a null
// check, and its terms_by_iri, which only get_inverse_context fills, is read for that one layer.
// The result is returned without being cached on the context.
std::shared_ptr<const InverseContext> layered_inverse_context(
    const Context& active, std::shared_ptr<const InverseContext> below) {
  auto inverse = std::make_shared<InverseContext>();
  inverse->table = active.mappings.handle();
  const TermMap below_terms = active.mappings.below();
  const std::string default_language = default_language_of(active);

  // The changed terms, and by IRI those that now map to it.
  std::unordered_set<std::string_view, StringHash, std::equal_to<>> changed;
  std::unordered_map<std::string, std::vector<std::pair<const std::string*, const TermDefinition*>>,
                     StringHash, std::equal_to<>>
      touched;
  active.mappings.for_each_change([&](const std::string& term, const TermDefinition* def) {
    changed.insert(term);
    if (def)
      for_each_iri(*def, [&](const std::string& iri) { touched[iri].push_back({&term, def}); });
    if (const TermDefinition* old = below_terms.get(term))
      for_each_iri(*old, [&](const std::string& iri) { touched.try_emplace(iri); });
  });

  for (auto& [iri, added] : touched) {
    std::vector<std::pair<const std::string*, const TermDefinition*>> terms = std::move(added);
    // Adds the unchanged terms that share the IRI, since slots have to be awarded among all its
    // terms. Changed ones are skipped: they are in the list already or no longer map here.
    if (auto kept = below->terms_by_iri.find(iri); kept != below->terms_by_iri.end())
      for (const std::string* term : kept->second)
        if (!changed.count(*term)) terms.push_back({term, below_terms.get(*term)});
    std::sort(terms.begin(), terms.end(),
              [](const auto& a, const auto& b) { return term_before(*a.first, *b.first); });
    // Created even when no term is left, because the empty map is what hides the lower layer's
    // entry in find.
    ContainerMap& containers = inverse->iris[iri];
    for (const auto& [term, def] : terms)
      if (def) add_term(containers, *term, *def, active, default_language);
  }
  // Moved only now, as the loop above still reads from it.
  inverse->below = std::move(below);
  return inverse;
}

Json fast_curie_entry_to_json(const FastCurieEntry& entry) {
  Json out = Json::object();
  out["iri"] = entry.iri;
  out["terms"] = entry.terms;
  return out;
}

// Accepts an entry either as a pair [iri, terms] or as an object with both fields, and stops at
// the first mismatch. Other keys of an object are ignored, and an empty list of terms is valid.
Result<FastCurieEntry, std::string> read_fast_curie_entry(const Json& value) {
  auto wrong = [](const Json& v, const char* expected) {
    return "invalid type: " + json::describe_unexpected(v) + ", expected " + expected;
  };
  FastCurieEntry entry;
  // Returns the error text, where an empty string means success.
  auto read_terms = [&](const Json& v) -> std::string {
    if (!v.is_array()) return wrong(v, "a sequence");
    for (const Json& t : v) {
      if (!t.is_string()) return wrong(t, "a string");
      entry.terms.push_back(t.get<std::string>());
    }
    return "";
  };
  if (value.is_array()) {
    if (value.size() != 2)
      return make_err("invalid length " + std::to_string(value.size()) +
                      ", expected struct FastCurieEntry with 2 elements");
    if (!value[0].is_string()) return make_err(wrong(value[0], "a string"));
    entry.iri = value[0].get<std::string>();
    std::string err = read_terms(value[1]);
    if (!err.empty()) return make_err(err);
    return entry;
  }
  if (!value.is_object()) return make_err(wrong(value, "struct FastCurieEntry"));
  bool has_iri = false, has_terms = false;
  for (const auto& [key, member] : value.items()) {
    if (key == "iri") {
      if (has_iri) return make_err(std::string("duplicate field `iri`"));
      if (!member.is_string()) return make_err(wrong(member, "a string"));
      entry.iri = member.get<std::string>();
      has_iri = true;
    } else if (key == "terms") {
      if (has_terms) return make_err(std::string("duplicate field `terms`"));
      std::string err = read_terms(member);
      if (!err.empty()) return make_err(err);
      has_terms = true;
    }
  }
  if (!has_iri) return make_err(std::string("missing field `iri`"));
  if (!has_terms) return make_err(std::string("missing field `terms`"));
  return entry;
}

// Makes a tree with one level per UTF-8 character and the entries in a list under the key "". That
// key cannot clash with a character, which is never empty. "ab" and "ac" share the node "a" and
// part below it.
Json build_iri_map(const std::vector<FastCurieEntry>& entries, std::size_t position) {
  // Built by walking each IRI down the tree (no recursion: IRIs can be long).
  Json root = Json::object();
  for (const FastCurieEntry& e : entries) {
    std::string_view iri = e.iri;
    std::size_t pos = 0;
    // Skips the first `position` characters, not bytes. An IRI no longer than that ends at the
    // root. A byte that starts no valid sequence counts as one character, so both loops always
    // advance.
    for (std::size_t k = 0; k < position && pos < iri.size(); ++k) {
      std::size_t len = utf8::valid_sequence_length(iri.substr(pos));
      pos += len ? len : 1;
    }
    Json* node = &root;
    while (pos < iri.size()) {
      std::size_t len = utf8::valid_sequence_length(iri.substr(pos));
      if (len == 0) len = 1;
      // Indexing inserts a null for a new character, which the next line turns into an object. The
      // pointer stays valid because further insertions happen only beneath the node it points to.
      Json& child = (*node)[std::string(iri.substr(pos, len))];
      if (child.is_null()) child = Json::object();
      node = &child;
      pos += len;
    }
    // Entries whose IRIs are equal after the skipped part end up in the same list, in input order.
    Json& list = (*node)[""];
    if (list.is_null()) list = Json::array();
    list.push_back(fast_curie_entry_to_json(e));
  }
  return root;
}

}  // namespace quorv::jsonld
