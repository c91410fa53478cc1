// libFuzzer entry for the bbs-2023 proof-value readers (the CBOR items, the
// tag, base and derived proofs): any bytes decode or fail, never crash, an
// error text stays valid UTF-8 and bounded, and what decodes is exactly what
// the encoders write for it (one encoding per proof).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_error_text.hpp"
#include "fuzz_support.hpp"
#include "proofs/bbs_2023/cbor.hpp"
#include "proofs/bbs_2023/proof_value.hpp"

namespace {

namespace bbs = quorv::bbs_2023;
using quorv::Bytes;

std::string as_text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Seeds of each shape, written by the encoders themselves.
std::vector<std::string> seeds() {
  bbs::BaseProof base;
  base.signature = Bytes(80, 0x11);
  base.bbs_header = Bytes(64, 0x22);
  base.public_key = Bytes(96, 0x33);
  base.hmac_key = Bytes(32, 0x44);
  base.mandatory_pointers = {"/issuer", "/credentialSubject/~1x~0y"};
  bbs::DerivedProof derived;
  derived.bbs_proof = Bytes(304, 0x55);
  derived.label_map = {{"c14n0", "b2"}, {"c14n1", "b0"}};
  derived.mandatory_indices = {0, 3, 24};
  derived.selective_indices = {1, 70000};
  derived.presentation_header = Bytes(5, 0x66);
  bbs::DerivedProof bare = derived;
  bare.presentation_header.reset();
  bare.label_map.clear();
  return {as_text(bbs::encode_base_proof(base)), as_text(bbs::encode_blind_base_proof(base, 2)),
          as_text(bbs::encode_derived_proof(derived)), as_text(bbs::encode_derived_proof(bare))};
}

void check(const bbs::Bbs2023Error& error) { quorv::fuzz::check_error_text(error.display()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static const std::vector<std::string> kSeeds = seeds();
  quorv::fuzz::plant_seeds(*argc, *argv, {kSeeds[0], kSeeds[1], kSeeds[2], kSeeds[3]});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorv::ByteView bytes(data, size);
  if (auto item = bbs::cbor::decode(bytes); !item) quorv::fuzz::check_error_text(item.error());
  if (auto tag = bbs::read_proof_value_tag(bytes); !tag) check(tag.error());

  if (auto base = bbs::decode_base_proof(bytes); !base) {
    check(base.error());
  } else {
    Bytes again = base->commitment_count
                      ? bbs::encode_blind_base_proof(*base, *base->commitment_count)
                      : bbs::encode_base_proof(*base);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) __builtin_trap();
  }

  if (auto derived = bbs::decode_derived_proof(bytes); !derived) {
    check(derived.error());
  } else {
    const Bytes again = bbs::encode_derived_proof(*derived);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) __builtin_trap();
  }

  // The multibase text form: "u" and base64url.
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto decoded = bbs::from_multibase(text); decoded && !*decoded) check(decoded->error());
  return 0;
}
