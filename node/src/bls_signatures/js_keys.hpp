#pragma once
// Key-pair values as JavaScript gives and takes them: the KeyPairOptions
// record, JSON Web Keys, and keys as arrays of byte values.

#include <node_api.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proofs/bbs_2020/bls_12381_g2_keypair/key_pair.hpp"
#include "shared/js_record.hpp"

namespace quorv::node::bls_signatures {

namespace sig = jsonld::signatures;

inline constexpr std::string_view kKeyPairOptions = "KeyPairOptions";

// id, controller, privateKeyBase58, publicKeyBase58: optional strings
// ("{} on KeyPairOptions.id" ...).
sig::KeyPairOptions read_key_pair_options(const JsRecord& record);

// The member `field` of `record` read as KeyPairOptions, its failures with
// " on {record}.{field}" added; absent when undefined.
std::optional<sig::KeyPairOptions> read_key_member(const JsRecord& record, std::string_view field);

struct JsonWebKey {
  std::string kty;
  std::string crv;
  std::string x;
  std::optional<std::string> use;
  std::optional<std::vector<std::string>> key_ops;
  std::optional<std::string> alg;
  std::optional<std::string> kid;
  std::optional<std::string> d;
  std::optional<std::string> y;
  std::optional<bool> ext;
};

// The member `field` of `record` as a JsonWebKey, absent when undefined;
// its failures (and "Missing field `kty`" ...) get " on {record}.{field}".
std::optional<JsonWebKey> read_json_web_key(const JsRecord& record, std::string_view field);
napi_value write_json_web_key(napi_env env, const JsonWebKey& key);

// A key as an Array of byte values, or null.
napi_value key_to_js_bytes(napi_env env, const std::optional<Bytes>& key);
// null: absent; an Array of numbers 0..255, each read strictly
// ("Failed to convert u32 to u8" past 255).
std::optional<Bytes> js_bytes_to_key(napi_env env, napi_value value);

// base58 of a key, absent stays absent.
std::optional<std::string> key_base58(const std::optional<Bytes>& key);

}  // namespace quorv::node::bls_signatures
