#include "bls_signatures/register.hpp"

#include "bls_signatures/key_pair_class.hpp"
#include "shared/call_error.hpp"
#include "shared/module_state.hpp"

namespace quorv::node::bls_signatures {
namespace {

// Node frees strong references only when they are deleted: the kept class
// constructors go when the environment ends.
void drop_class_references(void* data) {
  auto env = static_cast<napi_env>(data);
  try {
    for (auto& [name, ref] : module_state(env).classes) napi_delete_reference(env, ref);
    module_state(env).classes.clear();
  } catch (const CallError&) {
  }
}

}  // namespace

void register_classes(napi_env env, napi_value exports) {
  check(napi_add_env_cleanup_hook(env, &drop_class_references, env),
        "Failed to add the clean-up hook");
  register_signature_2020(env, exports);
  register_signature_proof_2020(env, exports);
  register_holder_bound_signature(env, exports);
  register_holder_bound_signature_proof(env, exports);
  register_key_pair(env, exports);
  register_bound_key_pair(env, exports);
  register_key_pair_signer(env, exports);
}

}  // namespace quorv::node::bls_signatures
