#include "jsonld/v2/compaction/inverse_context.hpp"

#include <algorithm>
#include <mutex>

#include "util/ascii_case.hpp"
#include "util/lru_cache.hpp"

namespace quorv::jsonld_v2::compaction {

using context::LdTerm;
using context::TermDefinition;
using syntax::Direction;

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

std::string type_key(const LdTerm& type_mapping) {
  if (type_mapping.is_keyword()) return std::string(type_mapping.text());
  return "I" + std::string(type_mapping.text());
}

const InverseDefinition* InverseContext::find(const LdTerm& term) const {
  if (term.is_keyword()) return by_keyword[static_cast<std::size_t>(term.keyword)].get();
  if (!term.is_id()) return nullptr;
  auto it = by_id.find(std::string_view(term.id.text));
  return it == by_id.end() ? nullptr : &it->second;
}

namespace {

void set_once(std::optional<std::string>& slot, const std::string& term) {
  if (!slot) slot = term;
}

void record_language(InverseContainer& c, const TermDefinition& d,
                     const context::ActiveContext& active, const std::string& term) {
  auto put = [&](std::string key) { c.lang.try_emplace(std::move(key), term); };
  std::optional<Direction> direction;
  if (d.direction && *d.direction) direction = **d.direction;
  if (!d.language) {
    if (!d.direction) {
      std::optional<std::string_view> language;
      if (active.default_language) language = *active.default_language;
      put(lang_key(language, active.default_direction));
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

}  // namespace

std::shared_ptr<const InverseContext> build_inverse_context(const context::ActiveContext& active) {
  auto out = std::make_shared<InverseContext>();
  std::vector<std::pair<const std::string*, const TermDefinition*>> terms;
  active.for_each_definition([&terms](const std::string& term, const auto& d) {
    if (d && d->iri) terms.emplace_back(&term, d.get());
  });
  std::sort(terms.begin(), terms.end(), [](const auto& a, const auto& b) {
    if (a.first->size() != b.first->size()) return a.first->size() < b.first->size();
    return *a.first < *b.first;
  });
  for (const auto& [term, d] : terms) {
    // A null mapping is never looked up: compaction answers null first.
    if (d->iri->is_null()) continue;
    InverseDefinition* slot = nullptr;
    if (d->iri->is_keyword()) {
      auto& k = out->by_keyword[static_cast<std::size_t>(d->iri->keyword)];
      if (!k) k = std::make_unique<InverseDefinition>();
      slot = k.get();
    } else {
      slot = &out->by_id[d->iri->id.text];
    }
    InverseDefinition& entry = *slot;
    auto [it, fresh] = entry.containers.try_emplace(d->container.bits());
    InverseContainer& c = it->second;
    if (fresh) c.any_none = *term;
    if (d->reverse_property) {
      set_once(c.type_reverse, *term);
    } else if (d->type_mapping && d->type_mapping->is_keyword(syntax::Keyword::None)) {
      set_once(c.lang_any, *term);
      set_once(c.type_any, *term);
    } else if (d->type_mapping) {
      c.type.try_emplace(type_key(*d->type_mapping), *term);
    } else {
      record_language(c, *d, active, *term);
    }
    if (d->prefix && d->iri->is_id()) out->prefixes[d->iri->id.text].push_back(*term);
  }
  for (const auto& [iri, list] : out->prefixes) out->prefix_lengths.push_back(iri.size());
  std::sort(out->prefix_lengths.begin(), out->prefix_lengths.end());
  out->prefix_lengths.erase(std::unique(out->prefix_lengths.begin(), out->prefix_lengths.end()),
                            out->prefix_lengths.end());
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
  for (std::size_t k = 0; k < out->keyword_keys.size(); ++k) {
    const std::string* term = nullptr;
    if (out->by_keyword[k]) term = select_term(*out->by_keyword[k], containers, selection);
    out->keyword_keys[k] =
        term ? *term : std::string(syntax::keyword_text(static_cast<syntax::Keyword>(k)));
  }
  return out;
}

namespace {

// Inverse contexts by the serial of the context they were built from: a
// serial names one content of terms, default language and direction (the
// base IRI plays no part), so copies of a cached context share one build.
class InverseBySerial {
 public:
  std::shared_ptr<const InverseContext> get_or_build(const context::ActiveContext& active) {
    if (active.serial == 0) return build_inverse_context(active);
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (auto* hit = entries_.get(active.serial)) return *hit;
    }
    auto built = build_inverse_context(active);
    std::lock_guard<std::mutex> guard(lock_);
    entries_.put(active.serial, built);
    return built;
  }

 private:
  std::mutex lock_;
  LruCache<std::uint64_t, std::shared_ptr<const InverseContext>> entries_{256};
};

}  // namespace

const InverseContext& inverse_context(const context::ActiveContext& active) {
  static InverseBySerial shared;
  return active.inverse.get([&] { return shared.get_or_build(active); });
}

const std::string* select_term(const InverseDefinition& definition, const ContainerList& containers,
                               const Selection& selection) {
  for (std::size_t i = 0; i < containers.count; ++i) {
    std::uint8_t container = containers.items[i];
    auto it = definition.containers.find(container);
    if (it == definition.containers.end()) continue;
    const InverseContainer& c = it->second;
    if (selection.kind == Selection::Kind::Any) return &c.any_none;
    bool type = selection.kind == Selection::Kind::Type;
    for (std::size_t j = 0; j < selection.count; ++j) {
      const Preference& p = selection.preferences[j];
      switch (p.kind) {
        case Preference::Kind::Any:
          if (type ? c.type_any : c.lang_any) return type ? &*c.type_any : &*c.lang_any;
          break;
        case Preference::Kind::Reverse:
          if (type && c.type_reverse) return &*c.type_reverse;
          break;
        case Preference::Kind::Key: {
          const auto& map = type ? c.type : c.lang;
          auto found = map.find(p.key);
          if (found != map.end()) return &found->second;
          break;
        }
      }
    }
  }
  return nullptr;
}

}  // namespace quorv::jsonld_v2::compaction
