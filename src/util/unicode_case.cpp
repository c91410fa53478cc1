/*
 * Lower-cases UTF-8 text, sending pure ASCII down a short path and anything else through ICU's
 * UTF-16 strings.
 */
#include "util/unicode_case.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "util/ascii_case.hpp"

namespace quorv::unicode {

std::string to_lower(std::string_view text) {
  bool ascii = true;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) {
    // The full mappings lower exactly A-Z in this range.
    return ascii::to_lower(text);
  }
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // The root locale keeps language rules out: "I" becomes "i", never the Turkish dotless form.
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace quorv::unicode
