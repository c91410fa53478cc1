// libFuzzer entry for the readers of outside tokens and payloads: JWS compact
// and JSON, JWE JSON, SD-JWT presentations and the facade's payload member
// readers. The first byte picks the reader; every input parses or fails,
// never crashes, and an error text the facade would hand out stays valid
// UTF-8 and bounded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "facade/echo.hpp"
#include "facade/payload.hpp"
#include "jose/jose.hpp"
#include "json/record_reader.hpp"
#include "sd_jwt/sd_jwt.hpp"
#include "util/utf8.hpp"

namespace {

using quorv::json::Json;

// Fixed keys: parsing is what is fuzzed, so their generation stays out of the loop.
const std::string& ec_public() {
  static const std::string k =
      R"({"kty":"EC","crv":"P-256","x":"f83OJ3D2xF1Bg8vub9tLe1gHMzV76e8Tus9uPHvRVEU","y":"x_FEzRu9m36HLN_tue659LNpXW6pCyStikYjKIWI5a0"})";
  return k;
}
const std::string& oct_key() {
  static const std::string k = R"({"kty":"oct","k":"GawgguFyGrWKav7AX4VKUg","kid":"k1"})";
  return k;
}

void check_text(const std::string& text) {
  std::string bounded = quorv::facade::bounded_utf8(text, quorv::facade::kMaxErrorTextBytes);
  if (!quorv::utf8::is_valid(bounded) ||
      bounded.size() > quorv::facade::kMaxErrorTextBytes + 3)
    __builtin_trap();
}

void payload_readers(std::string_view text) {
  namespace f = quorv::facade;
  auto payload = f::parse_payload(text);
  if (!payload.ok()) return check_text(payload.error().display());
  for (const char* name : {"jwk", "jws", "presentation", "messages", "header", "decoyCount"}) {
    (void)f::require_payload_str(*payload, name);
    (void)f::optional_payload_str(*payload, name);
    (void)f::require_hex(*payload, name);
    (void)f::optional_hex(*payload, name);
    (void)f::require_array(*payload, name);
    (void)f::require_object(*payload, name);
    (void)f::require_unsigned(*payload, name);
    if (const Json* m = f::find_member(*payload, name)) (void)f::collect_unsigned_indices(*m);
    (void)f::member_json_text(*payload, name);
  }
  namespace rec = quorv::json::record;
  static const rec::RecordShape kInner{"Inner", {{"kid", rec::Kind::OptionalText, false}}};
  static const rec::RecordShape kShape{
      "Shape",
      {{"a", rec::Kind::Text, true},
       {"b", rec::Kind::TextList, false},
       {"c", rec::Kind::U64List, false},
       {"d", rec::Kind::Record, false, &kInner},
       {"e", rec::Kind::RecordList, false, &kInner},
       {"f", rec::Kind::Any, false}}};
  if (auto r = rec::read_text(text, kShape); !r.ok()) check_text(r.error().display());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  namespace jose = quorv::jose;
  switch (data[0] % 5) {
    case 0:
      if (auto r = jose::jose_compact_verify_json(input, ec_public()); !r.ok())
        check_text(r.error().display());
      break;
    case 1:
      if (auto r = jose::jose_verify_json(input, oct_key()); !r.ok())
        check_text(r.error().display());
      break;
    case 2:
      if (auto r = jose::jose_decrypt_json(input, oct_key()); !r.ok())
        check_text(r.error().display());
      break;
    case 3:
      if (auto r = quorv::sd_jwt::sd_jwt_verify(input, ec_public(), std::nullopt, std::nullopt,
                                                std::nullopt);
          !r.ok())
        check_text(r.error().display());
      break;
    default:
      payload_readers(input);
  }
  return 0;
}
