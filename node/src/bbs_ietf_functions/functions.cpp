// IETF BBS keys, signatures and proofs: keys, signatures and proofs as
// Buffers (keygen answers in hex), every argument converted before any work.

#include "bbs_ietf_functions/functions.hpp"

#include <span>
#include <string>

#include "bbs_ietf_functions/arguments.hpp"
#include "bbs_ietf_functions/public_key.hpp"
#include "schemes/bbs_ietf/bbs_ietf.hpp"
#include "schemes/bbs_ietf/core.hpp"
#include "shared/call_args.hpp"
#include "shared/core_call.hpp"
#include "shared/js_values.hpp"

namespace quorv::node::bbs_ietf_functions {
namespace {

namespace b = bbs_ietf;

// Gives JavaScript five synchronous calls for making keys, signing, verifying, and creating and
// checking selective-disclosure proofs. Each one reads its arguments left to right into C++
// values, decodes the keys and signatures it needs, calls the core, and turns the answer into hex
// text, a Buffer or a boolean. The bodies run inside guarded, and core results are unwrapped by
// core_value under a prefix that names the JavaScript function. No state is kept here, but public
// keys are decoded through a per-thread cache. The table at the end ties the functions to their
// exported names.
template <std::size_t N>
std::string hex(const std::array<std::uint8_t, N>& octets) {
  return codec::hex_encode(ByteView(octets.data(), octets.size()));
}

template <std::size_t N>
napi_value buffer(napi_env env, const std::array<std::uint8_t, N>& octets) {
  return make_buffer(env, ByteView(octets.data(), octets.size()));
}

// Absent bytes and zero-length bytes both become an empty view, so the core can't tell an omitted
// header from an empty one. The view borrows from the optional, which must outlive the core call.
ByteView or_empty(const std::optional<Bytes>& bytes) {
  return bytes ? ByteView(*bytes) : ByteView();
}

// Goes through the per-thread cache, so repeated calls with the same key octets skip
// decompression. Octets that fail to decode are not cached and are decoded again next time.
b::G2Point checked_public_key(const std::string& member, const Bytes& octets) {
  return core_value(member + " invalid PK: ", [&] { return decode_public_key(octets); });
}

b::BbsSignature checked_signature(const std::string& member, const Bytes& octets) {
  return core_value(member + " invalid sig: ", [&] { return b::octets_to_signature(octets); });
}

// Names stand in positional order, matching the indexes given to args.read: for keygen, 0 is
// keyMaterial, 1 is keyInfo and 2 is ciphersuite.
constexpr Member kKeygen{"bbsIetfKeygen", {"keyMaterial", "keyInfo", "ciphersuite"}};
constexpr Member kSign{"bbsIetfSign",
                       {"secretKey", "publicKey", "header", "messages", "ciphersuite"}};
constexpr Member kVerify{"bbsIetfVerify",
                         {"publicKey", "signature", "header", "messages", "ciphersuite"}};
constexpr Member kProofGen{"bbsIetfProofGen",
                           {"publicKey", "signature", "header", "presentationHeader", "messages",
                            "disclosedIndexes", "ciphersuite"}};
constexpr Member kProofVerify{"bbsIetfProofVerify",
                              {"publicKey", "proof", "header", "presentationHeader",
                               "disclosedMessages", "messageCount", "ciphersuite"}};

napi_value bbs_ietf_keygen(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    MemberArgs<3> args(env, info, kKeygen);
    std::optional<Bytes> ikm = args.read(0, js_to_optional_bytes);
    std::optional<Bytes> key_info = args.read(1, js_to_optional_bytes);
    b::Ciphersuite suite = args.read(2, js_to_ciphersuite);
    // The core is told whether key material was given at all: undefined or null leaves this view
    // unset, while an empty Uint8Array gives a present view of length zero. keyInfo makes no such
    // distinction, because or_empty merges the two cases.
    std::optional<ByteView> ikm_view;
    if (ikm) ikm_view = ByteView(*ikm);
    b::KeyPair keys = core_value(
        "bbsIetfKeygen: ", [&] { return b::bbs_keygen(suite, ikm_view, or_empty(key_info)); });
    napi_value out = make_object(env);
    set_property(env, out, "secretKey",
                 make_string(env, hex(b::scalar_to_octets(keys.secret_key))));
    set_property(env, out, "publicKey",
                 make_string(env, hex(b::point_to_octets_g2(keys.public_key))));
    return out;
  });
}

napi_value bbs_ietf_sign(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    SignatureArgs in = read_signature_args(env, info, kSign, &b::BbsIetfError::sign);
    // For signing, `first` is the secret key and `second` the public key; for verifying they are
    // the public key and the signature. The secret is decoded first, so if both keys are malformed
    // the error is about the SK.
    b::Scalar secret =
        core_value("bbsIetfSign invalid SK: ", [&] { return b::octets_to_scalar(in.first); });
    b::G2Point point = checked_public_key("bbsIetfSign", in.second);
    // The scalars must come from the same ciphersuite that is passed to bbs_sign below.
    auto scalars = b::messages_to_scalars(in.suite, in.messages);
    b::BbsSignature signature = core_value("bbsIetfSign: ", [&] {
      return b::bbs_sign(in.suite, secret, point, or_empty(in.header), scalars);
    });
    return buffer(env, b::signature_to_octets(signature));
  });
}

napi_value bbs_ietf_verify(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    SignatureArgs in = read_signature_args(env, info, kVerify, &b::BbsIetfError::verify);
    b::G2Point point = checked_public_key("bbsIetfVerify", in.first);
    b::BbsSignature signature = checked_signature("bbsIetfVerify", in.second);
    auto scalars = b::messages_to_scalars(in.suite, in.messages);
    // A signature that decodes but does not match gives false. Octets that don't decode as a key
    // or signature have already thrown above.
    bool valid = core_value("bbsIetfVerify: ", [&] {
      return b::bbs_verify(in.suite, point, signature, or_empty(in.header), scalars);
    });
    return make_boolean(env, valid);
  });
}

napi_value bbs_ietf_proof_gen(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    ProofArgs in = read_proof_args(env, info, kProofGen);
    // args.read passes a converter just the environment and the value, so this lambda supplies the
    // error prefix and error kind that js_to_messages also needs.
    std::vector<Bytes> messages = in.args.read(4, [](napi_env env, napi_value value) {
      return js_to_messages(env, value, "bbsIetfProofGen: ", &b::BbsIetfError::proof);
    });
    std::vector<std::uint32_t> disclosed = in.args.read(5, js_to_u32_list);
    b::Ciphersuite suite = in.args.read(6, js_to_ciphersuite);
    b::G2Point point = checked_public_key("bbsIetfProofGen", in.public_key);
    b::BbsSignature signature = checked_signature("bbsIetfProofGen", in.octets);
    // Indexes arrive as 32-bit numbers and are widened to the core's 64-bit type in the caller's
    // order: [2, 0] stays 2, 0.
    std::vector<std::uint64_t> indexes(disclosed.begin(), disclosed.end());
    auto scalars = b::messages_to_scalars(suite, messages);
    Bytes proof = core_value("bbsIetfProofGen: ", [&] {
      return b::bbs_proof_gen(suite, point, signature, or_empty(in.header),
                              or_empty(in.presentation_header), scalars, indexes);
    });
    return make_buffer(env, proof);
  });
}

napi_value bbs_ietf_proof_verify(napi_env env, napi_callback_info info) {
  return guarded(env, [&] {
    ProofArgs in = read_proof_args(env, info, kProofVerify);
    DisclosedMessages disclosed = in.args.read(4, js_to_disclosed_messages);
    std::uint32_t total = in.args.read(5, js_to_u32);
    b::Ciphersuite suite = in.args.read(6, js_to_ciphersuite);
    b::G2Point point = checked_public_key("bbsIetfProofVerify", in.public_key);
    // js_to_disclosed_messages takes no error kind or prefix, so the limit is applied here, before
    // any message is mapped to a scalar. A malformed public key is reported ahead of a count that
    // is too large.
    if (disclosed.size() > b::kMaxMessageCount)
      throw CallError::generic(
          "bbsIetfProofVerify: " +
          b::BbsIetfError::proof(b::count_too_large(disclosed.size())).display());
    std::vector<b::IndexedScalar> pairs;
    pairs.reserve(disclosed.size());
    for (const auto& [index, message] : disclosed)
      pairs.push_back({index, b::map_message_to_scalar(suite, message)});
    // The proof goes in as raw octets, unlike a signature, which is decoded beforehand. `total`
    // travels separately because `pairs` holds just the disclosed messages and can't show how many
    // there were altogether.
    bool valid = core_value("bbsIetfProofVerify: ", [&] {
      return b::bbs_proof_verify(suite, point, in.octets, or_empty(in.header),
                                 or_empty(in.presentation_header), pairs, total);
    });
    return make_boolean(env, valid);
  });
}

constexpr FunctionEntry kFunctions[] = {
    {"bbsIetfKeygen", "bbs_ietf_keygen", &bbs_ietf_keygen},
    {"bbsIetfSign", "bbs_ietf_sign", &bbs_ietf_sign},
    {"bbsIetfVerify", "bbs_ietf_verify", &bbs_ietf_verify},
    {"bbsIetfProofGen", "bbs_ietf_proof_gen", &bbs_ietf_proof_gen},
    {"bbsIetfProofVerify", "bbs_ietf_proof_verify", &bbs_ietf_proof_verify},
};

}  // namespace

// The node:: qualifier is needed: a plain call would find this two-parameter function first, which
// hides the three-parameter one in the outer namespace.
void register_functions(napi_env env, napi_value exports) {
  node::register_functions(env, exports, std::span<const FunctionEntry>(kFunctions));
}

}  // namespace quorv::node::bbs_ietf_functions
