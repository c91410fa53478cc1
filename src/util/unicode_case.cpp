#include "util/unicode_case.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace quorv::unicode {

std::string to_lower(std::string_view text) {
  bool ascii_lower = true;
  for (char c : text) {
    auto uc = static_cast<unsigned char>(c);
    if (uc >= 0x80 || (c >= 'A' && c <= 'Z')) {
      ascii_lower = false;
      break;
    }
  }
  if (ascii_lower) return std::string(text);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace quorv::unicode
