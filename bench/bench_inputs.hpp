#pragma once
// The benchmark documents: the project's own, under data/.

#include <fstream>
#include <sstream>
#include <string>

#include "json/json.hpp"

// The file's text; empty when it is missing or unreadable.
inline std::string read_bench_text(const char* name) {
  std::ifstream in(std::string(QUORV_DATA_DIR) + "/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// JSON null when the file is missing or unreadable, so the caller can skip.
inline quorv::json::Json read_bench_json(const char* name) {
  auto parsed = quorv::json::parse(read_bench_text(name));
  return parsed ? std::move(*parsed) : quorv::json::Json();
}
