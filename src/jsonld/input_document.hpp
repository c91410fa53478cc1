#pragma once
// A string given as the input of a JSON-LD operation is the URL of the
// document to process. The first engine loads it through the session; the
// second, which never fetches, finds it among the documents it holds and
// refuses it with the same errors.

#include <string>
#include <string_view>

#include "document_loader/document_loader.hpp"
#include "errors/error.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld {

struct InputDocument {
  document_loader::SharedDocument document;  // never null
  std::string document_url;                  // the base when no "base" option is given
};

// The document at `url` as the session's loader gives it; JSON text is parsed.
JsonLdResult<InputDocument> load_input_document(std::string_view url, const Session& session);

// What was loaded from `url` as the document to process: JSON text is parsed;
// null is refused as no document, text that does not parse and a value that is
// no object or array as a document that could not be retrieved.
JsonLdResult<json::Json> document_of(json::Json loaded, std::string_view url);

// "Could not retrieve a JSON-LD document from the URL." (loading document
// failed), with why and, for JSON text that does not parse, what was loaded.
JsonLdError input_not_loaded(json::Json cause, json::Json remote_document = nullptr);
// "No remote document found at the given URL.": the URL names null.
JsonLdError input_is_null();

}  // namespace quorv::jsonld
