#pragma once
// Blind issuance. The holder commits to some messages of a future signature over L
// messages: C = H_(L+1)*s + sum over j in J of H_(j+1)*m_j, with a Schnorr proof that it
// knows the opening, bound to the signer's nonce. The signer checks the proof, adds the
// known messages and an optional signer blind on H_(L+1), and signs. The result is a
// plain signature over L + 1 messages whose last one, the blind (s plus the signer
// blind), sits on H_(L+1); Q_1 carries only the public domain.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "schemes/bbs_ietf/ciphersuite.hpp"
#include "schemes/bbs_ietf/error.hpp"

namespace quorv::bbs_ietf {

struct BbsCommitment {
  // C || s^ || m^_j (j in J, ascending) || c: 112 + 32 * |J| octets.
  Bytes octets;
  // s: the holder keeps it; the blind of the signature is s plus any signer blind.
  Scalar prover_blind;
  // J, ascending.
  std::vector<uint64_t> committed_indexes;
};

// Commits to `committed` (0-based indexes below total_count, any order, no repeats).
// Errors (Commit): "committed index {} out of range (max: {})", "committed index {} given
// more than once", the count bound, "system RNG failed".
BbsResult<BbsCommitment> bbs_commit(Ciphersuite suite, std::span<const IndexedScalar> committed,
                                    uint64_t total_count, ByteView nonce);

// True when the proof holds for exactly these indexes (any order), count and nonce.
// Malformed octets are Deserialization errors; a proof that does not hold is false.
BbsResult<bool> bbs_verify_commitment(Ciphersuite suite, ByteView commitment,
                                      std::span<const uint64_t> committed_indexes,
                                      uint64_t total_count, ByteView nonce);

struct BlindSignRequest {
  Scalar secret_key;
  G2Point public_key;
  ByteView commitment;                          // as bbs_commit writes it
  std::span<const uint64_t> committed_indexes;  // J, as the holder committed
  ByteView nonce;                               // the one the holder's proof is bound to
  ByteView header;
  std::span<const IndexedScalar> known;  // the signer's messages by index, any order
  uint64_t total_count = 0;              // L = known + committed
  std::optional<Scalar> signer_blind;
};

// Errors (Sign), in this order: "known message index {} out of range (max: {})",
// "committed index {} out of range (max: {})", "message count {} does not equal {} known
// plus {} committed messages", the count bound, "message index {} given more than once",
// "commitment must carry a proof of knowledge: expected {} bytes, got {}", the octet
// decoders' errors, "commitment proof does not verify", "SK + e is zero, cannot invert".
BbsResult<BbsSignature> bbs_blind_sign(Ciphersuite suite, const BlindSignRequest& request);

// A blind signature over `messages` (all L, in index order) and the blind, which is
// message L: the same as bbs_verify over the L + 1 messages.
BbsResult<bool> bbs_blind_verify(Ciphersuite suite, const G2Point& public_key,
                                 const BbsSignature& signature, ByteView header,
                                 std::span<const Scalar> messages, const Scalar& blind);

// An index as a member name, in canonical decimal: digits only (no sign, no
// space), no leading zero but in "0" itself, at most 2^64 - 1; so each index
// has one name. The error is the reason: "cannot parse integer from empty
// string", "invalid digit found in string", "leading zero not allowed" or
// "number too large to fit in target type".
Result<uint64_t, std::string> parse_index(std::string_view text);

// A message given as JSON: a string, its UTF-8 octets. Any other value is refused,
// never taken as the empty message: "message at index {index} is not a string".
Result<ByteView, std::string> message_octets(const json::Json& value, uint64_t index);

// One member of an object of indexed messages: the name is the index, the value a
// message as message_octets reads it.
// Errors: "invalid index '{name}': {reason}", then message_octets' error.
Result<IndexedScalar, std::string> parse_indexed_message(Ciphersuite suite, std::string_view name,
                                                         const json::Json& value);

}  // namespace quorv::bbs_ietf
