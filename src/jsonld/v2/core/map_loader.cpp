/*
 * Answers IRI lookups from documents held in memory, stacked in levels where an upper level hides
 * the same key below it. IRIs are stored and searched by their normal form. Extracted contexts are
 * cached in the level that owns the document, so loaders sharing a lower level also share its
 * extractions.
 */
#include "jsonld/v2/core/map_loader.hpp"

#include "util/iri_equality.hpp"

namespace quorv::jsonld_v2::core {

std::string DocumentLoadError::display() const {
  return "loading document `" + target + "` failed: document not found";
}

std::string ContextLoadError::display() const {
  return kind == Kind::Loading ? loading.display() : "context extraction failed";
}

jsonld::ErrorCode ContextLoadError::code() const {
  if (kind == Kind::Extraction && extraction) return extraction->code();
  return jsonld::ErrorCode::LoadingRemoteContextFailed;
}

void MapLoader::insert(const std::string& iri, LoadedDocument document) {
  LoadedDocument& slot = map_[iri::normal_form(iri)];
  {
    std::lock_guard guard(extracted_lock_);
    // The cache is keyed by the entry's address, which stays the same when a document is replaced;
    // without this erase, load_context would go on returning the old document's context.
    extracted_.erase(&slot);
  }
  slot = std::move(document);
}

std::pair<const MapLoader*, const LoadedDocument*> MapLoader::find(const std::string& iri) const {
  std::string key;
  for (const MapLoader* level = this; level; level = level->under_.get()) {
    if (level->map_.empty()) continue;
    // Normalized only once a level with entries is reached, then reused for the levels below.
    if (key.empty()) key = iri::normal_form(iri);
    auto it = level->map_.find(key);
    if (it != level->map_.end()) return {level, &it->second};
  }
  return {nullptr, nullptr};
}

bool MapLoader::layered_document(const std::string& iri) const {
  if (!under_ || map_.empty()) return false;
  const MapLoader* level = find(iri).first;
  // A level that still has one under it is not the bottom, shared map.
  return level && level->under_;
}

Result<LoadedDocument, DocumentLoadError> MapLoader::load(const std::string& iri) const {
  const LoadedDocument* doc = find(iri).second;
  if (!doc) return make_err(DocumentLoadError{iri});
  return *doc;
}

Result<LoadedContext, ContextLoadError> MapLoader::load_context(const std::string& iri) const {
  auto [level, doc] = find(iri);
  if (!doc) return make_err(ContextLoadError{ContextLoadError::Kind::Loading, {iri}, {}});
  {
    std::lock_guard guard(level->extracted_lock_);
    if (auto it = level->extracted_.find(doc); it != level->extracted_.end())
      return LoadedContext{doc->url, it->second};
  }
  const syntax::Value null_value;
  auto context = syntax::extract_context(doc->document ? *doc->document : null_value);
  if (!context)
    return make_err(ContextLoadError{ContextLoadError::Kind::Extraction, {}, context.error()});
  auto shared = std::make_shared<const syntax::ContextValue>(std::move(*context));
  {
    // Extraction runs outside the lock, so two threads may both do it for one document; emplace
    // keeps the first result and both return that pointer.
    std::lock_guard guard(level->extracted_lock_);
    shared = level->extracted_.emplace(doc, std::move(shared)).first->second;
  }
  return LoadedContext{doc->url, std::move(shared)};
}

Result<LoadedContext, ContextLoadError> load_document_v2(const ContextReference& reference,
                                                         const MapLoader& loader) {
  if (!reference.iri) return reference.loaded;
  return loader.load_context(*reference.iri);
}

}  // namespace quorv::jsonld_v2::core
