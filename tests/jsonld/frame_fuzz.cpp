// libFuzzer entry for JSON-LD frames on both engines: the input frames a small
// fixed graph (shared nodes, a cycle, lists, a named graph, values); every
// frame frames or fails with a bounded text, never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.hpp"
#include "jsonld/fuzz_jsonld.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/frame.hpp"
#include "jsonld/v2/framing/frame_native.hpp"

using namespace std::literals;
using quorv::json::Json;

QUORV_FUZZ_SEEDS(
    R"({"@context":{"@vocab":"urn:v:"},"@type":"T","p":{"@embed":"@always","q":{}},"r":{"@explicit":true,"@omitDefault":true,"d":{"@default":"x"}}})"sv,
    R"({"@context":{"@vocab":"urn:v:"},"@id":["urn:a","urn:b"],"@requireAll":true,"@reverse":{"p":{}},"g":{"@graph":{}}})"sv,
    R"([{"@type":{},"urn:v:q":[{"@value":{},"@language":"en"}],"@embed":"@never"},{"urn:v:l":{"@list":[{}]}}])"sv,
    R"({"@context":{"@vocab":"urn:v:","p":{"@container":"@set"}},"p":{"p":{"p":{"@embed":"@link"}}},"@embed":"@once"})"sv)

namespace {

const Json& graph() {
  static const Json doc = *quorv::json::parse(R"({"@context":{"@vocab":"urn:v:"},"@graph":[
    {"@id":"urn:a","@type":"T","p":[{"@id":"urn:b"},{"@id":"urn:c"}],"q":["x",{"@value":"y","@language":"en"},3]},
    {"@id":"urn:b","@type":["T","U"],"p":{"@id":"urn:a"},"l":{"@list":[1,{"@id":"urn:c"}]}},
    {"@id":"urn:c","r":{"@id":"urn:b"},"d":null,"g":{"@id":"urn:g"}},
    {"@id":"urn:g","@graph":[{"@id":"urn:h","p":{"@id":"urn:a"},"q":true}]},
    {"p":{"@id":"urn:c"},"q":{"@value":"1","@type":"urn:dt"}}]})");
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quorv::fuzz::check_outcome;
  auto frame = quorv::fuzz::read_json(data, size);
  // Both engines expand the frame through the session's loader.
  if (!frame || !quorv::fuzz::offline(*frame)) return 0;
  // The options alternate with the input, so that each input frames once per engine.
  const Json options = size % 2 ? Json{{"omitGraph", false}, {"embed", "@always"}} : Json::object();
  quorv::jsonld::Session session;
  check_outcome(quorv::jsonld_v2::frame_native(graph(), *frame, options, session));
  check_outcome(quorv::jsonld::frame_v1(graph(), *frame, options, session));
  return 0;
}
