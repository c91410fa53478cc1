/*
 * Groups a context's terms by what they map to, so that choosing a term becomes a walk over
 * containers and preferences. Terms are added shortest first and each slot keeps the first one
 * written, so the sort order settles ties. A context with both a shared table and a change table
 * gets a thin layer over the shared table's inverse; otherwise all its definitions are indexed
 * together. Each build ends by deriving prefix lengths and keyword keys from the filled index. One
 * cache by context serial and another by table and defaults let contexts share builds.
 */
#include "jsonld/v2/compaction/inverse_context.hpp"

#include <algorithm>

#include "util/ascii_case.hpp"
#include "util/lru_cache.hpp"

namespace quorv::jsonld_v2::compaction {

using context::LdTerm;
using context::TermDefinition;
using syntax::Direction;

// Language "en-US" with left-to-right gives "Pl1en-us"; neither gives "P-0". The '1' or '0' keeps
// an empty language apart from none, and the leading "P" keeps these keys distinct from
// kNullLangKey. Lookups must build their keys here too, or the ASCII case folding will not match.
std::string lang_key(const std::optional<std::string_view>& language,
                     const std::optional<Direction>& direction) {
  std::string key = "P";
  key.push_back(!direction ? '-' : *direction == Direction::Ltr ? 'l' : 'r');
  if (language) {
    key.push_back('1');
    for (char c : *language) key.push_back(ascii::to_lower(c));
  } else {
    key.push_back('0');
  }
  return key;
}

// The "I" before an identifier keeps its text from colliding with a keyword's, or with
// kNoneTypeKey, in the same type map.
std::string type_key(const LdTerm& type_mapping) {
  if (type_mapping.is_keyword()) return std::string(type_mapping.text());
  return "I" + std::string(type_mapping.text());
}

const InverseDefinition* InverseContext::find(const LdTerm& term) const {
  if (term.is_keyword()) {
    const std::size_t k = static_cast<std::size_t>(term.keyword);
    if (const auto& own = by_keyword[k]) return own->containers.empty() ? nullptr : own.get();
    // A redone keyword can lack an entry here when its last term moved away; without the flag, the
    // lookup would return the replaced terms from below.
    return below && !keyword_redone[k] ? below->find(term) : nullptr;
  }
  if (!term.is_id()) return nullptr;
  auto it = by_id.find(std::string_view(term.id.text));
  if (it != by_id.end()) return it->second.containers.empty() ? nullptr : &it->second;
  return below ? below->find(term) : nullptr;
}

const std::vector<std::string>* InverseContext::prefix_terms(std::string_view iri) const {
  auto it = prefixes.find(iri);
  if (it != prefixes.end()) return it->second.empty() ? nullptr : &it->second;
  return below ? below->prefix_terms(iri) : nullptr;
}

namespace {

using Term = std::pair<const std::string*, const TermDefinition*>;

// Length decides before spelling, so "b" comes before "aa".
bool term_order(const Term& a, const Term& b) {
  if (a.first->size() != b.first->size()) return a.first->size() < b.first->size();
  return *a.first < *b.first;
}

// The defaults the language entries depend on.
struct Defaults {
  // Both are references into the active context, which must outlive the build.
  const std::optional<std::string>& language;
  const std::optional<Direction>& direction;
};

void set_once(std::optional<std::string>& slot, const std::string& term) {
  if (!slot) slot = term;
}

// Files a term without type mapping or reverse under its language and direction. An absent setting
// differs from an explicit null: absent takes the context's defaults, null does not.
void record_language(InverseContainer& c, const TermDefinition& d, const Defaults& defaults,
                     const std::string& term) {
  auto put = [&](std::string key) { c.lang.try_emplace(std::move(key), term); };
  std::optional<Direction> direction;
  // Stays empty for an absent direction and for an explicit null alike; the later test of
  // d.direction tells them apart.
  if (d.direction && *d.direction) direction = **d.direction;
  if (!d.language) {
    if (!d.direction) {
      std::optional<std::string_view> language;
      if (defaults.language) language = *defaults.language;
      // With default language "en" and no default direction, the term goes under "P-1en", "P-0"
      // and the type key "@none", so it can be found for a plain value as well as for one in the
      // default language.
      put(lang_key(language, defaults.direction));
      put(lang_key(std::nullopt, std::nullopt));
      c.type.try_emplace(kNoneTypeKey, term);
    } else {
      put(lang_key(std::nullopt, direction));
    }
  } else if (!*d.language) {
    put(direction ? lang_key(std::nullopt, direction) : kNullLangKey);
  } else {
    put(lang_key(std::string_view(**d.language), direction));
  }
}

// Adds one term; terms come in term order.
void add_term(InverseContext& out, const std::string& term, const TermDefinition& d,
              const Defaults& defaults) {
  // A null mapping is never looked up: compaction answers null first.
  if (d.iri->is_null()) return;
  InverseDefinition* slot = nullptr;
  if (d.iri->is_keyword()) {
    auto& k = out.by_keyword[static_cast<std::size_t>(d.iri->keyword)];
    if (!k) k = std::make_unique<InverseDefinition>();
    slot = k.get();
  } else {
    slot = &out.by_id[d.iri->id.text];
  }
  // The whole bit set is the key: a term with index and set is not found under index alone, which
  // is why callers list each combination they accept.
  auto [it, fresh] = slot->containers.try_emplace(d.container.bits());
  InverseContainer& c = it->second;
  if (fresh) c.any_none = term;
  // Reverse terms enter neither the type nor the language map, so apart from any_none they are
  // reachable only through a Reverse preference.
  if (d.reverse_property) {
    set_once(c.type_reverse, term);
  } else if (d.type_mapping && d.type_mapping->is_keyword(syntax::Keyword::None)) {
    // A type mapping of "@none" fits whatever the value's type or language, so it fills both "any"
    // slots and gets no key of its own.
    set_once(c.lang_any, term);
    set_once(c.type_any, term);
  } else if (d.type_mapping) {
    c.type.try_emplace(type_key(*d.type_mapping), term);
  } else {
    record_language(c, d, defaults, term);
  }
  if (d.prefix && d.iri->is_id()) out.prefixes[d.iri->id.text].push_back(term);
}

// The prefix lengths and the keyword keys, once the terms are in.
void finish(InverseContext& out) {
  // An emptied list adds no length, though the walk over lengths may still visit that length from
  // below; prefix_terms then answers nullptr.
  for (const auto& [iri, list] : out.prefixes)
    if (!list.empty()) out.prefix_lengths.push_back(iri.size());
  std::sort(out.prefix_lengths.begin(), out.prefix_lengths.end());
  out.prefix_lengths.erase(std::unique(out.prefix_lengths.begin(), out.prefix_lengths.end()),
                           out.prefix_lengths.end());
  // A keyword as a key: the selection of IRI compaction without a value
  // (keyword aliases carry no container, type or language of their own).
  static constexpr std::uint8_t kId = 1u << static_cast<int>(syntax::ContainerKind::Id);
  static constexpr std::uint8_t kSet = 1u << static_cast<int>(syntax::ContainerKind::Set);
  static constexpr std::uint8_t kType = 1u << static_cast<int>(syntax::ContainerKind::Type);
  static constexpr std::uint8_t kIndex = 1u << static_cast<int>(syntax::ContainerKind::Index);
  ContainerList containers;
  containers.add({kId, kId | kSet, kType, kSet | kType, kSet, 0, kIndex, kIndex | kSet});
  Selection selection;
  selection.kind = Selection::Kind::Type;
  selection.add({Preference::Kind::Key, "@id"});
  selection.add({Preference::Kind::Key, kNoneTypeKey});
  selection.add({Preference::Kind::Any, {}});
  // An alias "id" of "@id" without container, type or language sits under container bits 0 and
  // type key "@none", so the key becomes "id". A keyword without a selectable alias keeps its own
  // text. In an overlay, find also reaches aliases from below.
  for (std::size_t k = 0; k < out.keyword_keys.size(); ++k) {
    const auto keyword = static_cast<syntax::Keyword>(k);
    const std::string* term = nullptr;
    if (const InverseDefinition* entry = out.find(LdTerm::of(keyword)))
      term = select_term(*entry, containers, selection);
    out.keyword_keys[k] = term ? *term : std::string(syntax::keyword_text(keyword));
  }
}

// Sorts the caller's vector in place; build_table_inverse relies on that order afterwards.
std::shared_ptr<InverseContext> build_from(std::vector<Term>& terms, const Defaults& defaults) {
  auto out = std::make_shared<InverseContext>();
  std::sort(terms.begin(), terms.end(), term_order);
  for (const auto& [term, d] : terms) add_term(*out, *term, *d, defaults);
  return out;
}

// The inverse of a shared table alone, with the index an overlay reads.
std::shared_ptr<const InverseContext> build_table_inverse(
    const std::shared_ptr<context::DefinitionMap>& table, const Defaults& defaults) {
  std::vector<Term> terms;
  for (const auto& [term, d] : *table)
    if (d && d->iri) terms.emplace_back(&term, d.get());
  auto out = build_from(terms, defaults);
  for (const auto& [term, d] : terms) {
    if (d->iri->is_null()) continue;
    if (d->iri->is_keyword())
      out->terms_by_keyword[static_cast<std::size_t>(d->iri->keyword)].push_back(term);
    else
      out->terms_by_id[d->iri->id.text].push_back(term);
  }
  // The term lists hold pointers into this table, so the inverse has to own a share of it.
  out->table = table;
  finish(*out);
  return out;
}

// Inverses of shared tables by table and defaults; an entry keeps its table
// alive, so an address never comes to name another table.
class TableInverses {
 public:
  std::shared_ptr<const InverseContext> get_or_build(
      const std::shared_ptr<context::DefinitionMap>& table, const Defaults& defaults) {
    // The direction character always follows the address, so the digits cannot run into the
    // language text.
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(table.get()));
    key += defaults.direction ? (*defaults.direction == Direction::Ltr ? 'l' : 'r') : '-';
    if (defaults.language) key += *defaults.language;
    if (auto hit = entries_.get(key)) return hit;
    auto built = build_table_inverse(table, defaults);
    entries_.put(std::move(key), built);
    return built;
  }

 private:
  SharedLruCache<std::string, InverseContext> entries_{64};
};

// The changes over the shared table, worked out over its inverse: only the
// IRIs and keywords a changed term had or has are built again.
std::shared_ptr<const InverseContext> build_overlay(const context::ActiveContext& active,
                                                    const Defaults& defaults) {
  static TableInverses& tables = *new TableInverses();  // never destroyed: used during exit
  const context::DefinitionMap& base = *active.shared_table();
  const context::DefinitionMap& changes = *active.change_table();
  auto out = std::make_shared<InverseContext>();
  out->below = tables.get_or_build(active.shared_table(), defaults);
  const InverseContext& below = *out->below;

  // The keys view text inside definitions of the two tables, which `active` holds throughout the
  // build.
  std::unordered_map<std::string_view, std::vector<Term>, context::TermHash, std::equal_to<>>
      ids;  // touched IRIs, with the changed terms that now map to them
  std::array<std::vector<Term>, 23> keywords;
  auto touch = [&](const TermDefinition* d, const std::string* now) {
    if (!d || !d->iri || d->iri->is_null()) return;
    if (d->iri->is_keyword()) {
      const std::size_t k = static_cast<std::size_t>(d->iri->keyword);
      out->keyword_redone[k] = true;
      if (now) keywords[k].emplace_back(now, d);
    } else {
      auto& list = ids[d->iri->id.text];
      if (now) list.emplace_back(now, d);
    }
  };
  for (const auto& [term, d] : changes) {
    // The old mapping is touched without a term. If "a" moves from X to Y, X is rebuilt without
    // "a" and Y with it; a term that now has no mapping just drops out of X.
    if (const auto* before = base.find(term)) touch(before->get(), nullptr);
    touch(d.get(), &term);
  }
  // Changed terms are skipped because `touch` has already added their new definitions. The lookup
  // in `base` succeeds since the list was built from that same table.
  auto unchanged = [&](const std::vector<const std::string*>& list, std::vector<Term>& terms) {
    for (const std::string* term : list)
      if (!changes.find(*term)) terms.emplace_back(term, base.find(*term)->get());
  };
  for (auto& [id, terms] : ids) {
    if (auto it = below.terms_by_id.find(id); it != below.terms_by_id.end())
      unchanged(it->second, terms);
    std::sort(terms.begin(), terms.end(), term_order);
    // Created even when no terms remain, so that the empty entries hide the ones below.
    out->by_id.try_emplace(std::string(id));
    out->prefixes.try_emplace(std::string(id));
    for (const auto& [term, d] : terms) add_term(*out, *term, *d, defaults);
  }
  for (std::size_t k = 0; k < keywords.size(); ++k) {
    if (!out->keyword_redone[k]) continue;
    unchanged(below.terms_by_keyword[k], keywords[k]);
    std::sort(keywords[k].begin(), keywords[k].end(), term_order);
    for (const auto& [term, d] : keywords[k]) add_term(*out, *term, *d, defaults);
  }
  // Must follow the loops above, since it reads the rebuilt entries and the redone flags through
  // find.
  finish(*out);
  return out;
}

}  // namespace

std::shared_ptr<const InverseContext> build_inverse_context(const context::ActiveContext& active) {
  const Defaults defaults{active.default_language, active.default_direction};
  if (active.shared_table() && active.change_table()) return build_overlay(active, defaults);
  std::vector<Term> terms;
  // The collected pointers are used only until the build ends; the result copies the terms it
  // keeps.
  active.for_each_definition([&terms](const std::string& term, const auto& d) {
    if (d && d->iri) terms.emplace_back(&term, d.get());
  });
  auto out = build_from(terms, defaults);
  finish(*out);
  return out;
}

namespace {

// Inverse contexts by the serial of the context they were built from: a
// serial names one content of terms, default language and direction (the
// base IRI plays no part), so copies of a cached context share one build.
class InverseBySerial {
 public:
  std::shared_ptr<const InverseContext> get_or_build(const context::ActiveContext& active) {
    // Contexts with serial 0 bypass the cache, so they can never receive each other's inverse.
    if (active.serial == 0) return build_inverse_context(active);
    if (auto hit = entries_.get(active.serial)) return hit;
    auto built = build_inverse_context(active);
    entries_.put(active.serial, built);
    return built;
  }

 private:
  SharedLruCache<std::uint64_t, InverseContext> entries_{256};
};

}  // namespace

const InverseContext& inverse_context(const context::ActiveContext& active) {
  static InverseBySerial& shared = *new InverseBySerial();  // never destroyed
  return active.inverse.get([&] { return shared.get_or_build(active); });
}

// Container order outweighs preference order: a weak match in the first container beats an exact
// one in the second. The result points into `definition` and lives no longer than it.
const std::string* select_term(const InverseDefinition& definition, const ContainerList& containers,
                               const Selection& selection, TermFilter filter) {
  for (std::size_t i = 0; i < containers.count; ++i) {
    std::uint8_t container = containers.items[i];
    auto it = definition.containers.find(container);
    if (it == definition.containers.end()) continue;
    const InverseContainer& c = it->second;
    if (selection.kind == Selection::Kind::Any) {
      // Only the container's first term is tried; if it is refused, the search moves to the next
      // container, not to another term of this one.
      if (filter.allows(c.any_none)) return &c.any_none;
      continue;
    }
    bool type = selection.kind == Selection::Kind::Type;
    for (std::size_t j = 0; j < selection.count; ++j) {
      const Preference& p = selection.preferences[j];
      const std::string* found = nullptr;
      switch (p.kind) {
        case Preference::Kind::Any:
          if (type ? c.type_any : c.lang_any) found = type ? &*c.type_any : &*c.lang_any;
          break;
        case Preference::Kind::Reverse:
          if (type && c.type_reverse) found = &*c.type_reverse;
          break;
        case Preference::Kind::Key: {
          const auto& map = type ? c.type : c.lang;
          auto at = map.find(p.key);
          if (at != map.end()) found = &at->second;
          break;
        }
      }
      // A refused term does not end the search; the next preference in the same container is
      // tried.
      if (found && filter.allows(*found)) return found;
    }
  }
  return nullptr;
}

}  // namespace quorv::jsonld_v2::compaction
