#pragma once
// The four JOSE enumerations: exported as plain objects of their members, and
// read from a function's argument as Node-API's int32 reading gives it (2.9
// is 2, NaN is 0, 4294967297 is 1).

#include <node_api.h>

#include "jose/names.hpp"

namespace quorv::node::jose_functions {

void register_enumerations(napi_env env, napi_value exports);

// "NumberExpected" for a value that is not a number, "InvalidArg" for a number
// that is no member.
jose::JoseSigningAlgorithm read_signing_algorithm(napi_env env, napi_value value);
jose::JoseKeyEncryption read_key_encryption(napi_env env, napi_value value);
jose::JoseContentEncryption read_content_encryption(napi_env env, napi_value value);
jose::JoseNamedCurve read_named_curve(napi_env env, napi_value value);

}  // namespace quorv::node::jose_functions
