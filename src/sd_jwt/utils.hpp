#pragma once
// Salts and digests of SD-JWT disclosures.

#include <string>
#include <string_view>

namespace quorv::sd_jwt {

// 16 random bytes as base64url (22 characters).
std::string generate_salt();
// base64url of SHA-256 over the text's bytes (43 characters).
std::string disclosure_digest(std::string_view text);

}  // namespace quorv::sd_jwt
