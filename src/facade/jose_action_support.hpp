#pragma once
// What the JOSE actions share: the DIDComm flag and the token types it picks.

#include <string>

#include "facade/payload.hpp"

namespace quorv::facade {

// Set only by "didcomm": true; the text "true" or any other value leaves it unset.
inline bool didcomm_flag(const json::Json& payload) {
  const json::Json* flag = json::member(payload, "didcomm");
  return flag != nullptr && flag->is_boolean() && flag->get<bool>();
}

inline std::string signed_token_type(const json::Json& payload) {
  return didcomm_flag(payload) ? "application/didcomm-signed+json" : "JWT";
}

inline std::string encrypted_token_type(const json::Json& payload) {
  return didcomm_flag(payload) ? "application/didcomm-encrypted+json" : "JWT";
}

}  // namespace quorv::facade
