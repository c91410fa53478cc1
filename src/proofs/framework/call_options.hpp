#pragma once
// What every door reads out of a linked-data signature call's options before
// it calls the drivers: the caller's contexts, the signer's key pair, the
// holder's blinded messages; and the verification outcome as JSON.

#include <string>
#include <vector>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_pair.hpp"
#include "proofs/framework/proof_purpose.hpp"
#include "util/result.hpp"

namespace quorv::jsonld::signatures {

// "contexts" when it is an object (member name -> copy of its value); any
// other value, or none, gives no documents.
document_loader::DocumentMap read_contexts_option(const json::Json& options);

// "keyPair" (absent reads as null) as `KeyPairOptions`: an object or an array
// of its four fields, each a string or null. Refused: "failed to parse
// keyPair: " and the reader's message; a key that is not base58: "failed to
// decode bs58 string. error: " and the codec's message.
Result<KeyPairOptions, std::string> read_key_pair_option(const json::Json& options);

// The elements of a "blindedMessages" array, each a string of standard base64.
// The first other element fails with "blinded message at index {i} is not a
// string", the first that does not decode with "failed to decode blinded
// message: " and the codec's message.
Result<std::vector<Bytes>, std::string> decode_blinded_messages(const json::Json& list);

// {"verified": bool, "error": text or null}, in this order.
json::Json verification_result_json(const ProofResult& result);

}  // namespace quorv::jsonld::signatures
