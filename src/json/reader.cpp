/*
 * Parses strict JSON by recursive descent over a string view, either as a whole document or as one
 * value or string at a given offset. The internal methods return false after storing the failure
 * in error_, and the public ones turn that into a Result. Position, line and column move together
 * as bytes are consumed, so an error can be placed without a second look at the text, except when
 * reading began past its start. Open brackets are counted in a depth argument, which bounds the
 * recursion.
 */
#include <charconv>
#include <cstdint>

#include "json/control_escape.hpp"
#include "json/duplicate_member.hpp"
#include "json/json.hpp"
#include "json/lone_surrogate.hpp"
#include "util/utf8.hpp"

namespace quorv::json {
namespace {

// A reader serves one call: its position and error are not reset. It holds a view, so the text
// must outlive it.
class Reader {
 public:
  Reader(std::string_view text, int max_depth) : text_(text), max_depth_(max_depth) {}

  // Starts at `pos`. Line and column count from there and are moved to the
  // text's start only when an error is reported: counting the text before
  // `pos` on every call would make a reader that calls in member by member
  // quadratic in the members.
  Reader(std::string_view text, int max_depth, std::size_t pos) : Reader(text, max_depth) {
    pos_ = pos;
    start_ = pos;
  }

  // `open_depth` counts the brackets the caller has already opened, so the limit covers the whole
  // nesting. No white space is skipped: the position must be on the first byte of the value. `end`
  // is written on success alone.
  Result<Json, ReadError> read_one(int open_depth, std::size_t& end) {
    Json value;
    if (at_end()) return fail("EOF while parsing a value");
    if (!read_value(value, open_depth)) return make_err(std::move(error_));
    end = pos_;
    return value;
  }

  Result<void, ReadError> read_string(std::string& out, std::size_t& end) {
    // The opening quote is consumed unchecked; the caller must have seen it.
    advance();  // '"'
    out.clear();
    if (!read_string_body(out)) return make_err(std::move(error_));
    end = pos_;
    return {};
  }

  Result<Json, ReadError> read_document() {
    Json value;
    skip_whitespace();
    if (at_end()) return fail("EOF while parsing a value");
    if (!read_value(value, 0)) return make_err(std::move(error_));
    skip_whitespace();
    if (!at_end()) {
      // Consuming the offending byte first makes the reported column count it. The other errors
      // about an unexpected character do the same, whereas those at the end of the text have
      // nothing to consume.
      advance();
      return fail("trailing characters");
    }
    return value;
  }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }
  // Like peek(), this reads without a bounds check, so at_end() must have been ruled out first.
  char advance() {
    char c = text_[pos_++];
    if (c == '\n') {
      ++line_;
      column_ = 0;
    } else {
      ++column_;
    }
    return c;
  }
  void skip_whitespace() {
    while (!at_end()) {
      char c = peek();
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      advance();
    }
  }
  ReadError error_here(std::string message) const {
    // Counts taken from the start of the text need no shift.
    if (start_ == 0) return ReadError{std::move(message), line_, column_};
    auto [line, column] = position_in(text_, start_);
    if (line_ > 1) return ReadError{std::move(message), line + line_ - 1, column_};
    return ReadError{std::move(message), line, column + column_};
  }
  Err<ReadError> fail(const char* message) { return make_err(error_here(message)); }
  bool set_error(const char* message) {
    error_ = error_here(message);
    return false;
  }
  bool lone_surrogate(uint32_t code_unit, std::size_t escape_at) {
    error_ = lone_surrogate_error(code_unit, escape_at);
    return false;
  }

  // Needs at least one byte left. `depth` is the number of brackets open around the value, and the
  // container readers receive it with their own bracket added.
  bool read_value(Json& out, int depth) {
    char c = peek();
    switch (c) {
      case '{':
        return read_object(out, depth + 1);
      case '[':
        return read_array(out, depth + 1);
      case '"': {
        advance();
        std::string s;
        if (!read_string_body(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        return read_literal("true", out, Json(true));
      case 'f':
        return read_literal("false", out, Json(false));
      case 'n':
        return read_literal("null", out, Json(nullptr));
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return read_number(out);
        advance();
        return set_error("expected value");
    }
  }

  bool read_literal(std::string_view word, Json& out, Json value) {
    // Stops at the first wrong letter, so "trux" fails at column 4. What follows a complete word
    // is left to the caller: in "truex" the 'x' becomes a trailing character.
    for (char expected : word) {
      if (at_end()) return set_error("EOF while parsing a value");
      if (advance() != expected) return set_error("expected ident");
    }
    out = std::move(value);
    return true;
  }

  bool read_object(Json& out, int depth) {
    // With a limit of 2, "[[" may open but a third bracket of either kind has depth 3 and is
    // refused before any recursion into it.
    if (depth > max_depth_) {
      advance();
      return set_error("recursion limit exceeded");
    }
    advance();  // '{'
    out = Json::object();
    skip_whitespace();
    if (at_end()) return set_error("EOF while parsing an object");
    // The empty object is settled here, so a '}' met at the head of the loop can only follow a
    // comma.
    if (peek() == '}') {
      advance();
      return true;
    }
    while (true) {
      if (at_end()) return set_error("EOF while parsing an object");
      if (peek() != '"') {
        advance();
        return set_error(peek_was_close_brace() ? "trailing comma" : "key must be a string");
      }
      // The offset of the opening quote, kept because the error for a repeated name is built from
      // it.
      const std::size_t key_at = pos_;
      advance();
      std::string key;
      if (!read_string_body(key)) return false;
      // The index that keeps lookups linear also finds a repeated name.
      auto [slot, added] = out.get_ref<Json::object_t&>().emplace(std::move(key));
      // The name is entered before its ':' is looked for, so a repeat is reported ahead of any
      // fault that comes after the name.
      if (!added) {
        error_ = duplicate_member_error(slot->first, key_at);
        return false;
      }
      skip_whitespace();
      if (at_end()) return set_error("EOF while parsing an object");
      if (peek() != ':') {
        advance();
        return set_error("expected `:`");
      }
      advance();
      skip_whitespace();
      if (at_end()) return set_error("EOF while parsing a value");
      // Nothing is added to this object while the value is read, so the slot stays put.
      if (!read_value(slot->second, depth)) return false;
      skip_whitespace();
      if (at_end()) return set_error("EOF while parsing an object");
      char c = advance();
      if (c == '}') return true;
      if (c != ',') return set_error("expected `,` or `}`");
      skip_whitespace();
    }
  }

  // Looks at the byte just consumed, so it has meaning only straight after advance().
  bool peek_was_close_brace() const { return pos_ > 0 && text_[pos_ - 1] == '}'; }

  bool read_array(Json& out, int depth) {
    if (depth > max_depth_) {
      advance();
      return set_error("recursion limit exceeded");
    }
    advance();  // '['
    out = Json::array();
    skip_whitespace();
    if (at_end()) return set_error("EOF while parsing a list");
    if (peek() == ']') {
      advance();
      return true;
    }
    while (true) {
      skip_whitespace();
      if (at_end()) return set_error("EOF while parsing a value");
      // As the empty list has returned above, a ']' here comes after a comma.
      if (peek() == ']') {
        advance();
        return set_error("trailing comma");
      }
      Json item;
      if (!read_value(item, depth)) return false;
      out.push_back(std::move(item));
      skip_whitespace();
      if (at_end()) return set_error("EOF while parsing a list");
      char c = advance();
      if (c == ']') return true;
      if (c != ',') return set_error("expected `,` or `]`");
    }
  }

  bool read_hex4(uint32_t& out) {
    // Leaves a value from 0 to 0xFFFF; the caller deals with surrogates.
    out = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_end()) return set_error("EOF while parsing a string");
      char c = advance();
      uint32_t d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return set_error("invalid escape");
      out = out * 16 + d;
    }
    return true;
  }

  // Starts just past the opening quote and consumes the closing one. Decoded text is appended, so
  // the callers pass an empty string, and on failure it may hold a part of the result.
  bool read_string_body(std::string& out) {
    while (true) {
      if (at_end()) return set_error("EOF while parsing a string");
      // Copy a run of plain bytes at once.
      std::size_t start = pos_;
      // The run skips advance() for speed. That is correct because a newline is below 0x20 and
      // ends the run, so line_ can't change and the column grows by one for each byte.
      while (pos_ < text_.size()) {
        unsigned char b = static_cast<unsigned char>(text_[pos_]);
        if (b == '"' || b == '\\' || b < 0x20 || b >= 0x80) break;
        ++pos_;
      }
      column_ += pos_ - start;
      out.append(text_.data() + start, pos_ - start);
      if (at_end()) return set_error("EOF while parsing a string");
      unsigned char b = static_cast<unsigned char>(peek());
      if (b == '"') {
        advance();
        return true;
      }
      if (b < 0x20) {
        advance();
        return set_error("control character (\\u0000-\\u001F) found while parsing a string");
      }
      if (b >= 0x80) {
        // Zero means that the bytes here are not well-formed UTF-8.
        std::size_t len = utf8::valid_sequence_length(text_.substr(pos_));
        if (len == 0) {
          advance();
          return set_error("invalid unicode code point");
        }
        out.append(text_.data() + pos_, len);
        pos_ += len;
        // A whole sequence counts as one column, in step with position_in.
        ++column_;
        continue;
      }
      advance();  // backslash
      if (at_end()) return set_error("EOF while parsing a string");
      char e = advance();
      switch (e) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '/':
          out.push_back('/');
          break;
        case 'u': {
          // Both the backslash and the 'u' have been consumed, so this is the offset of the
          // backslash.
          const std::size_t escape_at = pos_ - 2;
          uint32_t cp;
          if (!read_hex4(cp)) return false;
          // A low half with no high half before it is refused at once.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return lone_surrogate(cp, escape_at);
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (at_end()) return set_error("EOF while parsing a string");
            if (peek() != '\\') return lone_surrogate(cp, escape_at);
            advance();
            if (at_end()) return set_error("EOF while parsing a string");
            if (advance() != 'u') return lone_surrogate(cp, escape_at);
            uint32_t low;
            if (!read_hex4(low)) return false;
            // The error names the high half and its own escape, not the escape that failed to
            // complete it.
            if (low < 0xDC00 || low > 0xDFFF) return lone_surrogate(cp, escape_at);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          utf8::append(cp, out);
          break;
        }
        default:
          // The escapes not listed above are looked up; an empty answer means that the letter is
          // no escape.
          if (auto control = control_escape(e)) {
            out.push_back(*control);
            break;
          }
          return set_error("invalid escape");
      }
    }
  }

  bool read_number(Json& out) {
    // The grammar is checked byte by byte first and the whole slice converted afterwards, because
    // from_chars alone would accept forms that JSON forbids, such as "01".
    std::size_t start = pos_;
    bool negative = false;
    if (peek() == '-') {
      negative = true;
      advance();
    }
    if (at_end()) return set_error("EOF while parsing a value");
    char c = peek();
    if (c == '0') {
      advance();
      if (!at_end() && peek() >= '0' && peek() <= '9') {
        advance();
        return set_error("invalid number");
      }
    } else if (c >= '1' && c <= '9') {
      while (!at_end() && peek() >= '0' && peek() <= '9') advance();
    } else {
      advance();
      return set_error("invalid number");
    }
    bool is_float = false;
    if (!at_end() && peek() == '.') {
      is_float = true;
      advance();
      if (at_end()) return set_error("EOF while parsing a value");
      if (!(peek() >= '0' && peek() <= '9')) {
        advance();
        return set_error("invalid number");
      }
      while (!at_end() && peek() >= '0' && peek() <= '9') advance();
    }
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
      is_float = true;
      advance();
      if (!at_end() && (peek() == '+' || peek() == '-')) advance();
      if (at_end()) return set_error("EOF while parsing a value");
      if (!(peek() >= '0' && peek() <= '9')) {
        advance();
        return set_error("invalid number");
      }
      while (!at_end() && peek() >= '0' && peek() <= '9') advance();
    }
    std::string_view digits = text_.substr(start, pos_ - start);
    // Non-negative integers are stored unsigned and those with a '-' signed, so "-0" becomes a
    // signed 0. 18446744073709551615 still fits; one more fails the conversion and goes on to the
    // double below.
    if (!is_float) {
      if (negative) {
        int64_t v;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (r.ec == std::errc() && r.ptr == digits.data() + digits.size()) {
          out = v;
          return true;
        }
      } else {
        uint64_t v;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (r.ec == std::errc() && r.ptr == digits.data() + digits.size()) {
          out = v;
          return true;
        }
      }
      // Integers beyond 64 bits are read as doubles.
    }
    double d;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), d);
    if (r.ec == std::errc::result_out_of_range) {
      // Underflow reads as zero; overflow is refused.
      bool tiny = false;
      for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] == 'e' || digits[i] == 'E') {
          tiny = i + 1 < digits.size() && digits[i + 1] == '-';
          break;
        }
      }
      if (!tiny) return set_error("number out of range");
      d = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc()) {
      return set_error("invalid number");
    }
    out = d;
    return true;
  }

  std::string_view text_;
  // The largest number of brackets that may be open at once.
  int max_depth_;
  std::size_t pos_ = 0;
  std::size_t start_ = 0;  // where reading began; line_ and column_ count from here
  std::size_t line_ = 1;
  std::size_t column_ = 0;
  // Has meaning only after an internal method returned false, and is moved out by the public one
  // that reports it.
  ReadError error_;
};

}  // namespace

std::pair<std::size_t, std::size_t> position_in(std::string_view text, std::size_t pos) {
  std::size_t line = 1, column = 0;
  for (std::size_t i = 0; i < pos && i < text.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == '\n') {
      ++line;
      column = 0;
    } else if ((b & 0xC0) != 0x80) {
      ++column;  // a UTF-8 sequence counts once
    }
  }
  return {line, column};
}

// On success `pos` moves just past the value; on failure it stays where it was, since read_one
// writes it last.
Result<Json, ReadError> parse_value_at(std::string_view text, std::size_t& pos, int max_depth,
                                       int open_depth) {
  return Reader(text, max_depth, pos).read_one(open_depth, pos);
}

// `pos` must be on the opening quote. The depth limit passed along plays no part, as a string
// opens no brackets.
Result<void, ReadError> parse_string_at(std::string_view text, std::size_t& pos, std::string& out) {
  return Reader(text, kDefaultMaxDepth, pos).read_string(out, pos);
}

std::string ReadError::display() const {
  // Counted lines begin at 1, so 0 marks an error without a position.
  if (line == 0) return message;
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

Result<Json, ReadError> parse(std::string_view text, int max_depth) {
  return Reader(text, max_depth).read_document();
}

}  // namespace quorv::json
