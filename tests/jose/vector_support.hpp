#pragma once
// Loading the public JOSE / SD-JWT vectors and checking expected errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "json/json.hpp"
#include "test_data.hpp"

namespace quorv::testing {

inline std::optional<json::Json> load_vectors(const std::string& relative) {
  return test_files::read_json(test_data::suite(relative));
}

// `var` is the JSON of `relative` under testsuites/: the test skips, naming
// what is absent, when the file is not there, and fails when it does not read.
#define QUORV_LOAD_VECTORS_OR_SKIP(var, relative)                                         \
  ::quorv::json::Json var;                                                                \
  if (const std::string absent_ = ::quorv::test_data::absent(relative); !absent_.empty()) \
    GTEST_SKIP() << absent_;                                                              \
  if (auto read_ = ::quorv::testing::load_vectors(relative))                              \
    var = std::move(*read_);                                                              \
  else                                                                                    \
    FAIL() << ::quorv::test_data::suite(relative).string() << " does not read as JSON"

// Checks `display` against an expected error record {display | display_starts_with,
// display_contains}.
inline void expect_error_text(const json::Json& expected, const std::string& display,
                              const std::string& id) {
  if (expected.contains("display")) {
    EXPECT_EQ(display, expected["display"].get<std::string>()) << id;
  }
  if (expected.contains("display_starts_with")) {
    EXPECT_EQ(display.rfind(expected["display_starts_with"].get<std::string>(), 0), 0u)
        << id << ": " << display;
  }
  if (expected.contains("display_contains")) {
    for (const auto& part : expected["display_contains"]) {
      EXPECT_NE(display.find(part.get<std::string>()), std::string::npos) << id << ": " << display;
    }
  }
}

}  // namespace quorv::testing
