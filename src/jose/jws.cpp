/*
 * Signs and verifies JSON Web Signatures in the compact, flattened and general serializations.
 * Signing checks the arguments, builds a signer from a JWK, and signs the encoded protected header
 * and payload joined by a dot. Verification reads the algorithm name from a protected header
 * first, builds a verifier for it from the key, and then passes the original text to
 * verify_compact or verify_json, which parse it again and check it in full. The payload is
 * returned only after a signature has verified, and only if it can be turned into text.
 */
#include "jose/jws.hpp"

#include <algorithm>
#include <unordered_set>

#include "jose/jwk.hpp"
#include "jose/jws_format.hpp"
#include "jose/jws_keys.hpp"
#include "jose/names.hpp"
#include "json/record_reader.hpp"

namespace quorv::jose {
namespace {

using json::Json;
using Kind = JoseError::Kind;
namespace rec = json::record;

// Never destroyed: threads may still read them while the process exits.
const rec::RecordShape& kProtected =
    *new rec::RecordShape{"Protected",
                          {{"alg", rec::Kind::OptionalText, false},
                           {"typ", rec::Kind::OptionalText, false},
                           {"enc", rec::Kind::OptionalText, false}}};
// The unprotected header and its "kid" are optional (RFC 7515 section 7.2).
const rec::RecordShape& kJwsHeader =
    *new rec::RecordShape{"JwsHeader", {{"kid", rec::Kind::OptionalText, false}}};
// Takes the address of kJwsHeader, so it must stay below it: objects in one source file are
// initialized in the order they are defined.
const rec::RecordShape& kFlattened =
    *new rec::RecordShape{"Flattened",
                          {{"payload", rec::Kind::Text, true},
                           {"protected", rec::Kind::Text, true},
                           {"header", rec::Kind::Record, false, &kJwsHeader},
                           {"signature", rec::Kind::Text, true}}};
// An entry of "signatures" is the flattened record without "payload", which all the entries share.
const rec::RecordShape& kSignature =
    *new rec::RecordShape{"Signature",
                          {{"protected", rec::Kind::Text, true},
                           {"header", rec::Kind::Record, false, &kJwsHeader},
                           {"signature", rec::Kind::Text, true}}};
const rec::RecordShape& kGeneral = *new rec::RecordShape{
    "General",
    {{"payload", rec::Kind::Text, true}, {"signatures", rec::Kind::RecordList, true, &kSignature}}};

std::string b64u_text(std::string_view s) { return codec::base64url_encode(as_bytes(s)); }

// The serialized text of this object is what gets signed. kid is passed only for the compact form;
// the JSON forms carry it in the unprotected header instead.
Json protected_header(const std::string& typ, std::string_view alg,
                      const std::optional<std::string>& kid) {
  Json h = Json::object();
  h["typ"] = typ;
  h["alg"] = std::string(alg);
  if (kid) h["kid"] = *kid;
  return h;
}

// signing input "." signature, or the library's description.
Result<std::string, std::string> sign_input(const JwsSigner& signer, const std::string& input) {
  auto sig = signer.sign(as_bytes(input));
  if (!sig.ok()) return make_err("Invalid signature: " + sig.error());
  // Only the encoded signature is returned. The compact signer appends it to the input after a
  // dot, and the JSON signers store it in a member of its own.
  return codec::base64url_encode(*sig);
}

// general tells which shape matched, and so whether record has a "signatures" list or is itself
// the single signature.
struct JwsShape {
  bool general = false;
  Json record;
};

Result<JwsShape, json::ReadError> read_jws(std::string_view text) {
  (void)QUORV_TRY(json::parse(text, json::kRecordMaxDepth));  // syntax first
  // The flattened shape is tried first and the general one second. Why either failed is dropped,
  // so a document that fits neither gets the one message below, while a syntax error has already
  // been returned with its own position.
  if (auto f = rec::read_text(text, kFlattened); f.ok()) return JwsShape{false, std::move(*f)};
  if (auto g = rec::read_text(text, kGeneral); g.ok()) return JwsShape{true, std::move(*g)};
  // The position reported is the end of the text without trailing whitespace: for "{}" followed by
  // a space and a newline, end goes from 4 to 2.
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\n' ||
                     text[end - 1] == '\r'))
    --end;
  auto [line, column] = json::position_in(text, end);
  return make_err(
      json::ReadError{"data did not match any variant of untagged enum Jws", line, column});
}

std::string format_error(const std::string& m) { return "Invalid JWS format: " + m; }

// The library's compact verification.
Result<Bytes, std::string> verify_compact(std::string_view jws, const JwsVerifier& verifier) {
  // Empty parts are kept, so "a..b" gives three parts with an empty middle one, and a text without
  // a dot gives one part. The parts are views into jws, not copies.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = jws.find('.', start);
    parts.push_back(
        jws.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() != 3)
    return make_err(format_error(
        "The compact serialization form of JWS must be three parts separated by colon."));
  auto header_bytes = codec::base64url_decode(parts[0]);
  if (!header_bytes.ok()) return make_err(format_error(header_bytes.error()));
  auto header = json::parse(as_text(*header_bytes), json::kRecordMaxDepth);
  if (!header.ok()) return make_err(format_error(header.error().display()));
  if (!header->is_object()) return make_err(format_error("The JWS header must be a JSON object."));
  // This has to come before the kid comparison below, which reads the claim as a string with no
  // type test of its own.
  if (auto bad = check_header_types(*header, "JWS")) return make_err(format_error(*bad));
  auto alg = header->find("alg");
  if (alg == header->end()) return make_err(format_error("The JWS alg header claim is required."));
  if (!alg->is_string())
    return make_err(format_error("The JWS alg header claim must be a string."));
  if (alg->get<std::string>() != verifier.name())
    return make_err(format_error("The JWS alg header claim is not " + std::string(verifier.name()) +
                                 ": " + alg->get<std::string>()));
  // A key with an id demands the same kid in the header, and a missing one is an error.
  // verify_json is more lenient and accepts a signature without kid. For a key without an id the
  // header's kid is not compared.
  if (verifier.key_id()) {
    auto kid = header->find("kid");
    if (kid == header->end())
      return make_err(format_error("The JWS kid header claim is required."));
    if (kid->get<std::string>() != *verifier.key_id())
      return make_err(
          format_error("The JWS kid header claim is mismatched: " + kid->get<std::string>()));
  }
  if (auto bad = check_crit(*header, "crit")) return make_err(format_error(*bad));
  auto sig = codec::base64url_decode(parts[2]);
  if (!sig.ok()) return make_err(format_error(sig.error()));
  // The signed bytes are sliced from the received text, since encoding the header again could
  // change them. With parts of 4 and 6 characters the slice is 4 + 1 + 6 = 11 characters, dot
  // included.
  std::string_view input = jws.substr(0, parts[0].size() + 1 + parts[1].size());
  auto checked = verifier.verify(as_bytes(input), *sig);
  if (!checked.ok()) return make_err("Invalid signature: " + checked.error());
  // The payload is decoded only once the signature holds, so bad base64url in it is reported after
  // a signature failure would have been.
  auto payload = codec::base64url_decode(parts[1]);
  if (!payload.ok()) return make_err(format_error(payload.error()));
  return std::move(*payload);
}

// Signatures of one JWS checked against the key at most.
constexpr int kMaxSignatureAttempts = 64;

// The library's JSON verification.
Result<Bytes, std::string> verify_json(std::string_view text, const JwsVerifier& verifier) {
  auto doc = json::parse(text, json::kRecordMaxDepth);
  if (!doc.ok()) return make_err(format_error(doc.error().display()));
  if (!doc->is_object()) return make_err(format_error("The JWS must be a JSON object."));
  auto payload = doc->find("payload");
  if (payload == doc->end()) return make_err(format_error("The payload field is required."));
  if (!payload->is_string()) return make_err(format_error("The payload field must be string."));
  // The pointers refer into doc, which must stay alive and unchanged while the loop below runs.
  std::vector<const Json*> entries;
  if (auto sigs = doc->find("signatures"); sigs != doc->end()) {
    // The flattened syntax has no "signatures" (RFC 7515 section 7.2.2): an object holding both
    // would verify one signature for one reader and another for the next.
    for (const char* flattened : {"protected", "header", "signature"})
      if (doc->contains(flattened))
        return make_err(format_error(
            "The signatures field must not be present with protected, header or signature."));
    if (!sigs->is_array()) return make_err(format_error("The signatures field must be a array."));
    for (const auto& e : *sigs) {
      if (!e.is_object())
        return make_err(format_error("The signatures field must be a array of object."));
      entries.push_back(&e);
    }
  } else {
    // In the flattened form the document itself is the one entry, so the loop finds "protected",
    // "header" and "signature" in it just as in an element of the list.
    entries.push_back(&*doc);
  }
  // Holds the latest failed check. If it is still empty after the loop, no entry matched the
  // verifier's algorithm and key id, and the final message says so.
  std::optional<std::string> bad_signature;
  int attempts = 0;
  for (const Json* entry : entries) {
    // A malformed entry ends the whole verification, even if a later one would verify. An entry
    // for another algorithm or key id is only passed over, once its format checks are done.
    auto prot = entry->find("protected");
    if (prot == entry->end())
      return make_err(format_error("The JWS alg header claim must be in protected."));
    if (!prot->is_string()) return make_err(format_error("The protected field must be a string."));
    auto prot_bytes = codec::base64url_decode(prot->get_ref<const std::string&>());
    if (!prot_bytes.ok()) return make_err(format_error(prot_bytes.error()));
    auto prot_json = json::parse(as_text(*prot_bytes), json::kRecordMaxDepth);
    if (!prot_json.ok()) return make_err(format_error(prot_json.error().display()));
    if (!prot_json->is_object())
      return make_err(format_error("The protected field must be a object."));
    for (const char* member : {"critical", "crit"})
      if (auto bad = check_crit(*prot_json, member)) return make_err(format_error(*bad));
    // Merges the protected and unprotected headers for the checks below. A name found in both is
    // refused, so an unprotected member cannot replace a signed one: protected alg with
    // unprotected kid gives both claims, but kid on both sides is an error.
    Json combined = *prot_json;
    if (auto h = entry->find("header"); h != entry->end()) {
      if (!h->is_object()) return make_err(format_error("The protected field must be a object."));
      // "crit" must be integrity protected (RFC 7515 section 4.1.11).
      if (h->contains("crit"))
        return make_err(format_error("The JWS crit header claim must be in protected."));
      for (const auto& [k, v] : h->items()) {
        if (combined.contains(k)) return make_err(format_error("A duplicate key exists: " + k));
        combined[k] = v;
      }
    }
    if (!combined.contains("alg"))
      return make_err(format_error("The JWS alg header claim must be in protected."));
    auto sig = entry->find("signature");
    if (sig == entry->end()) return make_err(format_error("The signature field is required."));
    if (!sig->is_string()) return make_err(format_error("The signature field must be string."));
    auto sig_bytes = codec::base64url_decode(sig->get_ref<const std::string&>());
    if (!sig_bytes.ok()) return make_err(format_error(sig_bytes.error()));
    if (auto bad = check_header_types(combined, "JWS")) return make_err(format_error(*bad));
    // Skipped entries do not count as attempts, because the counter is raised only after the
    // algorithm and key id filters.
    if (combined["alg"].get<std::string>() != verifier.name()) continue;
    if (verifier.key_id()) {
      auto kid = combined.find("kid");
      // An entry is skipped only when it names a different kid. One without kid is still tried, as
      // it may be this key's.
      if (kid != combined.end() && kid->get<std::string>() != *verifier.key_id()) continue;
    }
    // Each check hashes the whole payload: the signatures tried are bounded,
    // or a large payload signed many times would cost their product.
    if (++attempts > kMaxSignatureAttempts) {
      bad_signature = format_error("Too many signatures to try.");
      break;
    }
    // Both halves are the encoded strings as received, not re-encoded values, because the
    // signature covers exactly those characters.
    std::string input = prot->get<std::string>() + "." + payload->get_ref<const std::string&>();
    auto checked = verifier.verify(as_bytes(input), *sig_bytes);
    if (!checked.ok()) {
      // Several signatures may share the algorithm: the next one may be this key's.
      bad_signature = "Invalid signature: " + checked.error();
      continue;
    }
    auto bytes = codec::base64url_decode(payload->get_ref<const std::string&>());
    if (!bytes.ok()) return make_err(format_error(bytes.error()));
    return std::move(*bytes);
  }
  if (bad_signature) return make_err(std::move(*bad_signature));
  // Also reached when the "signatures" array is empty.
  return make_err(format_error("A signature that matched the header claims is not found."));
}

}  // namespace

// Members that are absent come back as nullopt, so a caller that needs alg must test for it. The
// error kind is DecryptJson also when the verify functions below are the callers.
Result<Protected, JoseError> read_protected(ByteView bytes) {
  auto r = rec::read_text(as_text(bytes), kProtected);
  if (!r.ok())
    return make_err(
        jose_error(Kind::DecryptJson, "Protected from Bytes. error: " + r.error().display() + " "));
  return Protected{rec::get_text(*r, "alg"), rec::get_text(*r, "typ"), rec::get_text(*r, "enc")};
}

Result<std::string, JoseError> jose_compact_sign_json(std::string alg_text, std::string typ,
                                                      std::string payload, std::string jwk_text) {
  // The algorithm and token type are checked before the key is read, so with several bad arguments
  // the algorithm's error is the one returned.
  JoseSigningAlgorithm alg = QUORV_TRY(parse_signing_algorithm(std::move(alg_text)));
  (void)QUORV_TRY(parse_token_type(typ));
  auto jwk = read_jwk(jwk_text);
  if (!jwk.ok())
    return make_err(jose_error(Kind::CompactSignJson,
                               "JWK from JSON string. error: " + jwk.error().display() + " "));
  JwsSigner signer = QUORV_TRY(signer_from_jwk(alg, *jwk));
  // The compact form has no unprotected header, so the signer's key id, when it has one, goes into
  // the protected header and is covered by the signature.
  std::string input =
      b64u_text(json::to_string(protected_header(typ, signer.name(), signer.key_id()))) + "." +
      b64u_text(payload);
  auto sig = sign_input(signer, input);
  if (!sig.ok())
    return make_err(
        jose_error(Kind::CompactSignJson, "Failed to sign compact JWS. error: " + sig.error()));
  return input + "." + *sig;
}

Result<std::string, JoseError> jose_flattened_sign_json(std::string alg_text, std::string typ,
                                                        std::string payload, std::string jwk_text) {
  JoseSigningAlgorithm alg = QUORV_TRY(parse_signing_algorithm(std::move(alg_text)));
  (void)QUORV_TRY(parse_token_type(typ));
  auto jwk = read_jwk(jwk_text);
  if (!jwk.ok())
    return make_err(jose_error(Kind::FlattenedSignJson,
                               "JWK from JSON string. error: " + jwk.error().display() + " "));
  // The flattened form needs a kid for its unprotected header, so a key whose kid is missing or
  // not a string is refused before anything is signed.
  auto kid = jwk->text("kid");
  if (!kid) return make_err(jose_error(Kind::FlattenedSignJson, "key identifier missing on JWK"));
  JwsSigner signer = QUORV_TRY(signer_from_jwk(alg, *jwk));
  // kid is left out of the protected header because it goes into "header" below. With it in both
  // places, verify_json would refuse the result for a duplicate key.
  std::string prot = b64u_text(json::to_string(protected_header(typ, signer.name(), std::nullopt)));
  std::string body = b64u_text(payload);
  auto sig = sign_input(signer, prot + "." + body);
  if (!sig.ok())
    return make_err(
        jose_error(Kind::FlattenedSignJson, "Failed to sign flattened JWS. error: " + sig.error()));
  Json out = Json::object();
  out["protected"] = prot;
  out["header"] = Json{{"kid", *kid}};
  out["payload"] = body;
  out["signature"] = *sig;
  return json::to_string(out);
}

Result<std::string, JoseError> jose_general_sign_json(std::string typ, std::string payload,
                                                      std::string jwks_text) {
  (void)QUORV_TRY(parse_token_type(typ));
  auto jwks = read_jwk_list(jwks_text);
  if (!jwks.ok())
    return make_err(jose_error(Kind::GeneralSignJson,
                               "JWK from JSON string. error: " + jwks.error().display() + " "));
  // The signers for all the keys are built before the first signature is made, so one unusable key
  // fails the call without any signing work.
  std::vector<std::pair<std::string, JwsSigner>> signers;
  for (const Jwk& jwk : *jwks) {
    auto kid = jwk.text("kid");
    if (!kid) return make_err(jose_error(Kind::GeneralSignJson, "key id missing from jwk"));
    // There is no algorithm argument in this form: each key must name its own in "alg", and the
    // keys may use different ones.
    auto alg_text = jwk.text("alg");
    if (!alg_text) return make_err(jose_error(Kind::GeneralSignJson, "algorithm missing from jwk"));
    JoseSigningAlgorithm alg = QUORV_TRY(parse_signing_algorithm(*alg_text));
    signers.emplace_back(*kid, QUORV_TRY(signer_from_jwk(alg, jwk)));
  }
  // The payload is encoded once, and each signature covers this same text after its own protected
  // header.
  std::string body = b64u_text(payload);
  Json entries = Json::array();
  for (const auto& [kid, signer] : signers) {
    // The header is rebuilt for each signer because alg may differ. For an ES256 key and an EdDSA
    // key the two signing inputs share only the part after the dot.
    std::string prot =
        b64u_text(json::to_string(protected_header(typ, signer.name(), std::nullopt)));
    auto sig = sign_input(signer, prot + "." + body);
    if (!sig.ok())
      return make_err(
          jose_error(Kind::GeneralSignJson, "Failed to sign general JWS. error: " + sig.error()));
    Json entry = Json::object();
    entry["protected"] = prot;
    entry["header"] = Json{{"kid", kid}};
    entry["signature"] = *sig;
    entries.push_back(std::move(entry));
  }
  // An empty key list gets here too and gives an empty "signatures" array.
  Json out = Json::object();
  out["signatures"] = std::move(entries);
  out["payload"] = body;
  return json::to_string(out);
}

Result<std::string, JoseError> jose_compact_verify_json(std::string jws, std::string jwk_text) {
  auto fail = [](std::string m) {
    return make_err(jose_error(Kind::CompactVerifyJson, std::move(m)));
  };
  auto jwk = read_jwk(jwk_text);
  if (!jwk.ok()) return fail("JWK from JSON string. error: " + jwk.error().display() + " ");
  // Without a dot, find returns npos and first is the whole text; if that still decodes to a
  // usable header, verify_compact refuses it for not having three parts.
  std::string_view first = std::string_view(jws).substr(0, jws.find('.'));
  auto header = codec::base64url_decode(first);
  if (!header.ok()) return fail("base64 decode jws first_part string. error: " + header.error());
  // Nothing is verified yet: this early read serves to choose the algorithm for the verifier.
  // verify_compact decodes the same part again and applies the full header checks.
  Protected prot = QUORV_TRY(read_protected(*header));
  if (!prot.alg) return fail("protected json missing attribute alg");
  JoseSigningAlgorithm alg = QUORV_TRY(parse_signing_algorithm(*prot.alg));
  JwsVerifier verifier = QUORV_TRY(verifier_from_jwk(alg, *jwk));
  auto payload = verify_compact(jws, verifier);
  if (!payload.ok()) return fail("Failed to deserialize compact JWS. error: " + payload.error());
  // The result is text, so a payload with a valid signature can still fail here if its bytes do
  // not convert.
  auto text = utf8_text(std::move(*payload));
  if (!text.ok()) return fail("payload from bytes. error: " + text.error());
  return std::move(*text);
}

Result<std::string, JoseError> jose_verify_json(std::string jws, std::string jwk_text) {
  auto fail = [](std::string m) { return make_err(jose_error(Kind::JsonVerify, std::move(m))); };
  auto jwk = read_jwk(jwk_text);
  if (!jwk.ok()) return fail("JWK from JSON string. error: " + jwk.error().display() + " ");
  // The shape is used to find candidate entries. The signature check further down works on the
  // original text, not on this record.
  auto shape = read_jws(jws);
  if (!shape.ok()) return fail(" JWS from jws_str. error: " + shape.error().display());
  std::optional<std::string> kid = jwk->text("kid");
  // The signatures this key may have made: with a kid on both sides they must agree.
  std::vector<const Json*> candidates;
  if (shape->general) {
    for (const auto& entry : shape->record["signatures"]) {
      // An entry without "header" is read as one with an empty header, and so as having no kid.
      auto entry_kid = rec::get_text(entry.value("header", Json::object()), "kid");
      // An entry is dropped only when both kids exist and differ. With key kid "a", entries with
      // "a" or no kid stay and one with "b" goes.
      if (kid && entry_kid && *entry_kid != *kid) continue;
      candidates.push_back(&entry);
    }
    if (candidates.empty())
      return fail(kid ? "no signature with matching kid" : "no signature to verify");
  } else {
    // The kid of a flattened JWS is not compared here; verify_json does that if the verifier has a
    // key id.
    candidates.push_back(&shape->record);
  }
  // Each algorithm that a candidate names is tried once; the error of the step
  // that got furthest is reported when none verifies.
  std::unordered_set<std::string> tried;
  std::optional<JoseError> failure;
  int failure_stage = -1;
  // Stages run from 0 for an unreadable protected header or one without alg, through 1 for the
  // algorithm name and 2 for building the verifier, to 3 for the verification. The comparison is
  // strict, so the first error of a stage is kept: failures at 0, 3 and 3 report the second one.
  auto note = [&](JoseError e, int stage) {
    if (stage > failure_stage) {
      failure = std::move(e);
      failure_stage = stage;
    }
  };
  for (const Json* entry : candidates) {
    auto decoded = codec::base64url_decode((*entry)["protected"].get<std::string>());
    if (!decoded.ok()) {
      note(
          jose_error(Kind::JsonVerify, std::string(shape->general ? "general" : "flattened") +
                                           ": base64 decode jws string. error: " + decoded.error()),
          0);
      continue;
    }
    auto prot = read_protected(*decoded);
    if (!prot.ok()) {
      note(std::move(prot).error(), 0);
      continue;
    }
    if (!prot->alg) {
      note(jose_error(Kind::JsonVerify, "protected json missing attribute alg"), 0);
      continue;
    }
    // verify_json goes through all the entries for an algorithm, so a second candidate with the
    // same alg would only repeat that work. The name is recorded before it is parsed, which means
    // an unknown algorithm is also reported once.
    if (!tried.insert(*prot->alg).second) continue;
    auto alg = parse_signing_algorithm(*prot->alg);
    if (!alg.ok()) {
      note(std::move(alg).error(), 1);
      continue;
    }
    auto verifier = verifier_from_jwk(*alg, *jwk);
    if (!verifier.ok()) {
      note(std::move(verifier).error(), 2);
      continue;
    }
    // The candidate supplies only the algorithm name. verify_json walks the whole document and
    // picks entries by its own alg and kid tests, so the signature that verifies may belong to
    // another entry.
    auto payload = verify_json(jws, *verifier);
    if (!payload.ok()) {
      note(
          jose_error(Kind::JsonVerify, "Failed to deserialize JSON JWS. error: " + payload.error()),
          3);
      continue;
    }
    auto text = utf8_text(std::move(*payload));
    // Returns at once instead of noting the error, since the payload is shared by the entries and
    // another signature would yield the same bytes.
    if (!text.ok()) return fail("payload bytes to string. error: " + text.error());
    return std::move(*text);
  }
  // failure is set whenever this is reached: there is at least one candidate, and the first cannot
  // be skipped as already tried, so it has either returned or noted an error at stage 0 or above.
  return make_err(std::move(*failure));
}

}  // namespace quorv::jose
