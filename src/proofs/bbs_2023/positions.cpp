/*
 * Keeps the tree as a flat list of nodes, with an index from parent number and segment to node
 * number.
 */
#include "proofs/bbs_2023/positions.hpp"

namespace quorv::bbs_2023 {

size_t Positions::child(size_t parent, std::string_view segment) {
  auto found = index_.find(Key{parent, segment});
  if (found != index_.end()) return found->second;
  const size_t at = nodes_.size();
  Node& node = nodes_.emplace_back();
  node.segment = std::string(segment);
  // The key views `node.segment`, not the argument, whose text may be gone after this call.
  index_.emplace(Key{parent, node.segment}, at);
  return at;
}

size_t Positions::find(size_t parent, std::string_view segment) const {
  if (parent == kNone) return kNone;
  auto found = index_.find(Key{parent, segment});
  return found == index_.end() ? kNone : found->second;
}

}  // namespace quorv::bbs_2023
