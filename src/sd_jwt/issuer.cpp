#include "sd_jwt/issuer.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "crypto/ossl.hpp"
#include "jose/jws.hpp"
#include "sd_jwt/utils.hpp"
#include "util/codecs.hpp"

namespace quorv::sd_jwt {
namespace {

using json::Json;
using Kind = SdJwtError::Kind;

// Each decoy costs a salt and a digest; the count comes from outside.
constexpr uint64_t kMaxDecoys = 10000;

Err<SdJwtError> issue_error(std::string m) {
  return make_err(SdJwtError{Kind::Issue, std::move(m)});
}

struct ArrayPath {
  std::string prefix;
  uint64_t index;
};
struct MemberPath {
  std::string parent;
  std::string name;
};

// "a[3]" / "a[+3]": digits (optionally after one "+") that fit 64 bits.
std::optional<ArrayPath> as_array_path(const std::string& path) {
  if (path.empty() || path.back() != ']') return std::nullopt;
  std::size_t open = path.rfind('[');
  if (open == std::string::npos) return std::nullopt;
  std::string_view digits(path.data() + open + 1, path.size() - open - 2);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  uint64_t index = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return ArrayPath{path.substr(0, open), index};
}

// Walks names split at "."; nullptr when a step is missing.
Json* resolve(Json& root, const std::string& path) {
  Json* cur = &root;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = path.find('.', start);
    std::string name =
        path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!cur->is_object()) return nullptr;
    auto it = cur->find(name);
    if (it == cur->end()) return nullptr;
    cur = &*it;
    if (dot == std::string::npos) return cur;
    start = dot + 1;
  }
}

// Fisher-Yates with the secure random source, so the order of real and decoy
// digests tells nothing.
void shuffle(std::vector<Json>& items) {
  for (std::size_t i = items.size(); i > 1; --i) {
    auto r = crypto::random_bytes(8);
    if (!r.ok()) throw std::runtime_error("random generator failed: " + r.error());
    uint64_t v = 0;
    for (uint8_t b : *r) v = (v << 8) | b;
    std::swap(items[i - 1], items[v % i]);
  }
}

Disclosure make_disclosure(std::optional<std::string> name, Json value) {
  Disclosure d;
  d.salt = generate_salt();
  Json arr = Json::array({d.salt});
  if (name) arr.push_back(*name);
  arr.push_back(value);
  d.encoded = codec::base64url_encode(as_bytes(json::to_string(arr)));
  d.digest = disclosure_digest(d.encoded);
  d.claim_name = std::move(name);
  d.claim_value = std::move(value);
  return d;
}

}  // namespace

Result<SdJwtIssueResult, SdJwtError> sd_jwt_issue(const Json& claims,
                                                  const std::vector<std::string>& disclosable,
                                                  std::string jwk, std::string alg,
                                                  std::optional<Json> holder_jwk,
                                                  uint64_t decoy_count) {
  if (!claims.is_object()) return issue_error("claims must be a JSON object");
  if (decoy_count > kMaxDecoys)
    return issue_error("decoyCount " + std::to_string(decoy_count) + " exceeds the limit of " +
                       std::to_string(kMaxDecoys));
  Json payload = claims;
  std::vector<ArrayPath> arrays;
  std::vector<MemberPath> members;
  for (const auto& path : disclosable) {
    if (auto a = as_array_path(path)) {
      arrays.push_back(std::move(*a));
      continue;
    }
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
      members.push_back({"", path});
    else
      members.push_back({path.substr(0, dot), path.substr(dot + 1)});
  }
  std::stable_sort(arrays.begin(), arrays.end(), [](const ArrayPath& a, const ArrayPath& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return a.index > b.index;
  });
  SdJwtIssueResult result;
  for (const auto& a : arrays) {
    Json* target = resolve(payload, a.prefix);
    if (target == nullptr) return issue_error("array path '" + a.prefix + "' not found in claims");
    if (!target->is_array()) return issue_error("value at '" + a.prefix + "' is not an array");
    if (a.index >= target->size())
      return issue_error("array index " + std::to_string(a.index) + " out of bounds for '" +
                         a.prefix + "' (length " + std::to_string(target->size()) + ")");
    Json& element = (*target)[a.index];
    Disclosure d = make_disclosure(std::nullopt, element);
    element = Json{{"...", d.digest}};
    result.disclosures.push_back(std::move(d));
  }
  // Groups by parent path, in byte order, then longest parent first.
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  {
    std::vector<std::string> parents;
    for (const auto& m : members) parents.push_back(m.parent);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (const auto& p : parents) {
      std::vector<std::string> names;
      for (const auto& m : members)
        if (m.parent == p) names.push_back(m.name);
      groups.emplace_back(p, std::move(names));
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  }
  for (const auto& [parent, names] : groups) {
    Json* object = parent.empty() ? &payload : resolve(payload, parent);
    if (object == nullptr) return issue_error("parent path '" + parent + "' not found in claims");
    if (!object->is_object()) return issue_error("value at '" + parent + "' is not an object");
    std::vector<Json> kept;
    if (auto sd = object->find("_sd"); sd != object->end() && sd->is_array())
      kept.assign(sd->begin(), sd->end());
    std::vector<Json> fresh;
    for (const auto& name : names) {
      auto it = object->find(name);
      if (it == object->end())
        return issue_error("claim '" + name + "' not found at path '" + parent + "'");
      Json value = *it;
      json::swap_remove(*object, name);
      Disclosure d = make_disclosure(name, std::move(value));
      fresh.push_back(d.digest);
      result.disclosures.push_back(std::move(d));
    }
    for (uint64_t i = 0; i < decoy_count; ++i) fresh.push_back(disclosure_digest(generate_salt()));
    shuffle(fresh);
    Json sd = Json::array();
    for (auto& v : kept) sd.push_back(std::move(v));
    for (auto& v : fresh) sd.push_back(std::move(v));
    (*object)["_sd"] = std::move(sd);
  }
  payload["_sd_alg"] = "sha-256";
  if (holder_jwk) payload["cnf"] = Json{{"jwk", std::move(*holder_jwk)}};
  std::string payload_text = json::to_string(payload);
  auto jwt = jose::jose_compact_sign_json(std::move(alg), "sd+jwt", std::move(payload_text),
                                          std::move(jwk));
  if (!jwt.ok()) return make_err(SdJwtError{Kind::Jose, "signing: " + jwt.error().display()});
  result.sd_jwt = std::move(*jwt);
  for (const auto& d : result.disclosures) result.sd_jwt += "~" + d.encoded;
  result.sd_jwt += "~";
  return result;
}

std::string write_sd_jwt_issue_result(const SdJwtIssueResult& result) {
  Json out = Json::object();
  out["sd_jwt"] = result.sd_jwt;
  Json list = Json::array();
  for (const auto& d : result.disclosures) {
    Json item = Json::object();
    item["salt"] = d.salt;
    item["claim_name"] = d.claim_name ? Json(*d.claim_name) : Json(nullptr);
    item["claim_value"] = d.claim_value;
    item["encoded"] = d.encoded;
    item["digest"] = d.digest;
    list.push_back(std::move(item));
  }
  out["disclosures"] = std::move(list);
  return json::to_string(out);
}

}  // namespace quorv::sd_jwt
