/*
 * Lets a holder obtain a signature over messages the signer does not see. The holder commits to
 * the hidden messages and a random blinding factor, with a Schnorr-style proof that it knows them;
 * the signer checks that proof, adds the messages it knows and signs; the holder then adds its
 * blinding factor to the signature. Prover and verifier both get the challenge from
 * commitment_challenge, so they must feed it the same generators in the same order. The holder has
 * to keep the blinding factor from the first step until the last.
 */
#include "schemes/bbs_plus/blind.hpp"

#include <set>

#include "schemes/bbs_plus/library_error.hpp"

namespace quorv::bbs_signatures {
namespace {

BbsError error(std::string message) { return BbsError::error(std::move(message)); }

// T = Σ g·z + c·C over h0 and the hidden generators, and the challenge over T.
bool commitment_proof_holds(const ExpandedKey& key, const G1Point& c_point, const Scalar& c,
                            const SubProof& proof, std::span<const uint64_t> blinded,
                            ByteView nonce, uint64_t message_count) {
  // The set sorts the indexes and drops repeats, giving the ascending order in which the prover
  // walked its map. Indexes at or past message_count are left out, which also keeps key.h[j] below
  // that count: {4, 1, 4} becomes {1, 4} for a count of 5 and {1} for a count of 4.
  std::set<uint64_t> hidden_set;
  for (uint64_t i : blinded)
    if (i < message_count) hidden_set.insert(i);
  std::vector<uint64_t> hidden(hidden_set.begin(), hidden_set.end());
  // One response belongs to h0 and one to each hidden message. The test also keeps the bases and
  // the scalars paired up below.
  if (proof.responses.size() != hidden.size() + 1) return false;

  std::vector<G1Point> bases{key.h0};
  for (uint64_t j : hidden) bases.push_back(key.h[j]);
  std::vector<Scalar> k = proof.responses;
  bases.push_back(c_point);
  k.push_back(c);
  // Each response is rho - c * secret, so adding c * C cancels the secrets and leaves the prover's
  // T. For one generator with rho 10, c 2 and secret 3, the response is 4, and 4 + 2 * 3 gives
  // back 10.
  const G1Point t = G1Point::from(arith::msm_public(bases, k));
  if (!(t == proof.commitment)) return false;
  // Matching T is not enough, since a T can be computed to fit any chosen c and responses.
  // Recomputing the hash ties c to T, the commitment, the hidden generators and the nonce.
  return commitment_challenge(key, hidden, t, c_point, nonce) == c;
}

}  // namespace

// Gives the text for the first bad index in the caller's order, or nullopt when all are in range
// and distinct. For a count of 3, {0, 3} fails on 3 and {1, 1} fails on the second 1.
std::optional<std::string> blinded_indexes_fault(std::span<const uint64_t> blinded,
                                                 uint64_t message_count) {
  std::set<uint64_t> seen;
  for (uint64_t index : blinded) {
    if (index >= message_count)
      return "blinded index " + std::to_string(index) +
             " out of range (message count: " + std::to_string(message_count) + ")";
    if (!seen.insert(index).second)
      return "blinded index " + std::to_string(index) + " is given twice";
  }
  return std::nullopt;
}

// Hashes h0, the hidden generators, T, C and the nonce, in that order. The caller must pass
// `hidden` in the same order on both sides, with every index inside key.h; another order gives
// another challenge. The nonce is first reduced to a scalar, so it fills a fixed width whatever
// its length.
Scalar commitment_challenge(const ExpandedKey& key, std::span<const uint64_t> hidden,
                            const G1Point& t, const G1Point& c, ByteView nonce) {
  Bytes in;
  in.reserve((3 + hidden.size()) * kG1UncompressedSize + 32);
  append(in, g1_uncompressed(key.h0));
  for (uint64_t j : hidden) append(in, g1_uncompressed(key.h[j]));
  append(in, g1_uncompressed(t));
  append(in, g1_uncompressed(c));
  append(in, hash_to_scalar(nonce).to_be());
  return hash_to_scalar(in);
}

// Computes C from the blinding factor on h0 and each hidden message on its own generator, then T
// from random values on the same generators, and answers the challenge over both. The keys of
// `messages` are the hidden positions. Of the results, blinding_factor is what
// bls_unblind_signature takes later; the other three are the inputs of the signer's check.
BbsResult<BlindCommitment> bls_blind_signature_commitment(ByteView public_key,
                                                          const std::map<uint64_t, Bytes>& messages,
                                                          ByteView nonce, uint64_t message_count) {
  constexpr std::string_view kOp = "bls_blind_signature_commitment";
  auto key = operation_public_key(kOp, public_key, message_count);
  if (!key) return make_err(error(std::move(key).error()));

  const std::string context =
      "bls_blind_signature_commitment: Prover::new_blind_signature_context failed: ";
  std::vector<uint64_t> hidden;
  std::vector<Scalar> secrets;  // s', then the hidden messages
  secrets.reserve(messages.size() + 1);
  // Holds slot 0 for the blinding factor, so that secrets[i], rho[i] and bases[i] line up, with h0
  // first.
  secrets.emplace_back();
  for (const auto& [index, bytes] : messages) {
    if (index >= message_count) {
      wipe(secrets);
      return make_err(error(context + lib::message_mismatch(index, message_count)));
    }
    hidden.push_back(index);
    secrets.push_back(hash_to_scalar(bytes));
  }
  auto blinding = random_scalar();
  // Each secret needs its own fresh rho. Two responses with the same rho under different
  // challenges would reveal the secret by subtraction.
  std::vector<Scalar> rho(secrets.size());
  bool rng_ok = bool(blinding);
  for (auto& r : rho) {
    auto v = random_scalar();
    rng_ok = rng_ok && v;
    if (v) r = *v;
  }
  if (!rng_ok) {
    wipe(secrets);
    return make_err(error(context + lib::other("system RNG failed")));
  }
  secrets[0] = *blinding;

  std::vector<G1Point> bases{key->h0};
  for (uint64_t j : hidden) bases.push_back(key->h[j]);
  // Zeroed Jacobian coordinates are the point at infinity, so both sums start from the identity.
  blst_p1 c_acc{}, t_acc{};
  for (size_t i = 0; i < bases.size(); ++i) {
    // Both scalars are secret: rho together with a public response would give the secret away.
    // Hence mul_secret rather than msm_public.
    c_acc = arith::add(c_acc, arith::mul_secret(bases[i], secrets[i]));
    t_acc = arith::add(t_acc, arith::mul_secret(bases[i], rho[i]));
  }
  const G1Point c_point = G1Point::from(c_acc);
  const G1Point t_point = G1Point::from(t_acc);
  const Scalar c = commitment_challenge(*key, hidden, t_point, c_point, nonce);
  SubProof proof{t_point, {}};
  for (size_t i = 0; i < secrets.size(); ++i) proof.responses.push_back(rho[i] - c * secrets[i]);

  BlindCommitment out;
  auto cb = g1_compressed(c_point);
  out.commitment.assign(cb.begin(), cb.end());
  auto ch = c.to_be();
  out.challenge_hash.assign(ch.begin(), ch.end());
  auto bf = blinding->to_be();
  out.blinding_factor.assign(bf.begin(), bf.end());
  write_sub_proof(out.proof_of_hidden_messages, proof);
  wipe(secrets);
  wipe(rho);
  wipe(*blinding);
  return out;
}

// Malformed input, such as a wrong size, a bad encoding or a faulty index list, is an error;
// well-formed input whose proof does not hold gives false.
BbsResult<bool> bls_verify_blind_signature_proof(ByteView public_key, ByteView commitment,
                                                 ByteView challenge_hash,
                                                 ByteView proof_of_hidden_messages,
                                                 std::span<const uint64_t> blinded, ByteView nonce,
                                                 uint64_t message_count) {
  constexpr std::string_view kOp = "bls_verify_blind_signature_proof";
  auto key = operation_public_key(kOp, public_key, message_count);
  if (!key) return make_err(error(std::move(key).error()));
  // Exactly their sizes: bytes after them would be a second encoding of the commitment.
  if (commitment.size() != kG1CompressedSize)
    return make_err(error(
        size_error(kOp, "commitment", commitment.size(), "G1_COMPRESSED_SIZE", kG1CompressedSize)));
  auto c_point = read_g1(commitment.data());
  if (!c_point)
    return make_err(error("bls_verify_blind_signature_proof: commitment: " +
                          lib::other("Invalid point encoding")));
  if (challenge_hash.size() != kScalarSize)
    return make_err(error(size_error(kOp, "challenge_hash", challenge_hash.size(),
                                     "FR_COMPRESSED_SIZE", kScalarSize)));
  auto c = read_scalar(challenge_hash.data());
  if (!c)
    return make_err(error("bls_verify_blind_signature_proof: challenge_hash: " +
                          lib::other("Scalar is not below the group order")));
  auto proof = read_sub_proof(proof_of_hidden_messages);
  if (!proof)
    return make_err(
        error("bls_verify_blind_signature_proof: ProofG1::from_bytes_compressed_form failed: " +
              proof.error()));
  // Must come before commitment_proof_holds, which drops repeated and out-of-range indexes without
  // reporting them.
  if (auto fault = blinded_indexes_fault(blinded, message_count))
    return make_err(error("bls_verify_blind_signature_proof: " + *fault));

  return commitment_proof_holds(*key, *c_point, *c, *proof, blinded, nonce, message_count);
}

// Looks for a message count other than `near` under which the commitment proof holds, and returns
// the lowest match in the window. Input that cannot be decoded gives nullopt, the same as no
// match.
std::optional<uint64_t> commitment_message_count(ByteView public_key, ByteView commitment,
                                                 const CommitmentProof& proof, uint64_t near,
                                                 uint64_t window) {
  // The readers below get bare pointers without a length, so the sizes have to be settled first.
  if (public_key.size() < kG2CompressedSize || commitment.size() != kG1CompressedSize ||
      proof.challenge_hash.size() != kScalarSize)
    return std::nullopt;
  auto w = public_key_from_bytes(public_key);
  auto c_point = read_g1(commitment.data());
  auto c = read_scalar(proof.challenge_hash.data());
  auto sub = read_sub_proof(proof.proof_of_hidden_messages);
  if (!w || !c_point || !c || !sub) return std::nullopt;
  // Counts start at 1 and stop at kMaxMessageCount. With near 5 and window 2 the loop tries 3, 4,
  // 6 and 7; with near 2 and window 2 it tries 1, 3 and 4.
  const uint64_t low = near > window ? near - window : 1;
  const uint64_t high = std::min<uint64_t>(near + window, kMaxMessageCount);
  for (uint64_t count = low; count <= high; ++count) {
    if (count == near) continue;
    // Only h0 and the hidden generators enter the check.
    auto key = expand_public_key_at(*w, count, proof.blinded);
    // A count for which the key cannot be expanded is passed over, and the search goes on.
    if (key && commitment_proof_holds(*key, *c_point, *c, *sub, proof.blinded, proof.nonce, count))
      return count;
  }
  return std::nullopt;
}

BbsResult<Bytes> bls_unblind_signature(ByteView blind_signature, ByteView blinding_factor) {
  constexpr std::string_view kOp = "bls_unblind_signature";
  if (blind_signature.size() != kSignatureSize)
    return make_err(error(size_error(kOp, "blind_signature", blind_signature.size(),
                                     "SIGNATURE_COMPRESSED_SIZE", kSignatureSize)));
  // Both sizes are checked before either is decoded; each is exact, as the signature's.
  if (blinding_factor.size() != kScalarSize)
    return make_err(error(size_error(kOp, "blinding_factor", blinding_factor.size(),
                                     "FR_COMPRESSED_SIZE", kScalarSize)));
  auto sig = signature_from_bytes(blind_signature);
  if (!sig) return make_err(error("bls_unblind_signature: blind_signature: " + sig.error()));
  auto b = read_scalar(blinding_factor.data());
  if (!b)
    return make_err(error("bls_unblind_signature: blinding_factor: " +
                          lib::other("Scalar is not below the group order")));
  // The commitment already put h0 * s' into the signed point and the signer added h0 * s'', so the
  // full s is their sum: 7 and 5 give 12. A and e stay as they are. The result is not verified
  // here.
  sig->s = sig->s + *b;
  wipe(*b);
  auto bytes = signature_bytes(*sig);
  return Bytes(bytes.begin(), bytes.end());
}

// Signs the commitment together with the messages in `known`, keyed by position. The s in the
// result is just the signer's share, so the signature is complete only after
// bls_unblind_signature. From the point where the secret key is decoded, each early return wipes
// it first.
BbsResult<Bytes> bls_blind_sign(ByteView public_key, ByteView secret_key, ByteView commitment,
                                const std::map<uint64_t, Bytes>& known, uint64_t message_count,
                                const CommitmentProof* proof) {
  constexpr std::string_view kOp = "bls_blind_sign";
  auto key = operation_public_key(kOp, public_key, message_count);
  if (!key) return make_err(error(std::move(key).error()));
  if (secret_key.size() < kScalarSize)
    return make_err(
        error(size_error(kOp, "secret_key", secret_key.size(), "FR_COMPRESSED_SIZE", kScalarSize)));
  auto x = read_scalar(secret_key.data());
  if (!x)
    return make_err(error("bls_blind_sign: secret_key: " +
                          lib::other("Secret key is not below the group order")));
  if (commitment.size() != kG1CompressedSize) {
    wipe(*x);
    return make_err(error(
        size_error(kOp, "commitment", commitment.size(), "G1_COMPRESSED_SIZE", kG1CompressedSize)));
  }
  auto c_point = read_g1(commitment.data());
  if (!c_point) {
    wipe(*x);
    return make_err(error("bls_blind_sign: commitment: " + lib::other("Invalid point encoding")));
  }
  if (proof) {
    auto holds = bls_verify_blind_signature_proof(public_key, commitment, proof->challenge_hash,
                                                  proof->proof_of_hidden_messages, proof->blinded,
                                                  proof->nonce, message_count);
    // An error and a plain false end in the same message, so the caller does not learn which one
    // it was.
    if (!holds || !*holds) {
      wipe(*x);
      return make_err(error("bls_blind_sign: blind commitment proof does not verify"));
    }
  }
  const std::string sign = "bls_blind_sign: BlindSignature::new failed: ";
  if (known.size() > message_count) {
    wipe(*x);
    return make_err(error(sign + lib::message_mismatch(message_count, known.size())));
  }
  std::vector<G1Point> bases;
  std::vector<Scalar> scalars;
  for (const auto& [index, bytes] : known) {
    if (index >= message_count) {
      wipe(*x);
      return make_err(error(sign + lib::message_mismatch(message_count, index)));
    }
    bases.push_back(key->h[index]);
    scalars.push_back(hash_to_scalar(bytes));
  }
  auto e = random_scalar();
  auto s2 = random_scalar();
  if (!e || !s2) {
    wipe(*x);
    return make_err(error(sign + lib::other("system RNG failed")));
  }
  // The signed point is the generator + C + h0 * s'' + the sum of h_i * m_i over the known
  // messages. Those messages are open to the signer and use the public sum, while s'' goes through
  // mul_secret.
  blst_p1 b = arith::msm_public(bases, scalars);
  b = arith::add(b, G1Point::generator());
  b = arith::add(b, *c_point);
  b = arith::add(b, arith::mul_secret(key->h0, *s2));
  Scalar xe = *x + *e;
  wipe(*x);
  // Zero has no inverse. The secret key is already wiped here, and a zero sum leaves nothing else
  // to clear.
  if (xe.is_zero()) return make_err(error(sign + lib::other("degenerate signature")));
  Scalar inv = xe.inverse();
  Signature sig{G1Point::from(arith::mul_secret(b, inv)), *e, *s2};
  wipe(xe);
  wipe(inv);
  auto bytes = signature_bytes(sig);
  return Bytes(bytes.begin(), bytes.end());
}

}  // namespace quorv::bbs_signatures
