/*
 * Words a refusal as it travels outward and finally raises it in JavaScript. `at` and `at_item`
 * put a place in front of the reason, `of_argument` adds the member and argument and closes the
 * text to further additions, and `throw_js` makes and throws the Error. The wording steps return
 * new errors and leave the original untouched.
 */
#include "shared/call_error.hpp"

#include <array>
#include <string>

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
  // The table is indexed by the status number, so its order must follow `napi_status`:
  // `napi_invalid_arg` is 1 and gives "InvalidArg", and 23 or above gives "Unknown".
  auto index = static_cast<std::size_t>(status);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

// Nested lists read from the outside in: item 2 refused within item 0 gives "item 0: item 2: ...".
CallError CallError::at_item(std::size_t index) const {
  return at("item " + std::to_string(index));
}

CallError CallError::at(std::string_view place) const {
  if (wording_ == Wording::Final) return *this;
  CallError out = *this;
  out.detail_ = std::string(place) + ": " + detail();
  // A documented text names no place: met inside a list or an object, the
  // refusal says where and what, after the argument's or the field's name.
  out.message_ = out.detail_;
  // Dropping `Documented` is what lets `of_argument` add the names later, even when
  // `keep_documented` is true.
  out.wording_ = Wording::Plain;
  return out;
}

CallError CallError::of_argument(std::string_view member, std::string_view argument,
                                 bool keep_documented) const {
  // A documented text that is not kept falls through, and `detail()` then supplies the reason in
  // place of the documented message.
  if (status_ == napi_pending_exception || wording_ == Wording::Final ||
      (wording_ == Wording::Documented && keep_documented))
    return *this;
  std::string text(member);
  text += ": argument `";
  text += argument;
  text += "`: ";
  text += detail();
  // Final wording keeps an outer `at` or `of_argument` from adding a second prefix.
  return final_text(status_, std::move(text));
}

// The conditions run in order and stop at the first failure, so the Error is only made from two
// finished strings.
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

// The pending check comes first because `napi_throw` does not replace an exception that is already
// waiting.
void throw_js(napi_env env, const CallError& error) {
  bool pending = false;
  if (napi_is_exception_pending(env, &pending) == napi_ok && pending) return;
  if (error.status() == napi_pending_exception) return;
  if (napi_value value = make_js_error(env, error)) napi_throw(env, value);
}

}  // namespace quorv::node
