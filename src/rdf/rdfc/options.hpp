#pragma once
// The canonicalization options record, read from a JSON object (by key) or a
// JSON array of eight elements (by position), and written back for details.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "json/json.hpp"
#include "util/result.hpp"

namespace quorv::rdf::rdfc {

inline constexpr std::string_view kNQuadsFormat = "application/n-quads";

// Absent fields stay absent: error details echo only what the caller gave.
struct Options {
  std::string algorithm;
  std::optional<std::string> message_digest_algorithm;  // also read as "hashAlgorithm"
  std::optional<std::vector<std::pair<std::string, std::string>>> canonical_id_map;
  std::optional<std::string> input_format;
  std::optional<std::string> format;
  std::optional<double> max_work_factor;
  std::optional<double> max_deep_iterations;
  std::optional<bool> reject_urdna2015;
};

Result<Options, json::ReadError> read_canonize_options(const json::Json& value);
json::Json options_serialize(const Options& options);

}  // namespace quorv::rdf::rdfc
