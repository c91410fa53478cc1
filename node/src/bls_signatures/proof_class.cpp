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

const ProofClass& of(napi_env env, napi_callback_info info) {
  return *static_cast<const ProofClass*>(callback_data(env, info));
}

napi_value construct(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    auto args = read_args<0>(env, info);
    if (module_state(env).native_creation) return args.self;
    const ProofClass& cls = of(env, info);
    wrap_native(env, args.self, cls.tag, std::make_shared<TypeState>(TypeState{cls.default_type}),
                "Failed to initialize class `constructor`");
    return args.self;
  });
}

napi_value get_type(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<0>(env, info);
    return make_string(env, unwrap_native<TypeState>(env, args.self, of(env, info).tag)->type);
  });
}

napi_value set_type(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    auto args = read_args<1>(env, info);
    auto state = unwrap_native<TypeState>(env, args.self, of(env, info).tag);
    state->type = js_to_string(env, args[0]);
    return nullptr;
  });
}

napi_value proof_type(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<0>(env, info);
    const ProofClass& cls = of(env, info);
    unwrap_native<TypeState>(env, args.self, cls.tag);
    return make_string_array(env, type_spellings(cls.proof_type));
  });
}

napi_value supported_derived_proof_type(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<0>(env, info);
    const ProofClass& cls = of(env, info);
    unwrap_native<TypeState>(env, args.self, cls.tag);
    return make_string_array(env, type_spellings(cls.derived_from));
  });
}

// Every derived-proof class verifies every kind of proof the verifier knows.
napi_value verify_proof(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<1>(env, info);
    const ProofClass& cls = of(env, info);
    unwrap_native<TypeState>(env, args.self, cls.tag);
    JsRecord record(env, args[0], cls.verify_record);
    json::Json document = record.json("document");
    auto contexts = record.optional_json("contexts");
    return spawn(env, [document = std::move(document), contexts = std::move(contexts)] {
      return json_outcome(verify_proofs(document, contexts));
    });
  });
}

}  // namespace

std::vector<std::string> type_spellings(const std::string& name) {
  return {name, "sec:" + name, "https://w3id.org/security#" + name};
}

void register_proof_class(napi_env env, napi_value exports, const ProofClass& cls,
                          napi_callback derive_proof) {
  define_class(env, exports, cls.tag.name, &construct, {{"type", nullptr, &get_type, &set_type}},
               {{"deriveProof", derive_proof},
                {"proofType", nullptr, &proof_type},
                {"supportedDerivedProofType", nullptr, &supported_derived_proof_type},
                {"verifyProof", &verify_proof}},
               &cls);
}

}  // namespace quorv::node::bls_signatures
