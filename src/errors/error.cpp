/*
 * Makes the errors of the first JSON-LD engine and turns them into text. Two factories make
 * general errors that carry a name and details; the other two wrap a JSON read failure or a digest
 * failure and leave the name empty. The kind set there decides how display() words the error.
 */
#include "errors/error.hpp"

namespace quorv::jsonld {

JsonLdError JsonLdError::create(std::string message, std::string name, json::Json details) {
  JsonLdError e;
  e.message_ = std::move(message);
  e.name_ = std::move(name);
  e.details_ = std::move(details);
  e.name_first_ = true;
  // Must follow the move into details_, since code() reads it there. Details of {"code": "list of
  // lists"} give ListOfLists; "context is not an object" is no standard text and gives None.
  e.error_code_ = error_code_from_text(e.code()).value_or(ErrorCode::None);
  return e;
}

JsonLdError JsonLdError::build(std::string message, std::string name, json::Json details) {
  JsonLdError e = create(std::move(message), std::move(name), std::move(details));
  // Only the display order differs from create(); the error code has been derived by then.
  e.name_first_ = false;
  return e;
}

JsonLdError JsonLdError::json_read(json::ReadError error) {
  JsonLdError e;
  e.kind_ = Kind::JsonReadFailure;
  e.details_ = nullptr;
  // Copied before the next line moves the whole read error away.
  e.message_ = error.message;
  e.read_error_ = std::move(error);
  return e;
}

JsonLdError JsonLdError::digest(std::string text) {
  JsonLdError e;
  e.kind_ = Kind::DigestFailure;
  e.details_ = nullptr;
  e.message_ = std::move(text);
  return e;
}

std::string JsonLdError::code() const {
  if (details_.is_object()) {
    auto it = details_.find("code");
    if (it != details_.end() && it->is_string()) return it->get<std::string>();
  }
  return "";
}

std::string JsonLdError::display() const {
  switch (kind_) {
    case Kind::JsonReadFailure:
      return "serde: " + read_error_.display();
    case Kind::DigestFailure:
      return "message digest: " + message_;
    case Kind::General:
      break;
  }
  return name_first_ ? name_ + ": " + message_ : message_ + ": " + name_;
}

}  // namespace quorv::jsonld
