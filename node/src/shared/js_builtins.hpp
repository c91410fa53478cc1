#pragma once
// The engine's own tests of what a value is, taken when the addon loads (so
// code that replaces the globals later changes nothing): Array.isArray, which
// also holds for a Proxy of an array where Node-API's test does not and alone
// tells a revoked Proxy (every other step on one throws), and the text of a
// String object.

#include <node_api.h>

#include <optional>
#include <string>

namespace quorv::node {

class JsBuiltins {
 public:
  // At module load, on the JavaScript thread. Throws CallError.
  explicit JsBuiltins(napi_env env);
  JsBuiltins(const JsBuiltins&) = delete;
  JsBuiltins& operator=(const JsBuiltins&) = delete;

  enum class ArrayTest { NotArray, Array, RevokedProxy };
  // Array.isArray(value), or RevokedProxy where it throws. Throws CallError.
  ArrayTest array_test(napi_env env, napi_value value) const;
  // The text of a String object; none for any other value. Throws CallError.
  std::optional<std::string> string_object_text(napi_env env, napi_value value) const;

  // At the environment's end, on its JavaScript thread.
  void close(napi_env env);

 private:
  napi_ref is_array_ = nullptr;
  napi_ref string_value_ = nullptr;
};

}  // namespace quorv::node
