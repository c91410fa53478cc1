#include "jsonld/input_document.hpp"

#include <memory>
#include <utility>

namespace quorv::jsonld {

using json::Json;

JsonLdError input_not_loaded(Json cause, Json remote_document) {
  Json details = Json::object();
  details["code"] = "loading document failed";
  details["cause"] = std::move(cause);
  details["remoteDoc"] = std::move(remote_document);
  return JsonLdError::create("Could not retrieve a JSON-LD document from the URL.",
                             ErrorName::LoadDocumentError, std::move(details));
}

JsonLdError input_is_null() {
  return JsonLdError::create("No remote document found at the given URL.",
                             ErrorName::NullRemoteDocument);
}

JsonLdResult<InputDocument> load_input_document(std::string_view url, const Session& session) {
  auto remote = session.loader().load_shared(url);
  if (!remote) return make_err(input_not_loaded(remote.error().display()));
  const Json& content = *remote->document;
  if (content.is_null()) return make_err(input_is_null());
  if (!content.is_string()) return InputDocument{remote->document, remote->document_url};
  auto parsed = json::parse(content.get_ref<const std::string&>());
  if (!parsed) {
    return make_err(
        input_not_loaded(parsed.error().display(),
                         document_loader::make_remote_document(content, remote->document_url)));
  }
  return InputDocument{std::make_shared<const Json>(std::move(*parsed)), remote->document_url};
}

}  // namespace quorv::jsonld
