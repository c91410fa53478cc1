/*
 * Builds the state that the BBS+ suites inherit and passes canonicalization and statement building
 * on to the shared helpers, adding no logic of its own. A separate function assembles the JSON-LD
 * proof template that a suite hands to the constructor.
 */
#include "proofs/bbs_2020/bbs_suite.hpp"

#include "proofs/bbs_2020/suite_statements.hpp"
#include "proofs/framework/coverage.hpp"

namespace quorv::jsonld::signatures {

BbsSuite::BbsSuite() : date_(util::now_utc()) {}

// The clock is read at most once, here, so later calls of date() on one suite agree with each
// other.
BbsSuite::BbsSuite(std::optional<std::string> verification_method, json::Json proof_template,
                   std::optional<util::UtcTime> date)
    : verification_method_(std::move(verification_method)),
      proof_template_(std::move(proof_template)),
      date_(date ? *date : util::now_utc()) {}

SigResult<std::string> BbsSuite::canonize(const json::Json& document, Session& session) const {
  return canonize_covered(document, session);
}

SigResult<std::string> BbsSuite::canonize_proof(const json::Json& proof, const json::Json& document,
                                                Session& session) const {
  return canonize_proof_node(proof, document, session);
}

SigResult<std::vector<std::string>> BbsSuite::create_verify_data(const json::Json& document,
                                                                 const json::Json& proof,
                                                                 Session& session) const {
  return signed_statements(document, proof, session);
}

json::Json bbs_proof_template(std::string_view type,
                              std::initializer_list<std::string_view> contexts) {
  json::Json proof_term = json::Json::object();
  proof_term["@id"] = "sec:proof";
  proof_term["@type"] = "@id";
  // A @graph container puts each proof in a named graph of its own, which keeps its statements
  // apart from the document's.
  proof_term["@container"] = "@graph";
  json::Json inline_ctx = json::Json::object();
  inline_ctx["sec"] = "https://w3id.org/security#";
  inline_ctx["proof"] = std::move(proof_term);
  // The inline terms come first and the URLs follow in the caller's order: contexts {A, B} give
  // [inline, A, B].
  json::Json context = json::Json::array({std::move(inline_ctx)});
  for (std::string_view url : contexts) context.push_back(url);
  json::Json tmpl = json::Json::object();
  tmpl["@context"] = std::move(context);
  tmpl["type"] = type;
  return tmpl;
}

}  // namespace quorv::jsonld::signatures
