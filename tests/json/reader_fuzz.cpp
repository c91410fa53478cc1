// libFuzzer entry for the strict JSON reader: any bytes parse or fail with a
// position inside the text, and what parses writes out and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "json/json.hpp"

using namespace std::literals;

QUORV_FUZZ_SEEDS(R"({"a":[1,-2.5e3,true,null,"x\u00e9\ud83d\ude00"],"b":{"c":{}}})"sv,
                 R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])"sv,
                 R"({"k":1,"k":2,"":"\"\\\/\b\f\n\r\t"})"sv, "123456789012345678901234567890"sv,
                 "-0.0e-0"sv, " \t\r\n\"\xc3\xa9\" "sv, "\"\\ud800\""sv, "1e400"sv)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  namespace json = quorv::json;
  auto parsed = json::parse(text);
  if (!parsed) {
    const auto& e = parsed.error();
    // A lone surrogate and a repeated member name name their byte offset in
    // the text instead of a line.
    const bool placed_in_message =
        e.line == 0 && (e.message.starts_with("invalid JSON: lone surrogate ") ||
                        e.message.starts_with("invalid JSON: duplicate member "));
    if (e.message.empty() || (e.line == 0 && !placed_in_message) || e.line > size + 1 ||
        e.column > size + 1)
      __builtin_trap();
    return 0;
  }
  std::string once = json::to_string(*parsed);
  auto again = json::parse(once);
  if (!again || json::to_string(*again) != once) __builtin_trap();
  return 0;
}
