#pragma once
// One HTTP GET of a JSON document under the loader's limits.

#include <string>
#include <string_view>

#include "document_loader/document_loader.hpp"

namespace quorv::document_loader {

// The parsed body, or one of the loader's transport, status or
// deserialisation texts.
Result<json::Json, std::string> http_get_json(std::string_view url, const FetchLimits& limits);

}  // namespace quorv::document_loader
