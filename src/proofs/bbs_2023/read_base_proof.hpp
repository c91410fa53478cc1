#pragma once
// The base proof of a document as derivation reads it.

#include "json/json.hpp"
#include "proofs/bbs_2023/error.hpp"
#include "proofs/bbs_2023/proof_value.hpp"

namespace quorv::bbs_2023 {

struct ProofNode {
  json::Json node;    // the removed `proof` member
  std::string value;  // its proofValue text
};

// Removes `proof` from the document: MissingField "proof" / "proofValue".
Bbs2023Result<ProofNode> take_proof_node(json::Json& document);

}  // namespace quorv::bbs_2023
