#pragma once
// A string given as the input of a JSON-LD operation is the URL of the
// document to process: both engines read what the session's loader gives.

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

// The document at `url`; JSON text the loader hands back is parsed. A URL
// that does not load is refused ("Could not retrieve a JSON-LD document from
// the URL."), as is a document that is null.
JsonLdResult<InputDocument> load_input_document(std::string_view url, const Session& session);

}  // namespace quorv::jsonld
