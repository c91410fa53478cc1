#include <gtest/gtest.h>

#include "util/codecs.hpp"

namespace quorv::codec {
namespace {

Bytes b(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(Hex, RoundTripAndErrors) {
  EXPECT_EQ(hex_encode(b("\x01\xab\xff")), "01abff");
  EXPECT_EQ(*hex_decode("01ABff"), b("\x01\xab\xff"));
  EXPECT_EQ(hex_decode("abc").error(), "Odd number of digits");
  EXPECT_EQ(hex_decode("zz").error(), "Invalid character 'z' at position 0");
  EXPECT_EQ(hex_decode("0g").error(), "Invalid character 'g' at position 1");
  EXPECT_TRUE(hex_decode("")->empty());
}

TEST(Base64, StrictDecoding) {
  EXPECT_EQ(base64_encode(b("hello")), "aGVsbG8=");
  EXPECT_EQ(*base64_decode("aGVsbG8="), b("hello"));
  EXPECT_EQ(base64_decode("aGVsbG8").error(), "Invalid padding");
  EXPECT_EQ(base64_decode("aGVs*G8=").error(), "Invalid symbol 42, offset 4.");
  EXPECT_EQ(base64_decode("aGVsb").error(), "Invalid input length: 5");
  EXPECT_EQ(base64_decode("aGVsbG9=").error(), "Invalid last symbol 57, offset 6.");
  EXPECT_EQ(base64url_encode(b("\xfb\xff")), "-_8");
  EXPECT_EQ(*base64url_decode("-_8"), b("\xfb\xff"));
  EXPECT_EQ(base64url_decode("-_8=").error(), "Invalid padding");
  EXPECT_EQ(base64url_decode("+_8").error(), "Invalid symbol 43, offset 0.");
}

TEST(Base58, BitcoinAlphabet) {
  EXPECT_EQ(base58_encode(b("hello world")), "StV1DL6CwTryKyV");
  EXPECT_EQ(base58_encode(b(std::string_view("\0\0\x01", 3))), "112");
  EXPECT_EQ(*base58_decode("112"), b(std::string_view("\0\0\x01", 3)));
  EXPECT_EQ(*base58_decode("StV1DL6CwTryKyV"), b("hello world"));
  EXPECT_EQ(base58_decode("0OIl").error(),
            "provided string contained invalid character '0' at byte 0");
  EXPECT_TRUE(base58_decode("")->empty());
}

}  // namespace
}  // namespace quorv::codec
