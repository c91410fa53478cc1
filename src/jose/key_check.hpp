#pragma once
// The JWK member checks shared by the JWS and JWE key builders. Messages are
// the inner texts (without "Invalid key format: ") and never hold key bytes.

#include <string>
#include <string_view>

#include "jose/jwk.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::jose {

struct KeyChecks {
  const Jwk& jwk;
  std::string_view use_value;  // "sig" or "enc"
  std::string_view key_op;     // "sign", "verify", "encrypt", ...

  Result<void, std::string> kty_present() const;
  Result<void, std::string> kty(std::string_view expected) const;
  Result<void, std::string> use() const;
  Result<void, std::string> key_ops() const;
  Result<void, std::string> alg(std::string_view name) const;
  Result<void, std::string> crv_equals(std::string_view curve) const;
  Result<std::string, std::string> text_member(std::string_view name) const;
  // A required string member, base64url-decoded.
  Result<Bytes, std::string> material(std::string_view name) const;
  // "k", with its own wording for a missing or non-string value.
  Result<Bytes, std::string> secret_k() const;
};

}  // namespace quorv::jose
