#pragma once
// The eight linked-data signature functions, set on the module's exports.

#include <node_api.h>

namespace quorv::node::ld_signatures {

// Throws CallError ("Failed to register function `ld_sign`", ...).
void register_functions(napi_env env, napi_value exports);

}  // namespace quorv::node::ld_signatures
