#pragma once
// The five synchronous IETF BBS functions.

#include <node_api.h>

namespace quorv::node::bbs_ietf_functions {

void register_functions(napi_env env, napi_value exports);

}  // namespace quorv::node::bbs_ietf_functions
