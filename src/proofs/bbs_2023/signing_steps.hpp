#pragma once
// The steps base and blind base proofs share: the signer's keys, the split of
// the canonical statements under the mandatory pointers, the proof node.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "proofs/bbs_2023/error.hpp"
#include "proofs/bbs_2023/proof_config.hpp"
#include "proofs/bbs_2023/proof_value.hpp"
#include "proofs/bbs_2023/session.hpp"
#include "schemes/bbs_ietf/types.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_2023 {

struct SignerKeys {
  bbs_ietf::Scalar secret_key;
  bbs_ietf::G2Point public_key;
  Bytes public_bytes;
};

// Both keys from hex; the public key must be the secret key's, since a proof
// under a key the signer does not hold could never verify.
Bbs2023Result<SignerKeys> read_signer_keys(const std::string& secret_hex,
                                           const std::string& public_hex);

struct SigningInput {
  ProofOptions proof_options;
  MandatorySplit split;
  std::array<uint8_t, 32> header{};
};

// The document without its proof, canonicalized under `hmac_key` and split by
// the mandatory pointers; the header binds the options and mandatory lines.
Bbs2023Result<SigningInput> prepare_signing(json::Json& document, ByteView hmac_key,
                                            const std::vector<std::string>& mandatory_pointers,
                                            const ProofOptions& proof_options,
                                            const Session& session);

// The base proof's fields but its encoding (plain or blind); each mandatory
// pointer is kept once, where it first stands.
BaseProof base_proof_fields(const SigningInput& input, ByteView signature, Bytes public_bytes,
                            Bytes hmac_key, const std::vector<std::string>& mandatory_pointers);

}  // namespace quorv::bbs_2023
