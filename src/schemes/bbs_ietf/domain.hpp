#pragma once

#include <cstdint>

#include "schemes/bbs_ietf/generators.hpp"

namespace quorv::bbs_ietf {

// hash_to_scalar(PK || I2OSP(L,8) || Q_1 || H_1..H_L || api_id || I2OSP(len(header),8) || header)
// under suite_id || "H2S_". Every point of `generators.h` is hashed.
Scalar calculate_domain(Ciphersuite suite, ByteView public_key_octets, uint64_t count,
                        const Generators& generators, ByteView header);

}  // namespace quorv::bbs_ietf
