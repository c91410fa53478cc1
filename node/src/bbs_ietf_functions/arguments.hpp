#pragma once
// The IETF BBS functions' own argument forms: optional Buffers, messages as
// strings (their UTF-8) or Uint8Arrays, the ciphersuite text and the object
// of disclosed messages.

#include <node_api.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "schemes/bbs_ietf/bbs_ietf.hpp"
#include "util/codecs.hpp"

namespace quorv::node::bbs_ietf_functions {

// undefined or null: absent; otherwise a Uint8Array.
std::optional<Bytes> js_to_optional_bytes(napi_env env, napi_value value);

// An array of strings or Uint8Arrays. More than the scheme's maximum of
// messages is thrown as `prefix` + the core's count error of kind `kind`
// before any element is read.
std::vector<Bytes> js_to_messages(napi_env env, napi_value value, const std::string& prefix,
                                  bbs_ietf::BbsIetfError (*kind)(std::string));

// Exactly "SHAKE-256" selects SHAKE-256; anything else, or nothing, SHA-256.
bbs_ietf::Ciphersuite js_to_ciphersuite(napi_env env, napi_value value);

// disclosedMessages as converted: whether it is a JSON object, and its members
// (name, message octets) in enumeration order; a value that is neither a
// string nor a Uint8Array is the empty message.
struct DisclosedMessages {
  bool is_object = false;
  std::vector<std::pair<std::string, Bytes>> members;
};
DisclosedMessages js_to_disclosed_messages(napi_env env, napi_value value);

}  // namespace quorv::node::bbs_ietf_functions
