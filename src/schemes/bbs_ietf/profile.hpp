#pragma once
// Internal: the few choices in which public drafts of the scheme differ. The
// library itself runs only `Profile::of(suite)`; the others exist so that the
// public fixtures can check each building block.

#include <functional>
#include <span>
#include <string>

#include "schemes/bbs_ietf/ciphersuite.hpp"
#include "schemes/bbs_ietf/generators.hpp"

namespace quorv::bbs_ietf {

struct Profile {
  enum class ScalarInput { DomainThenMessages, MessagesThenDomain };

  Ciphersuite suite = Ciphersuite::Sha256;
  std::string dst_prefix;              // prefixes every DST and the generator seed
  std::string api_id;                  // hashed inside the domain
  size_t generator_counter_width = 4;  // octets of the generator chain counter
  ScalarInput scalar_input = ScalarInput::DomainThenMessages;  // input order of e
  const Generators* generators = nullptr;  // injected generators (a prefix is used)
  const G1Point* p1 = nullptr;             // injected base point instead of the G1 generator
  // Injected random scalars for proof generation, drawn in order.
  std::function<Scalar()> random_scalar;

  static Profile of(Ciphersuite suite);

  std::string dst(std::string_view suffix) const { return dst_prefix + std::string(suffix); }
  // The scheme's own generator chain (served from the process-wide tables).
  bool is_own_chain() const {
    return generators == nullptr && generator_counter_width == 4 && dst_prefix == suite_id(suite);
  }
  // The next random scalar: the injected source, else 64 octets of OpenSSL's generator
  // read little-endian mod r. False when the generator fails.
  [[nodiscard]] bool draw_scalar(Scalar& out) const;
  // draw_scalar for each of `out` in order, OpenSSL's octets read in blocks.
  [[nodiscard]] bool draw_scalars(std::span<Scalar> out) const;
  G1Point base_point() const { return p1 ? *p1 : G1Point::generator(); }
};

}  // namespace quorv::bbs_ietf
