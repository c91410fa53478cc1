/*
 * Holds process-wide state for key import: curve groups built together on first use, an LRU cache
 * of public keys looked up by text, and an LRU record of key pairs that passed a check. Each cache
 * is paired with its own mutex and is used only while that mutex is held. Nothing here verifies a
 * pair, so remember_checked_pair must be called only after the caller's own check has succeeded.
 */
#include "jose/key_cache.hpp"

#include <array>
#include <mutex>

#include <openssl/obj_mac.h>

#include "util/lru_cache.hpp"

namespace quorv::jose {
namespace {

struct GroupFree {
  void operator()(EC_GROUP* g) const { EC_GROUP_free(g); }
};

// Shares one EVP_PKEY between callers: each gets its own reference.
crypto::PkeyPtr share(EVP_PKEY* key) {
  // The extra reference keeps a key alive for its holder even after the cache evicts its own
  // entry.
  EVP_PKEY_up_ref(key);
  return crypto::PkeyPtr(key);
}

struct PublicKeys {
  std::mutex lock;
  LruCache<std::string, crypto::PkeyPtr> keys{kPublicKeyCacheSize};
};
PublicKeys& public_keys() {
  static PublicKeys& cache = *new PublicKeys();  // never destroyed: used during exit
  return cache;
}

struct CheckedPairs {
  std::mutex lock;
  LruCache<std::string, bool> pairs{kCheckedPairCacheSize};
};
CheckedPairs& checked_pairs() {
  static CheckedPairs& cache = *new CheckedPairs();  // never destroyed
  return cache;
}

std::string pair_digest(const char* type, ByteView d, ByteView x) {
  std::string input(type);
  input.push_back('\0');
  input.append(reinterpret_cast<const char*>(d.data()), d.size());
  input.push_back('\0');
  input.append(reinterpret_cast<const char*>(x.data()), x.size());
  Bytes digest = crypto::sha2("SHA256", as_bytes(input));
  // The joined input contains d itself, so it is wiped once the digest exists.
  crypto::cleanse(input);
  return std::string(as_text(digest));
}

}  // namespace

const EC_GROUP* curve_group(int nid) {
  static const std::array<int, 4> kNids = {NID_X9_62_prime256v1, NID_secp384r1, NID_secp521r1,
                                           NID_secp256k1};
  // Never destroyed: threads may still use it while the process exits.
  static const auto& kGroups = *new std::array<std::unique_ptr<EC_GROUP, GroupFree>, 4>([] {
    std::array<std::unique_ptr<EC_GROUP, GroupFree>, 4> groups;
    for (std::size_t i = 0; i < kNids.size(); ++i)
      groups[i].reset(EC_GROUP_new_by_curve_name(kNids[i]));
    return groups;
  }());
  for (std::size_t i = 0; i < kNids.size(); ++i)
    if (kNids[i] == nid) return kGroups[i].get();
  return nullptr;
}

Result<crypto::PkeyPtr, std::string> cached_public_key(
    const std::string& material,
    const std::function<Result<crypto::PkeyPtr, std::string>()>& build) {
  PublicKeys& cache = public_keys();
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    // The reference is taken while the lock is held, since another thread could otherwise evict
    // the entry first.
    if (crypto::PkeyPtr* hit = cache.keys.get(material)) return share(hit->get());
  }
  // Building runs without the lock, so a slow import does not hold up other callers. Two threads
  // missing on the same material may both build it. A failed build returns here and nothing is
  // cached.
  crypto::PkeyPtr key = QUORV_TRY(build());
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.keys.put(material, share(key.get()));
  return key;
}

bool is_checked_pair(const char* type, ByteView d, ByteView x) {
  std::string digest = pair_digest(type, d, x);
  CheckedPairs& cache = checked_pairs();
  std::lock_guard<std::mutex> guard(cache.lock);
  // Only presence counts; the stored bool is not read.
  return cache.pairs.get(digest) != nullptr;
}

void remember_checked_pair(const char* type, ByteView d, ByteView x) {
  std::string digest = pair_digest(type, d, x);
  CheckedPairs& cache = checked_pairs();
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.pairs.put(std::move(digest), true);
}

}  // namespace quorv::jose
