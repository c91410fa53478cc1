// expand(compact(x)) equals expand(x) on the project's documents, both engines.

#include <gtest/gtest.h>

#include "json/json.hpp"
#include "jsonld/v1/operations/compact.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v2/compact.hpp"
#include "jsonld/v2/expand.hpp"
#include "test_data.hpp"

namespace quorv::jsonld_v2 {
namespace {

using json::Json;

// Each engine's result is measured only against that engine's own first expansion; the two engines
// are not compared with each other. A failed ASSERT ends the whole test, so a failure on the
// credential leaves the presentation unrun.
TEST(CompactRoundTrip, OwnDocumentsOnBothEngines) {
  for (const char* name : {"credential.jsonld", "presentation-10.jsonld"}) {
    const Json doc = test_data::own_json(name);
    const Json context = doc["@context"];
    const Json options = Json::object();

    auto expanded = expand_v2(doc, options, CallerContexts{});
    ASSERT_TRUE(expanded.ok()) << expanded.error().message;
    auto compacted = compact_v2(doc, context, options, CallerContexts{});
    ASSERT_TRUE(compacted.ok()) << name << ": " << compacted.error().message;
    // The compacted document carries its own "@context", so it can expand again with empty options
    // and no contexts from the caller.
    auto again = expand_v2(*compacted, options, CallerContexts{});
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_TRUE(json::strict_equal(*again, *expanded)) << name << " (second engine)\n"
                                                       << json::to_string(*compacted);
    // Compacted against its own context, the credential comes back as written.
    if (std::string(name) == "credential.jsonld") {
      // Members may come in any order here, but the content has to match the file, "@context"
      // included.
      EXPECT_TRUE(json::deep_equal(*compacted, doc)) << json::to_string(*compacted);
    }

    // One session serves the three calls for this document; the next document starts with a new
    // one.
    jsonld::Session session;
    auto first_expanded = jsonld::expand(doc, options, session);
    ASSERT_TRUE(first_expanded.ok()) << first_expanded.error().display();
    auto first = jsonld::compact(doc, context, options, session);
    ASSERT_TRUE(first.ok()) << name << ": " << first.error().display();
    auto first_again = jsonld::expand(*first, options, session);
    ASSERT_TRUE(first_again.ok()) << first_again.error().display();
    EXPECT_TRUE(json::strict_equal(*first_again, *first_expanded)) << name << " (first engine)";
  }
}

}  // namespace
}  // namespace quorv::jsonld_v2
