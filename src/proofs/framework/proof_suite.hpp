#pragma once
// The operations a linked-data proof suite offers the framework. The drivers
// call the concrete suites; this interface is what a purpose or a host sees.

#include <string>
#include <vector>

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "proofs/framework/proof_purpose.hpp"
#include "proofs/framework/signature_error.hpp"

namespace quorv::jsonld::signatures {

class ProofSuite {
 public:
  virtual ~ProofSuite() = default;

  virtual std::string type() const = 0;
  // The three entries no driver uses fail as not implemented.
  virtual SigResult<json::Json> create_proof_entry() const {
    return make_err(not_implemented("createProof"));
  }
  virtual SigResult<json::Json> derive() const { return make_err(not_implemented("derive")); }
  virtual SigResult<json::Json> verify_proof_entry() const {
    return make_err(not_implemented("verifyProof"));
  }
  virtual bool match_proof(const json::Json& proof) const = 0;
  virtual std::string suite_context_url() const = 0;
  virtual json::Json proof_template() const = 0;
  virtual std::string date() const = 0;
  virtual std::string verification_method() const = 0;
  virtual SigResult<json::Json> update_proof(json::Json proof) const { return proof; }
  virtual SigResult<std::string> canonize(const json::Json& document, Session& session) const = 0;
  virtual SigResult<std::string> canonize_proof(const json::Json& proof, const json::Json& document,
                                                Session& session) const = 0;
  virtual SigResult<std::vector<std::string>> create_verify_data(const json::Json& document,
                                                                 const json::Json& proof,
                                                                 Session& session) const = 0;
  virtual SigResult<json::Json> get_verification_method(const json::Json& proof,
                                                        Session& session) const = 0;
  virtual SigResult<json::Json> sign(const std::vector<std::string>& statements,
                                     const json::Json& proof) const = 0;
  virtual SigResult<bool> verify_signature(const std::vector<std::string>& statements,
                                           const json::Json& proof) const = 0;
  virtual SigResult<bool> ensure_suite_context(json::Json& document, bool add) const = 0;
  virtual ProofResult verify_proof(const json::Json& proof, const json::Json& document,
                                   Session& session) const = 0;
  virtual SigResult<json::Json> derive_second() const {
    return make_err(not_implemented("derive"));
  }

 protected:
  static SignatureError not_implemented(const char* name) {
    return SignatureError(SignatureError::Kind::NotImplementedMethod, name);
  }
};

// The framework's create_proof over any suite: template, "type", "created",
// "verificationMethod", update_proof, the purpose's term, then the signature.
SigResult<json::Json> create_proof(const ProofSuite& suite, const ProofPurpose& purpose,
                                   const json::Json& document, Session& session);

// The suite context added, a proof made over the document without its
// "proof", then attached to the document.
SigResult<json::Json> sign_document(json::Json document, const ProofSuite& suite,
                                    const ProofPurpose& purpose, Session& session);

// True when the document's "@context" is the URL or an array holding it as a string.
bool context_contains(const json::Json& document, std::string_view url);
// The suite-context rewrite: the URL appended to "@context" (made a list).
SigResult<bool> ensure_context(json::Json& document, std::string_view url, bool add);

}  // namespace quorv::jsonld::signatures
