#pragma once
// The RDF model shared by the N-Quads reader and writer, the JSON-LD <-> RDF
// conversions and canonicalization: terms, quads and datasets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::rdf {

namespace iri {
inline constexpr std::string_view kRdfType = "http://www.w3.org/1999/02/22-rdf-syntax-ns#type";
inline constexpr std::string_view kRdfFirst = "http://www.w3.org/1999/02/22-rdf-syntax-ns#first";
inline constexpr std::string_view kRdfRest = "http://www.w3.org/1999/02/22-rdf-syntax-ns#rest";
inline constexpr std::string_view kRdfNil = "http://www.w3.org/1999/02/22-rdf-syntax-ns#nil";
inline constexpr std::string_view kRdfList = "http://www.w3.org/1999/02/22-rdf-syntax-ns#List";
inline constexpr std::string_view kRdfJson = "http://www.w3.org/1999/02/22-rdf-syntax-ns#JSON";
inline constexpr std::string_view kRdfLangString =
    "http://www.w3.org/1999/02/22-rdf-syntax-ns#langString";
inline constexpr std::string_view kXsdString = "http://www.w3.org/2001/XMLSchema#string";
inline constexpr std::string_view kXsdBoolean = "http://www.w3.org/2001/XMLSchema#boolean";
inline constexpr std::string_view kXsdInteger = "http://www.w3.org/2001/XMLSchema#integer";
inline constexpr std::string_view kXsdDouble = "http://www.w3.org/2001/XMLSchema#double";
inline constexpr std::string_view kI18n = "https://www.w3.org/ns/i18n#";
}  // namespace iri

enum class TermKind : std::uint8_t { NamedNode, BlankNode, Literal, DefaultGraph };

// One RDF term. Blank-node labels are held without "_:". A literal's datatype
// is kept inline (kind + text) rather than as a heap child: every datatype
// the library creates or can write is a named node, and canonicalization
// copies and compares many literals.
struct Term {
  TermKind kind = TermKind::DefaultGraph;
  std::string value;
  // Literals only.
  bool has_language = false;
  std::string language;
  TermKind datatype_kind = TermKind::NamedNode;
  std::string datatype;

  static Term named(std::string iri);
  static Term blank(std::string label);  // label without "_:"
  static Term literal(std::string value, std::string datatype_iri);
  static Term lang_literal(std::string value, std::string language);
  static Term default_graph();

  bool is_named() const { return kind == TermKind::NamedNode; }
  bool is_blank() const { return kind == TermKind::BlankNode; }
  bool is_literal() const { return kind == TermKind::Literal; }
  bool is_default_graph() const { return kind == TermKind::DefaultGraph; }

  friend bool operator==(const Term& a, const Term& b);
  friend bool operator!=(const Term& a, const Term& b) { return !(a == b); }
};

// A term whose texts live elsewhere: statements can be written or handed on
// without copying them. Valid while the texts it points at are.
struct TermView {
  TermKind kind = TermKind::DefaultGraph;
  std::string_view value;
  bool has_language = false;
  std::string_view language;
  TermKind datatype_kind = TermKind::NamedNode;
  std::string_view datatype;

  TermView() = default;
  TermView(const Term& t)  // NOLINT: a term reads as its view
      : kind(t.kind),
        value(t.value),
        has_language(t.has_language),
        language(t.language),
        datatype_kind(t.datatype_kind),
        datatype(t.datatype) {}

  static TermView named(std::string_view iri) { return TermView(TermKind::NamedNode, iri); }
  static TermView blank(std::string_view label) { return TermView(TermKind::BlankNode, label); }
  static TermView literal(std::string_view value, std::string_view datatype_iri) {
    TermView t(TermKind::Literal, value);
    t.datatype = datatype_iri;
    return t;
  }
  static TermView lang_literal(std::string_view value, std::string_view language) {
    TermView t = literal(value, iri::kRdfLangString);
    t.has_language = true;
    t.language = language;
    return t;
  }

  Term to_term() const;

 private:
  TermView(TermKind k, std::string_view v) : kind(k), value(v) {}
};

struct Quad {
  Term subject;
  Term predicate;
  Term object;
  Term graph;

  friend bool operator==(const Quad& a, const Quad& b) {
    return a.subject == b.subject && a.predicate == b.predicate && a.object == b.object &&
           a.graph == b.graph;
  }
  friend bool operator!=(const Quad& a, const Quad& b) { return !(a == b); }
};

// Ordered; may hold equal quads.
using Dataset = std::vector<Quad>;

struct TermHash {
  std::size_t operator()(const Term& t) const noexcept;
};
struct QuadHash {
  std::size_t operator()(const Quad& q) const noexcept;
};

}  // namespace quorv::rdf
