/*
 * Turns proof options and canonical statements into the 32-byte header that a signature is bound
 * to. The statements are first split by index; then the options, as a fixed text, and the sorted
 * mandatory statements are hashed apart and the two digests together. Signer and verifier must
 * build the same bytes here, or the headers differ.
 */
#include "proofs/bbs_2023/proof_config.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>

#include "crypto/digest.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_2023 {

std::string proof_config_text(const ProofOptions& options, std::string_view cryptosuite) {
  std::string out;
  out += "created:" + options.created + "\n";
  out += "cryptosuite:" + std::string(cryptosuite) + "\n";
  out += "proofPurpose:" + options.proof_purpose + "\n";
  out += "type:" + std::string(kProofType) + "\n";
  out += "verificationMethod:" + options.verification_method + "\n";
  return out;
}

MandatorySplit split_mandatory_quads(const std::vector<std::string>& lines,
                                     const std::vector<uint64_t>& mandatory_indexes) {
  std::set<uint64_t> mandatory(mandatory_indexes.begin(), mandatory_indexes.end());
  MandatorySplit out;
  for (uint64_t i = 0; i < lines.size(); ++i) {
    if (mandatory.count(i)) {
      out.mandatory.push_back(lines[i]);
    } else {
      out.non_mandatory.push_back(lines[i]);
      out.non_mandatory_indexes.push_back(i);
    }
  }
  return out;
}

std::array<uint8_t, 32> mandatory_hash(std::vector<std::string> mandatory) {
  // Sorts the function's own copy, so the caller's order stays.
  std::sort(mandatory.begin(), mandatory.end());
  crypto::Digest digest(crypto::Digest::Algorithm::Sha256);
  for (const auto& line : mandatory) digest.update(as_bytes(line));
  std::array<uint8_t, 32> out{};
  digest.finish(out);
  return out;
}

std::array<uint8_t, 32> bbs_header(const ProofOptions& options,
                                   std::vector<std::string> mandatory) {
  const auto proof_hash = crypto::sha256(as_bytes(proof_config_text(options, kCryptosuite)));
  const auto statements_hash = mandatory_hash(std::move(mandatory));
  // Bytes 0 to 31 hold the options digest, 32 to 63 the statements digest; the order is part of
  // the header.
  std::array<uint8_t, 64> both{};
  std::copy(proof_hash.begin(), proof_hash.end(), both.begin());
  std::copy(statements_hash.begin(), statements_hash.end(), both.begin() + 32);
  return crypto::sha256(both);
}

std::string current_time_text() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // A four-digit year gives 20 characters and the terminator, which fit in 32.
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

}  // namespace quorv::bbs_2023
