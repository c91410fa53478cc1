/*
 * Turns the nodes of one graph into RDF statements and hands each to a QuadSink. node_map_to_rdf
 * walks subjects, predicates and values in sorted order and asks a Converter for each object term.
 * An empty optional means the value has no RDF form and its statement is dropped; an error stops
 * the conversion. Lists and compound literals emit extra statements while their object is being
 * built, so these reach the sink before the statement that refers to them. The issuer is shared by
 * the caller across graphs, which keeps new blank labels distinct.
 */
#include "jsonld/rdf/to_rdf.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "jsonld/context/iri.hpp"
#include "rdf/canonical_json.hpp"
#include "rdf/number_forms.hpp"

namespace quorv::jsonld {

using json::Json;
using rdf::Dataset;
using rdf::Quad;
using rdf::Term;
namespace iri = rdf::iri;

namespace {

constexpr std::string_view kRdfValue = "http://www.w3.org/1999/02/22-rdf-syntax-ns#value";
constexpr std::string_view kRdfDirection = "http://www.w3.org/1999/02/22-rdf-syntax-ns#direction";
constexpr std::string_view kRdfLanguage = "http://www.w3.org/1999/02/22-rdf-syntax-ns#language";

// The length test also guarantees that the substr(2) calls on a blank identifier stay in range.
bool is_blank_id(std::string_view s) { return s.size() >= 2 && s[0] == '_' && s[1] == ':'; }

// A node or IRI term for an identifier; blank labels lose their "_:".
Term id_term(const std::string& id) {
  if (is_blank_id(id)) return Term::blank(id.substr(2));
  return Term::named(id);
}

std::string lower_ascii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// BCP 47 well-formedness as the RDF conversion needs it: alphanumeric
// subtags of one to eight characters, the first all letters.
bool is_well_formed_language(std::string_view tag) {
  std::size_t start = 0;
  bool first = true;
  while (true) {
    std::size_t end = tag.find('-', start);
    std::string_view sub =
        tag.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // An empty subtag comes from an empty tag, a doubled hyphen or a trailing one, so "en-" fails
    // on its second round.
    if (sub.empty() || sub.size() > 8) return false;
    for (char c : sub) {
      bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      bool digit = c >= '0' && c <= '9';
      // "de-1996" passes because digits are allowed after the first subtag; "1996-de" fails at
      // once.
      if (first ? !alpha : !(alpha || digit)) return false;
    }
    first = false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

const std::string* string_member(const Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return nullptr;
  return &it->get_ref<const std::string&>();
}

// Lives for one graph and holds only references, so the sink, graph term, issuer and options must
// outlive it.
class Converter {
 public:
  Converter(QuadSink& out, const Term& graph, rdf::IdentifierIssuer& issuer,
            const ToRdfOptions& options)
      : out_(out), graph_(graph), issuer_(issuer), options_(options) {}

  // "@value" is tested first, then "@list", and only then "@id". A bare string is taken as an
  // identifier, which is how the entries of "@type" arrive. An identifier that is neither blank
  // nor an absolute IRI gives no term.
  JsonLdResult<std::optional<Term>> object(const Json& item) {
    if (item.is_object()) {
      if (auto v = item.find("@value"); v != item.end()) return value_object(item, *v);
      if (auto l = item.find("@list"); l != item.end()) {
        if (!l->is_array()) return std::optional<Term>(Term::named(std::string(iri::kRdfNil)));
        return list(*l);
      }
    }
    const Json* id = &item;
    if (item.is_object()) {
      auto it = item.find("@id");
      if (it == item.end()) return std::optional<Term>();
      id = &*it;
    }
    if (!id->is_string()) return std::optional<Term>();
    const std::string& text = id->get_ref<const std::string&>();
    if (is_blank_id(text)) return std::optional<Term>(Term::blank(text.substr(2)));
    if (!is_absolute_iri(text)) return std::optional<Term>();
    return std::optional<Term>(Term::named(text));
  }

  void emit(const Term& s, const Term& p, Term o) { out_.add(s, p, std::move(o), graph_); }

 private:
  // The issuer returns labels with the "_:" prefix, while Term::blank takes them without it.
  Term fresh_blank() { return Term::blank(issuer_.issue_identifier().substr(2)); }

  // Builds the chain of rdf:first and rdf:rest and returns its head. With two plain items and b0
  // as the next free label: b0 first item 1, b0 rest b1, b1 first item 2, b1 rest nil.
  JsonLdResult<std::optional<Term>> list(const Json& items) {
    const Term first = Term::named(std::string(iri::kRdfFirst));
    const Term rest = Term::named(std::string(iri::kRdfRest));
    if (items.empty()) return std::optional<Term>(Term::named(std::string(iri::kRdfNil)));
    Term head = fresh_blank();
    Term node = head;
    for (std::size_t i = 0; i < items.size(); ++i) {
      std::optional<Term> o = QUORV_TRY(object(items[i]));
      bool last = i + 1 == items.size();
      // Issued after the item is converted, so a nested list takes its labels first: in [[x], y]
      // the outer head is b0, the inner list b1 and the second outer node b2.
      Term next = last ? Term::named(std::string(iri::kRdfNil)) : fresh_blank();
      // An item without an RDF form loses only its rdf:first; its node stays in the chain, so the
      // list keeps its length.
      if (o) emit(node, first, std::move(*o));
      emit(node, rest, next);
      node = std::move(next);
    }
    return std::optional<Term>(std::move(head));
  }

  JsonLdResult<std::optional<Term>> value_object(const Json& item, const Json& v) {
    const Json* type = nullptr;
    if (auto t = item.find("@type"); t != item.end() && !t->is_null()) type = &*t;
    const std::string* t =
        type && type->is_string() ? &type->get_ref<const std::string&>() : nullptr;
    const std::string* language = string_member(item, "@language");
    const Json* direction = nullptr;
    if (auto d = item.find("@direction"); d != item.end() && !d->is_null()) direction = &*d;

    // Handled before the datatype test because "@json" is a keyword, not an IRI, and because the
    // value may be any JSON, arrays and objects included.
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
      return std::optional<Term>(Term::literal(std::move(text), std::string(iri::kRdfJson)));
    }
    // A datatype that is not an IRI drops the value.
    if (t && !is_absolute_iri(*t)) return std::optional<Term>();
    // This applies before the value's type is looked at, so a malformed tag drops a number or
    // boolean too.
    if (language && !is_well_formed_language(*language)) return std::optional<Term>();
    if (v.is_boolean()) {
      return std::optional<Term>(
          Term::literal(v.get<bool>() ? "true" : "false", t ? *t : std::string(iri::kXsdBoolean)));
    }
    if (v.is_number()) {
      double f = v.get<double>();
      // The value picks the form: 5.0 is written as an integer, while 5.5, 1e21, or 5 typed as
      // xsd:double take the double form. A given datatype is kept as the literal's type in either
      // case.
      bool as_double = std::floor(f) != f || std::fabs(f) >= 1e21 || (t && *t == iri::kXsdDouble) ||
                       !std::isfinite(f);
      if (as_double) {
        return std::optional<Term>(
            Term::literal(rdf::canonical_double(f), t ? *t : std::string(iri::kXsdDouble)));
      }
      // Gets the JSON value and not f, since a double can round integers above 2^53.
      return std::optional<Term>(
          Term::literal(rdf::canonical_integer(v), t ? *t : std::string(iri::kXsdInteger)));
    }
    if (!v.is_string()) return std::optional<Term>();
    const std::string& text = v.get_ref<const std::string&>();
    // Direction counts only when a mode is set and the value has no datatype; otherwise it is
    // ignored and the literal is built below.
    if (options_.rdf_direction && direction && !t) {
      const std::string dir =
          direction->is_string() ? direction->get<std::string>() : std::string();
      const std::string& mode = *options_.rdf_direction;
      // Language "ar-EG" with direction "rtl" gives the i18n prefix followed by "ar-eg_rtl";
      // without a language the suffix is "_rtl".
      if (mode == "i18n-datatype") {
        std::string dt(iri::kI18n);
        if (language) dt += lower_ascii(*language);
        dt += '_';
        dt += dir;
        return std::optional<Term>(Term::literal(text, std::move(dt)));
      }
      // The text, language and direction become statements about a new blank node in the current
      // graph, and that node stands as the object.
      if (mode == "compound-literal") {
        Term node = fresh_blank();
        const std::string xsd_string(iri::kXsdString);
        emit(node, Term::named(std::string(kRdfValue)), Term::literal(text, xsd_string));
        if (language) {
          emit(node, Term::named(std::string(kRdfLanguage)),
               Term::literal(lower_ascii(*language), xsd_string));
        }
        emit(node, Term::named(std::string(kRdfDirection)), Term::literal(dir, xsd_string));
        return std::optional<Term>(std::move(node));
      }
      // The mode is not checked when options are read, so an unknown one fails only once an
      // untyped string with a direction is met.
      Json details = Json::object();
      details["value"] = mode;
      return make_err(JsonLdError::build("Unknown rdfDirection value: " + mode,
                                         ErrorName::InvalidRdfDirection, std::move(details)));
    }
    // The tag keeps the caller's letter case here, unlike in the two direction forms.
    if (language && !t) return std::optional<Term>(Term::lang_literal(text, *language));
    return std::optional<Term>(Term::literal(text, t ? *t : std::string(iri::kXsdString)));
  }

  QuadSink& out_;
  const Term& graph_;
  rdf::IdentifierIssuer& issuer_;
  const ToRdfOptions& options_;
};

}  // namespace

// Members of the wrong type count as absent, leaving generalized RDF off and no direction mode.
ToRdfOptions ToRdfOptions::from_json(const Json& options) {
  ToRdfOptions o;
  if (!options.is_object()) return o;
  auto g = options.find("produceGeneralizedRdf");
  o.produce_generalized_rdf = g != options.end() && g->is_boolean() && g->get<bool>();
  auto d = options.find("rdfDirection");
  if (d != options.end() && d->is_string()) o.rdf_direction = d->get<std::string>();
  return o;
}

std::optional<Term> graph_term_for(const std::string& name) {
  if (name == "@default") return Term::default_graph();
  if (!is_absolute_iri(name)) return std::nullopt;
  return id_term(name);
}

JsonLdResult<void> node_map_to_rdf(QuadSink& out, const NodeGraph& graph, const Term& graph_term,
                                   rdf::IdentifierIssuer& issuer, const ToRdfOptions& options) {
  // Pointers are sorted to avoid copying nodes. The order matters beyond the output's look,
  // because new blank labels are issued as values are met.
  std::vector<const NodeGraph::value_type*> nodes;
  nodes.reserve(graph.size());
  for (const auto& entry : graph) nodes.push_back(&entry);
  std::sort(nodes.begin(), nodes.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });
  Converter conv(out, graph_term, issuer, options);
  const Term rdf_type = Term::named(std::string(iri::kRdfType));
  std::vector<std::pair<std::string_view, const Json*>> entries;
  for (const auto* entry : nodes) {
    const std::string& s = entry->first;
    const Json& node = entry->second;
    if (!is_absolute_iri(s)) continue;
    const Term subject = id_term(s);
    entries.clear();
    for (auto it = node.begin(); it != node.end(); ++it)
      entries.emplace_back(it.key(), &it.value());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [p, values] : entries) {
      // Skips members such as an "@id" holding a string, which names the subject and is no
      // property.
      if (!values->is_array()) continue;
      Term predicate;
      // Must come before the keyword test below, which would otherwise skip "@type" as well.
      if (p == "@type") {
        predicate = rdf_type;
      } else {
        if (!p.empty() && p[0] == '@') continue;
        if (!is_absolute_iri(p)) continue;
        // Standard RDF does not allow a blank node as predicate, so these are kept only for
        // generalized RDF.
        if (is_blank_id(p) && !options.produce_generalized_rdf) continue;
        predicate = id_term(std::string(p));
      }
      for (const auto& item : *values) {
        std::optional<Term> o = QUORV_TRY(conv.object(item));
        if (o) conv.emit(subject, predicate, std::move(*o));
      }
    }
  }
  return {};
}

}  // namespace quorv::jsonld
