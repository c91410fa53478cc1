#pragma once
// Reading the payload value and its members, with the texts every action
// shares ("missing '...'", "failed to decode ... hex: ...").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "facade/facade_error.hpp"
#include "json/json.hpp"
#include "json/member.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::facade {

template <class T>
using FacadeResult = Result<T, FacadeError>;

// Payloads, as values or as records, nest at most 128 levels (the outer
// bracket counting as the first); the 129th fails "recursion limit exceeded".
inline constexpr int kPayloadMaxDepth = 128;

// The whole payload text as one JSON value; "failed to parse options: ..." otherwise.
FacadeResult<json::Json> parse_payload(std::string_view text);

// A JSON string member; "missing 'name'" for anything else.
FacadeResult<std::string> require_payload_str(const json::Json& payload, std::string_view name);
// A JSON string member, or nothing (absent, null and other types alike).
std::optional<std::string> optional_payload_str(const json::Json& payload, std::string_view name);

FacadeResult<Bytes> decode_hex_field(std::string_view name, std::string_view text);
FacadeResult<Bytes> require_hex(const json::Json& payload, std::string_view name);
// Decoded only when the member is a JSON string.
FacadeResult<std::optional<Bytes>> optional_hex(const json::Json& payload, std::string_view name);
// Standard base64; "failed to decode name: ..." when it does not decode.
FacadeResult<Bytes> require_base64(const json::Json& payload, std::string_view name);

// "missing 'name' array" / "missing 'name' object" when of another kind.
FacadeResult<const json::Json*> require_array(const json::Json& payload, std::string_view name);
FacadeResult<const json::Json*> require_object(const json::Json& payload, std::string_view name);

// A JSON integer from 0 to 2^64-1; "missing 'name'" otherwise.
FacadeResult<std::uint64_t> require_unsigned(const json::Json& payload, std::string_view name);
std::optional<std::uint64_t> as_unsigned(const json::Json& value);

// An array member of indexes, each an integer from 0 to 2^64-1, in array
// order: "missing 'name' array" for another kind, "invalid 'name' item {i}:
// ..., expected an index (a whole number from 0 to 18446744073709551615)"
// for any other element (a fraction, a negative, a larger number, ...).
FacadeResult<std::vector<std::uint64_t>> require_index_list(const json::Json& payload,
                                                            std::string_view name);

// The member written as compact JSON text; "null" when absent.
std::string member_json_text(const json::Json& payload, std::string_view name);

// A verified payload or decrypted plaintext as the action hands it out. Its
// JSON must not repeat a member name: "{action} failed: payload: invalid JSON:
// duplicate member ...". Text that is no JSON passes unchanged.
FacadeResult<std::string> verified_text(std::string_view action, std::string text);

// The JSON writer's text; "failed to serialize result: ..." should it throw.
FacadeResult<std::string> write_result(const json::Json& value);

// "{action} failed: {cause}" and the other patterns of action errors.
FacadeError command_failed(std::string_view action, std::string_view cause);
FacadeError command_v2_failed(std::string_view action, std::string_view cause);
FacadeError command_parse_options(std::string_view action, std::string_view cause);
FacadeError command_serialize(std::string_view action, std::string_view cause);

// A core outcome, its error's display text put behind "{action} failed: ".
// A JSON-LD error's code goes with it.
template <class T, class E>
FacadeResult<T> failed_as(std::string_view action, Result<T, E> outcome) {
  if (!outcome.ok()) {
    FacadeError error = command_failed(action, outcome.error().display());
    if constexpr (requires { outcome.error().error_code(); })
      return make_err(std::move(error).with_jsonld_code(outcome.error().error_code()));
    return make_err(std::move(error));
  }
  return std::move(outcome).value();
}

}  // namespace quorv::facade
