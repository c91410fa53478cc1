/*
 * Builds and opens JWE documents in the JSON serialization. Encryption checks the names and JWKs,
 * gives each recipient a header with its kid, and has serialize settle one content key, seal the
 * payload once and write the document. Decryption validates the document and its protected header,
 * then walks the recipients, trying those that fit the key until one decrypts; otherwise the
 * failure that got furthest is reported. The base64url text of the protected header is
 * authenticated in both directions, so it must be used exactly as written or received.
 */
#include "jose/jwe.hpp"

#include <functional>

#include "crypto/ossl.hpp"
#include "jose/content_cipher.hpp"
#include "jose/jwk.hpp"
#include "jose/jws.hpp"
#include "jose/jws_format.hpp"
#include "jose/key_management.hpp"
#include "jose/names.hpp"
#include "json/record_reader.hpp"

namespace quorv::jose {
namespace {

using json::Json;
using Kind = JoseError::Kind;
namespace rec = json::record;

// Never destroyed: threads may still read them while the process exits.
const rec::RecordShape& kJwe = *new rec::RecordShape{"Jwe", {{"protected", rec::Kind::Text, true}}};

std::string fmt(const std::string& m) { return "Invalid JWE format: " + m; }

// "enc" as the serialization knows it: the canonical texts only.
std::optional<JoseContentEncryption> exact_enc(std::string_view text) {
  // Relies on the enumerators running from 0 to kContentEncryptionCount - 1 without gaps.
  for (int i = 0; i < kContentEncryptionCount; ++i) {
    auto e = static_cast<JoseContentEncryption>(i);
    if (canonical_text(e) == text) return e;
  }
  return std::nullopt;
}

struct WipedKey {
  Bytes bytes;
  ~WipedKey() { crypto::cleanse(bytes); }
};

Result<std::string, std::string> serialize(const Json& prot, const std::string& enc_text,
                                           std::vector<std::pair<Json, JweKey>>& recipients,
                                           const std::string& payload,
                                           const std::optional<std::string>& aad) {
  if (recipients.empty()) return make_err(fmt("A size of recipients must be 1 or more: 0"));
  // The caller puts enc_text into the protected header as given. A spelling other than the
  // canonical one is refused here because decrypt below, which uses the same lookup, would not
  // accept the resulting document.
  auto enc = exact_enc(enc_text);
  if (!enc) return make_err(fmt("The JWE enc header claim is not supported: " + enc_text));
  WipedKey cek;
  std::vector<std::optional<Bytes>> wrapped;
  // Asking the first recipient is enough, as jose_general_encrypt_json builds them all for one
  // alg. In this branch the content key comes from the recipient's key instead of being wrapped.
  // There is a single ciphertext, so every recipient must arrive at the same bytes; an empty cek
  // marks the first one.
  if (fixes_content_key(recipients.front().second.alg)) {
    for (auto& [header, key] : recipients) {
      WipedKey k{QUORV_TRY(agreed_content_key(key, *enc, header))};
      if (cek.bytes.empty()) {
        cek.bytes = k.bytes;
      } else if (cek.bytes != k.bytes) {
        return make_err(fmt("A content encryption key must be only one."));
      }
      // An empty optional keeps wrapped in step with recipients and leaves encrypted_key out of
      // the output.
      wrapped.emplace_back();
    }
  } else {
    // One random key seals the payload once, and each recipient gets its own wrapped copy.
    cek.bytes = QUORV_TRY(crypto::random_bytes(content_key_length(*enc)));
    for (auto& [header, key] : recipients)
      wrapped.emplace_back(QUORV_TRY(wrap_content_key(key, cek.bytes, header)));
  }
  Bytes iv = QUORV_TRY(crypto::random_bytes(content_iv_length(*enc)));
  std::string prot_b64 = codec::base64url_encode(as_bytes(json::to_string(prot)));
  // The cipher authenticates the encoded texts, not the raw ones: a protected header {} and the
  // aad "hi" give "e30.aGk". Without an aad there is no dot either.
  std::string aad_text = prot_b64;
  std::optional<std::string> aad_b64;
  if (aad) {
    aad_b64 = codec::base64url_encode(as_bytes(*aad));
    aad_text += "." + *aad_b64;
  }
  Sealed sealed =
      QUORV_TRY(content_encrypt(*enc, cek.bytes, iv, as_bytes(payload), as_bytes(aad_text)));
  Json out = Json::object();
  out["protected"] = prot_b64;
  Json list = Json::array();
  for (std::size_t i = 0; i < recipients.size(); ++i) {
    Json r = Json::object();
    r["header"] = recipients[i].first;
    if (wrapped[i]) r["encrypted_key"] = codec::base64url_encode(*wrapped[i]);
    list.push_back(std::move(r));
  }
  out["recipients"] = std::move(list);
  if (aad_b64) out["aad"] = *aad_b64;
  out["iv"] = codec::base64url_encode(iv);
  out["ciphertext"] = codec::base64url_encode(sealed.ciphertext);
  out["tag"] = codec::base64url_encode(sealed.tag);
  return json::to_string(out);
}

// An absent optional member yields empty bytes; a value that is no string or does not decode fails
// whether required or not.
Result<Bytes, std::string> member_b64(const Json& o, const char* name, bool required) {
  auto it = o.find(name);
  if (it == o.end()) {
    if (required) return make_err(fmt(std::string("The ") + name + " field is required."));
    return Bytes();
  }
  if (!it->is_string()) return make_err(fmt(std::string("The ") + name + " field must be string."));
  auto b = codec::base64url_decode(it->get_ref<const std::string&>());
  if (!b.ok()) return make_err(fmt(b.error()));
  return std::move(*b);
}

// The JOSE header of one recipient: the protected, shared and own headers,
// whose members never overlap.
struct HeaderUnion {
  // These pointers are borrowed, so the parsed headers must outlive the union.
  const Json* protected_header;
  const Json* shared;
  const Json* own;  // nullptr when the recipient has none

  // The search order has no effect on the result only because decrypt has refused duplicate names
  // before it looks anything up.
  const Json* find(std::string_view key) const {
    for (const Json* part : {protected_header, shared, own}) {
      if (part == nullptr) continue;
      if (auto it = part->find(key); it != part->end()) return &*it;
    }
    return nullptr;
  }
  Json joined() const {
    Json out = *protected_header;
    for (const Json* part : {shared, own}) {
      if (part == nullptr) continue;
      for (const auto& [k, v] : part->items()) out[k] = v;
    }
    return out;
  }
};

// The decrypter for one recipient's "alg", built from the caller's JWK.
using KeyFor = std::function<Result<const JweKey*, JoseError>(const std::string& alg)>;

// Picks the one failure to report out of many recipients. Only a higher stage replaces the stored
// one, so the first failure at the deepest stage wins: with failures at stages 1, 0 and 1, the
// first is kept. The stages are 0 for no usable key, 1 for a failed decryption, 2 for an exceeded
// PBES2 budget and 3 for too many recipients.
struct Attempt {
  std::optional<JoseError> failure;
  int stage = -1;  // how far the reported failure got
  void note(JoseError e, int at) {
    if (at > stage) {
      failure = std::move(e);
      stage = at;
    }
  }
};

JoseError deserialize_error(std::string_view alg, const std::string& m) {
  return jose_error(Kind::DecryptJson, std::string(alg) + " deserialize jwe_str. error: " + m);
}

// The library's JSON decryption. The JOSE header of a recipient is the union of
// the protected, shared and per-recipient headers; every recipient whose "alg"
// fits the key is tried until one decrypts.
// Trying recipients is work the sender chooses: at most this many are tried,
// and all PBES2 attempts of one call share one iteration budget.
constexpr int kMaxRecipientAttempts = 64;

Result<Bytes, JoseError> decrypt(std::string_view text, std::string_view label,
                                 const KeyFor& key_for, uint64_t pbes2_budget) {
  auto bad = [&](const std::string& m) { return make_err(deserialize_error(label, fmt(m))); };
  auto doc = json::parse(text, json::kRecordMaxDepth);
  if (!doc.ok()) return bad(doc.error().display());
  if (!doc->is_object()) return bad("The JWE must be a JSON object.");
  // The caller must already have checked that "protected" is present and a string, as get_ref
  // throws on other types. The reference is kept because the received text itself is authenticated
  // later; encoding the parsed header again could give different bytes.
  const std::string& prot_b64 = (*doc)["protected"].get_ref<const std::string&>();
  auto prot_bytes = codec::base64url_decode(prot_b64);
  if (!prot_bytes.ok()) return bad(prot_bytes.error());
  auto prot = json::parse(as_text(*prot_bytes), json::kRecordMaxDepth);
  if (!prot.ok() || !prot->is_object()) return bad("The protected field must be a object.");
  if (auto crit = check_crit(*prot, "crit")) return bad(*crit);
  Json shared = Json::object();
  if (auto u = doc->find("unprotected"); u != doc->end()) {
    if (!u->is_object()) return bad("The unprotected field must be a object.");
    shared = *u;
  }
  std::vector<Json> entries;
  if (auto rs = doc->find("recipients"); rs != doc->end()) {
    // The flattened syntax has no "recipients" (RFC 7516 section 7.2.2): with both, one
    // reader would take the top-level key and another a recipient's.
    if (doc->contains("header") || doc->contains("encrypted_key"))
      return bad("The recipients field must not be present with header or encrypted_key.");
    if (!rs->is_array()) return bad("The recipients field must be a array.");
    for (const auto& r : *rs) {
      if (!r.is_object()) return bad("The recipients field must be a array of object.");
      entries.push_back(r);
    }
  } else {
    // The flattened form becomes a list of one recipient, so the loop below serves both forms.
    Json r = Json::object();
    if (doc->contains("header")) r["header"] = (*doc)["header"];
    if (doc->contains("encrypted_key")) r["encrypted_key"] = (*doc)["encrypted_key"];
    entries.push_back(std::move(r));
  }
  Attempt attempt;
  bool any_alg = false;
  int attempts = 0;
  bool shared_checked = false;
  for (const Json& entry : entries) {
    // The header union is looked at through its parts: copying the protected
    // and shared headers for every recipient would cost their size times the
    // recipients. It is built only for a recipient that is tried.
    HeaderUnion header{&*prot, &shared, nullptr};
    if (auto h = entry.find("header"); h != entry.end()) {
      if (!h->is_object()) return bad("The header field must be a object.");
      header.own = &*h;
    }
    // This comparison is the same for each recipient, so it runs once, after the first recipient's
    // header has passed its type check.
    if (!shared_checked) {
      for (const auto& [k, v] : shared.items())
        if (prot->contains(k)) return bad("A duplicate key exists: " + k);
      shared_checked = true;
    }
    if (header.own != nullptr) {
      for (const auto& [k, v] : header.own->items())
        if (prot->contains(k) || shared.contains(k)) return bad("A duplicate key exists: " + k);
    }
    // Has to run before alg, zip and enc are read with get<std::string>(), which throws on a value
    // that is no string.
    if (auto types = check_header_types([&](std::string_view k) { return header.find(k); }, "JWE"))
      return bad(*types);
    const Json* alg_member = header.find("alg");
    if (alg_member == nullptr) continue;
    any_alg = true;
    const std::string alg_text = alg_member->get<std::string>();
    auto key = key_for(alg_text);
    // An alg this key cannot serve only rules out this recipient; a later one may still fit.
    if (!key.ok()) {
      attempt.note(std::move(key).error(), 0);
      continue;
    }
    auto here = [&](const std::string& m) { return deserialize_error(alg_text, fmt(m)); };
    // A key with a kid passes over recipients whose kid is missing or different, and notes no
    // failure for them. A key without one tries every recipient its alg fits.
    if ((*key)->kid) {
      const Json* kid = header.find("kid");
      if (kid == nullptr || *kid != *(*key)->kid) continue;
    }
    // Compressed payloads could expand without bound: refused.
    if (const Json* zip = header.find("zip"))
      return make_err(
          here("The JWE zip header claim is not supported: " + zip->get<std::string>()));
    // A missing or unknown enc ends the whole call, unlike an alg or kid that does not fit, which
    // only skips the recipient.
    const Json* enc_member = header.find("enc");
    if (enc_member == nullptr) return make_err(here("The JWE enc header claim is required."));
    auto enc = exact_enc(enc_member->get<std::string>());
    if (!enc)
      return make_err(
          here("The JWE enc header claim is not supported: " + enc_member->get<std::string>()));
    // Counts only recipients that passed the checks above. The 65th stops the loop, and its stage
    // outranks every other failure.
    if (++attempts > kMaxRecipientAttempts) {
      attempt.note(deserialize_error(alg_text, fmt("Too many recipients to try.")), 3);
      break;
    }
    const Json combined = header.joined();
    // The count is charged before the key derivation runs, so failed attempts use up the budget
    // too. With a budget of 10000 and three recipients asking for 4000 each, two are tried and
    // leave 2000, and the third is skipped with "at most 2000 left". A count equal to what is left
    // still passes.
    if (auto p2c = combined.find("p2c"); p2c != combined.end() && p2c->is_number_unsigned()) {
      if (p2c->get<uint64_t>() > pbes2_budget) {
        attempt.note(
            deserialize_error(alg_text, fmt("The JWE p2c header claim is too large: " +
                                            std::to_string(p2c->get<uint64_t>()) + " (at most " +
                                            std::to_string(pbes2_budget) + " left)")),
            2);
        continue;
      }
      pbes2_budget -= p2c->get<uint64_t>();
    }
    // The lambda gives QUORV_TRY a scope to return from, so an error in any step fails this
    // recipient and not the whole call.
    auto plain = [&]() -> Result<Bytes, std::string> {
      Bytes encrypted_key = QUORV_TRY(member_b64(entry, "encrypted_key", false));
      WipedKey cek{QUORV_TRY(unwrap_content_key(**key, *enc, combined, encrypted_key))};
      Bytes iv = QUORV_TRY(member_b64(*doc, "iv", true));
      Bytes ciphertext = QUORV_TRY(member_b64(*doc, "ciphertext", true));
      Bytes tag = QUORV_TRY(member_b64(*doc, "tag", true));
      // content_decrypt expects lengths that fit, and this one comes from the document.
      if (iv.size() != content_iv_length(*enc))
        return make_err(fmt("The iv field has the wrong length."));
      std::string aad_text = prot_b64;
      if (auto a = doc->find("aad"); a != doc->end()) {
        if (!a->is_string()) return make_err(fmt("The aad field must be string."));
        aad_text += "." + a->get<std::string>();
      }
      return content_decrypt(*enc, cek.bytes, iv, ciphertext, as_bytes(aad_text), ByteView(tag));
    }();
    if (plain.ok()) return std::move(*plain);
    attempt.note(deserialize_error(alg_text, plain.error()), 1);
  }
  // A noted failure comes first. Without one, either no recipient had an alg in its headers, or
  // those that had were all passed over for their kid.
  if (attempt.failure) return make_err(std::move(*attempt.failure));
  if (!any_alg)
    return make_err(jose_error(Kind::DecryptJson, "protected json missing attribute alg"));
  return bad("A recipient that matched the header claims is not found.");
}

}  // namespace

Result<std::string, JoseError> jose_general_encrypt_json(std::string alg_text, std::string enc_text,
                                                         std::string typ, std::string payload,
                                                         std::string recipients_text,
                                                         std::optional<std::string> aad) {
  auto fail = [](std::string m) {
    return make_err(jose_error(Kind::GeneralEncryptJson, std::move(m)));
  };
  // Only this result is kept. The enc and typ parsers below serve as checks, since all three texts
  // enter the protected header as the caller wrote them.
  JoseKeyEncryption alg = QUORV_TRY(parse_key_encryption(alg_text));
  (void)QUORV_TRY(parse_content_encryption(enc_text));
  (void)QUORV_TRY(parse_token_type(typ));
  auto jwks = read_jwk_list(recipients_text);
  if (!jwks.ok())
    return fail("recipients Vec<Jwk from json. error: " + jwks.error().display() + " ");
  Json prot = Json::object();
  prot["alg"] = alg_text;
  prot["enc"] = enc_text;
  prot["typ"] = typ;
  std::vector<std::pair<Json, JweKey>> recipients;
  for (const Jwk& jwk : *jwks) {
    const Json* kid = jwk.find("kid");
    // The kid is the only member put into a recipient's header here, and decrypt uses it to find
    // the entry that belongs to a key.
    if (kid == nullptr) return fail("Key identifier (`kid`) required for jwk");
    if (!kid->is_string()) return fail("The JWK kid parameter must be a string.");
    Json header = Json{{"kid", *kid}};
    recipients.emplace_back(std::move(header), QUORV_TRY(encrypter_from_jwk(alg, jwk)));
  }
  auto out = serialize(prot, enc_text, recipients, payload, aad);
  if (!out.ok()) return fail(out.error());
  return std::move(*out);
}

Result<std::string, JoseError> jose_decrypt_json(std::string jwe, std::string jwk_text,
                                                 const JweDecryptOptions& options) {
  auto fail = [](std::string m) { return make_err(jose_error(Kind::DecryptJson, std::move(m))); };
  auto record = rec::read_text(jwe, kJwe);
  if (!record.ok()) return fail("JWE from JSON string. error: " + record.error().display() + " ");
  auto jwk = read_jwk(jwk_text);
  if (!jwk.ok()) return fail("JWK from JSON string. error: " + jwk.error().display() + " ");
  // The dereference relies on read_text having accepted the record, whose shape lists "protected"
  // as text.
  auto prot_bytes = codec::base64url_decode(*rec::get_text(*record, "protected"));
  if (!prot_bytes.ok())
    return fail("decode protected from base64 string. error " + prot_bytes.error());
  Protected prot = QUORV_TRY(read_protected(*prot_bytes));
  // Decrypters by "alg", built once per call.
  std::vector<std::pair<JoseKeyEncryption, JweKey>> keys;
  // The returned pointer leads into keys, and a later emplace_back may move the elements, so it
  // holds only until the next call that builds a key. decrypt keeps to this: it asks for a key per
  // recipient and drops the pointer before the next.
  auto build = [&](JoseKeyEncryption alg) -> Result<const JweKey*, JoseError> {
    for (const auto& [a, k] : keys)
      if (a == alg) return &k;
    JweKey key = QUORV_TRY(decrypter_from_jwk(alg, *jwk));
    // The same limit bounds a single key here and, passed to decrypt below, the sum over all
    // attempts.
    key.max_pbes2_count = options.max_pbes2_count;
    keys.emplace_back(alg, std::move(key));
    return &keys.back().second;
  };
  std::string label = "JWE";
  KeyFor key_for = [&](const std::string& text) -> Result<const JweKey*, JoseError> {
    JoseKeyEncryption alg = QUORV_TRY(parse_key_encryption(text));
    return build(alg);
  };
  if (prot.alg) {
    // A protected "alg" holds for every recipient (the header union admits no
    // second one), and its errors come before any recipient is looked at.
    JoseKeyEncryption alg = QUORV_TRY(parse_key_encryption(*prot.alg));
    (void)QUORV_TRY(build(alg));
    label = std::string(canonical_text(alg));
  }
  auto plain = decrypt(jwe, label, key_for, options.max_pbes2_count);
  // The error already has its kind and label, so it is passed on without fail.
  if (!plain.ok()) return make_err(std::move(plain).error());
  // The result is returned as text, so a payload that decrypts correctly but is not UTF-8 still
  // ends in an error.
  auto text = utf8_text(std::move(*plain));
  if (!text.ok()) return fail("string from decrypted utf-8. error: " + text.error());
  return std::move(*text);
}

}  // namespace quorv::jose
