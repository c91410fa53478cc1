// libFuzzer entry for the DID URL parser: any byte string parses or fails, never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "did_resolver/did_url.hpp"
#include "fuzz_support.hpp"

using namespace std::literals;

QUORV_FUZZ_SEEDS("did:example:123456789abcdefghi"sv,
                 "did:web:example.com%3A8443:user:alice/path/to?service=files&x=%20#key-1"sv,
                 "did:key:z6MkhaXgBZDvotDkL5257faiztiGiC2QtKLGpbnnEGta2doK#z6Mk"sv)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto r = quorv::did_resolver::parse_did_url(input);
  if (r && r->url != input) __builtin_trap();
  return 0;
}
