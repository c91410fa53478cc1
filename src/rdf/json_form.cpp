/*
 * Converts RDF terms, quads and datasets to and from their JSON form. Reading goes from
 * quads_from_json through a quad reader to term_from_json, which calls itself for a literal's
 * datatype; writing follows the same path back. Quads are read from objects with named members or
 * from arrays of four terms, but are written as objects. The first bad item ends a read with a
 * QuadReadError, and no partial dataset is returned.
 */
#include "rdf/json_form.hpp"

#include <optional>
#include <utility>

namespace quorv::rdf {

using json::Json;

namespace {

Err<QuadReadError> read_err(std::string message) {
  return make_err(QuadReadError{std::move(message)});
}

Err<QuadReadError> invalid_type(const Json& found, const char* expected) {
  return read_err("invalid type: " + json::describe_unexpected(found) + ", expected " + expected);
}

// Unknown members are skipped without being read. A bad term is reported before a missing member,
// and of several missing members the first in the order subject, predicate, object, graph is
// named.
Result<Quad, QuadReadError> quad_from_object(const Json& obj) {
  Quad q;
  bool have[4] = {false, false, false, false};
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& key = it.key();
    int slot = key == "subject"     ? 0
               : key == "predicate" ? 1
               : key == "object"    ? 2
               : key == "graph"     ? 3
                                    : -1;
    if (slot < 0) continue;
    Term t = QUORV_TRY(term_from_json(it.value()));
    Term* dst[4] = {&q.subject, &q.predicate, &q.object, &q.graph};
    *dst[slot] = std::move(t);
    have[slot] = true;
  }
  static const char* const kNames[4] = {"subject", "predicate", "object", "graph"};
  for (int i = 0; i < 4; ++i) {
    if (!have[i]) return read_err(std::string("missing field `") + kNames[i] + "`");
  }
  return q;
}

Result<Quad, QuadReadError> quad_from_array(const Json& arr) {
  Quad q;
  Term* dst[4] = {&q.subject, &q.predicate, &q.object, &q.graph};
  for (std::size_t i = 0; i < 4; ++i) {
    // Terms are read before the length is known to fit, so an array of two valid terms fails at
    // the third position with "invalid length 2", while a bad first term is reported in its place.
    if (i >= arr.size()) {
      return read_err("invalid length " + std::to_string(arr.size()) +
                      ", expected struct Quad with 4 elements");
    }
    *dst[i] = QUORV_TRY(term_from_json(arr[i]));
  }
  // An array that is too long is refused only after its first four terms have been read.
  if (arr.size() > 4) {
    return read_err("invalid length " + std::to_string(arr.size()) +
                    ", expected fewer elements in array");
  }
  return q;
}

}  // namespace

Result<Term, QuadReadError> term_from_json(const Json& value) {
  if (!value.is_object()) return invalid_type(value, "a Term");
  // These point at strings inside `value`, so nothing is copied until the term is built, and null
  // marks a member that was not present.
  const std::string* term_type = nullptr;
  const std::string* text = nullptr;
  const std::string* language = nullptr;
  std::optional<Term> datatype;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    const std::string** slot = key == "termType"   ? &term_type
                               : key == "value"    ? &text
                               : key == "language" ? &language
                                                   : nullptr;
    if (slot) {
      // Applies to a null as well: "language": null is an error, not the same as leaving the
      // member out.
      if (!it.value().is_string()) return invalid_type(it.value(), "a string");
      *slot = &it.value().get_ref<const std::string&>();
    } else if (key == "datatype") {
      // Read for every kind of term, so a malformed datatype fails even a NamedNode, where a
      // well-formed one is ignored.
      datatype = QUORV_TRY(term_from_json(it.value()));
    }
  }
  if (!term_type) return read_err("missing field `termType`");
  if (!text) return read_err("missing field `value`");
  const std::string& kind = *term_type;
  if (kind == "NamedNode") return Term::named(*text);
  if (kind == "BlankNode") {
    std::string_view label = *text;
    // Blank labels are held without the "_:" marker, so "_:b0" and "b0" read as the same node;
    // term_to_json puts the marker back.
    if (label.substr(0, 2) == "_:") label.remove_prefix(2);
    return Term::blank(std::string(label));
  }
  if (kind == "DefaultGraph") {
    Term t = Term::default_graph();
    // The given text is kept, even if not empty, so writing the term returns the same value.
    t.value = *text;
    return t;
  }
  if (kind == "Literal") {
    if (!datatype) return read_err("missing field `datatype`");
    Term t = Term::literal(*text, std::move(datatype->value));
    // Of the datatype term only the value and kind are kept; a language or datatype nested inside
    // it is lost.
    t.datatype_kind = datatype->kind;
    if (language) {
      // The flag tells an empty language string apart from no language, and it decides whether the
      // member is written.
      t.has_language = true;
      t.language = *language;
    }
    return t;
  }
  return read_err("unknown variant `" + kind +
                  "`, expected one of `NamedNode`, `BlankNode`, `Literal`, `DefaultGraph`");
}

Result<Dataset, QuadReadError> quads_from_json(Json value) {
  if (!value.is_array()) return invalid_type(value, "a sequence");
  Dataset out;
  out.reserve(value.size());
  for (const auto& item : value) {
    // Both quad forms may be mixed in one input.
    if (item.is_object()) {
      out.push_back(QUORV_TRY(quad_from_object(item)));
    } else if (item.is_array()) {
      out.push_back(QUORV_TRY(quad_from_array(item)));
    } else {
      return invalid_type(item, "struct Quad");
    }
  }
  return out;
}

Json term_to_json(const Term& term) {
  Json j = Json::object();
  switch (term.kind) {
    case TermKind::NamedNode:
      j["termType"] = "NamedNode";
      j["value"] = term.value;
      break;
    case TermKind::BlankNode:
      j["termType"] = "BlankNode";
      j["value"] = "_:" + term.value;
      break;
    case TermKind::Literal: {
      j["termType"] = "Literal";
      j["value"] = term.value;
      if (term.has_language) j["language"] = term.language;
      // Rebuilds a term from the stored value and kind, so the datatype is written by the same
      // code and with its own "termType".
      Term dt;
      dt.kind = term.datatype_kind;
      dt.value = term.datatype;
      j["datatype"] = term_to_json(dt);
      break;
    }
    case TermKind::DefaultGraph:
      j["termType"] = "DefaultGraph";
      j["value"] = term.value;
      break;
  }
  return j;
}

Json quad_to_json(const Quad& quad) {
  Json j = Json::object();
  j["subject"] = term_to_json(quad.subject);
  j["predicate"] = term_to_json(quad.predicate);
  j["object"] = term_to_json(quad.object);
  j["graph"] = term_to_json(quad.graph);
  return j;
}

Json dataset_to_json(const Dataset& dataset) {
  Json j = Json::array();
  for (const auto& q : dataset) j.push_back(quad_to_json(q));
  return j;
}

}  // namespace quorv::rdf
