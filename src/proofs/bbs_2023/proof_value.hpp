#pragma once
// Proof values: "u" + base64url (no padding) of CBOR, tag 23810 around a base
// proof, 23811 around a derived proof.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "proofs/bbs_2023/error.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_2023 {

inline constexpr uint64_t kBaseProofTag = 23810;
inline constexpr uint64_t kDerivedProofTag = 23811;

struct BaseProof {
  Bytes signature;
  Bytes bbs_header;
  Bytes public_key;
  Bytes hmac_key;
  std::vector<std::string> mandatory_pointers;
  // Present (even 0) only in a blind base proof value, which has a sixth item.
  std::optional<uint64_t> commitment_count;

  bool operator==(const BaseProof&) const = default;
};

struct DerivedProof {
  Bytes bbs_proof;
  std::vector<std::pair<std::string, std::string>> label_map;  // canonical, HMAC label
  std::vector<uint64_t> mandatory_indices;
  std::vector<uint64_t> selective_indices;
  std::optional<Bytes> presentation_header;

  bool operator==(const DerivedProof&) const = default;
};

// Five items; commitment_count is never written.
Bytes encode_base_proof(const BaseProof& proof);
// Six items: the five, then the count.
Bytes encode_blind_base_proof(const BaseProof& proof, uint64_t commitment_count);
Bytes encode_derived_proof(const DerivedProof& proof);

// The readers take only what the encoders write, so that a proof has one
// encoding: one CBOR item and nothing after it, definite lengths, shortest
// heads, the items of its kind and no more, each mandatory pointer once,
// mandatory indexes and canonical labels strictly increasing, selective
// indexes each once, and a presentation header only when it is not empty.
Bbs2023Result<uint64_t> read_proof_value_tag(ByteView bytes);
Bbs2023Result<BaseProof> decode_base_proof(ByteView bytes);
Bbs2023Result<DerivedProof> decode_derived_proof(ByteView bytes);

// "u" + base64url without padding.
std::string to_multibase(ByteView bytes);
// The bytes behind "u"; nullopt when the text is empty or has another prefix;
// a base64url failure is InvalidProofValue "base64url decode: {}".
std::optional<Bbs2023Result<Bytes>> from_multibase(const std::string& text);

}  // namespace quorv::bbs_2023
