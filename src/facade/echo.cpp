#include "facade/echo.hpp"

#include <algorithm>

#include "util/utf8.hpp"

namespace quorv::facade {

std::string bounded_utf8(std::string_view text, std::size_t max) {
  static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(std::min(text.size(), max));
  // Where to cut should the text not fit: the last character boundary that
  // leaves room for the ellipsis.
  std::size_t cut = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = utf8::valid_sequence_length(text.substr(i));
    std::string_view piece = n == 0 ? kReplacement : text.substr(i, n);
    if (out.size() + piece.size() > max) {
      out.resize(cut);
      if (kEllipsis.size() <= max) out += kEllipsis;
      return out;
    }
    out += piece;
    if (out.size() + kEllipsis.size() <= max) cut = out.size();
    i += n == 0 ? 1 : n;
  }
  return out;
}

}  // namespace quorv::facade
