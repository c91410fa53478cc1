/*
 * Declares the entry points through which scripts reach the JOSE core, each in the callback form
 * Node-API expects, beside a registration function that is given the module's exports.
 */
#pragma once
// The eleven synchronous JOSE functions and the four enumerations.

#include <node_api.h>

namespace quorv::node::jose_functions {

void register_functions(napi_env env, napi_value exports);

napi_value compact_sign_json(napi_env env, napi_callback_info info);
napi_value flattened_sign_json(napi_env env, napi_callback_info info);
// Takes a list of keys and no algorithm argument, unlike the two signing functions above.
napi_value general_sign_json(napi_env env, napi_callback_info info);
napi_value compact_json_verify(napi_env env, napi_callback_info info);
napi_value json_verify(napi_env env, napi_callback_info info);

napi_value general_encrypt_json(napi_env env, napi_callback_info info);
napi_value decrypt_json(napi_env env, napi_callback_info info);
napi_value jose_encrypt(napi_env env, napi_callback_info info);
napi_value jose_decrypt(napi_env env, napi_callback_info info);
napi_value generate_key_pair(napi_env env, napi_callback_info info);
napi_value generate_jwk(napi_env env, napi_callback_info info);

}  // namespace quorv::node::jose_functions
