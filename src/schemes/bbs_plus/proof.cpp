/*
 * Creates and checks proofs that a holder has a signature over a list of messages while showing
 * only some of them. The prover first checks the signature, then randomizes it into A', Ā and d
 * and proves two linear relations among them, both under one challenge. The verifier parses the
 * bytes, checks Ā against the public key with a pairing, and recomputes T1 and T2 from the
 * responses. Both sides must build the hidden list in ascending order and hash the same points in
 * the same order, or the challenges differ.
 */
#include "schemes/bbs_plus/proof.hpp"

#include "schemes/bbs_plus/library_error.hpp"

namespace quorv::bbs_signatures {
namespace {

constexpr size_t kPokMin = 144;                                          // A', Ā, d
constexpr size_t kSubProofMin = 52;                                      // T, count
constexpr uint32_t kFirstSubProofSize = kSubProofMin + 2 * kScalarSize;  // 116

BbsError bbs_error(std::string message) { return BbsError::error(std::move(message)); }

void append_point(Bytes& out, const G1Point& p) { append(out, g1_uncompressed(p)); }

}  // namespace

// The bytes run big-endian, so index 0 is the lowest bit of the last byte. For 10 messages with 0
// and 9 revealed, b = 2 and the result is 02 01. A count of 8 also takes two bytes, since b is
// count / 8 + 1.
Bytes revealed_to_bitvector(uint64_t message_count, const std::set<uint64_t>& revealed) {
  const uint64_t b = message_count / 8 + 1;
  Bytes bits(b, 0);
  for (uint64_t i : revealed) {
    if (i / 8 >= b) continue;
    bits[b - 1 - i / 8] |= uint8_t(1u << (i % 8));
  }
  return bits;
}

// Reads every bit, including those at or above the message count, which this function does not
// know; the verifier has to refuse them itself.
std::set<uint64_t> bitvector_to_revealed(ByteView bits) {
  std::set<uint64_t> out;
  const size_t b = bits.size();
  for (size_t j = 0; j < b; ++j)
    for (unsigned k = 0; k < 8; ++k)
      if (bits[b - 1 - j] & (1u << k)) out.insert(8 * j + k);
  return out;
}

// Writes 48 bytes of T, a 4-byte response count and 32 bytes per response, so two responses take
// 116 bytes.
void write_sub_proof(Bytes& out, const SubProof& proof) {
  append(out, g1_compressed(proof.commitment));
  append_u32(out, static_cast<uint32_t>(proof.responses.size()));
  for (const Scalar& z : proof.responses) append(out, z.to_be());
}

Result<SubProof, std::string> read_sub_proof(ByteView bytes) {
  if (bytes.size() < kSubProofMin) return make_err(lib::sub_proof_error("Invalid length"));
  auto t = read_g1(bytes.data());
  if (!t) return make_err(lib::sub_proof_error("Invalid point"));
  const uint8_t* c = bytes.data() + 48;
  const uint64_t count = uint64_t(c[0]) << 24 | uint64_t(c[1]) << 16 | uint64_t(c[2]) << 8 | c[3];
  // Exactly the responses: bytes after them would be a second encoding.
  if ((bytes.size() - kSubProofMin) % kScalarSize != 0 ||
      (bytes.size() - kSubProofMin) / kScalarSize != count)
    return make_err(lib::sub_proof_error("Invalid length"));
  SubProof out{*t, {}};
  // The count is a 32-bit value from the input; only the size check above ties it to the bytes
  // present and so bounds this allocation.
  out.responses.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    auto z = read_scalar(bytes.data() + kSubProofMin + i * kScalarSize);
    if (!z) return make_err(lib::sub_proof_error("Invalid scalar"));
    out.responses.push_back(*z);
  }
  return out;
}

std::array<uint8_t, 32> nonce_scalar_bytes(std::optional<ByteView> nonce) {
  // A missing nonce gives 32 zero bytes, while a nonce that is present, even an empty one, is
  // hashed.
  if (!nonce) return {};
  return hash_to_scalar(*nonce).to_be();
}

Scalar proof_challenge(const ExpandedKey& key, const G1Point& a_prime, const G1Point& a_bar,
                       const G1Point& d, const G1Point& t1, const G1Point& t2,
                       std::span<const uint64_t> hidden, std::optional<ByteView> nonce) {
  Bytes in;
  // Seven fixed points, with h0 counted twice, plus one per hidden message and the 32 nonce bytes.
  in.reserve((7 + hidden.size()) * kG1UncompressedSize + 32);
  append_point(in, a_bar);
  append_point(in, a_prime);
  append_point(in, key.h0);
  append_point(in, t1);
  append_point(in, d);
  // h0 goes in again because it is a base of both relations: Ā, A', h0, T1 belong to the first and
  // d, h0, the hidden generators, T2 to the second. Dropping the repeat would change the
  // challenge.
  append_point(in, key.h0);
  for (uint64_t j : hidden) append_point(in, key.h[j]);
  append_point(in, t2);
  append(in, nonce_scalar_bytes(nonce));
  return hash_to_scalar(in);
}

BbsResult<Bytes> bls_create_proof(ByteView public_key, ByteView signature, Messages messages,
                                  std::span<const uint64_t> revealed,
                                  std::optional<ByteView> nonce) {
  constexpr std::string_view kOp = "bls_create_proof";
  const uint64_t count = messages.size();
  auto key = operation_public_key(kOp, public_key, count);
  if (!key) return make_err(bbs_error(std::move(key).error()));
  if (signature.size() != kSignatureSize)
    return make_err(bbs_error(size_error(kOp, "signature", signature.size(),
                                         "SIGNATURE_COMPRESSED_SIZE", kSignatureSize)));
  auto sig = signature_from_bytes(signature);
  if (!sig)
    return make_err(bbs_error("bls_create_proof: failed to convert signature: " + sig.error()));

  const std::string init = "bls_create_proof: PoKOfSignature::init failed: ";
  // The set sorts the indexes and drops repeats, so a message revealed twice counts once.
  std::set<uint64_t> shown(revealed.begin(), revealed.end());
  for (uint64_t i : shown)
    if (i >= count)
      return make_err(
          bbs_error(init + lib::other("Index " + std::to_string(i) + " should be less than " +
                                      std::to_string(count))));
  std::vector<uint64_t> hidden;
  for (uint64_t i = 0; i < count; ++i)
    if (!shown.count(i)) hidden.push_back(i);
  std::vector<Scalar> m = message_scalars(messages);
  // One b for the check and the proof, the hidden messages in constant time.
  const blst_p1 b = signature_base(*key, sig->s, m, hidden);
  if (!signature_equation_holds(*key, *sig, b)) {
    wipe(m);
    return make_err(
        bbs_error(init + lib::proof_of_knowledge("The messages and signature do not match.")));
  }

  // r1 must not be zero, because its inverse r3 is needed below and a zero would turn A' into the
  // identity.
  auto r1 = random_nonzero_scalar();
  auto r2 = random_nonzero_scalar();
  std::vector<Scalar> rho(4 + hidden.size());
  bool rng_ok = r1 && r2;
  for (auto& r : rho) {
    auto v = random_scalar();
    rng_ok = rng_ok && v;
    if (v) r = *v;
  }
  // Failures are gathered over all the draws and handled here, before any of the random values is
  // used.
  if (!rng_ok) {
    wipe(m);
    return make_err(bbs_error(init + lib::other("system RNG failed")));
  }

  const Scalar r3 = r1->inverse();
  const blst_p1 r1b = arith::mul_secret(b, *r1);
  const G1Point a_prime = G1Point::from(arith::mul_secret(sig->a, *r1));
  // From A·(x + e) = b it follows that Ā = r1·b − e·A' = x·A', which the verifier can test with
  // the public key alone.
  const G1Point a_bar =
      G1Point::from(arith::add(r1b, arith::neg(arith::mul_secret(a_prime, sig->e))));
  const G1Point d = G1Point::from(arith::add(r1b, arith::neg(arith::mul_secret(key->h0, *r2))));
  // This choice makes r3·d − s'·h0 = b − s·h0, which leaves P1 plus the messages times their
  // generators: the second relation, free of s.
  const Scalar s_prime = sig->s - *r2 * r3;

  // rho: e, r2, r3, s', then one per hidden message.
  const G1Point t1 = G1Point::from(
      arith::add(arith::mul_secret(a_prime, rho[0]), arith::mul_secret(key->h0, rho[1])));
  std::vector<G1Point> bases2{d, key->h0};
  for (uint64_t j : hidden) bases2.push_back(key->h[j]);
  std::vector<Scalar> rho2(rho.begin() + 2, rho.end());
  const G1Point t2 = G1Point::from(arith::sum_secret(bases2, rho2));

  const Scalar c = proof_challenge(*key, a_prime, a_bar, d, t1, t2, hidden, nonce);
  // The first relation is Ā − d = −e·A' + r2·h0. Each response is rho − c·witness, so the negated
  // witness e is added and r2 subtracted; in the second proof r3 is the negated one.
  SubProof p1{t1, {rho[0] + c * sig->e, rho[1] - c * *r2}};
  SubProof p2{t2, {rho[2] + c * r3, rho[3] - c * s_prime}};
  for (size_t k = 0; k < hidden.size(); ++k) p2.responses.push_back(rho[4 + k] - c * m[hidden[k]]);

  Bytes out;
  out.reserve(2 + count / 8 + 1 + 380 + 32 * hidden.size());
  // Two bytes hold counts up to 65535; 300 is written as 01 2C.
  out.push_back(uint8_t(count >> 8));
  out.push_back(uint8_t(count));
  Bytes bits = revealed_to_bitvector(count, shown);
  out.insert(out.end(), bits.begin(), bits.end());
  append(out, g1_compressed(a_prime));
  append(out, g1_compressed(a_bar));
  append(out, g1_compressed(d));
  // The first sub-proof carries its length so that the reader can find the second, which has no
  // length of its own and runs to the end.
  append_u32(out, kFirstSubProofSize);
  write_sub_proof(out, p1);
  write_sub_proof(out, p2);

  // A rho together with its published response gives the secret away, as m = (rho − z) / c, and r1
  // would turn A' back into A.
  wipe(rho);
  wipe(rho2);
  wipe(m);
  wipe(*r1);
  wipe(*r2);
  return out;
}

BbsResult<bool> bls_verify_proof(ByteView public_key, ByteView proof, Messages messages,
                                 std::optional<ByteView> nonce) {
  constexpr std::string_view kOp = "bls_verify_proof";
  if (proof.size() < 2)
    return make_err(bbs_error(size_error(kOp, "proof", proof.size(), "PROOF_HEADER_SIZE", 2)));
  const uint64_t count = uint64_t(proof[0]) << 8 | proof[1];
  const size_t b = count / 8 + 1;
  if (proof.size() < 2 + b)
    return make_err(
        bbs_error(size_error(kOp, "proof", proof.size(), "PROOF_HEADER_SIZE + BITVECTOR", 2 + b)));
  const std::set<uint64_t> shown = bitvector_to_revealed(proof.subspan(2, b));
  // The count of set bits includes any beyond the message count; those are refused further down.
  if (messages.size() != shown.size())
    return make_err(bbs_error("bls_verify_proof: messages len (" + std::to_string(messages.size()) +
                              ") != revealed len (" + std::to_string(shown.size()) +
                              ") for this proof"));

  // The proof of knowledge is read before the key is expanded, so that a short
  // proof claiming many messages costs nothing.
  const std::string parse = "bls_verify_proof: failed to parse proof: ";
  ByteView pok = proof.subspan(2 + b);
  if (pok.size() < kPokMin)
    return make_err(
        bbs_error(parse + lib::proof_of_knowledge("Invalid proof bytes. Expected 144")));
  auto a_prime = read_g1(pok.data());
  auto a_bar = read_g1(pok.data() + 48);
  auto d = read_g1(pok.data() + 96);
  if (!a_prime || !a_bar || !d)
    return make_err(bbs_error(parse + lib::proof_of_knowledge("Invalid point encoding")));
  if (pok.size() < 148)
    return make_err(
        bbs_error(parse + lib::proof_of_knowledge("Invalid proof bytes. Expected 148")));
  const uint8_t* n = pok.data() + 144;
  const uint64_t first = uint64_t(n[0]) << 24 | uint64_t(n[1]) << 16 | uint64_t(n[2]) << 8 | n[3];
  // The size was found to be at least 148 above, so the subtraction cannot wrap, and comparing
  // this way needs no sum with the claimed length.
  if (first > pok.size() - 148)
    return make_err(bbs_error(parse + lib::proof_of_knowledge("Invalid proof bytes. Expected " +
                                                              std::to_string(148 + first))));
  auto p1 = read_sub_proof(pok.subspan(148, first));
  if (!p1) return make_err(bbs_error(parse + lib::proof_of_knowledge("ProofG1: " + p1.error())));
  // Everything left goes to the second reader, which demands an exact length, so trailing bytes
  // make the proof fail.
  auto p2 = read_sub_proof(pok.subspan(148 + first));
  if (!p2) return make_err(bbs_error(parse + lib::proof_of_knowledge("ProofG1: " + p2.error())));

  std::vector<uint64_t> hidden;
  for (uint64_t i = 0; i < count; ++i)
    if (!shown.count(i)) hidden.push_back(i);
  // The first proof answers for e and r2, the second for r3, s' and each hidden message. Later
  // code indexes the responses on the strength of this check. The total of 380 is 144 + 4 + 116 +
  // 52 + 64.
  if (p1->responses.size() != 2 || p2->responses.size() != 2 + hidden.size())
    return make_err(bbs_error(parse + lib::invalid_bytes(380 + 32 * hidden.size(), pok.size())));

  auto key = operation_public_key(kOp, public_key, count);
  if (!key) return make_err(bbs_error(std::move(key).error()));

  const std::string failed = "bls_verify_proof: verification failed: ";
  // The bit vector has room past the count: with 10 messages its 16 bits could name 10 to 15. Such
  // an index must stop here, before it is used to pick a generator.
  for (uint64_t i : shown)
    if (i >= count)
      return make_err(
          bbs_error(failed + lib::other("Index " + std::to_string(i) + " should be less than " +
                                        std::to_string(count))));
  std::vector<Scalar> m = message_scalars(messages);
  // Ascending order pairs the k-th message given with the k-th smallest revealed index, so callers
  // must pass messages in that order.
  std::vector<uint64_t> shown_list(shown.begin(), shown.end());

  // The pairing product is one exactly when Ā = x·A'. The identity is refused first, since A' and
  // Ā both at the identity would satisfy that for any key.
  if (a_prime->is_identity() ||
      !arith::pairing_product_is_one(*a_prime, key->w, G1Point::from(arith::neg(a_bar->jacobian())),
                                     G2Point::generator()))
    return make_err(bbs_error(failed + lib::proof_failed(lib::kBadSignature)));

  // The challenge is hashed from the T1 and T2 carried in the proof, and the equations below must
  // then give those same points back.
  const Scalar c =
      proof_challenge(*key, *a_prime, *a_bar, *d, p1->commitment, p2->commitment, hidden, nonce);
  // T1 = z1·A' + z2·h0 + c·(Ā − d)
  std::vector<G1Point> bases1{*a_prime, key->h0, *a_bar, G1Point::from(arith::neg(d->jacobian()))};
  // Ā and −d share the scalar c, which gives the c·(Ā − d) term.
  std::vector<Scalar> k1{p1->responses[0], p1->responses[1], c, c};
  if (!(G1Point::from(arith::msm_public(bases1, k1)) == p1->commitment))
    return make_err(bbs_error(failed + lib::proof_failed(lib::kBadSignature)));
  // T2 = z3·d + z4·h0 + Σ z_j·h[j] − c·(P1 + Σ_{i∈D} m_i·h[i])
  std::vector<G1Point> bases2{*d, key->h0};
  std::vector<Scalar> k2{p2->responses[0], p2->responses[1]};
  for (size_t k = 0; k < hidden.size(); ++k) {
    bases2.push_back(key->h[hidden[k]]);
    k2.push_back(p2->responses[2 + k]);
  }
  // Folding −c into the scalars lets P1 and the revealed messages join the same multi-scalar sum,
  // so a wrong revealed message changes the sum and the comparison with T2 fails.
  const Scalar minus_c = Scalar() - c;
  bases2.push_back(G1Point::generator());
  k2.push_back(minus_c);
  for (size_t k = 0; k < shown_list.size(); ++k) {
    bases2.push_back(key->h[shown_list[k]]);
    k2.push_back(minus_c * m[k]);
  }
  if (!(G1Point::from(arith::msm_public(bases2, k2)) == p2->commitment))
    return make_err(bbs_error(failed + lib::proof_failed(lib::kBadRevealedMessage)));
  return true;
}

}  // namespace quorv::bbs_signatures
