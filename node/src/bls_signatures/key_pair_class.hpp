#pragma once
// The Bls12381G2KeyPair class's pieces shared by its modules.

#include <node_api.h>

#include <functional>

#include "bls_signatures/suite_tasks.hpp"
#include "shared/native_class.hpp"

namespace quorv::node::bls_signatures {

inline const ClassTag kKeyPairClass{{0x626c735f6b657970ULL, 0x6169725f71756f72ULL},
                                    "Bls12381G2KeyPair"};

// Attaches a record to an object of the class (or a subclass).
void wrap_key_pair(napi_env env, napi_value object, sig::Bls12381G2KeyPair record);

// The static factories: a Promise of a new instance of `self` (the class the
// factory was called on) holding the record `work` makes on the call pool.
napi_value key_pair_factory(napi_env env, napi_value self,
                            std::function<TaskResult<sig::Bls12381G2KeyPair>()> work);

napi_value key_pair_from(napi_env env, napi_callback_info info);
napi_value key_pair_from_fingerprint(napi_env env, napi_callback_info info);
napi_value key_pair_from_jwk(napi_env env, napi_callback_info info);
napi_value key_pair_generate(napi_env env, napi_callback_info info);

void register_key_pair_signer(napi_env env, napi_value exports);

}  // namespace quorv::node::bls_signatures
