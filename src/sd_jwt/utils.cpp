#include "sd_jwt/utils.hpp"

#include <stdexcept>

#include "crypto/ossl.hpp"
#include "util/codecs.hpp"

namespace quorv::sd_jwt {

std::string generate_salt() {
  auto bytes = crypto::random_bytes(16);
  // A random source that fails is an unrecoverable fault, not an input error.
  if (!bytes.ok()) throw std::runtime_error("random generator failed: " + bytes.error());
  return codec::base64url_encode(*bytes);
}

std::string disclosure_digest(std::string_view text) {
  return codec::base64url_encode(crypto::sha2("SHA256", as_bytes(text)));
}

}  // namespace quorv::sd_jwt
