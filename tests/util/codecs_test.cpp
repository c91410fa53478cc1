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

// Decoding takes ten digits per step into 64-bit limbs: texts that end a
// step, start one with a single digit or carry into a new limb, and leading
// '1's, against values worked out digit by digit.
TEST(Base58, DecodesAcrossStepsAndLimbs) {
  struct Case {
    const char* text;
    const char* hex;  // nullptr: refused with `error`
    const char* error;
  };
  const Case cases[] = {
      {"z", "39", nullptr},
      {"zzzzzzzzz", "1a636a90b079ff", nullptr},
      {"zzzzzzzzzz", "05fa8624c7fba3ff", nullptr},
      {"zzzzzzzzzzz", "015ac264554f0327ff", nullptr},
      {"2111111111", "1a636a90b07a00", nullptr},
      {"21111111111", "05fa8624c7fba400", nullptr},
      {"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", "d5b2b2a25e006d5a3847ec548c471ceaa75e3fffffff", nullptr},
      {"1112111111111111111111", "00000002b85840fc1d6a480ae7fa240000", nullptr},
      {"11111111111", "0000000000000000000000", nullptr},
      {"JxF12TrwUP45BMd", "48656c6c6f20576f726c64", nullptr},
      // The first bad character is named, in whichever step it stands.
      {"zzzzzzzzzzzzzzl", nullptr, "provided string contained invalid character 'l' at byte 14"},
      {"11zzzzzzzzzz0zzIzz", nullptr, "provided string contained invalid character '0' at byte 12"},
      {"zz\xc3\xa9", nullptr, "provided string contained invalid character '\xc3\xa9' at byte 2"},
  };
  for (const Case& c : cases) {
    auto r = base58_decode(c.text);
    if (c.hex == nullptr) {
      ASSERT_FALSE(r.ok()) << c.text;
      EXPECT_EQ(r.error(), c.error) << c.text;
    } else {
      ASSERT_TRUE(r.ok()) << c.text << ": " << r.error();
      EXPECT_EQ(hex_encode(*r), c.hex) << c.text;
    }
  }
  // Every length up to a few limbs, with and without leading zero bytes, reads
  // back what the (digit by digit) encoder wrote.
  std::uint32_t x = 88172645u;
  for (std::size_t n = 0; n <= 300; ++n) {
    Bytes bytes(n);
    for (auto& byte : bytes) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      byte = static_cast<uint8_t>(x);
    }
    for (std::size_t zeros : {std::size_t{0}, std::size_t{3}}) {
      for (std::size_t i = 0; i < std::min(zeros, n); ++i) bytes[i] = 0;
      auto back = base58_decode(base58_encode(bytes));
      ASSERT_TRUE(back.ok()) << n;
      EXPECT_EQ(*back, bytes) << n << " bytes, " << zeros << " zeros";
    }
  }
}

}  // namespace
}  // namespace quorv::codec
