#include "sd_jwt/verifier.hpp"

#include <chrono>
#include <set>

#include "jose/jws.hpp"
#include "sd_jwt/utils.hpp"
#include "util/codecs.hpp"

namespace quorv::sd_jwt {
namespace {

using json::Json;
using Kind = SdJwtError::Kind;

// A KB-JWT issued further ahead than this is refused.
constexpr int64_t kMaxClockSkewSeconds = 300;

Err<SdJwtError> error(Kind kind, std::string m) { return make_err(SdJwtError{kind, std::move(m)}); }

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

// Collects every digest that "_sd" arrays and "..." placeholders carry; the
// first one seen twice is returned.
std::optional<std::string> find_repeated_digest(const Json& value, std::set<std::string>& seen) {
  if (value.is_object()) {
    if (auto sd = value.find("_sd"); sd != value.end() && sd->is_array())
      for (const auto& d : *sd)
        if (d.is_string() && !seen.insert(d.get<std::string>()).second) return d.get<std::string>();
    for (const auto& [k, v] : value.items())
      if (auto r = find_repeated_digest(v, seen)) return r;
  } else if (value.is_array()) {
    for (const auto& e : value) {
      if (e.is_object() && e.size() == 1 && e.contains("...") && e["..."].is_string()) {
        std::string d = e["..."].get<std::string>();
        if (!seen.insert(d).second) return d;
        continue;
      }
      if (auto r = find_repeated_digest(e, seen)) return r;
    }
  }
  return std::nullopt;
}

std::string text_member(const Json& payload, const char* name) {
  if (payload.is_object())
    if (auto it = payload.find(name); it != payload.end() && it->is_string())
      return it->get<std::string>();
  return {};
}

std::optional<std::string> header_typ(const std::string& jwt) {
  auto bytes = codec::base64url_decode(std::string_view(jwt).substr(0, jwt.find('.')));
  if (!bytes.ok()) return std::nullopt;
  auto prot = jose::read_protected(*bytes);
  if (!prot.ok()) return std::nullopt;
  return prot->typ;
}

}  // namespace

Result<std::string, SdJwtError> sd_jwt_present(
    std::string sd_jwt, const std::vector<std::string>& disclosures_to_reveal,
    std::optional<std::string> kb_jwk, std::optional<std::string> kb_alg,
    std::optional<std::string> audience, std::optional<std::string> nonce) {
  auto parts = split_tilde(sd_jwt);
  if (parts.size() < 2) return error(Kind::Present, "invalid SD-JWT format");
  std::set<std::string> available;
  for (std::size_t i = 1; i < parts.size(); ++i)
    if (!parts[i].empty()) available.insert(parts[i]);
  for (const auto& d : disclosures_to_reveal)
    if (available.count(d) == 0)
      return error(Kind::Present, "disclosure not found in SD-JWT: " + d);
  std::string text = parts[0];
  for (const auto& d : disclosures_to_reveal) text += "~" + d;
  text += "~";
  if (!kb_jwk || !kb_alg) return text;
  Json payload = Json::object();
  payload["iat"] = now_seconds();
  payload["aud"] = audience.value_or("");
  payload["nonce"] = nonce.value_or("");
  payload["sd_hash"] = disclosure_digest(text);
  auto kb = jose::jose_compact_sign_json(std::move(*kb_alg), "kb+jwt", json::to_string(payload),
                                         std::move(*kb_jwk));
  if (!kb.ok()) return error(Kind::Jose, "KB-JWT signing: " + kb.error().display());
  return text + *kb;
}

void restore_disclosed_claims(Json& value, const DisclosureMap& disclosures) {
  if (value.is_object()) {
    Json sd;
    bool had_sd = false;
    if (auto it = value.find("_sd"); it != value.end()) {
      sd = *it;
      had_sd = true;
      json::swap_remove(value, "_sd");
    }
    if (had_sd && sd.is_array() && !disclosures.empty()) {
      for (const auto& d : sd) {
        if (!d.is_string()) continue;
        auto found = disclosures.find(d.get<std::string>());
        if (found == disclosures.end() || !found->second.claim_name) continue;
        value[*found->second.claim_name] = found->second.value;
      }
    }
    std::vector<std::string> names;
    for (const auto& [k, v] : value.items()) names.push_back(k);
    for (const auto& k : names) restore_disclosed_claims(value[k], disclosures);
  } else if (value.is_array()) {
    for (auto& e : value) restore_disclosed_claims(e, disclosures);
    Json rebuilt = Json::array();
    for (auto& e : value) {
      if (e.is_object() && e.size() == 1 && e.contains("...") && e["..."].is_string()) {
        auto found = disclosures.find(e["..."].get<std::string>());
        if (found != disclosures.end() && !found->second.claim_name)
          rebuilt.push_back(found->second.value);
        continue;
      }
      rebuilt.push_back(std::move(e));
    }
    value = std::move(rebuilt);
  }
}

Result<SdJwtVerifyResult, SdJwtError> sd_jwt_verify(std::string presentation,
                                                    std::string issuer_jwk,
                                                    std::optional<std::string> holder_jwk,
                                                    std::optional<std::string> audience,
                                                    std::optional<std::string> nonce) {
  auto parts = split_tilde(presentation);
  if (parts.size() < 2) return error(Kind::Verify, "invalid presentation format");
  const std::string& last = parts.back();
  bool has_kb = !last.empty() && std::count(last.begin(), last.end(), '.') == 2;
  std::size_t end = has_kb ? parts.size() - 1 : parts.size();

  auto issuer_payload = jose::jose_compact_verify_json(parts[0], std::move(issuer_jwk));
  if (!issuer_payload.ok())
    return error(Kind::Verify,
                 "issuer JWT verification failed: " + issuer_payload.error().display());
  auto payload = json::parse(*issuer_payload, json::kRecordMaxDepth);
  if (!payload.ok())
    return error(Kind::Json, "parse issuer JWT payload: " + payload.error().display());

  DisclosureMap map;
  std::vector<Json> disclosed_values;
  for (std::size_t i = 1; i < end; ++i) {
    const std::string& candidate = parts[i];
    if (candidate.empty()) continue;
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
    }
    claim.value = arr->back();
    std::string digest = disclosure_digest(candidate);
    // A disclosure may be presented once only.
    if (map.count(digest) != 0)
      return error(Kind::Disclosure, "disclosure with digest " + digest + " occurs more than once");
    disclosed_values.push_back(claim.value);
    map.emplace(std::move(digest), std::move(claim));
  }
  // Every digest may be referenced once only, in the payload or in disclosures.
  {
    std::set<std::string> seen;
    auto repeated = find_repeated_digest(*payload, seen);
    for (std::size_t i = 0; !repeated && i < disclosed_values.size(); ++i)
      repeated = find_repeated_digest(disclosed_values[i], seen);
    if (repeated) return error(Kind::Verify, "digest " + *repeated + " occurs more than once");
  }

  Json claims = std::move(*payload);
  restore_disclosed_claims(claims, map);
  if (claims.is_object()) {
    json::swap_remove(claims, "_sd_alg");
    json::swap_remove(claims, "_sd");
  }
  SdJwtVerifyResult result;
  result.claims = std::move(claims);
  auto mismatch = [&](std::string why) {
    result.verified = false;
    result.error = std::move(why);
    return std::move(result);
  };
  if (!has_kb) {
    // A caller that names a holder key or expects an audience or nonce asks for key binding.
    if (holder_jwk || audience || nonce) return mismatch("KB-JWT required but not present");
    result.verified = true;
    return result;
  }
  if (!holder_jwk) return error(Kind::Verify, "KB-JWT present but no holder JWK provided");
  auto kb_payload_text = jose::jose_compact_verify_json(last, std::move(*holder_jwk));
  if (!kb_payload_text.ok())
    return error(Kind::Verify, "KB-JWT verification failed: " + kb_payload_text.error().display());
  auto kb_payload = json::parse(*kb_payload_text, json::kRecordMaxDepth);
  if (!kb_payload.ok())
    return error(Kind::Json, "parse KB-JWT payload: " + kb_payload.error().display());
  std::string typ = header_typ(last).value_or("");
  if (typ != "kb+jwt") return mismatch("KB-JWT typ mismatch: expected 'kb+jwt', got '" + typ + "'");
  if (audience) {
    std::string got = text_member(*kb_payload, "aud");
    if (got != *audience)
      return mismatch("KB-JWT audience mismatch: expected '" + *audience + "', got '" + got + "'");
  }
  if (nonce) {
    std::string got = text_member(*kb_payload, "nonce");
    if (got != *nonce)
      return mismatch("KB-JWT nonce mismatch: expected '" + *nonce + "', got '" + got + "'");
  }
  std::string prefix = presentation.substr(0, presentation.rfind('~') + 1);
  if (text_member(*kb_payload, "sd_hash") != disclosure_digest(prefix))
    return mismatch("KB-JWT sd_hash mismatch");
  const Json* iat =
      kb_payload->is_object() && kb_payload->contains("iat") ? &(*kb_payload)["iat"] : nullptr;
  if (iat == nullptr || !iat->is_number()) return mismatch("KB-JWT iat missing or not a number");
  if (iat->get<double>() > static_cast<double>(now_seconds() + kMaxClockSkewSeconds))
    return mismatch("KB-JWT iat is in the future");
  result.verified = true;
  return result;
}

}  // namespace quorv::sd_jwt
