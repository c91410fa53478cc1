#include "shared/js_record.hpp"

#include "shared/call_error.hpp"
#include "shared/js_json.hpp"
#include "shared/js_values.hpp"

namespace quorv::node {

JsRecord::JsRecord(napi_env env, napi_value object, std::string_view record)
    : env_(env), object_(object), record_(record) {
  expect_object(env, object);
}

napi_value JsRecord::field(std::string_view name) const {
  std::string key(name);
  napi_value value;
  if (napi_status s = napi_get_named_property(env_, object_, key.c_str(), &value); s != napi_ok)
    throw CallError(s, "Failed to get property with field `" + key + "`");
  napi_valuetype type;
  check(napi_typeof(env_, value, &type), "Failed to get the type of a napi value");
  return type == napi_undefined ? nullptr : value;
}

napi_value JsRecord::required(std::string_view name) const {
  napi_value value = field(name);
  if (value == nullptr) throw CallError::invalid_arg("Missing field `" + std::string(name) + "`");
  return value;
}

void JsRecord::refuse_field(std::string_view name, const CallError& error) const {
  if (error.status() == napi_pending_exception) throw error;
  throw CallError(error.status(), error.message() + " on " + record_ + "." + std::string(name));
}

json::Json JsRecord::json(std::string_view name) const {
  return converted(name, required(name), js_to_json);
}

std::optional<json::Json> JsRecord::optional_json(std::string_view name) const {
  napi_value value = field(name);
  if (value == nullptr) return std::nullopt;
  return converted(name, value, js_to_json);
}

std::optional<std::string> JsRecord::optional_text(std::string_view name) const {
  napi_value value = field(name);
  if (value == nullptr) return std::nullopt;
  return converted(name, value, js_to_string);
}

Bytes JsRecord::bytes(std::string_view name) const {
  return converted(name, required(name), js_to_bytes);
}

std::vector<Bytes> JsRecord::byte_list(std::string_view name) const {
  return converted(name, required(name), js_to_byte_list);
}

std::optional<JsRecord> JsRecord::optional_record(std::string_view name,
                                                  std::string_view record) const {
  napi_value value = field(name);
  if (value == nullptr) return std::nullopt;
  return converted(name, value,
                   [&](napi_env env, napi_value v) { return JsRecord(env, v, record); });
}

JsRecord RecordArgument::operator()(napi_env env, napi_value value) const {
  return JsRecord(env, value, record);
}

std::optional<JsRecord> OptionalRecordArgument::operator()(napi_env env, napi_value value) const {
  if (is_nullish(env, value)) return std::nullopt;
  return JsRecord(env, value, record);
}

}  // namespace quorv::node
