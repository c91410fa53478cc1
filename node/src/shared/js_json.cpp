#include "shared/js_json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/call_error.hpp"
#include "shared/js_values.hpp"
#include "shared/module_state.hpp"
#include "shared/plain_json_text.hpp"

namespace quorv::node {
namespace {

using json::Json;

constexpr std::size_t kMaxDepth = 256;
constexpr double kMaxSafeInteger = 9007199254740991.0;
// Well below V8's longest string (2^29 - 24 code units).
constexpr std::size_t kMaxParseText = std::size_t{1} << 28;

[[noreturn]] void refuse(const char* what) {
  throw CallError::invalid_arg(std::string(what) + " cannot be represented as a JSON value");
}

// The refusal of a value type that has no JSON form.
[[noreturn]] void refuse_type(napi_valuetype type) {
  switch (type) {
    case napi_undefined:
      refuse("undefined");
    case napi_symbol:
      refuse("a symbol");
    case napi_function:
      refuse("a function");
    case napi_external:
      refuse("an external value");
    case napi_bigint:
      refuse("a BigInt");
    default:
      refuse("a value of an unknown type");
  }
}

// A number as JSON takes it: finite, and whole numbers in the 32-bit ranges
// as integers (so 4294967295 and -2147483648 stay integers, 4294967296 does not).
struct JsNumber {
  enum class Kind { Unsigned, Signed, Double } kind;
  double value;
};

JsNumber read_number(napi_env env, napi_value value) {
  double d = 0;
  check(napi_get_value_double(env, value, &d), "Failed to read a number");
  if (std::isnan(d)) refuse("NaN");
  if (std::isinf(d)) refuse(d > 0 ? "Infinity" : "-Infinity");
  if (std::trunc(d) == d) {
    if (d >= 0 && d <= 4294967295.0) return {JsNumber::Kind::Unsigned, d};
    if (d < 0 && d >= -2147483648.0) return {JsNumber::Kind::Signed, d};
  }
  return {JsNumber::Kind::Double, d};
}

// The objects and arrays being converted, outermost first: a value met again
// among them is a cycle, and the path is bounded.
class OpenContainers {
 public:
  explicit OpenContainers(napi_env env) : env_(env) {}

  // Whether `value` is an array; throws past the depth bound.
  bool enter(napi_value value) {
    if (path_.size() >= kMaxDepth) {
      for (napi_value open : path_) {
        bool same = false;
        if (napi_strict_equals(env_, open, value, &same) == napi_ok && same)
          throw CallError::invalid_arg(
              "a value that contains itself cannot be represented as a JSON value");
      }
      throw CallError::invalid_arg("a value nested deeper than " + std::to_string(kMaxDepth) +
                                   " levels cannot be represented as a JSON value");
    }
    path_.push_back(value);
    bool is_array = false;
    check(napi_is_array(env_, value, &is_array), "Failed to check for an array");
    return is_array;
  }
  void leave() { path_.pop_back(); }

 private:
  napi_env env_;
  std::vector<napi_value> path_;
};

// Calls `visit(i, item)` for each item of an array, holes included.
template <class Visit>
void for_each_item(napi_env env, napi_value array, Visit visit) {
  uint32_t length = 0;
  check(napi_get_array_length(env, array, &length), "Failed to get the length of an array");
  for (uint32_t i = 0; i < length; ++i) {
    napi_value item;
    if (napi_status s = napi_get_element(env, array, i, &item); s != napi_ok)
      throw CallError(s, "Failed to get element with index `" + std::to_string(i) + "`");
    visit(i, item);
  }
}

// Compact JSON text of the copy that JSON.stringify does not write
// (plain_json_text.hpp), by a Node-API walk. Every value crosses as such
// text, so the synchronous members and the Promise members convert by one
// body.
class ToText {
 public:
  ToText(napi_env env, std::string& out) : env_(env), out_(out), scratch_(256, '\0'), open_(env) {}

  void convert(napi_value value) {
    napi_valuetype type;
    check(napi_typeof(env_, value, &type), "Failed to get the type of a napi value");
    convert(value, type);
  }

 private:
  void convert(napi_value value, napi_valuetype type) {
    switch (type) {
      case napi_null:
        out_ += "null";
        return;
      case napi_boolean: {
        bool b = false;
        check(napi_get_value_bool(env_, value, &b), "Failed to read a boolean");
        out_ += b ? "true" : "false";
        return;
      }
      case napi_number:
        return number(value);
      case napi_string:
        return string(value);
      case napi_object:
        return container(value);
      default:
        refuse_type(type);
    }
  }

  // Integers as read_number gives them, other numbers in a form
  // the reader takes as a double ("4294967296.0").
  void number(napi_value value) {
    const JsNumber n = read_number(env_, value);
    char buf[24];
    char* end = nullptr;
    if (n.kind == JsNumber::Kind::Unsigned)
      end = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(n.value)).ptr;
    else if (n.kind == JsNumber::Kind::Signed)
      end = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(n.value)).ptr;
    if (end) {
      out_.append(buf, end);
      return;
    }
    out_ += json::format_double(n.value);
  }

  // One Node-API call for most strings: V8 writes the UTF-8 (a lone
  // surrogate as U+FFFD, as js_to_string reads it) into the scratch buffer,
  // and only a string that may not have fitted is measured and read again.
  void string(napi_value value) {
    std::size_t copied = 0;
    check(napi_get_value_string_utf8(env_, value, scratch_.data(), scratch_.size(), &copied),
          "Failed to read a string");
    // A character that did not fit is never split, so a full buffer less
    // one character's bytes may still be short of the whole.
    if (copied + 5 >= scratch_.size()) {
      std::size_t length = 0;
      check(napi_get_value_string_utf8(env_, value, nullptr, 0, &length),
            "Failed to read a string");
      if (length + 1 > scratch_.size()) scratch_.resize(length + 1);
      check(napi_get_value_string_utf8(env_, value, scratch_.data(), scratch_.size(), &copied),
            "Failed to read a string");
    }
    json::write_string(std::string_view(scratch_.data(), copied), out_);
  }

  void container(napi_value value) {
    if (open_.enter(value))
      array(value);
    else
      object(value);
    open_.leave();
  }

  void array(napi_value value) {
    out_.push_back('[');
    for_each_item(env_, value, [&](uint32_t i, napi_value item) {
      if (i > 0) out_.push_back(',');
      convert(item);
    });
    out_.push_back(']');
  }

  void object(napi_value value) {
    out_.push_back('{');
    bool first = true;
    for_each_own_member(env_, value, [&](napi_value name, napi_value member, napi_valuetype type) {
      if (!first) out_.push_back(',');
      first = false;
      string(name);
      out_.push_back(':');
      convert(member, type);
    });
    out_.push_back('}');
  }

  napi_env env_;
  std::string& out_;
  std::string scratch_;
  OpenContainers open_;
};

class ToJs {
 public:
  explicit ToJs(napi_env env) : env_(env) {}

  napi_value convert(const Json& value) {
    napi_value out = nullptr;
    switch (value.type()) {
      case Json::value_t::null:
        check(napi_get_null(env_, &out), "Failed to create null");
        break;
      case Json::value_t::boolean:
        check(napi_get_boolean(env_, value.get<bool>(), &out), "Failed to create a boolean");
        break;
      case Json::value_t::number_unsigned: {
        auto n = value.get<std::uint64_t>();
        if (static_cast<double>(n) <= kMaxSafeInteger)
          check(napi_create_double(env_, static_cast<double>(n), &out),
                "Failed to create a number");
        else
          check(napi_create_bigint_uint64(env_, n, &out), "Failed to create a BigInt");
        break;
      }
      case Json::value_t::number_integer: {
        auto n = value.get<std::int64_t>();
        if (std::fabs(static_cast<double>(n)) <= kMaxSafeInteger)
          check(napi_create_double(env_, static_cast<double>(n), &out),
                "Failed to create a number");
        else
          check(napi_create_bigint_int64(env_, n, &out), "Failed to create a BigInt");
        break;
      }
      case Json::value_t::number_float:
        check(napi_create_double(env_, value.get<double>(), &out), "Failed to create a number");
        break;
      case Json::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        check(napi_create_string_utf8(env_, s.data(), s.size(), &out), "Failed to create a string");
        break;
      }
      case Json::value_t::array: {
        const auto& items = value.get_ref<const Json::array_t&>();
        check(napi_create_array_with_length(env_, items.size(), &out), "Failed to create an array");
        uint32_t i = 0;
        for (const Json& item : items)
          check(napi_set_element(env_, out, i++, convert(item)), "Failed to set an element");
        break;
      }
      case Json::value_t::object: {
        check(napi_create_object(env_, &out), "Failed to create an object");
        for (auto it = value.begin(); it != value.end(); ++it) {
          napi_value key;
          check(napi_create_string_utf8(env_, it.key().data(), it.key().size(), &key),
                "Failed to create a string");
          if (it.key() == "__proto__") {
            // Assigning would set the prototype and lose the member: define it, as JSON.parse does.
            napi_property_descriptor member{
                nullptr, key, nullptr, nullptr, nullptr, convert(*it), napi_default_jsproperty,
                nullptr};
            check(napi_define_properties(env_, out, 1, &member), "Failed to set a property");
            continue;
          }
          check(napi_set_property(env_, out, key, convert(*it)), "Failed to set a property");
        }
        break;
      }
      case Json::value_t::binary:
      case Json::value_t::discarded:
        check(napi_get_null(env_, &out), "Failed to create null");
        break;
    }
    return out;
  }

 private:
  napi_env env_;
};

// Writes what JSON.parse reads back as json_to_js's value; false where it
// cannot.
class ParseText {
 public:
  explicit ParseText(std::string& out) : out_(out) {}

  bool write(const Json& value) {
    if (out_.size() > kMaxParseText) return false;
    switch (value.type()) {
      case Json::value_t::null:
      case Json::value_t::binary:
      case Json::value_t::discarded:
        out_ += "null";
        return true;
      case Json::value_t::boolean:
        out_ += value.get<bool>() ? "true" : "false";
        return true;
      case Json::value_t::number_unsigned: {
        auto n = value.get<std::uint64_t>();
        if (!(static_cast<double>(n) <= kMaxSafeInteger)) return false;
        return integer(n);
      }
      case Json::value_t::number_integer: {
        auto n = value.get<std::int64_t>();
        if (!(std::fabs(static_cast<double>(n)) <= kMaxSafeInteger)) return false;
        return integer(n);
      }
      case Json::value_t::number_float: {
        double d = value.get<double>();
        if (!std::isfinite(d)) return false;
        out_ += json::format_double(d);
        return true;
      }
      case Json::value_t::string:
        json::write_string(value.get_ref<const std::string&>(), out_);
        return true;
      case Json::value_t::array: {
        out_.push_back('[');
        bool first = true;
        for (const Json& item : value.get_ref<const Json::array_t&>()) {
          if (!first) out_.push_back(',');
          first = false;
          if (!write(item)) return false;
        }
        out_.push_back(']');
        return true;
      }
      case Json::value_t::object: {
        out_.push_back('{');
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
          if (!first) out_.push_back(',');
          first = false;
          json::write_string(it.key(), out_);
          out_.push_back(':');
          if (!write(*it)) return false;
        }
        out_.push_back('}');
        return true;
      }
    }
    return false;
  }

 private:
  template <class Int>
  bool integer(Int n) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    out_.append(buf, end);
    return true;
  }

  std::string& out_;
};

}  // namespace

JsonText js_to_json_text(napi_env env, napi_value value) {
  JsonText out;
  napi_valuetype type;
  check(napi_typeof(env, value, &type), "Failed to get the type of a napi value");
  if (type == napi_string) {
    out.text = js_to_string(env, value);
    out.is_string = true;
    return out;
  }
  napi_value copy = module_state(env).plain_json_text->write(env, value, out.text);
  if (copy == nullptr) return out;
  out.text.clear();
  ToText(env, out.text).convert(copy);
  return out;
}

Json JsonText::value() const {
  if (is_string) return Json(text);
  auto parsed = json::parse(text, static_cast<int>(kMaxDepth));
  // The text was written to be read: a failure here is the addon's fault.
  if (!parsed)
    throw std::runtime_error("JSON text of a JavaScript value: " + parsed.error().display());
  return std::move(parsed).value();
}

namespace {

// Whether JSON text holds a number with a fraction or an exponent: outside
// strings a point is only ever a number's, and an "e" after a digit too.
// Strings, most of the text, are skipped to their closing quote by memchr.
bool has_fractional_number(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin; p < end; ++p) {
    const char c = *p;
    if (c == '"') {
      const char* quote = p + 1;
      for (;;) {
        quote = static_cast<const char*>(std::memchr(quote, '"', end - quote));
        if (quote == nullptr) return false;
        // Escaped when an odd run of backslashes stands before it.
        const char* run = quote;
        while (run > p + 1 && run[-1] == '\\') --run;
        if ((quote - run) % 2 == 0) break;
        ++quote;
      }
      p = quote;
    } else if (c == '.' || ((c == 'e' || c == 'E') && p > begin && p[-1] >= '0' && p[-1] <= '9')) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string JsonText::compact() const {
  if (is_string) {
    std::string out;
    json::write_string(text, out);
    return out;
  }
  if (!has_fractional_number(text)) return text;
  return json::to_string(value());
}

std::optional<std::string> json_text_for_parse(const Json& value) {
  std::string out;
  if (!ParseText(out).write(value) || out.size() > kMaxParseText) return std::nullopt;
  return out;
}

Json js_to_json(napi_env env, napi_value value) { return js_to_json_text(env, value).value(); }

std::optional<Json> js_to_optional_json(napi_env env, napi_value value) {
  if (is_nullish(env, value)) return std::nullopt;
  return js_to_json(env, value);
}

std::optional<JsonText> js_to_optional_json_text(napi_env env, napi_value value) {
  if (is_nullish(env, value)) return std::nullopt;
  return js_to_json_text(env, value);
}

Json js_to_json_object(napi_env env, napi_value value) {
  expect_object(env, value);
  return js_to_json(env, value);
}

JsonText js_to_json_object_text(napi_env env, napi_value value) {
  expect_object(env, value);
  return js_to_json_text(env, value);
}

std::optional<Json> js_to_optional_json_object(napi_env env, napi_value value) {
  if (is_nullish(env, value)) return std::nullopt;
  expect_object(env, value);
  return js_to_json(env, value);
}

std::optional<JsonText> js_to_optional_json_object_text(napi_env env, napi_value value) {
  if (is_nullish(env, value)) return std::nullopt;
  expect_object(env, value);
  return js_to_json_text(env, value);
}

std::optional<Json> optional_value(const std::optional<JsonText>& text) {
  if (!text) return std::nullopt;
  return text->value();
}

napi_value json_to_js(napi_env env, const Json& value) { return ToJs(env).convert(value); }

}  // namespace quorv::node
