#pragma once
// Helpers shared by the JWS and JWE code: header-member type rules, UTF-8
// texts of payloads, and the reader's "matches no shape" error.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::jose {

// Registered header members must have their JSON types; a message otherwise.
// `find` gives a header member by name, or nullptr.
std::optional<std::string> check_header_types(
    const std::function<const json::Json*(std::string_view)>& find, std::string_view what);
std::optional<std::string> check_header_types(const json::Json& header, std::string_view what);

// A "crit" list names extensions; none is supported, so any name is refused.
std::optional<std::string> check_crit(const json::Json& header, std::string_view member);

// The bytes as text, or a message naming the first bad offset.
Result<std::string, std::string> utf8_text(Bytes bytes);

}  // namespace quorv::jose
