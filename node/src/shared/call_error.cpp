#include "shared/call_error.hpp"

#include <array>

namespace quorv::node {

const char* status_name(napi_status status) {
  static constexpr std::array<const char*, 23> kNames = {"Ok",
                                                         "InvalidArg",
                                                         "ObjectExpected",
                                                         "StringExpected",
                                                         "NameExpected",
                                                         "FunctionExpected",
                                                         "NumberExpected",
                                                         "BooleanExpected",
                                                         "ArrayExpected",
                                                         "GenericFailure",
                                                         "PendingException",
                                                         "Cancelled",
                                                         "EscapeCalledTwice",
                                                         "HandleScopeMismatch",
                                                         "CallbackScopeMismatch",
                                                         "QueueFull",
                                                         "Closing",
                                                         "BigintExpected",
                                                         "DateExpected",
                                                         "ArrayBufferExpected",
                                                         "DetachableArraybufferExpected",
                                                         "WouldDeadlock",
                                                         "NoExternalBuffersAllowed"};
  auto index = static_cast<std::size_t>(status);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

napi_value make_js_error(napi_env env, const CallError& error) {
  napi_value code = nullptr;
  napi_value message = nullptr;
  napi_value out = nullptr;
  if (napi_create_string_utf8(env, status_name(error.status()), NAPI_AUTO_LENGTH, &code) !=
          napi_ok ||
      napi_create_string_utf8(env, error.message().data(), error.message().size(), &message) !=
          napi_ok ||
      napi_create_error(env, code, message, &out) != napi_ok)
    return nullptr;
  return out;
}

void throw_js(napi_env env, const CallError& error) {
  bool pending = false;
  if (napi_is_exception_pending(env, &pending) == napi_ok && pending) return;
  if (error.status() == napi_pending_exception) return;
  if (napi_value value = make_js_error(env, error)) napi_throw(env, value);
}

}  // namespace quorv::node
