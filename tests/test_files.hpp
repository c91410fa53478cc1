#pragma once
// Reading the files the tests and runners take from the shared folder: the
// whole text, or the JSON value (strict reader); none when absent or unreadable.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "json/json.hpp"

namespace quorv::test_files {

inline std::optional<std::string> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::optional<json::Json> read_json(const std::filesystem::path& path) {
  auto text = read_file(path);
  if (!text) return std::nullopt;
  auto parsed = json::parse(*text);
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

// The public suites live beside the clone, not in it. When `file` under
// `suite` is absent, says so naming the suite's folder (or the file, when the
// folder is there) for the runner's skip (exit 77).
inline bool report_absent(const std::filesystem::path& suite, const std::filesystem::path& file) {
  if (std::filesystem::exists(suite / file)) return false;
  const auto named = std::filesystem::is_directory(suite) ? suite / file : suite;
  std::printf("%s not found: skipped\n", named.string().c_str());
  return true;
}

}  // namespace quorv::test_files
