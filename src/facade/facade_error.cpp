/*
 * Maps BBS errors to facade errors and prefixes the message according to its case.
 */
#include "facade/facade_error.hpp"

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
  // Shared ending for the general case, outside the switch so that every path returns a text.
  return "error: " + message_;
}

FacadeError to_facade_error(const bbs_signatures::BbsError& error) {
  using Kind = bbs_signatures::BbsError::Kind;
  switch (error.kind()) {
    case Kind::Sign:
      return {FacadeError::Case::BlsSign, error.message()};
    case Kind::Verify:
      return {FacadeError::Case::BlsVerify, error.message()};
    case Kind::Error:
      break;
  }
  // Kinds other than Sign and Verify end here as the general case.
  return FacadeError::error(error.message());
}

}  // namespace quorv::facade
