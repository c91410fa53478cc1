#pragma once
// Classes whose objects carry native state. Each class has a type tag; an
// object is unwrapped only when it carries its class's tag, so a method
// called on a foreign `this` (another class's object, a plain object)
// throws instead of reading the wrong state.

#include <node_api.h>

#include <memory>
#include <string>

#include "shared/call_error.hpp"

namespace quorv::node {

struct ClassTag {
  napi_type_tag tag;
  const char* name;  // the JavaScript class name
};

// "Failed to unwrap exclusive reference of `{name}` type from napi value".
CallError unwrap_error(const ClassTag& cls);

// Tags `object` and hands it `state`, freed when the object is collected.
template <class T>
void wrap_native(napi_env env, napi_value object, const ClassTag& cls, std::shared_ptr<T> state,
                 const char* failure) {
  auto* held = new std::shared_ptr<T>(std::move(state));
  napi_status status = napi_wrap(
      env, object, held,
      [](napi_env, void* data, void*) { delete static_cast<std::shared_ptr<T>*>(data); }, nullptr,
      nullptr);
  if (status != napi_ok) {
    delete held;
    throw CallError(status, failure);
  }
  if (napi_status s = napi_type_tag_object(env, object, &cls.tag); s != napi_ok)
    throw CallError(s, failure);
}

// The state behind `object`, shared so that a task can keep it alive.
template <class T>
std::shared_ptr<T> unwrap_native(napi_env env, napi_value object, const ClassTag& cls) {
  napi_valuetype type;
  bool tagged = false;
  void* data = nullptr;
  if (object == nullptr || napi_typeof(env, object, &type) != napi_ok || type != napi_object ||
      napi_check_object_type_tag(env, object, &cls.tag, &tagged) != napi_ok || !tagged ||
      napi_unwrap(env, object, &data) != napi_ok || data == nullptr)
    throw unwrap_error(cls);
  return *static_cast<std::shared_ptr<T>*>(data);
}

}  // namespace quorv::node
