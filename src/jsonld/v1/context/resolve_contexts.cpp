/*
 * Turns an "@context" value into a flat, ordered list of the documents to apply, loading URLs on
 * the way. resolve_contexts sends each entry through one lambda, which tries the caller's context
 * cache, the URLs already met in this call and the session's stored documents, and only then
 * resolve_url. That function picks between the process-wide store and a plain load through
 * fetch_context. References in a loaded document are made absolute before it is stored, so a later
 * use needs nothing but the document and its base. Results are raw pointers, kept valid by an
 * owner or, for inline entries, by the caller's own value.
 */
#include "jsonld/v1/context/resolve_contexts.hpp"

#include <unordered_map>

#include "document_loader/document_loader.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/processed_cache.hpp"

namespace quorv::jsonld {

using json::Json;

void absolutize_context_urls(Json& value, const std::string& base) {
  if (!value.is_object()) return;
  auto it = value.find("@context");
  if (it == value.end()) return;
  Json& c = *it;
  if (c.is_string()) {
    c = resolve_against_base(std::string_view(base), c.get_ref<const std::string&>());
  } else if (c.is_array()) {
    for (Json& item : c) {
      if (item.is_string()) {
        item = resolve_against_base(std::string_view(base), item.get_ref<const std::string&>());
      } else if (item.is_object()) {
        // The item is itself a context, not an object that holds one, so it is wrapped for the
        // recursive call, which looks for an "@context" member. It is moved in and back out, so
        // nothing is copied.
        Json wrapper = Json::object();
        wrapper["@context"] = std::move(item);
        absolutize_context_urls(wrapper, base);
        item = std::move(wrapper["@context"]);
      }
    }
  } else if (c.is_object()) {
    // An import is read against the document it stands in, as a reference is.
    if (auto import = c.find("@import"); import != c.end() && import->is_string())
      *import = resolve_against_base(std::string_view(base), import->get_ref<const std::string&>());
    // Members are treated as term definitions: in {"name": {"@context": "a.jsonld"}} the scoped
    // reference gets the same base. A member without an "@context" returns at once.
    for (auto& [key, member] : c.items()) absolutize_context_urls(member, base);
  }
}

namespace {

JsonLdError loader_error(const std::string& display) {
  return JsonLdError::build("load document failed. error: " + display,
                            ErrorName::DocumentLoaderError)
      .with_code(ErrorCode::LoadingRemoteContextFailed);
}

// Loads `url` and builds {"@context": ...} with absolute references.
JsonLdResult<ResolvedDocument> fetch_context(const std::string& url,
                                             const ProcessingOptions& options) {
  if (!options.document_loader)
    return make_err(loader_error(document_loader::LoadError{"no document loader"}.display()));
  // The loader's document is shared; only its "@context" is copied, once per
  // session, since references in it are made absolute.
  document_loader::SharedLoadResult loaded = options.document_loader->load_shared(url);
  if (!loaded) return make_err(loader_error(loaded.error().display()));
  const Json* document = loaded->document.get();
  // Declared outside the branch because document may point at it until the end of the function.
  Json parsed_text;
  // A document that arrives as JSON text is parsed once. Text that parses to yet another string
  // fails the object check below.
  if (document->is_string()) {
    auto parsed = json::parse(document->get_ref<const std::string&>());
    if (!parsed) {
      Json details = Json::object();
      details[url] = *document;
      return make_err(JsonLdError::build("failed to decode string json context: error: " +
                                             parsed.error().display(),
                                         ErrorName::InvalidUrl, std::move(details))
                          .with_code(ErrorCode::LoadingRemoteContextFailed));
    }
    parsed_text = std::move(*parsed);
    document = &parsed_text;
  }
  if (!document->is_object()) {
    Json details = Json::object();
    details["context"] = *document;
    return make_err(JsonLdError::build("expected context to be object", ErrorName::InvalidUrl,
                                       std::move(details))
                        .with_code(ErrorCode::InvalidRemoteContext));
  }
  auto it = document->find("@context");
  if (it == document->end()) {
    Json details = Json::object();
    details["context"] = *document;
    return make_err(JsonLdError::build("expected context to hold @context", ErrorName::InvalidUrl,
                                       std::move(details))
                        .with_code(ErrorCode::InvalidRemoteContext));
  }
  auto c = std::make_shared<Json>(Json::object());
  (*c)["@context"] = *it;
  // The base is the document_url reported by the loader, not the requested url, so relative
  // references follow the address of the document itself.
  std::string base = loaded->document_url;
  absolutize_context_urls(*c, base);
  return ResolvedDocument{std::move(c), std::move(base)};
}

// An embedded document is resolved once per process: every session then
// holds the same document, and so meets the same keys in the shared cache.
JsonLdResult<ResolvedDocument> resolve_url(const std::string& url,
                                           const ProcessingOptions& options) {
  if (!may_share(options) || !options.document_loader->serves_embedded(url))
    return fetch_context(url, options);
  ProcessedContextCache& shared = shared_processed_contexts();
  if (std::optional<ResolvedDocument> found = shared.document(url)) return std::move(*found);
  ResolvedDocument resolved = QUORV_TRY(fetch_context(url, options));
  // Set before the document is stored, so that sessions finding it later see the flag too.
  resolved.embedded = true;
  // Returns what the store hands back, not the local copy, so that callers hold the stored
  // document.
  return shared.share_document(url, std::move(resolved));
}

void note_foreign(const ProcessingOptions& options) {
  if (options.foreign_sources) ++*options.foreign_sources;
}

// An array is spread into one result per item. The items point into the array and share its owner,
// so any one of them keeps the whole array alive; an empty array adds nothing.
void push_value(std::vector<ResolvedContext>& out, std::shared_ptr<const Json> value, bool remote,
                std::optional<std::string> base) {
  if (value->is_array()) {
    for (const Json& item : *value) out.push_back({&item, value, remote, base});
  } else {
    out.push_back({value.get(), value, remote, std::move(base)});
  }
}

}  // namespace

JsonLdResult<std::vector<ResolvedContext>> resolve_contexts(const Json& context_value,
                                                            const std::optional<std::string>& base,
                                                            const ProcessingOptions& options) {
  std::vector<ResolvedContext> out;
  // A URL named again is no cycle (only a context being dereferenced can
  // include itself, and nesting bounds that): it is applied again from what
  // was loaded for it, and the limit counts distinct URLs.
  std::unordered_map<std::string, std::size_t> visited;
  auto one = [&](const Json& entry) -> JsonLdResult<void> {
    if (entry.is_null() || entry.is_object()) {
      // There is no owner here: the pointer leads into context_value, which must outlive the
      // returned list and stay unchanged.
      out.push_back({&entry, nullptr, false, std::nullopt});
      return {};
    }
    if (!entry.is_string())
      return make_err(JsonLdError::build("Invalid JSON-LD syntax; @context must be an object",
                                         ErrorName::SyntaxError, entry)
                          .with_code(ErrorCode::InvalidLocalContext));
    const std::string& text = entry.get_ref<const std::string&>();
    // The cache is asked with the text as written, before it is resolved against base. A hit is
    // not entered in visited, so it does not count toward the URL limit.
    if (options.context_cache) {
      if (std::optional<Json> found = options.context_cache->lookup(text)) {
        note_foreign(options);
        push_value(out, std::make_shared<const Json>(std::move(*found)), false, std::nullopt);
        return {};
      }
    }
    std::string url = resolve_against_base(base, text);
    if (auto seen = visited.find(url); seen != visited.end()) {
      // Found by index because out may reallocate as it grows. The earlier result is copied whole,
      // and foreign sources are not counted a second time.
      ResolvedContext again = out[seen->second];
      out.push_back(std::move(again));
      return {};
    }
    // With 11 URLs visited, a twelfth distinct one fails here; a repeated one has already returned
    // above.
    if (visited.size() >= kMaxContextUrls)
      return make_err(JsonLdError::build("Maximum number of @context URLs exceeded",
                                         ErrorName::ContextUrlError, Json::object())
                          .with_code(ErrorCode::ContextOverflow));
    // out.size() is the index the push_back below will fill, as nothing is appended in between. If
    // loading fails, the whole call fails and the entry is never read.
    visited.emplace(url, out.size());
    std::optional<ResolvedDocument> resolved;
    if (options.processed_contexts) resolved = options.processed_contexts->document(url);
    if (!resolved) {
      resolved = QUORV_TRY(resolve_url(url, options));
      if (options.processed_contexts) options.processed_contexts->store_document(url, *resolved);
    }
    if (!resolved->embedded) note_foreign(options);
    out.push_back(
        {resolved->document.get(), resolved->document, true, resolved->base, resolved->embedded});
    return {};
  };
  if (context_value.is_array()) {
    for (const Json& entry : context_value) QUORV_TRY_VOID(one(entry));
  } else {
    QUORV_TRY_VOID(one(context_value));
  }
  return out;
}

}  // namespace quorv::jsonld
