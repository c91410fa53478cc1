/*
 * Derives a key pair in two hashing steps. The keying material, given or freshly drawn, is
 * expanded to 48 octets, and these together with key_info and its length are hashed to the secret
 * scalar. The public key is then computed from that scalar.
 */
#include "schemes/bbs_ietf/keygen.hpp"

#include <openssl/crypto.h>

#include "crypto/random.hpp"

namespace quorv::bbs_ietf {

G2Point public_key_from_secret(const Scalar& secret_key) {
  blst_scalar sk = secret_key.to_blst();
  blst_p2 pk;
  blst_sk_to_pk_in_g2(&pk, &sk);  // constant time
  OPENSSL_cleanse(&sk, sizeof sk);
  return G2Point::from(pk);
}

BbsResult<KeyPair> bbs_keygen(Ciphersuite suite, std::optional<ByteView> ikm, ByteView key_info) {
  Bytes material;
  if (ikm) {
    if (ikm->size() < 32) return make_err(BbsIetfError::keygen("IKM must be at least 32 bytes"));
    material.assign(ikm->begin(), ikm->end());
  } else {
    material.resize(32);
    if (!crypto::random_bytes(material)) return make_err(BbsIetfError::keygen("system RNG failed"));
  }
  const std::string id(suite_id(suite));

  material.push_back(0x00);
  Uniform48 t = expand_message(suite, material, as_bytes(id + "KEYGEN_SALT_"));
  OPENSSL_cleanse(material.data(), material.size());

  Bytes second(t.begin(), t.end());
  OPENSSL_cleanse(t.data(), t.size());
  second.push_back(0x00);
  second.insert(second.end(), key_info.begin(), key_info.end());
  // The length goes in high octet first: 300 octets of key_info end in 0x01 0x2c.
  second.push_back(static_cast<uint8_t>(key_info.size() >> 8));  // low 16 bits only
  second.push_back(static_cast<uint8_t>(key_info.size()));
  Scalar sk = hash_to_scalar(suite, second, as_bytes(id + "KEYGEN_DST_"));
  OPENSSL_cleanse(second.data(), second.size());

  // hash_to_scalar returns zero as is, and a zero key would have the identity as its public key.
  if (sk.is_zero()) return make_err(BbsIetfError::keygen("derived secret key is zero"));
  return KeyPair{sk, public_key_from_secret(sk)};
}

}  // namespace quorv::bbs_ietf
