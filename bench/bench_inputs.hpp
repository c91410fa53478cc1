#pragma once
// The shared benchmark documents, read from the suite folder beside the clone.

#include <fstream>
#include <sstream>
#include <string>

#include "json/json.hpp"

// JSON null when the file is missing or unreadable, so the caller can skip.
inline quorv::json::Json read_bench_json(const char* name) {
  std::ifstream in(std::string(QUORV_SHARED_DIR) + "/bench-inputs/" + name);
  std::ostringstream s;
  s << in.rdbuf();
  auto parsed = quorv::json::parse(s.str());
  return parsed ? std::move(*parsed) : quorv::json::Json();
}
