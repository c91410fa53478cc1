/*
 * Fills a `Profile` from the ciphersuite's id, building the API id on the DST prefix so that the
 * two agree, and words the message-count error.
 */
#include "bbs_ietf/profile.hpp"

namespace quorv::bbs_ietf {

Profile Profile::of(Ciphersuite suite) {
  Profile p;
  p.suite = suite;
  p.dst_prefix = std::string(suite_id(suite));
  p.api_id = p.dst_prefix + "H2G_HM2S_";
  return p;
}

}  // namespace quorv::bbs_ietf

#include "bbs_ietf/core.hpp"

namespace quorv::bbs_ietf {

std::string count_too_large(uint64_t count) {
  return "message count " + std::to_string(count) + " exceeds the maximum of " +
         std::to_string(kMaxMessageCount);
}

}  // namespace quorv::bbs_ietf
