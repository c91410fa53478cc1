/*
 * Drives the document loader through each source that can answer a URL: caller and embedded
 * documents, DID resolution, and a real HTTP fetch from a server on the loopback address. The
 * first tests need no server; the RemoteLoad tests register canned responses, load through the
 * loader, and then read the server's hit counts to tell a cached answer from a new request.
 * Failures are compared by message text, so wording and prefixes are part of the contract. Loaders
 * share no documents with each other, which lets a test build a second one to get an empty cache.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "did_resolver/did_resolver.hpp"
#include "document_loader/document_loader.hpp"
#include "document_loader/http_test_server.hpp"

namespace dl = quorv::document_loader;
using quorv::json::Json;
using quorv::testing::CannedResponse;
using quorv::testing::HttpTestServer;

namespace {

const std::string P(dl::kMakerSchemaPrefix);
const char* kCredentials = "https://www.w3.org/2018/credentials/v1";

// Tests talk only to their own server: keep any proxy of the environment out.
const bool kNoProxy = [] {
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  // The value has no meaning of its own; computing it is what runs the setenv calls during static
  // initialization, ahead of the tests.
  return true;
}();

// Maps success to a fixed marker, so a load that should have failed shows up as a text mismatch
// instead of a read of an error that is not there.
std::string error_of(const dl::LoadResult& r) {
  return r ? std::string("<ok>") : r.error().message;
}

// One second for connecting and for the whole transfer keeps tests of silent peers short. The
// other limits keep their defaults, and tests that need a small cap change their own copy.
dl::FetchLimits quick_limits() {
  dl::FetchLimits limits;
  limits.connect_timeout = std::chrono::milliseconds(1000);
  limits.total_timeout = std::chrono::milliseconds(1000);
  return limits;
}

}  // namespace

TEST(DocumentLoader, AnswersEmbeddedDocumentsAsRemoteDocuments) {
  auto [loader, cache] = dl::new_document_loader();
  ASSERT_TRUE(cache);
  auto r = loader->load_document(kCredentials);
  ASSERT_TRUE(r) << error_of(r);
  ASSERT_EQ(r->size(), 3u);
  // Walks the members by iterator, so their order is checked too. Each increment below moves on by
  // one, so these lines depend on their sequence.
  auto it = r->begin();
  EXPECT_EQ(it.key(), "contextUrl");
  EXPECT_TRUE(it.value().is_null());
  EXPECT_EQ((++it).key(), "document");
  EXPECT_EQ((++it).key(), "documentUrl");
  EXPECT_EQ(r->at("documentUrl"), kCredentials);
  EXPECT_EQ(r->at("document"), dl::load_embedded_documents().at(kCredentials));
  // The answer is a copy.
  (*r)["document"] = 1;
  EXPECT_TRUE(loader->load_document(kCredentials)->at("document").is_object());
}

// A caller entry replaces an embedded one with the same URL, and a null value still counts as a
// document. The "did:" entry shows that caller documents win over DID resolution, which would have
// given an empty object.
TEST(DocumentLoader, CallerDocumentsOverlayTheEmbeddedOnesForThatLoaderOnly) {
  dl::DocumentMap mine{
      {kCredentials, "mine"}, {"urn:n", nullptr}, {"did:example:123", Json{{"a", 1}}}};
  auto [loader, cache] = dl::new_document_loader(mine);
  EXPECT_EQ(loader->load_document(kCredentials)->at("document"), "mine");
  EXPECT_TRUE(loader->load_document("urn:n")->at("document").is_null());
  EXPECT_EQ(loader->load_document("did:example:123")->at("document"), (Json{{"a", 1}}));
  // Counts just the three entries passed in; the embedded documents are not merged into this map.
  EXPECT_EQ(loader->caller_documents().size(), 3u);
  auto other = dl::new_document_loader().loader;
  EXPECT_TRUE(other->load_document(kCredentials)->at("document").is_object());
}

// With no method registered, a DID URL answers with an empty object and no error. That holds even
// for "did:" and "did:Bad:1", which the parser rejects, so a parse failure must not surface here.
TEST(DocumentLoader, DidUrlsResolveToEmptyDocuments) {
  auto loader = dl::new_document_loader().loader;
  for (const char* url :
       {"did:", "did:example:123", "did:example:123;no-cache=true", "did:Bad:1"}) {
    auto r = loader->load_document(url);
    ASSERT_TRUE(r) << url << ": " << error_of(r);
    EXPECT_EQ(r->at("document"), Json::object()) << url;
    EXPECT_EQ(r->at("documentUrl"), url);
  }
}

TEST(DocumentLoader, RegisteredDidMethodsAnswerAndFailAsTheResolverSays) {
  auto loader = dl::new_document_loader().loader;
  int calls = 0;
  loader->did_resolver()->add_method(
      "ok",
      [&](std::string_view, const quorv::did_resolver::DidUrl& parsed, auto,
          const auto&) -> quorv::Result<quorv::did_resolver::DidResolution, std::string> {
        ++calls;
        // The returned document carries the DID without its fragment, which is why loading
        // "did:ok:1#k" expects the id "did:ok:1".
        return quorv::did_resolver::DidResolution{Json{{"id", parsed.did}}};
      });
  loader->did_resolver()->add_method(
      "bad",
      [](std::string_view, const auto&, auto,
         const auto&) -> quorv::Result<quorv::did_resolver::DidResolution, std::string> {
        return quorv::make_err(std::string("boom"));
      });
  loader->did_resolver()->enable_resolution_cache();
  EXPECT_EQ(loader->load_document("did:ok:1#k")->at("document"), (Json{{"id", "did:ok:1"}}));
  EXPECT_EQ(loader->load_document("did:ok:1#k")->at("document"), (Json{{"id", "did:ok:1"}}));
  // Two loads of the same URL led to one call, so the second was answered by the resolution cache.
  EXPECT_EQ(calls, 1);
  // Both of these loads reach the method although the cache is on, which takes the count from 1 to
  // 3.
  loader->load_document("did:ok:1;no-cache=true").value();
  loader->load_document("did:ok:1;no-cache=true").value();
  EXPECT_EQ(calls, 3);  // no-cache skips the lookup, never the store
  EXPECT_EQ(error_of(loader->load_document("did:bad:1")), "failed resolving did did:bad:1: boom");
}

// An embedded document under the prefix is served, so the lookup comes before the refusal. The
// bare prefix and an unknown name below it are both refused with a message that names the URL.
TEST(DocumentLoader, RefusesUncachedMakerUrlsWithoutARequest) {
  auto loader = dl::new_document_loader().loader;
  EXPECT_TRUE(loader->load_document(P + "identity.json"));
  for (const std::string& url : {P, P + "nothing.json"}) {
    EXPECT_EQ(error_of(loader->load_document(url)),
              "Attempted to remote load context: " + url +
                  ". Please add this schema to the local cache.");
  }
}

// "did" has no colon and "DID:" is in capitals, so neither is taken for a DID; both go on to the
// transport and fail there, as do the empty string and the other schemes.
TEST(DocumentLoader, NonHttpUrlsFailWithTheTransportMessage) {
  auto loader = dl::new_document_loader({}, quick_limits()).loader;
  for (const char* url :
       {"did", "DID:example:123", "file:///etc/passwd", "ftp://127.0.0.1/x", "", "nonsense"}) {
    std::string prefix = std::string("curl failed to get ") + url + " transport error: ";
    // A search from position 0 backwards can match only at the start, so this is a starts-with
    // test. The text after the prefix is left open.
    EXPECT_EQ(error_of(loader->load_document(url)).rfind(prefix, 0), 0u) << url;
  }
}

TEST(DocumentLoader, UrlsWithANulByteAreNotFetched) {
  auto loader = dl::new_document_loader().loader;
  // The explicit length of 22 counts the NUL and the "b" after it; without it the string would end
  // at "a" and the test would check an ordinary URL.
  std::string url("http://127.0.0.1:1/a\0b", 22);
  EXPECT_NE(error_of(loader->load_document(url)).find("transport error: URL contains a NUL byte"),
            std::string::npos);
}

// Uses an embedded URL, which needs no network, to show that the poison check comes before any
// document is handed out.
TEST(DocumentLoader, PoisonedCacheFailsEveryLoad) {
  auto loader = dl::new_document_loader().loader;
  loader->mark_poisoned();
  EXPECT_EQ(error_of(loader->load_document(kCredentials)),
            "lock poisoned: poisoned lock: another task failed inside");
}

TEST(DocumentLoader, LoadErrorDisplay) {
  EXPECT_EQ(dl::LoadError{"x"}.display(), "failed to load. error: x");
}

// A remembered document is not returned whole: a lookup of "u" gives the member named "u" inside
// it and ignores "v". A pinned value is returned as it is and wins over a remembered one.
TEST(ContextCache, LookupReadsPinnedThenRecentMember) {
  dl::ContextCache cache;
  EXPECT_FALSE(cache.lookup("u"));
  cache.remember("u", Json{{"u", {{"@vocab", "x"}}}, {"v", 2}});
  EXPECT_EQ(*cache.lookup("u"), (Json{{"@vocab", "x"}}));
  // A string has no member named "w", so the entry is stored but the lookup finds nothing.
  cache.remember("w", "not an object");
  EXPECT_FALSE(cache.lookup("w"));
  cache.pin("u", 7);
  EXPECT_EQ(*cache.lookup("u"), 7);
  // Puts eleven entries into ten places, so k0 falls out and k1 to k10 remain.
  for (int i = 0; i < 11; ++i)
    cache.remember("k" + std::to_string(i), Json{{"k" + std::to_string(i), i}});
  EXPECT_FALSE(cache.lookup("k0"));  // capacity 10, least recently used dropped
  EXPECT_EQ(*cache.lookup("k10"), 10);
}

// GoogleTest builds a new fixture for each test, so hit counts and the fetch cache start empty.
// The server is declared first and is therefore destroyed after the loader member.
class RemoteLoad : public ::testing::Test {
 protected:
  HttpTestServer server;
  std::shared_ptr<dl::DocumentLoader> loader = dl::new_document_loader({}, quick_limits()).loader;
};

TEST_F(RemoteLoad, FetchesOnceAndRemembers) {
  // Neither the text/plain type nor the white space around the value may stop the body from being
  // read as JSON.
  server.route("/ctx",
               {200, "OK", {"Content-Type: text/plain"}, " {\"@context\":{\"a\":\"urn:a\"}}\n"});
  auto r = loader->load_document(server.url("/ctx"));
  ASSERT_TRUE(r) << error_of(r);
  EXPECT_EQ(r->at("document"), (Json{{"@context", {{"a", "urn:a"}}}}));
  EXPECT_EQ(r->at("documentUrl"), server.url("/ctx"));
  EXPECT_TRUE(loader->load_document(server.url("/ctx")));
  EXPECT_EQ(server.hits("/ctx"), 1);
  EXPECT_NE(server.last_request("/ctx").find("Accept: */*"), std::string::npos);
  // Another loader shares nothing.
  auto other = dl::new_document_loader({}, quick_limits()).loader;
  EXPECT_TRUE(other->load_document(server.url("/ctx")));
  EXPECT_EQ(server.hits("/ctx"), 2);
}

// Only the exact string "/c" URL was supplied. A trailing slash, a scheme in capitals or a
// fragment misses it, goes to the server and fails with its 404, because no route is registered.
TEST_F(RemoteLoad, KeysMatchExactly) {
  auto mine = dl::new_document_loader({{server.url("/c"), 1}}, quick_limits()).loader;
  EXPECT_EQ(mine->load_document(server.url("/c"))->at("document"), 1);
  std::string upper = server.url("/c");
  upper.replace(0, 4, "HTTP");
  for (const std::string& url : {server.url("/c/"), upper, server.url("/c#f")}) {
    EXPECT_EQ(error_of(mine->load_document(url))
                  .rfind("failed to remote load context from url: " + url, 0),
              0u)
        << url;
  }
}

// Anything that is not refused goes to the network: here, to our server as a proxy.
TEST_F(RemoteLoad, OnlyTheMakerPrefixItselfIsRefused) {
  ::unsetenv("no_proxy");
  ::unsetenv("NO_PROXY");
  ::setenv("http_proxy", server.url("").c_str(), 1);
  ::setenv("https_proxy", server.url("").c_str(), 1);
  // Drops the last character, so the URL no longer starts with the full prefix and must not be
  // refused.
  std::string shorter = P.substr(0, P.size() - 1);
  std::string plain = "http://" + P.substr(8) + "identity2.json";
  // Both loads run while the proxy variables are set, and their results are checked after the
  // environment is back, because it is shared by the whole process.
  std::string e1 = error_of(loader->load_document(shorter));
  std::string e2 = error_of(loader->load_document(plain));
  ::unsetenv("http_proxy");
  ::unsetenv("https_proxy");
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  // An https URL needs a CONNECT tunnel, which the server answers with 404, so this load fails in
  // the transport. The plain URL goes to the proxy as a normal request, and its 404 comes back as
  // a status.
  EXPECT_EQ(e1.rfind("curl failed to get " + shorter + " transport error: ", 0), 0u) << e1;
  EXPECT_EQ(e2, "failed to remote load context from url: " + plain + " status: 404 Not Found");
}

TEST_F(RemoteLoad, AnyJsonValueIsADocument) {
  server.route("/s", {200, "OK", {}, "\"text\""});
  server.route("/a", {200, "OK", {}, "[1,2]"});
  EXPECT_EQ(loader->load_document(server.url("/s"))->at("document"), "text");
  EXPECT_EQ(loader->load_document(server.url("/a"))->at("document"), (Json{1, 2}));
}

// The document is reported and remembered under the URL that was asked for, not under the redirect
// target; the second load of "/old" therefore leaves "/new" at one hit.
TEST_F(RemoteLoad, FollowsRedirectsUnderTheFirstUrl) {
  server.route("/old", {301, "Moved Permanently", {"Location: /new"}, ""});
  server.route("/new", {200, "OK", {}, "{\"n\":1}"});
  auto r = loader->load_document(server.url("/old"));
  ASSERT_TRUE(r) << error_of(r);
  EXPECT_EQ(r->at("documentUrl"), server.url("/old"));
  EXPECT_EQ(r->at("document"), (Json{{"n", 1}}));
  loader->load_document(server.url("/old")).value();
  EXPECT_EQ(server.hits("/new"), 1);
}

TEST_F(RemoteLoad, RefusesRedirectsToOtherSchemesAndEndlessChains) {
  server.route("/file", {302, "Found", {"Location: file:///etc/passwd"}, ""});
  server.route("/loop", {302, "Found", {"Location: /loop"}, ""});
  std::string e = error_of(loader->load_document(server.url("/file")));
  EXPECT_EQ(e.rfind("curl failed to get " + server.url("/file") + " transport error: ", 0), 0u)
      << e;
  EXPECT_NE(e.find("file:///etc/passwd"), std::string::npos);
  e = error_of(loader->load_document(server.url("/loop")));
  EXPECT_NE(e.find("more than 10 redirects"), std::string::npos) << e;
  // The first request plus ten followed redirects make eleven hits; the next redirect is the one
  // refused.
  EXPECT_EQ(server.hits("/loop"), 11);
}

TEST_F(RemoteLoad, StatusOutsideTwoHundredsFails) {
  server.route("/gone", {404, "Not Found", {}, "{}"});
  server.route("/odd", {599, "Whatever", {}, "{}"});
  EXPECT_EQ(
      error_of(loader->load_document(server.url("/gone"))),
      "failed to remote load context from url: " + server.url("/gone") + " status: 404 Not Found");
  // The server sends "Whatever" as the reason, yet it does not appear in the message, so the text
  // comes from the status code and not from the response line.
  EXPECT_EQ(error_of(loader->load_document(server.url("/odd"))),
            "failed to remote load context from url: " + server.url("/odd") +
                " status: 599 <unknown status code>");
  EXPECT_FALSE(loader->load_document(server.url("/gone")));
  EXPECT_EQ(server.hits("/gone"), 2);  // failures are not remembered
}

// "{} x" starts with a valid value but has text after it, and the 204 passes the status check with
// an empty body. Both must fail in the JSON step, not before it.
TEST_F(RemoteLoad, BodiesThatAreNotOneJsonValueFail) {
  server.route("/html", {200, "OK", {"Content-Type: text/html"}, "<html></html>"});
  server.route("/two", {200, "OK", {}, "{} x"});
  server.route("/empty", {204, "No Content", {}, ""});
  for (const char* path : {"/html", "/two", "/empty"}) {
    EXPECT_EQ(error_of(loader->load_document(server.url(path)))
                  .rfind("curl failed to deserialize json: ", 0),
              0u)
        << path;
  }
}

TEST_F(RemoteLoad, BodyOverTheCapFails) {
  dl::FetchLimits limits = quick_limits();
  limits.max_body_bytes = 1000;
  auto small = dl::new_document_loader({}, limits).loader;
  // Spaces inside an array are valid JSON, so size alone decides: this body has 2002 bytes against
  // a cap of 1000, the next one 902.
  server.route("/big", {200, "OK", {}, "[" + std::string(2000, ' ') + "]"});
  server.route("/fits", {200, "OK", {}, "[" + std::string(900, ' ') + "]"});
  std::string e = error_of(small->load_document(server.url("/big")));
  EXPECT_EQ(e, "curl failed to deserialize json: response body exceeds 1000 bytes");
  EXPECT_TRUE(small->load_document(server.url("/fits")));
}

TEST_F(RemoteLoad, ServerThatNeverAnswersTimesOut) {
  server.route("/hang", {200, "OK", {}, "", true});
  auto start = std::chrono::steady_clock::now();
  std::string e = error_of(loader->load_document(server.url("/hang")));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(e.rfind("curl failed to get " + server.url("/hang") + " transport error: ", 0), 0u)
      << e;
  EXPECT_NE(e.find("Timeout"), std::string::npos) << e;
  // The limit is one second; the bound of ten leaves room for a slow machine while still catching
  // a load that waits without end.
  EXPECT_LT(took, std::chrono::seconds(10));
}

TEST_F(RemoteLoad, FetchCacheIsBounded) {
  dl::FetchLimits limits = quick_limits();
  limits.max_fetched_documents = 2;
  auto bounded = dl::new_document_loader({}, limits).loader;
  for (const char* path : {"/1", "/2", "/3"}) server.route(path, {200, "OK", {}, "1"});
  // With room for two, storing "/3" pushes out "/1". The repeat of "/3" below is then a cache hit,
  // while "/1" has to be fetched a second time.
  for (const char* path : {"/1", "/2", "/3"}) bounded->load_document(server.url(path)).value();
  bounded->load_document(server.url("/3")).value();
  bounded->load_document(server.url("/1")).value();
  EXPECT_EQ(server.hits("/3"), 1);
  EXPECT_EQ(server.hits("/1"), 2);                    // the oldest fetch was dropped
  EXPECT_TRUE(bounded->load_document(kCredentials));  // embedded entries stay
}

TEST_F(RemoteLoad, ConcurrentLoadsShareOneLoader) {
  server.route("/c", {200, "OK", {}, "{\"c\":true}"});
  std::vector<std::thread> threads;
  std::atomic<int> ok{0};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      // Even rounds take the embedded document and odd rounds the remote one, so both paths run at
      // once. Eight threads with twenty loads each give the 160 expected below.
      for (int j = 0; j < 20; ++j) {
        if (loader->load_document(j % 2 ? server.url("/c") : kCredentials)) ++ok;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok.load(), 160);
}
