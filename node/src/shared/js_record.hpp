#pragma once
// Option records given as plain JavaScript objects, read field by field in
// the record's declaration order. A field reading as undefined (a missing
// property included) is absent; null is a value and must have the field's
// type. A missing required field fails "Missing field `x`" ("InvalidArg");
// a field that does not convert fails with the converter's message followed
// by " on Record.field", keeping the converter's status. Other properties
// are ignored.

#include <node_api.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "util/codecs.hpp"

namespace quorv::node {

class JsRecord {
 public:
  // `record`: the record's name in messages ("DeriveProofOptions").
  JsRecord(napi_env env, napi_value object, std::string_view record);

  // The field's value, or nullptr when it reads as undefined.
  napi_value field(std::string_view name) const;

  json::Json json(std::string_view name) const;
  std::optional<json::Json> optional_json(std::string_view name) const;
  std::optional<std::string> optional_text(std::string_view name) const;
  Bytes bytes(std::string_view name) const;
  std::vector<Bytes> byte_list(std::string_view name) const;

 private:
  napi_value required(std::string_view name) const;
  template <class Read>
  auto converted(std::string_view name, napi_value value, Read read) const;

  napi_env env_;
  napi_value object_;
  std::string record_;
};

}  // namespace quorv::node
