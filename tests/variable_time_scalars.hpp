#pragma once
// The scalars that reach variable-time multiplication (msm_public) while an
// instance lives: a secret among them is a secret whose bits steer the timing.

#include <mutex>
#include <span>
#include <vector>

#include "crypto/bls12_381/arith.hpp"

namespace quorv::test {

class VariableTimeScalars {
 public:
  using Scalar = crypto::bls12_381::Scalar;

  VariableTimeScalars() {
    std::lock_guard lock(mutex());
    seen().clear();
    crypto::bls12_381::watch_public_scalars(&record);
  }
  ~VariableTimeScalars() { crypto::bls12_381::watch_public_scalars(nullptr); }
  VariableTimeScalars(const VariableTimeScalars&) = delete;
  VariableTimeScalars& operator=(const VariableTimeScalars&) = delete;

  // The scalars of each call, in call order.
  std::vector<std::vector<Scalar>> calls() const {
    std::lock_guard lock(mutex());
    return seen();
  }
  // How many of `secrets` were seen.
  size_t count_of(std::span<const Scalar> secrets) const {
    std::lock_guard lock(mutex());
    size_t n = 0;
    for (const Scalar& s : secrets) {
      bool found = false;
      for (const auto& call : seen())
        for (const Scalar& v : call) found = found || v == s;
      n += found;
    }
    return n;
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::vector<Scalar>>& seen() {
    static std::vector<std::vector<Scalar>> s;
    return s;
  }
  static void record(std::span<const Scalar> scalars) {
    std::lock_guard lock(mutex());
    seen().emplace_back(scalars.begin(), scalars.end());
  }
};

}  // namespace quorv::test
