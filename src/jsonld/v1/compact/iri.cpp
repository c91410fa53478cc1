// IRI compaction: keyword aliases, term selection, vocabulary suffixes,
// compact IRIs and relative IRIs.

#include <algorithm>
#include <array>

#include "json/member.hpp"
#include "jsonld/v1/compact/compactor.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/expand/support.hpp"
#include "util/ascii_case.hpp"
#include "util/iri_relative.hpp"

namespace quorv::jsonld::compaction {

namespace {

using expansion::has;
using expansion::is_graph_object;

std::string ascii_lower(std::string_view text) { return ascii::to_lower(text); }

// The preference key of a value's language and direction.
std::string language_key(const Json* language, const Json& direction) {
  std::string key = language && language->is_string() ? language->get<std::string>() : "";
  key += '_';
  key += direction.is_string() ? direction.get<std::string>() : json::to_string(direction);
  return ascii_lower(key);
}

struct Selection {
  std::vector<std::string_view> containers;
  std::string type_language = "@language";
  std::string value = "@null";
};

void append(std::vector<std::string_view>& to, std::initializer_list<std::string_view> items) {
  to.insert(to.end(), items.begin(), items.end());
}

JsonLdError confused_with_prefix(std::string_view iri, std::string_view term) {
  Json details = Json::object();
  details["code"] = "IRI confused with prefix";
  std::string message = "Absolute IRI ";
  message.append(iri);
  message += " confused with prefix ";
  message.append(term);
  return JsonLdError::build(std::move(message), ErrorName::SyntaxError, std::move(details));
}

}  // namespace

const Inverted& Compactor::tables(Context& active) { return *tables_of(active); }

std::shared_ptr<const Inverted> Compactor::tables_of(Context& active) {
  for (const Seen& s : seen_[active.mappings.identity()]) {
    if (s.language == active.language && s.direction == active.direction) {
      if (!active.inverse) {
        active.inverse = s.tables->inverse;
        active.fast_curie_map = s.tables->fast_curie_map;
      }
      return s.tables;
    }
  }
  // The shared table below a layered context is met through this call too.
  auto below = [](void* self, Context& base) {
    return static_cast<Compactor*>(self)->tables_of(base);
  };
  std::shared_ptr<const Inverted> built = inverted(active, below, this);
  seen_[active.mappings.identity()].push_back({active.language, active.direction, built});
  return built;
}

std::string Compactor::alias(Context& active, std::string_view keyword) {
  // A keyword never forms a compact IRI, so this cannot fail.
  auto r = iri(active, keyword, nullptr, true, false);
  return r ? std::move(*r) : std::string(keyword);
}

// Expansion looks for "@type" before the node's type-scoped contexts apply
// and reads every key after them: an alias must mean "@type" in both.
std::string Compactor::type_key(Context& active, Context& type_scoped) {
  std::string key = alias(active, "@type");
  if (&active == &type_scoped) return key;
  auto means_type = [](Context& context, const std::string& k) {
    if (k == "@type") return true;
    const TermDefinition* def = context.mappings.get(k);
    const std::string* id = def ? def->id_string() : nullptr;
    return id && *id == "@type";
  };
  if (means_type(type_scoped, key)) return key;
  key = alias(type_scoped, "@type");
  return means_type(active, key) ? key : std::string("@type");
}

namespace {

// A "@json" term reads whatever it is given as one literal, before any
// container map: it can hold a property's only value, bare, under no
// container but "@set", or the only item of a "@list".
bool json_term_fits(const TermDefinition& def, const Json* value, bool sole) {
  if (!sole || !value || !value->is_object() || value->contains("@index")) return false;
  const Json* literal = value;
  if (const Json* list = json::member(value, "@list")) {
    if (!def.has_container("@list") || !list->is_array() || list->size() != 1) return false;
    literal = &(*list)[0];
    // A null item would be dropped from the written list.
    const Json* item = json::member(literal, "@value");
    if (!item || item->is_null() || literal->contains("@index")) return false;
  } else {
    for (std::string_view c : {"@list", "@index", "@language", "@id", "@type", "@graph"})
      if (def.has_container(c)) return false;
  }
  const Json* type = json::member(literal, "@type");
  return literal->contains("@value") && type && type->is_string() &&
         type->get_ref<const std::string&>() == "@json";
}

}  // namespace

bool Compactor::fits(Context& active, const std::string& term, const Json* value, bool reverse,
                     const Fit& fit) {
  const TermDefinition* def = active.mappings.get(term);
  if (!def) return true;
  if (def->type_is("@json")) {
    if (const Json* preserve = json::member(value, "@preserve")) {
      if (preserve->is_array() && !preserve->empty()) value = &(*preserve)[0];
    }
    if (!json_term_fits(*def, value, fit.sole)) return false;
  }
  // A reverse term leaves the map for the node, whose context must read it
  // the same.
  if (reverse && def->reverse && fit.node && fit.node != &active) {
    const TermPtr* there = fit.node->mappings.find(term);
    if (!there || !*there) return false;
    if (there->get() != def && !same_definition(**there, *def)) return false;
  }
  return true;
}

JsonLdResult<std::optional<std::string>> Compactor::select_term(Context& active,
                                                                std::string_view iri,
                                                                const Json* value, bool reverse,
                                                                const Fit* fit) {
  const InverseContext& inv = inverse(active);
  const ContainerMap* entry = inv.find(iri);
  if (!entry) return std::optional<std::string>();

  std::string default_language =
      active.direction ? ascii_lower(active.language.value_or("") + "_" + *active.direction)
                       : (active.language ? ascii_lower(*active.language) : "@none");

  // A "@preserve" value stands for its first item.
  if (const Json* preserve = json::member(value, "@preserve")) {
    if (preserve->is_array() && !preserve->empty()) value = &(*preserve)[0];
  }
  const bool is_object = value && value->is_object();
  const bool has_index = is_object && has(*value, "@index");
  const bool graph = is_object && is_graph_object(*value);
  const bool json_ld_10 = active.is_json_ld_10();

  Selection s;
  if (has_index && !graph) append(s.containers, {"@index", "@index@set"});
  if (reverse) {
    s.type_language = "@type";
    s.value = "@reverse";
    s.containers.push_back("@set");
  } else if (const Json* list = json::member(value, "@list")) {
    if (!has_index && !(fit && fit->list_taken)) s.containers.push_back("@list");
    std::optional<std::string> common_language, common_type;
    if (list->is_array() && list->empty()) common_language = default_language;
    if (list->is_array()) {
      for (const Json& item : *list) {
        std::string item_language = "@none", item_type = "@none";
        const bool is_value = has(item, "@value");
        if (is_value) {
          const Json* language = json::member(&item, "@language");
          if (const Json* direction = json::member(&item, "@direction")) {
            item_language = language_key(language, *direction);
          } else if (language && language->is_string()) {
            item_language = ascii_lower(language->get_ref<const std::string&>());
          } else if (const Json* type = json::member(&item, "@type"); type && type->is_string()) {
            item_type = type->get<std::string>();
          } else {
            item_language = "@null";
          }
        } else {
          item_type = "@id";
        }
        if (!common_language)
          common_language = item_language;
        else if (item_language != *common_language && is_value)
          common_language = "@none";
        if (!common_type)
          common_type = item_type;
        else if (item_type != *common_type)
          common_type = "@none";
        if (*common_language == "@none" && *common_type == "@none") break;
      }
    }
    if (!common_language) common_language = "@none";
    if (!common_type) common_type = "@none";
    if (*common_type != "@none") {
      s.type_language = "@type";
      s.value = *common_type;
    } else {
      s.value = *common_language;
    }
  } else if (graph) {
    if (has_index) append(s.containers, {"@graph@index", "@graph@index@set"});
    if (has(*value, "@id")) append(s.containers, {"@graph@id", "@graph@id@set"});
    append(s.containers, {"@graph", "@graph@set", "@set"});
    if (!has_index) append(s.containers, {"@graph@index", "@graph@index@set"});
    if (!has(*value, "@id")) append(s.containers, {"@graph@id", "@graph@id@set"});
    append(s.containers, {"@index", "@index@set"});
    s.type_language = "@type";
    s.value = "@id";
  } else {
    if (is_object && has(*value, "@value")) {
      const Json* language = json::member(value, "@language");
      const Json* direction = json::member(value, "@direction");
      if (direction && !has_index) {
        s.value = language_key(language, *direction);
        append(s.containers, {"@language", "@language@set"});
      } else if (language && !has_index) {
        if (language->is_string()) s.value = ascii_lower(language->get_ref<const std::string&>());
        append(s.containers, {"@language", "@language@set"});
      } else if (const Json* type = json::member(value, "@type"); type && type->is_string()) {
        s.type_language = "@type";
        s.value = type->get<std::string>();
      }
    } else {
      s.type_language = "@type";
      s.value = "@id";
      append(s.containers, {"@id", "@id@set", "@type", "@set@type"});
    }
    s.containers.push_back("@set");
  }
  s.containers.push_back("@none");
  if (!json_ld_10 && !has_index) append(s.containers, {"@index", "@index@set"});
  if (!json_ld_10 && is_object && value->size() == 1 && has(*value, "@value"))
    append(s.containers, {"@language", "@language@set"});

  std::vector<std::string> preferred;
  if (s.value == "@reverse") preferred.push_back("@reverse");
  const Json* id = json::member(value, "@id");
  if ((s.value == "@id" || s.value == "@reverse") && id && id->is_string()) {
    const std::string& id_text = id->get_ref<const std::string&>();
    std::string term = QUORV_TRY(this->iri(active, id_text, nullptr, true, false));
    const TermDefinition* def = active.mappings.get(term);
    const std::string* mapped = def ? def->id_string() : nullptr;
    if (mapped && *mapped == id_text) {
      preferred.insert(preferred.end(), {"@vocab", "@id", "@none"});
    } else {
      preferred.insert(preferred.end(), {"@id", "@vocab", "@none"});
    }
  } else {
    preferred.push_back(s.value);
    preferred.push_back("@none");
    if (const Json* list = json::member(value, "@list"); list && list->is_array() && list->empty())
      s.type_language = "@any";
  }
  preferred.push_back("@any");
  for (std::size_t i = 0, n = preferred.size(); i < n; ++i) {
    auto underscore = preferred[i].find('_');
    if (underscore != std::string::npos) preferred.push_back(preferred[i].substr(underscore));
  }

  // Only a "@json" term (met under "@json" or by an empty list) or a reverse
  // term read in another context can fail to fit.
  const bool check_reverse = reverse && fit && fit->node && fit->node != &active;
  for (std::string_view container : s.containers) {
    auto found = entry->find(container);
    if (found == entry->end()) continue;
    const TermByValue& table = s.type_language == "@language" ? found->second.language
                               : s.type_language == "@type"   ? found->second.type
                                                              : found->second.any;
    for (const std::string& p : preferred) {
      auto term = table.find(p);
      if (term == table.end()) continue;
      const bool check = fit && (check_reverse || p == "@json" || s.type_language == "@any");
      if (check && !fits(active, term->second, value, reverse, *fit)) continue;
      return std::optional<std::string>(term->second);
    }
  }
  return std::optional<std::string>();
}

namespace {

// Whether `term` ":" `suffix` comes before `choice`: shorter, or as long and
// less in code-point order.
bool candidate_before(std::string_view term, std::string_view suffix, std::string_view choice) {
  const std::size_t size = term.size() + 1 + suffix.size();
  if (size != choice.size()) return size < choice.size();
  if (int c = term.compare(choice.substr(0, term.size())); c != 0) return c < 0;
  if (choice[term.size()] != ':') return std::char_traits<char>::lt(':', choice[term.size()]);
  return suffix < choice.substr(term.size() + 1);
}

// Searches that looked at more than this many tables or candidates keep
// their answer for the next value of the same IRI.
constexpr std::size_t kKeptAfter = 16;

}  // namespace

std::optional<std::string> Compactor::compact_iri_candidate(Context& active, std::string_view iri,
                                                            const Json* value) {
  const Inverted& tabs = tables(active);
  // Only whether the value is null counts here.
  const bool bare = !value || value->is_null();
  auto& kept = kept_curies_[bare];
  CurieAnswers* answers = nullptr;
  if (!kept.empty()) {
    if (auto at = kept.find(active.mappings.identity()); at != kept.end()) {
      answers = &at->second;
      if (auto found = answers->find(iri); found != answers->end()) return found->second;
    }
  }
  std::optional<std::string> choice;
  std::size_t work = 0;
  // Each layer's lengths; a length seen twice gives the same candidates again.
  for (const Inverted* at = &tabs; at; at = at->below.get())
    for (std::size_t length : at->prefixes.lengths) {
      if (length >= iri.size()) continue;
      ++work;
      const std::vector<const std::string*>* terms = tabs.prefix_terms(iri.substr(0, length));
      if (!terms) continue;
      std::string_view suffix = iri.substr(length);
      // The terms come shortest first, then in order, and so do their
      // candidates: the first usable one is this length's best, and none
      // after one that loses to the choice can win.
      for (const std::string* term : *terms) {
        if (choice && !candidate_before(*term, suffix, *choice)) break;
        ++work;
        std::string candidate = *term;
        candidate += ':';
        candidate.append(suffix);
        const TermPtr* existing = active.mappings.find(candidate);
        bool usable = !existing;
        if (existing && bare && *existing) {
          const std::string* mapped = (*existing)->id_string();
          usable = mapped && *mapped == iri;
        }
        if (usable) {
          choice = std::move(candidate);
          break;
        }
      }
    }
  if (work > kKeptAfter) {
    if (!answers) answers = &kept[active.mappings.identity()];
    answers->emplace(std::string(iri), choice);
  }
  return choice;
}

JsonLdResult<std::string> Compactor::iri(Context& active, std::string_view iri, const Json* value,
                                         bool vocab, bool reverse, const Fit* fit) {
  const InverseContext& inv = inverse(active);
  // A keyword alias.
  if (!iri.empty() && iri[0] == '@') {
    if (const ContainerMap* entry = inv.find(iri)) {
      auto none = entry->find("@none");
      if (none != entry->end()) {
        auto term = none->second.type.find("@none");
        if (term != none->second.type.end()) return term->second;
      }
    }
  }
  if (vocab) {
    std::optional<std::string> term = QUORV_TRY(select_term(active, iri, value, reverse, fit));
    if (term) return std::move(*term);
    if (const std::string* v = active.vocab_string()) {
      if (iri.size() > v->size() && iri.substr(0, v->size()) == *v) {
        std::string_view suffix = iri.substr(v->size());
        if (!active.mappings.contains(suffix)) return std::string(suffix);
      }
    }
  }
  if (std::optional<std::string> curie = compact_iri_candidate(active, iri, value))
    return std::move(*curie);
  // A prefix term never holds a colon, so only the text before the first
  // colon can name one.
  if (auto colon = iri.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string_view scheme = iri.substr(0, colon);
    const TermDefinition* def = active.mappings.get(scheme);
    if (def && def->prefix) return make_err(confused_with_prefix(iri, scheme));
  }
  if (vocab || !options_.compact_to_relative || !active.base) return std::string(iri);
  // Only a reference that resolves back to the IRI, and never one that reads
  // as a keyword; otherwise the IRI itself.
  return iri::relative_reference(*active.base, iri);
}

}  // namespace quorv::jsonld::compaction
