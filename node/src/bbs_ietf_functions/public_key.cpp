#include "bbs_ietf_functions/public_key.hpp"

#include <algorithm>

namespace quorv::node::bbs_ietf_functions {

bbs_ietf::BbsResult<bbs_ietf::G2Point> decode_public_key(ByteView octets) {
  // Only keys that decoded are kept; the octets compare in full.
  thread_local Bytes last_octets;
  thread_local bbs_ietf::G2Point last_point;
  if (!last_octets.empty() &&
      std::equal(octets.begin(), octets.end(), last_octets.begin(), last_octets.end()))
    return last_point;
  auto point = bbs_ietf::octets_to_point_g2(octets);
  if (point) {
    last_octets.assign(octets.begin(), octets.end());
    last_point = *point;
  }
  return point;
}

}  // namespace quorv::node::bbs_ietf_functions
