/*
 * Renders an error as text by putting a prefix chosen from its kind before the stored message:
 * Kind::Proof with "system RNG failed" gives "proof error: system RNG failed".
 */
#include "schemes/bbs_ietf/error.hpp"

namespace quorv::bbs_ietf {

std::string BbsIetfError::display() const {
  const char* prefix = "";
  switch (kind) {
    case Kind::KeyGen:
      prefix = "keygen error: ";
      break;
    case Kind::Sign:
      prefix = "sign error: ";
      break;
    case Kind::Verify:
      prefix = "verify error: ";
      break;
    case Kind::Proof:
      prefix = "proof error: ";
      break;
    case Kind::Deserialization:
      prefix = "deserialization error: ";
      break;
    case Kind::Commit:
      prefix = "commit error: ";
      break;
  }
  return prefix + message;
}

}  // namespace quorv::bbs_ietf
