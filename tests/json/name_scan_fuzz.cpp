// libFuzzer entry for the name scan over text the strict reader refuses: any
// bytes scan without fault; a refusal is valid UTF-8 and names a byte inside
// the text; and what refuses a prefix refuses the whole text (text after a
// repeat cannot take it back).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "json/name_scan.hpp"
#include "util/utf8.hpp"

using namespace std::literals;

QUORV_FUZZ_SEEDS(R"({"a"/*c*/:1,'a':2})"sv, "{\"a\":1 //\xE2\x80\xA8}\n,\"a\":2}"sv,
                 "{'s\\\nub':1,\\u{73}ub:2,0x10:3,1.5e3:4,\"\\163\":5}"sv,
                 "{\"\\ud83d\\u{de00}\":NaN,\xC2\xA0\x62\xEF\xBB\xBF:[1,+Infinity,],c:0b1_0n}"sv,
                 "{\"\\0\\08\\x7\\u12\":1,017:2,.5:3,1e400:4}"sv,
                 "{\"a\":1 //\0,a:2 /*\0\r*/,\"\\ud800\":3,'\\u{dfff}':4}"sv)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto found = quorv::json::scan_repeated_name(text);
  if (found) {
    const std::string message = found->display();
    const std::size_t at = message.rfind(" at byte ");
    if (!quorv::utf8::is_valid(message) || at == std::string::npos ||
        std::stoull(message.substr(at + 9)) >= size)
      __builtin_trap();
  }
  const std::string_view prefix = text.substr(0, size / 2);
  if (!found && quorv::json::scan_repeated_name(prefix)) __builtin_trap();
  return 0;
}
