// JWS: sign a JSON payload in the three serializations, verify compact or
// JSON ones. Keys and payloads reach the core as compact JSON text.

#include <string>

#include "jose/jose.hpp"
#include "jose_functions/enumerations.hpp"
#include "jose_functions/functions.hpp"
#include "shared/call_args.hpp"
#include "shared/core_call.hpp"
#include "shared/js_json.hpp"
#include "shared/js_values.hpp"

namespace quorv::node::jose_functions {
namespace {

std::string signed_type(bool didcomm) {
  return std::string(
      jose::canonical_text(didcomm ? jose::TokenType::DidcommSigned : jose::TokenType::Jwt));
}

// The arguments of compactSignJson and flattenedSignJson, read left to right.
struct SignArgs {
  std::string alg;
  std::string typ;
  std::string payload;
  std::string jwk;
};

SignArgs read_sign_args(napi_env env, napi_callback_info info, const std::string& name) {
  auto args = read_args<4>(env, info);
  jose::JoseSigningAlgorithm alg = read_signing_algorithm(env, args[0]);
  json::Json payload = js_to_json(env, args[1]);
  json::Json jwk = js_to_json(env, args[2]);
  bool didcomm = js_to_optional_bool(env, args[3]);
  SignArgs out;
  out.payload = json_text(name + " serialize payload: ", payload);
  out.jwk = json_text(name + " serialize jwk: ", jwk);
  out.alg = std::string(jose::canonical_text(alg));
  out.typ = signed_type(didcomm);
  return out;
}

}  // namespace

napi_value compact_sign_json(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    SignArgs in = read_sign_args(env, info, "compactSignJson");
    std::string jws = core_value("compactSignJson failed: ", [&] {
      return jose::jose_compact_sign_json(std::move(in.alg), std::move(in.typ),
                                          std::move(in.payload), std::move(in.jwk));
    });
    return make_string(env, jws);
  });
}

napi_value flattened_sign_json(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    SignArgs in = read_sign_args(env, info, "flattenedSignJson");
    std::string jws = core_value("flattenedSignJson failed: ", [&] {
      return jose::jose_flattened_sign_json(std::move(in.alg), std::move(in.typ),
                                            std::move(in.payload), std::move(in.jwk));
    });
    return json_result(env, "flattenedSignJson parse result: ", jws);
  });
}

napi_value general_sign_json(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<3>(env, info);
    json::Json payload = js_to_json(env, args[0]);
    json::Json jwks = js_to_json_list(env, args[1]);
    bool didcomm = js_to_optional_bool(env, args[2]);
    std::string payload_text = json_text("generalSignJson serialize payload: ", payload);
    std::string jwks_text = json_text("generalSignJson serialize jwks: ", jwks);
    std::string jws = core_value("generalSignJson failed: ", [&] {
      return jose::jose_general_sign_json(signed_type(didcomm), std::move(payload_text),
                                          std::move(jwks_text));
    });
    return json_result(env, "generalSignJson parse result: ", jws);
  });
}

napi_value compact_json_verify(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<2>(env, info);
    std::string jws = js_to_string(env, args[0]);
    auto texts = js_to_json_texts(env, "compactJsonVerify", {{args[1], "jwk"}});
    std::string payload = core_value("compactJsonVerify failed: ", [&] {
      return jose::jose_compact_verify_json(std::move(jws), std::move(texts[0]));
    });
    return json_result(env, "compactJsonVerify parse result: ", payload);
  });
}

napi_value json_verify(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<2>(env, info);
    auto texts = js_to_json_texts(env, "jsonVerify", {{args[0], "jws"}, {args[1], "jwk"}});
    std::string payload = core_value("jsonVerify failed: ", [&] {
      return jose::jose_verify_json(std::move(texts[0]), std::move(texts[1]));
    });
    return json_result(env, "jsonVerify parse result: ", payload);
  });
}

}  // namespace quorv::node::jose_functions
