#pragma once
// The linked-data half of the BBS+ 2020 runner: every upstream document through
// the suites, with the statements compared to the published message lists.

#include <functional>
#include <string>

#include "json/json.hpp"

namespace quorv::bbs_test {

using CheckFn = std::function<void(const std::string&, const std::function<std::string()>&)>;

void suite_checks(const std::string& suite, const json::Json& byte_level, const CheckFn& check);

}  // namespace quorv::bbs_test
