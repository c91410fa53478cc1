// JWE to several recipients and its decryption, raw content encryption with
// the caller's key and IV, and key generation.

#include <optional>
#include <span>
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

// joseEncrypt and joseDecrypt: enc, key, IV, the message or ciphertext and
// the additional data (absent: empty), read left to right.
struct RawArgs {
  std::string enc;
  // Key and IV are named keyHex and ivHex to the caller; they are passed to the core as text,
  // undecoded.
  std::string key;
  std::string iv;
  std::string text;
  std::string aad;
};

constexpr RefusalTexts kTexts = RefusalTexts::Documented;
// The names stand in the order of the indexes given to args.read: didcomm is the fifth name and is
// read as index 4. Reordering one means reordering the other.
constexpr Member kGeneralEncrypt{
    "generalEncryptJson",
    {"keyEncryption", "contentEncryption", "payload", "recipients", "didcomm"},
    kTexts};
constexpr Member kDecryptJson{"decryptJson", {"jwe", "jwk"}, kTexts};
constexpr Member kJoseEncrypt{
    "joseEncrypt", {"encryption", "keyHex", "ivHex", "messageBase64", "aad"}, kTexts};
// The first five places match joseEncrypt's, because read_raw_args reads both; the tag therefore
// has to come last, at index 5.
constexpr Member kJoseDecrypt{
    "joseDecrypt",
    {"encryption", "keyHex", "ivHex", "ciphertextBase64", "aad", "tagBase64"},
    kTexts};
constexpr Member kGenerateKeyPair{"generateKeyPair", {"curve"}, kTexts};
constexpr Member kGenerateJwk{"generateJwk", {"curve"}, kTexts};

// Serves members of different argument counts. It reads indexes 0 to 4, so N must be at least 5,
// and further arguments are left to the caller.
template <std::size_t N>
RawArgs read_raw_args(const MemberArgs<N>& args) {
  jose::JoseContentEncryption enc = args.read(0, read_content_encryption);
  RawArgs out;
  // The core is given the canonical spelling of the parsed value, not the caller's own argument.
  out.enc = std::string(jose::canonical_text(enc));
  out.key = args.read(1, js_to_string);
  out.iv = args.read(2, js_to_string);
  out.text = args.read(3, js_to_string);
  // From here on, absent additional data and an empty text are the same thing.
  out.aad = args.read(4, js_to_optional_string).value_or("");
  return out;
}

}  // namespace

napi_value general_encrypt_json(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<5> args(env, info, kGeneralEncrypt);
    // Arguments are read in their declared order, so with several bad ones the leftmost is
    // reported.
    jose::JoseKeyEncryption alg = args.read(0, read_key_encryption);
    jose::JoseContentEncryption enc = args.read(1, read_content_encryption);
    JsonText payload = args.read(2, js_to_json_text);
    JsonText recipients = args.read(3, js_to_json_object_list);
    bool didcomm = args.read(4, js_to_optional_bool);
    // Serialized only after all five arguments were read, so a bad didcomm is reported before a
    // payload that cannot be serialized.
    std::string payload_text = json_text("generalEncryptJson serialize payload: ", payload);
    std::string recipients_text =
        json_text("generalEncryptJson serialize recipients: ", recipients);
    // The flag only selects the token type: true gives DidcommEncrypted, false gives Jwt.
    std::string typ(
        jose::canonical_text(didcomm ? jose::TokenType::DidcommEncrypted : jose::TokenType::Jwt));
    // The core's result is needed before this callback returns, so the caller gets a value and not
    // a Promise, and the lambda may capture locals by reference.
    std::string jwe = core_value("generalEncryptJson failed: ", [&] {
      return jose::jose_general_encrypt_json(
          std::string(jose::canonical_text(alg)), std::string(jose::canonical_text(enc)),
          std::move(typ), std::move(payload_text), std::move(recipients_text), std::nullopt);
    });
    // The core answers in JSON text, which is parsed into a JavaScript value; a parse failure has
    // its own prefix, apart from that of a failed encryption.
    return json_result(env, "generalEncryptJson parse result: ", jwe);
  });
}

napi_value decrypt_json(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<2> args(env, info, kDecryptJson);
    // The result follows the order of this list, and the core call relies on it: texts[0] is the
    // JWE and texts[1] the JWK.
    auto texts = js_to_json_texts(args, "decryptJson", {{0, "jwe"}, {1, "jwk"}});
    std::string plaintext = core_value("decryptJson failed: ", [&] {
      return jose::jose_decrypt_json(std::move(texts[0]), std::move(texts[1]));
    });
    // The plaintext has to be JSON, since it is parsed for the caller. joseDecrypt differs: it
    // returns its message as a plain string.
    return json_result(env, "decryptJson parse result: ", plaintext);
  });
}

napi_value jose_encrypt(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    // The temporary argument reader may end with this statement, because RawArgs owns its strings.
    RawArgs in = read_raw_args(MemberArgs<5>(env, info, kJoseEncrypt));
    jose::RawCiphertext out = core_value("joseEncrypt failed: ", [&] {
      return jose::jose_encrypt(std::move(in.enc), std::move(in.key), std::move(in.iv),
                                std::move(in.text), std::move(in.aad));
    });
    napi_value result = make_object(env);
    set_property(env, result, "ciphertext", make_string(env, out.ciphertext));
    // Without a tag from the core the property is left off the result entirely, not set to null.
    if (out.tag) set_property(env, result, "tag", make_string(env, *out.tag));
    return result;
  });
}

napi_value jose_decrypt(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<6> args(env, info, kJoseDecrypt);
    // The shared five come first and the tag after them, which keeps the left-to-right order of
    // error reports.
    RawArgs in = read_raw_args(args);
    // Every content encryption authenticates: without its tag nothing decrypts.
    std::string tag = args.read(5, js_to_string);
    std::string message = core_value("joseDecrypt failed: ", [&] {
      return jose::jose_decrypt(std::move(in.enc), std::move(in.key), std::move(in.iv),
                                std::move(in.text), std::move(in.aad), std::move(tag));
    });
    return make_string(env, message);
  });
}

napi_value generate_key_pair(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kGenerateKeyPair);
    // An unknown curve is refused while the argument is read, so the core sees only canonical
    // curve names.
    jose::JoseNamedCurve curve = args.read(0, read_named_curve);
    std::string keys = core_value("generateKeyPair failed: ", [&] {
      return jose::jose_generate_key_pair(std::string(jose::canonical_text(curve)));
    });
    return json_result(env, "generateKeyPair parse failed: ", keys);
  });
}

napi_value generate_jwk(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kGenerateJwk);
    // Takes the same road as generate_key_pair, from curve to canonical text to parsed JSON, with
    // another core call and its own error prefixes.
    jose::JoseNamedCurve curve = args.read(0, read_named_curve);
    std::string jwk = core_value("generateJWK failed: ", [&] {
      return jose::jose_generate_jwk(std::string(jose::canonical_text(curve)));
    });
    return json_result(env, "generateJWK parse failed: ", jwk);
  });
}

namespace {

// Each row gives one callback two names, and these need not follow the C++ name: jose_encrypt is
// listed as joseEncrypt and jose_encrypt_napi. Signing and verifying functions are listed here
// too, so a new function of this module needs a row wherever it is defined.
constexpr FunctionEntry kFunctions[] = {
    {"compactSignJson", "compact_sign_json", &compact_sign_json},
    {"flattenedSignJson", "flattened_sign_json", &flattened_sign_json},
    {"generalSignJson", "general_sign_json", &general_sign_json},
    {"compactJsonVerify", "compact_json_verify", &compact_json_verify},
    {"jsonVerify", "json_verify", &json_verify},
    {"generalEncryptJson", "general_encrypt_json", &general_encrypt_json},
    {"decryptJson", "decrypt_json", &decrypt_json},
    {"joseEncrypt", "jose_encrypt_napi", &jose_encrypt},
    {"joseDecrypt", "jose_decrypt_napi", &jose_decrypt},
    {"generateKeyPair", "generate_key_pair", &generate_key_pair},
    {"generateJwk", "generate_jwk", &generate_jwk},
};

}  // namespace

void register_functions(napi_env env, napi_value exports) {
  register_enumerations(env, exports);
  // The qualified name selects the three-argument function of the enclosing namespace, not this
  // one.
  node::register_functions(env, exports, std::span<const FunctionEntry>(kFunctions));
}

}  // namespace quorv::node::jose_functions
