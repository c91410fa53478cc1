#pragma once
// The error of the proof framework and of the BBS+ proof suites.

#include <optional>
#include <string>
#include <string_view>

#include "errors/error.hpp"
#include "util/result.hpp"

namespace quorv::jsonld::signatures {

// What a document that holds unsigned content fails with, before the pointer.
inline constexpr std::string_view kUncoveredContent =
    "document holds content no statement covers: ";
// What a JSON-LD failure is shown with, before the JSON-LD error.
inline constexpr std::string_view kJsonLdError = "JsonLD error: ";
// What a proof with members outside its signed proof options fails with, before their names.
inline constexpr std::string_view kUnsignedProofMembers =
    "proof holds members no signature covers: ";

class SignatureError {
 public:
  enum class Kind {
    TypeError,
    NotImplementedMethod,
    ExpansionMapNotSupported,
    InvalidDate,
    InvalidSignature,
    NoVerificationMethod,
    VerificationMethodNotFound,
    VerificationMethodRevoked,
    SuiteContextMissing,
    NotImplemented,
    BbsBlsSignature2020,
    JsonLd,
    Bls12381G2KeyPair,
    MissingKey,
    Base64,
    UncoveredContent,      // the text: the JSON pointer of the member
    UnsignedProofMembers,  // the text: the members' names, ", " between them
    Other,
  };

  SignatureError(Kind kind, std::string text = {}) : kind_(kind), text_(std::move(text)) {}
  SignatureError(JsonLdError error) : kind_(Kind::JsonLd), jsonld_(std::move(error)) {}

  static SignatureError other(std::string text) { return {Kind::Other, std::move(text)}; }
  static SignatureError key_pair(std::string text) {
    return {Kind::Bls12381G2KeyPair, std::move(text)};
  }
  static SignatureError missing_key(std::string name) {
    return {Kind::MissingKey, std::move(name)};
  }

  Kind kind() const { return kind_; }
  // The carried text (empty for the variants without one).
  const std::string& text() const { return text_; }
  const std::optional<JsonLdError>& jsonld() const { return jsonld_; }

  std::string display() const;

 private:
  Kind kind_;
  std::string text_;
  std::optional<JsonLdError> jsonld_;
};

template <class T>
using SigResult = Result<T, SignatureError>;

}  // namespace quorv::jsonld::signatures
