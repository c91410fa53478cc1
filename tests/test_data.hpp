#pragma once
// Where the tests find their documents: the project's own under data/ and
// tests/data/ (always there: a missing one is a fault of the checkout and
// fails the test), and the public suites in the shared folder beside the
// clone (absent in a lone clone: the tests that read them skip, naming it).

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "test_files.hpp"

namespace quorv::test_data {

inline std::filesystem::path own(std::string_view relative) {
  return std::filesystem::path(QUORV_SOURCE_DIR) / "data" / relative;
}

inline std::filesystem::path test_file(std::string_view relative) {
  return std::filesystem::path(QUORV_SOURCE_DIR) / "tests" / "data" / relative;
}

inline json::Json json_at(const std::filesystem::path& path) {
  auto doc = test_files::read_json(path);
  if (!doc) throw std::runtime_error("cannot read " + path.string() + " as JSON");
  return std::move(*doc);
}

// data/credential.jsonld, data/presentation-10.jsonld, data/payload-1k.json.
inline json::Json own_json(std::string_view name) { return json_at(own(name)); }

inline std::filesystem::path shared() { return QUORV_SHARED_DIR; }

// A public suite's folder, e.g. suite("jose") or suite("bbs-2020/upstream").
inline std::filesystem::path suite(std::string_view relative) {
  return shared() / "testsuites" / relative;
}

// The skip message of a test whose public folder is absent.
inline std::string not_found(const std::filesystem::path& folder) {
  return folder.string() + " not found";
}

// The same for a file under the folder: names the folder when it is absent.
inline std::string not_found(const std::filesystem::path& folder,
                             const std::filesystem::path& relative) {
  return not_found(std::filesystem::is_directory(folder) ? folder / relative : folder);
}

// The skip message of a test that reads `relative` under testsuites/: names
// the first part of its path that is absent (the suite's folder, or a file
// some of its folders derive), and is empty when the file is there.
inline std::string absent(std::string_view relative) {
  std::filesystem::path path = shared() / "testsuites";
  for (const auto& part : std::filesystem::path(relative)) {
    path /= part;
    if (!std::filesystem::exists(path)) return not_found(path);
  }
  return {};
}

}  // namespace quorv::test_data
