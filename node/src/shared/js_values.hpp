#pragma once
// Reading and making the plain JavaScript values the members take and give:
// strings, bytes, unsigned 32-bit integers and arrays of them. Readers throw
// CallError with the status of the failed step.

#include <node_api.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/call_error.hpp"
#include "util/codecs.hpp"

namespace quorv::node {

bool is_nullish(napi_env env, napi_value value);
bool is_null(napi_env env, napi_value value);

// What an option record or a key object is read from: an object that is no
// array, function or revoked Proxy; anything else "ObjectExpected".
void expect_object(napi_env env, napi_value value);

// "StringExpected" for another type.
std::string js_to_string(napi_env env, napi_value value);
napi_value make_string(napi_env env, std::string_view text);

struct AnyLength {
  void operator()(std::uint32_t) const {}
};

// What a refused value is, for messages: "a string", "null", "an array",
// "Float64Array", "an object", ...
std::string describe_value(napi_env env, napi_value value);

// The length of an array, a Proxy of one included; none for any other value.
std::optional<std::uint32_t> js_array_length(napi_env env, napi_value value);
// Whether the value is an array, a Proxy of one included, without reading its
// length (a trap could answer the conversion that follows another one).
bool is_js_array(napi_env env, napi_value value);
// "Given napi value is not an array" ("InvalidArg").
[[noreturn]] void refuse_not_array(napi_env env, napi_value value);

// An Array (or a Proxy of one) read item by item with `read` ("Given napi
// value is not an array" for another value); `check_length` sees the length
// before any item is read. An item's refusal says which item it was.
template <class Item, class Read, class CheckLength = AnyLength>
std::vector<Item> read_list(napi_env env, napi_value value, Read read,
                            CheckLength check_length = {}) {
  std::optional<std::uint32_t> length = js_array_length(env, value);
  if (!length) refuse_not_array(env, value);
  check_length(*length);
  std::vector<Item> out;
  // A sparse array claims any length: reserve no more than a dense one would need soon.
  out.reserve(std::min<std::uint32_t>(*length, 4096));
  for (std::uint32_t i = 0; i < *length; ++i) {
    napi_value item;
    if (napi_status s = napi_get_element(env, value, i, &item); s != napi_ok)
      throw CallError::documented(s, "Failed to get element with index `" + std::to_string(i) + "`",
                                  "item " + std::to_string(i) + " cannot be read");
    try {
      out.push_back(read(env, item));
    } catch (const CallError& error) {
      throw error.at_item(i);
    }
  }
  return out;
}

// Calls `visit(name, member, type)` for each own enumerable string-keyed
// member of an object, in the order JavaScript lists them, leaving out those
// whose value is undefined (as JSON does).
template <class Visit>
void for_each_own_member(napi_env env, napi_value object, Visit visit) {
  napi_value names;
  check(napi_get_all_property_names(
            env, object, napi_key_own_only,
            static_cast<napi_key_filter>(napi_key_enumerable | napi_key_skip_symbols),
            napi_key_numbers_to_strings, &names),
        "Failed to get the property names of an object");
  std::uint32_t count = 0;
  check(napi_get_array_length(env, names, &count), "Failed to get the property names");
  for (std::uint32_t i = 0; i < count; ++i) {
    napi_value name;
    napi_value member;
    check(napi_get_element(env, names, i, &name), "Failed to get a property name");
    check(napi_get_property(env, object, name, &member), "Failed to get a property");
    napi_valuetype type;
    check(napi_typeof(env, member, &type), "Failed to get the type of a napi value");
    if (type != napi_undefined) visit(name, member, type);
  }
}

// A Uint8Array (a Buffer is one), its bytes copied now: JavaScript may change
// or detach the buffer once the call returns. Another typed array: "InvalidArg"
// naming its element type.
// A value that is no typed array: the documented texts "Failed to create
// reference from Buffer" (not an object) and "Get TypedArray info failed".
Bytes js_to_bytes(napi_env env, napi_value value);
// An Array of Uint8Arrays: "Given napi value is not an array" otherwise.
std::vector<Bytes> js_to_byte_list(napi_env env, napi_value value);

// A whole number from 0 to 4294967295 ("InvalidArg" for any other number:
// Node-API alone would read 2^32 as 0, -1 as 4294967295, 1.5 as 1); a value
// that is not a number: "NumberExpected".
std::uint32_t js_to_u32(napi_env env, napi_value value);
std::vector<std::uint32_t> js_to_u32_list(napi_env env, napi_value value);
// An Array of strings, each read as js_to_string reads one.
std::vector<std::string> js_to_string_list(napi_env env, napi_value value);

// A new Buffer holding a copy of the bytes.
napi_value make_buffer(napi_env env, ByteView bytes);

napi_value make_object(napi_env env);
napi_value make_boolean(napi_env env, bool value);
// object[name] = value ("Failed to set a property").
void set_property(napi_env env, napi_value object, const char* name, napi_value value);

}  // namespace quorv::node
