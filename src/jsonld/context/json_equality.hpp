#pragma once
// Deep JSON equality with an absolute tolerance of 2^-52 on numbers; used to
// compare a protected term's old and new definitions.

#include "json/json.hpp"

namespace quorv::jsonld {

bool json_values_equal(const json::Json& left, const json::Json& right);

}  // namespace quorv::jsonld
