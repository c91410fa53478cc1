#pragma once
// The facade operation: selects an action by name and runs it.

#include <string>
#include <string_view>

#include "facade/payload.hpp"

namespace quorv::facade {

// "unknown action: {name}" when no action has that name (byte for byte).
FacadeResult<std::string> facade(std::string_view action, std::string_view payload);

}  // namespace quorv::facade
