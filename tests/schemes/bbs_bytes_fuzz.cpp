// libFuzzer entry for the byte readers of both BBS schemes: the first byte
// picks the reader (BBS+ public key, signature, sub-proof, selective proof;
// IETF BBS public key, signature, scalar and G1 point, proof), the rest is
// its input. Every input is read or refused, never read past its end (the
// sanitizers see to that), and what reads writes back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_error_text.hpp"
#include "fuzz_support.hpp"
#include "schemes/bbs_ietf/keygen.hpp"
#include "schemes/bbs_ietf/octets.hpp"
#include "schemes/bbs_ietf/proof.hpp"
#include "schemes/bbs_plus/keys.hpp"
#include "schemes/bbs_plus/proof.hpp"

using namespace std::literals;

namespace {

namespace plus = quorv::bbs_signatures;
namespace ietf = quorv::bbs_ietf;
using quorv::Bytes;
using quorv::ByteView;
using quorv::fuzz::check_error_text;

// Fixed keys: reading is what is fuzzed, so key generation stays out of the loop.
const Bytes& plus_public_key() {
  static const Bytes key = [] {
    Bytes seed(32, 7);
    return *plus::generate_bls12381_g2_key_pair(ByteView(seed))->public_key;
  }();
  return key;
}

const ietf::G2Point& ietf_public_key() {
  static const ietf::G2Point key = [] {
    Bytes ikm(32, 9);
    return ietf::bbs_keygen(ietf::Ciphersuite::Sha256, ByteView(ikm), {})->public_key;
  }();
  return key;
}

template <std::size_t N>
bool same(const std::array<uint8_t, N>& written, ByteView read) {
  return read.size() >= N && std::equal(written.begin(), written.end(), read.begin());
}

// The BBS+ selective proof, with as many messages as its bitvector reveals
// (else it stops at the count check before reading the proof of knowledge).
void plus_proof(ByteView proof) {
  std::vector<ByteView> messages;
  static const uint8_t kMessage[] = {'m'};
  if (proof.size() >= 2) {
    const std::size_t b = (std::size_t(proof[0]) << 8 | proof[1]) / 8 + 1;
    if (proof.size() >= 2 + b)
      messages.assign(plus::bitvector_to_revealed(proof.subspan(2, b)).size(), ByteView(kMessage));
  }
  auto verified = plus::bls_verify_proof(plus_public_key(), proof, messages, std::nullopt);
  if (!verified) check_error_text(verified.error().display());
}

}  // namespace

QUORV_FUZZ_SEEDS("\x00\xa0\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"sv,
                 "\x01\xc0"sv, "\x02\xc0\x00\x00\x00\x00\x00\x00\x00\x02"sv,
                 "\x03\x00\x04\x05\xc0"sv, "\x04\xc0"sv, "\x05\xc0"sv, "\x06\x73\xed\xa7"sv,
                 "\x07\x02\xc0"sv)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  ByteView in(data + 1, size - 1);
  switch (data[0] % 8) {
    case 0:
      if (auto key = plus::public_key_from_bytes(in); !key) check_error_text(key.error());
      break;
    case 1:
      if (auto sig = plus::signature_from_bytes(in); !sig) {
        check_error_text(sig.error());
      } else if (!same(plus::signature_bytes(*sig), in)) {
        __builtin_trap();
      }
      break;
    case 2:
      if (auto sub = plus::read_sub_proof(in); !sub) check_error_text(sub.error());
      break;
    case 3:
      plus_proof(in);
      break;
    case 4:
      if (auto key = ietf::octets_to_point_g2(in); !key) {
        check_error_text(key.error().display());
      } else if (!same(ietf::point_to_octets_g2(*key), in)) {
        __builtin_trap();
      }
      break;
    case 5:
      if (auto sig = ietf::octets_to_signature(in); !sig) {
        check_error_text(sig.error().display());
      } else if (!same(ietf::signature_to_octets(*sig), in)) {
        __builtin_trap();
      }
      break;
    case 6:
      if (auto s = ietf::octets_to_scalar(in); !s) {
        check_error_text(s.error().display());
      } else if (!same(ietf::scalar_to_octets(*s), in)) {
        __builtin_trap();  // a second encoding was taken
      }
      if (auto p = ietf::octets_to_point_g1(in); !p) check_error_text(p.error().display());
      break;
    default: {
      // The count of messages the proof is over, then the proof.
      if (in.empty()) break;
      const uint64_t total = in[0] % 16;
      auto verified = ietf::bbs_proof_verify(ietf::Ciphersuite::Sha256, ietf_public_key(),
                                             in.subspan(1), {}, {}, {}, total);
      if (!verified) check_error_text(verified.error().display());
      break;
    }
  }
  return 0;
}
