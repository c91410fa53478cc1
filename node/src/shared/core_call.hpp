#pragma once
// What the synchronous members share: a core operation run on the calling
// thread, optional arguments, compact JSON text in and JSON text out. Every
// failure here is a "GenericFailure" whose message starts with the step's
// prefix ("compactSignJson failed: ").

#include <node_api.h>

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "json/json.hpp"
#include "shared/call_args.hpp"
#include "shared/call_error.hpp"
#include "shared/js_json.hpp"

namespace quorv::node {

template <class E>
std::string error_text(const E& error) {
  if constexpr (std::is_convertible_v<const E&, std::string>)
    return std::string(error);
  else
    return error.display();
}

// The operation's value; its error, or an exception thrown inside it, thrown
// as prefix + text.
template <class Op>
auto core_value(std::string_view prefix, Op&& op) {
  try {
    auto result = op();
    if (!result) throw CallError::generic(std::string(prefix) + error_text(result.error()));
    return std::move(result).value();
  } catch (const CallError&) {
    throw;
  } catch (const std::exception& e) {
    throw CallError::generic(std::string(prefix) + e.what());
  }
}

// undefined or null: absent (false); a boolean otherwise, else "BooleanExpected".
bool js_to_optional_bool(napi_env env, napi_value value);
// undefined or null: absent; a string otherwise, else "StringExpected".
std::optional<std::string> js_to_optional_string(napi_env env, napi_value value);

// A JavaScript array of objects (keys) as a JSON array: "Given napi value is
// not an array" for another value, "ObjectExpected" naming the item for an
// item that is no object.
JsonText js_to_json_object_list(napi_env env, napi_value value);

// Compact JSON text; a writer failure thrown as prefix + reason.
std::string json_text(std::string_view prefix, const json::Json& value);
std::string json_text(std::string_view prefix, const JsonText& value);
// The JSON value of `text`; a reader failure thrown as prefix + reason.
json::Json parsed_json(std::string_view prefix, std::string_view text);
// The JavaScript value of the JSON `text` a core operation answered.
napi_value json_result(napi_env env, std::string_view prefix, std::string_view text);

// An argument the core takes as JSON text: its position, its name in the
// writer's messages, and its reader (an object, a key or a JWS, by default).
struct JsonArgument {
  std::size_t position;
  const char* label;
  JsonText (*read)(napi_env, napi_value) = js_to_json_object_text;
};

// Every argument converted in turn, then each written as compact text; a
// writer failure is thrown as "{member} serialize {label}: " + reason.
template <std::size_t N, std::size_t M>
std::array<std::string, N> js_to_json_texts(const MemberArgs<M>& args, std::string_view member,
                                            const JsonArgument (&arguments)[N]) {
  std::array<JsonText, N> values;
  for (std::size_t i = 0; i < N; ++i)
    values[i] = args.read(arguments[i].position, arguments[i].read);
  std::array<std::string, N> out;
  for (std::size_t i = 0; i < N; ++i)
    out[i] = json_text(std::string(member) + " serialize " + arguments[i].label + ": ", values[i]);
  return out;
}

struct FunctionEntry {
  const char* js_name;
  const char* name;  // in "Failed to register function `{name}`"
  napi_callback callback;
};

void register_functions(napi_env env, napi_value exports, std::span<const FunctionEntry> entries);

}  // namespace quorv::node
