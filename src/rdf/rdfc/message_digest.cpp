/*
 * Resolves digest names to OpenSSL algorithms and runs the hashes into lower-case hex. Two classes
 * each own an OpenSSL context: MessageDigest is ready once constructed and gives its context up in
 * finish, while Hasher keeps one for reuse and needs begin before update and finish_hex. Both
 * produce their text through finish_into. An unknown name comes back as an error result, whereas
 * OpenSSL failures are thrown.
 */
#include "rdf/rdfc/message_digest.hpp"
#include "util/ascii_case.hpp"

#include <new>
#include <stdexcept>

#include <openssl/evp.h>

namespace quorv::rdf::rdfc {

namespace {

// The fetched reference belongs to the caller; evp_md parks it in a static and never frees it, so
// the pointers Hasher stores stay valid.
const EVP_MD* fetch_or_throw(const char* name) {
  EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
  if (md == nullptr) throw std::runtime_error(std::string("digest unavailable: ") + name);
  return md;
}

EVP_MD_CTX* new_ctx() {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (ctx == nullptr) throw std::bad_alloc();
  return ctx;
}

void init_or_throw(EVP_MD_CTX* ctx, const EVP_MD* md) {
  if (EVP_DigestInit_ex2(ctx, md, nullptr) != 1) throw std::runtime_error("digest init failed");
}

// `out` is cleared after the final step succeeds, so a throw leaves its old text. The context is
// finalised but not freed, which lets Hasher start again on it.
void finish_into(EVP_MD_CTX* ctx, std::string& out) {
  unsigned char buf[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx, buf, &len) != 1) throw std::runtime_error("digest final failed");
  out.clear();
  append_hex(out, buf, len);
}

}  // namespace

JsonLdResult<DigestAlgorithm> digest_algorithm_from_name(std::string_view name) {
  // ASCII lower-casing is enough: no other character lower-cases to a letter
  // of "sha", so the full Unicode mapping accepts exactly the same names.
  std::string folded;
  folded.reserve(name.size());
  for (char c : name) {
    if (c == '-') continue;
    folded.push_back(ascii::to_lower(c));
  }
  if (folded == "sha256") return DigestAlgorithm::Sha256;
  if (folded == "sha384") return DigestAlgorithm::Sha384;
  if (folded == "sha512") return DigestAlgorithm::Sha512;
  return make_err(JsonLdError::digest("Unsupported algorithm: " + std::string(name) + "."));
}

const EVP_MD* evp_md(DigestAlgorithm algorithm) {
  // Immutable once fetched; initialised thread-safely on first use.
  static const EVP_MD* const sha256 = fetch_or_throw("SHA2-256");
  // All three are fetched on the first call, whichever algorithm was asked for.
  static const EVP_MD* const sha384 = fetch_or_throw("SHA2-384");
  static const EVP_MD* const sha512 = fetch_or_throw("SHA2-512");
  switch (algorithm) {
    case DigestAlgorithm::Sha256:
      return sha256;
    case DigestAlgorithm::Sha384:
      return sha384;
    case DigestAlgorithm::Sha512:
      return sha512;
  }
  return sha256;
}

std::size_t digest_size(DigestAlgorithm algorithm) {
  switch (algorithm) {
    case DigestAlgorithm::Sha256:
      return 32;
    case DigestAlgorithm::Sha384:
      return 48;
    case DigestAlgorithm::Sha512:
      return 64;
  }
  return 32;
}

// Grows `out` once and writes behind the existing text, high nibble first: byte 0xA7 becomes "a7".
void append_hex(std::string& out, const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::size_t at = out.size();
  out.resize(at + 2 * size);
  char* p = out.data() + at;
  for (std::size_t i = 0; i < size; ++i) {
    p[2 * i] = kDigits[bytes[i] >> 4];
    p[2 * i + 1] = kDigits[bytes[i] & 0x0f];
  }
}

JsonLdResult<MessageDigest> MessageDigest::create(std::string_view algorithm_name) {
  DigestAlgorithm algorithm = QUORV_TRY(digest_algorithm_from_name(algorithm_name));
  return MessageDigest(algorithm);
}

MessageDigest::MessageDigest(DigestAlgorithm algorithm) : ctx_(new_ctx()) {
  try {
    // The destructor does not run when a constructor throws, so the context has to be freed here.
    init_or_throw(ctx_, evp_md(algorithm));
  } catch (...) {
    EVP_MD_CTX_free(ctx_);
    throw;
  }
}

// The moved-from object holds null, which update and finish treat like a finished digest and the
// destructor frees harmlessly.
MessageDigest::MessageDigest(MessageDigest&& other) noexcept : ctx_(other.ctx_) {
  other.ctx_ = nullptr;
}

MessageDigest& MessageDigest::operator=(MessageDigest&& other) noexcept {
  if (this != &other) {
    EVP_MD_CTX_free(ctx_);
    ctx_ = other.ctx_;
    other.ctx_ = nullptr;
  }
  return *this;
}

MessageDigest::~MessageDigest() { EVP_MD_CTX_free(ctx_); }

void MessageDigest::update(std::string_view text) {
  if (ctx_ == nullptr) throw std::logic_error("Digest already called");
  if (EVP_DigestUpdate(ctx_, text.data(), text.size()) != 1)
    throw std::runtime_error("digest update failed");
}

std::string MessageDigest::finish() {
  if (ctx_ == nullptr) throw std::logic_error("Digest already called");
  std::string out;
  EVP_MD_CTX* ctx = ctx_;
  // Detached before finalising, so the digest counts as finished even if that throws, and the
  // destructor cannot free the context a second time.
  ctx_ = nullptr;
  try {
    finish_into(ctx, out);
  } catch (...) {
    EVP_MD_CTX_free(ctx);
    throw;
  }
  EVP_MD_CTX_free(ctx);
  return out;
}

// The context is allocated last, so a throw from evp_md leaks nothing.
Hasher::Hasher(DigestAlgorithm algorithm)
    : algorithm_(algorithm), md_(evp_md(algorithm)), ctx_(new_ctx()) {}

Hasher::~Hasher() { EVP_MD_CTX_free(ctx_); }

void Hasher::begin() { init_or_throw(ctx_, md_); }

void Hasher::update(std::string_view text) {
  if (EVP_DigestUpdate(ctx_, text.data(), text.size()) != 1)
    throw std::runtime_error("digest update failed");
}

void Hasher::finish_hex(std::string& out) { finish_into(ctx_, out); }

}  // namespace quorv::rdf::rdfc
