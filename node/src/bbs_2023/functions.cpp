// bbs-2023 base, derived and blind proofs and the holder's commitment. Each
// call reads its option record from the converted argument (the core's value
// reader) and runs the operation on the calling thread with a JSON-LD session
// of its own; a remote context blocks the call while it is fetched.

#include "bbs_2023/functions.hpp"

#include <optional>
#include <span>
#include <string>

#include "proofs/bbs_2023/bbs_2023.hpp"
#include "shared/call_args.hpp"
#include "shared/core_call.hpp"
#include "shared/js_json.hpp"
#include "shared/js_values.hpp"

namespace quorv::node::bbs_2023 {
namespace {

namespace b = quorv::bbs_2023;
using json::Json;

// "{name} parse options: {}", then "{name} failed: {}".
template <class Read, class Operation>
auto run(const std::string& name, const Json& value, Read read, Operation operation) {
  // The options are read before a session exists, and each stage has its own prefix, so the error
  // text tells bad input from a failed operation. core_value also unwraps the core's result:
  // callers of run get the plain value.
  auto options = core_value(name + " parse options: ", [&] { return read(value); });
  return core_value(name + " failed: ", [&] {
    // The session lives for this one operation, so calls share no session state. The options are
    // moved because nothing reads them afterwards.
    const b::Session session;
    return operation(std::move(options), session);
  });
}

// Each entry holds the JavaScript name, which also starts the error texts, and the argument names.
// The number of names agrees with the MemberArgs size used by the function: one for the first
// four, three for verify.
constexpr Member kSign{"bbs2023Sign", {"options"}};
constexpr Member kDerive{"bbs2023Derive", {"options"}};
constexpr Member kBlindSign{"bbs2023BlindSign", {"options"}};
constexpr Member kHolderCommit{"bbs2023HolderCommit", {"options"}};
constexpr Member kVerify{"bbs2023Verify", {"document", "publicKey", "expected"}};

// The shared path for sign, derive and blind sign, whose result is a JSON document that can be
// converted back directly. Holder commit and verify get a record instead, so they call run
// themselves and build their own object.
template <class Read, class Operation>
napi_value document_function(napi_env env, napi_callback_info info, const Member& member, Read read,
                             Operation operation) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, member);
    Json value = args.read(0, js_to_json);
    return json_to_js(env, run(member.name, value, read, operation));
  });
}

napi_value bbs2023_sign(napi_env env, napi_callback_info info) {
  return document_function(
      env, info, kSign, [](const Json& v) { return b::read_sign_options(v); },
      b::create_base_proof);
}

napi_value bbs2023_derive(napi_env env, napi_callback_info info) {
  return document_function(
      env, info, kDerive, [](const Json& v) { return b::read_derive_options(v); },
      b::create_derived_proof);
}

napi_value bbs2023_blind_sign(napi_env env, napi_callback_info info) {
  return document_function(
      env, info, kBlindSign, [](const Json& v) { return b::read_blind_sign_options(v); },
      b::create_blind_base_proof);
}

napi_value bbs2023_holder_commit(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kHolderCommit);
    Json value = args.read(0, js_to_json);
    b::HolderCommitResult result = run(
        "bbs2023HolderCommit", value,
        [](const Json& v) { return b::read_holder_commit_options(v); },
        b::create_holder_commitment);
    // The record's fields are given their JavaScript names by hand. Texts are moved out, since the
    // result is not used again. Building JSON can throw, and the catch turns that into a CallError
    // with a prefix of its own, apart from the parse and operation errors.
    Json out = Json::object();
    try {
      out["commitment"] = std::move(result.commitment);
      out["blindFactor"] = std::move(result.blind_factor);
      out["hmacKey"] = std::move(result.hmac_key);
      out["committedIndices"] = result.committed_indices;
      out["totalNonMandatory"] = result.total_non_mandatory;
    } catch (const std::exception& e) {
      throw CallError::generic(std::string("bbs2023HolderCommit serialize: ") + e.what());
    }
    return json_to_js(env, out);
  });
}

// The document, the public key and the optional expectations (proofPurpose,
// verificationMethod, presentationHeader) make one VerifyOptions record.
napi_value bbs2023_verify(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<3> args(env, info, kVerify);
    Json record = Json::object();
    record["document"] = args.read(0, js_to_json);
    // A key that was not given leaves the member out of the record instead of storing null, so
    // read_verify_options sees it as absent.
    if (std::optional<std::string> key = args.read(1, js_to_optional_string))
      record["publicKey"] = std::move(*key);
    if (std::optional<Json> expect = args.read(2, js_to_optional_json)) {
      // This check comes before run, so it writes the same "parse options" prefix by hand to make
      // the error read like the others from that stage.
      if (!expect->is_object())
        throw CallError::generic(
            "bbs2023Verify parse options: invalid type: " + json::describe_unexpected(*expect) +
            ", expected struct VerifyOptions");
      // Only these three names are copied. A "document" or "publicKey" inside the expectations is
      // ignored and cannot replace the arguments read above.
      for (const char* key : {"proofPurpose", "verificationMethod", "presentationHeader"})
        if (auto it = expect->find(key); it != expect->end()) record[key] = std::move(*it);
    }
    b::VerifyResult result = run(
        "bbs2023Verify", record, [](const Json& v) { return b::read_verify_options(v); },
        b::verify_bbs_2023_proof);
    napi_value out = make_object(env);
    // A proof that does not verify is a normal return value, not an exception. The error property
    // is set only when there is a reason to give, so a caller should look at verified first.
    set_property(env, out, "verified", make_boolean(env, result.verified));
    if (result.error) set_property(env, out, "error", make_string(env, *result.error));
    return out;
  });
}

// Each row ties an exported name to its callback. The first name repeats the one in the Member
// constant used for error texts, so a rename has to change both.
constexpr FunctionEntry kFunctions[] = {
    {"bbs2023Sign", "bbs2023_sign", &bbs2023_sign},
    {"bbs2023Derive", "bbs2023_derive", &bbs2023_derive},
    {"bbs2023Verify", "bbs2023_verify", &bbs2023_verify},
    {"bbs2023BlindSign", "bbs2023_blind_sign", &bbs2023_blind_sign},
    {"bbs2023HolderCommit", "bbs2023_holder_commit", &bbs2023_holder_commit},
};

}  // namespace

void register_functions(napi_env env, napi_value exports) {
  // The qualifier selects the shared function that takes a table, not this function of the same
  // name.
  node::register_functions(env, exports, std::span<const FunctionEntry>(kFunctions));
}

}  // namespace quorv::node::bbs_2023
