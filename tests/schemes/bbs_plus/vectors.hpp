#pragma once
// Reading the published BBS+ 2020 vectors (shared/testsuites/bbs-2020).

#include <optional>
#include <string>

#include "json/json.hpp"
#include "test_files.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_test {

inline std::optional<json::Json> read_json_file(const std::string& path) {
  return test_files::read_json(path);
}

inline Bytes hex(const json::Json& v) { return codec::hex_decode(v.get<std::string>()).value(); }
inline Bytes b58(const json::Json& v) { return codec::base58_decode(v.get<std::string>()).value(); }
inline Bytes b64(const json::Json& v) { return codec::base64_decode(v.get<std::string>()).value(); }

}  // namespace quorv::bbs_test
