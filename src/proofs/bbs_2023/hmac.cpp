/*
 * Makes HMAC keys, turns canonical blank-node labels into keyed ones and recognises the form of
 * such labels.
 */
#include "proofs/bbs_2023/hmac.hpp"

#include <stdexcept>

#include "crypto/ossl.hpp"
#include "crypto/random.hpp"

namespace quorv::bbs_2023 {

HmacKey generate_hmac_key() {
  HmacKey key{};
  if (!crypto::random_bytes(key)) throw std::runtime_error("system RNG failed");
  return key;
}

std::string hmac_label(ByteView key, std::string_view canonical_label) {
  Bytes tag = crypto::hmac("SHA256", key, as_bytes(canonical_label));
  return "_:u" + codec::base64url_encode(tag);
}

bool is_hmac_label(std::string_view label) {
  // 32 bytes are 256 bits, which at 6 bits a character take 43 characters; the prefix adds 3.
  if (label.size() != 46 || label.substr(0, 3) != "_:u") return false;
  auto decoded = codec::base64url_decode(label.substr(3));
  return decoded && decoded->size() == 32;
}

}  // namespace quorv::bbs_2023
