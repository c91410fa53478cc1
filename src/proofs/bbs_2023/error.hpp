#pragma once
// The one error value of the bbs-2023 operations.

#include <string>

#include "util/result.hpp"

namespace quorv::bbs_2023 {

struct Bbs2023Error {
  enum class Kind {
    InvalidProofValue,
    InvalidJsonPointer,
    Canonicalization,
    Signing,
    Verification,
    Derivation,
    Cbor,
    MissingField,
    InvalidDocument,
  };

  Kind kind;
  std::string message;

  // The kind's prefix ("signing failed: ", "CBOR error: ", ...) and the message.
  std::string display() const;

  bool operator==(const Bbs2023Error&) const = default;
};

template <class T>
using Bbs2023Result = Result<T, Bbs2023Error>;

inline Err<Bbs2023Error> fail(Bbs2023Error::Kind kind, std::string message) {
  return make_err(Bbs2023Error{kind, std::move(message)});
}

}  // namespace quorv::bbs_2023
