#pragma once
// What the BBS+ signature suites share: the proof template, verification
// method and date a suite is made with, and the statements it signs (the
// canonical proof without its signature members, then the document's).

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "proofs/framework/proof_suite.hpp"
#include "util/rfc3339.hpp"

namespace quorv::jsonld::signatures {

inline constexpr std::string_view kBbsSuiteContext = "https://w3id.org/security/bbs/v1";

class BbsSuite : public ProofSuite {
 public:
  std::string suite_context_url() const override { return std::string(kBbsSuiteContext); }
  json::Json proof_template() const override { return proof_template_; }
  std::string date() const override { return util::format_rfc3339_seconds(date_); }
  std::string verification_method() const override { return verification_method_.value_or(""); }
  SigResult<std::string> canonize(const json::Json& document, Session& session) const override;
  SigResult<std::string> canonize_proof(const json::Json& proof, const json::Json& document,
                                        Session& session) const override;
  SigResult<std::vector<std::string>> create_verify_data(const json::Json& document,
                                                         const json::Json& proof,
                                                         Session& session) const override;

 protected:
  // No key material, an empty template, dated now.
  BbsSuite();
  BbsSuite(std::optional<std::string> verification_method, json::Json proof_template,
           std::optional<util::UtcTime> date);

 private:
  std::optional<std::string> verification_method_;
  json::Json proof_template_ = json::Json::object();
  util::UtcTime date_;
};

// {"@context": [{"sec": ..., "proof": {...}}, contexts...], "type": type}
json::Json bbs_proof_template(std::string_view type,
                              std::initializer_list<std::string_view> contexts);

}  // namespace quorv::jsonld::signatures
