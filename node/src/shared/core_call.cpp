#include "shared/core_call.hpp"

#include "shared/js_json.hpp"
#include "shared/js_values.hpp"

namespace quorv::node {

bool js_to_optional_bool(napi_env env, napi_value value) {
  if (is_nullish(env, value)) return false;
  bool out = false;
  if (napi_status s = napi_get_value_bool(env, value, &out); s != napi_ok)
    throw CallError::refused(s, "Failed to convert napi value into a boolean",
                             "expected a boolean, found " + describe_value(env, value));
  return out;
}

std::optional<std::string> js_to_optional_string(napi_env env, napi_value value) {
  if (is_nullish(env, value)) return std::nullopt;
  return js_to_string(env, value);
}

JsonText js_to_json_object_list(napi_env env, napi_value value) {
  // Each item is read once, so that what was checked is what is converted.
  std::vector<json::Json> items = read_list<json::Json>(env, value, js_to_json_object);
  JsonText out;
  out.text = json::to_string(json::Json(std::move(items)));
  return out;
}

std::string json_text(std::string_view prefix, const json::Json& value) {
  try {
    return json::to_string(value);
  } catch (const std::exception& e) {
    throw CallError::generic(std::string(prefix) + e.what());
  }
}

std::string json_text(std::string_view prefix, const JsonText& value) {
  try {
    return value.compact();
  } catch (const std::exception& e) {
    throw CallError::generic(std::string(prefix) + e.what());
  }
}

json::Json parsed_json(std::string_view prefix, std::string_view text) {
  auto value = json::parse(text);
  if (!value) throw CallError::generic(std::string(prefix) + value.error().display());
  return std::move(value).value();
}

napi_value json_result(napi_env env, std::string_view prefix, std::string_view text) {
  return json_to_js(env, parsed_json(prefix, text));
}

void register_functions(napi_env env, napi_value exports, std::span<const FunctionEntry> entries) {
  for (const FunctionEntry& entry : entries) {
    napi_value fn;
    napi_status status =
        napi_create_function(env, entry.js_name, NAPI_AUTO_LENGTH, entry.callback, nullptr, &fn);
    if (status == napi_ok) status = napi_set_named_property(env, exports, entry.js_name, fn);
    if (status != napi_ok)
      throw CallError(status, std::string("Failed to register function `") + entry.name + "`");
  }
}

}  // namespace quorv::node
