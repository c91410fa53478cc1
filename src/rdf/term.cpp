/*
 * Builds terms, turns views into owning terms, and defines the equality and hashes that let terms
 * and quads serve as keys. Equality and hashing read the same fields for each kind of term, so a
 * change to one has to be matched in the other.
 */
#include "rdf/term.hpp"

#include <functional>
#include <utility>
#include "json/indexed_map.hpp"

namespace quorv::rdf {

Term Term::named(std::string iri) {
  Term t;
  t.kind = TermKind::NamedNode;
  t.value = std::move(iri);
  return t;
}

Term Term::blank(std::string label) {
  Term t;
  t.kind = TermKind::BlankNode;
  t.value = std::move(label);
  return t;
}

Term Term::literal(std::string value, std::string datatype_iri) {
  Term t;
  t.kind = TermKind::Literal;
  t.value = std::move(value);
  t.datatype = std::move(datatype_iri);
  return t;
}

Term Term::lang_literal(std::string value, std::string language) {
  Term t = literal(std::move(value), std::string(iri::kRdfLangString));
  t.has_language = true;
  t.language = std::move(language);
  return t;
}

Term Term::default_graph() { return Term{}; }

Term TermView::to_term() const {
  Term t;
  t.kind = kind;
  t.value = std::string(value);
  t.has_language = has_language;
  t.language = std::string(language);
  t.datatype_kind = datatype_kind;
  t.datatype = std::string(datatype);
  return t;
}

bool operator==(const Term& a, const Term& b) {
  if (a.kind != b.kind || a.value != b.value) return false;
  // Language and datatype count for literals alone; other kinds are settled by kind and value.
  if (a.kind != TermKind::Literal) return true;
  if (a.has_language != b.has_language) return false;
  if (a.has_language && a.language != b.language) return false;
  return a.datatype_kind == b.datatype_kind && a.datatype == b.datatype;
}

namespace {
inline void mix(std::size_t& seed, std::size_t h) {
  // The shifts make the result depend on order, so swapping subject and object gives a different
  // seed in general.
  seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
}  // namespace

// Leaves out datatype_kind, which equality does compare: equal terms still hash alike, and terms
// differing just there merely share a bucket.
std::size_t TermHash::operator()(const Term& t) const noexcept {
  std::size_t seed = static_cast<std::size_t>(t.kind);
  // Keyed: the texts come from outside and must not be chosen to collide.
  mix(seed, json::member_hash(t.value));
  if (t.kind == TermKind::Literal) {
    mix(seed, json::member_hash(t.datatype));
    if (t.has_language) mix(seed, json::member_hash(t.language) + 1);
  }
  return seed;
}

std::size_t QuadHash::operator()(const Quad& q) const noexcept {
  TermHash h;
  std::size_t seed = h(q.subject);
  mix(seed, h(q.predicate));
  mix(seed, h(q.object));
  mix(seed, h(q.graph));
  return seed;
}

}  // namespace quorv::rdf
