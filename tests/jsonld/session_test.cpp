// One session across operations and threads: what the first operation
// processed and loaded is reused, never copied or processed again.

#include "jsonld/session.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "jsonld/v1/context/processed_cache.hpp"
#include "jsonld/v1/operations/canonize.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "test_data.hpp"

namespace quorv::jsonld {
namespace {

using json::Json;

// Runs one credential through expansion and canonization and watches the session's counters as
// well as the output text. A first run fills the session, and its text and counts become the
// baseline for a second run on the same session. The other tests compare document addresses across
// two sessions, and the canonical text that eight threads get from one shared session with the
// text from a session used by one thread.
Json credential() { return test_data::own_json("credential.jsonld"); }

const Json kCanonize = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};

TEST(Session, SecondRunOfTheCredentialProcessesAndCopiesNothing) {
  const Json doc = credential();
  struct Op {
    const char* name;
    std::function<std::string(Session&)> run;
  };
  const Op ops[] = {
      {"expand",
       [&](Session& s) { return json::to_string(expand(doc, Json::object(), s).value()); }},
      {"canonize", [&](Session& s) { return canonize_v1(doc, kCanonize, s).value(); }},
  };
  for (const Op& op : ops) {
    // A new session for each operation, so the counts below come from that operation alone.
    Session session;
    const std::string first = op.run(session);
    const std::size_t processed = session.processed_contexts().processed_count();
    const std::size_t copies = session.loader().document_copies();
    // Processed here, or by an earlier session into the process-wide cache.
    EXPECT_GT(processed + shared_processed_contexts().processed_count(), 0u) << op.name;
    EXPECT_EQ(copies, 0u) << op.name;
    EXPECT_EQ(op.run(session), first) << op.name;
    // Equal output alone would not show reuse: a context processed again gives the same text but
    // raises this count.
    EXPECT_EQ(session.processed_contexts().processed_count(), processed) << op.name;
    EXPECT_EQ(session.loader().document_copies(), copies) << op.name;
  }
}

TEST(Session, EmbeddedDocumentsAreSharedNotCopied) {
  Session a, b({{"urn:mine", Json{{"@context", Json::object()}}}});
  const char* url = "https://www.w3.org/2018/credentials/v1";
  auto one = a.loader().load_shared(url), two = b.loader().load_shared(url);
  ASSERT_TRUE(one && two);
  // Equal addresses, not just equal content, show that both sessions hold the same document
  // object.
  EXPECT_EQ(one->document.get(), two->document.get());
  EXPECT_EQ(b.loader().load_shared("urn:mine").value().document.get(),
            b.loader().load_shared("urn:mine").value().document.get());
  // Session a was not given "urn:mine": a caller's document is visible only through the session it
  // was passed to.
  EXPECT_FALSE(a.loader().load_shared("urn:mine"));
  EXPECT_EQ(a.loader().document_copies() + b.loader().document_copies(), 0u);
}

TEST(Session, OperationsFromManyThreadsAgree) {
  const Json doc = credential();
  Session reference;
  const std::string expected =
      operations::canonize(doc, read_jsonld_options(kCanonize), reference).value();
  Session shared;
  // Sized before the threads start and never resized, so each thread writes its own element
  // without a lock.
  std::vector<std::string> got(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 3; ++round) {
        auto r = operations::canonize(doc, read_jsonld_options(kCanonize), shared);
        // A failure is stored as its text, so it shows up below as a mismatch in the main thread.
        got[i] = r ? *r : r.error().display();
      }
    });
  }
  for (auto& t : threads) t.join();
  for (const std::string& g : got) EXPECT_EQ(g, expected);
}

}  // namespace
}  // namespace quorv::jsonld
