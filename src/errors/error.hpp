#pragma once
// The error value of the first JSON-LD engine.

#include <string>
#include <utility>

#include "errors/error_code.hpp"
#include "errors/error_names.hpp"
#include "json/json.hpp"

namespace quorv::jsonld {

class JsonLdError {
 public:
  enum class Kind { JsonReadFailure, DigestFailure, General };

  // Made the way JsonLdError::new makes it: displayed as "name: message".
  static JsonLdError create(std::string message, std::string name, json::Json details = nullptr);
  // Built directly by an algorithm: displayed as "message: name".
  static JsonLdError build(std::string message, std::string name, json::Json details = nullptr);
  static JsonLdError create(std::string message, ErrorName name, json::Json details = nullptr) {
    return create(std::move(message), std::string(error_name(name)), std::move(details));
  }
  static JsonLdError build(std::string message, ErrorName name, json::Json details = nullptr) {
    return build(std::move(message), std::string(error_name(name)), std::move(details));
  }
  static JsonLdError json_read(json::ReadError error);
  // Text such as "Unsupported algorithm: md5."
  static JsonLdError digest(std::string text);

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  const std::string& message() const { return message_; }
  const json::Json& details() const { return details_; }
  json::Json& details() { return details_; }
  bool name_first() const { return name_first_; }
  const json::ReadError& read_error() const { return read_error_; }

  // The "code" member of the details, or "" when there is none.
  std::string code() const;
  // The standard code of the failure: the one the details name, unless the
  // step that failed gave its own.
  ErrorCode error_code() const { return error_code_; }
  JsonLdError&& with_code(ErrorCode code) && {
    error_code_ = code;
    return std::move(*this);
  }

  std::string display() const;

 private:
  Kind kind_ = Kind::General;
  std::string name_;
  std::string message_;
  json::Json details_;
  bool name_first_ = false;
  ErrorCode error_code_ = ErrorCode::None;
  json::ReadError read_error_;
};

template <class T>
using JsonLdResult = Result<T, JsonLdError>;

}  // namespace quorv::jsonld
