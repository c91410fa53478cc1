/*
 * Signs ordered messages under a BBS+ key pair and checks such signatures against a public key.
 * Signing and verifying meet in signature_base, which folds s and the message scalars into one G1
 * point b: signing multiplies b by 1/(x + e) to get A, and verifying puts A and b into a pairing
 * equation. The parsing helpers return plain error text, which bls_sign and bls_verify wrap into
 * their own error kinds. A cache of parsed public keys lives here across calls.
 */
#include "schemes/bbs_plus/sign.hpp"

#include "schemes/bbs_plus/library_error.hpp"
#include "util/lru_cache.hpp"

namespace quorv::bbs_signatures {
namespace {

BbsError sign_error(std::string message) {
  return BbsError(BbsError::Kind::Sign, std::move(message));
}
BbsError verify_error(std::string message) {
  return BbsError(BbsError::Kind::Verify, std::move(message));
}

// Computes w + e·P2. For w = x·P2 that is (x + e)·P2, the factor that cancels the 1/(x + e) inside
// A.
G2Point add_scaled_generator(const G2Point& w, const Scalar& e) {
  blst_scalar k = e.to_blst();
  blst_p2 ep2, sum;
  blst_p2_from_affine(&sum, &w.p);
  blst_p2_mult(&ep2, blst_p2_generator(), k.b, 255);
  // The doubling variant is needed because e·P2 may equal w, a case the plain addition formula
  // cannot handle.
  blst_p2_add_or_double(&sum, &sum, &ep2);
  return G2Point::from(sum);
}

}  // namespace

// The views borrow the strings' storage, so `texts` must outlive the result.
std::vector<ByteView> message_views(std::span<const std::string> texts) {
  std::vector<ByteView> out;
  out.reserve(texts.size());
  for (const auto& t : texts) out.push_back(as_bytes(t));
  return out;
}

std::vector<ByteView> message_views(std::span<const Bytes> messages) {
  return {messages.begin(), messages.end()};
}

// Keeps the message order: scalar i is later paired with generator h[i], so a reordering changes
// b.
std::vector<Scalar> message_scalars(Messages messages) {
  std::vector<Scalar> out;
  out.reserve(messages.size());
  for (ByteView m : messages) out.push_back(hash_to_scalar(m));
  return out;
}

// Call it only when n and m differ, since equal sizes would print as " > ". A 100-byte signature
// gives "signature_from_bytes: signature size 100 < SIGNATURE_COMPRESSED_SIZE (112)".
std::string size_error(std::string_view op, std::string_view field, size_t n, std::string_view name,
                       size_t m) {
  std::string out(op);
  out += ": ";
  out += field;
  out += " size " + std::to_string(n) + (n < m ? " < " : " > ");
  out += name;
  out += " (" + std::to_string(m) + ")";
  return out;
}

Result<G2Point, std::string> public_key_from_bytes(ByteView bytes) {
  if (bytes.size() < kG2CompressedSize)
    return make_err(size_error("public_key_from_bytes", "public_key", bytes.size(),
                               "G2_COMPRESSED_SIZE", kG2CompressedSize));
  // Decompressing and subgroup-checking a G2 key costs about as much as hashing
  // a statement's generator; a verifier sees the same few keys again and again.
  static auto& checked = *new SharedLruCache<std::string, G2Point>(16);  // never destroyed
  // Keyed by just the bytes that are parsed, so inputs that differ after them share an entry.
  // Failures return before the put, so a malformed key is parsed again each time.
  std::string key(reinterpret_cast<const char*>(bytes.data()), kG2CompressedSize);
  if (auto hit = checked.get(key)) return *hit;
  auto w = read_public_key(bytes.data());
  if (!w) return make_err(lib::malformed_public_key());
  checked.put(std::move(key), std::make_shared<const G2Point>(*w));
  return *w;
}

Result<Signature, std::string> signature_from_bytes(ByteView bytes) {
  // Bytes after the signature would be a second encoding of it.
  if (bytes.size() != kSignatureSize)
    return make_err(size_error("signature_from_bytes", "signature", bytes.size(),
                               "SIGNATURE_COMPRESSED_SIZE", kSignatureSize));
  auto a = read_g1(bytes.data());
  auto e = read_scalar(bytes.data() + 48);
  auto s = read_scalar(bytes.data() + 80);
  // With A the identity, its pairing is one whatever the key, so that value is refused along with
  // unreadable fields.
  if (!a || a->is_identity() || !e || !s) return make_err(lib::bad_signature_value());
  return Signature{*a, *e, *s};
}

// `secret` must be ascending, without duplicates and within m, because a single cursor k walks it
// beside the messages. With four messages and secret {0, 2}, k advances at i = 0 and i = 2, so 0
// and 2 go to the secret sum and 1 and 3 to the public one.
blst_p1 signature_base(const ExpandedKey& key, const Scalar& s, std::span<const Scalar> m,
                       std::span<const uint64_t> secret) {
  blst_p1 b;
  if (secret.empty()) {
    b = arith::msm_public(key.h, m);
  } else {
    std::vector<G1Point> open_points, secret_points;
    std::vector<Scalar> open_scalars, secret_scalars;
    open_points.reserve(m.size() - secret.size());
    open_scalars.reserve(m.size() - secret.size());
    secret_points.reserve(secret.size());
    secret_scalars.reserve(secret.size());
    size_t k = 0;
    for (size_t i = 0; i < m.size(); ++i) {
      const bool hidden = k < secret.size() && secret[k] == i;
      k += hidden;
      (hidden ? secret_points : open_points).push_back(key.h[i]);
      (hidden ? secret_scalars : open_scalars).push_back(m[i]);
    }
    b = arith::add(arith::msm_public(open_points, open_scalars),
                   arith::sum_secret(secret_points, secret_scalars));
    // These are copies made here; the caller still has to wipe its own m.
    wipe(secret_scalars);
  }
  b = arith::add(b, G1Point::generator());
  return arith::add(b, arith::mul_secret(key.h0, s));
}

// Tests e(A, w + e·P2)·e(-b, P2) = 1: negating b turns the comparison of two pairings into one
// product check.
bool signature_equation_holds(const ExpandedKey& key, const Signature& sig, const blst_p1& b) {
  return arith::pairing_product_is_one(sig.a, add_scaled_generator(key.w, sig.e),
                                       G1Point::from(arith::neg(b)), G2Point::generator());
}

Result<ExpandedKey, std::string> operation_public_key(std::string_view op, ByteView public_key,
                                                      uint64_t message_count) {
  // Checked here although public_key_from_bytes checks it too, so that the message names `op`.
  if (public_key.size() < kG2CompressedSize)
    return make_err(
        size_error(op, "public_key", public_key.size(), "G2_COMPRESSED_SIZE", kG2CompressedSize));
  const std::string convert = std::string(op) + ": failed to convert public key: ";
  auto w = public_key_from_bytes(public_key);
  if (!w) return make_err(convert + w.error());
  auto key = expand_public_key(*w, message_count);
  if (!key) return make_err(convert + key.error());
  return std::move(key).value();
}

// The public key is read before the secret key, so when both are bad the caller gets the public
// key's error. Both e and s are drawn afresh, so signing the same messages twice gives different
// signatures.
BbsResult<Bytes> bls_sign(const BlsKeyPair& key_pair, Messages messages) {
  if (!key_pair.public_key) return make_err(sign_error("key_pair.public_key missing"));
  const Bytes& pk = *key_pair.public_key;
  if (pk.size() < kG2CompressedSize)
    return make_err(sign_error(
        size_error("bls_sign", "public_key", pk.size(), "G2_COMPRESSED_SIZE", kG2CompressedSize)));
  auto w = public_key_from_bytes(pk);
  if (!w) return make_err(sign_error("failed to convert key: error: " + w.error()));
  auto key = expand_public_key(*w, messages.size());
  if (!key) return make_err(sign_error("failed to convert key: error: " + key.error()));
  if (!key_pair.secret_key) return make_err(sign_error("failed to sign. no secret key provided"));
  const Bytes& sk = *key_pair.secret_key;
  if (sk.size() < kScalarSize)
    return make_err(sign_error(
        size_error("bls_sign", "secret_key", sk.size(), "FR_COMPRESSED_SIZE", kScalarSize)));
  auto x = read_scalar(sk.data());
  if (!x)
    return make_err(sign_error("failed to convert key: error: " +
                               lib::other("Secret key is not below the group order")));
  auto m = message_scalars(messages);
  auto e = random_scalar();
  auto s = random_scalar();
  if (!e || !s)
    return make_err(
        sign_error("failed to create signature. error: " + lib::other("system RNG failed")));
  Scalar xe = *x + *e;
  if (xe.is_zero()) {  // probability 2^-255; never divide by zero
    wipe(*x);
    return make_err(
        sign_error("failed to create signature. error: " + lib::other("degenerate signature")));
  }
  Scalar inv = xe.inverse();
  blst_p1 b = signature_base(*key, *s, m);
  // A = b/(x + e), so pairing A with (x + e)·P2 gives e(b, P2), which is what
  // signature_equation_holds tests.
  Signature sig{G1Point::from(arith::mul_secret(b, inv)), *e, *s};
  wipe(*x);
  wipe(xe);
  wipe(inv);
  auto bytes = signature_bytes(sig);
  return Bytes(bytes.begin(), bytes.end());
}

// A malformed signature is an error, while a well-formed one that does not fit the key and
// messages gives false.
BbsResult<bool> bls_verify(ByteView public_key, Messages messages, ByteView signature,
                           size_t secret_messages) {
  if (messages.empty()) return make_err(verify_error("messages is empty"));
  if (public_key.size() < kG2CompressedSize)
    return make_err(verify_error(size_error("bls_verify", "public_key", public_key.size(),
                                            "G2_COMPRESSED_SIZE", kG2CompressedSize)));
  auto w = public_key_from_bytes(public_key);
  if (!w) return make_err(verify_error("failed to convert pubic key. error: " + w.error()));
  auto key = expand_public_key(*w, messages.size());
  if (!key) return make_err(verify_error("failed to convert pubic key. error: " + key.error()));
  auto m = message_scalars(messages);
  if (signature.size() != kSignatureSize)
    return make_err(verify_error(size_error("bls_verify", "signature", signature.size(),
                                            "SIGNATURE_COMPRESSED_SIZE", kSignatureSize)));
  auto sig = signature_from_bytes(signature);
  if (!sig) return make_err(verify_error("signature.verify() failed error: " + sig.error()));
  // Clamped to the message count: secret_messages = 5 with three messages marks {0, 1, 2}, in the
  // ascending order signature_base needs.
  std::vector<uint64_t> secret(std::min(secret_messages, m.size()));
  for (size_t i = 0; i < secret.size(); ++i) secret[i] = i;
  const bool holds = signature_equation_holds(*key, *sig, signature_base(*key, sig->s, m, secret));
  if (!secret.empty()) wipe(m);
  return holds;
}

}  // namespace quorv::bbs_signatures
