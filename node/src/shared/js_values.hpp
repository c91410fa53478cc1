#pragma once
// Reading and making the plain JavaScript values the members take and give:
// strings, bytes, unsigned 32-bit integers and arrays of them. Readers throw
// CallError with the status of the failed step.

#include <node_api.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/codecs.hpp"

namespace quorv::node {

bool is_nullish(napi_env env, napi_value value);

// "StringExpected" for another type.
std::string js_to_string(napi_env env, napi_value value);
napi_value make_string(napi_env env, std::string_view text);

// A Uint8Array (a Buffer is one), its bytes copied now: JavaScript may change
// or detach the buffer once the call returns. Another typed array: "InvalidArg"
// naming its element type.
Bytes js_to_bytes(napi_env env, napi_value value);
// An Array of Uint8Arrays: "Given napi value is not an array" otherwise.
std::vector<Bytes> js_to_byte_list(napi_env env, napi_value value);

// A whole number from 0 to 4294967295 ("InvalidArg" for any other number:
// Node-API alone would read 2^32 as 0, -1 as 4294967295, 1.5 as 1); a value
// that is not a number: "NumberExpected".
std::uint32_t js_to_u32(napi_env env, napi_value value);
std::vector<std::uint32_t> js_to_u32_list(napi_env env, napi_value value);

// A new Buffer holding a copy of the bytes.
napi_value make_buffer(napi_env env, ByteView bytes);

}  // namespace quorv::node
