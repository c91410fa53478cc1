// libFuzzer entry for the facade's payload readers and the record reader:
// every payload parses or fails, every member read answers or fails, never
// crashes, and an error text a host would see stays valid UTF-8 and bounded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "facade/payload.hpp"
#include "fuzz_error_text.hpp"
#include "fuzz_support.hpp"
#include "json/record_reader.hpp"

using namespace std::literals;

// The first seed carries members for both halves of the entry: the names the payload readers ask
// for and the fields of the record shape. The second adds edge values: an escaped surrogate pair,
// an empty list, the largest unsigned 64-bit number, a null record and nested arrays.
QUORV_FUZZ_SEEDS(
    R"({"a": "x", "b": ["y"], "c": [1, 2], "d": {"kid": "k"}, "e": [{"kid": "z"}], "jwk": {"kty": "EC", "crv": "P-256", "x": "bx3HSEI8kIlugEqCx8QZLXBvxcTsa_cgE59ivacuSz4", "y": "fGfDpa5dYIP5BH3_o_7ImbhZfIAVJ1OGLKTK3dE-gDg"}, "messages": ["0a", "ff"], "header": "00", "decoyCount": 3})"sv,
    R"({"a":"\ud83d\ude00","b":[],"c":[18446744073709551615,0],"d":null,"e":[{}],"f":[[{"g":1}]]})"sv)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace f = quorv::facade;
  namespace rec = quorv::json::record;
  using quorv::fuzz::check_error_text;
  // A view over the fuzzer's own bytes, without a copy. They are not zero-terminated and may hold
  // anything, so the length alone marks the end.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto payload = f::parse_payload(text);
  if (!payload) {
    check_error_text(payload.error().display());
  } else {
    // Each reader is tried on each name whatever type the member has, so require_hex also meets
    // the object "jwk" and require_array the number "decoyCount". Refusals are expected, which is
    // why most results are dropped.
    for (std::string_view name :
         {"jwk"sv, "messages"sv, "header"sv, "decoyCount"sv, "a"sv, "c"sv}) {
      (void)f::require_payload_str(*payload, name);
      (void)f::optional_payload_str(*payload, name);
      (void)f::require_hex(*payload, name);
      (void)f::optional_hex(*payload, name);
      (void)f::require_array(*payload, name);
      (void)f::require_object(*payload, name);
      (void)f::require_unsigned(*payload, name);
      if (auto r = f::require_index_list(*payload, name); !r) check_error_text(r.error().display());
      (void)f::member_json_text(*payload, name);
    }
  }
  // kShape keeps the address of kInner, so kInner must be declared first and live as long; static
  // storage gives both that and a single setup for all inputs.
  static const rec::RecordShape kInner{"Inner", {{"kid", rec::Kind::OptionalText, false}}};
  static const rec::RecordShape kShape{"Shape",
                                       {{"a", rec::Kind::Text, true},
                                        {"b", rec::Kind::TextList, false},
                                        {"c", rec::Kind::U64List, false},
                                        {"d", rec::Kind::Record, false, &kInner},
                                        {"e", rec::Kind::RecordList, false, &kInner},
                                        {"f", rec::Kind::Any, false}}};
  // Runs on the raw text even when parse_payload refused it, so the record reader meets malformed
  // input as well.
  if (auto r = rec::read_text(text, kShape); !r) check_error_text(r.error().display());
  return 0;
}
