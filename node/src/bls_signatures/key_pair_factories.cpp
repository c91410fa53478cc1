// Bls12381G2KeyPair.from, fromFingerprint, fromJwk and generate.

#include <memory>
#include <utility>

#include "bls_signatures/class_def.hpp"
#include "bls_signatures/js_keys.hpp"
#include "bls_signatures/key_pair_class.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_formats.hpp"
#include "shared/call_args.hpp"
#include "shared/js_record.hpp"
#include "shared/js_values.hpp"

namespace quorv::node::bls_signatures {
namespace {

// Builds the record on the call pool from JWKs that were already read on the JavaScript thread.
// One JWK supplies everything: with both given, x and d come from the private one and the public
// one is not looked at. With only a public JWK the record gets a public key and private_key is
// left unset.
TaskResult<sig::Bls12381G2KeyPair> from_jwk(std::optional<std::string> id,
                                            std::optional<std::string> controller,
                                            std::optional<JsonWebKey> private_jwk,
                                            std::optional<JsonWebKey> public_jwk) {
  sig::Bls12381G2KeyPair out;
  out.id = std::move(id);
  out.controller = std::move(controller);
  const JsonWebKey* jwk = private_jwk ? &*private_jwk : public_jwk ? &*public_jwk : nullptr;
  if (jwk == nullptr) return make_err(std::string("The JWK provided is not a valid"));
  // The curve is checked before a member is decoded, so a JWK of another curve fails with the
  // curve's error and not with a decoding one.
  QUORV_TRY_VOID(sig::check_jwk_curve(jwk->crv));
  out.public_key = QUORV_TRY(sig::jwk_member_bytes(jwk->x));
  if (private_jwk) {
    // A private JWK without d is an error even when a public JWK was given too; there is no
    // fallback to a public-only pair.
    if (!jwk->d) return make_err(std::string("jwk.d value is none"));
    out.private_key = QUORV_TRY(sig::jwk_member_bytes(*jwk->d));
  }
  return out;
}

constexpr node::Member kFrom{"Bls12381G2KeyPair.from", {"options"}};
constexpr node::Member kFromFingerprint{"Bls12381G2KeyPair.fromFingerprint", {"options"}};
constexpr node::Member kFromJwk{"Bls12381G2KeyPair.fromJwk", {"options"}};
constexpr node::Member kGenerate{"Bls12381G2KeyPair.generate", {"options"}};

}  // namespace

napi_value key_pair_factory(napi_env env, napi_value self,
                            std::function<TaskResult<sig::Bls12381G2KeyPair>()> work) {
  // The `self` handle is valid only while this callback runs, but the instance is built after it
  // has returned, so a reference keeps the class reachable. Both the worker's lambda and the
  // builder share it.
  auto held = std::make_shared<HeldValue>(
      env, self, "Failed to create reference for `this` in async class factory");
  PendingCall call;
  napi_value promise = begin_call(env, call);
  run_call(call, [held, work = std::move(work)]() -> Outcome {
    // A failure of the work travels as a value into the builder, since a JavaScript error can be
    // made only where there is an env.
    auto result = work();
    // Settled through the builder, so that the reference goes on either road.
    return {std::nullopt, [held, result = std::move(result)](napi_env env) mutable -> napi_value {
              napi_value cls = nullptr;
              try {
                // The reference must go on this road too, so a failing get releases it before the
                // exception moves on.
                cls = held->get(env,
                                "Failed to get reference value for `this` in async class factory");
              } catch (...) {
                held->release(env);
                throw;
              }
              // Released before the result is examined, so that neither failed work nor a failing
              // construction below can leave the reference behind.
              held->release(env);
              if (!result) throw CallError::generic(std::move(result).error());
              napi_value object = new_native_instance(
                  env, cls, "Failed to create instance of class `Bls12381G2KeyPair`");
              // The record is attached after construction, because wrap_key_pair needs an existing
              // object.
              wrap_key_pair(env, object, std::move(result).value());
              return object;
            }};
  });
  return promise;
}

napi_value key_pair_from(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kFrom);
    // Options are read here, before the factory starts a call, so a bad argument is raised without
    // a Promise having been made. The worker then gets plain C++ data only.
    sig::KeyPairOptions options =
        read_key_pair_options(args.read(0, RecordArgument{kKeyPairOptions}));
    return key_pair_factory(env, args.self(), [options = std::move(options)]() {
      return TaskResult<sig::Bls12381G2KeyPair>(sig::key_pair_from_options_lenient(options));
    });
  });
}

napi_value key_pair_from_fingerprint(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kFromFingerprint);
    JsRecord record = args.read(0, RecordArgument{"KeyPairFromFingerPrintOptions"});
    auto id = record.optional_text("id");
    auto controller = record.optional_text("controller");
    auto fingerprint = record.optional_text("fingerprint");
    // The field is read as optional and refused here, which gives its absence this message; id and
    // controller may stay absent.
    if (!fingerprint) throw CallError::invalid_arg("Missing field `fingerprint`");
    return key_pair_factory(env, args.self(),
                            [id = std::move(id), controller = std::move(controller),
                             fingerprint = std::move(*fingerprint)]() {
                              return sig::key_pair_from_fingerprint(fingerprint, id, controller);
                            });
  });
}

napi_value key_pair_from_jwk(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kFromJwk);
    JsRecord record = args.read(0, RecordArgument{"JwkKeyPairOptions"});
    auto id = record.optional_text("id");
    auto controller = record.optional_text("controller");
    // Both JWKs may be absent at this point. from_jwk refuses that case on the pool, so the caller
    // learns of it through the Promise.
    auto private_jwk = read_json_web_key(record, "privateKeyJwk");
    auto public_jwk = read_json_web_key(record, "publicKeyJwk");
    return key_pair_factory(
        env, args.self(),
        [id = std::move(id), controller = std::move(controller),
         private_jwk = std::move(private_jwk), public_jwk = std::move(public_jwk)]() {
          return from_jwk(id, controller, private_jwk, public_jwk);
        });
  });
}

napi_value key_pair_generate(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kGenerate);
    std::optional<std::string> id, controller;
    std::optional<Bytes> seed;
    // Without an options object id, controller and seed all stay empty, and the key is random.
    if (auto record = args.read(0, OptionalRecordArgument{"GenerateKeyPairOptions"})) {
      id = record->optional_text("id");
      controller = record->optional_text("controller");
      if (napi_value value = record->field("seed"))
        seed = record->converted("seed", value, js_to_bytes);
    }
    return key_pair_factory(
        env, args.self(),
        [id = std::move(id), controller = std::move(controller), seed = std::move(seed)]() mutable {
          return generate_key_pair(std::move(seed), id, controller);
        });
  });
}

}  // namespace quorv::node::bls_signatures
