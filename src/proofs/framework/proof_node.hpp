#pragma once
// Proof nodes: separating a document from its proofs, attaching a new proof,
// and the created text.

#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "json/member.hpp"
#include "proofs/framework/signature_error.hpp"
#include "util/rfc3339.hpp"

namespace quorv::jsonld::signatures {

struct SplitProofs {
  std::vector<json::Json> proofs;
  json::Json document;  // a copy without "proof" (the last member takes its place)
};
SplitProofs split_proofs(const json::Json& document);

// "proof" absent: appended; an array: the node appended to it; anything else:
// [old value, node] in its place.
void attach_proof(json::Json& document, json::Json proof);

// RFC 3339 with any offset to whole-second UTC "…Z", or InvalidDate
// "Failed to parse date string: {}".
SigResult<std::string> normalize_created(std::string_view value);

// The "type" member when it is a string, else empty.
std::string_view proof_type(const json::Json& proof);

}  // namespace quorv::jsonld::signatures
