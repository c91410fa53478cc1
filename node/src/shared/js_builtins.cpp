#include "shared/js_builtins.hpp"

#include "shared/call_error.hpp"
#include "shared/js_values.hpp"

namespace quorv::node {
namespace {

// Array.isArray throws only for a revoked Proxy (or one whose target is).
constexpr const char* kArrayTest = R"((() => {
  const isArray = Array.isArray;
  return (value) => {
    try {
      return isArray(value);
    } catch {
      return null;
    }
  };
})())";

// String.prototype.valueOf answers only for a string or a String object:
// the wrapper answers undefined for anything else, without throwing.
constexpr const char* kStringValue = R"((() => {
  const valueOf = Function.prototype.call.bind(String.prototype.valueOf);
  return (value) => {
    try {
      return valueOf(value);
    } catch {
      return undefined;
    }
  };
})())";

napi_ref reference(napi_env env, napi_value value) {
  napi_ref out = nullptr;
  check(napi_create_reference(env, value, 1, &out), "Failed to set up the value tests");
  return out;
}

napi_value script(napi_env env, const char* text) {
  napi_value source;
  napi_value out;
  check(napi_create_string_utf8(env, text, NAPI_AUTO_LENGTH, &source),
        "Failed to set up the value tests");
  check(napi_run_script(env, source, &out), "Failed to set up the value tests");
  return out;
}

napi_value call(napi_env env, napi_ref function_ref, napi_value argument) {
  napi_value function;
  napi_value undefined;
  napi_value out;
  check(napi_get_reference_value(env, function_ref, &function), "Failed to test a value");
  check(napi_get_undefined(env, &undefined), "Failed to test a value");
  check(napi_call_function(env, undefined, function, 1, &argument, &out), "Failed to test a value");
  return out;
}

}  // namespace

JsBuiltins::JsBuiltins(napi_env env) {
  is_array_ = reference(env, script(env, kArrayTest));
  string_value_ = reference(env, script(env, kStringValue));
}

JsBuiltins::ArrayTest JsBuiltins::array_test(napi_env env, napi_value value) const {
  napi_value result = call(env, is_array_, value);
  napi_valuetype type;
  check(napi_typeof(env, result, &type), "Failed to test a value");
  if (type != napi_boolean) return ArrayTest::RevokedProxy;
  bool out = false;
  check(napi_get_value_bool(env, result, &out), "Failed to test a value");
  return out ? ArrayTest::Array : ArrayTest::NotArray;
}

std::optional<std::string> JsBuiltins::string_object_text(napi_env env, napi_value value) const {
  napi_value text = call(env, string_value_, value);
  napi_valuetype type;
  check(napi_typeof(env, text, &type), "Failed to test a value");
  if (type != napi_string) return std::nullopt;
  return js_to_string(env, text);
}

void JsBuiltins::close(napi_env env) {
  for (napi_ref* ref : {&is_array_, &string_value_}) {
    if (*ref != nullptr) napi_delete_reference(env, *ref);
    *ref = nullptr;
  }
}

}  // namespace quorv::node
