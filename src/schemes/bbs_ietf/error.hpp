#pragma once
// The one error value of every IETF BBS operation.

#include <string>

#include "util/result.hpp"

namespace quorv::bbs_ietf {

struct BbsIetfError {
  enum class Kind { KeyGen, Sign, Verify, Proof, Deserialization, Commit };

  Kind kind;
  std::string message;

  // "keygen error: ...", "sign error: ...", "verify error: ...", "proof error: ...",
  // "deserialization error: ...", "commit error: ..."
  std::string display() const;

  static BbsIetfError keygen(std::string m) { return {Kind::KeyGen, std::move(m)}; }
  static BbsIetfError sign(std::string m) { return {Kind::Sign, std::move(m)}; }
  static BbsIetfError verify(std::string m) { return {Kind::Verify, std::move(m)}; }
  static BbsIetfError proof(std::string m) { return {Kind::Proof, std::move(m)}; }
  static BbsIetfError commit(std::string m) { return {Kind::Commit, std::move(m)}; }
  static BbsIetfError deserialization(std::string m) {
    return {Kind::Deserialization, std::move(m)};
  }

  bool operator==(const BbsIetfError&) const = default;
};

template <class T>
using BbsResult = Result<T, BbsIetfError>;

}  // namespace quorv::bbs_ietf
