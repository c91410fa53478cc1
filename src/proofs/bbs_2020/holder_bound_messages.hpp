#pragma once
// The texts the holder-bound suites fail with.

#include <string>
#include <string_view>

namespace quorv::jsonld::signatures::holder_bound_messages {

inline constexpr std::string_view kNoFactorToVerify = "No blinding factor to verify with.";
inline constexpr std::string_view kNoMessagesToVerify = "No blinded messages to verify with.";
inline constexpr std::string_view kNoFactorToDerive = "No blinding factor to derive proof with.";
inline constexpr std::string_view kNoMessagesToDerive = "No blinded messages to derive proof with.";
inline constexpr std::string_view kRevealNotFound =
    "Some statements in the reveal document not found in original proof";
inline constexpr std::string_view kNoProofToDerive =
    "No BbsBlsHolderBoundSignature2022 proof found for derivation";

// The derive takes a proof of the signature type only, in any of its three
// spellings; `received` is the proof's "type" text, empty when it has none.
inline std::string incompatible_proof_type(std::string_view received) {
  return "proof document proof incompatible, expected proof types of "
         "[\"BbsBlsHolderBoundSignature2022\", \"sec:BbsBlsHolderBoundSignature2022\", "
         "\"https://w3id.org/security#BbsBlsHolderBoundSignature2022\"] received " +
         std::string(received);
}

}  // namespace quorv::jsonld::signatures::holder_bound_messages
