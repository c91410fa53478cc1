// Base proof creation: one BBS signature over the non-mandatory statements,
// under a header that binds the proof options and the mandatory statements.

#include "bbs_2023/bbs_2023.hpp"
#include "bbs_2023/canonicalize.hpp"
#include "bbs_2023/hmac.hpp"
#include "bbs_2023/keys.hpp"
#include "bbs_2023/proof_value.hpp"
#include "bbs_2023/support.hpp"
#include "bbs_ietf/keygen.hpp"
#include "bbs_ietf/octets.hpp"
#include "bbs_ietf/sign.hpp"

namespace quorv::bbs_2023 {

namespace {
using Kind = Bbs2023Error::Kind;
}

// Work runs from cheap to costly: keys, document shape, canonicalization, then the signature, so a
// bad key is reported even when the document is bad too.
Bbs2023Result<json::Json> create_base_proof(SignOptions options, const Session& session) {
  json::Json document = std::move(options.document);
  Bytes secret_bytes = QUORV_TRY(decode_hex(options.secret_key, Kind::Signing, "secretKey"));
  Bytes public_bytes = QUORV_TRY(decode_hex(options.public_key, Kind::Signing, "publicKey"));
  auto secret_key = read_nonzero_scalar(secret_bytes);
  if (!secret_key)
    return fail(Kind::Signing, "invalid secret key: " + secret_key.error().display());
  auto public_key = read_public_key(public_bytes);
  if (!public_key)
    return fail(Kind::Signing, "invalid public key: " + public_key.error().display());
  // A proof under a key the signer does not hold could never verify.
  if (!(bbs_ietf::public_key_from_secret(*secret_key) == *public_key)) {
    return fail(Kind::Signing, "public key does not match secret key");
  }
  if (!document.is_object()) return fail(Kind::InvalidDocument, "document must be a JSON object");
  // Must come before canonicalization, because whatever is still in `document` from here on is
  // canonicalized and signed.
  take_proof(document);

  // The same key must go into the canonicalization here and into the proof below, since the lines
  // that get signed are produced under it.
  const HmacKey hmac_key = generate_hmac_key();
  CanonicalDocument canonical = QUORV_TRY(CanonicalDocument::create(document, hmac_key, session));
  ProofOptions proof_options =
      settle_options(options.verification_method, options.proof_purpose, options.created);
  std::vector<uint64_t> mandatory =
      QUORV_TRY(canonical.select(options.mandatory_pointers, session));
  MandatorySplit split = split_mandatory_quads(canonical.lines(), mandatory);
  // Only the non-mandatory statements count towards the limit: each becomes a BBS message, while
  // the mandatory ones are bound through the header.
  QUORV_TRY_VOID(check_message_count(split.non_mandatory.size(), Kind::Signing));

  // The settled options feed both this header and the proof node, so what is published matches
  // what was signed.
  const auto header = bbs_header(proof_options, split.mandatory);
  // The messages are signed in the order of `split.non_mandatory`, so that order is part of what
  // the signature covers.
  auto signature = bbs_ietf::bbs_sign(bbs_ietf::Ciphersuite::Sha256, *secret_key, *public_key,
                                      header, message_scalars(split.non_mandatory));
  if (!signature) return fail(Kind::Signing, "BBS sign failed: " + signature.error().display());

  BaseProof proof;
  const auto signature_octets = bbs_ietf::signature_to_octets(*signature);
  proof.signature.assign(signature_octets.begin(), signature_octets.end());
  proof.bbs_header.assign(header.begin(), header.end());
  proof.public_key = std::move(public_bytes);
  proof.hmac_key.assign(hmac_key.begin(), hmac_key.end());
  // The pointers are moved out only now because `select` above still had to read them.
  proof.mandatory_pointers = std::move(options.mandatory_pointers);
  document["proof"] = proof_node(proof_options, to_multibase(encode_base_proof(proof)));
  return document;
}

}  // namespace quorv::bbs_2023
