#pragma once
// Remote fetches made at once of one URL (under the same limits) share one
// request: the first caller fetches, the others wait for its answer, across
// every loader of the process. Each caller, fetching or waiting, counts as a
// thread waiting on a fetch for its owner (see fetch_wait.hpp); one that its
// owner refuses fails at once with kTooManyFetches.

#include <string>
#include <string_view>

#include "document_loader/document_loader.hpp"

namespace quorv::document_loader {

inline constexpr std::string_view kTooManyFetches = "too many remote documents being fetched";

// The parsed document, or the fetch's text (see http_fetch.hpp).
Result<SharedDocument, std::string> fetch_shared(std::string_view url, const FetchLimits& limits);

}  // namespace quorv::document_loader
