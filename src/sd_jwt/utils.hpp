#pragma once
// Salts and digests of SD-JWT disclosures.

#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace quorv::sd_jwt {

// The digest named by "_sd_alg"; SHA-256 when the member is absent.
enum class DigestAlg { Sha256, Sha384, Sha512 };

// "sha-256", "sha-384" or "sha-512"; nothing for any other name.
std::optional<DigestAlg> parse_digest_alg(std::string_view name);

// 16 random bytes as base64url (22 characters).
std::string generate_salt();
// base64url of the digest over the text's bytes (43 characters for SHA-256).
std::string disclosure_digest(std::string_view text, DigestAlg alg = DigestAlg::Sha256);

}  // namespace quorv::sd_jwt
