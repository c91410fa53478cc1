#pragma once
// RFC 3339 date-times: parsing with any UTC offset, and the whole-second UTC
// form "YYYY-MM-DDTHH:MM:SSZ".

#include <chrono>
#include <string>
#include <string_view>

#include "util/result.hpp"

namespace quorv::util {

using UtcTime = std::chrono::sys_time<std::chrono::nanoseconds>;

UtcTime now_utc();

// The instant the text denotes; the reason text on failure.
Result<UtcTime, std::string> parse_rfc3339(std::string_view text);

// Whole seconds in UTC with "Z"; the fraction is dropped, not rounded.
std::string format_rfc3339_seconds(UtcTime time);

}  // namespace quorv::util
