#pragma once
// Option records given as plain JavaScript objects, read field by field in
// the record's declaration order. A record is an object (no array, function
// or revoked Proxy: "ObjectExpected" otherwise). A field reading as undefined
// (a missing property included) is absent; null is a value and must have the
// field's type. A missing required field fails "Missing field `x`"
// ("InvalidArg"); a field that does not convert fails with the converter's
// message followed by " on Record.field", keeping the converter's status.
// Other properties are ignored.

#include <node_api.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "shared/call_error.hpp"
#include "util/codecs.hpp"

namespace quorv::node {

class JsRecord {
 public:
  // `record`: the record's name in messages ("DeriveProofOptions"). Throws
  // CallError when `object` is no object.
  JsRecord(napi_env env, napi_value object, std::string_view record);

  // The field's value, or nullptr when it reads as undefined.
  napi_value field(std::string_view name) const;

  json::Json json(std::string_view name) const;
  std::optional<json::Json> optional_json(std::string_view name) const;
  std::optional<std::string> optional_text(std::string_view name) const;
  Bytes bytes(std::string_view name) const;
  std::vector<Bytes> byte_list(std::string_view name) const;
  // The field read as the record `record` of its own; absent when undefined.
  std::optional<JsRecord> optional_record(std::string_view name, std::string_view record) const;

  // body()'s failures with " on Record.field" added.
  template <class Body>
  auto on_field(std::string_view name, Body body) const;
  // `read(env, value)` of the field's value, as on_field.
  template <class Read>
  auto converted(std::string_view name, napi_value value, Read read) const {
    return on_field(name, [&] { return read(env_, value); });
  }

 private:
  napi_value required(std::string_view name) const;
  [[noreturn]] void refuse_field(std::string_view name, const CallError& error) const;

  napi_env env_;
  napi_value object_;
  std::string record_;
};

// Readers of a member's argument (MemberArgs::read) that is an option record:
// its refusal names the member and the argument, while its fields' refusals
// name the field.
struct RecordArgument {
  std::string_view record;
  JsRecord operator()(napi_env env, napi_value value) const;
};
// undefined or null: no record.
struct OptionalRecordArgument {
  std::string_view record;
  std::optional<JsRecord> operator()(napi_env env, napi_value value) const;
};

template <class Body>
auto JsRecord::on_field(std::string_view name, Body body) const {
  try {
    return body();
  } catch (const CallError& error) {
    refuse_field(name, error);
  }
}

}  // namespace quorv::node
