#pragma once
// The JsonLd class: one session per object (its loader and caches, built
// from the constructor's "contexts"), six Promise methods and fromRDF.

#include <node_api.h>

namespace quorv::node::jsonld {

// Throws CallError.
void register_class(napi_env env, napi_value exports);

}  // namespace quorv::node::jsonld
