/*
 * Turns a SignatureError into its message by switching on the kind and, where the kind carries
 * one, adding the stored text.
 */
#include "proofs/framework/signature_error.hpp"

namespace quorv::jsonld::signatures {

std::string SignatureError::display() const {
  // There is no default case, so a compiler can warn when a new kind is added without a message.
  switch (kind_) {
    case Kind::TypeError:
      return "Type error";
    case Kind::NotImplementedMethod:
      return "\"" + text_ + "\" must be implemented in a derived trait implementation.";
    case Kind::ExpansionMapNotSupported:
      return "Expansion map not supported";
    case Kind::InvalidDate:
      return "Invalid date: " + text_;
    case Kind::InvalidSignature:
      return "Invalid signature";
    case Kind::NoVerificationMethod:
      return "No verification method found";
    case Kind::VerificationMethodNotFound:
      return "Verification method not found: " + text_;
    case Kind::VerificationMethodRevoked:
      return "The verification method has been revoked";
    case Kind::SuiteContextMissing:
      return "Suite context missing";
    case Kind::NotImplemented:
      return "Not implemented";
    case Kind::BbsBlsSignature2020:
      return "BbsBlsSignature2020 error: " + text_;
    case Kind::JsonLd:
      // An error built from a JsonLdError keeps its text in jsonld_, with text_ empty; one built
      // from the kind and a string has only text_.
      return std::string(kJsonLdError) + (jsonld_ ? jsonld_->display() : text_);
    case Kind::Bls12381G2KeyPair:
      return "Bls12381G2KeyPair error: " + text_;
    case Kind::MissingKey:
      return "Missing key: " + text_;
    case Kind::Base64:
      return "invalid base64 encoding: " + text_;
    case Kind::UncoveredContent:
      return std::string(kUncoveredContent) + text_;
    case Kind::UnsignedProofMembers:
      return std::string(kUnsignedProofMembers) + text_;
    case Kind::Other:
      return "Other error: " + text_;
  }
  // Every listed kind returns above, so this is reached only by a value outside the enumeration;
  // it also gives the function a return on every path.
  return text_;
}

}  // namespace quorv::jsonld::signatures
