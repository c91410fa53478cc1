/*
 * Builds the scheme's error texts, most of them wrapped by display; for example
 * message_mismatch(3, 2) yields "Error: Public key to message mismatch. Expected 3, found 2" and
 * then the "Caused by" line.
 */
#include "schemes/bbs_plus/library_error.hpp"

namespace quorv::bbs_signatures::lib {

std::string display(std::string_view kind) {
  std::string out = "Error: ";
  out += kind;
  out += "\nCaused by: \n";
  return out;
}

std::string message_mismatch(uint64_t expected, uint64_t found) {
  return display("Public key to message mismatch. Expected " + std::to_string(expected) +
                 ", found " + std::to_string(found));
}

std::string proof_of_knowledge(std::string_view text) {
  std::string kind = "Proof of knowledge error: ";
  kind += text;
  return display(kind);
}

std::string invalid_bytes(uint64_t expected, uint64_t found) {
  return display("Invalid number of bytes. Expected " + std::to_string(expected) + ", found " +
                 std::to_string(found));
}

std::string proof_failed(std::string_view status) {
  std::string kind = "The proof failed due to ";
  kind += status;
  return display(kind);
}

// Left unwrapped because the proof parser puts "ProofG1: " before it and passes the whole to
// proof_of_knowledge, which adds the frame once.
std::string sub_proof_error(std::string_view reason) {
  std::string out = "Error with message ";
  out += reason;
  return out;
}

}  // namespace quorv::bbs_signatures::lib
