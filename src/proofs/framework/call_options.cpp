/*
 * Turns the untyped JSON options of a signature call into typed values, and a verification outcome
 * back into JSON. The readers keep no state between calls and can run in any order. They differ in
 * strictness: contexts of the wrong type are ignored, while a malformed key pair or message
 * element stops with an error text. A key pair is first parsed by shape and then passed to the key
 * pair reader, so bad key texts are refused here.
 */
#include "proofs/framework/call_options.hpp"

#include "crypto/ossl.hpp"
#include "json/member.hpp"
#include "json/record_reader.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_pair.hpp"
#include "util/codecs.hpp"

namespace quorv::jsonld::signatures {
namespace {

namespace record = json::record;

// Never destroyed: threads may still read them while the process exits.
const record::RecordShape& kKeyPairOptions =
    *new record::RecordShape{"KeyPairOptions",
                             {{"id", record::Kind::OptionalText, false},
                              {"controller", record::Kind::OptionalText, false},
                              {"privateKeyBase58", record::Kind::OptionalText, false},
                              {"publicKeyBase58", record::Kind::OptionalText, false}}};

}  // namespace

document_loader::DocumentMap read_contexts_option(const json::Json& options) {
  document_loader::DocumentMap out;
  const json::Json* contexts = json::member(options, "contexts");
  if (contexts && contexts->is_object()) {
    out.reserve(contexts->size());
    for (auto it = contexts->begin(); it != contexts->end(); ++it) out[it.key()] = *it;
  }
  return out;
}

Result<KeyPairOptions, std::string> read_key_pair_option(const json::Json& options) {
  // An array of three elements ends below with "invalid length 3"; a longer one passes that test
  // and is left to the record reader.
  const json::Json* given = json::member(options, "keyPair");
  // By position all four fields are needed, although each may be null.
  if (given && given->is_array() && given->size() < kKeyPairOptions.fields.size())
    return make_err("failed to parse keyPair: invalid length " + std::to_string(given->size()) +
                    ", expected " + kKeyPairOptions.expecting_elements());
  auto value = record::read_value(given ? *given : json::Json(nullptr), kKeyPairOptions);
  if (!value) return make_err("failed to parse keyPair: " + value.error().display());
  // The members are filled by position from calls of one return type, so a changed order would
  // still compile and mix up the keys.
  KeyPairOptions out{record::get_text(*value, "id"), record::get_text(*value, "controller"),
                     record::get_text(*value, "privateKeyBase58"),
                     record::get_text(*value, "publicKeyBase58")};
  // Key texts are checked as the key pair reads them: bounded by the key's
  // size before decoding, base58, and of the key's size.
  auto checked = key_pair_from_options(out, "keyPair.");
  if (!checked) return make_err(checked.error().text());
  // The decoded pair served only as a check. Its private key bytes are wiped here, while the
  // returned options still hold the key as text.
  if (checked->private_key) crypto::cleanse(*checked->private_key);
  return out;
}

Result<std::vector<Bytes>, std::string> decode_blinded_messages(const json::Json& list) {
  std::vector<Bytes> out;
  // Anything but an array gives an empty list, which the caller can't tell from an empty array.
  if (!list.is_array()) return out;
  out.reserve(list.size());
  for (const auto& item : list) {
    // Earlier elements were all pushed, so the size of out is the current index: after two good
    // elements, a number in third place is reported at index 2.
    if (!item.is_string())
      return make_err("blinded message at index " + std::to_string(out.size()) +
                      " is not a string");
    auto bytes = codec::base64_decode(item.get_ref<const std::string&>());
    if (!bytes) return make_err("failed to decode blinded message: " + bytes.error());
    out.push_back(std::move(bytes).value());
  }
  return out;
}

json::Json verification_result_json(const ProofResult& result) {
  json::Json out = json::Json::object();
  out["verified"] = result.verified;
  out["error"] = result.error ? json::Json(*result.error) : json::Json(nullptr);
  return out;
}

}  // namespace quorv::jsonld::signatures
