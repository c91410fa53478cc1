#pragma once
// The credentials and bbs contexts for tests, until the loader's embedded
// table holds them: read from the shared reference copies.

#include <fstream>
#include <sstream>
#include <string>

#include "document_loader/document_loader.hpp"

namespace quorv::jsonld {

// Adds the documents that the embedded table lacks; false when a reference
// copy is needed but missing.
inline bool add_published_contexts(document_loader::DocumentMap& docs) {
  const std::pair<const char*, const char*> files[] = {
      {"https://www.w3.org/2018/credentials/v1", "credentials-v1.jsonld"},
      {"https://w3id.org/security/bbs/v1", "security-bbs-v1.jsonld"},
  };
  document_loader::DocumentMap embedded = document_loader::load_embedded_documents();
  for (const auto& [url, file] : files) {
    if (embedded.count(url)) continue;
    std::ifstream in(std::string(QUORV_SHARED_DIR) + "/contexts/" + file);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = json::parse(text.str());
    if (!parsed) return false;
    docs[url] = std::move(*parsed);
  }
  return true;
}

}  // namespace quorv::jsonld
