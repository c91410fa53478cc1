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
#include "shared/call_args.hpp"
#include "util/codecs.hpp"

namespace quorv::node::bbs_ietf_functions {

// undefined or null: absent; otherwise a Uint8Array.
std::optional<Bytes> js_to_optional_bytes(napi_env env, napi_value value);

// A message: a string (its UTF-8) or a Uint8Array (its bytes); any other
// value "StringExpected", never the empty message.
Bytes js_to_message(napi_env env, napi_value value);

// An array of messages. More than the scheme's maximum of
// messages is thrown as `prefix` + the core's count error of kind `kind`
// before any element is read.
std::vector<Bytes> js_to_messages(napi_env env, napi_value value, const std::string& prefix,
                                  bbs_ietf::BbsIetfError (*kind)(std::string));

// Exactly "SHAKE-256" selects SHAKE-256; anything else, or nothing, SHA-256.
bbs_ietf::Ciphersuite js_to_ciphersuite(napi_env env, napi_value value);

// bbsIetfSign and bbsIetfVerify: two octet strings (the secret and public
// key, or the public key and signature), the header, the messages (their
// count error as in js_to_messages, prefix "{member}: ") and the
// ciphersuite, read left to right.
struct SignatureArgs {
  Bytes first;
  Bytes second;
  std::optional<Bytes> header;
  std::vector<Bytes> messages;
  bbs_ietf::Ciphersuite suite = bbs_ietf::Ciphersuite::Sha256;
};
SignatureArgs read_signature_args(napi_env env, napi_callback_info info, const Member& member,
                                  bbs_ietf::BbsIetfError (*kind)(std::string));

// bbsIetfProofGen and bbsIetfProofVerify: the public key, the signature or
// proof, the header and the presentation header, read left to right; the
// caller reads arguments 4 to 6 after them.
struct ProofArgs {
  MemberArgs<7> args;
  Bytes public_key;
  Bytes octets;
  std::optional<Bytes> header;
  std::optional<Bytes> presentation_header;
};
ProofArgs read_proof_args(napi_env env, napi_callback_info info, const Member& member);

// disclosedMessages: an object ("ObjectExpected" otherwise) whose members,
// in enumeration order, are (index, message): a member's value as
// js_to_message reads one (refused naming it: "index 1: ..."), then its name
// as a decimal index ("invalid index: {name}" otherwise).
using DisclosedMessages = std::vector<std::pair<std::uint64_t, Bytes>>;
DisclosedMessages js_to_disclosed_messages(napi_env env, napi_value value);

}  // namespace quorv::node::bbs_ietf_functions
