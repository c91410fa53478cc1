/*
 * Finds the members of a proof that its signature does not account for and names them in a single
 * error. check_proof_members walks the members in order; for an "@context" that differs from the
 * document's it turns to reads_as_signed, which canonicalizes the proof again and compares the
 * statements.
 */
#include "proofs/bbs_2020/proof_members.hpp"

#include "json/member.hpp"
#include "proofs/bbs_2020/bbs_signature_2020.hpp"
#include "proofs/bbs_2020/statements.hpp"
#include "proofs/framework/coverage.hpp"

namespace quorv::jsonld::signatures {
namespace {

// The proof read under its own "@context" gives the statements that were signed.
bool reads_as_signed(const json::Json& proof, const std::vector<std::string>& signed_statements,
                     Session& session) {
  json::Json copy = proof;
  for (const char* name : {"proofValue", "jws", "signatureValue"}) json::swap_remove(copy, name);
  auto text = canonize_covered(copy, session, {"/proof", false});
  // A proof that cannot be canonicalized counts as read otherwise. The lists must agree in order
  // as well as in content.
  return text && canonical_statements(*text) == signed_statements;
}

}  // namespace

SigResult<void> check_proof_members(const json::Json& proof, const json::Json& document,
                                    const std::vector<std::string>& signed_statements,
                                    Session& session, const json::Json* signed_form) {
  if (!proof.is_object()) return {};
  if (!signed_form) signed_form = &proof;
  std::string names;
  for (auto it = proof.begin(); it != proof.end(); ++it) {
    const std::string& name = it.key();
    // "proofValue" is unsigned too but is not refused, since it carries the signature itself.
    bool covered = name != "jws" && name != "signatureValue";
    if (name == "@context") {
      // The context the proof was signed with: the document's, as its statements were made.
      const json::Json signed_context =
          proof_without_value(json::Json::object(), document)["@context"];
      // An equal context settles the matter at once; only a differing one costs a second
      // canonicalization.
      covered = json::strict_equal(it.value(), signed_context) ||
                reads_as_signed(*signed_form, signed_statements, session);
    }
    if (covered) continue;
    if (!names.empty()) names += ", ";
    names += name;
  }
  if (names.empty()) return {};
  return make_err(SignatureError(SignatureError::Kind::UnsignedProofMembers, std::move(names)));
}

}  // namespace quorv::jsonld::signatures
