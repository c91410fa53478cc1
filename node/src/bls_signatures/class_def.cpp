#include "bls_signatures/class_def.hpp"

#include <algorithm>
#include <cstring>

#include "shared/js_json.hpp"
#include "shared/js_record.hpp"
#include "shared/js_values.hpp"
#include "shared/module_state.hpp"

namespace quorv::node::bls_signatures {

void define_class(napi_env env, napi_value exports, const char* name, napi_callback constructor,
                  std::vector<Member> fields, std::vector<Member> members, const void* data) {
  void* shared = const_cast<void*>(data);
  std::sort(members.begin(), members.end(),
            [](const Member& a, const Member& b) { return std::strcmp(a.name, b.name) < 0; });
  constexpr auto kMember =
      static_cast<napi_property_attributes>(napi_writable | napi_enumerable | napi_configurable);
  constexpr auto kAccessor =
      static_cast<napi_property_attributes>(napi_enumerable | napi_configurable);
  std::vector<napi_property_descriptor> instance;
  std::vector<napi_property_descriptor> statics;
  auto add = [&](const Member& m) {
    napi_property_descriptor d{
        m.name, nullptr, m.method, m.getter, m.setter, nullptr, m.method ? kMember : kAccessor,
        shared};
    if (m.is_static) {
      d.attributes = napi_default;
      statics.push_back(d);
    } else {
      instance.push_back(d);
    }
  };
  for (const Member& m : fields) add(m);
  for (const Member& m : members) add(m);

  const std::string failure =
      std::string("Failed to register class `") + name + "` generate by struct `" + name + "`";
  napi_value cls;
  napi_value prototype;
  napi_ref ref;
  napi_status status =
      napi_define_class(env, name, NAPI_AUTO_LENGTH, constructor, shared, 0, nullptr, &cls);
  if (status == napi_ok) status = napi_get_named_property(env, cls, "prototype", &prototype);
  if (status == napi_ok && !instance.empty())
    status = napi_define_properties(env, prototype, instance.size(), instance.data());
  if (status == napi_ok && !statics.empty())
    status = napi_define_properties(env, cls, statics.size(), statics.data());
  if (status == napi_ok) status = napi_create_reference(env, cls, 1, &ref);
  if (status != napi_ok) throw CallError(status, failure);
  module_state(env).classes[name] = ref;
  check(napi_set_named_property(env, exports, name, cls), failure.c_str());
}

const void* callback_data(napi_env env, napi_callback_info info) {
  void* data = nullptr;
  size_t argc = 0;
  check(napi_get_cb_info(env, info, &argc, nullptr, nullptr, &data),
        "Failed to initialize napi function call.");
  return data;
}

napi_value class_constructor(napi_env env, const char* name) {
  auto& classes = module_state(env).classes;
  auto it = classes.find(name);
  napi_value cls = nullptr;
  if (it == classes.end() || napi_get_reference_value(env, it->second, &cls) != napi_ok ||
      cls == nullptr)
    throw CallError::generic(std::string("Failed to get constructor of class `") + name + "`");
  return cls;
}

napi_value new_native_instance(napi_env env, napi_value cls, const std::string& failure) {
  napi_value object;
  napi_status status;
  {
    NativeCreation mark(env);
    status = napi_new_instance(env, cls, 0, nullptr, &object);
  }
  if (status != napi_ok) throw CallError(status, failure);
  return object;
}

napi_value not_constructible(napi_env env, napi_callback_info info) {
  napi_value self = nullptr;
  size_t argc = 0;
  napi_get_cb_info(env, info, &argc, nullptr, &self, nullptr);
  bool native = false;
  try {
    native = module_state(env).native_creation;
  } catch (const CallError&) {
  }
  if (!native) napi_throw_error(env, nullptr, "Class contains no `constructor`, can not new it!");
  return native ? self : nullptr;
}

HeldValue::HeldValue(napi_env env, napi_value value, const char* failure) {
  check(napi_create_reference(env, value, 1, &ref_), failure);
}

napi_value HeldValue::get(napi_env env, const char* failure) const {
  napi_value value = nullptr;
  if (napi_get_reference_value(env, ref_, &value) != napi_ok || value == nullptr)
    throw CallError::generic(failure);
  return value;
}

void HeldValue::release(napi_env env) {
  if (ref_ != nullptr) napi_delete_reference(env, ref_);
  ref_ = nullptr;
}

napi_value spawn_verify_proofs(napi_env env, const JsRecord& options) {
  json::Json document = options.json("document");
  auto contexts = options.optional_json("contexts");
  return spawn(env, [document = std::move(document), contexts = std::move(contexts)] {
    return json_outcome(verify_proofs(document, contexts));
  });
}

napi_value make_uint8array(napi_env env, ByteView bytes) {
  void* data = nullptr;
  napi_value buffer;
  napi_value array;
  check(napi_create_arraybuffer(env, bytes.size(), &data, &buffer),
        "Failed to create an ArrayBuffer");
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  check(napi_create_typedarray(env, napi_uint8_array, bytes.size(), buffer, 0, &array),
        "Failed to create a Uint8Array");
  return array;
}

napi_value make_null(napi_env env) {
  napi_value out;
  check(napi_get_null(env, &out), "Failed to get null");
  return out;
}

napi_value text_or_null(napi_env env, const std::optional<std::string>& text) {
  return text ? make_string(env, *text) : make_null(env);
}

napi_value make_string_array(napi_env env, const std::vector<std::string>& texts) {
  napi_value array;
  check(napi_create_array_with_length(env, texts.size(), &array), "Failed to create an array");
  for (size_t i = 0; i < texts.size(); ++i)
    check(napi_set_element(env, array, static_cast<uint32_t>(i), make_string(env, texts[i])),
          "Failed to set an array element");
  return array;
}

Outcome json_outcome(TaskResult<json::Json> result) {
  if (!result) return Outcome::failure(std::move(result).error());
  return {std::nullopt,
          [value = std::move(result).value()](napi_env env) { return json_to_js(env, value); }};
}

Outcome bool_outcome(TaskResult<bool> result) {
  if (!result) return Outcome::failure(std::move(result).error());
  return {std::nullopt, [value = *result](napi_env env) { return make_boolean(env, value); }};
}

Outcome bytes_outcome(TaskResult<Bytes> result) {
  if (!result) return Outcome::failure(std::move(result).error());
  return {std::nullopt, [value = std::move(result).value()](napi_env env) {
            return make_uint8array(env, value);
          }};
}

napi_value spawn(napi_env env, std::function<Outcome()> work) {
  PendingCall call;
  napi_value promise = begin_call(env, call);
  run_call(call, std::move(work));
  return promise;
}

}  // namespace quorv::node::bls_signatures
