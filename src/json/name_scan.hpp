#pragma once
// Repeated member names in text the strict reader refuses. Lenient readers
// take NaN, 1e400, lone surrogates, a BOM, comments, single quotes or bare
// names, and each keeps one of the two values of a repeated name; text that
// is handed on after the strict reader stopped early is scanned for one.

#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace quorv::json {

// The first name that one object of `text` repeats, as the reader's duplicate
// member error at the repeat's first byte; nothing when no object repeats one.
// Brackets alone open and close objects and arrays. Inside an object, a
// string (in double or single quotes, escapes decoded, so "s\u0075b" is
// "sub") or a bare word followed by ':' is a member name; comments are
// skipped; every other token is passed over. Linear in the text, with the
// open brackets on a heap stack (no recursion).
std::optional<ReadError> scan_repeated_name(std::string_view text);

}  // namespace quorv::json
