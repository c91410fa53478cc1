#pragma once
// The one error value of the second engine's operations: a message and the
// standard code of the step that failed (None where the standard has none).

#include <string>

#include "errors/error_code.hpp"

namespace quorv::jsonld_v2 {

struct DriverError {
  std::string message;
  jsonld::ErrorCode code = jsonld::ErrorCode::None;
  const std::string& display() const { return message; }
};

}  // namespace quorv::jsonld_v2
