/*
 * Turns what a URL gave into a document that can be processed, an object or an array, or into one
 * of two errors. load_input_document fetches through the session's loader and passes on a ready
 * document as a shared pointer; anything else goes through document_of, which parses text and
 * sorts null, unparsable text and scalars into their errors.
 */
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

namespace {

// A scalar states nothing: taken as a document it would expand to nothing, unsaid.
bool is_document(const Json& value) { return value.is_object() || value.is_array(); }

// `loaded`: the document as the loader gave it, JSON text unparsed.
JsonLdError input_not_document(const Json& document, Json loaded, std::string_view url) {
  std::string cause =
      "the document is " + json::with_article(document) + ", not an object or an array";
  return input_not_loaded(std::move(cause),
                          document_loader::make_remote_document(std::move(loaded), url));
}

}  // namespace

JsonLdResult<Json> document_of(Json loaded, std::string_view url) {
  if (loaded.is_null()) return make_err(input_is_null());
  if (!loaded.is_string()) {
    // The value is passed twice, by reference to describe it and as a copy to report it, so
    // neither use may move it.
    if (!is_document(loaded)) return make_err(input_not_document(loaded, loaded, url));
    return loaded;
  }
  // Text is parsed one time: text that holds a quoted JSON string yields a string, which is
  // refused as a scalar rather than parsed again.
  auto parsed = json::parse(loaded.get_ref<const std::string&>());
  if (!parsed) {
    return make_err(input_not_loaded(
        parsed.error().display(), document_loader::make_remote_document(std::move(loaded), url)));
  }
  if (parsed->is_null()) return make_err(input_is_null());
  // The reason describes the parsed value, while the error carries the text as loaded.
  if (!is_document(*parsed)) return make_err(input_not_document(*parsed, std::move(loaded), url));
  return std::move(*parsed);
}

JsonLdResult<InputDocument> load_input_document(std::string_view url, const Session& session) {
  auto remote = session.loader().load_shared(url);
  if (!remote) return make_err(input_not_loaded(remote.error().display()));
  // A document held as JSON is shared as it is, never copied.
  if (is_document(*remote->document)) return InputDocument{remote->document, remote->document_url};
  // Reached by text, null and other scalars. The value is copied because document_of takes its
  // own, and the loader's shared one must stay unchanged.
  Json document = QUORV_TRY(document_of(*remote->document, remote->document_url));
  return InputDocument{std::make_shared<const Json>(std::move(document)), remote->document_url};
}

}  // namespace quorv::jsonld
