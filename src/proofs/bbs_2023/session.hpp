#pragma once
// The JSON-LD scope of bbs-2023 calls: the engine's session (loader and caches).

#include "jsonld/session.hpp"

namespace quorv::bbs_2023 {

using Session = jsonld::Session;

}  // namespace quorv::bbs_2023
