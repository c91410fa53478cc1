#pragma once
// The suite and key-pair classes, registered on the module's exports.

#include <node_api.h>

namespace quorv::node::bls_signatures {

// Throws CallError.
void register_classes(napi_env env, napi_value exports);

void register_key_pair(napi_env env, napi_value exports);
void register_bound_key_pair(napi_env env, napi_value exports);
void register_signature_2020(napi_env env, napi_value exports);
void register_signature_proof_2020(napi_env env, napi_value exports);
void register_holder_bound_signature(napi_env env, napi_value exports);
void register_holder_bound_signature_proof(napi_env env, napi_value exports);

}  // namespace quorv::node::bls_signatures
