// The addon's entry: per environment, the shared state (settle channel,
// pools, clean-up hook), then the exports.

#include <node_api.h>

#include "bbs_2023/functions.hpp"
#include "bbs_ietf_functions/functions.hpp"
#include "bls_signatures/register.hpp"
#include "jose_functions/functions.hpp"
#include "jsonld/jsonld_class.hpp"
#include "ld_signatures/functions.hpp"
#include "sd_jwt_functions/functions.hpp"
#include "shared/call_error.hpp"
#include "shared/module_state.hpp"

// The first step to throw skips the rest: `guarded` raises a JavaScript exception and returns
// nullptr in place of `exports`.
NAPI_MODULE_INIT() {
  return quorv::node::guarded(env, [&] {
    // Comes before the registrations, so no exported function can be called in an environment that
    // still lacks its shared state.
    quorv::node::attach_module_state(env);
    quorv::node::ld_signatures::register_functions(env, exports);
    quorv::node::jsonld::register_class(env, exports);
    quorv::node::bls_signatures::register_classes(env, exports);
    quorv::node::jose_functions::register_functions(env, exports);
    quorv::node::bbs_ietf_functions::register_functions(env, exports);
    quorv::node::sd_jwt_functions::register_functions(env, exports);
    quorv::node::bbs_2023::register_functions(env, exports);
    return exports;
  });
}
