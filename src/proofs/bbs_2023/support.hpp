#pragma once
// Steps the five operations share.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "proofs/bbs_2023/error.hpp"
#include "proofs/bbs_2023/proof_config.hpp"
#include "schemes/bbs_ietf/types.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_2023 {

// Hex text, with "{what} hex: {codec message}" as a `kind` error.
Bbs2023Result<Bytes> decode_hex(const std::string& text, Bbs2023Error::Kind kind,
                                std::string_view what);

// Removes the member `proof` (the last member moves into its place) and
// returns it; nullopt when the document is not an object or has none.
std::optional<json::Json> take_proof(json::Json& document);

// The member as text, or nullopt.
std::optional<std::string> text_member(const json::Json& node, std::string_view key);

// Settled options: given values, else the defaults, else the time now.
ProofOptions settle_options(const std::optional<std::string>& verification_method,
                            const std::optional<std::string>& proof_purpose,
                            const std::optional<std::string>& created);

// type, cryptosuite, proofPurpose, verificationMethod, created, proofValue.
json::Json proof_node(const ProofOptions& options, std::string proof_value);

std::vector<bbs_ietf::Scalar> message_scalars(const std::vector<std::string>& lines);

// Refuses more statements than a signature may hold, before any hashing.
Bbs2023Result<void> check_message_count(uint64_t count, Bbs2023Error::Kind kind);

}  // namespace quorv::bbs_2023
