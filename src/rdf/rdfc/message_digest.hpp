#pragma once
// Streaming SHA-256/384/512 chosen by name, finished once into lower-case hex.

#include <cstddef>
#include <string>
#include <string_view>

#include "rdf/error.hpp"

typedef struct evp_md_st EVP_MD;
typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace quorv::rdf::rdfc {

enum class DigestAlgorithm { Sha256, Sha384, Sha512 };

// "SHA-256", "sha256", "Sha-2-56" all name SHA-256: the name is lower-cased and
// every "-" removed. Otherwise the digest error "Unsupported algorithm: NAME.".
JsonLdResult<DigestAlgorithm> digest_algorithm_from_name(std::string_view name);

// The provider's implementation, fetched once per process.
const EVP_MD* evp_md(DigestAlgorithm algorithm);
std::size_t digest_size(DigestAlgorithm algorithm);

class MessageDigest {
 public:
  static JsonLdResult<MessageDigest> create(std::string_view algorithm_name);
  explicit MessageDigest(DigestAlgorithm algorithm);
  MessageDigest(MessageDigest&& other) noexcept;
  MessageDigest& operator=(MessageDigest&& other) noexcept;
  MessageDigest(const MessageDigest&) = delete;
  MessageDigest& operator=(const MessageDigest&) = delete;
  ~MessageDigest();

  // Using a finished digest is a broken invariant: throws std::logic_error
  // ("Digest already called").
  void update(std::string_view text);
  std::string finish();

 private:
  EVP_MD_CTX* ctx_ = nullptr;
};

// A reusable hashing context for many short one-shot digests (no allocation
// per hash). Writes hex into `out`, which is replaced.
class Hasher {
 public:
  explicit Hasher(DigestAlgorithm algorithm);
  Hasher(const Hasher&) = delete;
  Hasher& operator=(const Hasher&) = delete;
  ~Hasher();

  void begin();
  void update(std::string_view text);
  void finish_hex(std::string& out);
  void hash_hex(std::string_view text, std::string& out) {
    begin();
    update(text);
    finish_hex(out);
  }
  DigestAlgorithm algorithm() const { return algorithm_; }

 private:
  DigestAlgorithm algorithm_;
  const EVP_MD* md_;
  EVP_MD_CTX* ctx_;
};

// Appends the lower-case hex form of `size` bytes.
void append_hex(std::string& out, const unsigned char* bytes, std::size_t size);

}  // namespace quorv::rdf::rdfc
