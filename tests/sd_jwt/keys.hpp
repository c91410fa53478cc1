#pragma once
// P-256 key pairs for the SD-JWT tests, as private and public JWK texts: one
// for the issuer, one for the holder, one that neither uses.

#include <string>

#include "jose/jwk.hpp"
#include "json/json.hpp"

namespace quorv::sd_jwt::testing {

struct Keys {
  std::string priv, pub;
};

inline Keys make_keys() {
  json::Json jwk = *json::parse(*jose::jose_generate_jwk("P-256"));
  Keys k{json::to_string(jwk), ""};
  jwk.erase("d");
  k.pub = json::to_string(jwk);
  return k;
}

inline const Keys& issuer() {
  static const Keys k = make_keys();
  return k;
}
inline const Keys& holder() {
  static const Keys k = make_keys();
  return k;
}
inline const Keys& stranger() {
  static const Keys k = make_keys();
  return k;
}

}  // namespace quorv::sd_jwt::testing
