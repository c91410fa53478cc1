#pragma once
// Public-key octets to a point, remembering the last key decoded on this
// thread: decompressing and checking a G2 point costs about as much as
// signing ten messages, and a host usually calls with one issuer's key.

#include "schemes/bbs_ietf/octets.hpp"

namespace quorv::node::bbs_ietf_functions {

bbs_ietf::BbsResult<bbs_ietf::G2Point> decode_public_key(ByteView octets);

}  // namespace quorv::node::bbs_ietf_functions
