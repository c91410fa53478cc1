#pragma once
// The base option, as every operation of the first engine reads it.

#include "errors/error.hpp"
#include "jsonld/options.hpp"

namespace quorv::jsonld {

// An empty base is none (internal callers pass it so); any other must be an
// IRI: a relative one would make every document-relative IRI "./" and merge
// distinct nodes.
JsonLdResult<void> check_base_option(const JsonLdOptions& options);

}  // namespace quorv::jsonld
