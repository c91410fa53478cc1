// The BbsBlsSignatureProof2020 class: derives and verifies selective-
// disclosure proofs of BbsBlsSignature2020 signatures.

#include <memory>
#include <string>
#include <utility>

#include "bls_signatures/class_def.hpp"
#include "bls_signatures/proof_class.hpp"
#include "bls_signatures/register.hpp"
#include "shared/call_args.hpp"
#include "shared/js_record.hpp"

namespace quorv::node::bls_signatures {
namespace {

// Derives a selective-disclosure proof from a signed document and a reveal document. derive_proof
// checks the receiver, converts the options to C++ values and passes them to spawn, and the shared
// proof-class registration combines it with the names in kClass. Instances are recognised by this
// tag.
const ClassTag kProofClass{{0x6262735f70726f6fULL, 0x663230325f71756fULL},
                           "BbsBlsSignatureProof2020"};

constexpr node::Member kDeriveProof{"BbsBlsSignatureProof2020.deriveProof", {"options"}};

napi_value derive_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kDeriveProof);
    // Used as a receiver check only; the derivation takes its whole input from the options record.
    unwrap_native<TypeState>(env, args.self(), kProofClass);
    JsRecord record = args.read(0, RecordArgument{"DeriveProofOptions"});
    json::Json document = record.json("document");
    json::Json reveal = record.json("revealDocument");
    auto contexts = record.optional_json("contexts");
    auto nonce = record.optional_text("nonce");
    // The captures are owned copies, so no JavaScript value is touched while the proof is derived.
    return spawn(env, [document = std::move(document), reveal = std::move(reveal),
                       contexts = std::move(contexts), nonce = std::move(nonce)] {
      return json_outcome(derive_proof_2020(document, reveal, contexts, nonce));
    });
  });
}

}  // namespace

void register_signature_proof_2020(napi_env env, napi_value exports) {
  // Static storage keeps the description alive after registration returns, for the rest of the
  // process.
  static const ProofClass kClass{kProofClass, "sec:BbsBlsSignatureProof2020",
                                 "BbsBlsSignatureProof2020", "BbsBlsSignature2020",
                                 "VerifyDerivedProofOptions"};
  register_proof_class(env, exports, kClass, &derive_proof);
}

}  // namespace quorv::node::bls_signatures
