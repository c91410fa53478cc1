/*
 * Builds presentations for a holder and checks them for a verifier. Both sides split the text at
 * "~" into the issuer JWT, disclosures and an optional KB-JWT, and both hash the same prefix for
 * "sd_hash", which is what ties a KB-JWT to the disclosures shown. Verification checks the issuer
 * signature first, then digest structure, restores the claims, and only then reads the validity
 * window and holder key from them. Some failures come back as an SdJwtError, others as a result
 * with the claims, verified set to false and a reason.
 */
#include "sd_jwt/verifier.hpp"

#include <algorithm>
#include <chrono>
#include <set>

#include "jose/jws.hpp"
#include "json/member.hpp"
#include "sd_jwt/utils.hpp"
#include "util/codecs.hpp"

namespace quorv::sd_jwt {
namespace {

using json::Json;
using Kind = SdJwtError::Kind;

// A KB-JWT issued further ahead than this is refused.
constexpr int64_t kMaxClockSkewSeconds = 300;
// Clock difference allowed to the issuer JWT's "exp" and "nbf".
constexpr int64_t kValidityLeewaySeconds = 60;

Err<SdJwtError> error(Kind kind, std::string m) { return make_err(SdJwtError{kind, std::move(m)}); }

// Keeps empty parts and returns at least one part: "J~D~" gives "J", "D" and "", while text
// without "~" gives itself alone. Callers therefore treat fewer than two parts as a malformed
// SD-JWT.
std::vector<std::string> split_tilde(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t t = text.find('~', start);
    parts.push_back(text.substr(start, t == std::string::npos ? std::string::npos : t - start));
    if (t == std::string::npos) return parts;
    start = t + 1;
  }
}

int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Every digest that "_sd" arrays and "..." placeholders carry, each at most
// once: "_sd" must be an array of strings and an array element with "..."
// exactly {"...": string}, else a reader that skips what it cannot use and one
// that refuses it disagree on what was signed. The first fault is returned.
// Parsed values are at most 127 levels deep.
std::optional<std::string> digest_fault(const Json& value, std::set<std::string>& seen) {
  // The set belongs to the caller and is passed through every recursive call, so a digest repeated
  // between the payload and a disclosure is caught as well as one repeated within a single value.
  auto once = [&](const std::string& d) -> std::optional<std::string> {
    if (seen.insert(d).second) return std::nullopt;
    return "digest " + d + " occurs more than once";
  };
  if (value.is_object()) {
    if (auto sd = value.find("_sd"); sd != value.end()) {
      if (!sd->is_array())
        return "_sd is " + json::with_article(*sd) + ", not an array of digest strings";
      for (std::size_t i = 0; i < sd->size(); ++i) {
        const Json& d = (*sd)[i];
        if (!d.is_string())
          return "_sd element " + std::to_string(i) + " is " + json::with_article(d) +
                 ", not a digest string";
        if (auto r = once(d.get<std::string>())) return r;
      }
    }
    for (const auto& v : value)
      if (auto r = digest_fault(v, seen)) return r;
  } else if (value.is_array()) {
    for (const auto& e : value) {
      if (const Json* dots = json::member(e, "...")) {
        if (!dots->is_string())
          return "array element digest \"...\" is " + json::with_article(*dots) + ", not a string";
        if (e.size() != 1) return "array element digest object has members besides \"...\"";
        if (auto r = once(dots->get<std::string>())) return r;
        // The placeholder has no other member, so there is nothing below it to walk.
        continue;
      }
      if (auto r = digest_fault(e, seen)) return r;
    }
  }
  return std::nullopt;
}

// A missing member, one of another type and a payload that is no object all read as empty text, so
// each of them fails a comparison with a nonempty expected value.
std::string text_member(const Json& payload, const char* name) {
  if (payload.is_object())
    if (auto it = payload.find(name); it != payload.end() && it->is_string())
      return it->get<std::string>();
  return {};
}

// The decoded JSON of one "."-separated part of a JWS, without any check of it.
std::optional<Json> jws_part(std::string_view jwt, int index) {
  // Index 0 is the header and 1 the payload. For "h.p.s" and index 1 the loop leaves start at 2,
  // and the next "." at 3 ends the part, giving "p". Too few dots, bad base64url or bad JSON all
  // give nothing.
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = jwt.find('.', start);
    if (start == std::string_view::npos) return std::nullopt;
    ++start;
  }
  std::size_t end = jwt.find('.', start);
  auto bytes = codec::base64url_decode(
      jwt.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  if (!bytes.ok()) return std::nullopt;
  auto value = json::parse(as_text(*bytes), json::kRecordMaxDepth);
  if (!value.ok()) return std::nullopt;
  return std::move(*value);
}

// The digest algorithm that a payload's "_sd_alg" names; the text of an unknown name.
Result<DigestAlg, std::string> digest_alg_of(const Json& payload) {
  if (!payload.is_object()) return DigestAlg::Sha256;
  auto it = payload.find("_sd_alg");
  if (it == payload.end()) return DigestAlg::Sha256;
  // A value that is not a string is written as JSON only for the message: 256 is refused as
  // "unsupported _sd_alg: 256".
  std::string name = it->is_string() ? it->get<std::string>() : json::to_string(*it);
  if (auto alg = it->is_string() ? parse_digest_alg(name) : std::nullopt) return *alg;
  return make_err("unsupported _sd_alg: " + name);
}

// Two JWKs name the same public key when their key type and public members agree.
bool same_public_key(const Json& a, const Json& b) {
  if (!a.is_object() || !b.is_object()) return false;
  auto member = [](const Json& o, const char* name) {
    auto it = o.find(name);
    // A missing member becomes null, which the string checks below reject, so two keys that both
    // lack "x" do not count as equal.
    return it == o.end() ? Json() : *it;
  };
  Json kty = member(a, "kty");
  if (!kty.is_string() || kty != member(b, "kty")) return false;
  // Only the members that define the key are compared, so differences in extras such as "kid" do
  // not matter. A key type not listed here has no known set, and the whole objects must then be
  // equal.
  std::vector<const char*> names;
  if (kty == "EC")
    names = {"crv", "x", "y"};
  else if (kty == "OKP")
    names = {"crv", "x"};
  else if (kty == "RSA")
    names = {"n", "e"};
  else if (kty == "oct")
    names = {"k"};
  else
    return json::strict_equal(a, b);
  for (const char* n : names) {
    Json va = member(a, n);
    if (!va.is_string() || va != member(b, n)) return false;
  }
  return true;
}

struct Candidates {
  std::vector<std::string> disclosures;
  std::optional<std::string> kb_jwt;
};

// Splits off the KB-JWT (a last part with exactly two "."); the empty last part
// that a final "~" leaves is no disclosure, any other empty part is refused.
Result<Candidates, SdJwtError> split_presentation(std::vector<std::string> parts) {
  Candidates c;
  // Needs at least one part, which split_tilde guarantees. The reference is read only before the
  // loop below, which may move the last part away when it is a disclosure.
  const std::string& last = parts.back();
  std::size_t end = parts.size();
  // "." is not in the base64url alphabet, so a well-formed disclosure cannot be taken for a
  // KB-JWT.
  if (!last.empty() && std::count(last.begin(), last.end(), '.') == 2) {
    c.kb_jwt = last;
    --end;
  } else if (last.empty()) {
    --end;
  }
  // Part 0 is the issuer JWT. "J~D~~" splits into "J", "D", "" and ""; the last is dropped and the
  // empty one at position 2 is refused.
  for (std::size_t i = 1; i < end; ++i) {
    if (parts[i].empty())
      return error(Kind::Disclosure, "empty disclosure at position " + std::to_string(i));
    c.disclosures.push_back(std::move(parts[i]));
  }
  return c;
}

// Accepts [salt, name, value] for an object member and [salt, value] for an array element. The
// length alone decides whether claim_name is set, and restoring later uses that to match the
// disclosure to the right kind of digest.
Result<DisclosedClaim, SdJwtError> decode_disclosure(const std::string& candidate) {
  auto bytes = codec::base64url_decode(candidate);
  if (!bytes.ok()) return error(Kind::Disclosure, "base64url decode: " + bytes.error());
  auto arr = json::parse(as_text(*bytes), json::kRecordMaxDepth);
  if (!arr.ok()) return error(Kind::Disclosure, "JSON parse: " + arr.error().display());
  if (!arr->is_array()) return error(Kind::Disclosure, "disclosure is not a JSON array");
  if (arr->size() != 2 && arr->size() != 3)
    return error(Kind::Disclosure,
                 "disclosure array length " + std::to_string(arr->size()) + " is not 2 or 3");
  if (!(*arr)[0].is_string()) return error(Kind::Disclosure, "salt is not a string");
  DisclosedClaim claim;
  if (arr->size() == 3) {
    if (!(*arr)[1].is_string()) return error(Kind::Disclosure, "claim name is not a string");
    claim.claim_name = (*arr)[1].get<std::string>();
    // These names carry digests: a claim of either name would be read as one.
    if (*claim.claim_name == "_sd" || *claim.claim_name == "...")
      return error(Kind::Disclosure, "claim name is reserved: " + *claim.claim_name);
  }
  // The value is the last element in both forms.
  claim.value = std::move(arr->back());
  return claim;
}

// The KB-JWT checks after its signature: "typ", audience, nonce, sd_hash, iat.
std::optional<std::string> kb_mismatch(const std::string& kb_jwt, const Json& kb_payload,
                                       const std::optional<std::string>& audience,
                                       const std::optional<std::string>& nonce,
                                       const std::string& sd_hash, int64_t now) {
  // The header is read without a check of its own; the caller has already verified the signature
  // over this same KB-JWT.
  std::optional<Json> header = jws_part(kb_jwt, 0);
  std::string typ = header ? text_member(*header, "typ") : std::string();
  if (typ != "kb+jwt") return "KB-JWT typ mismatch: expected 'kb+jwt', got '" + typ + "'";
  // Audience and nonce are compared only when the caller expects one; the checks on "typ",
  // "sd_hash" and "iat" apply regardless.
  if (audience) {
    std::string got = text_member(kb_payload, "aud");
    if (got != *audience)
      return "KB-JWT audience mismatch: expected '" + *audience + "', got '" + got + "'";
  }
  if (nonce) {
    std::string got = text_member(kb_payload, "nonce");
    if (got != *nonce) return "KB-JWT nonce mismatch: expected '" + *nonce + "', got '" + got + "'";
  }
  if (text_member(kb_payload, "sd_hash") != sd_hash) return "KB-JWT sd_hash mismatch";
  // A const object cannot gain a missing member on lookup, so presence is tested before indexing.
  const Json* iat =
      kb_payload.is_object() && kb_payload.contains("iat") ? &kb_payload["iat"] : nullptr;
  if (iat == nullptr || !iat->is_number()) return "KB-JWT iat missing or not a number";
  // With now at 1000, an "iat" of 1300 passes and 1301 is refused.
  if (iat->get<double>() > static_cast<double>(now + kMaxClockSkewSeconds))
    return "KB-JWT iat is in the future";
  return std::nullopt;
}

// The issuer JWT's validity window, read from the claims as disclosed (RFC 7519
// NumericDate: any JSON number; another type cannot be checked, so it is refused).
std::optional<std::string> outside_validity(const Json& claims, int64_t now_seconds) {
  if (!claims.is_object()) return std::nullopt;
  const auto now = static_cast<double>(now_seconds);
  const auto leeway = static_cast<double>(kValidityLeewaySeconds);
  if (auto exp = claims.find("exp"); exp != claims.end()) {
    if (!exp->is_number()) return "issuer JWT exp is not a number";
    // The end of the window is exclusive: with "exp" 1000, a clock of 1059 passes and 1060 is
    // refused.
    if (now >= exp->get<double>() + leeway) return "issuer JWT exp is in the past";
  }
  if (auto nbf = claims.find("nbf"); nbf != claims.end()) {
    if (!nbf->is_number()) return "issuer JWT nbf is not a number";
    // The start is inclusive: with now at 1000, an "nbf" of 1060 passes and 1061 is refused.
    if (nbf->get<double>() > now + leeway) return "issuer JWT nbf is in the future";
  }
  return std::nullopt;
}

}  // namespace

Result<std::string, SdJwtError> sd_jwt_present(
    std::string sd_jwt, const std::vector<std::string>& disclosures_to_reveal,
    std::optional<std::string> kb_jwk, std::optional<std::string> kb_alg,
    std::optional<std::string> audience, std::optional<std::string> nonce) {
  return sd_jwt_present_at(std::move(sd_jwt), disclosures_to_reveal, std::move(kb_jwk),
                           std::move(kb_alg), std::move(audience), std::move(nonce), now_seconds());
}

Result<std::string, SdJwtError> sd_jwt_present_at(
    std::string sd_jwt, const std::vector<std::string>& disclosures_to_reveal,
    std::optional<std::string> kb_jwk, std::optional<std::string> kb_alg,
    std::optional<std::string> audience, std::optional<std::string> nonce, int64_t now) {
  auto parts = split_tilde(sd_jwt);
  if (parts.size() < 2) return error(Kind::Present, "invalid SD-JWT format");
  // Matching is on the encoded text, so the caller must pass disclosures exactly as they stand in
  // the SD-JWT.
  std::set<std::string> available;
  for (std::size_t i = 1; i < parts.size(); ++i)
    if (!parts[i].empty()) available.insert(parts[i]);
  for (const auto& d : disclosures_to_reveal)
    if (available.count(d) == 0)
      return error(Kind::Present, "disclosure not found in SD-JWT: " + d);
  std::string text = parts[0];
  // The order and any repeats of the caller's list carry over into the text. sd_jwt_verify_at
  // refuses a repeated disclosure, so each should be listed once.
  for (const auto& d : disclosures_to_reveal) text += "~" + d;
  text += "~";
  // Key binding needs both the key and its algorithm. With either one absent the text ends at its
  // final "~", and audience and nonce go unused.
  if (!kb_jwk || !kb_alg) return text;
  // sd_hash uses the issuer's digest; the holder does not verify the issuer here.
  DigestAlg alg = DigestAlg::Sha256;
  // A payload that cannot be decoded leaves SHA-256 in place, while one that names an unknown
  // algorithm stops the presentation.
  if (std::optional<Json> payload = jws_part(parts[0], 1)) {
    auto named = digest_alg_of(*payload);
    if (!named.ok()) return error(Kind::Present, named.error());
    alg = *named;
  }
  Json payload = Json::object();
  payload["iat"] = now;
  payload["aud"] = audience.value_or("");
  payload["nonce"] = nonce.value_or("");
  // Covers the issuer JWT, the revealed disclosures and the final "~", for example "J~D1~". Any
  // later change to that text breaks the verifier's comparison.
  payload["sd_hash"] = disclosure_digest(text, alg);
  auto kb = jose::jose_compact_sign_json(std::move(*kb_alg), "kb+jwt", json::to_string(payload),
                                         std::move(*kb_jwk));
  if (!kb.ok()) return error(Kind::Jose, "KB-JWT signing: " + kb.error().display());
  // The text already ends in "~", so the KB-JWT becomes the last part, where split_presentation
  // looks for it.
  return text + *kb;
}

Result<SdJwtVerifyResult, SdJwtError> sd_jwt_verify(std::string presentation,
                                                    std::string issuer_jwk,
                                                    std::optional<std::string> holder_jwk,
                                                    std::optional<std::string> audience,
                                                    std::optional<std::string> nonce) {
  return sd_jwt_verify_at(std::move(presentation), std::move(issuer_jwk), std::move(holder_jwk),
                          std::move(audience), std::move(nonce), now_seconds());
}

Result<SdJwtVerifyResult, SdJwtError> sd_jwt_verify_at(
    std::string presentation, std::string issuer_jwk, std::optional<std::string> holder_jwk,
    std::optional<std::string> audience, std::optional<std::string> nonce, int64_t now) {
  auto parts = split_tilde(presentation);
  if (parts.size() < 2) return error(Kind::Verify, "invalid presentation format");
  // Copied out before the parts are moved into split_presentation.
  std::string issuer_jwt = parts[0];
  Candidates candidates = QUORV_TRY(split_presentation(std::move(parts)));

  // Nothing in the payload is acted on until this signature check has passed.
  auto issuer_payload = jose::jose_compact_verify_json(issuer_jwt, std::move(issuer_jwk));
  if (!issuer_payload.ok())
    return error(Kind::Verify,
                 "issuer JWT verification failed: " + issuer_payload.error().display());
  auto payload = json::parse(*issuer_payload, json::kRecordMaxDepth);
  if (!payload.ok())
    return error(Kind::Json, "parse issuer JWT payload: " + payload.error().display());

  // Stays index for index with candidates.disclosures; the digest loop below pairs each decoded
  // claim with its encoded text by position.
  std::vector<DisclosedClaim> decoded;
  for (const auto& candidate : candidates.disclosures)
    decoded.push_back(QUORV_TRY(decode_disclosure(candidate)));
  auto alg = digest_alg_of(*payload);

  SdJwtVerifyResult result;
  // Ends verification with a result instead of an error: the claims are returned either way, and
  // verified is true only when no reason is given. The digest bookkeeping members are removed from
  // the top level first. It moves the shared result out, so each path calls it once, as its
  // return.
  auto finish = [&](Json claims, std::optional<std::string> why) {
    if (claims.is_object()) {
      json::swap_remove(claims, "_sd_alg");
      json::swap_remove(claims, "_sd");
    }
    result.claims = std::move(claims);
    result.verified = !why;
    result.error = std::move(why);
    return std::move(result);
  };
  if (!alg.ok()) {
    // Digests of an unknown algorithm cannot be matched: nothing is disclosed.
    Json claims = std::move(*payload);
    // With an empty map, restoring only strips the "_sd" members and placeholders, so no
    // unresolved digest appears in the returned claims.
    DisclosureMap none;
    QUORV_TRY_VOID(restore_disclosed_claims(claims, none));
    return finish(std::move(claims), alg.error());
  }

  // Digests well formed and each referenced once only, in the payload or in disclosures.
  {
    // Must run before restoring, which skips malformed digests silently and removes them, and
    // before the decoded values are moved into the map. One set spans the payload and all
    // disclosures.
    std::set<std::string> seen;
    auto fault = digest_fault(*payload, seen);
    for (std::size_t i = 0; !fault && i < decoded.size(); ++i)
      fault = digest_fault(decoded[i].value, seen);
    if (fault) return error(Kind::Verify, std::move(*fault));
  }
  DisclosureMap map;
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    // Hashes the disclosure as it was presented, not the decoded JSON, because a different spacing
    // or escaping of the same array would give another digest.
    std::string digest = disclosure_digest(candidates.disclosures[i], *alg);
    // A disclosure may be presented once only.
    if (map.count(digest) != 0)
      return error(Kind::Disclosure, "disclosure with digest " + digest + " occurs more than once");
    map.emplace(std::move(digest), std::move(decoded[i]));
  }

  Json claims = std::move(*payload);
  // Entries are found by digest, so the order of disclosures in the presentation does not matter,
  // and one disclosure may hold the digest of another.
  QUORV_TRY_VOID(restore_disclosed_claims(claims, map));
  // A disclosure that no digest put in place was changed or taken from another SD-JWT.
  for (const auto& [digest, claim] : map)
    if (!claim.used) return finish(std::move(claims), "disclosure not referenced: " + digest);
  // Must follow restoring, since "exp" or "nbf" may itself arrive as a disclosure. A failure here
  // returns before the KB-JWT is looked at.
  if (auto outside = outside_validity(claims, now))
    return finish(std::move(claims), std::move(outside));

  // Points into claims, so the key has to be copied to text before claims is moved into finish.
  const Json* cnf_jwk = nullptr;
  if (claims.is_object())
    if (auto cnf = claims.find("cnf"); cnf != claims.end() && cnf->is_object())
      if (auto jwk = cnf->find("jwk"); jwk != cnf->end()) cnf_jwk = &*jwk;

  if (!candidates.kb_jwt) {
    // A caller that names a holder key or expects an audience or nonce asks for key binding.
    if (holder_jwk || audience || nonce)
      return finish(std::move(claims), "KB-JWT required but not present");
    return finish(std::move(claims), std::nullopt);
  }
  std::string kb_key;
  if (cnf_jwk != nullptr) {
    if (holder_jwk) {
      // A holder key that does not parse is reported as a mismatch, like a key that differs.
      auto given = json::parse(*holder_jwk, json::kRecordMaxDepth);
      if (!given.ok() || !same_public_key(*given, *cnf_jwk))
        return finish(std::move(claims), "holder JWK does not match the cnf key");
    }
    // The key the issuer signed into the claims takes precedence; the caller's key is used only
    // when there is no "cnf.jwk".
    kb_key = json::to_string(*cnf_jwk);
  } else if (holder_jwk) {
    kb_key = std::move(*holder_jwk);
  } else {
    return error(Kind::Verify, "KB-JWT present but no holder JWK provided");
  }
  auto kb_payload_text = jose::jose_compact_verify_json(*candidates.kb_jwt, std::move(kb_key));
  if (!kb_payload_text.ok())
    return error(Kind::Verify, "KB-JWT verification failed: " + kb_payload_text.error().display());
  auto kb_payload = json::parse(*kb_payload_text, json::kRecordMaxDepth);
  if (!kb_payload.ok())
    return error(Kind::Json, "parse KB-JWT payload: " + kb_payload.error().display());
  // Takes everything up to and including the last "~": "J~D1~h.p.s" gives "J~D1~", the same bytes
  // that sd_jwt_present_at hashed. The presentation is still whole because split_tilde copied its
  // parts.
  std::string prefix = presentation.substr(0, presentation.rfind('~') + 1);
  return finish(std::move(claims), kb_mismatch(*candidates.kb_jwt, *kb_payload, audience, nonce,
                                               disclosure_digest(prefix, *alg), now));
}

}  // namespace quorv::sd_jwt
