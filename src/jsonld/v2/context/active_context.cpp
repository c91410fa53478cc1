/*
 * Keeps the term definitions of a JSON-LD context, compares contexts, and caches processed ones.
 * Definitions sit in a table that copies of a context can share until one of them changes; for a
 * large shared table, set records edits in a small overlay, changes_, which look-ups ask first and
 * fold_changes merges back. A call to set gives the context a new serial and drops its inverse, so
 * results tied to the old content are not reused. ProcessedCache stores finished contexts under a
 * mutex, weighed by their estimated size, and passes a miss on to a shared cache if it has one.
 */
#include "jsonld/v2/context/active_context.hpp"
#include "util/ascii_case.hpp"

namespace quorv::jsonld_v2::context {

std::string_view LdTerm::text() const {
  switch (kind) {
    case Kind::Null:
      return "";
    case Kind::Id:
      return id.text;
    case Kind::Keyword:
      return syntax::keyword_text(keyword);
  }
  return "";
}

bool LdTerm::operator==(const LdTerm& o) const {
  if (kind != o.kind) return false;
  if (kind == Kind::Id) return id == o.id;
  if (kind == Kind::Keyword) return keyword == o.keyword;
  // Two terms of kind Null are equal: they carry nothing else to compare.
  return true;
}

namespace {

// A language has three states: absent, set to null, and set to a tag. Absent and null differ,
// while "en" and "EN" are equal.
bool lang_equal(const Nullable<std::string>& a, const Nullable<std::string>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->has_value() != b->has_value()) return false;
  if (!a->has_value()) return true;
  return ascii::equal_nocase(**a, **b);
}

bool context_equal(const std::shared_ptr<const syntax::ContextValue>& a,
                   const std::shared_ptr<const syntax::ContextValue>& b) {
  if (!a || !b) return !a && !b;
  if (a == b) return true;
  // Scoped contexts compare as JSON values: member order does not matter.
  return syntax::same_json(syntax::context_to_json(*a), syntax::context_to_json(*b));
}

}  // namespace

// Leaves out base_url as well as is_protected; same_definition adds both.
bool equal_except_protected(const TermDefinition& a, const TermDefinition& b) {
  return a.prefix == b.prefix && a.reverse_property == b.reverse_property &&
         lang_equal(a.language, b.language) && a.direction == b.direction && a.nest == b.nest &&
         a.index == b.index && a.container == b.container && a.iri == b.iri &&
         a.type_mapping == b.type_mapping && context_equal(a.context, b.context);
}

bool same_definition(const TermDefinition& a, const TermDefinition& b) {
  // The base URL counts because a scoped context's relative references are resolved against it.
  if (a.is_protected != b.is_protected || a.base_url != b.base_url) return false;
  if (a.context != b.context &&
      (!a.context || !b.context ||
       !(syntax::context_to_json(*a.context) == syntax::context_to_json(*b.context))))
    return false;
  return equal_except_protected(a, b);
}

bool ActiveContext::same_content(const ActiveContext& o) const {
  if (base_iri != o.base_iri || original_base_url != o.original_base_url ||
      vocabulary != o.vocabulary || default_language != o.default_language ||
      default_direction != o.default_direction || previous != o.previous ||
      type_definition != o.type_definition)
    return false;
  // Serials change with the definitions in set, so an equal serial settles only those; the other
  // fields had to be compared first.
  if (serial == o.serial) return true;
  std::size_t count = 0, other_count = 0;
  bool same = true;
  for_each_definition([&](const std::string& term, const auto& d) {
    ++count;
    if (!same) return;
    const auto other = o.get_shared(term);
    same = other && (other == d || same_definition(*other, *d));
  });
  if (!same) return false;
  o.for_each_definition([&](const std::string&, const auto&) { ++other_count; });
  // Every definition here was found in `o`, so equal counts mean that `o` has none beyond them.
  return count == other_count;
}

std::shared_ptr<const TermDefinition> ActiveContext::get_shared(std::string_view term) const {
  if (changes_) {
    // An overlay entry holding null marks a removed term: it is returned as it is, and the older
    // definition in definitions_ stays hidden.
    if (const auto* changed = changes_->find(term)) return *changed;
  }
  if (!definitions_) return nullptr;
  const auto* found = definitions_->find(term);
  return found ? *found : nullptr;
}

// Same search as get_shared without sharing ownership: the pointer is good only while something
// holds the definition, and a set on the term may end that.
const TermDefinition* ActiveContext::get(std::string_view term) const {
  if (changes_) {
    if (const auto* changed = changes_->find(term)) return changed->get();
  }
  if (!definitions_) return nullptr;
  const auto* found = definitions_->find(term);
  return found ? found->get() : nullptr;
}

namespace {

// Below this many terms a shared table is simply copied on change.
constexpr std::size_t kOverlayFrom = 64;

}  // namespace

std::size_t definition_bytes(std::string_view term, const TermDefinition& d) {
  auto optional_bytes = [](const auto& text) { return text ? text->size() : 0; };
  std::size_t bytes = jsonld::kDefinitionBytes + term.size() + optional_bytes(d.base_url) +
                      optional_bytes(d.index) + optional_bytes(d.nest);
  if (d.iri) bytes += d.iri->text().size();
  if (d.type_mapping) bytes += d.type_mapping->text().size();
  // The language can be set to null, so both levels are tested before its size is read.
  if (d.language && *d.language) bytes += (*d.language)->size();
  return bytes;
}

namespace {

// A table entry: its term and definition, with some bytes for the entry.
std::size_t entry_bytes(std::string_view term, const TermDefinition* definition) {
  // A term of 4 characters whose definition counts 100 bytes weighs 32 + 4 + 100 = 136. Adding and
  // removing an entry must give the same figure, or term_bytes_ would drift.
  constexpr std::size_t kEntryBytes = 32;
  return kEntryBytes + term.size() + (definition ? definition->bytes : 0);
}

}  // namespace

std::size_t ActiveContext::estimated_bytes() const {
  auto own = [](const ActiveContext& c) {
    return c.term_bytes_ + (c.vocabulary ? c.vocabulary->text.size() : 0) +
           (c.base_iri ? c.base_iri->size() : 0) +
           (c.default_language ? c.default_language->size() : 0);
  };
  // Only one step back is counted; what lies behind `previous` is left out.
  return own(*this) + (previous ? own(*previous) : 0);
}

// A null definition removes the term. Returns what stood there before, or null.
std::shared_ptr<const TermDefinition> ActiveContext::set(
    const std::string& term, std::shared_ptr<const TermDefinition> definition) {
  // Changed content: what was worked out from the old one no longer applies.
  inverse.reset();
  serial = next_serial();
  // Weighed first, since `definition` is moved away below.
  const std::size_t now = definition ? entry_bytes(term, definition.get()) : 0;
  // Bits are only added here, so after an alias is removed its bit still stands; a set bit means
  // that there may be an alias.
  if (definition && definition->iri && definition->iri->is_keyword())
    aliased_keywords_ |= std::uint64_t{1} << static_cast<unsigned>(definition->iri->keyword);
  // Copying a big table for one term would be costly, so a shared table of 64 or more gets an
  // overlay and stays untouched for its other holders.
  if (!changes_ && definitions_ && definitions_.use_count() > 1 &&
      definitions_->size() >= kOverlayFrom)
    changes_ = std::make_shared<DefinitionMap>();
  std::shared_ptr<const TermDefinition> before;
  if (changes_) {
    // The overlay can be shared by copies of this context too, and must not change under them.
    if (changes_.use_count() > 1) changes_ = std::make_shared<DefinitionMap>(*changes_);
    if (auto* changed = changes_->find(term)) {
      before = std::move(*changed);
      *changed = std::move(definition);
    } else {
      if (const auto* found = definitions_->find(term)) before = *found;
      // On removal a null goes into the overlay, to hide the entry in the table.
      changes_->add(term, std::move(definition));
    }
    // For a table of 64 terms the 33rd overlay entry (66 > 64) makes the overlay fold.
    if (changes_->size() * 2 > definitions_->size()) fold_changes();
  } else if (!definitions_) {
    if (definition) {
      definitions_ = std::make_shared<DefinitionMap>();
      definitions_->add(term, std::move(definition));
    }
  } else {
    if (definitions_.use_count() > 1) definitions_ = std::make_shared<DefinitionMap>(*definitions_);
    if (auto* found = definitions_->find(term)) {
      before = std::move(*found);
      if (definition)
        *found = std::move(definition);
      else
        definitions_->erase(term);
    } else if (definition) {
      definitions_->add(term, std::move(definition));
    }
  }
  // Replacing an entry of 136 bytes by one of 150 raises the sum by 14; on removal `now` is 0.
  term_bytes_ = term_bytes_ - (before ? entry_bytes(term, before.get()) : 0) + now;
  return before;
}

// Merges into a fresh copy, as other contexts may still hold the old table. Null entries erase
// their term.
void ActiveContext::fold_changes() {
  auto merged = std::make_shared<DefinitionMap>(*definitions_);
  for (auto& [term, d] : *changes_) {
    if (auto* found = merged->find(term)) {
      if (d)
        *found = d;
      else
        merged->erase(term);
    } else if (d) {
      merged->add(term, d);
    }
  }
  definitions_ = std::move(merged);
  changes_.reset();
}

bool ActiveContext::any_protected() const {
  if (type_definition && *type_definition) return true;
  bool found = false;
  for_each_definition([&](const std::string&, const auto& d) {
    if (d->is_protected) found = true;
  });
  return found;
}

// Relaxed order is enough: the numbers have to differ, not to order other memory. Counting starts
// at 1, which leaves 0 for contexts whose prefix searches are not kept.
std::uint64_t ActiveContext::next_serial() {
  static std::atomic<std::uint64_t> counter{1};
  return counter.fetch_add(1, std::memory_order_relaxed);
}

namespace {

struct ProcessingRow {
  std::string_view text;
  jsonld::ErrorCode code;
};

// The texts and codes of ContextProcessingError, in the order of its kinds.
using C = jsonld::ErrorCode;
constexpr ProcessingRow kProcessingRows[] = {
    {"Invalid context nullification", C::InvalidContextNullification},
    {"Remote document loading failed", C::LoadingRemoteContextFailed},
    {"Processing mode conflict", C::ProcessingModeConflict},
    {"Invalid `@context` entry", C::InvalidContextEntry},
    {"Invalid `@import` value", C::InvalidImportValue},
    {"Invalid remote context", C::InvalidRemoteContext},
    {"Invalid base IRI", C::InvalidBaseIri},
    {"Invalid vocabulary mapping", C::InvalidVocabMapping},
    {"Cyclic IRI mapping", C::CyclicIriMapping},
    {"Invalid term definition", C::InvalidTermDefinition},
    {"Keyword redefinition", C::KeywordRedefinition},
    {"Invalid `@protected` value", C::InvalidProtectedValue},
    {"Invalid type mapping", C::InvalidTypeMapping},
    {"Invalid reverse property", C::InvalidReverseProperty},
    {"Invalid IRI mapping", C::InvalidIriMapping},
    {"Invalid keyword alias", C::InvalidKeywordAlias},
    {"Invalid container mapping", C::InvalidContainerMapping},
    {"Invalid scoped context", C::InvalidScopedContext},
    {"Protected term redefinition", C::ProtectedTermRedefinition},
    {"", C::LoadingRemoteContextFailed},  // the loading failure's own text
    {"Unable to extract JSON-LD context: ", C::InvalidRemoteContext},
    {"Use of forbidden `@vocab`", C::None},  // the caller's policy, not the standard's
    {"Context overflow", C::ContextOverflow},
};
// Checks only the number of rows, so a new kind needs its row at the same position, and
// ContextOverflow has to stay the last kind.
static_assert(std::size(kProcessingRows) ==
              static_cast<std::size_t>(ContextProcessingError::Kind::ContextOverflow) + 1);

const ProcessingRow& row(ContextProcessingError::Kind kind) {
  return kProcessingRows[static_cast<std::size_t>(kind)];
}

}  // namespace

std::string ContextProcessingError::display() const {
  if (kind == Kind::ContextLoadingFailed) return loading.display();
  std::string text(row(kind).text);
  if (kind == Kind::ContextExtractionFailed && extraction) text += extraction->display();
  return text;
}

jsonld::ErrorCode ContextProcessingError::code() const {
  // The cause of a failed extraction has its own code, which goes before the row's.
  if (kind == Kind::ContextExtractionFailed && extraction) return extraction->code();
  return row(kind).code;
}

std::string ContextWarning::display() const {
  return (kind == Kind::KeywordLikeValue ? "keyword-like value `" : "malformed IRI `") + text + "`";
}

std::shared_ptr<const ActiveContext> ProcessedCache::get(const std::string& key) {
  std::optional<std::size_t> hash;
  return find(key, hash);
}

namespace {

// Up to this many entries a look-up compares the keys instead of hashing the
// one looked for (a key can hold a context's text).
constexpr std::size_t kScannedEntries = 8;

}  // namespace

// `hash` is filled at most once and passed along, so a long key is not hashed again by the shared
// cache. The inner block releases this cache's lock before the shared one takes its own.
std::shared_ptr<const ActiveContext> ProcessedCache::find(const std::string& key,
                                                          std::optional<std::size_t>& hash) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    std::optional<std::size_t> at;
    if (entries_.size() <= kScannedEntries) {
      entries_.for_each([&](std::size_t h, const Entry& e) {
        if (!at && e.key == key) at = h;
      });
    } else {
      if (!hash) hash = std::hash<std::string>{}(key);
      at = hash;
    }
    // The entry its hash names, if it holds this key.
    if (Entry* e = at ? entries_.get(*at) : nullptr; e && e->key == key) return e->value;
  }
  return shared_ ? shared_->find(key, hash) : nullptr;
}

std::shared_ptr<const ActiveContext> ProcessedCache::last_result(const std::string& iri) {
  std::lock_guard<std::mutex> guard(lock_);
  auto* found = last_results_.get(iri);
  return found ? *found : nullptr;
}

namespace {

// A held state, with room for the inverse context compaction may build on it.
std::size_t weight_of(const std::shared_ptr<const ActiveContext>& state) {
  return state ? 2 * state->estimated_bytes() : 0;
}

}  // namespace

void ProcessedCache::set_last_result(const std::string& iri,
                                     std::shared_ptr<const ActiveContext> value) {
  // Measured before `value` is moved and outside the lock.
  const std::size_t weight = weight_of(value) + iri.size();
  std::lock_guard<std::mutex> guard(lock_);
  last_results_.put(iri, std::move(value), weight);
}

std::size_t ProcessedCache::size() {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.size();
}

std::size_t ProcessedCache::held_bytes() {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.weight() + last_results_.weight();
}

bool ProcessedCache::holds_serial(std::uint64_t serial) {
  std::lock_guard<std::mutex> guard(lock_);
  bool held = false;
  entries_.for_each(
      [&](std::size_t, const Entry& e) { held = held || (e.value && e.value->serial == serial); });
  return held;
}

void ProcessedCache::put(std::string key, std::shared_ptr<const ActiveContext> value,
                         std::shared_ptr<const syntax::ContextValue> keep_alive) {
  // A key can hold the text of the context it was made from.
  const std::size_t weight = weight_of(value) + key.size();
  // Has to be the same hash as in find. Entries are keyed by hash alone, so two keys that collide
  // compete for one place, and the key comparison in find turns the absent one into a miss.
  const std::size_t hash = std::hash<std::string>{}(key);
  std::lock_guard<std::mutex> guard(lock_);
  entries_.put(hash, Entry{std::move(key), std::move(value), std::move(keep_alive)}, weight);
}

}  // namespace quorv::jsonld_v2::context
