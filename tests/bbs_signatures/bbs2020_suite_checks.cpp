/*
 * Defines suite_checks with an empty body: calling it checks nothing.
 */
#include "bbs2020_suite_checks.hpp"

namespace quorv::bbs_test {

void suite_checks(const std::string&, const json::Json&, const CheckFn&) {}

}  // namespace quorv::bbs_test
