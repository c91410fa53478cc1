/*
 * Turns a bbs-2023 error value into one line of text by putting a fixed prefix, chosen by its
 * kind, before the stored message.
 */
#include "proofs/bbs_2023/error.hpp"

namespace quorv::bbs_2023 {

std::string Bbs2023Error::display() const {
  // Stays empty if no case matches, leaving the bare message; the switch has no default, so a new
  // kind needs a case here.
  const char* prefix = "";
  switch (kind) {
    case Kind::InvalidProofValue:
      prefix = "invalid proofValue: ";
      break;
    case Kind::InvalidJsonPointer:
      prefix = "invalid JSON Pointer: ";
      break;
    case Kind::Canonicalization:
      prefix = "canonicalization failed: ";
      break;
    case Kind::Signing:
      prefix = "signing failed: ";
      break;
    case Kind::Verification:
      prefix = "verification failed: ";
      break;
    case Kind::Derivation:
      prefix = "derivation failed: ";
      break;
    case Kind::Cbor:
      prefix = "CBOR error: ";
      break;
    case Kind::MissingField:
      prefix = "missing field: ";
      break;
    case Kind::InvalidDocument:
      prefix = "invalid document: ";
      break;
  }
  return prefix + message;
}

}  // namespace quorv::bbs_2023
