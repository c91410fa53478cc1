#include "document_loader/document_loader.hpp"

namespace quorv::document_loader {

DocumentMap load_embedded_documents() { return {}; }

}  // namespace quorv::document_loader
