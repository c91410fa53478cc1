// Base proof creation: one BBS signature over the non-mandatory statements,
// under a header that binds the proof options and the mandatory statements.

#include "proofs/bbs_2023/bbs_2023.hpp"
#include "proofs/bbs_2023/hmac.hpp"
#include "proofs/bbs_2023/proof_value.hpp"
#include "proofs/bbs_2023/signing_steps.hpp"
#include "proofs/bbs_2023/support.hpp"
#include "schemes/bbs_ietf/octets.hpp"
#include "schemes/bbs_ietf/sign.hpp"

namespace quorv::bbs_2023 {

namespace {
using Kind = Bbs2023Error::Kind;
}

// Splits the document's statements under an HMAC key generated for this call, signs the
// non-mandatory ones as messages in their split order, and binds the rest through the header. The
// document comes back with its "proof" member set; a failure returns an error and no document.
Bbs2023Result<json::Json> create_base_proof(SignOptions options, const Session& session) {
  json::Json document = std::move(options.document);
  SignerKeys keys = QUORV_TRY(read_signer_keys(options.secret_key, options.public_key));
  const HmacKey hmac_key = generate_hmac_key();
  SigningInput input = QUORV_TRY(prepare_signing(
      document, hmac_key, options.mandatory_pointers,
      settle_options(options.verification_method, options.proof_purpose, options.created),
      session));
  auto signature =
      bbs_ietf::bbs_sign(bbs_ietf::Ciphersuite::Sha256, keys.secret_key, keys.public_key,
                         input.header, message_scalars(input.split.non_mandatory));
  if (!signature) return fail(Kind::Signing, "BBS sign failed: " + signature.error().display());

  const auto octets = bbs_ietf::signature_to_octets(*signature);
  // The HMAC key and the mandatory pointers travel in the proof value, because a holder who
  // derives from it must repeat the same blank node labelling and the same split to find each
  // message's position.
  BaseProof proof =
      base_proof_fields(input, octets, std::move(keys.public_bytes),
                        Bytes(hmac_key.begin(), hmac_key.end()), options.mandatory_pointers);
  document["proof"] = proof_node(input.proof_options, to_multibase(encode_base_proof(proof)));
  return document;
}

}  // namespace quorv::bbs_2023
