/*
 * Turns the JavaScript arguments of the IETF BBS functions into the bytes, message lists and
 * ciphersuite that the core takes. Two readers take the arguments in position order and hand each
 * to a converter for its type; js_to_message serves both the message lists and the disclosed
 * messages. Bad input leaves as a CallError, and the caller supplies the error kind for an
 * overlong list. The proof reader takes only the leading arguments and returns the argument reader
 * with them, so that its caller can read the rest.
 */
#include "bbs_ietf_functions/arguments.hpp"

#include "schemes/bbs_ietf/core.hpp"
#include "shared/call_error.hpp"
#include "shared/core_call.hpp"
#include "shared/js_values.hpp"

namespace quorv::node::bbs_ietf_functions {
namespace {

// A failed query counts as "no", so the caller can go on to test for other types. A Node Buffer
// passes because it is a Uint8Array; a Uint8ClampedArray has a different type and does not.
bool is_uint8_array(napi_env env, napi_value value) {
  bool typed = false;
  if (napi_is_typedarray(env, value, &typed) != napi_ok || !typed) return false;
  napi_typedarray_type type;
  std::size_t length = 0;
  if (napi_get_typedarray_info(env, value, &type, &length, nullptr, nullptr, nullptr) != napi_ok)
    return false;
  return type == napi_uint8_array;
}

Bytes utf8(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

std::optional<Bytes> js_to_optional_bytes(napi_env env, napi_value value) {
  // Null and undefined both mean "not given". An empty array is still a value and goes on to
  // js_to_bytes.
  if (is_nullish(env, value)) return std::nullopt;
  return js_to_bytes(env, value);
}

Bytes js_to_message(napi_env env, napi_value value) {
  if (is_uint8_array(env, value)) return js_to_bytes(env, value);
  napi_valuetype type;
  check(napi_typeof(env, value, &type), "Failed to get the type of a napi value");
  // Numbers, objects and other types are refused instead of being turned into strings, so what
  // gets signed is what the caller passed.
  if (type != napi_string)
    throw CallError::refused(
        napi_string_expected, "Expected a string or a Uint8Array",
        "expected a string or a Uint8Array, found " + describe_value(env, value));
  return utf8(js_to_string(env, value));
}

std::vector<Bytes> js_to_messages(napi_env env, napi_value value, const std::string& prefix,
                                  bbs_ietf::BbsIetfError (*kind)(std::string)) {
  // The limit itself is still accepted; one message more is refused. kind wraps the text in the
  // calling operation's error type before it is displayed.
  return read_list<Bytes>(env, value, js_to_message, [&](std::uint32_t length) {
    if (length > bbs_ietf::kMaxMessageCount)
      throw CallError::final_text(napi_generic_failure,
                                  prefix + kind(bbs_ietf::count_too_large(length)).display());
  });
}

bbs_ietf::Ciphersuite js_to_ciphersuite(napi_env env, napi_value value) {
  std::optional<std::string> name = js_to_optional_string(env, value);
  // The view points into name, which must therefore stay alive during the call. Without a name,
  // select_ciphersuite receives nullopt and makes the choice.
  return bbs_ietf::select_ciphersuite(name ? std::optional<std::string_view>(*name) : std::nullopt);
}

SignatureArgs read_signature_args(napi_env env, napi_callback_info info, const Member& member,
                                  bbs_ietf::BbsIetfError (*kind)(std::string)) {
  MemberArgs<5> args(env, info, member);
  const std::string prefix = std::string(member.name) + ": ";
  SignatureArgs out;
  out.first = args.read(0, js_to_bytes);
  out.second = args.read(1, js_to_bytes);
  out.header = args.read(2, js_to_optional_bytes);
  // read passes a converter only the environment and the value, so the lambda supplies the prefix
  // and the error kind.
  out.messages = args.read(
      3, [&](napi_env env, napi_value value) { return js_to_messages(env, value, prefix, kind); });
  out.suite = args.read(4, js_to_ciphersuite);
  return out;
}

ProofArgs read_proof_args(napi_env env, napi_callback_info info, const Member& member) {
  // The reader for all seven arguments moves into the result. Positions 0 to 3 are read here; 4 to
  // 6 are left to the caller.
  ProofArgs out{MemberArgs<7>(env, info, member), {}, {}, {}, {}};
  out.public_key = out.args.read(0, js_to_bytes);
  out.octets = out.args.read(1, js_to_bytes);
  out.header = out.args.read(2, js_to_optional_bytes);
  out.presentation_header = out.args.read(3, js_to_optional_bytes);
  return out;
}

DisclosedMessages js_to_disclosed_messages(napi_env env, napi_value value) {
  expect_object(env, value);
  // Each member is read once: a getter must not answer the check one message
  // and the proof another.
  DisclosedMessages out;
  for_each_own_member(env, value, [&](napi_value name, napi_value member, napi_valuetype) {
    // Values are converted before names are read as indexes, as every
    // argument is converted before any is checked.
    std::string text = js_to_string(env, name);
    Bytes message;
    try {
      message = js_to_message(env, member);
    } catch (const CallError& error) {
      // Adds the member's name to the error, so a bad value under "3" is reported at "index 3".
      throw error.at("index " + text);
    }
    auto index = bbs_ietf::parse_index(text);
    if (!index) throw CallError::final_text(napi_generic_failure, "invalid index: " + text);
    // Pairs are kept in the order the members are visited; nothing is sorted here.
    out.emplace_back(*index, std::move(message));
  });
  return out;
}

}  // namespace quorv::node::bbs_ietf_functions
