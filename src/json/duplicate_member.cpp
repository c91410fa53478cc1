#include "json/duplicate_member.hpp"

#include <string>

namespace quorv::json {
namespace {
constexpr std::string_view kDuplicateMember = "invalid JSON: duplicate member ";
}  // namespace

ReadError duplicate_member_error(std::string_view name, std::size_t at) {
  std::string message(kDuplicateMember);
  write_string(name, message);
  message += " at byte ";
  message += std::to_string(at);
  return ReadError{std::move(message), 0, 0};
}

std::optional<ReadError> repeated_member(std::string_view text) {
  auto value = parse(text);
  if (value.ok() || !value.error().message.starts_with(kDuplicateMember)) return std::nullopt;
  return std::move(value).error();
}

}  // namespace quorv::json
