/*
 * Checks digest creation by name, streaming use and the reusable Hasher against known hex values
 * and against each other. A MessageDigest is created, updated any number of times and finished
 * once, whereas a Hasher takes a whole text per call.
 */
#include "rdf/rdfc/message_digest.hpp"

#include <gtest/gtest.h>

namespace quorv::rdf::rdfc {
namespace {

std::string digest_of(std::string_view name, std::string_view text) {
  auto d = MessageDigest::create(name);
  EXPECT_TRUE(d.ok()) << name;
  d->update(text);
  return d->finish();
}

TEST(MessageDigest, NamesFoldCaseAndHyphens) {
  const std::string sha256_abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  // Hyphens are dropped wherever they stand, so even sha-2-56 folds to sha256.
  for (const char* name : {"sha256", "SHA-256", "sha-256", "Sha256", "sha-2-56"}) {
    EXPECT_EQ(digest_of(name, "abc"), sha256_abc) << name;
  }
  EXPECT_EQ(digest_of("SHA-512", "abc"), digest_of("sha512", "abc"));
  // 512 bits are 64 bytes, written as two hex digits each.
  EXPECT_EQ(digest_of("SHA-512", "abc").size(), 128u);
  EXPECT_EQ(digest_of("SHA-384", "abc"),
            "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358b"
            "aeca134c825a7");
}

TEST(MessageDigest, UnsupportedNamesQuoteTheNameAsGiven) {
  // Only case and hyphens fold: an underscore or a space stays, and SHA2-256 becomes sha2256,
  // which matches nothing.
  for (const char* name : {"", "sha1", "md5", "Md5", "SHA_256", "sha 256", "SHA2-256"}) {
    auto d = MessageDigest::create(name);
    ASSERT_FALSE(d.ok()) << name;
    EXPECT_EQ(d.error().kind(), JsonLdError::Kind::DigestFailure);
    EXPECT_EQ(d.error().display(),
              std::string("message digest: Unsupported algorithm: ") + name + ".");
  }
}

TEST(MessageDigest, StreamsAndFinishesOnce) {
  auto d = MessageDigest::create("sha256");
  ASSERT_TRUE(d.ok());
  d->update("ab");
  d->update("c");
  EXPECT_EQ(d->finish(), digest_of("sha256", "abc"));
  EXPECT_THROW(d->update("x"), std::logic_error);
  EXPECT_THROW(d->finish(), std::logic_error);

  auto empty = MessageDigest::create("sha256");
  EXPECT_EQ(empty->finish(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(MessageDigest, HasherMatchesStreamingDigest) {
  Hasher h(DigestAlgorithm::Sha384);
  std::string out;
  h.hash_hex("abc", out);
  EXPECT_EQ(out, digest_of("sha384", "abc"));
  // The second result must replace the first in out; appending would leave both digests there.
  h.hash_hex("", out);  // reusable
  EXPECT_EQ(out, digest_of("sha384", ""));
}

}  // namespace
}  // namespace quorv::rdf::rdfc
