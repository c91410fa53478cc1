// libFuzzer entry for the SD-JWT presentation reader: every input verifies or
// fails, never crashes, and an error text a host would see stays valid UTF-8
// and bounded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_error_text.hpp"
#include "fuzz_support.hpp"
#include "sd_jwt/verifier.hpp"

using namespace std::literals;

QUORV_FUZZ_SEEDS(
    "eyJ0eXAiOiJzZCtqd3QiLCJhbGciOiJFUzI1NiJ9.eyJiIjpbMSx7Ii4uLiI6IkdkeHhqdmpYX3BRenBWSVNJMTlBZEtYZ21MOUdHN2ItalhkM3Fvaks5NXMifV0sIl9zZCI6WyJ6LXVjX0FWcmpmMENyT0NZMXFnb2tzejI0MjVUMUdsQWdaVEVVQ2RzRUNzIl0sIl9zZF9hbGciOiJzaGEtMjU2IiwiY25mIjp7Imp3ayI6eyJrdHkiOiJFQyIsImNydiI6IlAtMjU2IiwieCI6ImJ4M0hTRUk4a0lsdWdFcUN4OFFaTFhCdnhjVHNhX2NnRTU5aXZhY3VTejQiLCJ5IjoiZkdmRHBhNWRZSVA1QkgzX29fN0ltYmhaZklBVkoxT0dMS1RLM2RFLWdEZyJ9fX0.VFjY5-pva9vqGEdBbDWdZA8DvD7DWSje0hyBhjGo2TOKutelGjWlNhGs0pkHsxqkmy37VqI3-99SXODkoO7Syw~WyJMdlNlc1NHLXVXMlFlQXdWRGtjRlZ3Iix7ImMiOjJ9XQ~WyJlZTFHX3MtaG1YMkNwN0NPbXI1ak1nIiwiYSIsMV0~eyJ0eXAiOiJrYitqd3QiLCJhbGciOiJFUzI1NiJ9.eyJpYXQiOjE3OTc0NzU4ODMsImF1ZCI6InYiLCJub25jZSI6Im4iLCJzZF9oYXNoIjoiZVNmby1ra0JybU8ydFZONTN1cXRMNXJ0MVlUSUV2SkRiUXZPanduX3RZbyJ9.v82O3DN1plm9wN_cl-vdHKvWhanqHLZxCT0Ux4Jx56vimGZI1uFHnqxonaNyL24Bn-Gne1WRoh0azr-aA3kY4Q"sv,
    "eyJhbGciOiJFUzI1NiJ9.e30.AAAA~WyJzIiwiYSIsMV0~~"sv)

namespace {

// A fixed key: parsing is what is fuzzed.
const std::string kPublicKey =
    R"({"kty":"EC","crv":"P-256","x":"f83OJ3D2xF1Bg8vub9tLe1gHMzV76e8Tus9uPHvRVEU","y":"x_FEzRu9m36HLN_tue659LNpXW6pCyStikYjKIWI5a0"})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  auto verified =
      quorv::sd_jwt::sd_jwt_verify(input, kPublicKey, std::nullopt, std::nullopt, std::nullopt);
  if (!verified) quorv::fuzz::check_error_text(verified.error().display());
  return 0;
}
