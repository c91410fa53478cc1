// libFuzzer entry for the JWS readers: the first byte picks compact or JSON
// serialization; every input verifies or fails, never crashes, and an error
// text a host would see stays valid UTF-8 and bounded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_error_text.hpp"
#include "fuzz_support.hpp"
#include "jose/jws.hpp"

using namespace std::literals;

QUORV_FUZZ_SEEDS(
    "\x00"
    "eyJ0eXAiOiJKV1QiLCJhbGciOiJFUzI1NiJ9.ImhpIg.EUuta6FA4BticAcKTAPdfyo8WkWt_yLm60I9Y-WiGgie8kyZ-IQpFtkFywSho_EuW4NXpB-trr5baOKGMbUoZA"sv,
    "\x01{\"signatures\":[{\"protected\":\"eyJ0eXAiOiJKV1QiLCJhbGciOiJFUzI1NiJ9\",\"header\":{\"kid\":\"k1\"},\"signature\":\"lxoMI-3fYmznFmn5iSWqEXmdrMrfDtijyeyWxqEMc14D7pe1p_zQuzkmZrYm0qrP_xu7fhEgVVwubFVwgQExMQ\"}],\"payload\":\"ImhpIg\"}"sv)

namespace {

// A fixed key: parsing is what is fuzzed, so key generation stays out of the loop.
const std::string kPublicKey =
    R"({"kty":"EC","crv":"P-256","x":"f83OJ3D2xF1Bg8vub9tLe1gHMzV76e8Tus9uPHvRVEU","y":"x_FEzRu9m36HLN_tue659LNpXW6pCyStikYjKIWI5a0"})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  namespace jose = quorv::jose;
  auto verified = data[0] % 2 == 0 ? jose::jose_compact_verify_json(input, kPublicKey)
                                   : jose::jose_verify_json(input, kPublicKey);
  if (!verified) quorv::fuzz::check_error_text(verified.error().display());
  return 0;
}
