// The BbsBlsSignature2020 class: a configured signing suite.

#include <memory>
#include <utility>

#include "bls_signatures/class_def.hpp"
#include "bls_signatures/js_keys.hpp"
#include "bls_signatures/register.hpp"
#include "proofs/bbs_2020/bbs_suite.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_formats.hpp"
#include "proofs/framework/proof_suite.hpp"
#include "shared/call_args.hpp"
#include "shared/js_json.hpp"
#include "shared/js_record.hpp"
#include "shared/js_values.hpp"
#include "shared/module_state.hpp"
#include "shared/native_class.hpp"

namespace quorv::node::bls_signatures {
namespace {

using json::Json;

// Lets JavaScript configure a signing suite with a key, verification method and date, then create
// and check proofs or sign raw statement bytes. An instance comes either from `new`, which reads
// the options and builds the state at once, or from the static generate, which builds it as
// asynchronous work and wraps it when the promise is settled. Both end with a SignatureSuiteState
// wrapped under this tag. The asynchronous methods unwrap it, convert their options, and give
// spawn lambdas that own what they use.
const ClassTag kSuiteClass{{0x6262735f73696732ULL, 0x3032305f71756f72ULL}, "BbsBlsSignature2020"};

std::shared_ptr<SignatureSuiteState> self_state(napi_env env, napi_value self) {
  return unwrap_native<SignatureSuiteState>(env, self, kSuiteClass);
}

const ClassTag& suite_tag(napi_env, napi_callback_info) { return kSuiteClass; }

// Shared by the constructor and generate, so both accept the same record and report it under the
// same name.
constexpr OptionalRecordArgument kSuiteOptions{"SignatureSuiteOptions"};
constexpr node::Member kConstructor{"BbsBlsSignature2020", {"options"}};
constexpr node::Member kGenerate{"BbsBlsSignature2020.generate", {"options"}};
constexpr node::Member kCreateProof{"BbsBlsSignature2020.createProof", {"options"}};
constexpr node::Member kSign{"BbsBlsSignature2020.sign", {"options"}};
constexpr node::Member kVerifySignature{"BbsBlsSignature2020.verifySignature", {"options"}};
constexpr node::Member kVerifyProof{"BbsBlsSignature2020.verifyProof", {"options"}};

// No record: no options.
SuiteOptions read_suite_options(const std::optional<JsRecord>& record) {
  SuiteOptions out;
  if (!record) return out;
  // These reads run in a fixed order, so a bad key is reported before a bad verificationMethod or
  // date. Members that are left out stay absent in the result and get no default here.
  out.key = read_key_member(*record, "key");
  out.verification_method = record->optional_text("verificationMethod");
  out.date = record->optional_text("date");
  return out;
}

napi_value construct(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    MemberArgs<1> args(env, info, kConstructor);
    // generate needs an instance that carries no state yet, because it wraps the state itself.
    // Reading options or wrapping here as well would get in the way of that second step.
    if (module_state(env).native_creation) return args.self();
    SuiteOptions options = read_suite_options(args.read(0, kSuiteOptions));
    // The key must be built in its own statement, before `options` is moved from below. Inside the
    // same call the order of evaluation would not guarantee that options.key is still intact.
    sig::Bls12381G2KeyPair key = sig::key_pair_from_options_lenient(options.key);
    wrap_native(env, args.self(), kSuiteClass,
                std::make_shared<SignatureSuiteState>(
                    signature_suite_state(std::move(key), std::move(options))),
                "Failed to initialize class `constructor`");
    return args.self();
  });
}

constexpr node::Member kEnsureSuiteContext{"BbsBlsSignature2020.ensureSuiteContext", {"document"}};

napi_value ensure_suite_context(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<1>(env, info);
    // The state is not used; the call checks that `this` is a suite instance.
    self_state(env, args.self);
    Json document = read_argument(env, kEnsureSuiteContext, 0, args[0], js_to_json);
    // A document that is not an object has no place for a context and goes back as it came. The
    // change is made to the converted Json, so the caller's own object is left as it was.
    if (document.is_object()) (void)sig::ensure_context(document, sig::kBbsSuiteContext, true);
    return json_to_js(env, document);
  });
}

napi_value create_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kCreateProof);
    auto state = self_state(env, args.self());
    JsRecord record = args.read(0, RecordArgument{"CreateProofOptions"});
    Json document = record.json("document");
    auto contexts = record.optional_json("contexts");
    // The lambda shares ownership of the state, so the suite outlives the JavaScript object if
    // that is collected while the proof is pending.
    return spawn(env, [state, document = std::move(document), contexts = std::move(contexts)] {
      return json_outcome(create_proof_2020(*state, document, contexts));
    });
  });
}

// What sign and verifySignature both need: the proof, and the statements from `verifyData` as byte
// strings.
struct SignArguments {
  Json proof;
  std::vector<Bytes> messages;
};

SignArguments read_sign_arguments(const JsRecord& record) {
  record.json("document");  // read, as the record has it, and not used
  SignArguments out;
  out.proof = record.json("proof");
  out.messages = record.byte_list("verifyData");
  return out;
}

napi_value sign(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kSign);
    auto state = self_state(env, args.self());
    SignArguments in = read_sign_arguments(args.read(0, RecordArgument{"SuiteSignOptions"}));
    return spawn(env, [state, in = std::move(in)] {
      return json_outcome(sign_2020(*state, in.proof, in.messages));
    });
  });
}

napi_value verify_signature(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kVerifySignature);
    auto state = self_state(env, args.self());
    SignArguments in = read_sign_arguments(args.read(0, RecordArgument{"VerifySignatureOptions"}));
    // Verifying here uses the suite's own state, in contrast to verifyProof, which passes on just
    // the options record.
    return spawn(env, [state, in = std::move(in)] {
      return bool_outcome(verify_signature_2020(*state, in.proof, in.messages));
    });
  });
}

napi_value verify_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kVerifyProof);
    // Just a receiver check: spawn_verify_proofs is given the options record and no suite state.
    self_state(env, args.self());
    return spawn_verify_proofs(env, args.read(0, RecordArgument{"VerifyProofOptions"}));
  });
}

napi_value generate(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kGenerate);
    SuiteOptions options = read_suite_options(args.read(0, kSuiteOptions));
    // As a static method, generate has the class as `this`. A plain napi_value is valid only until
    // this native call returns, so the class is held by a reference for use when the instance is
    // created.
    auto held = std::make_shared<HeldValue>(
        env, args.self(), "Failed to create reference for `this` in async class factory");
    PendingCall call;
    napi_value promise = begin_call(env, call);
    // Work is split in two: the outer lambda generates the suite without touching JavaScript, and
    // the function it returns receives an environment and builds the object there. The outer
    // lambda is mutable so that it can move the options on.
    run_call(call, [held, options = std::move(options)]() mutable -> Outcome {
      auto state = generate_suite_2020(std::move(options));
      return {std::nullopt, [held, state = std::move(state)](napi_env env) mutable -> napi_value {
                napi_value cls = nullptr;
                try {
                  // The reference has to be released on both paths: in the catch block when the
                  // lookup throws, and after it when the lookup succeeds.
                  cls = held->get(
                      env, "Failed to get reference value for `this` in async class factory");
                } catch (...) {
                  held->release(env);
                  throw;
                }
                held->release(env);
                // Checked after the release, so a failed key generation doesn't leave the class
                // reference behind.
                if (!state) throw CallError::generic(std::move(state).error());
                // The instance is made from the held class rather than from a fixed one, so
                // calling generate on a subclass gives an instance of that subclass.
                napi_value object = new_native_instance(
                    env, cls, "Failed to create instance of class `BbsBlsSignature2020`");
                wrap_native(env, object, kSuiteClass,
                            std::make_shared<SignatureSuiteState>(std::move(state).value()),
                            "Failed to initialize class `generate`");
                return object;
              }};
    });
    return promise;
  });
}

}  // namespace

void register_signature_2020(napi_env env, napi_value exports) {
  // The trailing true marks generate as static; the other entries are instance methods. `type` is
  // exposed through type_field, which finds the state by way of suite_tag.
  define_class(env, exports, kSuiteClass.name, &construct,
               {type_field<SignatureSuiteState, &suite_tag>()},
               {{"createProof", &create_proof},
                {"ensureSuiteContext", &ensure_suite_context},
                {"generate", &generate, nullptr, nullptr, true},
                {"sign", &sign},
                {"verifyProof", &verify_proof},
                {"verifySignature", &verify_signature}});
}

}  // namespace quorv::node::bls_signatures
