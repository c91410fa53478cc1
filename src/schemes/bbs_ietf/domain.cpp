/*
 * Builds the octet strings behind two scalars, the domain that binds a signature to its key,
 * generators and header, and the scalar e of a signature. Both are hashed under the same "H2S_"
 * tag of the profile.
 */
#include "schemes/bbs_ietf/domain.hpp"

#include <openssl/crypto.h>

#include "schemes/bbs_ietf/core.hpp"
#include "schemes/bbs_ietf/octets.hpp"

namespace quorv::bbs_ietf {

// The count is hashed as given and is not compared with generators.h, so the caller passes the two
// in agreement.
Scalar calculate_domain(const Profile& profile, ByteView public_key_octets, uint64_t count,
                        const Generators& generators, ByteView header) {
  Bytes input;
  input.reserve(public_key_octets.size() + 8 + 48 * (generators.h.size() + 1) +
                profile.api_id.size() + 8 + header.size());
  auto put = [&input](ByteView b) { input.insert(input.end(), b.begin(), b.end()); };
  put(public_key_octets);
  put(i2osp8(count));
  put(point_to_octets_g1(generators.q1));
  for (const G1Point& h : generators.h) put(point_to_octets_g1(h));
  put(as_bytes(profile.api_id));
  put(i2osp8(header.size()));
  put(header);
  return hash_to_scalar(profile.suite, input, as_bytes(profile.dst("H2S_")));
}

Scalar calculate_domain(Ciphersuite suite, ByteView public_key_octets, uint64_t count,
                        const Generators& generators, ByteView header) {
  return calculate_domain(Profile::of(suite), public_key_octets, count, generators, header);
}

Scalar signature_scalar(const Profile& profile, const Scalar& secret_key, const Scalar& domain,
                        std::span<const Scalar> scalars, ByteView tail) {
  Bytes input;
  // This is the exact final size, 64 octets for key and domain and then the rest. Without it the
  // vector could grow midway and leave a copy of the key in freed memory, out of reach of the wipe
  // below.
  input.reserve(64 + 32 * scalars.size() + tail.size());
  auto put = [&input](const Scalar& s) {
    auto b = scalar_to_octets(s);
    input.insert(input.end(), b.begin(), b.end());
  };
  put(secret_key);
  if (profile.scalar_input == Profile::ScalarInput::DomainThenMessages) put(domain);
  for (const Scalar& s : scalars) put(s);
  if (profile.scalar_input == Profile::ScalarInput::MessagesThenDomain) put(domain);
  input.insert(input.end(), tail.begin(), tail.end());
  Scalar e = hash_to_scalar(profile.suite, input, as_bytes(profile.dst("H2S_")));
  OPENSSL_cleanse(input.data(), 32);  // SK
  return e;
}

}  // namespace quorv::bbs_ietf
