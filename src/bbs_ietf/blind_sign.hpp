#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "bbs_ietf/ciphersuite.hpp"
#include "bbs_ietf/error.hpp"
#include "json/json.hpp"

namespace quorv::bbs_ietf {

// Signs `total_count` messages of which the signer knows `known` (by 0-based index); the
// others are inside the holder's commitment, taken as an opaque G1 point.
BbsResult<BbsSignature> bbs_blind_sign(Ciphersuite suite, const Scalar& secret_key,
                                       const G2Point& public_key, const G1Point& commitment,
                                       ByteView header, std::span<const IndexedScalar> known,
                                       uint64_t total_count,
                                       const std::optional<Scalar>& signer_blind);

// An index as a member name: one optional "+", then decimal digits, at most 2^64 - 1.
// The error is the reason: "cannot parse integer from empty string",
// "invalid digit found in string" or "number too large to fit in target type".
Result<uint64_t, std::string> parse_index(std::string_view text);

// One member of an object of indexed messages: the name is the index, a string value is
// the message (its UTF-8 octets), any other value the empty message.
// Error: "invalid index '{name}': {reason}".
Result<IndexedScalar, std::string> parse_indexed_message(Ciphersuite suite, std::string_view name,
                                                         const json::Json& value);

}  // namespace quorv::bbs_ietf
