#pragma once
// The one error of the SD-JWT operations.

#include <string>
#include <string_view>

namespace quorv::sd_jwt {

struct SdJwtError {
  enum class Kind { Issue, Present, Verify, Disclosure, Json, Jose };

  Kind kind;
  std::string message;

  static std::string_view prefix(Kind kind);
  std::string display() const { return std::string(prefix(kind)) + message; }
};

}  // namespace quorv::sd_jwt
