#pragma once
// What the suite and key-pair classes share at the door: defining a class
// with its prototype and static members, native creation of instances,
// Promise members and the small values they give back.

#include <node_api.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bls_signatures/suite_tasks.hpp"
#include "shared/call_args.hpp"
#include "shared/call_error.hpp"
#include "shared/js_record.hpp"
#include "shared/js_values.hpp"
#include "shared/native_class.hpp"
#include "shared/settlement.hpp"

namespace quorv::node::bls_signatures {

struct Member {
  const char* name;
  napi_callback method = nullptr;
  napi_callback getter = nullptr;
  napi_callback setter = nullptr;
  bool is_static = false;
};

// The prototype gets `fields` in their order, then the instance members by
// name (writable, enumerable, configurable); statics go on the constructor
// (neither writable, enumerable nor configurable). Members are plain
// prototype properties, so a foreign `this` reaches them and is refused with
// the class's own text. The constructor is kept for native creation.
// `data` reaches every callback (callback_data).
void define_class(napi_env env, napi_value exports, const char* name, napi_callback constructor,
                  std::vector<Member> fields, std::vector<Member> members,
                  const void* data = nullptr);

const void* callback_data(napi_env env, napi_callback_info info);

// The constructor of a class defined in this environment.
napi_value class_constructor(napi_env env, const char* name);

// `cls` called as a constructor with native creation marked, so that its
// constructor returns at once and the caller attaches the state.
napi_value new_native_instance(napi_env env, napi_value cls, const std::string& failure);

// The constructor of a class JavaScript may not construct.
napi_value not_constructible(napi_env env, napi_callback_info info);

// A reference to `value` that lives until the returned holder is dropped on
// the JavaScript thread (the factories' `this`).
class HeldValue {
 public:
  HeldValue(napi_env env, napi_value value, const char* failure);
  napi_value get(napi_env env, const char* failure) const;
  void release(napi_env env);

 private:
  napi_ref ref_ = nullptr;
};

// The class's tag for a call on one of its members.
using TagOf = const ClassTag& (*)(napi_env env, napi_callback_info info);

// The `type` field of a class whose `State` holds a `type` text, read and
// written through the object's own tag so that a foreign `this` is refused.
template <class State, TagOf tag_of>
napi_value get_type(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    auto args = read_args<0>(env, info);
    return make_string(env, unwrap_native<State>(env, args.self, tag_of(env, info))->type);
  });
}

// The value given to the setter of `field` of class `cls`: a refusal names
// the member "{cls}.{field}" and the argument `value`.
template <class Read>
auto read_setter_value(napi_env env, std::string_view cls, std::string_view field, napi_value value,
                       Read read) {
  std::string member(cls);
  member += '.';
  member += field;
  return read_named_argument(env, member, "value", value, read);
}

template <class State, TagOf tag_of>
napi_value set_type(napi_env env, napi_callback_info info) {
  return guarded(env, [&]() -> napi_value {
    auto args = read_args<1>(env, info);
    const ClassTag& tag = tag_of(env, info);
    auto state = unwrap_native<State>(env, args.self, tag);
    state->type = read_setter_value(env, tag.name, "type", args[0], js_to_string);
    return nullptr;
  });
}

template <class State, TagOf tag_of>
Member type_field() {
  return {"type", nullptr, &get_type<State, tag_of>, &set_type<State, tag_of>};
}

// verifyProof of a class that verifies every kind of proof: the `document`
// and `contexts` of its options record, verified on the call pool.
napi_value spawn_verify_proofs(napi_env env, const JsRecord& options);

napi_value make_uint8array(napi_env env, ByteView bytes);
napi_value make_null(napi_env env);
napi_value text_or_null(napi_env env, const std::optional<std::string>& text);
napi_value make_string_array(napi_env env, const std::vector<std::string>& texts);

Outcome json_outcome(TaskResult<json::Json> result);
Outcome bool_outcome(TaskResult<bool> result);
Outcome bytes_outcome(TaskResult<Bytes> result);

// A Promise whose value `work` computes on the call pool.
napi_value spawn(napi_env env, std::function<Outcome()> work);

}  // namespace quorv::node::bls_signatures
