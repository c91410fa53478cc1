// libFuzzer entry for JSON-LD documents and contexts on both engines: the
// input expanded as a document, then used as the local context of a small
// document; every input expands or fails with a bounded text, never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.hpp"
#include "jsonld/fuzz_jsonld.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v2/expand.hpp"

using namespace std::literals;
using quorv::json::Json;

QUORV_FUZZ_SEEDS(
    R"({"@context":{"@vocab":"urn:v:","t":{"@id":"urn:t","@type":"@id","@context":{"x":"urn:x"}},"T":{"@id":"urn:T","@context":{"y":{"@id":"urn:y","@container":"@list"}}},"n":"@nest","l":{"@id":"urn:l","@container":"@language"},"i":{"@id":"urn:i","@container":["@index","@set"]},"g":{"@id":"urn:g","@container":"@graph"}},"@id":"urn:a","@type":"T","t":{"x":1,"@type":"urn:U"},"y":[1,[2]],"n":{"z":"v"},"l":{"en":"a","de":["b"]},"i":{"k":{"@id":"urn:b"}},"g":{"@id":"urn:c"},"@reverse":{"urn:r":{"@id":"urn:d"}},"@included":[{"@id":"urn:e"}]})"sv,
    R"([{"@context":[{"p":{"@id":"urn:p","@protected":true}},{"@version":1.1,"@propagate":false,"@base":"urn:base/","@language":"en","@direction":"rtl"}],"p":{"@value":"x","@language":"fr"},"urn:q":{"@value":{"a":[1]},"@type":"@json"},"@graph":[{"@id":"rel"}]}])"sv,
    R"({"@context":{"a":{"@reverse":"urn:r"},"b":{"@id":"urn:b","@container":"@id"},"c":{"@id":"urn:c","@container":"@type","@type":"@vocab"}},"a":{"@id":"urn:s"},"b":{"urn:n":{"urn:p":1}},"c":{"urn:T":"urn:o"}})"sv)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quorv::fuzz::check_outcome;
  auto input = quorv::fuzz::read_json(data, size);
  if (!input) return 0;
  const bool offline = quorv::fuzz::offline(*input);
  // The input as the local context of a document using a few terms.
  Json with_context = Json::object();
  with_context["@context"] = *input;
  with_context["@id"] = "urn:s";
  with_context["@type"] = "T";
  with_context["t"] = Json{{"u", "v"}, {"@id", "urn:o"}};
  with_context["urn:p"] = Json::array({"x", Json{{"@value", "y"}, {"@language", "en"}}});
  for (const Json* document : {&*input, &with_context}) {
    check_outcome(
        quorv::jsonld_v2::expand_v2(*document, Json::object(), quorv::jsonld_v2::CallerContexts{}));
    if (!offline) continue;
    quorv::jsonld::Session session;
    check_outcome(quorv::jsonld::expand(*document, Json::object(), session));
  }
  return 0;
}
