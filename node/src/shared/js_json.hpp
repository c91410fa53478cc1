#pragma once
// JavaScript values to JSON values and back, on the JavaScript thread.
//
// In: null, booleans and strings as themselves; a number becomes an unsigned
// integer when whole and within 0..4294967295, a signed one when whole and
// within -2147483648..-1, else a double; arrays (a Proxy of one included)
// item by item; any other object by its own enumerable string keys in
// Node-API's order, members holding undefined left out. Refused with "InvalidArg" wherever they
// sit: undefined (as the value or an item), functions, symbols, externals, BigInts, NaN and
// infinities, revoked Proxies, nesting past 256 levels and cycles.
//
// Out: integers within +-(2^53-1) as numbers, larger ones as BigInts.

#include <node_api.h>

#include <optional>
#include <string>

#include "json/json.hpp"

namespace quorv::node {

// The value of js_to_json_text, read on this thread. Throws CallError.
json::Json js_to_json(napi_env env, napi_value value);

// A value converted by js_to_json's rules into compact JSON text, to be read
// into the JSON value on a worker: the tree's many allocations then stay off
// the JavaScript thread. A string is held as itself (N-Quads input would
// otherwise be escaped here and unescaped there).
struct JsonText {
  std::string text;
  bool is_string = false;  // `text` is the string's UTF-8, not JSON
  // Any thread; throws std::exception should the text not read back.
  json::Json value() const;
  // The compact text the core's writer gives for value() (json::to_string):
  // the text itself unless it holds a number with a fraction or an
  // exponent, which JSON.stringify may write otherwise. Any thread; throws
  // std::exception as value().
  std::string compact() const;
};
// Throws CallError, as js_to_json.
JsonText js_to_json_text(napi_env env, napi_value value);

// undefined or null: none; otherwise as js_to_json.
std::optional<json::Json> js_to_optional_json(napi_env env, napi_value value);
// undefined or null: none; otherwise as js_to_json_text.
std::optional<JsonText> js_to_optional_json_text(napi_env env, napi_value value);
// A required object (a key, claims): as js_to_json, anything else "ObjectExpected".
json::Json js_to_json_object(napi_env env, napi_value value);
// A required option record: an object as js_to_json_text, anything else
// (undefined and null included) "ObjectExpected" (js_values.hpp expect_object).
JsonText js_to_json_object_text(napi_env env, napi_value value);
// undefined or null: none; an object (a key, an option record) as
// js_to_json, anything else "ObjectExpected".
std::optional<json::Json> js_to_optional_json_object(napi_env env, napi_value value);
std::optional<JsonText> js_to_optional_json_object_text(napi_env env, napi_value value);
// Any thread: the value of an optional text, as JsonText::value.
std::optional<json::Json> optional_value(const std::optional<JsonText>& text);

// Throws CallError when Node-API fails.
napi_value json_to_js(napi_env env, const json::Json& value);

// Compact JSON text whose JSON.parse gives what json_to_js would, or none
// when no text can: integers beyond 2^53-1 (BigInts), NaN and infinities,
// a text too long for a JavaScript string. Any thread.
std::optional<std::string> json_text_for_parse(const json::Json& value);

}  // namespace quorv::node
