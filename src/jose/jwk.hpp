#pragma once
// JSON Web Keys: the in-memory record, its readers and writer, and key generation.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jose/error.hpp"
#include "json/json.hpp"
#include "util/result.hpp"

namespace quorv::jose {

// Members in the order read or set; nothing is checked until a key is used.
struct Jwk {
  json::Json members = json::Json::object();

  const json::Json* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The member's text when it is a string.
  std::optional<std::string> text(std::string_view name) const;
  void set(std::string_view name, json::Json value);
};

// One JSON object (at most 127 nested levels, only whitespace after it).
Result<Jwk, json::ReadError> read_jwk(std::string_view text);
// A JSON array whose every element is an object.
Result<std::vector<Jwk>, json::ReadError> read_jwk_list(std::string_view text);
std::string write_jwk_json(const Jwk& jwk);

// The key-pair view (private and public members) of a new key, as JSON text.
Result<std::string, JoseError> jose_generate_jwk(std::string curve);
// {"jwk_key_pair","jwk_private_key","jwk_public_key","pem_private_key",
//  "pem_public_key","der_private_key","der_public_key"} as JSON text.
Result<std::string, JoseError> jose_generate_key_pair(std::string curve);

}  // namespace quorv::jose
