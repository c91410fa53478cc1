/*
 * Puts a prefix chosen by the error's kind before its message; the general kind falls through to
 * "error: ".
 */
#include "schemes/bbs_plus/error.hpp"

namespace quorv::bbs_signatures {

std::string BbsError::display() const {
  switch (kind_) {
    case Kind::Sign:
      return "bls_sign error: " + message_;
    case Kind::Verify:
      return "bls_verify error: " + message_;
    case Kind::Error:
      break;
  }
  return "error: " + message_;
}

}  // namespace quorv::bbs_signatures
