/*
 * Checks the JSON types of header members and turns payload bytes into text, reporting problems as
 * returned messages. The type check works through a lookup function, and the overload taking a
 * JSON object only adapts that object to such a lookup. An empty optional means the check found
 * nothing wrong, so a present value is the error text.
 */
#include "jose/jws_format.hpp"

#include "util/utf8.hpp"

namespace quorv::jose {

std::optional<std::string> check_header_types(
    const std::function<const json::Json*(std::string_view)>& find, std::string_view what) {
  static const char* kStrings[] = {"alg",      "jku", "kid", "x5u", "x5t",
                                   "x5t#S256", "typ", "cty", "enc", "zip"};
  for (const char* name : kStrings) {
    const json::Json* it = find(name);
    if (it != nullptr && !it->is_string())
      return "The " + std::string(what) + " " + name + " header claim must be a string.";
  }
  if (const json::Json* it = find("jwk"); it != nullptr && !it->is_object())
    return "The " + std::string(what) + " jwk header claim must be a JSON object.";
  for (const char* name : {"x5c", "crit"}) {
    const json::Json* it = find(name);
    if (it == nullptr) continue;
    bool ok = it->is_array();
    // Once one element is not a string, ok stays false for the rest of the array.
    if (ok)
      for (const auto& e : *it) ok = ok && e.is_string();
    if (!ok)
      return "The " + std::string(what) + " " + name + " header claim must be a array of string.";
  }
  if (const json::Json* it = find("b64"); it != nullptr && !it->is_boolean())
    return "The " + std::string(what) + " b64 header claim must be a boolean.";
  return std::nullopt;
}

std::optional<std::string> check_header_types(const json::Json& header, std::string_view what) {
  return check_header_types(
      [&header](std::string_view name) -> const json::Json* {
        auto it = header.find(name);
        return it == header.end() ? nullptr : &*it;
      },
      what);
}

std::optional<std::string> check_crit(const json::Json& header, std::string_view member) {
  auto it = header.find(member);
  if (it == header.end() || !it->is_array()) return std::nullopt;
  for (const auto& e : *it) {
    if (!e.is_string())
      return std::string("The JWS critical header claim must be a array of string.");
    // Returning here means the first element alone decides the message, and a second name is never
    // looked at.
    return "The critical name '" + e.get<std::string>() + "' is not supported.";
  }
  return std::nullopt;
}

Result<std::string, std::string> utf8_text(Bytes bytes) {
  std::string_view s = as_text(bytes);
  std::size_t i = 0;
  while (i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    // Plain ASCII was stepped over above, so s[i] is 0x80 or more here. For the bytes 41 FF, i is
    // 1 at this point and the message ends in "index 1".
    std::size_t n = utf8::valid_sequence_length(s.substr(i));
    if (n == 0) return make_err("invalid utf-8 sequence from index " + std::to_string(i));
    i += n;
  }
  return std::string(s);
}

}  // namespace quorv::jose
