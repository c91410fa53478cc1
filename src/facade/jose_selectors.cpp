#include "facade/jose_selectors.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace quorv::facade {
namespace {

constexpr std::string_view kSigning[] = {"ES256", "ES384", "ES512", "ES256K", "EDDSA",
                                         "HS256", "HS384", "HS512", "RS256",  "RS384",
                                         "RS512", "PS256", "PS384", "PS512"};

constexpr std::string_view kKeyEncryption[] = {"dir",
                                               "ECDH-ES",
                                               "ECDH-ES+A128KW",
                                               "ECDH-ES+A192KW",
                                               "ECDH-ES+A256KW",
                                               "RSA1_5",
                                               "RSA-OAEP",
                                               "RSA-OAEP-256",
                                               "RSA-OAEP-384",
                                               "RSA-OAEP-512",
                                               "PBES2-HS256+A128KW",
                                               "PBES2-HS384+A192KW",
                                               "PBES2-HS512+A256KW",
                                               "A128KW",
                                               "A192KW",
                                               "A256KW",
                                               "A128GCMKW",
                                               "A192GCMKW",
                                               "A256GCMKW"};

constexpr std::string_view kContentEncryption[] = {
    "A128GCM", "A192GCM", "A256GCM", "A128CBC-HS256", "A192CBC-HS384", "A256CBC-HS512"};

constexpr std::string_view kNamedCurve[] = {"P-256",   "P-384", "P-521",  "SECP256K1",
                                            "ED25519", "ED448", "X25519", "X448"};

FacadeResult<std::string> select(const json::Json& payload, std::string_view member,
                                 std::span<const std::string_view> table,
                                 std::string_view unknown_text) {
  const json::Json* value = find_member(payload, member);
  std::optional<std::uint64_t> n = value ? as_unsigned(*value) : std::nullopt;
  if (!n) {
    std::string text = "missing or invalid '";
    text += member;
    text += "' (expected number)";
    return make_err(FacadeError::error(std::move(text)));
  }
  if (*n >= table.size())
    return make_err(FacadeError::error(std::string(unknown_text) + std::to_string(*n)));
  return std::string(table[*n]);
}

}  // namespace

FacadeResult<std::string> read_signing_algorithm(const json::Json& payload) {
  return select(payload, "alg", kSigning, "unknown signing algorithm value: ");
}

FacadeResult<std::string> read_key_encryption(const json::Json& payload) {
  return select(payload, "alg", kKeyEncryption, "unknown key encryption value: ");
}

FacadeResult<std::string> read_content_encryption(const json::Json& payload) {
  return select(payload, "enc", kContentEncryption, "unknown content encryption value: ");
}

FacadeResult<std::string> read_named_curve(const json::Json& payload) {
  return select(payload, "namedCurve", kNamedCurve, "unknown namedCurve value: ");
}

}  // namespace quorv::facade
