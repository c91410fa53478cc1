/*
 * Runs `select_json_pointers` over one small document and compares the serialised result text for
 * text, so the order of members counts as well as their content. The first test lists selections
 * that succeed with the exact reveal each gives, the second lists pointers that cannot be followed
 * with their error text. Both parse the same constant, so changing it means reworking the expected
 * strings.
 */
#include "proofs/bbs_2023/json_pointer.hpp"

#include <gtest/gtest.h>

namespace quorv::bbs_2023 {
namespace {

using json::Json;

// The names cover the awkward parts of pointer syntax: an empty name, reached by `/`; the digits
// `01` as a member name; and `~` and `/` inside names, which a pointer writes as `~0` and `~1`.
const char* kDocument = R"({
  "@context": ["c"], "id": "urn:x", "type": ["T"], "issuer": "i", "": "empty",
  "items": [1, {"id": "urn:a", "v": 2}, {"type": "K", "w": [3, 4]}],
  "subject": {"id": "urn:s", "type": "P", "name": "n", "age": 5, "01": {"c": 6}},
  "a~b": {"c/d": 7}
})";

TEST(JsonPointer, SelectionsCopyValuesWithTheirNodesIdentity) {
  const Json doc = Json::parse(kDocument);
  // A null `expected` means the selection gives back the whole document. `pointers` needs at least
  // one entry, because the failure messages print the first.
  struct Case {
    std::vector<std::string> pointers;
    const char* expected;
  };
  const Case cases[] = {
      {{"/subject/name"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"subject":{"id":"urn:s","type":"P","name":"n"}})"},
      {{"/subject/name", "/subject/age"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"subject":{"id":"urn:s","type":"P","name":"n","age":5}})"},
      {{"/subject/name", "/subject"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"subject":{"id":"urn:s","type":"P","name":"n","age":5,"01":{"c":6}}})"},
      // Arrays follow the document, padded with null; elements carry id and type.
      {{"/items/2/w/1"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"items":[null,null,{"type":"K","w":[null,4]}]})"},
      {{"/items/2", "/items/1/v"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"items":[null,{"id":"urn:a","v":2},{"type":"K","w":[3,4]}]})"},
      // A member named by digits stays a member.
      {{"/subject/01/c"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"subject":{"id":"urn:s","type":"P","01":{"c":6}}})"},
      {{"/a~0b/c~1d"}, R"({"@context":["c"],"id":"urn:x","type":["T"],"a~b":{"c/d":7}})"},
      {{"/"}, R"({"@context":["c"],"id":"urn:x","type":["T"],"":"empty"})"},
      {{""}, nullptr},
      // Pointers that repeat, overlap or lie inside what another selects: a
      // member keeps the place where a pointer first reached it, and a node
      // selected whole is the document's.
      {{"/subject", "/subject", "/subject/name"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"subject":{"id":"urn:s","type":"P","name":"n","age":5,"01":{"c":6}}})"},
      {{"/subject/age", "/issuer", "/subject/name", "/subject/age"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"subject":{"id":"urn:s","type":"P","age":5,"name":"n"},"issuer":"i"})"},
      {{"/items/2/w/1", "/items/2", "/items/2/w/0"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"items":[null,null,{"type":"K","w":[3,4]}]})"},
      {{"/subject/type", "/type/0", "/subject/id"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"subject":{"id":"urn:s","type":"P"}})"},
      {{"/a~0b/c~1d", "", "/issuer"},
       R"({"@context":["c"],"id":"urn:x","type":["T"],"a~b":{"c/d":7},"issuer":"i","":"empty","items":[1,{"id":"urn:a","v":2},{"type":"K","w":[3,4]}],"subject":{"id":"urn:s","type":"P","name":"n","age":5,"01":{"c":6}}})"},
  };
  for (const auto& c : cases) {
    auto r = select_json_pointers(doc, c.pointers);
    ASSERT_TRUE(r) << c.pointers[0] << ": " << r.error().display();
    EXPECT_EQ(json::to_string(*r), c.expected ? std::string(c.expected) : json::to_string(doc))
        << c.pointers[0];
  }
}

TEST(JsonPointer, UnresolvedPointersFail) {
  const Json doc = Json::parse(kDocument);
  // In turn: no leading slash, the past-the-end mark, an array index with a leading zero, an index
  // one beyond the three items, an absent member, and two steps into a string.
  for (const char* p : {"issuer", "/items/-", "/items/01", "/items/3", "/nothing", "/issuer/x",
                        "/subject/name/0"}) {
    // The first pointer resolves, so one bad pointer is enough to fail the whole selection.
    auto r = select_json_pointers(doc, {"/issuer", p});
    ASSERT_FALSE(r) << p;
    EXPECT_EQ(r.error().display(), "invalid JSON Pointer: pointer '" + std::string(p) +
                                       "' does not resolve in document");
  }
  // `/1/0` does lead to the 2 here, so this is a separate error from an unresolved pointer: the
  // root is an array.
  EXPECT_EQ(select_json_pointers(Json::parse("[1,[2]]"), {"/1/0"}).error().display(),
            "invalid JSON Pointer: expected array");
}

}  // namespace
}  // namespace quorv::bbs_2023
