#include "document_loader/http_fetch.hpp"

namespace quorv::document_loader {

Result<json::Json, std::string> http_get_json(std::string_view url, const FetchLimits&) {
  return make_err("curl failed to get " + std::string(url) + " transport error: not built yet");
}

}  // namespace quorv::document_loader
