// The BbsBlsHolderBoundSignature2022 class: an issuer's suite for blind-
// signing a credential together with messages the holder committed to.

#include <memory>
#include <utility>

#include "bls_signatures/class_def.hpp"
#include "bls_signatures/js_keys.hpp"
#include "bls_signatures/proof_class.hpp"
#include "bls_signatures/register.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_formats.hpp"
#include "proofs/bbs_2020/holder_bound.hpp"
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

// Lets an issuer create a commitment context and holder-bound proofs from one configured suite,
// and check such proofs. The constructor gathers the options into a HolderBoundSuiteState and
// wraps it under this tag; the same tag is used to get it back from `this`. Methods that do heavy
// work first convert their options to C++ values, then give spawn a lambda that owns them, so the
// lambda touches no JavaScript value. Creating proofs and contexts uses the wrapped state, while
// verifyProof and ensureSuiteContext unwrap it just to check the receiver.
const ClassTag kSuiteClass{{0x6262735f626f756eULL, 0x64323032325f7175ULL},
                           "BbsBlsHolderBoundSignature2022"};
constexpr std::string_view kOptions = "BoundSignatureSuiteOptions";

std::shared_ptr<HolderBoundSuiteState> self_state(napi_env env, napi_value self) {
  return unwrap_native<HolderBoundSuiteState>(env, self, kSuiteClass);
}

// type_field takes a function that returns the tag, not the tag itself. This class has a single
// tag, so both parameters go unused.
const ClassTag& suite_tag(napi_env, napi_callback_info) { return kSuiteClass; }

constexpr node::Member kConstructor{"BbsBlsHolderBoundSignature2022", {"options"}};
constexpr node::Member kCreateCommitmentContext{
    "BbsBlsHolderBoundSignature2022.createBlindSignCommitmentContext", {"options"}};
constexpr node::Member kCreateProof{"BbsBlsHolderBoundSignature2022.createProof", {"options"}};
constexpr node::Member kVerifyProof{"BbsBlsHolderBoundSignature2022.verifyProof", {"options"}};

// A field that yields no value becomes nullopt and is not converted. A present one is converted
// under its own name, so that a bad value can be reported against that member.
std::optional<Bytes> optional_bytes(const JsRecord& record, std::string_view name) {
  napi_value value = record.field(name);
  if (value == nullptr) return std::nullopt;
  return record.converted(name, value, js_to_bytes);
}

// No record: no options.
HolderBoundSuiteState read_state(const std::optional<JsRecord>& record) {
  // Members are read one after another in a fixed order, so with several bad members the first one
  // read here decides the error.
  HolderBoundSuiteState state;
  std::optional<sig::KeyPairOptions> key;
  std::optional<std::string> date;
  if (record) {
    key = read_key_member(*record, "key");
    state.verification_method = record->optional_text("verificationMethod");
    date = record->optional_text("date");
    state.commitment = optional_bytes(*record, "commitment");
    // When the list is absent, state.blinded keeps its default. When present, the 32-bit indexes
    // are widened to 64 bits with their order and any duplicates kept.
    if (napi_value list = record->field("blinded")) {
      std::vector<std::uint32_t> indexes = record->converted("blinded", list, js_to_u32_list);
      state.blinded = std::vector<uint64_t>(indexes.begin(), indexes.end());
    }
    state.challenge_hash = optional_bytes(*record, "challengeHash");
    state.proof_of_hidden_messages = optional_bytes(*record, "proofOfHiddenMessages");
    state.nonce = optional_bytes(*record, "nonce");
  }
  // Runs even without a record or a key, with nullopt as input, so the state gets its key pair
  // from this one function in every case.
  state.key = sig::key_pair_from_options_lenient(key);
  // Without a date option the current time is taken when the suite is constructed, not when a
  // proof is made later.
  state.date = date ? std::move(*date) : now_text();
  return state;
}

napi_value construct(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    MemberArgs<1> args(env, info, kConstructor);
    // With this flag set, the object is returned unwrapped and its options unread. Whoever set the
    // flag must wrap the state afterwards, since the methods look for it on `this`.
    if (module_state(env).native_creation) return args.self();
    HolderBoundSuiteState state = read_state(args.read(0, OptionalRecordArgument{kOptions}));
    // Held by shared_ptr so that pending work can keep its own reference: the state then survives
    // even if the JavaScript object is collected first.
    wrap_native(env, args.self(), kSuiteClass,
                std::make_shared<HolderBoundSuiteState>(std::move(state)),
                "Failed to initialize class `constructor`");
    return args.self();
  });
}

// A getter that never unwraps `this`: the answer depends on the class name alone.
napi_value proof_type(napi_env env, napi_callback_info) {
  return guarded(env, [&] {
    return make_string_array(env, type_spellings("BbsBlsHolderBoundSignature2022"));
  });
}

constexpr node::Member kEnsureSuiteContext{"BbsBlsHolderBoundSignature2022.ensureSuiteContext",
                                           {"document"}};

napi_value ensure_suite_context(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<1>(env, info);
    // Called for its check that `this` is a suite instance; the state itself is not needed.
    self_state(env, args.self);
    Json document = read_argument(env, kEnsureSuiteContext, 0, args[0], js_to_json);
    // Anything but an object, such as a string, is handed back without contexts. The work is done
    // on a converted Json value, so the result is a new JavaScript value and callers must use it
    // instead of their own document.
    if (document.is_object()) {
      (void)sig::ensure_context(document, sig::kBbsSuiteContext, true);
      (void)sig::ensure_context(document, sig::kBoundContext, true);
    }
    return json_to_js(env, document);
  });
}

// The input that createProof and createBlindSignCommitmentContext share; `contexts` stays nullopt
// when the caller gives none.
struct DocumentArguments {
  Json document;
  std::optional<Json> contexts;
};

DocumentArguments read_document(const JsRecord& record) {
  DocumentArguments out;
  out.document = record.json("document");
  out.contexts = record.optional_json("contexts");
  return out;
}

napi_value create_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kCreateProof);
    // The receiver is checked before the options are read, so a wrong `this` is reported ahead of
    // a bad record.
    auto state = self_state(env, args.self());
    DocumentArguments in = read_document(args.read(0, RecordArgument{"BoundCreateProofOptions"}));
    // Copying `state` into the lambda shares ownership with the instance, while the document and
    // contexts are moved in. The lambda therefore depends on nothing that ends with this call.
    return spawn(env, [state, in = std::move(in)] {
      return json_outcome(create_proof_holder_bound(*state, in.document, in.contexts));
    });
  });
}

napi_value create_commitment_context(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kCreateCommitmentContext);
    auto state = self_state(env, args.self());
    DocumentArguments in = read_document(args.read(0, RecordArgument{"BoundCreateProofOptions"}));
    return spawn(env, [state, in = std::move(in)] {
      return json_outcome(commitment_context(*state, in.document, in.contexts));
    });
  });
}

napi_value verify_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<1> args(env, info, kVerifyProof);
    self_state(env, args.self());
    JsRecord record = args.read(0, RecordArgument{"BoundVerifyProofOptions"});
    Json document = record.json("document");
    Bytes factor = record.bytes("blindingFactor");
    std::vector<Bytes> messages = record.byte_list("blindedMessages");
    auto contexts = record.optional_json("contexts");
    // No suite state is captured: the outcome rests on the document, blinding factor, messages and
    // contexts given here, not on the key or options this instance was built with.
    return spawn(env, [document = std::move(document), factor = std::move(factor),
                       messages = std::move(messages), contexts = std::move(contexts)] {
      return json_outcome(verify_holder_bound(document, factor, messages, contexts));
    });
  });
}

}  // namespace

// proofType is registered as a getter without a setter, so scripts read it as a property; the
// other four members are ordinary methods.
void register_holder_bound_signature(napi_env env, napi_value exports) {
  define_class(env, exports, kSuiteClass.name, &construct,
               {type_field<HolderBoundSuiteState, &suite_tag>()},
               {{"createBlindSignCommitmentContext", &create_commitment_context},
                {"createProof", &create_proof},
                {"ensureSuiteContext", &ensure_suite_context},
                {"proofType", nullptr, &proof_type},
                {"verifyProof", &verify_proof}});
}

}  // namespace quorv::node::bls_signatures
