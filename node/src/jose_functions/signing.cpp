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

// Gives the token type as the owned text that the three signing calls pass to the core.
std::string signed_type(bool didcomm) {
  return std::string(
      jose::canonical_text(didcomm ? jose::TokenType::DidcommSigned : jose::TokenType::Jwt));
}

// The arguments of compactSignJson and flattenedSignJson, read left to right.
struct SignArgs {
  // alg and typ hold the core's canonical names rather than the script's number and flag; payload
  // and jwk hold JSON text. The callers move the fields out, so one SignArgs serves one core call.
  std::string alg;
  std::string typ;
  std::string payload;
  std::string jwk;
};

constexpr RefusalTexts kTexts = RefusalTexts::Documented;
// The names stand in argument order, so index 2 is "jwk" here and "didcomm" in kGeneralSign. A
// change to a signature touches this list, the indices given to args.read and the size of
// MemberArgs together.
constexpr Member kCompactSign{"compactSignJson", {"alg", "payload", "jwk", "didcomm"}, kTexts};
constexpr Member kFlattenedSign{"flattenedSignJson", {"alg", "payload", "jwk", "didcomm"}, kTexts};
constexpr Member kGeneralSign{"generalSignJson", {"payload", "jwks", "didcomm"}, kTexts};
constexpr Member kCompactVerify{"compactJsonVerify", {"jws", "jwk"}, kTexts};
constexpr Member kJsonVerify{"jsonVerify", {"jws", "jwk"}, kTexts};

// Works in two passes: all four arguments are converted first, and only then are the payload and
// key passed to json_text. A refused didcomm is therefore reported before either serialization
// error.
SignArgs read_sign_args(napi_env env, napi_callback_info info, const Member& member) {
  MemberArgs<4> args(env, info, member);
  jose::JoseSigningAlgorithm alg = args.read(0, read_signing_algorithm);
  JsonText payload = args.read(1, js_to_json_text);
  JsonText jwk = args.read(2, js_to_json_object_text);
  bool didcomm = args.read(3, js_to_optional_bool);
  // The member's name starts the error texts, as in "compactSignJson serialize jwk: ", which lets
  // two functions share this reader.
  const std::string name = member.name;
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
    SignArgs in = read_sign_args(env, info, kCompactSign);
    // The lambda moves the four strings out of `in`, so it can run only once and `in` must not be
    // read after it.
    std::string jws = core_value("compactSignJson failed: ", [&] {
      return jose::jose_compact_sign_json(std::move(in.alg), std::move(in.typ),
                                          std::move(in.payload), std::move(in.jwk));
    });
    // A compact JWS is dotted text and not JSON, so it goes back as a string. The flattened and
    // general forms are JSON and go through json_result instead.
    return make_string(env, jws);
  });
}

napi_value flattened_sign_json(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    SignArgs in = read_sign_args(env, info, kFlattenedSign);
    std::string jws = core_value("flattenedSignJson failed: ", [&] {
      return jose::jose_flattened_sign_json(std::move(in.alg), std::move(in.typ),
                                            std::move(in.payload), std::move(in.jwk));
    });
    return json_result(env, "flattenedSignJson parse result: ", jws);
  });
}

napi_value general_sign_json(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    // No algorithm is read, and none is passed on: the core gets just the token type, the payload
    // and the keys.
    MemberArgs<3> args(env, info, kGeneralSign);
    JsonText payload = args.read(0, js_to_json_text);
    JsonText jwks = args.read(1, js_to_json_object_list);
    bool didcomm = args.read(2, js_to_optional_bool);
    // Both texts are made before core_value is entered, so a serialization failure carries its own
    // prefix and not "generalSignJson failed: ".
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
    MemberArgs<2> args(env, info, kCompactVerify);
    std::string jws = args.read(0, js_to_string);
    // Each pair is an argument's index and its name, and the texts come back in the order of the
    // pairs. The jws was read above as a plain string, so texts[0] is argument 1, the key.
    auto texts = js_to_json_texts(args, "compactJsonVerify", {{1, "jwk"}});
    std::string payload = core_value("compactJsonVerify failed: ", [&] {
      return jose::jose_compact_verify_json(std::move(jws), std::move(texts[0]));
    });
    return json_result(env, "compactJsonVerify parse result: ", payload);
  });
}

napi_value json_verify(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<2> args(env, info, kJsonVerify);
    // Here the signature is JSON too, so both arguments go through the list: texts[0] is the jws
    // and texts[1] the key, the order in which the core takes them.
    auto texts = js_to_json_texts(args, "jsonVerify", {{0, "jws"}, {1, "jwk"}});
    std::string payload = core_value("jsonVerify failed: ", [&] {
      return jose::jose_verify_json(std::move(texts[0]), std::move(texts[1]));
    });
    return json_result(env, "jsonVerify parse result: ", payload);
  });
}

}  // namespace quorv::node::jose_functions
