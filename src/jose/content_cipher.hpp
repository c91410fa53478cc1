#pragma once
// The JWE content ciphers: AES-GCM and AES-CBC with HMAC-SHA-2 (RFC 7518 section 5).

#include <cstddef>
#include <optional>
#include <string>

#include "jose/names.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::jose {

struct Sealed {
  Bytes ciphertext;
  Bytes tag;
};

std::size_t content_key_length(JoseContentEncryption enc);
std::size_t content_iv_length(JoseContentEncryption enc);

// Lengths must already fit; messages carry the library's kind prefix.
Result<Sealed, std::string> content_encrypt(JoseContentEncryption enc, ByteView key, ByteView iv,
                                            ByteView plaintext, ByteView aad);
// Authentication is checked before any plaintext is returned; a GCM tag must
// be the full 16 bytes.
Result<Bytes, std::string> content_decrypt(JoseContentEncryption enc, ByteView key, ByteView iv,
                                           ByteView ciphertext, ByteView aad,
                                           std::optional<ByteView> tag);

}  // namespace quorv::jose
