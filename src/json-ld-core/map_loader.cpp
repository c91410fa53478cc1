/*
 * Finds documents in a chain of in-memory maps and extracts contexts from them. insert and load
 * both reduce an IRI to its normal form, so different spellings of one IRI meet at the same key.
 */
#include "json-ld-core/map_loader.hpp"

#include "util/iri_equality.hpp"

namespace quorv::jsonld_v2::core {

std::string DocumentLoadError::display() const {
  return "loading document `" + target + "` failed: document not found";
}

std::string ContextLoadError::display() const {
  return kind == Kind::Loading ? loading.display() : "context extraction failed";
}

// A second document under an equivalent IRI replaces the first.
void MapLoader::insert(const std::string& iri, LoadedDocument document) {
  map_[iri::normal_form(iri)] = std::move(document);
}

Result<LoadedDocument, DocumentLoadError> MapLoader::load(const std::string& iri) const {
  std::string key;
  // The nearest level wins, and a document in it hides one further down. The key is worked out
  // once, at the first level that holds anything.
  for (const MapLoader* level = this; level; level = level->under_.get()) {
    if (level->map_.empty()) continue;
    if (key.empty()) key = iri::normal_form(iri);
    auto it = level->map_.find(key);
    if (it != level->map_.end()) return it->second;
  }
  return make_err(DocumentLoadError{iri});
}

Result<LoadedContext, ContextLoadError> load_document_v2(const ContextReference& reference,
                                                         const MapLoader& loader) {
  // A reference without an IRI already carries its context, so the loader is not asked.
  if (!reference.iri) return reference.loaded;
  auto doc = loader.load(*reference.iri);
  if (!doc) return make_err(ContextLoadError{ContextLoadError::Kind::Loading, doc.error(), {}});
  const syntax::Value null_value;
  auto context = syntax::extract_context(doc->document ? *doc->document : null_value);
  if (!context)
    return make_err(ContextLoadError{ContextLoadError::Kind::Extraction, {}, context.error()});
  return LoadedContext{doc->url, std::make_shared<const syntax::ContextValue>(std::move(*context))};
}

}  // namespace quorv::jsonld_v2::core
