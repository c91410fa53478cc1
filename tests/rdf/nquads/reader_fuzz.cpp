// libFuzzer entry for the N-Quads reader: any bytes parse or fail, and a
// dataset that parses writes out as text that reads back to the same lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "rdf/nquads/reader.hpp"
#include "rdf/nquads/writer.hpp"

using namespace std::literals;

QUORV_FUZZ_SEEDS(
    "<http://a.example/s> <http://a.example/p> \"x\\u00E9\\n\"@en-US <http://a.example/g> .\n"sv,
    "_:b0 <http://a.example/p> \"1\"^^<http://www.w3.org/2001/XMLSchema#integer> .\n"
    "_:b0 <http://a.example/p> _:b1 .\r\n"
    "_:b1 <http://a.example/p> \"\\U0001F600\\\"\" _:g .\n"sv,
    "<s:\\u0041> <p:x> <o:y> .\n<s:\\u0041> <p:x> <o:y> .\n"sv,
    "<http://a.example/s>\t<http://a.example/p>  \"\"   .   \n\n"sv)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace nquads = quorv::rdf::nquads;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto dataset = nquads::parse_nquads(text);
  if (!dataset) return 0;
  for (const auto& quad : *dataset)
    if (nquads::unwritable_reason(quad)) __builtin_trap();
  std::string once = nquads::serialize_nquads(*dataset);
  auto again = nquads::parse_nquads(once);
  if (!again || again->size() != dataset->size() || nquads::serialize_nquads(*again) != once)
    __builtin_trap();
  return 0;
}
