#pragma once
// The error value of the facade: a case and one message, and the standard
// code of a JSON-LD failure (not part of the text).

#include <cstdint>
#include <string>
#include <utility>

#include "errors/error_code.hpp"
#include "schemes/bbs_plus/error.hpp"

namespace quorv::facade {

class FacadeError {
 public:
  enum class Case : std::int32_t { Error = 1, BlsSign = 2, BlsVerify = 3 };

  FacadeError(Case c, std::string message) : case_(c), message_(std::move(message)) {}
  static FacadeError error(std::string message) { return {Case::Error, std::move(message)}; }

  Case error_case() const { return case_; }
  std::int32_t case_number() const { return static_cast<std::int32_t>(case_); }
  const std::string& message() const { return message_; }
  jsonld::ErrorCode jsonld_code() const { return jsonld_code_; }
  FacadeError&& with_jsonld_code(jsonld::ErrorCode code) && {
    jsonld_code_ = code;
    return std::move(*this);
  }

  // "error: ", "bls_sign error: " or "bls_verify error: " and the message.
  std::string display() const;

 private:
  Case case_;
  std::string message_;
  jsonld::ErrorCode jsonld_code_ = jsonld::ErrorCode::None;
};

// The BBS+ operations' error on the facade's channel, text unchanged.
FacadeError to_facade_error(const bbs_signatures::BbsError& error);

}  // namespace quorv::facade
