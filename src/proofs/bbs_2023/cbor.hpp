#pragma once
// A small CBOR (RFC 8949) codec for the proof values: a generic item tree on
// reading, shortest-form heads on writing. Reading takes only the encoding the
// writer makes (exactly one item, definite lengths, shortest heads) and is
// bounded: nesting depth, and no declared length past the end of the input.

#include <cstdint>
#include <string>
#include <vector>

#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::bbs_2023::cbor {

inline constexpr int kMaxDepth = 256;

struct Item {
  enum class Type { Unsigned, Negative, Bytes, Text, Array, Map, Tag, Simple, Float };

  Type type = Type::Simple;
  // Unsigned: the value; Negative: -1 - value; Tag: the tag number; Simple: its value.
  uint64_t number = 0;
  Bytes bytes;              // Bytes, and Text as UTF-8
  std::vector<Item> items;  // Array items; Map keys and values alternating; Tag: one item

  bool is(Type t) const { return type == t; }
  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

// Exactly one item, filling `input`. The error is a description of what is
// malformed.
Result<Item, std::string> decode(ByteView input);

// Writers of heads and leaves, appending to `out`.
void write_head(Bytes& out, int major, uint64_t value);
void write_unsigned(Bytes& out, uint64_t value);
void write_bytes(Bytes& out, ByteView bytes);
void write_text(Bytes& out, std::string_view text);
void write_array_head(Bytes& out, uint64_t count);
void write_tag(Bytes& out, uint64_t tag);

}  // namespace quorv::bbs_2023::cbor
