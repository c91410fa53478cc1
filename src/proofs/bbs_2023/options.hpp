#pragma once
// The option records of the five operations and their readers: from JSON text
// (the facade) or from a JSON value (hosts that built one). A reading failure
// is the reader's message.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "util/result.hpp"

namespace quorv::bbs_2023 {

struct SignOptions {
  json::Json document;
  std::string secret_key;
  std::string public_key;
  std::vector<std::string> mandatory_pointers;
  std::optional<std::string> verification_method;
  std::optional<std::string> proof_purpose;
  std::optional<std::string> created;
};

struct DeriveOptions {
  json::Json document;
  std::vector<std::string> selective_pointers;
  std::optional<std::string> presentation_header;
  std::optional<std::string> blind_factor;
  std::optional<std::string> signer_blind;
};

// Given expectations must hold for a proof to verify; proofPurpose defaults
// to "assertionMethod".
struct VerifyOptions {
  json::Json document;
  std::optional<std::string> public_key;
  std::optional<std::string> proof_purpose;
  std::optional<std::string> verification_method;
  std::optional<std::string> presentation_header;
};

struct BlindSignOptions {
  json::Json document;
  std::string secret_key;
  std::string public_key;
  std::string commitment;
  std::string hmac_key;
  std::vector<uint64_t> committed_indices;
  std::vector<std::string> mandatory_pointers;
  std::optional<std::string> signer_blind;
  std::optional<std::string> verification_method;
  std::optional<std::string> proof_purpose;
  std::optional<std::string> created;
};

struct HolderCommitOptions {
  json::Json document;
  std::string public_key;
  std::vector<std::string> mandatory_pointers;
  std::vector<std::string> committed_pointers;
};

template <class T>
using ReadResult = Result<T, std::string>;

// The text road: nesting past `max_depth` levels (the record's bracket
// counting as the first) fails with "recursion limit exceeded". The caller
// gives its door's bound.
ReadResult<SignOptions> read_sign_options(std::string_view text, int max_depth);
ReadResult<DeriveOptions> read_derive_options(std::string_view text, int max_depth);
ReadResult<VerifyOptions> read_verify_options(std::string_view text, int max_depth);
ReadResult<BlindSignOptions> read_blind_sign_options(std::string_view text, int max_depth);
ReadResult<HolderCommitOptions> read_holder_commit_options(std::string_view text, int max_depth);

ReadResult<SignOptions> read_sign_options(const json::Json& value);
ReadResult<DeriveOptions> read_derive_options(const json::Json& value);
ReadResult<VerifyOptions> read_verify_options(const json::Json& value);
ReadResult<BlindSignOptions> read_blind_sign_options(const json::Json& value);
ReadResult<HolderCommitOptions> read_holder_commit_options(const json::Json& value);

}  // namespace quorv::bbs_2023
