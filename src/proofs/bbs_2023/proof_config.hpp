#pragma once
// The proof configuration text, the split into mandatory and non-mandatory
// statements, and the BBS header that binds the configuration and the
// mandatory statements.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::bbs_2023 {

inline constexpr std::string_view kCryptosuite = "bbs-2023";
inline constexpr std::string_view kProofType = "DataIntegrityProof";
inline constexpr std::string_view kDefaultVerificationMethod = "did:example:issuer#bbs-key";
inline constexpr std::string_view kDefaultProofPurpose = "assertionMethod";
// Statements are BBS messages: at most this many per signature.
inline constexpr uint64_t kMaxMessages = 65536;

struct ProofOptions {
  std::string verification_method;
  std::string proof_purpose;
  std::string created;
};

// "created:…\ncryptosuite:…\nproofPurpose:…\ntype:DataIntegrityProof\nverificationMethod:…\n"
std::string proof_config_text(const ProofOptions& options, std::string_view cryptosuite);

struct MandatorySplit {
  std::vector<std::string> mandatory;
  std::vector<std::string> non_mandatory;
  std::vector<uint64_t> non_mandatory_indexes;
};

// Positions may repeat or lie past the end; only membership counts.
MandatorySplit split_mandatory_quads(const std::vector<std::string>& lines,
                                     const std::vector<uint64_t>& mandatory_indexes);

// SHA-256 of the statements in byte order, joined with nothing between them.
std::array<uint8_t, 32> mandatory_hash(std::vector<std::string> mandatory);

// SHA-256(SHA-256(configuration text) || mandatory_hash(mandatory)). The
// mandatory statements are hashed in byte order, so that a holder's reveal
// document, canonicalized by itself, yields the signer's hash.
std::array<uint8_t, 32> bbs_header(const ProofOptions& options, std::vector<std::string> mandatory);

// Now in UTC, "%Y-%m-%dT%H:%M:%SZ".
std::string current_time_text();

}  // namespace quorv::bbs_2023
