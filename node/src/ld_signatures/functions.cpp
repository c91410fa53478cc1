/*
 * Exposes the signature work to JavaScript as functions that return a Promise. A callback runs
 * inside `guarded` on the JavaScript thread, reads its arguments into owned C++ values, and moves
 * them into a body that `spawn` sends to the pool. The body calls its namesake in `ld_signatures`
 * and returns an Outcome: an error text, or a function that later builds the JavaScript value. A
 * refused argument is therefore thrown at once, before any Promise exists, while a failure of the
 * work itself travels through the Outcome.
 */
#include "ld_signatures/functions.hpp"

#include <string>
#include <utility>

#include "ld_signatures/bodies.hpp"
#include "shared/call_args.hpp"
#include "shared/js_json.hpp"
#include "shared/js_values.hpp"
#include "shared/json_outcome.hpp"
#include "shared/settlement.hpp"

namespace quorv::node::ld_signatures {
namespace {

using json::Json;

// Error texts pass through unchanged. The `node::` qualifier is needed because this function hides
// the shared one of the same name.
Outcome json_outcome(BodyResult<Json> result) {
  if (!result) return Outcome::failure(std::move(result).error());
  return node::json_outcome(std::move(result).value());
}

// Makes the Promise and runs `body` (returning an Outcome) on the pool.
template <class Body>
napi_value spawn(napi_env env, Body body) {
  // The order is fixed: `begin_call` prepares `call` together with its promise, and `run_call`
  // then starts the body on that prepared call.
  PendingCall call;
  napi_value promise = begin_call(env, call);
  run_call(call, std::move(body));
  return promise;
}

// Takes a body that returns a `BodyResult<Json>`. The conversion to an Outcome sits inside the new
// lambda, so it also runs on the pool.
template <class Body>
napi_value spawn_json(napi_env env, Body body) {
  return spawn(env, [body = std::move(body)]() { return json_outcome(body()); });
}

// With this setting a documented refusal of the argument itself keeps its text, while one that
// passed through `at_item` is named, as in "createCommitment: argument `messages`: item 2: ...".
constexpr RefusalTexts kTexts = RefusalTexts::Documented;
// The names in a Member are matched by position: `args.read(i, ...)` reports a refusal under name
// i. Reordering names or reads on one side only would blame the wrong argument.
constexpr Member kLdSign{"ldSign", {"options"}, kTexts};
constexpr Member kLdVerify{"ldVerify", {"options"}, kTexts};
constexpr Member kLdDeriveProof{"ldDeriveProof", {"options"}, kTexts};
constexpr Member kDeriveProof{"deriveProof", {"document", "revealDocument", "options"}, kTexts};
constexpr Member kDeriveProofHolderBound{
    "deriveProofHolderBound", {"document", "revealDocument", "options"}, kTexts};
constexpr Member kCreateCommitment{
    "createCommitment", {"publicKey", "messages", "blinded", "nonce", "knownMessageCount"}, kTexts};
// Here `proofOfHiddenMessages` is argument 2 and `challengeHash` argument 3, the reverse of their
// order in the result of `create_commitment`. Both are read as bytes, so the reader would not
// notice a swap.
constexpr Member kVerifyCommitment{"verifyCommitment",
                                   {"publicKey", "commitment", "proofOfHiddenMessages",
                                    "challengeHash", "blinded", "nonce", "knownMessageCount"},
                                   kTexts};
constexpr Member kUnblindSignature{
    "unblindSignature", {"blindSignature", "blindingFactor"}, kTexts};

napi_value ld_sign(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kLdSign);
    JsonText options = args.read(0, js_to_json_object_text);
    // Node-API handles are valid only during the callback, so the body captures the converted
    // options and neither `args` nor a `napi_value`. `value()` is called inside the body, on the
    // worker thread.
    return spawn_json(
        env, [options = std::move(options)] { return ld_signatures::ld_sign(options.value()); });
  });
}

napi_value ld_verify(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kLdVerify);
    JsonText options = args.read(0, js_to_json_object_text);
    return spawn_json(
        env, [options = std::move(options)] { return ld_signatures::ld_verify(options.value()); });
  });
}

napi_value ld_derive_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kLdDeriveProof);
    JsonText options = args.read(0, js_to_json_object_text);
    return spawn_json(env, [options = std::move(options)] {
      return ld_signatures::ld_derive_proof(options.value());
    });
  });
}

napi_value derive_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<3> args(env, info, kDeriveProof);
    // Arguments are read in order and the first refusal ends the call. Only `options` goes through
    // the object reader; the two documents use the general JSON reader.
    JsonText document = args.read(0, js_to_json_text);
    JsonText reveal = args.read(1, js_to_json_text);
    JsonText options = args.read(2, js_to_json_object_text);
    return spawn_json(env, [document = std::move(document), reveal = std::move(reveal),
                            options = std::move(options)] {
      return ld_signatures::derive_proof(document.value(), reveal.value(), options.value());
    });
  });
}

// Differs from `derive_proof` only in the member description, which names it in refusals, and in
// the body it calls.
napi_value derive_proof_holder_bound(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<3> args(env, info, kDeriveProofHolderBound);
    JsonText document = args.read(0, js_to_json_text);
    JsonText reveal = args.read(1, js_to_json_text);
    JsonText options = args.read(2, js_to_json_object_text);
    return spawn_json(env, [document = std::move(document), reveal = std::move(reveal),
                            options = std::move(options)] {
      return ld_signatures::derive_proof_holder_bound(document.value(), reveal.value(),
                                                      options.value());
    });
  });
}

napi_value create_commitment(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<5> args(env, info, kCreateCommitment);
    // Filled on the JavaScript thread and then moved as one value, so the body shares nothing with
    // the callback.
    CommitmentRequest request;
    request.public_key = args.read(0, js_to_bytes);
    request.messages = args.read(1, js_to_byte_list);
    request.blinded = args.read(2, js_to_u32_list);
    request.nonce = args.read(3, js_to_bytes);
    request.known_message_count = args.read(4, js_to_u32);
    return spawn_json(
        env, [request = std::move(request)] { return ld_signatures::create_commitment(request); });
  });
}

napi_value verify_commitment(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<7> args(env, info, kVerifyCommitment);
    CommitmentCheck check;
    check.public_key = args.read(0, js_to_bytes);
    check.commitment = args.read(1, js_to_bytes);
    check.proof_of_hidden_messages = args.read(2, js_to_bytes);
    check.challenge_hash = args.read(3, js_to_bytes);
    check.blinded = args.read(4, js_to_u32_list);
    check.nonce = args.read(5, js_to_bytes);
    check.known_message_count = args.read(6, js_to_u32);
    // The return type must be spelled out: the body returns an Outcome in one place and a braced
    // list in another, and a lambda cannot deduce its type from a braced list.
    return spawn(env, [check = std::move(check)]() -> Outcome {
      auto verified = ld_signatures::verify_commitment(check);
      if (!verified) return Outcome::failure(std::move(verified).error());
      // A worker thread may not create JavaScript values, so the body returns a function that does
      // it once it is given an `env`. A commitment that does not verify also takes this path, with
      // `value` false.
      return {std::nullopt, [value = *verified](napi_env env) {
                napi_value out;
                node::check(napi_get_boolean(env, value, &out), "Failed to create a boolean");
                return out;
              }};
    });
  });
}

napi_value unblind_signature(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<2> args(env, info, kUnblindSignature);
    Bytes blind = args.read(0, js_to_bytes);
    Bytes factor = args.read(1, js_to_bytes);
    return spawn(env, [blind = std::move(blind), factor = std::move(factor)]() -> Outcome {
      auto signature = ld_signatures::unblind_signature(blind, factor);
      if (!signature) return Outcome::failure(std::move(signature).error());
      // The closure takes ownership of the bytes, because `signature` is gone by the time the
      // buffer is made.
      return {std::nullopt, [bytes = std::move(signature).value()](napi_env env) {
                return make_buffer(env, bytes);
              }};
    });
  });
}

// `js_name` becomes the property on the exports, while `name` appears only in the text of a failed
// registration: `ldSign` is reported as `ld_sign`.
struct Entry {
  const char* js_name;
  const char* name;
  napi_callback callback;
};

constexpr Entry kFunctions[] = {
    {"ldSign", "ld_sign", &ld_sign},
    {"ldVerify", "ld_verify", &ld_verify},
    {"deriveProof", "derive_proof", &derive_proof},
    {"ldDeriveProof", "ld_derive_proof", &ld_derive_proof},
    {"createCommitment", "create_commitment", &create_commitment},
    {"unblindSignature", "unblind_signature", &unblind_signature},
    {"verifyCommitment", "verify_commitment", &verify_commitment},
    {"deriveProofHolderBound", "derive_proof_holder_bound", &derive_proof_holder_bound},
};

}  // namespace

// Stops at the first entry that fails; entries before it are already set on `exports`.
void register_functions(napi_env env, napi_value exports) {
  for (const Entry& entry : kFunctions) {
    napi_value fn;
    napi_status status =
        napi_create_function(env, entry.js_name, NAPI_AUTO_LENGTH, entry.callback, nullptr, &fn);
    // Runs only if the function was created, since `fn` has no value otherwise. The check below
    // then covers both steps.
    if (status == napi_ok) status = napi_set_named_property(env, exports, entry.js_name, fn);
    if (status != napi_ok)
      throw CallError(status, std::string("Failed to register function `") + entry.name + "`");
  }
}

}  // namespace quorv::node::ld_signatures
