/*
 * Parses an action's payload, reads typed members from it and builds the error texts the actions
 * share. An action parses first and then passes the parsed value to the readers, which return
 * either the value or a ready FacadeError. Required readers fail on an absent or mistyped member,
 * while optional ones treat both as not given. Other helpers write members and results back to
 * JSON text and put the action's name before a cause.
 */
#include "facade/payload.hpp"

#include <exception>

#include "json/duplicate_member.hpp"

namespace quorv::facade {
namespace {

// Without a kind the text is "missing 'key'"; with "array" it becomes "missing 'reveal' array".
// Callers also use it for a member that is present but of the wrong type.
FacadeError missing(std::string_view name, std::string_view kind = {}) {
  std::string text = "missing '";
  text += name;
  text += '\'';
  if (!kind.empty()) {
    text += ' ';
    text += kind;
  }
  return FacadeError::error(std::move(text));
}

// Sums the lengths first so the three parts are appended with a single reservation. The views need
// to live only for the call, as the result owns its text.
std::string joined(std::string_view a, std::string_view b, std::string_view c) {
  std::string out;
  out.reserve(a.size() + b.size() + c.size());
  out += a;
  out += b;
  out += c;
  return out;
}

}  // namespace

FacadeResult<json::Json> parse_payload(std::string_view text) {
  auto value = json::parse(text, kPayloadMaxDepth);
  if (!value.ok())
    return make_err(FacadeError::error("failed to parse options: " + value.error().display()));
  return std::move(value).value();
}

FacadeResult<std::string> require_payload_str(const json::Json& payload, std::string_view name) {
  const json::Json* member = json::member(payload, name);
  if (member == nullptr || !member->is_string()) return make_err(missing(name));
  return member->get<std::string>();
}

std::optional<std::string> optional_payload_str(const json::Json& payload, std::string_view name) {
  const json::Json* member = json::member(payload, name);
  if (member == nullptr || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

// The member name is used only for the error text; the caller has already fetched the value. This
// lets the required and optional hex readers report a bad value in the same words.
FacadeResult<Bytes> decode_hex_field(std::string_view name, std::string_view text) {
  auto bytes = codec::hex_decode(text);
  if (!bytes.ok())
    return make_err(
        FacadeError::error(joined("failed to decode ", name, " hex: ") + bytes.error()));
  return std::move(bytes).value();
}

FacadeResult<Bytes> require_hex(const json::Json& payload, std::string_view name) {
  std::string text = QUORV_TRY(require_payload_str(payload, name));
  return decode_hex_field(name, text);
}

// Has three outcomes: no string gives success with an empty optional, valid hex gives the bytes,
// and a string that is not hex is an error rather than being treated as absent.
FacadeResult<std::optional<Bytes>> optional_hex(const json::Json& payload, std::string_view name) {
  const json::Json* member = json::member(payload, name);
  if (member == nullptr || !member->is_string()) return std::optional<Bytes>();
  // Borrows the string inside the payload instead of copying it, which is fine because the payload
  // outlives the decoding.
  Bytes bytes = QUORV_TRY(decode_hex_field(name, member->get_ref<const std::string&>()));
  return std::optional<Bytes>(std::move(bytes));
}

FacadeResult<Bytes> require_base64(const json::Json& payload, std::string_view name) {
  std::string text = QUORV_TRY(require_payload_str(payload, name));
  auto bytes = codec::base64_decode(text);
  if (!bytes)
    return make_err(
        FacadeError::error("failed to decode " + std::string(name) + ": " + bytes.error()));
  return std::move(bytes).value();
}

// The returned pointer refers into the payload, so the payload must stay alive and unchanged while
// the caller uses it. The same holds for require_object.
FacadeResult<const json::Json*> require_array(const json::Json& payload, std::string_view name) {
  const json::Json* member = json::member(payload, name);
  if (member == nullptr || !member->is_array()) return make_err(missing(name, "array"));
  return member;
}

FacadeResult<const json::Json*> require_object(const json::Json& payload, std::string_view name) {
  const json::Json* member = json::member(payload, name);
  if (member == nullptr || !member->is_object()) return make_err(missing(name, "object"));
  return member;
}

std::optional<std::uint64_t> as_unsigned(const json::Json& value) {
  // The reader keeps non-negative integers unsigned; "-0", fractions and
  // exponents are not integers from 0 to 2^64-1 here.
  if (!value.is_number_unsigned()) return std::nullopt;
  return value.get<std::uint64_t>();
}

// A wrong type, a negative number or a fraction gives the same "missing" text as an absent member,
// since as_unsigned reports them all as no value.
FacadeResult<std::uint64_t> require_unsigned(const json::Json& payload, std::string_view name) {
  const json::Json* member = json::member(payload, name);
  std::optional<std::uint64_t> n = member ? as_unsigned(*member) : std::nullopt;
  if (!n) return make_err(missing(name));
  return *n;
}

FacadeResult<std::vector<std::uint64_t>> require_index_list(const json::Json& payload,
                                                            std::string_view name) {
  const json::Json* array = QUORV_TRY(require_array(payload, name));
  std::vector<std::uint64_t> out;
  out.reserve(array->size());
  for (const auto& element : *array) {
    std::optional<std::uint64_t> n = as_unsigned(element);
    // The first bad element ends the reading, and the number of items accepted so far is its
    // zero-based position: for [4, 9, -1] two are stored, so the message names item 2.
    if (!n)
      return make_err(FacadeError::error(
          joined("invalid '", name, "' item ") + std::to_string(out.size()) + ": " +
          json::describe_unexpected(element) +
          ", expected an index (a whole number from 0 to 18446744073709551615)"));
    out.push_back(*n);
  }
  return out;
}

// An explicit null and an absent member give the same text, so the receiving operation cannot tell
// them apart and has to refuse null itself where a value is needed.
std::string member_json_text(const json::Json& payload, std::string_view name) {
  const json::Json* member = json::member(payload, name);
  return member ? json::to_string(*member) : std::string("null");
}

// The text is returned unchanged on success; it is scanned, not rewritten. A payload such as
// {"a":1,"a":2} is refused instead of one of the two values being picked.
FacadeResult<std::string> verified_text(std::string_view action, std::string text) {
  // The host reads the text after us, and its reader may keep either value.
  if (auto repeated = json::repeated_member(text))
    return make_err(command_failed(action, "payload: " + repeated->display()));
  return text;
}

// A throw from the writer becomes an ordinary error value here, so it reaches the host as an
// action error and not as a fault.
FacadeResult<std::string> write_result(const json::Json& value) {
  try {
    return json::to_string(value);
  } catch (const std::exception& e) {
    return make_err(FacadeError::error(std::string("failed to serialize result: ") + e.what()));
  }
}

// For example, action "jose_decrypt" and cause "bad tag" give "jose_decrypt failed: bad tag".
// failed_as relies on this pattern for the errors of the core operations.
FacadeError command_failed(std::string_view action, std::string_view cause) {
  return FacadeError::error(joined(action, " failed: ", cause));
}

FacadeError command_v2_failed(std::string_view action, std::string_view cause) {
  return FacadeError::error(joined(action, " (v2) failed: ", cause));
}

FacadeError command_parse_options(std::string_view action, std::string_view cause) {
  return FacadeError::error(joined(action, " parse options: ", cause));
}

FacadeError command_serialize(std::string_view action, std::string_view cause) {
  return FacadeError::error(joined(action, " serialize: ", cause));
}

}  // namespace quorv::facade
