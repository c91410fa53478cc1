#pragma once
// The one error value of the second engine's operations: a message.

#include <string>

namespace quorv::jsonld_v2 {

struct DriverError {
  std::string message;
  const std::string& display() const { return message; }
};

}  // namespace quorv::jsonld_v2
