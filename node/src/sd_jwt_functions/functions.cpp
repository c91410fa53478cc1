// SD-JWT issuance, presentation and verification. Keys are written as compact
// JSON text for the core, except the holder key of issuance, which the issuer
// token embeds as a value. A holder key is an object: issuance would embed
// any other value as `cnf.jwk`.

#include "sd_jwt_functions/functions.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sd_jwt/sd_jwt.hpp"
#include "shared/call_args.hpp"
#include "shared/core_call.hpp"
#include "shared/js_json.hpp"
#include "shared/js_values.hpp"

namespace quorv::node::sd_jwt_functions {
namespace {

// Keeps the order of the vector; an empty vector gives an empty array. A Node-API failure on the
// way throws CallError, which the `guarded` of the calling function catches.
napi_value disclosures_to_js(napi_env env, const std::vector<sd_jwt::Disclosure>& disclosures) {
  napi_value array;
  check(napi_create_array_with_length(env, disclosures.size(), &array),
        "Failed to create an array");
  uint32_t i = 0;
  for (const sd_jwt::Disclosure& d : disclosures) {
    napi_value item = make_object(env);
    set_property(env, item, "salt", make_string(env, d.salt));
    // A disclosure without a claim name gets no `claimName` property at all, rather than one set
    // to undefined.
    if (d.claim_name) set_property(env, item, "claimName", make_string(env, *d.claim_name));
    set_property(env, item, "claimValue", json_to_js(env, d.claim_value));
    set_property(env, item, "encoded", make_string(env, d.encoded));
    set_property(env, item, "digest", make_string(env, d.digest));
    check(napi_set_element(env, array, i++, item), "Failed to set an element");
  }
  return array;
}

// Names are matched by position with the `args.read` calls below. `texts` keeps its default,
// `Named`, so even a documented refusal gets the member and argument in front: "sdJwtIssue:
// argument `claims`: ...".
constexpr Member kIssue{
    "sdJwtIssue",
    {"claims", "disclosablePaths", "issuerJwk", "algorithm", "holderJwk", "decoyCount"}};
constexpr Member kPresent{
    "sdJwtPresent",
    {"sdJwt", "disclosures", "keyBindingJwk", "keyBindingAlgorithm", "audience", "nonce"}};
constexpr Member kVerify{"sdJwtVerify", {"sdJwt", "issuerJwk", "holderJwk", "audience", "nonce"}};

// Runs wholly on the JavaScript thread: arguments are read, the key is written as text, the core
// is called and its result is turned into an object. A failure at any stage becomes a thrown
// exception, not a rejected Promise.
napi_value sd_jwt_issue(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<6> args(env, info, kIssue);
    json::Json claims = args.read(0, js_to_json_object);
    std::vector<std::string> disclosable = args.read(1, js_to_string_list);
    JsonText jwk = args.read(2, js_to_json_object_text);
    std::string alg = args.read(3, js_to_string);
    std::optional<json::Json> holder_jwk = args.read(4, js_to_optional_json_object);
    // Missing, undefined and null all count as 0 decoys, so a call with five arguments works. Any
    // other value must pass `js_to_u32`, and its refusal still names `decoyCount` because the
    // lambda runs inside `args.read`.
    std::uint32_t decoys = args.read(5, [](napi_env env, napi_value value) {
      return is_nullish(env, value) ? 0 : js_to_u32(env, value);
    });
    // Done outside the core call so that a key that cannot be written is reported under its own
    // prefix, not as a failed issuance.
    std::string jwk_text = json_text("sdJwtIssue serialize jwk: ", jwk);
    // The lambda captures by reference and moves `jwk_text`, `alg` and `holder_jwk` out, so it may
    // run only once and those variables must not be read afterwards.
    sd_jwt::SdJwtIssueResult issued = core_value("sdJwtIssue failed: ", [&] {
      return sd_jwt::sd_jwt_issue(claims, disclosable, std::move(jwk_text), std::move(alg),
                                  std::move(holder_jwk), decoys);
    });
    napi_value out = make_object(env);
    set_property(env, out, "sdJwt", make_string(env, issued.sd_jwt));
    set_property(env, out, "disclosures", disclosures_to_js(env, issued.disclosures));
    return out;
  });
}

// Key, algorithm, audience and nonce are each optional and are handed on as they came; which
// combinations are acceptable is left to the core.
napi_value sd_jwt_present(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<6> args(env, info, kPresent);
    std::string token = args.read(0, js_to_string);
    std::vector<std::string> reveal = args.read(1, js_to_string_list);
    std::optional<JsonText> kb_jwk = args.read(2, js_to_optional_json_object_text);
    std::optional<std::string> kb_alg = args.read(3, js_to_optional_string);
    std::optional<std::string> audience = args.read(4, js_to_optional_string);
    std::optional<std::string> nonce = args.read(5, js_to_optional_string);
    // Stays empty when no key was given, so the core can tell "no key" from a key with some text.
    std::optional<std::string> kb_text;
    if (kb_jwk) kb_text = json_text("sdJwtPresent serialize kbJwk: ", *kb_jwk);
    std::string presentation = core_value("sdJwtPresent failed: ", [&] {
      return sd_jwt::sd_jwt_present(std::move(token), reveal, std::move(kb_text), std::move(kb_alg),
                                    std::move(audience), std::move(nonce));
    });
    napi_value out = make_object(env);
    set_property(env, out, "presentation", make_string(env, presentation));
    return out;
  });
}

// A token that does not verify is a normal result, returned with `verified` false; an exception is
// thrown only when an argument is refused or a step fails.
napi_value sd_jwt_verify(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<5> args(env, info, kVerify);
    std::string token = args.read(0, js_to_string);
    JsonText issuer_jwk = args.read(1, js_to_json_object_text);
    std::optional<JsonText> holder_jwk = args.read(2, js_to_optional_json_object_text);
    std::optional<std::string> audience = args.read(3, js_to_optional_string);
    std::optional<std::string> nonce = args.read(4, js_to_optional_string);
    std::string issuer_text = json_text("sdJwtVerify serialize issuerJwk: ", issuer_jwk);
    // The holder key is serialized only if present, with a prefix of its own so that a failure
    // shows which of the two keys caused it.
    std::optional<std::string> holder_text;
    if (holder_jwk) holder_text = json_text("sdJwtVerify serialize holderJwk: ", *holder_jwk);
    sd_jwt::SdJwtVerifyResult result = core_value("sdJwtVerify failed: ", [&] {
      return sd_jwt::sd_jwt_verify(std::move(token), std::move(issuer_text), std::move(holder_text),
                                   std::move(audience), std::move(nonce));
    });
    napi_value out = make_object(env);
    set_property(env, out, "verified", make_boolean(env, result.verified));
    // Set whatever `verified` says, so a caller has to look at `verified` before relying on the
    // claims.
    set_property(env, out, "claims", json_to_js(env, result.claims));
    // The property exists only when the core gave a reason; otherwise it is left out.
    if (result.error) set_property(env, out, "error", make_string(env, *result.error));
    return out;
  });
}

constexpr FunctionEntry kFunctions[] = {
    {"sdJwtIssue", "sd_jwt_issue_napi", &sd_jwt_issue},
    {"sdJwtPresent", "sd_jwt_present_napi", &sd_jwt_present},
    {"sdJwtVerify", "sd_jwt_verify_napi", &sd_jwt_verify},
};

}  // namespace

// The `node::` qualifier selects the shared helper, which takes the table as a span; the bare name
// would find this function instead.
void register_functions(napi_env env, napi_value exports) {
  node::register_functions(env, exports, std::span<const FunctionEntry>(kFunctions));
}

}  // namespace quorv::node::sd_jwt_functions
