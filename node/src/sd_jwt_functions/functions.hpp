#pragma once
// The three synchronous SD-JWT functions.

#include <node_api.h>

namespace quorv::node::sd_jwt_functions {

void register_functions(napi_env env, napi_value exports);

}  // namespace quorv::node::sd_jwt_functions
