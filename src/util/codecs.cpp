/*
 * Converts bytes to and from hex, base64 and base58 text. Both base64 variants share one encoder
 * and one decoder, which differ by alphabet or reverse table and by a padding flag. Base58 instead
 * treats the input as one big number and carries leading zeros separately, since a number cannot
 * hold them. Decoders stop at the first problem and return a message, so the order of their checks
 * decides which message a caller sees.
 */
#include "util/codecs.hpp"

#include <array>

namespace quorv::codec {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kBase64Std[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kBase58[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

using Table = std::array<int8_t, 256>;

// Inverts an alphabet at compile time: each byte maps to its symbol value, or to -1 when it is not
// in the alphabet. Indexing goes through unsigned char so bytes from 0x80 do not become negative.
constexpr Table make_table(const char* alphabet, int size) {
  Table t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < size; ++i)
    t[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
  return t;
}

constexpr Table kStdTable = make_table(kBase64Std, 64);
constexpr Table kUrlTable = make_table(kBase64Url, 64);
constexpr Table kBase58Table = make_table(kBase58, 58);

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Rust's `{:?}` of a char: quoted, with the common escapes.
std::string quote_char(std::string_view text, std::size_t pos) {
  unsigned char c = static_cast<unsigned char>(text[pos]);
  std::string out = "'";
  if (c == '\'')
    out += "\\'";
  else if (c == '\\')
    out += "\\\\";
  else if (c == '\n')
    out += "\\n";
  else if (c == '\r')
    out += "\\r";
  else if (c == '\t')
    out += "\\t";
  else if (c == 0)
    out += "\\0";
  else if (c < 0x20 || c == 0x7f) {
    static const char* h = "0123456789abcdef";
    out += "\\u{";
    if (c >= 0x10) out.push_back(h[c >> 4]);
    out.push_back(h[c & 0xF]);
    out += "}";
  } else if (c < 0x80)
    out.push_back(static_cast<char>(c));
  else {
    // Whole UTF-8 character when it is one.
    std::size_t n = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
    // substr stops at the end of the text, so a character cut short there yields just the bytes
    // present.
    out.append(text.substr(pos, n));
  }
  out += "'";
  return out;
}

std::string b64_encode(ByteView bytes, const char* alphabet, bool pad) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes become four 6-bit symbols: "Man" is 0x4D616E, which splits into 19, 22, 5, 46
    // and gives "TWFu" in the standard alphabet.
    uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out.push_back(alphabet[v >> 18]);
    out.push_back(alphabet[(v >> 12) & 63]);
    out.push_back(alphabet[(v >> 6) & 63]);
    out.push_back(alphabet[v & 63]);
  }
  std::size_t rest = bytes.size() - i;
  // One leftover byte needs two symbols and two leftover bytes need three; the unused low bits are
  // zero, as the decoder demands.
  if (rest == 1) {
    uint32_t v = bytes[i] << 16;
    out.push_back(alphabet[v >> 18]);
    out.push_back(alphabet[(v >> 12) & 63]);
    if (pad) out += "==";
  } else if (rest == 2) {
    uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out.push_back(alphabet[v >> 18]);
    out.push_back(alphabet[(v >> 12) & 63]);
    out.push_back(alphabet[(v >> 6) & 63]);
    if (pad) out.push_back('=');
  }
  return out;
}

std::string invalid_symbol(unsigned char byte, std::size_t offset) {
  return "Invalid symbol " + std::to_string(byte) + ", offset " + std::to_string(offset) + ".";
}

// Strict decoding in the manner of the common Rust codec: symbols first,
// then length, then padding, then the unused bits of the last symbol.
Result<Bytes, std::string> b64_decode(std::string_view text, const Table& table, bool padded) {
  // Find where padding starts.
  std::size_t symbols = text.size();
  while (symbols > 0 && text[symbols - 1] == '=') --symbols;
  for (std::size_t i = 0; i < symbols; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Trailing "=" signs are already cut off, so one met here stands before a symbol and is
    // reported as invalid.
    if (c == '=' || table[c] < 0) return make_err(invalid_symbol(c, i));
  }
  std::size_t pad = text.size() - symbols;
  // A single leftover symbol carries 6 bits, too few for a byte.
  if (symbols % 4 == 1) return make_err("Invalid input length: " + std::to_string(symbols));
  // Two leftover symbols call for two "=", three for one, none for none. Without padding the count
  // must be 0.
  std::size_t expected_pad = padded ? (4 - symbols % 4) % 4 : 0;
  if (pad != expected_pad) return make_err(std::string("Invalid padding"));
  Bytes out;
  out.reserve(symbols * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < symbols; ++i) {
    // Old bits may run off the top of the accumulator, because at most 12 low bits are still
    // needed at this point.
    acc = (acc << 6) | static_cast<uint32_t>(table[static_cast<unsigned char>(text[i])]);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
    }
  }
  // Refusing nonzero leftover bits gives a byte string a single accepted spelling: "QQ==" decodes
  // to 0x41, while "QR==" leaves the bits 0001 and is refused at offset 1.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) {
    std::size_t last = symbols - 1;
    return make_err("Invalid last symbol " +
                    std::to_string(static_cast<unsigned char>(text[last])) + ", offset " +
                    std::to_string(last) + ".");
  }
  return out;
}

}  // namespace

std::string hex_encode(ByteView bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out.push_back(kHexDigits[b >> 4]);
    out.push_back(kHexDigits[b & 0xF]);
  }
  return out;
}

Result<Bytes, std::string> hex_decode(std::string_view text) {
  // Checked first, so the loop can read text[i + 1] without a bounds test.
  if (text.size() % 2 != 0) return make_err(std::string("Odd number of digits"));
  Bytes out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int hi = hex_value(text[i]);
    if (hi < 0)
      return make_err("Invalid character " + quote_char(text, i) + " at position " +
                      std::to_string(i));
    int lo = hex_value(text[i + 1]);
    if (lo < 0)
      return make_err("Invalid character " + quote_char(text, i + 1) + " at position " +
                      std::to_string(i + 1));
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return out;
}

std::string base64_encode(ByteView bytes) { return b64_encode(bytes, kBase64Std, true); }
Result<Bytes, std::string> base64_decode(std::string_view text) {
  return b64_decode(text, kStdTable, true);
}
std::string base64url_encode(ByteView bytes) { return b64_encode(bytes, kBase64Url, false); }
Result<Bytes, std::string> base64url_decode(std::string_view text) {
  return b64_decode(text, kUrlTable, false);
}

std::string base58_encode(ByteView bytes) {
  std::size_t zeros = 0;
  while (zeros < bytes.size() && bytes[zeros] == 0) ++zeros;
  // Little-endian base-58 digits of the remaining big number.
  std::vector<uint8_t> digits;
  // A byte takes about 1.37 base-58 digits, so 138/100 leaves a little room.
  digits.reserve(bytes.size() * 138 / 100 + 1);
  for (std::size_t i = zeros; i < bytes.size(); ++i) {
    uint32_t carry = bytes[i];
    // Multiplies the number so far by 256 and adds the new byte. For bytes 01 00 the digits go
    // from [1] to [24, 4], as 256 = 4*58 + 24, which prints as "5R".
    for (auto& d : digits) {
      carry += static_cast<uint32_t>(d) << 8;
      d = static_cast<uint8_t>(carry % 58);
      carry /= 58;
    }
    while (carry > 0) {
      digits.push_back(static_cast<uint8_t>(carry % 58));
      carry /= 58;
    }
  }
  // The stripped zero bytes come back as one '1' each. Digits are stored lowest first, hence the
  // reverse walk.
  std::string out(zeros, '1');
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) out.push_back(kBase58[*it]);
  return out;
}

Result<Bytes, std::string> base58_decode(std::string_view text) {
  // The number is built in 64-bit limbs (little-endian), ten digits per step:
  // 58^10 < 2^64, so one multiply-add per limb takes ten digits at once.
  constexpr int kDigitsPerStep = 10;
  std::size_t ones = 0;
  while (ones < text.size() && text[ones] == '1') ++ones;
  std::vector<uint64_t> limbs;
  // log2(58) < 5.858 bits per digit.
  limbs.reserve((text.size() - ones) * 5858 / 64000 + 1);
  for (std::size_t i = ones; i < text.size();) {
    uint64_t chunk = 0;
    uint64_t scale = 1;
    for (int n = 0; n < kDigitsPerStep && i < text.size(); ++n, ++i) {
      int v = kBase58Table[static_cast<unsigned char>(text[i])];
      if (v < 0)
        return make_err("provided string contained invalid character " + quote_char(text, i) +
                        " at byte " + std::to_string(i));
      chunk = chunk * 58 + static_cast<uint64_t>(v);
      // Ends up as 58 to the number of digits taken, so a last step with fewer than ten digits
      // still shifts the number by the right amount.
      scale *= 58;
    }
    uint64_t carry = chunk;
    for (auto& limb : limbs) {
      // The product plus carry fits in 128 bits, because limb, scale and carry are each below
      // 2^64.
      unsigned __int128 t = static_cast<unsigned __int128>(limb) * scale + carry;
      limb = static_cast<uint64_t>(t);
      carry = static_cast<uint64_t>(t >> 64);
    }
    if (carry != 0) limbs.push_back(carry);
  }
  Bytes out(ones, 0);
  out.reserve(ones + limbs.size() * 8);
  bool leading = true;  // the number's own leading zero bytes are not written
  for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
    for (int shift = 56; shift >= 0; shift -= 8) {
      auto byte = static_cast<uint8_t>(*limb >> shift);
      // Drops zero bytes only above the first nonzero one: "5R" gives the limb 256, whose six high
      // zero bytes vanish while 01 00 is written.
      if (leading && byte == 0) continue;
      leading = false;
      out.push_back(byte);
    }
  }
  return out;
}

}  // namespace quorv::codec
