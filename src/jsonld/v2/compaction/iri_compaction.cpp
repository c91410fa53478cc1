/*
 * Chooses the text under which an IRI or keyword is written in compacted JSON-LD. compact_iri
 * tries its ways in turn: a term picked by select, the rest after the vocabulary, a prefix form
 * from prefixed, a relative reference, and last the text unchanged. select describes the value in
 * view by an ordered list of containers and an ordered list of type or language keys, which
 * select_term matches against the inverse context. A Fit can turn terms down through refuses, and
 * a CompactIriMemo carries long prefix searches from one call to the next.
 */
#include "jsonld/v2/compaction/iri_compaction.hpp"

#include "jsonld/v2/compaction/inverse_context.hpp"
#include "util/ascii_case.hpp"
#include "util/iri_relative.hpp"

namespace quorv::jsonld_v2::compaction {

using context::ActiveContext;
using context::LdTerm;
using core::IndexedObject;
using core::ValueObject;
using syntax::ContainerKind;
using syntax::Keyword;

namespace {

// Container sets are masks with one bit per kind, so a term with both "@graph" and "@index" is
// looked up as kGraph | kIndex. The enumerator must be below 8: a higher bit would be lost in the
// narrowing to 8 bits.
constexpr std::uint8_t bit(ContainerKind k) {
  return static_cast<std::uint8_t>(1u << static_cast<int>(k));
}
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kGraph = bit(ContainerKind::Graph);
constexpr std::uint8_t kId = bit(ContainerKind::Id);
constexpr std::uint8_t kIndex = bit(ContainerKind::Index);
constexpr std::uint8_t kLanguage = bit(ContainerKind::Language);
constexpr std::uint8_t kList = bit(ContainerKind::List);
constexpr std::uint8_t kSet = bit(ContainerKind::Set);
constexpr std::uint8_t kType = bit(ContainerKind::Type);

Preference key(std::string_view k) { return Preference{Preference::Kind::Key, k}; }
// Never destroyed: threads may still use it while the process exits.
const std::string& kNoLanguage = *new std::string(lang_key(std::nullopt, std::nullopt));
Preference any() { return Preference{Preference::Kind::Any, {}}; }
Preference reverse_pref() { return Preference{Preference::Kind::Reverse, {}}; }

// What is asked of a term, worked out from the value by select and common_of_list before it is
// turned into ordered preferences. The defaults ask for a type; the branches that need a language
// key clear `type`.
struct Choice {
  bool type = true;  // kind: type (else language)
  bool reverse = false;
  std::string value;  // the type or language key
  std::optional<syntax::Direction> direction_with_language;
};

bool same_language(std::string_view a, std::string_view b) { return ascii::equal_nocase(a, b); }

// The common type and language of a list's items.
void common_of_list(const std::vector<IndexedObject>& items, Choice& choice) {
  // Unset until the first untyped string is met; Null while such strings have neither language nor
  // direction; Pair once a language or direction was met, or once the items disagree and lang_none
  // is set.
  enum class Lang { Unset, Null, Pair };
  Lang lang = Lang::Unset;
  std::optional<std::string> language;
  std::optional<syntax::Direction> direction;
  bool lang_none = false;  // Pair(absent, none)
  std::optional<std::string> common_type;
  bool type_none = false;
  for (const IndexedObject& item : items) {
    std::string item_type;
    if (!item.is_value()) {
      item_type = "@id";
    } else {
      const ValueObject& v = item.value();
      if (v.kind == ValueObject::Kind::Json) {
        item_type = "@json";
        if (lang != Lang::Unset) lang_none = true, lang = Lang::Pair;
      } else if (v.kind == ValueObject::Kind::Literal && v.datatype) {
        item_type = "I" + *v.datatype;
        if (lang != Lang::Unset) lang_none = true, lang = Lang::Pair;
      } else if (v.kind == ValueObject::Kind::Literal) {
        item_type = "@none";
        if (lang == Lang::Unset)
          lang = Lang::Null;
        else if (lang != Lang::Null)
          lang_none = true;
      } else {
        item_type = "@none";
        if (lang == Lang::Unset) {
          lang = Lang::Pair;
          language = v.language;
          direction = v.direction;
        } else if (lang == Lang::Null) {
          lang = Lang::Pair;
          lang_none = true;
        } else if (!lang_none) {
          // Tags match without regard to ASCII case, so "en" and "EN" count as one language and
          // the first spelling is kept; "en" beside "fr" sets lang_none, as does a difference in
          // direction.
          bool same = language.has_value() == v.language.has_value() &&
                      (!language || same_language(*language, *v.language)) &&
                      direction == v.direction;
          if (!same) lang_none = true;
        }
      }
    }
    if (!common_type)
      common_type = item_type;
    else if (*common_type != item_type)
      type_none = true;
    if (lang_none && type_none) break;
  }
  // A shared type wins over language. Two literals of one datatype D give the type key "I" + D,
  // while two strings that are both in "en" have the type "@none", go on to the language branch
  // and give the key of "en".
  if (!type_none && common_type && *common_type != "@none") {
    choice.type = true;
    choice.value = *common_type;
    return;
  }
  choice.type = false;
  if (lang == Lang::Unset || lang_none) {
    choice.value = lang_key(std::nullopt, std::nullopt);
  } else if (lang == Lang::Null) {
    choice.value = kNullLangKey;
  } else {
    std::optional<std::string_view> l;
    if (language) l = *language;
    choice.value = lang_key(l, direction);
    if (language && direction) choice.direction_with_language = direction;
  }
}

const context::TermDefinition* definition(const ActiveContext& active, std::string_view term) {
  return active.get(term);
}

// Tells whether the text is already taken, even by a term whose definition has no IRI. "@type" is
// asked apart because its definition can stand in type_definition instead of the table.
bool names_term(const ActiveContext& active, std::string_view term) {
  if (term == "@type" && active.type_definition) return true;
  return active.get(term) != nullptr;
}

// A "@json" term reads whatever it is given as one literal, before any
// container map: it can hold a property's only value, bare, under no
// container but "@set", or the only item of a "@list".
bool json_term_fits(const context::TermDefinition& d, const IndexedObject* value, bool sole) {
  if (!sole || !value || value->index) return false;
  const IndexedObject* literal = value;
  if (value->is_list()) {
    const auto& items = value->list().items;
    if (!d.container.contains(ContainerKind::List) || items.size() != 1) return false;
    literal = &items[0];
    // A null item would be dropped from the written list.
    if (literal->index || !literal->is_value() || literal->value().json.is_null()) return false;
  } else {
    for (ContainerKind k : {ContainerKind::List, ContainerKind::Index, ContainerKind::Language,
                            ContainerKind::Id, ContainerKind::Type, ContainerKind::Graph})
      if (d.container.contains(k)) return false;
  }
  return literal->is_value() && literal->value().kind == ValueObject::Kind::Json;
}

struct FitCheck {
  const ActiveContext& active;
  const IndexedObject* value;
  bool reverse;
  const Fit& fit;
};

bool refuses(const void* state, const std::string& term) {
  const FitCheck& c = *static_cast<const FitCheck*>(state);
  const context::TermDefinition* d = c.active.get(term);
  if (!d) return false;
  if (d->type_mapping && d->type_mapping->is_keyword(Keyword::Json) &&
      !json_term_fits(*d, c.value, c.fit.sole))
    return true;
  // A reverse term leaves the map for the node, whose context must read it
  // the same.
  if (c.reverse && d->reverse_property && c.fit.node && c.fit.node != &c.active) {
    const context::TermDefinition* there = c.fit.node->get(term);
    // The same definition object settles it at once; otherwise the two are compared field by
    // field. A term absent from the node's context is refused, since there it would not be read as
    // this reverse property.
    return !there || (there != d && !context::same_definition(*there, *d));
  }
  return false;
}

// Term selection; nullopt when no term fits.
Result<std::optional<std::string>, CompactionError> select(const ActiveContext& active,
                                                           const InverseDefinition& entry,
                                                           const IndexedObject* value, bool reverse,
                                                           const CompactionOptions& options,
                                                           const Fit* fit, CompactIriMemo* memo) {
  // Masks are added from most to least wanted, so the order of the add calls below decides which
  // of several fitting terms is taken.
  ContainerList containers;
  bool has_index = value && value->index;
  bool only_value = false;
  bool graph = value && is_graph_object(*value);
  bool empty_list = false;
  Choice choice;
  if (value && value->index && !graph) containers.add({kIndex, kIndex | kSet});
  if (reverse) {
    choice.type = true;
    choice.reverse = true;
    containers.add({kSet});
    has_index = false;
  } else if (!value || (value->is_node() && !graph)) {
    choice.value = "@id";
    containers.add({kId, kId | kSet, kType, kSet | kType, kSet});
  } else if (graph) {
    // One that names nothing has an "@id" entry too.
    bool id = value->node().id.has_value() || value->node().null_id;
    // A graph object's own index and identifier decide the order. With an identifier and no index
    // it asks for "@graph" with "@id", then "@graph", then "@set", then "@graph" with "@index",
    // then "@index", and then no container at all.
    if (value->index) containers.add({kGraph | kIndex, kGraph | kIndex | kSet});
    if (id) containers.add({kGraph | kId, kGraph | kId | kSet});
    containers.add({kGraph, kGraph | kSet, kSet});
    if (!value->index) containers.add({kGraph | kIndex, kGraph | kIndex | kSet});
    if (!id) containers.add({kGraph | kId, kGraph | kId | kSet});
    containers.add({kIndex, kIndex | kSet});
    choice.value = "@id";
  } else if (value->is_list()) {
    if (!value->index && !(fit && fit->list_taken)) containers.add({kList});
    const auto& items = value->list().items;
    if (!items.empty()) {
      common_of_list(items, choice);
    } else {
      choice.type = false;
      std::optional<std::string_view> l;
      if (active.default_language) l = *active.default_language;
      choice.value = lang_key(l, active.default_direction);
      empty_list = true;
    }
  } else {
    const ValueObject& v = value->value();
    bool lang_string = v.kind == ValueObject::Kind::LangString;
    // A direction without a language also comes here, and its key then holds the direction alone.
    // An indexed string skips both language branches and falls to the last one.
    if (lang_string && !value->index && v.direction) {
      choice.type = false;
      std::optional<std::string_view> l;
      if (v.language) l = *v.language;
      choice.value = lang_key(l, v.direction);
      if (v.language) choice.direction_with_language = v.direction;
      containers.add({kLanguage, kLanguage | kSet});
    } else if (lang_string && !value->index && v.language) {
      choice.type = false;
      choice.value = lang_key(std::string_view(*v.language), std::nullopt);
      containers.add({kLanguage, kLanguage | kSet});
    } else if (v.kind == ValueObject::Kind::Literal && v.datatype) {
      choice.value = "I" + *v.datatype;
    } else if (v.kind == ValueObject::Kind::Json) {
      choice.value = "@json";
    } else {
      choice.type = false;
      choice.value = kNullLangKey;
      // Remembered for a plain literal without index: under JSON-LD 1.1 a language map can hold it
      // too, so those masks are added after no container.
      only_value = v.kind == ValueObject::Kind::Literal && !value->index;
    }
    containers.add({kSet});
  }
  containers.add({kNone});
  bool json_ld_11 = options.mode == context::Mode::JsonLd11;
  // A value without an index can still enter an index map, under "@none", but only as a later
  // choice than no container.
  if (json_ld_11 && !has_index) containers.add({kIndex, kIndex | kSet});
  if (json_ld_11 && only_value) containers.add({kLanguage, kLanguage | kSet});

  Selection selection;
  // Declared out here because the preference made from it is a view that select_term still reads
  // after the branch below has ended.
  std::string direction_only;
  if (empty_list) {
    selection.kind = Selection::Kind::Any;
  } else if (!choice.type) {
    selection.kind = Selection::Kind::Language;
    selection.add(key(choice.value));
    selection.add(key(kNoLanguage));
    selection.add(any());
    if (choice.direction_with_language) {
      direction_only = lang_key(std::nullopt, choice.direction_with_language);
      selection.add(key(direction_only));
    }
  } else {
    selection.kind = Selection::Kind::Type;
    if (choice.reverse) selection.add(reverse_pref());
    bool by_id = choice.reverse || std::string_view(choice.value) == "@id";
    if (by_id && value && value->is_node() && value->node().id) {
      // Whether "@vocab" or "@id" comes first depends on how the identifier itself can be written.
      // If it compacts to a term that maps back to it, "@vocab" leads, since only
      // vocabulary-relative values can use a term. The nested call has no value in view, so it
      // cannot reach this branch again.
      const core::Id& id = *value->node().id;
      auto compacted =
          compact_iri(active, LdTerm::of(id), nullptr, true, false, options, nullptr, memo);
      if (!compacted) return make_err(std::move(compacted).error());
      const context::TermDefinition* d = *compacted ? definition(active, **compacted) : nullptr;
      if (d && d->iri && d->iri->is_id() && d->iri->id == id) {
        selection.add(key("@vocab"));
        selection.add(key("@id"));
      } else {
        selection.add(key("@id"));
        selection.add(key("@vocab"));
      }
      selection.add(key(kNoneTypeKey));
    } else {
      if (!choice.reverse) selection.add(key(choice.value));
      selection.add(key(kNoneTypeKey));
    }
    selection.add(any());
  }
  // Only a "@json" term (met under "@json" or by an empty list) or a reverse
  // term read in another context can fail to fit.
  TermFilter filter;
  std::optional<FitCheck> check;
  if (fit && ((reverse && fit->node && fit->node != &active) || empty_list ||
              (choice.type && std::string_view(choice.value) == "@json"))) {
    // The filter keeps a pointer to this, so `check` is declared beside it and lasts through
    // select_term.
    check.emplace(FitCheck{active, value, reverse, *fit});
    filter = TermFilter{&refuses, &*check};
  }
  const std::string* term = select_term(entry, containers, selection, filter);
  if (!term) return std::optional<std::string>();
  return std::optional<std::string>(*term);
}

// Searches that looked at more than this many lengths or candidates keep
// their answer for the next value of the same IRI.
constexpr std::size_t kKeptAfter = 16;

// The compact IRI made with the first usable prefix term, if any; only
// whether a value is in view counts.
std::optional<std::string> prefixed(const ActiveContext& active, const LdTerm& var, bool bare,
                                    CompactIriMemo* memo) {
  std::string_view text = var.text();
  const bool kept = memo && active.serial != 0;
  if (kept)
    if (const std::optional<std::string>* answer = memo->find(active.serial, bare, text))
      return *answer;
  const InverseContext& inverse = inverse_context(active);
  std::optional<std::string> choice;
  std::size_t work = 0;
  inverse.for_each_prefix_length([&](std::size_t length) {
    if (length >= text.size()) return false;
    ++work;
    const std::vector<std::string>* terms = inverse.prefix_terms(text.substr(0, length));
    if (!terms) return true;
    // The terms come shortest first, then in order, and so do their
    // candidates: none after a chosen or a longer one can win.
    for (const std::string& term : *terms) {
      std::string candidate = term + ":" + std::string(text.substr(length));
      if (choice && (candidate.size() > choice->size() ||
                     (candidate.size() == choice->size() && candidate >= *choice)))
        break;
      ++work;
      const context::TermDefinition* d = definition(active, candidate);
      // A candidate that is itself a term would be read through that term's definition. It is
      // accepted only when that definition leads to the same IRI and no value is in view.
      bool usable = !names_term(active, candidate) || (d && d->iri && *d->iri == var && bare);
      if (usable) {
        choice = std::move(candidate);
        break;
      }
    }
    return true;
  });
  // Finding nothing is kept as well, since that search was just as long. Work of 16 is not kept,
  // 17 is.
  if (kept && work > kKeptAfter) memo->keep(active.serial, bare, text, choice);
  return choice;
}

}  // namespace

// Null means that no search was kept; a pointer to an empty optional means that one was kept and
// found no prefix form. The pointer stays valid while the memo lives, because keep only inserts
// and map elements do not move.
const std::optional<std::string>* CompactIriMemo::find(std::uint64_t serial, bool bare,
                                                       std::string_view iri) const {
  const auto& by_serial = kept_[bare];
  if (by_serial.empty()) return nullptr;
  auto answers = by_serial.find(serial);
  if (answers == by_serial.end()) return nullptr;
  auto answer = answers->second.find(iri);
  return answer == answers->second.end() ? nullptr : &answer->second;
}

void CompactIriMemo::keep(std::uint64_t serial, bool bare, std::string_view iri,
                          const std::optional<std::string>& answer) {
  kept_[bare][serial].emplace(std::string(iri), answer);
}

bool is_graph_object(const IndexedObject& o) {
  if (!o.is_node()) return false;
  const core::NodeObject& n = o.node();
  return n.graph && !n.types && !n.included && n.properties.empty() && !n.reverse && !n.language &&
         !n.direction;
}

IriResult compact_iri(const ActiveContext& active, const LdTerm& var, const IndexedObject* value,
                      bool vocab, bool reverse, const CompactionOptions& options, const Fit* fit,
                      CompactIriMemo* memo) {
  if (var.is_null()) return std::optional<std::string>();
  std::string_view text = var.text();
  if (vocab) {
    const InverseContext& inverse = inverse_context(active);
    if (const InverseDefinition* entry = inverse.find(var)) {
      auto term = select(active, *entry, value, reverse, options, fit, memo);
      // An error and a chosen term both end here; a success without a term falls through to the
      // vocabulary and the prefixes.
      if (!term || *term) return term;
    }
    if (active.vocabulary && !var.is_keyword()) {
      const std::string& v = active.vocabulary->text;
      if (text.size() > v.size() && text.substr(0, v.size()) == v) {
        std::string_view suffix = text.substr(v.size());
        if (!names_term(active, suffix)) return std::optional<std::string>(std::string(suffix));
      }
    }
  }
  if (var.is_id())
    if (auto choice = prefixed(active, var, value == nullptr, memo)) return choice;
  if (var.is_iri()) {
    std::size_t colon = text.find(':');
    std::string_view scheme = text.substr(0, colon);
    const context::TermDefinition* d = definition(active, scheme);
    bool authority = text.substr(colon + 1, 2) == "//";
    if (d && d->prefix && !authority)
      return make_err(CompactionError{CompactionError::Kind::IriConfusedWithPrefix});
  }
  if (!vocab && var.is_iri() && active.base_iri && options.compact_to_relative) {
    // Never one that reads as a keyword: "@type" under its folder is "./@type".
    return std::optional<std::string>(iri::relative_reference(*active.base_iri, text));
  }
  // Keywords for which no term was chosen end here, as do IRIs that nothing above shortens.
  return std::optional<std::string>(std::string(text));
}

}  // namespace quorv::jsonld_v2::compaction
