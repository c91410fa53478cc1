// libFuzzer entry for the DID URL parser: any byte string parses or fails, never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "did_resolver/did_url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto r = quorv::did_resolver::parse_did_url(input);
  if (r && r->url != input) __builtin_trap();
  return 0;
}
