/*
 * Small steps around the proof member and the signed messages: taking a proof off a document,
 * settling its options, building a new node, and turning statements into scalars. Absent members
 * come back as nullopt, which leaves it to the caller whether that is an error.
 */
#include "proofs/bbs_2023/support.hpp"

#include "schemes/bbs_ietf/ciphersuite.hpp"

namespace quorv::bbs_2023 {

using json::Json;

Bbs2023Result<Bytes> decode_hex(const std::string& text, Bbs2023Error::Kind kind,
                                std::string_view what) {
  auto bytes = codec::hex_decode(text);
  if (!bytes) return fail(kind, "invalid " + std::string(what) + " hex: " + bytes.error());
  return std::move(*bytes);
}

std::optional<Json> take_proof(Json& document) {
  if (!document.is_object()) return std::nullopt;
  auto it = document.find("proof");
  if (it == document.end()) return std::nullopt;
  // The value is moved out before the removal, which would leave `it` invalid.
  Json proof = std::move(*it);
  json::swap_remove(document, "proof");
  return proof;
}

std::optional<std::string> text_member(const Json& node, std::string_view key) {
  if (!node.is_object()) return std::nullopt;
  auto it = node.find(key);
  // A member of another type reads as absent: a numeric "created" gives nullopt.
  if (it == node.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

ProofOptions settle_options(const std::optional<std::string>& verification_method,
                            const std::optional<std::string>& proof_purpose,
                            const std::optional<std::string>& created) {
  // Defaults replace only absent values, so an empty string given by the caller stays. The clock
  // is read only when `created` is absent.
  return ProofOptions{verification_method.value_or(std::string(kDefaultVerificationMethod)),
                      proof_purpose.value_or(std::string(kDefaultProofPurpose)),
                      created ? *created : current_time_text()};
}

Json proof_node(const ProofOptions& options, std::string proof_value) {
  // These must be the options hashed into the header, because the verifier rebuilds the header
  // from this node.
  Json node = Json::object();
  node["type"] = kProofType;
  node["cryptosuite"] = kCryptosuite;
  node["proofPurpose"] = options.proof_purpose;
  node["verificationMethod"] = options.verification_method;
  node["created"] = options.created;
  node["proofValue"] = std::move(proof_value);
  return node;
}

std::vector<bbs_ietf::Scalar> message_scalars(const std::vector<std::string>& lines) {
  std::vector<ByteView> messages;
  messages.reserve(lines.size());
  // The views point into `lines`, which outlives the call below. Order matters: `verify_derived`
  // pairs scalar i with selective index i.
  for (const auto& line : lines) messages.push_back(as_bytes(line));
  return bbs_ietf::map_messages_to_scalars(bbs_ietf::Ciphersuite::Sha256, messages);
}

Bbs2023Result<void> check_message_count(uint64_t count, Bbs2023Error::Kind kind) {
  // The limit itself is allowed: 65536 passes and 65537 is refused.
  if (count > kMaxMessages) {
    return fail(kind, "message count " + std::to_string(count) + " exceeds the maximum of " +
                          std::to_string(kMaxMessages));
  }
  return {};
}

}  // namespace quorv::bbs_2023
