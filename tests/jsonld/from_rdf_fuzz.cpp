// libFuzzer entry for fromRdf: the first byte picks the options (native
// types, rdf:type, the direction form), the rest is N-Quads; every input
// becomes JSON-LD or fails with a bounded text, never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "jsonld/fuzz_jsonld.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/from_rdf.hpp"

using namespace std::literals;
using quorv::json::Json;

// The leading byte of each seed is the option byte read below, so \x00 starts with every option
// off and \x03 turns on both native types and rdf:type. The sv suffix matters for the first one:
// it keeps the length of the literal, where a plain C string would end at that zero byte. That
// seed is also a list whose second cell has the first cell as its item, so the list leads back to
// itself.
QUORV_FUZZ_SEEDS(
    "\x00_:l0 <http://www.w3.org/1999/02/22-rdf-syntax-ns#first> "
    "\"1\"^^<http://www.w3.org/2001/XMLSchema#integer> .\n"
    "_:l0 <http://www.w3.org/1999/02/22-rdf-syntax-ns#rest> _:l1 .\n"
    "_:l1 <http://www.w3.org/1999/02/22-rdf-syntax-ns#first> _:l0 .\n"
    "_:l1 <http://www.w3.org/1999/02/22-rdf-syntax-ns#rest> "
    "<http://www.w3.org/1999/02/22-rdf-syntax-ns#nil> .\n"
    "<urn:s> <urn:p> _:l0 <urn:g> .\n"sv,
    "\x03<urn:s> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <urn:T> .\n"
    "<urn:s> <urn:p> \"true\"^^<http://www.w3.org/2001/XMLSchema#boolean> .\n"
    "<urn:s> <urn:p> \"1.5E0\"^^<http://www.w3.org/2001/XMLSchema#double> .\n"
    "<urn:s> <urn:p> \"x\"^^<https://www.w3.org/ns/i18n#en-us_rtl> .\n"
    "<urn:s> <urn:p> \"{\\\"a\\\":1}\"^^<http://www.w3.org/1999/02/22-rdf-syntax-ns#JSON> .\n"sv,
    "\x04_:d <http://www.w3.org/1999/02/22-rdf-syntax-ns#value> \"v\" .\n"
    "_:d <http://www.w3.org/1999/02/22-rdf-syntax-ns#language> \"en\" .\n"
    "_:d <http://www.w3.org/1999/02/22-rdf-syntax-ns#direction> \"ltr\" .\n"
    "<urn:s> <urn:p> _:d .\n"sv)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is no option to read, and size - 1 below would wrap around.
  if (size == 0) return 0;
  const std::uint8_t pick = data[0];
  Json options = Json::object();
  options["useNativeTypes"] = (pick & 1) != 0;
  options["useRdfType"] = (pick & 2) != 0;
  // Bit 8 counts only when bit 4 is set: 4 gives i18n-datatype, 12 gives compound-literal, and 8
  // alone leaves the option absent.
  if (pick & 4) options["rdfDirection"] = (pick & 8) ? "compound-literal" : "i18n-datatype";
  // Built from pointer and length, so zero bytes inside the input stay part of the text; a
  // one-byte input gives an empty text.
  std::string nquads(reinterpret_cast<const char*>(data) + 1, size - 1);
  // A new session for each input, so a finding does not depend on the inputs run before it.
  quorv::jsonld::Session session;
  quorv::fuzz::check_outcome(quorv::jsonld::from_rdf(Json(std::move(nquads)), options, session));
  return 0;
}
