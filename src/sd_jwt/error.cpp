/*
 * Maps each error kind to the text that display() puts before the message, naming the step that
 * failed.
 */
#include "sd_jwt/error.hpp"

namespace quorv::sd_jwt {

std::string_view SdJwtError::prefix(Kind kind) {
  switch (kind) {
    case Kind::Issue:
      return "SD-JWT issue: ";
    case Kind::Present:
      return "SD-JWT present: ";
    case Kind::Verify:
      return "SD-JWT verify: ";
    case Kind::Disclosure:
      return "SD-JWT disclosure: ";
    case Kind::Json:
      return "SD-JWT JSON: ";
    case Kind::Jose:
      return "SD-JWT JOSE: ";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

}  // namespace quorv::sd_jwt
