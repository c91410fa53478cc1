/*
 * Stamps a purpose term on proofs and checks that a controller lists a verification method under
 * that term. validate tests the proof's created time when a delta is set, then loads the
 * controller document and looks for the method's id under the term. A DID document is read as it
 * stands for the known relationships; other input is first framed down to the controller node.
 * Failure has two forms, and callers must check both: a time out of range is a result with valid
 * false, while a malformed date, missing controller, failed load or unlisted method is an error.
 */
#include "proofs/framework/proof_purpose.hpp"

#include <array>
#include <cmath>

#include "json/member.hpp"
#include "proofs/framework/jsonld_services.hpp"

namespace quorv::jsonld::signatures {
namespace {

constexpr std::string_view kDidContext = "https://www.w3.org/ns/did/v1";
constexpr std::string_view kSecurityContext = "https://w3id.org/security/v2";
constexpr std::array<std::string_view, 6> kRelationships = {
    "assertionMethod",      "authentication", "capabilityInvocation",
    "capabilityDelegation", "keyAgreement",   "verificationMethod"};

// In an array only the first entry counts, so a document that lists the DID context second is
// framed instead.
bool is_did_document(const json::Json& doc) {
  const json::Json* ctx = json::member(doc, "@context");
  if (!ctx) return false;
  if (ctx->is_string()) return *ctx == kDidContext;
  return ctx->is_array() && !ctx->empty() && (*ctx)[0].is_string() && (*ctx)[0] == kDidContext;
}

// A relationship may hold the method as a bare id string or as an embedded object with an "id";
// both forms count as naming it.
bool names(const json::Json& entry, const std::string& id) {
  if (entry.is_string()) return entry == id;
  if (entry.is_object()) {
    const json::Json* e = json::member(entry, "id");
    return e && e->is_string() && *e == id;
  }
  return false;
}

bool authorizes(const json::Json& controller, const std::string& term, const std::string& id) {
  const json::Json* listed = json::member(controller, term.c_str());
  if (!listed) return false;
  if (listed->is_array()) {
    for (const auto& e : *listed)
      if (names(e, id)) return true;
    return false;
  }
  return names(*listed, id);
}

}  // namespace

bool ProofPurpose::match(const json::Json& proof) const {
  const json::Json* p = json::member(proof, "proofPurpose");
  return p && p->is_string() && *p == term;
}

json::Json ProofPurpose::update(const json::Json& proof) const {
  json::Json out = proof.is_object() ? proof : json::Json::object();
  out["proofPurpose"] = term;
  return out;
}

SigResult<PurposeResult> ProofPurpose::validate(const json::Json& proof,
                                                const json::Json& verification_method,
                                                Session& session) const {
  if (max_timestamp_delta) {
    using namespace std::chrono;
    const util::UtcTime reference = date ? *date : util::now_utc();
    // The fraction is dropped and NaN becomes zero: 300.9 gives 300, so with a reference of
    // 12:00:00 the range is 11:55:00 to 12:05:00, both ends included. A value of -0.5 truncates to
    // zero and is not treated as negative.
    double delta = std::isnan(*max_timestamp_delta) ? 0 : std::trunc(*max_timestamp_delta);
    const json::Json* created = json::member(proof, "created");
    if (created && created->is_string()) {
      auto at = util::parse_rfc3339(created->get<std::string>());
      if (!at)
        return make_err(SignatureError(SignatureError::Kind::InvalidDate,
                                       "Invalid proof.created: " + at.error()));
      // Whole seconds beyond about 146 years put every representable instant inside.
      constexpr double kWide = 4.6e9;
      bool outside = delta < 0;
      // The width test must come before the cast, since converting an infinite or huge double to
      // int64_t is undefined.
      if (!outside && delta < kWide) {
        const auto d = seconds(static_cast<int64_t>(delta));
        outside = *at < reference - d || *at > reference + d;
      }
      if (outside) return PurposeResult{false, "The proof's created timestamp is out of range."};
    }
  }
  const json::Json* controller = json::member(verification_method, "controller");
  if (!controller || !controller->is_string())
    return make_err(SignatureError::other("Verification method has no controller"));
  const std::string controller_id = controller->get<std::string>();
  const json::Json* vm_id_value = json::member(verification_method, "id");
  const std::string vm_id =
      vm_id_value && vm_id_value->is_string() ? vm_id_value->get<std::string>() : std::string();
  auto not_authorized = [&] {
    return SignatureError::other("Verification method \"" + vm_id +
                                 "\" not authorized by controller for proof purpose \"" + term +
                                 "\"");
  };

  json::Json document = QUORV_TRY(load_json_document(controller_id, session));
  bool relationship = false;
  for (auto r : kRelationships) relationship = relationship || r == term;
  // Relationship members can be read by their plain names only under the DID context; otherwise
  // framing rewrites the document in the security context's terms.
  if (relationship && is_did_document(document)) {
    // Used as loaded only when it is the controller's own document.
    const json::Json* id = json::member(document, "id");
    if (!id || !id->is_string() || *id != controller_id) return make_err(not_authorized());
  } else {
    json::Json frame = json::Json::object();
    frame["@context"] = kSecurityContext;
    frame["id"] = controller_id;
    json::Json inner = json::Json::object();
    // Keeps the method as a reference instead of embedding the whole key, which is enough because
    // names compares only the id.
    inner["@embed"] = "@never";
    inner["id"] = vm_id;
    frame[term] = std::move(inner);
    json::Json options = json::Json::object();
    options["compactToRelative"] = false;
    document = QUORV_TRY(frame_document(std::move(document), frame, options, session));
  }
  if (!authorizes(document, term, vm_id)) return make_err(not_authorized());
  return PurposeResult{true, std::nullopt};
}

}  // namespace quorv::jsonld::signatures
