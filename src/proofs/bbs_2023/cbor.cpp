/*
 * Turns bytes into a tree of items by recursive descent, and appends encodings to a byte buffer.
 * decode runs one Reader over the input; its cursor only moves forward, and the first malformed
 * item ends the whole read with an error text. The writers share one head routine and keep no
 * state, so after an array or tag head the caller must append the announced items itself.
 */
#include "proofs/bbs_2023/cbor.hpp"

#include <string_view>

#include "util/utf8.hpp"

namespace quorv::bbs_2023::cbor {

namespace {

using Error = std::string;

class Reader {
 public:
  explicit Reader(ByteView input) : in_(input) {}
  size_t position() const { return pos_; }

  // depth counts the arrays, maps and tags around this item, 0 at the top. The limit bounds the
  // recursion, and even an empty array is refused at kMaxDepth.
  Result<Item, Error> item(int depth) {
    if (pos_ >= in_.size()) return make_err(Error("unexpected end of input"));
    const uint8_t initial = in_[pos_++];
    // 0x83 splits into major 4 and info 3, an array of three items.
    const int major = initial >> 5;
    const int info = initial & 0x1f;
    if (initial == 0xff) return make_err(Error("unexpected break"));
    // Floats must leave before argument: its shortest-head rule would refuse a half-width 0.0, f9
    // 00 00.
    if (major == 7) return simple(info);
    // One encoding per value: definite lengths only.
    if (info == 31) {
      return make_err(
          Error("indefinite length not allowed for major type " + std::to_string(major)));
    }
    uint64_t arg = QUORV_TRY(argument(info));
    Item out;
    switch (major) {
      case 0:
        out.type = Item::Type::Unsigned;
        out.number = arg;
        return out;
      case 1:
        out.type = Item::Type::Negative;
        out.number = arg;
        return out;
      case 2:
      case 3: {
        out.type = major == 2 ? Item::Type::Bytes : Item::Type::Text;
        // Compared with the bytes left, because pos_ + arg could wrap for a huge arg.
        if (arg > in_.size() - pos_) return make_err(length_error(arg));
        out.bytes.assign(in_.begin() + pos_, in_.begin() + pos_ + arg);
        pos_ += arg;
        if (major == 3) QUORV_TRY_VOID(check_text(out.bytes));
        return out;
      }
      case 4:
      case 5: {
        out.type = major == 4 ? Item::Type::Array : Item::Type::Map;
        if (depth >= kMaxDepth) return make_err(depth_error());
        // Every item takes at least one byte, so a count past the input cannot be real.
        const uint64_t remaining = in_.size() - pos_;
        // A pair takes two items, so 5 bytes left allow at most 2 pairs. Halving remaining avoids
        // overflow here and keeps arg * 2 below from wrapping.
        if (arg > remaining || (major == 5 && arg > remaining / 2)) {
          return make_err(length_error(arg));
        }
        const uint64_t count = major == 5 ? arg * 2 : arg;
        for (uint64_t i = 0; i < count; ++i) out.items.push_back(QUORV_TRY(item(depth + 1)));
        return out;
      }
      default: {  // 6: tag
        out.type = Item::Type::Tag;
        out.number = arg;
        if (depth >= kMaxDepth) return make_err(depth_error());
        out.items.push_back(QUORV_TRY(item(depth + 1)));
        return out;
      }
    }
  }

 private:
  static Error length_error(uint64_t n) {
    return "declared length " + std::to_string(n) + " exceeds the input";
  }
  static Error depth_error() {
    return "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
  }

  static Result<void, Error> check_text(const Bytes& b) {
    if (!utf8::is_valid(as_text(b))) return make_err(Error("invalid UTF-8 in text string"));
    return {};
  }

  Result<uint64_t, Error> argument(int info) {
    if (info < 24) return static_cast<uint64_t>(info);
    if (info > 27) return make_err("reserved additional information " + std::to_string(info));
    const size_t width = size_t{1} << (info - 24);
    if (width > in_.size() - pos_) return make_err(Error("unexpected end of input"));
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | in_[pos_++];
    // The shortest head only: a value that fits in fewer bytes has one encoding.
    const uint64_t least = width == 1 ? 24 : uint64_t{1} << (4 * width);
    if (v < least) {
      return make_err("head of " + std::to_string(width + 1) + " bytes for " + std::to_string(v) +
                      ", longer than needed");
    }
    return v;
  }

  Result<Item, Error> simple(int info) {
    Item out;
    if (info >= 25 && info <= 27) {
      const size_t width = size_t{1} << (info - 24);
      if (width > in_.size() - pos_) return make_err(Error("unexpected end of input"));
      // The float's bits are skipped, not kept: the item says only that a float stood here, and
      // the cursor lands on the next item.
      pos_ += width;
      out.type = Item::Type::Float;
      return out;
    }
    out.type = Item::Type::Simple;
    out.number = QUORV_TRY(argument(info));
    return out;
  }

  ByteView in_;
  size_t pos_ = 0;
};

}  // namespace

Result<Item, std::string> decode(ByteView input) {
  Reader reader(input);
  Item item = QUORV_TRY(reader.item(0));
  if (reader.position() != input.size()) {
    return make_err("trailing bytes after the item: " +
                    std::to_string(input.size() - reader.position()));
  }
  return item;
}

// Takes the narrowest width, matching what argument accepts: for major 0, 23 gives 17, 24 gives 18
// 18 and 256 gives 19 01 00. major must be 0 to 7, as higher bits are lost in the cast.
void write_head(Bytes& out, int major, uint64_t value) {
  const uint8_t m = static_cast<uint8_t>(major << 5);
  if (value < 24) {
    out.push_back(m | static_cast<uint8_t>(value));
    return;
  }
  int width = value <= 0xff ? 1 : value <= 0xffff ? 2 : value <= 0xffffffffULL ? 4 : 8;
  out.push_back(m | static_cast<uint8_t>(width == 1 ? 24 : width == 2 ? 25 : width == 4 ? 26 : 27));
  for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void write_unsigned(Bytes& out, uint64_t value) { write_head(out, 0, value); }

void write_bytes(Bytes& out, ByteView bytes) {
  write_head(out, 2, bytes.size());
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// The length counts bytes, not characters. text must already be UTF-8, since it is copied
// unchecked and decode refuses anything else.
void write_text(Bytes& out, std::string_view text) {
  write_head(out, 3, text.size());
  out.insert(out.end(), text.begin(), text.end());
}

void write_array_head(Bytes& out, uint64_t count) { write_head(out, 4, count); }

void write_tag(Bytes& out, uint64_t tag) { write_head(out, 6, tag); }

}  // namespace quorv::bbs_2023::cbor
