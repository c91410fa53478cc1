/*
 * Turns documents and proofs into the lists of canonical statements that signing, verifying and
 * deriving work on. Signing and verifying both put the proof's statements before the document's,
 * and the verifying path runs check_proof_members in between. For a derivation,
 * frame_defining_proof settles on a frame whose context reads the proof as it was signed, and
 * frame_reveal turns the statements back into JSON-LD, frames that and canonicalizes the result.
 * On the way, blank nodes and non-canonical JSON literals stand under temporary IRIs, which have
 * to be undone in the right order.
 */
#include "proofs/bbs_2020/suite_statements.hpp"

#include <set>

#include "json/member.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "rdf/canonical_json.hpp"
#include "rdf/json_form.hpp"
#include "rdf/nquads/reader.hpp"
#include "rdf/term.hpp"

#include "proofs/bbs_2020/bbs_signature_2020.hpp"
#include "proofs/bbs_2020/proof_members.hpp"
#include "proofs/bbs_2020/statements.hpp"
#include "proofs/framework/coverage.hpp"
#include "proofs/framework/jsonld_services.hpp"
#include "proofs/framework/proof_suite.hpp"

namespace quorv::jsonld::signatures {
namespace {

// The framed document's placeholder IRIs ("urn:bnid:_:c14n<N>") become the
// blank node identifiers they stand for: placeholders never leave a derivation.
void placeholders_to_blank_nodes(json::Json& value) {
  constexpr std::string_view kPlaceholder = "urn:bnid:_:";
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // The prefix is 11 characters long and the cut starts at 9, so "urn:bnid:_:c14n0" becomes
    // "_:c14n0". A bare prefix with no label after it stays as it is. substr builds a new string
    // before the assignment replaces the one that text refers to.
    if (text.size() > kPlaceholder.size() && text.starts_with(kPlaceholder))
      value = text.substr(kPlaceholder.size() - 2);
    return;
  }
  // Only values are rewritten, at any depth; object keys are left alone.
  if (value.is_array() || value.is_object())
    for (auto& item : value) placeholders_to_blank_nodes(item);
}

// While the reveal is framed, a JSON literal whose text is not the canonical
// text of its value stands under this datatype: read back from RDF as a JSON
// value it would be written again as the canonical text, which was never signed.
constexpr std::string_view kKeptJsonLiteral = "urn:bnid:json-literal";

bool canonical_json_text(const std::string& text) {
  // Text that does not parse within the depth limit counts as not canonical, so its literal is
  // kept aside as well.
  auto value = json::parse(text, json::kRecordMaxDepth);
  std::string canonical;
  return value.ok() && rdf::canonicalize_json(*value, canonical, nullptr) && canonical == text;
}

// False, and nothing changed, when the data itself uses that datatype.
bool keep_json_literal_texts(rdf::Dataset& dataset) {
  auto typed = [](const rdf::Term& o, std::string_view datatype) {
    return o.is_literal() && o.datatype_kind == rdf::TermKind::NamedNode && o.datatype == datatype;
  };
  // This pass ends before anything is changed. Were the datatype already in the data,
  // restore_json_literals could not tell those literals from the kept ones and would turn both
  // into JSON literals.
  for (const rdf::Quad& q : dataset)
    if (typed(q.object, kKeptJsonLiteral)) return false;
  bool kept = false;
  for (rdf::Quad& q : dataset) {
    if (typed(q.object, rdf::iri::kRdfJson) && !canonical_json_text(q.object.value)) {
      q.object.datatype = std::string(kKeptJsonLiteral);
      kept = true;
    }
  }
  return kept;
}

// The kept literals of the expanded reveal take their datatype back, their text as signed.
void restore_json_literals(json::Json& value) {
  if (value.is_array()) {
    for (auto& item : value) restore_json_literals(item);
    return;
  }
  if (!value.is_object()) return;
  auto type = value.find("@type");
  // Asking for "@value" limits this to literals; a node that merely has this IRI as its type is
  // searched further, not changed.
  if (type != value.end() && *type == kKeptJsonLiteral && value.contains("@value")) {
    *type = rdf::iri::kRdfJson;
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) restore_json_literals(it.value());
}

// The keys of a reveal frame that expand to nothing, each once, in order.
class DroppedKeys : public ExpansionObserver {
 public:
  void dropped(const std::string& key) override {
    // The set filters repeats while the vector holds the order of first sight, which the error
    // message follows.
    if (seen_.insert(key).second) keys_.push_back(key);
  }
  void anonymous_node(const json::Json&) override {}
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  std::set<std::string> seen_;
  std::vector<std::string> keys_;
};

// A frame property that expands to nothing under the frame's context (a term
// defined only under a type the frame does not state) would reveal nothing.
SigResult<void> check_reveal_frame(const json::Json& frame, Session& session) {
  DroppedKeys observer;
  JsonLdOptions options;
  // Expanded as a frame, because the reveal document may hold framing keywords that are not part
  // of an ordinary document.
  options.is_frame = true;
  auto expanded = operations::expand_observed(frame, options, session, observer);
  if (!expanded) return make_err(SignatureError(std::move(expanded).error().error));
  if (observer.keys().empty()) return {};
  std::string names;
  for (const auto& key : observer.keys()) {
    if (!names.empty()) names += ", ";
    names += key;
  }
  return make_err(SignatureError::other("reveal frame selects nothing for: " + names));
}

}  // namespace

SigResult<std::string> canonize_proof_node(const json::Json& proof, const json::Json& document,
                                           Session& session) {
  if (!proof.is_object()) return make_err(SignatureError(SignatureError::Kind::TypeError));
  // The proof is read under the document's "@context", not its own. That is why a verifier has to
  // check a proof's own context separately, in check_proof_members.
  return canonize_covered(proof_without_value(proof, document), session, {"/proof", false});
}

SigResult<std::vector<std::string>> document_statements(const json::Json& document,
                                                        Session& session, bool keep_c14n_labels) {
  std::string text = QUORV_TRY(canonize_covered(document, session, {"", keep_c14n_labels}));
  return canonical_statements(text);
}

SigResult<std::vector<std::string>> proof_statements(const json::Json& proof,
                                                     const json::Json& document, Session& session) {
  std::string text = QUORV_TRY(canonize_proof_node(proof, document, session));
  return canonical_statements(text);
}

// The order is part of the signature: BBS signs each message at its position, so putting the
// document first, or sorting the joined list, would break existing signatures. With 4 proof
// statements, the document's first statement is message 4, counted from 0.
SigResult<std::vector<std::string>> signed_statements(const json::Json& document,
                                                      const json::Json& proof, Session& session) {
  auto statements = QUORV_TRY(proof_statements(proof, document, session));
  auto doc = QUORV_TRY(document_statements(document, session));
  statements.insert(statements.end(), std::make_move_iterator(doc.begin()),
                    std::make_move_iterator(doc.end()));
  return statements;
}

SigResult<std::vector<std::string>> verified_statements(const json::Json& document,
                                                        const json::Json& proof, Session& session) {
  auto statements = QUORV_TRY(proof_statements(proof, document, session));
  // Has to run while the list holds the proof's statements alone, since they are compared as a
  // whole with a second reading of the proof. It also refuses a bad proof before the document is
  // canonicalized.
  QUORV_TRY_VOID(check_proof_members(proof, document, statements, session));
  auto doc = QUORV_TRY(document_statements(document, session));
  statements.insert(statements.end(), std::make_move_iterator(doc.begin()),
                    std::make_move_iterator(doc.end()));
  return statements;
}

SigResult<json::Json> frame_defining_proof(const json::Json& reveal_document,
                                           const json::Json& document, const json::Json& carried,
                                           std::string_view signature_type,
                                           std::string_view context_url, Session& session) {
  const json::Json* frame_context = json::member(reveal_document, "@context");
  const json::Json* signed_context = json::member(document, "@context");
  // With equal contexts the proof reads the same under both, so no canonicalization is needed.
  if (!reveal_document.is_object() ||
      (frame_context && signed_context && json::strict_equal(*frame_context, *signed_context)))
    return reveal_document;
  json::Json probe = json::Json::object();
  probe["type"] = signature_type;
  for (auto it = carried.begin(); it != carried.end(); ++it)
    if (!it.value().is_null()) probe[it.key()] = it.value();
  // A signed document that does not define its own proof fails verification anyway.
  const auto as_signed = canonize_proof_node(probe, document, session);
  if (!as_signed) return reveal_document;
  auto reads_as_signed = [&](const json::Json& frame) {
    auto text = canonize_proof_node(probe, frame, session);
    // A frame under which the probe cannot be canonicalized is treated like one that reads it
    // differently, so the next attempt still gets its turn.
    return text && *text == *as_signed;
  };
  if (reads_as_signed(reveal_document)) return reveal_document;
  // The caller's frame is tried unchanged first, and the context is appended to a copy only when
  // that fails. A frame that already lists the context has nothing more to try and is refused.
  if (!context_contains(reveal_document, context_url)) {
    json::Json frame = reveal_document;
    QUORV_TRY_VOID(ensure_context(frame, context_url, true));
    if (reads_as_signed(frame)) return frame;
  }
  return make_err(
      SignatureError::other("reveal frame's context reads the proof otherwise than it was signed"));
}

SigResult<FramedReveal> frame_reveal(const json::Json& document, const json::Json& proof,
                                     const json::Json& reveal_document, Session& session) {
  // Done first, so that a frame with keys that expand to nothing is refused before the costly
  // canonicalization and framing.
  QUORV_TRY_VOID(check_reveal_frame(reveal_document, session));
  FramedReveal out;
  out.document = QUORV_TRY(document_statements(document, session));
  out.proof = QUORV_TRY(proof_statements(proof, document, session));
  out.placeholders.reserve(out.document.size());
  std::string joined;
  for (const auto& s : out.document) {
    // Entry i of placeholders is entry i of document rewritten, and the two lists must stay
    // aligned. For example, "_:c14n0 <p> _:c14n1 ." becomes "<urn:bnid:_:c14n0> <p>
    // <urn:bnid:_:c14n1> .".
    out.placeholders.push_back(blank_nodes_to_urn_bnid(s));
    if (!joined.empty()) joined += '\n';
    joined += out.placeholders.back();
  }
  auto dataset = rdf::nquads::parse_nquads(joined);
  if (!dataset) return make_err(SignatureError(std::move(dataset).error()));
  // The literals must be set aside before from_quads, which would otherwise parse them as JSON
  // values, and restored before framing, so that the framed document carries the proper datatype.
  // When nothing was kept, the restoring is skipped, which also leaves alone data that uses the
  // temporary datatype itself.
  const bool kept = keep_json_literal_texts(*dataset);
  json::Json expanded = QUORV_TRY(from_quads(rdf::dataset_to_json(*dataset), session));
  if (kept) restore_json_literals(expanded);
  out.framed = QUORV_TRY(
      frame_document(std::move(expanded), reveal_document, json::Json::object(), session));
  // Must come before the placeholders are turned back. While they are IRIs, the revealed
  // statements name nodes just as out.placeholders does; as blank nodes, the smaller document
  // could get other canonical labels, and its statements would no longer match.
  out.revealed = QUORV_TRY(document_statements(out.framed, session));
  placeholders_to_blank_nodes(out.framed);
  return out;
}

}  // namespace quorv::jsonld::signatures
