/*
 * Loads JSON test files and turns their encoded string fields into bytes.
 */
#pragma once
// Reading the published BBS+ 2020 vectors (shared/testsuites/bbs-2020).

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "json/json.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_test {

// An unreadable file and malformed JSON both give nullopt, so the caller cannot tell them apart.
inline std::optional<json::Json> read_json_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = json::parse(text.str());
  if (!parsed) return std::nullopt;
  return std::move(parsed).value();
}

// These three take the decoded value without testing for failure, so they are for fields known to
// be well-formed strings.
inline Bytes hex(const json::Json& v) { return codec::hex_decode(v.get<std::string>()).value(); }
inline Bytes b58(const json::Json& v) { return codec::base58_decode(v.get<std::string>()).value(); }
inline Bytes b64(const json::Json& v) { return codec::base64_decode(v.get<std::string>()).value(); }

}  // namespace quorv::bbs_test
