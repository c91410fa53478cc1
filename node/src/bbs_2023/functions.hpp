#pragma once
// The five synchronous bbs-2023 functions.

#include <node_api.h>

namespace quorv::node::bbs_2023 {

void register_functions(napi_env env, napi_value exports);

}  // namespace quorv::node::bbs_2023
