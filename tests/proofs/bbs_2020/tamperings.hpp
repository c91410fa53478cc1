#pragma once
// Changes to a signed or derived credential that every BBS+ 2020 verifier
// must answer alike: the proof members no signature covers, the members that
// enter the signed proof options, the bytes after a proof value, and what
// JSON-LD expansion refuses.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json/json.hpp"
#include "proofs/framework/proof_purpose.hpp"
#include "util/codecs.hpp"

namespace quorv::jsonld::signatures::fixtures {

struct Tampering {
  const char* what;
  std::function<void(json::Json& doc)> change;
  // "": verifies; "*": refused with the verifier's own text; else the error.
  std::string error;
};

inline std::vector<Tampering> tamperings() {
  using json::Json;
  const std::string unsigned_members = "proof holds members no signature covers: ";
  auto set = [](const char* name, Json value) {
    return [name, value](Json& d) { d["proof"][name] = value; };
  };
  const std::string set_or_list =
      "JsonLD error: Invalid JSON-LD syntax; if an element has the property @set or @list, then "
      "it can have at most one other property that is @index: jsonld.SyntaxError";
  return {
      {"as made", [](Json&) {}, ""},
      // Read under the document's context, the one its statements are made with.
      {"@context removed", [](Json& d) { d["proof"].erase("@context"); }, ""},
      {"@context the document's", [](Json& d) { d["proof"]["@context"] = d["@context"]; }, ""},
      {"@context credentials v1", set("@context", "https://www.w3.org/2018/credentials/v1"),
       unsigned_members + "@context"},
      {"@context security v2", set("@context", "https://w3id.org/security/v2"),
       unsigned_members + "@context"},
      {"@context a vocabulary", set("@context", Json{{"@vocab", "http://ex.org/"}}),
       unsigned_members + "@context"},
      {"@context null", set("@context", nullptr), unsigned_members + "@context"},
      {"jws", set("jws", "eyJhbGciOiJFUzI1NiJ9..c2ln"), unsigned_members + "jws"},
      {"signatureValue", set("signatureValue", "AAAA"), unsigned_members + "signatureValue"},
      {"jws, signatureValue and a vocabulary",
       [](Json& d) {
         d["proof"].erase("@context");
         d["proof"]["jws"] = "x";
         d["proof"]["signatureValue"] = "y";
         d["proof"]["@context"] = Json{{"@vocab", "http://ex.org/"}};
       },
       unsigned_members + "jws, signatureValue, @context"},
      // Members that enter the signed proof options change what was signed.
      {"domain", set("domain", "example.org"), "*"},
      {"challenge", set("challenge", "abc"), "*"},
      {"id", set("id", "urn:uuid:5b1d0a8e"), "*"},
      {"created", set("created", "2001-01-01T00:00:00Z"), "*"},
      {"expires", set("expires", "2030-01-01T00:00:00Z"),
       "document holds content no statement covers: /proof/expires"},
      {"undefined term", set("zzz", "1"), "document holds content no statement covers: /proof/zzz"},
      // One encoding per proof value.
      {"proofValue + 3 bytes",
       [](Json& d) {
         Bytes b = codec::base64_decode(d["proof"]["proofValue"].get<std::string>()).value();
         b.insert(b.end(), {0, 0, 0});
         d["proof"]["proofValue"] = codec::base64_encode(b);
       },
       "*"},
      // Refused by expansion: refused with its error.
      {"@set at the top",
       [](Json& d) {
         d["@set"] = Json{{"nationality", "X"}, {"http://ex.org/p", "v"}};
       },
       set_or_list},
      {"@set of nodes at the top",
       [](Json& d) {
         d["@set"] = Json::array({{{"http://ex.org/p", "v"}}});
       },
       set_or_list},
      {"@set in the subject",
       [](Json& d) {
         d["credentialSubject"]["@set"] = Json{{"http://ex.org/p", "v"}};
       },
       set_or_list},
      // A list at the top is no property's value: expansion removes it before it could make
      // the node a list object, and an empty one carries nothing.
      {"empty @list at the top", [](Json& d) { d["@list"] = Json::array(); }, ""},
      {"@list at the top", [](Json& d) { d["@list"] = Json::array({"v"}); },
       "document holds content no statement covers: /@list"},
      {"@list in the subject",
       [](Json& d) { d["credentialSubject"]["@list"] = Json::array({"v"}); }, set_or_list},
      // A node's own language or direction: no statement carries it.
      {"@language at the top", [](Json& d) { d["@language"] = "en"; },
       "document holds content no statement covers: /@language"},
      {"@language in the subject", [](Json& d) { d["credentialSubject"]["@language"] = "en"; },
       "document holds content no statement covers: /credentialSubject/@language"},
      {"@language in the proof", set("@language", "en"),
       "document holds content no statement covers: /proof/@language"},
      {"@direction in the subject", [](Json& d) { d["credentialSubject"]["@direction"] = "rtl"; },
       "document holds content no statement covers: /credentialSubject/@direction"},
      {"@language null in the subject",
       [](Json& d) { d["credentialSubject"]["@language"] = nullptr; }, ""},
      {"@value at the top", [](Json& d) { d["@value"] = "x"; },
       "JsonLD error: Invalid JSON-LD syntax; an element containing @value may only have an @index "
       "property and either @type or either or both @language or @direction: jsonld.SyntaxError"},
  };
}

// Each tampering of `made` through `verify`, which answers as the drivers do.
template <class Verify>
void expect_tamperings_answered(const json::Json& made, Verify verify) {
  for (const Tampering& t : tamperings()) {
    json::Json doc = made;
    t.change(doc);
    const ProofResult r = verify(doc);
    if (t.error.empty()) {
      EXPECT_TRUE(r.verified) << t.what << ": " << r.error.value_or("");
    } else {
      EXPECT_FALSE(r.verified) << t.what;
      if (t.error != "*") {
        EXPECT_EQ(r.error.value_or(""), t.error) << t.what;
      }
    }
  }
}

}  // namespace quorv::jsonld::signatures::fixtures
