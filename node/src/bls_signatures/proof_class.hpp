#pragma once
// What the two derived-proof classes share: a `type` text as their state,
// the proofType and supportedDerivedProofType arrays, and verifyProof.

#include <node_api.h>

#include <string>
#include <vector>

#include "shared/native_class.hpp"

namespace quorv::node::bls_signatures {

struct TypeState {
  std::string type;
};

struct ProofClass {
  ClassTag tag;
  const char* default_type;
  const char* proof_type;     // the proofs it makes
  const char* derived_from;   // the proofs it derives from
  const char* verify_record;  // verifyProof's options record
};

// [name, "sec:" + name, "https://w3id.org/security#" + name]
std::vector<std::string> type_spellings(const std::string& name);

// `cls` lives as long as the process.
void register_proof_class(napi_env env, napi_value exports, const ProofClass& cls,
                          napi_callback derive_proof);

}  // namespace quorv::node::bls_signatures
