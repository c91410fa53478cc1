#include "shared/js_values.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "shared/call_error.hpp"
#include "shared/js_builtins.hpp"
#include "shared/module_state.hpp"

namespace quorv::node {
namespace {

const char* type_name(napi_valuetype type) {
  switch (type) {
    case napi_undefined:
      return "undefined";
    case napi_null:
      return "null";
    case napi_boolean:
      return "boolean";
    case napi_number:
      return "number";
    case napi_string:
      return "string";
    case napi_symbol:
      return "symbol";
    case napi_object:
      return "object";
    case napi_function:
      return "function";
    case napi_external:
      return "external";
    case napi_bigint:
      return "bigint";
  }
  return "unknown";
}

const char* element_type_name(napi_typedarray_type type) {
  switch (type) {
    case napi_int8_array:
      return "Int8Array";
    case napi_uint8_array:
      return "Uint8Array";
    case napi_uint8_clamped_array:
      return "Uint8ClampedArray";
    case napi_int16_array:
      return "Int16Array";
    case napi_uint16_array:
      return "Uint16Array";
    case napi_int32_array:
      return "Int32Array";
    case napi_uint32_array:
      return "Uint32Array";
    case napi_float32_array:
      return "Float32Array";
    case napi_float64_array:
      return "Float64Array";
    case napi_bigint64_array:
      return "BigInt64Array";
    case napi_biguint64_array:
      return "BigUint64Array";
  }
  return "unknown typed array";
}

napi_valuetype type_of(napi_env env, napi_value value) {
  napi_valuetype type;
  check(napi_typeof(env, value, &type), "Failed to get the type of a napi value");
  return type;
}

// "Expected a number, found string" read where the argument is named.
std::string expected(std::string_view what, napi_env env, napi_value value) {
  std::string out("expected ");
  out += what;
  out += ", found ";
  out += describe_value(env, value);
  return out;
}

// A number as JavaScript would print it.
std::string number_text(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, d).ptr;
  return std::string(buf, end);
}

}  // namespace

std::string describe_value(napi_env env, napi_value value) {
  switch (type_of(env, value)) {
    case napi_undefined:
      return "undefined";
    case napi_null:
      return "null";
    case napi_boolean:
      return "a boolean";
    case napi_number:
      return "a number";
    case napi_string:
      return "a string";
    case napi_symbol:
      return "a symbol";
    case napi_function:
      return "a function";
    case napi_external:
      return "an external value";
    case napi_bigint:
      return "a BigInt";
    case napi_object:
      break;
  }
  bool flag = false;
  if (napi_is_array(env, value, &flag) == napi_ok && flag) return "an array";
  if (napi_is_typedarray(env, value, &flag) == napi_ok && flag) {
    napi_typedarray_type element;
    if (napi_get_typedarray_info(env, value, &element, nullptr, nullptr, nullptr, nullptr) ==
        napi_ok)
      return element_type_name(element);
  }
  // Only the engine tells a Proxy of an array or a revoked one; a refusal's
  // text is no reason to fail otherwise.
  try {
    switch (module_state(env).builtins->array_test(env, value)) {
      case JsBuiltins::ArrayTest::Array:
        return "an array";
      case JsBuiltins::ArrayTest::RevokedProxy:
        return "a revoked Proxy";
      case JsBuiltins::ArrayTest::NotArray:
        break;
    }
  } catch (const CallError&) {
  }
  return "an object";
}

std::optional<std::uint32_t> js_array_length(napi_env env, napi_value value) {
  bool is_array = false;
  check(napi_is_array(env, value, &is_array), "Given napi value is not an array");
  std::uint32_t length = 0;
  if (is_array) {
    check(napi_get_array_length(env, value, &length), "Failed to get the length of an array");
    return length;
  }
  // Node-API tells no Proxy of an array from an object; the engine does.
  if (type_of(env, value) != napi_object ||
      module_state(env).builtins->array_test(env, value) != JsBuiltins::ArrayTest::Array)
    return std::nullopt;
  napi_value length_value;
  double d = -1;
  check(napi_get_named_property(env, value, "length", &length_value),
        "Failed to get the length of an array");
  if (type_of(env, length_value) == napi_number)
    check(napi_get_value_double(env, length_value, &d), "Failed to get the length of an array");
  // A trap may answer any length: only one an array can have is taken.
  if (!(d >= 0 && d <= 4294967295.0 && std::trunc(d) == d)) return std::nullopt;
  return static_cast<std::uint32_t>(d);
}

bool is_js_array(napi_env env, napi_value value) {
  bool is_array = false;
  check(napi_is_array(env, value, &is_array), "Given napi value is not an array");
  return is_array ||
         (type_of(env, value) == napi_object &&
          module_state(env).builtins->array_test(env, value) == JsBuiltins::ArrayTest::Array);
}

void refuse_not_array(napi_env env, napi_value value) {
  throw CallError::documented(napi_invalid_arg, "Given napi value is not an array",
                              expected("an array", env, value));
}

void expect_object(napi_env env, napi_value value) {
  bool plain = type_of(env, value) == napi_object;
  if (plain) {
    bool is_array = false;
    check(napi_is_array(env, value, &is_array), "Failed to check for an array");
    plain = !is_array &&
            module_state(env).builtins->array_test(env, value) == JsBuiltins::ArrayTest::NotArray;
  }
  if (!plain) {
    std::string found = describe_value(env, value);
    throw CallError::refused(napi_object_expected, "Expected an object, found " + found,
                             "expected an object, found " + found);
  }
}

bool is_null(napi_env env, napi_value value) { return type_of(env, value) == napi_null; }

bool is_nullish(napi_env env, napi_value value) {
  napi_valuetype type = type_of(env, value);
  return type == napi_undefined || type == napi_null;
}

std::string js_to_string(napi_env env, napi_value value) {
  std::size_t units = 0;
  if (napi_status s = napi_get_value_string_utf16(env, value, nullptr, 0, &units); s != napi_ok)
    throw CallError::refused(s,
                             std::string("Failed to convert napi value ") +
                                 type_name(type_of(env, value)) + " into a string",
                             expected("a string", env, value));
  // ASCII (most text) takes one byte a code unit, anything else more; with
  // room for four bytes more (a character never takes more), writing it
  // tells which, so ASCII is read in one pass instead of measured first.
  std::string out(units + 4, '\0');
  std::size_t copied = 0;
  check(napi_get_value_string_utf8(env, value, out.data(), out.size() + 1, &copied),
        "Failed to read a string");
  if (copied != units) {
    std::size_t length = 0;
    check(napi_get_value_string_utf8(env, value, nullptr, 0, &length), "Failed to read a string");
    if (length != copied) {
      out.resize(length);
      check(napi_get_value_string_utf8(env, value, out.data(), length + 1, &copied),
            "Failed to read a string");
    }
  }
  out.resize(copied);
  return out;
}

napi_value make_string(napi_env env, std::string_view text) {
  napi_value out;
  check(napi_create_string_utf8(env, text.data(), text.size(), &out), "Failed to create a string");
  return out;
}

Bytes js_to_bytes(napi_env env, napi_value value) {
  napi_valuetype type = type_of(env, value);
  if (type != napi_object && type != napi_function)
    throw CallError::documented(napi_invalid_arg, "Failed to create reference from Buffer",
                                expected("a Uint8Array", env, value));
  bool typed = false;
  check(napi_is_typedarray(env, value, &typed), "Get TypedArray info failed");
  if (!typed)
    throw CallError::documented(napi_invalid_arg, "Get TypedArray info failed",
                                expected("a Uint8Array", env, value));
  napi_typedarray_type element;
  std::size_t length = 0;
  void* data = nullptr;
  check(napi_get_typedarray_info(env, value, &element, &length, &data, nullptr, nullptr),
        "Get TypedArray info failed");
  if (element != napi_uint8_array)
    throw CallError::refused(
        napi_invalid_arg, std::string("Expected a Uint8Array, found ") + element_type_name(element),
        expected("a Uint8Array", env, value));
  Bytes out(length);
  if (length > 0 && data != nullptr) std::memcpy(out.data(), data, length);
  return out;
}

std::vector<Bytes> js_to_byte_list(napi_env env, napi_value value) {
  return read_list<Bytes>(env, value, js_to_bytes);
}

std::uint32_t js_to_u32(napi_env env, napi_value value) {
  napi_valuetype type = type_of(env, value);
  if (type != napi_number)
    throw CallError::refused(napi_number_expected,
                             std::string("Expected a number, found ") + type_name(type),
                             expected("a number", env, value));
  double d = 0;
  check(napi_get_value_double(env, value, &d), "Failed to read a number");
  if (!(d >= 0 && d <= 4294967295.0 && std::trunc(d) == d))
    throw CallError::refused(
        napi_invalid_arg,
        "Expected an unsigned 32-bit integer (a whole number from 0 to 4294967295)",
        "expected an unsigned 32-bit integer (a whole number from 0 to 4294967295), found " +
            number_text(d));
  return static_cast<std::uint32_t>(d);
}

std::vector<std::uint32_t> js_to_u32_list(napi_env env, napi_value value) {
  return read_list<std::uint32_t>(env, value, js_to_u32);
}

std::vector<std::string> js_to_string_list(napi_env env, napi_value value) {
  return read_list<std::string>(env, value, js_to_string);
}

napi_value make_buffer(napi_env env, ByteView bytes) {
  napi_value out;
  void* copy = nullptr;
  check(napi_create_buffer_copy(env, bytes.size(), bytes.data(), &copy, &out),
        "Failed to create a Buffer");
  return out;
}

napi_value make_object(napi_env env) {
  napi_value out;
  check(napi_create_object(env, &out), "Failed to create an object");
  return out;
}

napi_value make_boolean(napi_env env, bool value) {
  napi_value out;
  check(napi_get_boolean(env, value, &out), "Failed to create a boolean");
  return out;
}

void set_property(napi_env env, napi_value object, const char* name, napi_value value) {
  check(napi_set_named_property(env, object, name, value), "Failed to set a property");
}

}  // namespace quorv::node
