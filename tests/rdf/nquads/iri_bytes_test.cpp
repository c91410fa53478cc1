// The block scan must stop exactly where the byte-at-a-time rule would.

#include "rdf/nquads/iri_bytes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "rdf/nquads/writer.hpp"

namespace quorv::rdf::nquads {
namespace {

TEST(IriBytes, EveryByteAtEveryPlaceOfABlock) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    const bool plain = c < 0x80 && kPlainIriByte[c];
    for (std::size_t at = 0; at < 40; ++at) {
      std::string s(48, 'a');
      s[at] = static_cast<char>(c);
      EXPECT_EQ(plain_ascii_iri_run(s, 0), plain ? s.size() : at) << byte << " at " << at;
      EXPECT_EQ(plain_ascii_iri_run(s, at + 1), s.size());
      // The writer escapes what N-Quads forbids and keeps every other byte.
      std::string written;
      append_escaped_iri(written, s);
      const bool escaped = c <= 0x20 || (c < 0x80 && !kPlainIriByte[c]);
      EXPECT_EQ(written.size(), escaped ? s.size() + 5 : s.size()) << byte << " at " << at;
    }
  }
}

}  // namespace
}  // namespace quorv::rdf::nquads
