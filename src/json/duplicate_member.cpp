#include "json/duplicate_member.hpp"

#include <string>

#include "json/name_scan.hpp"
#include "util/utf8.hpp"

namespace quorv::json {
namespace {
constexpr std::string_view kDuplicateMember = "invalid JSON: duplicate member ";

// A name that is no UTF-8 (only a lenient scan finds one) written so that the
// message still is: a lone surrogate as its \u escape, another bad byte as
// U+FFFD.
void write_any_name(std::string_view name, std::string& out) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out.push_back('"');
  std::string run;
  auto flush = [&] {
    std::string written;
    write_string(run, written);
    out.append(written, 1, written.size() - 2);  // without its quotes
    run.clear();
  };
  std::size_t i = 0;
  while (i < name.size()) {
    std::size_t len = utf8::valid_sequence_length(name.substr(i));
    if (len != 0) {
      run.append(name.data() + i, len);
      i += len;
      continue;
    }
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(name[i + k]); };
    if (i + 2 < name.size() && byte(0) == 0xED && byte(1) >= 0xA0 && byte(1) <= 0xBF &&
        (byte(2) & 0xC0) == 0x80) {
      flush();
      std::uint32_t unit = 0xD000 | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(unit >> shift) & 0xF];
      i += 3;
      continue;
    }
    run += "\xEF\xBF\xBD";
    ++i;
  }
  flush();
  out.push_back('"');
}
}  // namespace

ReadError duplicate_member_error(std::string_view name, std::size_t at) {
  std::string message(kDuplicateMember);
  if (utf8::is_valid(name))
    write_string(name, message);
  else
    write_any_name(name, message);
  message += " at byte ";
  message += std::to_string(at);
  return ReadError{std::move(message), 0, 0};
}

std::optional<ReadError> repeated_member(std::string_view text) {
  auto value = parse(text);
  if (value.ok()) return std::nullopt;
  if (value.error().message.starts_with(kDuplicateMember)) return std::move(value).error();
  // The reader stopped before any repeat; a lenient reader may read on.
  return scan_repeated_name(text);
}

}  // namespace quorv::json
