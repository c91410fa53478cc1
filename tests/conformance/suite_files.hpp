#pragma once
// What the conformance runners share: reading the suite's files, its JSON
// documents keyed by their URLs, and closing the network to everything else.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "test_files.hpp"

namespace quorv::conformance {

using test_files::read_file;
using test_files::read_json;

// Every JSON document under the suite's folders, keyed by its URL under the
// suite's base. A missing folder has none.
inline document_loader::DocumentMap suite_documents(const std::filesystem::path& suite,
                                                    const std::string& base_iri,
                                                    const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  document_loader::DocumentMap docs;
  for (const auto& folder : folders) {
    fs::path dir = suite / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& file : fs::recursive_directory_iterator(dir)) {
      auto ext = file.path().extension().string();
      if (!file.is_regular_file() || (ext != ".jsonld" && ext != ".json")) continue;
      auto doc = read_json(file.path());
      if (!doc) continue;
      docs[base_iri + fs::relative(file.path(), suite).generic_string()] = std::move(*doc);
    }
  }
  return docs;
}

// Every document comes from the suite folder or the local server: a stray
// fetch must fail at once, locally.
inline void close_network() {
  for (const char* var : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
    setenv(var, "http://127.0.0.1:9", 1);
  }
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  setenv("NO_PROXY", "127.0.0.1,localhost", 1);
}

}  // namespace quorv::conformance
