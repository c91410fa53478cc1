#include "bls_signatures/register.hpp"

#include "bls_signatures/key_pair_class.hpp"

namespace quorv::node::bls_signatures {

void register_classes(napi_env env, napi_value exports) {
  register_signature_2020(env, exports);
  register_signature_proof_2020(env, exports);
  register_holder_bound_signature(env, exports);
  register_holder_bound_signature_proof(env, exports);
  register_key_pair(env, exports);
  register_bound_key_pair(env, exports);
  register_key_pair_signer(env, exports);
}

}  // namespace quorv::node::bls_signatures
