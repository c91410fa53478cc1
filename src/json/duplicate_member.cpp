#include "json/duplicate_member.hpp"

#include <string>

namespace quorv::json {

ReadError duplicate_member_error(std::string_view name, std::size_t at) {
  std::string message = "invalid JSON: duplicate member ";
  write_string(name, message);
  message += " at byte ";
  message += std::to_string(at);
  return ReadError{std::move(message), 0, 0};
}

}  // namespace quorv::json
