#pragma once
// Failures of the BBS+ scheme code, in the form hosts of the scheme know:
// "Error: {kind}\nCaused by: \n".

#include <cstdint>
#include <string>
#include <string_view>

namespace quorv::bbs_signatures::lib {

std::string display(std::string_view kind);

inline std::string key_generation() { return display("Key Generation Error"); }
std::string message_mismatch(uint64_t expected, uint64_t found);
inline std::string bad_signature_value() {
  return display("Signature cannot be loaded due to a bad value");
}
inline std::string malformed_public_key() { return display("Malformed public key"); }
// A failure inside the proof-of-knowledge code, with its own text.
std::string proof_of_knowledge(std::string_view text);
std::string invalid_bytes(uint64_t expected, uint64_t found);
std::string proof_failed(std::string_view status);
inline std::string other(std::string_view text) { return display(text); }

// Status texts of a failed proof check.
inline constexpr std::string_view kBadSignature = "An invalid signature was supplied";
inline constexpr std::string_view kBadHiddenMessage =
    "a message was supplied when the proof was created that was not signed or a message was "
    "revealed that was initially hidden";
inline constexpr std::string_view kBadRevealedMessage =
    "a revealed message was supplied that was not signed or a message was revealed that was "
    "initially hidden";

// The sub-proof reader's own text (shown without the lines above).
std::string sub_proof_error(std::string_view reason);

}  // namespace quorv::bbs_signatures::lib
