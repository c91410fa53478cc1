/*
 * Turns an error into display text by putting a prefix chosen by its case before the stored
 * message.
 */
#include "util/facade_error.hpp"

namespace quorv::facade {

std::string FacadeError::display() const {
  switch (case_) {
    case Case::BlsSign:
      return "bls_sign error: " + message_;
    case Case::BlsVerify:
      return "bls_verify error: " + message_;
    case Case::Error:
      break;
  }
  return "error: " + message_;
}

}  // namespace quorv::facade
