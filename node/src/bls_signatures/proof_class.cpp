/*
 * Gives the derived-proof classes their common JavaScript members from a single set of callbacks.
 * Each class is described by a ProofClass whose address is registered as callback data, and every
 * callback reads it back to learn which class it serves. The constructor attaches a TypeState
 * under the class's tag, and the other callbacks unwrap `this` with that same tag before they
 * work.
 */
#include "bls_signatures/proof_class.hpp"

#include <memory>
#include <utility>

#include "bls_signatures/class_def.hpp"
#include "shared/call_args.hpp"
#include "shared/js_record.hpp"
#include "shared/js_values.hpp"
#include "shared/module_state.hpp"

namespace quorv::node::bls_signatures {
namespace {

// The cast is unchecked: it relies on register_proof_class having passed a ProofClass pointer as
// the data, so a callback registered with other data must not come through here.
const ProofClass& of(napi_env env, napi_callback_info info) {
  return *static_cast<const ProofClass*>(callback_data(env, info));
}

napi_value construct(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    auto args = read_args<0>(env, info);
    // When native code is creating the instance, the object is returned bare and its state is left
    // to that code.
    if (module_state(env).native_creation) return args.self;
    const ProofClass& cls = of(env, info);
    wrap_native(env, args.self, cls.tag, std::make_shared<TypeState>(TypeState{cls.default_type}),
                "Failed to initialize class `constructor`");
    return args.self;
  });
}

const ClassTag& tag_of(napi_env env, napi_callback_info info) { return of(env, info).tag; }

// proofType and supportedDerivedProofType: the spellings of one of the
// class's proof names.
template <const char* ProofClass::*name>
napi_value spellings(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<0>(env, info);
    const ProofClass& cls = of(env, info);
    // The state itself is not needed; the call is made to hold `this` against the class's tag.
    unwrap_native<TypeState>(env, args.self, cls.tag);
    return make_string_array(env, type_spellings(cls.*name));
  });
}

// Every derived-proof class verifies every kind of proof the verifier knows.
napi_value verify_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<1>(env, info);
    const ProofClass& cls = of(env, info);
    unwrap_native<TypeState>(env, args.self, cls.tag);
    // The name is put together at run time because one callback serves several classes.
    std::string member(cls.tag.name);
    member += ".verifyProof";
    return spawn_verify_proofs(env, read_named_argument(env, member, "options", args[0],
                                                        RecordArgument{cls.verify_record}));
  });
}

}  // namespace

std::vector<std::string> type_spellings(const std::string& name) {
  return {name, "sec:" + name, "https://w3id.org/security#" + name};
}

void register_proof_class(napi_env env, napi_value exports, const ProofClass& cls,
                          napi_callback derive_proof) {
  // deriveProof is the one callback a class brings itself; the rest are shared and differ only
  // through the data pointer.
  define_class(env, exports, cls.tag.name, &construct, {type_field<TypeState, &tag_of>()},
               {{"deriveProof", derive_proof},
                {"proofType", nullptr, &spellings<&ProofClass::proof_type>},
                {"supportedDerivedProofType", nullptr, &spellings<&ProofClass::derived_from>},
                {"verifyProof", &verify_proof}},
               &cls);
}

}  // namespace quorv::node::bls_signatures
