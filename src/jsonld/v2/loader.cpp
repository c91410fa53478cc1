#include "jsonld/v2/loader.hpp"

#include <cstdio>

#include "jsonld/v2/syntax/value.hpp"
#include "util/iri.hpp"

namespace quorv::jsonld_v2 {
namespace {

core::LoadedDocument make_document(const std::string& url, syntax::Value value) {
  core::LoadedDocument doc;
  doc.url = url;
  doc.document = std::make_shared<const syntax::Value>(std::move(value));
  return doc;
}

}  // namespace

std::string iri_error_debug(std::string_view text) {
  std::string out = "InvalidIri(\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out + "\")";
}

const EngineLoader& preloaded_documents() {
  // Never destroyed: threads may still use it while the process exits.
  static const EngineLoader& loader = *new EngineLoader([] {
    auto map = std::make_shared<core::MapLoader>();
    for (auto& [url, value] : document_loader::load_embedded_documents()) {
      if (!iri::is_valid_iri(url)) continue;
      auto tree = syntax::from_json(value);
      if (!tree) continue;
      map->insert(url, make_document(url, std::move(*tree)));
    }
    return EngineLoader{std::move(map), std::make_shared<context::ProcessedCache>()};
  }());
  return loader;
}

Result<EngineLoader, DriverError> build_document_loader(const CallerContexts& contexts) {
  const EngineLoader& preloaded = preloaded_documents();
  // Even without caller documents a session keeps its own results: what an
  // input's inline contexts yield must not be held by the process's cache.
  if (contexts.empty())
    return EngineLoader{preloaded.map,
                        std::make_shared<context::ProcessedCache>(1024, preloaded.cache.get())};
  auto map = std::make_shared<core::MapLoader>(preloaded.map);
  for (const auto& [url, value] : contexts) {
    if (!iri::is_valid_iri(url))
      return make_err(DriverError{"invalid context URL " + url + ": " + iri_error_debug(url)});
    auto tree = syntax::from_json(value);
    if (!tree) return make_err(DriverError{"parse context " + url + ": recursion limit exceeded"});
    map->insert(url, make_document(url, std::move(*tree)));
  }
  // Results made from embedded documents alone are read from, and added to,
  // the process's cache, unless a caller's document stands for an embedded one.
  bool overrides = false;
  for (const auto& entry : contexts) overrides = overrides || preloaded.map->load(entry.first);
  return EngineLoader{std::move(map), std::make_shared<context::ProcessedCache>(
                                          1024, overrides ? nullptr : preloaded.cache.get())};
}

std::shared_ptr<const Result<EngineLoader, DriverError>> session_loader(
    const jsonld::Session& session) {
  std::shared_ptr<const SessionLoader> slot = session.second_engine_loader([&session] {
    return std::make_shared<const SessionLoader>(
        SessionLoader{build_document_loader(session.caller_documents())});
  });
  return {slot, &slot->built};
}

}  // namespace quorv::jsonld_v2
