#pragma once
// A failed call: a Node-API status and a reason. It reaches JavaScript as an
// Error whose `code` is the status name and whose `message` is the reason.

#include <node_api.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace quorv::node {

// "Ok", "InvalidArg", ... in Node-API's numbering; "Unknown" past the list.
const char* status_name(napi_status status);

class CallError : public std::exception {
 public:
  CallError(napi_status status, std::string message)
      : status_(status), message_(std::move(message)) {}
  static CallError invalid_arg(std::string message) {
    return {napi_invalid_arg, std::move(message)};
  }
  static CallError generic(std::string message) {
    return {napi_generic_failure, std::move(message)};
  }

  // A refused value whose text, `message`, is the one the signature and
  // JOSE functions give as it is; a member that names the argument instead
  // puts `detail` (what was expected and what was found) after the name.
  static CallError documented(napi_status status, std::string message, std::string detail) {
    CallError out(status, std::move(message));
    out.detail_ = std::move(detail);
    out.wording_ = Wording::Documented;
    return out;
  }
  // A text that no member adds to.
  static CallError final_text(napi_status status, std::string message) {
    CallError out(status, std::move(message));
    out.wording_ = Wording::Final;
    return out;
  }
  // The refusal of a value, worded as `message` where the value is met (a
  // record field adds its suffix to it) and as `detail` after an argument's
  // name.
  static CallError refused(napi_status status, std::string message, std::string detail) {
    CallError out(status, std::move(message));
    out.detail_ = std::move(detail);
    return out;
  }

  napi_status status() const { return status_; }
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

  // The same refusal met inside a list, at item `index`.
  CallError at_item(std::size_t index) const;
  // The same refusal met at `place` ("index 3"): "{place}: {detail}", also
  // where a documented text stood, so that the argument or field is named too.
  CallError at(std::string_view place) const;
  // The refusal as the argument `argument` of `member` reports it:
  // "{member}: argument `{argument}`: {detail}". A text no member adds to
  // stays, and so does a documented one where `keep_documented`; an
  // exception already pending in JavaScript is what the call throws.
  CallError of_argument(std::string_view member, std::string_view argument,
                        bool keep_documented) const;

 private:
  enum class Wording { Plain, Documented, Final };
  const std::string& detail() const { return detail_.empty() ? message_ : detail_; }

  napi_status status_;
  std::string message_;
  std::string detail_;
  Wording wording_ = Wording::Plain;
};

// The Error for `error`, or nullptr when even that cannot be made.
napi_value make_js_error(napi_env env, const CallError& error);

// Throws `error` into JavaScript unless an exception is pending already (that
// one stays) or the status is "PendingException".
void throw_js(napi_env env, const CallError& error);

// A Node-API step that must succeed: a failure becomes a CallError with its
// status and `what`.
inline void check(napi_status status, const char* what) {
  if (status != napi_ok) throw CallError(status, what);
}

// Runs a callback body on the JavaScript thread: a CallError (or any other
// exception) thrown inside becomes a JavaScript exception and the call
// returns undefined.
template <class Body>
napi_value guarded(napi_env env, Body&& body) {
  try {
    return body();
  } catch (const CallError& error) {
    throw_js(env, error);
  } catch (const std::exception& error) {
    throw_js(env, CallError::generic(error.what()));
  } catch (...) {
    throw_js(env, CallError::generic("unknown failure"));
  }
  return nullptr;
}

}  // namespace quorv::node
