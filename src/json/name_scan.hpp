#pragma once
// Repeated member names in text the strict reader refuses. Lenient readers
// (JSON with comments, JSON5, readers of JavaScript object literals) take
// NaN, 1e400, lone surrogates, a BOM, comments, single quotes, bare names and
// more white space, and each keeps one of the two values of a repeated name;
// text that is handed on after the strict reader stopped early is scanned
// for one.

#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace quorv::json {

// The first name that one object of `text` repeats, as the reader's duplicate
// member error at the repeat's first byte; nothing when no object repeats one.
// Brackets alone open and close objects and arrays. Inside an object, a
// string (in double or single quotes) or a bare word followed by ':' is a
// member name, compared as those readers decode it: every JSON5 escape
// ("s\u0075b", "\x73ub" and \u0073ub are "sub"), line continuations, and
// JavaScript's octal and "\u{73}" escapes and numeric names (0x10 is "16"),
// each also read as a reader does that takes an unknown escape as its
// character, and a lone surrogate both kept and read as U+FFFD. Comments and
// JSON5 white space are skipped wherever tokens part, with each reader's
// comment ends (NUL among them); every other token is passed over. Linear in
// the text, with the open brackets on a heap stack (no recursion).
std::optional<ReadError> scan_repeated_name(std::string_view text);

}  // namespace quorv::json
