#pragma once
// The shared benchmark documents, read from the suite folder beside the clone.

#include <fstream>
#include <sstream>
#include <string>

#include "json/json.hpp"

// The file's text; empty when it is missing or unreadable.
inline std::string read_bench_text(const char* name) {
  std::ifstream in(std::string(QUORV_SHARED_DIR) + "/bench-inputs/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// JSON null when the file is missing or unreadable, so the caller can skip.
inline quorv::json::Json read_bench_json(const char* name) {
  auto parsed = quorv::json::parse(read_bench_text(name));
  return parsed ? std::move(*parsed) : quorv::json::Json();
}
