#include "bls_signatures/js_keys.hpp"

#include "bls_signatures/class_def.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_formats.hpp"
#include "shared/js_record.hpp"
#include "shared/js_values.hpp"

namespace quorv::node::bls_signatures {
namespace {

bool js_to_bool(napi_env env, napi_value value) {
  bool out = false;
  if (napi_status s = napi_get_value_bool(env, value, &out); s != napi_ok)
    throw CallError(s, "Failed to convert napi value into a boolean");
  return out;
}

}  // namespace

sig::KeyPairOptions read_key_pair_options(const JsRecord& record) {
  sig::KeyPairOptions out;
  out.id = record.optional_text("id");
  out.controller = record.optional_text("controller");
  out.private_key_base58 = record.optional_text("privateKeyBase58");
  out.public_key_base58 = record.optional_text("publicKeyBase58");
  return out;
}

std::optional<sig::KeyPairOptions> read_key_member(const JsRecord& record, std::string_view field) {
  std::optional<JsRecord> key = record.optional_record(field, kKeyPairOptions);
  if (!key) return std::nullopt;
  return record.on_field(field, [&] { return read_key_pair_options(*key); });
}

std::optional<JsonWebKey> read_json_web_key(const JsRecord& record, std::string_view field) {
  std::optional<JsRecord> jwk = record.optional_record(field, "JsonWebKey");
  if (!jwk) return std::nullopt;
  return record.on_field(field, [&] {
    auto required = [&](const char* name) {
      std::optional<std::string> text = jwk->optional_text(name);
      if (!text) throw CallError::invalid_arg(std::string("Missing field `") + name + "`");
      return std::move(*text);
    };
    JsonWebKey out;
    out.kty = required("kty");
    out.crv = required("crv");
    out.x = required("x");
    out.use = jwk->optional_text("use");
    if (napi_value ops = jwk->field("keyOps"))
      out.key_ops = jwk->converted("keyOps", ops, js_to_string_list);
    out.alg = jwk->optional_text("alg");
    out.kid = jwk->optional_text("kid");
    out.d = jwk->optional_text("d");
    out.y = jwk->optional_text("y");
    if (napi_value ext = jwk->field("ext")) out.ext = jwk->converted("ext", ext, js_to_bool);
    return out;
  });
}

napi_value write_json_web_key(napi_env env, const JsonWebKey& key) {
  napi_value out = make_object(env);
  set_property(env, out, "kty", make_string(env, key.kty));
  set_property(env, out, "crv", make_string(env, key.crv));
  set_property(env, out, "x", make_string(env, key.x));
  if (key.use) set_property(env, out, "use", make_string(env, *key.use));
  if (key.key_ops) set_property(env, out, "keyOps", make_string_array(env, *key.key_ops));
  if (key.alg) set_property(env, out, "alg", make_string(env, *key.alg));
  if (key.kid) set_property(env, out, "kid", make_string(env, *key.kid));
  if (key.d) set_property(env, out, "d", make_string(env, *key.d));
  if (key.y) set_property(env, out, "y", make_string(env, *key.y));
  if (key.ext) set_property(env, out, "ext", make_boolean(env, *key.ext));
  return out;
}

napi_value key_to_js_bytes(napi_env env, const std::optional<Bytes>& key) {
  if (!key) return make_null(env);
  napi_value array;
  check(napi_create_array_with_length(env, key->size(), &array), "Failed to create an array");
  for (size_t i = 0; i < key->size(); ++i) {
    napi_value n;
    check(napi_create_uint32(env, (*key)[i], &n), "Failed to create a number");
    check(napi_set_element(env, array, static_cast<uint32_t>(i), n),
          "Failed to set an array element");
  }
  return array;
}

std::optional<Bytes> js_bytes_to_key(napi_env env, napi_value value) {
  if (is_null(env, value)) return std::nullopt;
  std::vector<std::uint32_t> numbers =
      read_list<std::uint32_t>(env, value, js_to_u32, [](std::uint32_t length) {
        if (length > sig::kMaxOutsideKeyBytes)
          throw CallError::invalid_arg("a key of " + std::to_string(length) +
                                       " bytes is longer than " +
                                       std::to_string(sig::kMaxOutsideKeyBytes));
      });
  Bytes out;
  out.reserve(numbers.size());
  for (std::uint32_t n : numbers) {
    // The documented text, as it is.
    if (n > 255) throw CallError::final_text(napi_generic_failure, "Failed to convert u32 to u8");
    out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

std::optional<std::string> key_base58(const std::optional<Bytes>& key) {
  if (!key) return std::nullopt;
  return codec::base58_encode(*key);
}

}  // namespace quorv::node::bls_signatures
