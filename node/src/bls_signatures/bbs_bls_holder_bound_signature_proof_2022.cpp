// The BbsBlsHolderBoundSignatureProof2022 class: the holder derives
// selective-disclosure proofs of a holder-bound signature.

#include <utility>

#include "bls_signatures/class_def.hpp"
#include "bls_signatures/proof_class.hpp"
#include "bls_signatures/register.hpp"
#include "shared/call_args.hpp"
#include "shared/js_record.hpp"

namespace quorv::node::bls_signatures {
namespace {

// Lets a holder derive a selective-disclosure proof from a holder-bound signature, using the
// blinding factor and the blinded messages. derive_proof converts the options and hands the work
// to spawn, and the shared proof-class registration adds it to the class described by kClass. The
// tag identifies instances when `this` is unwrapped.
const ClassTag kProofClass{{0x6262735f626f756eULL, 0x6470726f6f665f71ULL},
                           "BbsBlsHolderBoundSignatureProof2022"};

constexpr node::Member kDeriveProof{"BbsBlsHolderBoundSignatureProof2022.deriveProof", {"options"}};

napi_value derive_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kDeriveProof);
    // The result is dropped: this call just checks that `this` is an instance of this class before
    // the options are read.
    unwrap_native<TypeState>(env, args.self(), kProofClass);
    JsRecord record = args.read(0, RecordArgument{"BoundDeriveProofOptions"});
    json::Json document = record.json("document");
    json::Json reveal = record.json("revealDocument");
    Bytes factor = record.bytes("blindingFactor");
    std::vector<Bytes> messages = record.byte_list("blindedMessages");
    auto contexts = record.optional_json("contexts");
    auto nonce = record.optional_text("nonce");
    // The lambda is mutable because it moves the factor and messages out of its own captures into
    // the core call. It can therefore run usefully just once.
    return spawn(env, [document = std::move(document), reveal = std::move(reveal),
                       factor = std::move(factor), messages = std::move(messages),
                       contexts = std::move(contexts), nonce = std::move(nonce)]() mutable {
      return json_outcome(derive_proof_holder_bound(document, reveal, std::move(factor),
                                                    std::move(messages), contexts, nonce));
    });
  });
}

}  // namespace

void register_holder_bound_signature_proof(napi_env env, napi_value exports) {
  // Being static, the description lives until the process ends, so a reference to it stays valid
  // after this function returns.
  static const ProofClass kClass{
      kProofClass, "sec:BbsBlsHolderBoundSignatureProof2022", "BbsBlsHolderBoundSignatureProof2022",
      "BbsBlsHolderBoundSignature2022", "BoundVerifyDerivedProofOptions"};
  register_proof_class(env, exports, kClass, &derive_proof);
}

}  // namespace quorv::node::bls_signatures
