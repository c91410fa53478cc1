#pragma once
// The second engine's in-memory loader: IRI -> loaded document. It never
// fetches; keys compare as IRIs (RFC 3986 section 6.2.2).

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "jsonld/v2/syntax/context_syntax.hpp"
#include "jsonld/v2/syntax/value.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::core {

struct LoadedDocument {
  std::optional<std::string> url;
  std::string content_type = "application/ld+json";
  std::optional<std::string> context_url;
  std::shared_ptr<const syntax::Value> document;  // shared, never copied
};

// "loading document `{}` failed: {}" with the target and "document not found".
struct DocumentLoadError {
  std::string target;
  std::string display() const;
};

// A loaded context document: the document's fields with its "@context".
struct LoadedContext {
  std::optional<std::string> url;
  std::shared_ptr<const syntax::ContextValue> context;
};

struct ContextLoadError {
  enum class Kind { Loading, Extraction };
  Kind kind;
  DocumentLoadError loading;
  std::optional<syntax::ContextExtractionError> extraction;
  // The loading failure's text, or "context extraction failed".
  std::string display() const;
  // "loading remote context failed", or the extraction's code.
  jsonld::ErrorCode code() const;
};

class MapLoader {
 public:
  MapLoader() = default;
  // Documents inserted here are found first, then those of `under`, which
  // is shared, never copied.
  explicit MapLoader(std::shared_ptr<const MapLoader> under) : under_(std::move(under)) {}

  void insert(const std::string& iri, LoadedDocument document);
  Result<LoadedDocument, DocumentLoadError> load(const std::string& iri) const;
  // The document under `iri` with its "@context" extracted, once per
  // document: the processed-context cache is keyed by the extracted value.
  Result<LoadedContext, ContextLoadError> load_context(const std::string& iri) const;
  // Whether `iri` is answered by a document inserted over a shared map (a
  // caller's document) rather than by the shared map itself.
  bool layered_document(const std::string& iri) const;
  // Entries here and below (a key at both levels counts twice).
  std::size_t size() const { return map_.size() + (under_ ? under_->size() : 0); }

 private:
  std::pair<const MapLoader*, const LoadedDocument*> find(const std::string& iri) const;

  std::unordered_map<std::string, LoadedDocument> map_;  // by IRI normal form
  std::shared_ptr<const MapLoader> under_;
  mutable std::mutex extracted_lock_;
  // By the entry of `map_` (nodes keep their address); one per document.
  mutable std::unordered_map<const LoadedDocument*, std::shared_ptr<const syntax::ContextValue>>
      extracted_;
};

// An IRI context reference or one already in hand.
struct ContextReference {
  std::optional<std::string> iri;
  LoadedContext loaded;
};

Result<LoadedContext, ContextLoadError> load_document_v2(const ContextReference& reference,
                                                         const MapLoader& loader);

}  // namespace quorv::jsonld_v2::core
