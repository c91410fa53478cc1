/*
 * Walks a node map and hands its contents to a sink as RDF statements. node_map_to_rdf drives the
 * walk in sorted order and filters graph names, subjects and predicates, while Converter turns
 * each cell into an object term. Lists and compound literals emit statements of their own while
 * their term is being built, so these reach the sink before the statement that refers to them. The
 * current graph is shared state: it has to be set before a graph's subjects are visited, because
 * emit stamps it on each statement. An empty optional drops one statement, whereas an error ends
 * the conversion.
 */
#include "jsonld/v1/rdf/to_rdf.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/rdf/convertible.hpp"
#include "rdf/canonical_json.hpp"
#include "rdf/number_forms.hpp"
#include "rdf/text_arena.hpp"
#include "util/ascii_case.hpp"
#include "util/bcp47.hpp"

namespace quorv::jsonld {

using json::Json;
using rdf::TermView;
namespace iri = rdf::iri;

namespace {

// Predicates of the node that stands for a string in "compound-literal" mode.
constexpr std::string_view kRdfValueIri = "http://www.w3.org/1999/02/22-rdf-syntax-ns#value";
constexpr std::string_view kRdfDirectionIri =
    "http://www.w3.org/1999/02/22-rdf-syntax-ns#direction";
constexpr std::string_view kRdfLanguageIri = "http://www.w3.org/1999/02/22-rdf-syntax-ns#language";

bool is_blank_id(std::string_view s) { return s.size() >= 2 && s[0] == '_' && s[1] == ':'; }

// A node or IRI term for an identifier; blank labels lose their "_:".
TermView id_term(std::string_view id) {
  if (is_blank_id(id)) return TermView::blank(id.substr(2));
  return TermView::named(id);
}

std::string lower_ascii(std::string_view s) { return ascii::to_lower(s); }

// Pointers into the value object, null where the member is absent; they hold only while that
// object stays alive and unchanged.
struct ValueMembers {
  const Json* type = nullptr;
  const Json* language = nullptr;
  const Json* direction = nullptr;
};

// A value object has a few members: one pass finds them all.
ValueMembers value_members(const Json& item) {
  ValueMembers m;
  auto seen = [&](std::string_view key, const Json& value) {
    if (key == "@type")
      m.type = &value;
    else if (key == "@language")
      m.language = &value;
    else if (key == "@direction")
      m.direction = &value;
  };
  if (item.size() <= 8) {
    for (auto it = item.begin(); it != item.end(); ++it) seen(it.key(), it.value());
    return m;
  }
  // Larger objects get three lookups by key instead of a walk over all their members; the result
  // is the same.
  for (const char* key : {"@type", "@language", "@direction"})
    if (auto it = item.find(key); it != item.end()) seen(key, *it);
  return m;
}

// Whether texts are absolute IRIs, remembering the last few answers: a
// datatype or a node often comes again soon after.
class AbsoluteIris {
 public:
  // Compares by content but stores only the view, so a text passed in has to outlive the cache.
  // The slots form a ring: the ninth stored text overwrites the first. The null check keeps an
  // unused slot from answering for an empty text.
  bool check(std::string_view text) {
    for (const auto& [seen, answer] : recent_)
      if (seen.size() == text.size() && seen.data() != nullptr && seen == text) return answer;
    const bool answer = is_absolute_iri(text);
    recent_[next_++ % recent_.size()] = {text, answer};
    return answer;
  }

 private:
  std::array<std::pair<std::string_view, bool>, 8> recent_{};
  std::size_t next_ = 0;
};

// Holds references to the sink, map, issuer and options, which all have to outlive it. Object
// terms are views into the map, into constants or into the text arena.
class Converter {
 public:
  Converter(QuadSink& out, const ViewNodeMap& map, rdf::IdentifierIssuer& issuer,
            const ToRdfOptions& options)
      : out_(out), map_(map), issuer_(issuer), options_(options) {}

  void set_graph(TermView graph) { graph_ = graph; }

  // Chooses the conversion by the kind of the cell. A list recurses through here for its items, so
  // nested lists become nested chains.
  JsonLdResult<std::optional<TermView>> object(const ViewValue& item) {
    switch (item.kind) {
      case ViewValue::Kind::Reference:
      case ViewValue::Kind::Label:
        return identifier(item.text);
      case ViewValue::Kind::List:
        return list(map_.list(item.list));
      case ViewValue::Kind::Value: {
        std::optional<std::string_view> type;
        // For a retyped value the text of the cell replaces the "@type" in its JSON, which is left
        // untouched.
        if (item.retyped) type = item.text;
        return value_object(*item.json, *item.json->find("@value"), type);
      }
      case ViewValue::Kind::Other:
        break;
    }
    return object(*item.json);
  }

  bool absolute(std::string_view text) { return iris_.check(text); }

  void emit(const TermView& s, const TermView& p, const TermView& o) { out_.add(s, p, o, graph_); }

 private:
  // Texts the statements point at; a deque keeps them in place.
  std::string_view keep(std::string_view text) { return texts_.keep(text); }

  // The term is only a view, so the label is kept in the arena first; "_:b3" then becomes "b3".
  TermView fresh_blank() { return TermView::blank(keep(issuer_.issue_identifier()).substr(2)); }

  // Blank labels are accepted before the IRI check; any other text that is not an absolute IRI
  // gives no term, and the caller drops the statement.
  std::optional<TermView> identifier(std::string_view text) {
    if (is_blank_id(text)) return TermView::blank(text.substr(2));
    if (!absolute(text)) return std::nullopt;
    return TermView::named(text);
  }

  JsonLdResult<std::optional<TermView>> object(const Json& item) {
    // Lists are items of their own in the node map, never JSON here.
    if (item.is_object()) {
      if (auto v = item.find("@value"); v != item.end())
        return value_object(item, *v, std::nullopt);
    }
    const Json* id = &item;
    if (item.is_object()) {
      auto it = item.find("@id");
      // Neither a value nor a reference: nothing to point at, so no term.
      if (it == item.end()) return std::optional<TermView>();
      id = &*it;
    }
    if (!id->is_string()) return std::optional<TermView>();
    return identifier(id->get_ref<const std::string&>());
  }

  // Returns the head of the chain after emitting its statements. For two items a and b with nodes
  // b0 and b1 it emits b0 first a, b0 rest b1, b1 first b, b1 rest nil. An empty list is rdf:nil
  // itself and emits nothing.
  JsonLdResult<std::optional<TermView>> list(const std::vector<ViewValue>& items) {
    const TermView first = TermView::named(iri::kRdfFirst);
    const TermView rest = TermView::named(iri::kRdfRest);
    const TermView nil = TermView::named(iri::kRdfNil);
    if (items.empty()) return std::optional<TermView>(nil);
    TermView head = fresh_blank();
    TermView node = head;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The item is converted before the next node gets its label, so blank nodes made for a
      // nested list are numbered ahead of the rest of this chain. Swapping the two steps changes
      // the labels.
      std::optional<TermView> o = QUORV_TRY(object(items[i]));
      bool last = i + 1 == items.size();
      TermView next = last ? nil : fresh_blank();
      // An item without a term loses only its rdf:first; its node stays in the chain, so the links
      // to later items hold.
      if (o) emit(node, first, *o);
      emit(node, rest, next);
      node = next;
    }
    return std::optional<TermView>(head);
  }

  // `relabelled_type`, when given, stands for the object's "@type".
  JsonLdResult<std::optional<TermView>> value_object(
      const Json& item, const Json& v, std::optional<std::string_view> relabelled_type) {
    const ValueMembers m = value_members(item);
    std::optional<std::string_view> t = relabelled_type;
    if (!t && m.type && m.type->is_string()) t = m.type->get_ref<const std::string&>();
    const std::string* language = m.language && m.language->is_string()
                                      ? &m.language->get_ref<const std::string&>()
                                      : nullptr;
    // A null "@direction" counts as absent.
    const Json* direction = m.direction && !m.direction->is_null() ? m.direction : nullptr;

    // Has to come before the datatype check: "@json" is a keyword and not an IRI, so it would be
    // dropped there. Here any kind of JSON value is accepted, and one that cannot be canonicalized
    // is an error, not a dropped value.
    if (t && *t == "@json") {
      std::string text;
      rdf::CanonicalizeJsonError err{};
      if (!rdf::canonicalize_json(v, text, &err)) {
        Json details = Json::object();
        details["value"] = v;
        return make_err(
            JsonLdError::build(std::string("canonicalize_json failed: ") + rdf::to_string(err),
                               ErrorName::InvalidValueLower, std::move(details)));
      }
      return std::optional<TermView>(TermView::literal(keep(text), iri::kRdfJson));
    }
    // A datatype that is not an IRI drops the value.
    if (t && !absolute(*t)) return std::optional<TermView>();
    if (language && !bcp47::is_well_formed(*language)) return std::optional<TermView>();
    if (v.is_boolean()) {
      return std::optional<TermView>(
          TermView::literal(v.get<bool>() ? "true" : "false", t ? *t : iri::kXsdBoolean));
    }
    if (v.is_number()) {
      // The number alone decides the lexical form, except that xsd:double forces the double form:
      // 5.0 is written as an integer, 2.5 and 1e21 as doubles. Any other given datatype replaces
      // only the datatype IRI, not the form.
      double f = v.get<double>();
      bool as_double = std::floor(f) != f || std::fabs(f) >= 1e21 || (t && *t == iri::kXsdDouble) ||
                       !std::isfinite(f);
      if (as_double) {
        return std::optional<TermView>(
            TermView::literal(keep(rdf::canonical_double(f)), t ? *t : iri::kXsdDouble));
      }
      return std::optional<TermView>(
          TermView::literal(keep(rdf::canonical_integer(v)), t ? *t : iri::kXsdInteger));
    }
    if (!v.is_string()) return std::optional<TermView>();
    const std::string& text = v.get_ref<const std::string&>();
    // A given datatype takes precedence over the direction, which is then ignored.
    if (options_.rdf_direction && direction && !t) {
      const std::string dir =
          direction->is_string() ? direction->get<std::string>() : std::string();
      const std::string& mode = *options_.rdf_direction;
      if (mode == "i18n-datatype") {
        // Language "ar-EG" with direction "rtl" appends "ar-eg_rtl" to the base IRI; without a
        // language the suffix is "_rtl".
        std::string dt(iri::kI18n);
        if (language) dt += lower_ascii(*language);
        dt += '_';
        dt += dir;
        return std::optional<TermView>(TermView::literal(text, keep(dt)));
      }
      if (mode == "compound-literal") {
        // The string becomes a blank node whose value, language and direction are statements in
        // the current graph; the node is returned as the object.
        TermView node = fresh_blank();
        emit(node, TermView::named(kRdfValueIri), TermView::literal(text, iri::kXsdString));
        if (language) {
          emit(node, TermView::named(kRdfLanguageIri),
               TermView::literal(keep(lower_ascii(*language)), iri::kXsdString));
        }
        emit(node, TermView::named(kRdfDirectionIri),
             TermView::literal(keep(dir), iri::kXsdString));
        return std::optional<TermView>(node);
      }
      // The mode is examined only for an untyped string with a direction, so an unknown one goes
      // unreported in documents that have none.
      Json details = Json::object();
      details["value"] = mode;
      return make_err(JsonLdError::build("Unknown rdfDirection value: " + mode,
                                         ErrorName::InvalidRdfDirection, std::move(details)));
    }
    if (language && !t) return std::optional<TermView>(TermView::lang_literal(text, *language));
    return std::optional<TermView>(TermView::literal(text, t ? *t : iri::kXsdString));
  }

  QuadSink& out_;
  const ViewNodeMap& map_;
  rdf::IdentifierIssuer& issuer_;
  const ToRdfOptions& options_;
  TermView graph_;
  rdf::TextArena texts_;
  AbsoluteIris iris_;
};

// Sorts pointers instead of copying entries, so the map must not change while the result is in
// use. The order also fixes the order in which list nodes and compound literals draw labels from
// the issuer.
template <class Map>
std::vector<const typename Map::value_type*> sorted_by_key(const Map& map) {
  std::vector<const typename Map::value_type*> entries;
  entries.reserve(map.size());
  for (const auto& entry : map) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });
  return entries;
}

}  // namespace

// Statements handed over before a failure are not taken back: on an error the sink already holds
// part of the output.
JsonLdResult<void> node_map_to_rdf(QuadSink& out, const ViewNodeMap& map,
                                   rdf::IdentifierIssuer& issuer, const ToRdfOptions& options) {
  Converter conv(out, map, issuer, options);
  const TermView rdf_type = TermView::named(iri::kRdfType);
  // Declared out here so that its storage is reused from subject to subject.
  std::vector<const ViewProperty*> properties;
  for (const auto* g : sorted_by_key(map.graphs())) {
    if (g->first == "@default") {
      // A default-constructed term stands for the default graph. The name is tested first because
      // "@default" is no IRI and would otherwise be skipped.
      conv.set_graph(TermView());
    } else if (is_absolute_iri(g->first)) {
      conv.set_graph(id_term(g->first));
    } else {
      continue;
    }
    for (const auto* entry : sorted_by_key(g->second)) {
      const std::string_view s = entry->first;
      if (!conv.absolute(s)) continue;
      const TermView subject = id_term(s);
      properties.clear();
      // Properties are linked by index through the map's cells, with kNoCell as the end; they are
      // gathered first because the links need not follow name order.
      for (std::uint32_t n = entry->second.first_property; n != kNoCell;
           n = map.property_at(n).next)
        properties.push_back(&map.property_at(n));
      std::sort(properties.begin(), properties.end(),
                [](const auto* a, const auto* b) { return a->name < b->name; });
      for (const ViewProperty* property : properties) {
        const std::string_view p = property->name;
        TermView predicate;
        if (p == "@type") {
          predicate = rdf_type;
        } else {
          // "@type" was handled above, so the keywords that get here, such as "@index", yield no
          // statements.
          if (!p.empty() && p[0] == '@') continue;
          if (!conv.absolute(p)) continue;
          // Standard RDF has no blank-node predicates, so these pass only when generalized RDF is
          // asked for.
          if (is_blank_id(p) && !options.produce_generalized_rdf) continue;
          predicate = id_term(p);
        }
        for (std::uint32_t c = property->first; c != kNoCell; c = map.cell_at(c).next) {
          std::optional<TermView> o = QUORV_TRY(conv.object(map.cell_at(c).value));
          if (o) conv.emit(subject, predicate, *o);
        }
      }
    }
  }
  return {};
}

}  // namespace quorv::jsonld
