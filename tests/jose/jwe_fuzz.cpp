// libFuzzer entry for the JWE JSON reader: every input decrypts or fails,
// never crashes, and an error text a host would see stays valid UTF-8 and bounded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_error_text.hpp"
#include "fuzz_support.hpp"
#include "jose/jwe.hpp"

using namespace std::literals;

QUORV_FUZZ_SEEDS(
    R"({"protected":"eyJhbGciOiJBMTI4S1ciLCJlbmMiOiJBMTI4R0NNIiwidHlwIjoiSldUIn0","recipients":[{"header":{"kid":"k1"},"encrypted_key":"ue5cApS0Am6IQdse-Mcc0UkyoAk-q3vI"}],"iv":"J7lkdm4VvYiQ4PT2","ciphertext":"xoO6ThjoKv8","tag":"3j0OkuuzL14SIyTrsHy_PA"})"sv,
    R"({"protected":"eyJhbGciOiJkaXIiLCJlbmMiOiJBMTI4R0NNIn0","iv":"J7lkdm4VvYiQ4PT2","ciphertext":"","tag":"3j0OkuuzL14SIyTrsHy_PA"})"sv)

namespace {

// A fixed key: parsing is what is fuzzed.
const std::string kKey = R"({"kty":"oct","k":"GawgguFyGrWKav7AX4VKUg","kid":"k1"})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  auto decrypted = quorv::jose::jose_decrypt_json(input, kKey);
  if (!decrypted) quorv::fuzz::check_error_text(decrypted.error().display());
  return 0;
}
