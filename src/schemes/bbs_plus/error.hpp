#pragma once
// The error value of the byte-level BBS+ operations: which step failed and
// one message. Doors turn it into their own error channels.

#include <string>
#include <utility>

#include "util/result.hpp"

namespace quorv::bbs_signatures {

class BbsError {
 public:
  enum class Kind { Error, Sign, Verify };

  BbsError(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}
  static BbsError error(std::string message) { return {Kind::Error, std::move(message)}; }

  Kind kind() const { return kind_; }
  const std::string& message() const { return message_; }

  // "error: ", "bls_sign error: " or "bls_verify error: " and the message.
  std::string display() const;

 private:
  Kind kind_;
  std::string message_;
};

template <class T>
using BbsResult = Result<T, BbsError>;

}  // namespace quorv::bbs_signatures
