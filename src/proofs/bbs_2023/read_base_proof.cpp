/*
 * Takes the proof off a document and pairs it with its proofValue text.
 */
#include "proofs/bbs_2023/read_base_proof.hpp"

#include "proofs/bbs_2023/support.hpp"

namespace quorv::bbs_2023 {

Bbs2023Result<ProofNode> take_proof_node(json::Json& document) {
  auto node = take_proof(document);
  if (!node) return fail(Bbs2023Error::Kind::MissingField, "proof");
  // By now the document has lost its proof, even if proofValue turns out to be absent or not text.
  auto value = text_member(*node, "proofValue");
  if (!value) return fail(Bbs2023Error::Kind::MissingField, "proofValue");
  return ProofNode{std::move(*node), std::move(*value)};
}

}  // namespace quorv::bbs_2023
