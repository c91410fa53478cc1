#pragma once
// Internal: the scheme over a Profile. The public functions call these with
// Profile::of(suite); the fixture tests call them with the drafts' profiles.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "schemes/bbs_ietf/blind_sign.hpp"
#include "schemes/bbs_ietf/error.hpp"
#include "schemes/bbs_ietf/generators.hpp"
#include "schemes/bbs_ietf/profile.hpp"

namespace quorv::bbs_ietf {

// From the profile's generators or, for the scheme's own chain, the process-wide table.
Generators create_generators(const Profile& profile, uint64_t count);
// The chain computed afresh, never cached (benchmarks compare it with the table).
Generators derive_generators(const Profile& profile, uint64_t count);

Scalar calculate_domain(const Profile& profile, ByteView public_key_octets, uint64_t count,
                        const Generators& generators, ByteView header);

// e = hash_to_scalar over SK, the domain and `scalars`, in the profile's order, then
// `tail` octets, under dst_prefix || "H2S_".
Scalar signature_scalar(const Profile& profile, const Scalar& secret_key, const Scalar& domain,
                        std::span<const Scalar> scalars, ByteView tail = {});

// `disclosed` ascending and without repeats; `messages` is addressed by those indexes.
Scalar calculate_challenge(const Profile& profile, const G1Point& abar, const G1Point& bbar,
                           const G1Point& d, const G1Point& t1, const G1Point& t2,
                           std::span<const uint64_t> disclosed, std::span<const Scalar> messages,
                           const Scalar& domain, ByteView presentation_header);

BbsResult<BbsSignature> sign(const Profile& profile, const Scalar& secret_key,
                             const G2Point& public_key, ByteView header,
                             std::span<const Scalar> messages);

// The last `secret_tail` messages (a blind) are multiplied in constant time.
BbsResult<bool> verify(const Profile& profile, const G2Point& public_key,
                       const BbsSignature& signature, ByteView header,
                       std::span<const Scalar> messages, size_t secret_tail = 0);

BbsResult<BbsCommitment> commit(const Profile& profile, std::span<const IndexedScalar> committed,
                                uint64_t total_count, ByteView nonce);

BbsResult<bool> verify_commitment(const Profile& profile, ByteView commitment,
                                  std::span<const uint64_t> committed_indexes, uint64_t total_count,
                                  ByteView nonce);

BbsResult<BbsSignature> blind_sign(const Profile& profile, const BlindSignRequest& request);

// `check_signature`: as bbs_checked_proof_gen.
BbsResult<Bytes> proof_gen(const Profile& profile, const G2Point& public_key,
                           const BbsSignature& signature, ByteView header,
                           ByteView presentation_header, std::span<const Scalar> messages,
                           std::span<const uint64_t> disclosed, const std::optional<Scalar>& blind,
                           bool check_signature = false);

BbsResult<bool> proof_verify(const Profile& profile, const G2Point& public_key, ByteView proof,
                             ByteView header, ByteView presentation_header,
                             std::span<const IndexedScalar> disclosed, uint64_t total_count);

// "message count {} exceeds the maximum of {}"
std::string count_too_large(uint64_t count, uint64_t max = kMaxMessageCount);

// Sorts ascending; the smallest index given more than once, if any.
std::optional<uint64_t> sort_and_find_repeat(std::vector<uint64_t>& indexes);

}  // namespace quorv::bbs_ietf
