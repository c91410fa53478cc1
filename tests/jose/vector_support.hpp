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
