/*
 * Turns JSON claims into a signed SD-JWT with its disclosures. Disclosable paths are split into
 * array elements and object members and checked against the claims before anything is changed. In
 * a copy of the claims, array elements are then replaced by digests, followed by members, longest
 * parent path first. That order lets the disclosure of an outer value carry the digests of what
 * was hidden inside it. Last come the depth checks, the signature, and the disclosures joined on
 * with "~".
 */
#include "sd_jwt/issuer.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "crypto/ossl.hpp"
#include "jose/jws.hpp"
#include "sd_jwt/issue_rules.hpp"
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

// `prefix` and `index` locate the element; `path` keeps the caller's spelling for messages, so
// "a[+3]" is reported as written.
struct ArrayPath {
  std::string prefix;
  uint64_t index;
  std::string path;
};
// `parent` is empty for a top-level claim: "a.b.c" splits into "a.b" and "c".
struct MemberPath {
  std::string parent;
  std::string name;
  std::string path;
};

// The first and the last name a path walks through: "a" and "c" for a.b.c and a.b.c[0].
struct PathNames {
  std::string path;
  std::string first;
  std::string last;
};

std::string first_name(const std::string& names) { return names.substr(0, names.find('.')); }
std::string last_name(const std::string& names) {
  std::size_t dot = names.rfind('.');
  return dot == std::string::npos ? names : names.substr(dot + 1);
}

// A path whose disclosure the verifier would refuse or never find.
std::optional<std::string> path_fault(const PathNames& p, bool holder_jwk) {
  // "_sd" carries digests: a claim of that name, or an element of it, is read as one.
  if (p.last == "_sd") return "disclosable path '" + p.path + "' names the reserved claim '_sd'";
  // Set after the paths are applied: the disclosure would be replaced.
  if (p.first == "_sd_alg")
    return "disclosable path '" + p.path + "' names the claim '_sd_alg', which issuance sets";
  // Without a holder JWK, "cnf" remains the caller's own claim and may be disclosable.
  if (holder_jwk && p.first == "cnf")
    return "disclosable path '" + p.path +
           "' names the claim 'cnf', which issuance sets to the holder JWK";
  return std::nullopt;
}

// "a[3]" / "a[+3]": digits (optionally after one "+") that fit 64 bits.
std::optional<ArrayPath> as_array_path(const std::string& path) {
  // A path that does not fit is no error here: nullopt makes the caller treat it as a member path,
  // so "a[x]" is looked up as a claim of that name.
  if (path.empty() || path.back() != ']') return std::nullopt;
  std::size_t open = path.rfind('[');
  if (open == std::string::npos) return std::nullopt;
  // The 2 stands for the two brackets: "a[3]" has size 4 and open = 1, leaving one digit. "a[]"
  // leaves none and is turned down below.
  std::string_view digits(path.data() + open + 1, path.size() - open - 2);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  uint64_t index = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // 18446744073709551615 is the largest index that passes; one more is out of range for
  // from_chars.
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return ArrayPath{path.substr(0, open), index, path};
}

// Walks names split at "."; nullptr when a step is missing.
Json* resolve(Json& root, const std::string& path) {
  // The result points into `root` and must not be used after the object around it changes. An
  // empty path looks up a member named "", not the root.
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
  // Slot i - 1 takes one of the i items not yet placed, and the loop ends at i = 2 because a
  // single item has no choice left. A random source failure is thrown, not returned as an
  // SdJwtError.
  for (std::size_t i = items.size(); i > 1; --i) {
    auto r = crypto::random_bytes(8);
    if (!r.ok()) throw std::runtime_error("random generator failed: " + r.error());
    uint64_t v = 0;
    for (uint8_t b : *r) v = (v << 8) | b;
    std::swap(items[i - 1], items[v % i]);
  }
}

// Encodes [salt, name, value], or [salt, value] for an array element, which has no name. The
// digest covers the base64url text and not the JSON, so `encoded` has to travel unchanged for a
// verifier to find its digest.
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
  std::vector<ArrayPath> arrays;
  std::vector<MemberPath> members;
  std::vector<PathNames> reached;
  // "a.b[2]" becomes prefix "a.b" with index 2, and "a.b.c" becomes parent "a.b" with name "c".
  // `reached` keeps the outermost and innermost names of both forms for path_fault.
  for (const auto& path : disclosable) {
    if (auto a = as_array_path(path)) {
      reached.push_back({path, first_name(a->prefix), last_name(a->prefix)});
      arrays.push_back(std::move(*a));
      continue;
    }
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
      members.push_back({"", path, path});
    else
      members.push_back({path.substr(0, dot), path.substr(dot + 1), path});
    const MemberPath& m = members.back();
    reached.push_back({path, first_name(m.parent.empty() ? m.name : m.parent), m.name});
  }
  // Refused here, the verifier would refuse the token.
  DisclosedElements disclosed;
  // claims_fault needs these indexes to read a disclosed element as a value, even if it has a
  // "..." member.
  for (const auto& a : arrays) disclosed[a.prefix].insert(a.index);
  if (auto fault = claims_fault(claims, holder_jwk, disclosed)) return issue_error(*fault);
  for (const auto& n : reached)
    if (auto fault = path_fault(n, holder_jwk.has_value())) return issue_error(*fault);
  Json payload = claims;
  // Brings equal elements side by side, which the duplicate check in the loop relies on. "a[3]"
  // and "a[+3]" meet here as the same index.
  std::stable_sort(arrays.begin(), arrays.end(), [](const ArrayPath& a, const ArrayPath& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return a.index > b.index;
  });
  SdJwtIssueResult result;
  std::vector<std::string> made_from;  // the path of each disclosure
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    const ArrayPath& a = arrays[i];
    // A second disclosure of one element holds the first one's digest, which
    // nothing then references.
    if (i > 0 && arrays[i - 1].prefix == a.prefix && arrays[i - 1].index == a.index)
      return issue_error("array element " + std::to_string(a.index) + " of '" + a.prefix +
                         "' is disclosable more than once");
    Json* target = resolve(payload, a.prefix);
    if (target == nullptr) return issue_error("array path '" + a.prefix + "' not found in claims");
    if (!target->is_array()) return issue_error("value at '" + a.prefix + "' is not an array");
    if (a.index >= target->size())
      return issue_error("array index " + std::to_string(a.index) + " out of bounds for '" +
                         a.prefix + "' (length " + std::to_string(target->size()) + ")");
    Json& element = (*target)[a.index];
    Disclosure d = make_disclosure(std::nullopt, element);
    // Replaced in place, so the array keeps its length and the remaining indexes still name the
    // same elements.
    element = Json{{"...", d.digest}};
    result.disclosures.push_back(std::move(d));
    made_from.push_back(a.path);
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
    // A nested parent is longer than the one around it, so inner members are hidden first. For
    // "a.b" and "a.b.c", c goes first and the disclosure of b then carries c's digest; the other
    // way round, resolve would no longer find "a.b".
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  }
  for (const auto& [parent, names] : groups) {
    Json* object = parent.empty() ? &payload : resolve(payload, parent);
    if (object == nullptr) return issue_error("parent path '" + parent + "' not found in claims");
    if (!object->is_object()) return issue_error("value at '" + parent + "' is not an object");
    std::vector<Json> kept;
    // Digests the claims already held are copied out before "_sd" is overwritten. They stay in
    // front, in their order; only the new ones are shuffled.
    if (auto sd = object->find("_sd"); sd != object->end() && sd->is_array())
      kept.assign(sd->begin(), sd->end());
    std::vector<Json> fresh;
    for (const auto& name : names) {
      // A member path listed twice ends here on its second turn, because the first one removed the
      // claim.
      auto it = object->find(name);
      if (it == object->end())
        return issue_error("claim '" + name + "' not found at path '" + parent + "'");
      // Copied before the removal, which ends the life of what `it` refers to.
      Json value = *it;
      json::swap_remove(*object, name);
      Disclosure d = make_disclosure(name, std::move(value));
      fresh.push_back(d.digest);
      result.disclosures.push_back(std::move(d));
      made_from.push_back(parent.empty() ? name : parent + "." + name);
    }
    // The count applies to each parent object, not to the token: 5 decoys with two parents add 10
    // digests, and array paths alone add none. A decoy hashes a bare salt with the same function
    // as a real disclosure, so it looks alike but has no disclosure to match.
    for (uint64_t i = 0; i < decoy_count; ++i) fresh.push_back(disclosure_digest(generate_salt()));
    shuffle(fresh);
    Json sd = Json::array();
    for (auto& v : kept) sd.push_back(std::move(v));
    for (auto& v : fresh) sd.push_back(std::move(v));
    (*object)["_sd"] = std::move(sd);
  }
  payload["_sd_alg"] = "sha-256";
  if (holder_jwk) payload["cnf"] = Json{{"jwk", std::move(*holder_jwk)}};
  // The verifier reads the issuer JWT and each disclosure to this depth.
  const std::size_t readable = json::kRecordMaxDepth;
  // The 1 is the payload object itself: a claim [[1]] nests 2 levels and counts as 3.
  for (auto it = payload.begin(); it != payload.end(); ++it)
    if (1 + nesting(it.value()) > readable)
      return issue_error("claim '" + it.key() + "' nests deeper than " + std::to_string(readable) +
                         " levels in the issuer JWT");
  // Here the 1 is the array that wraps salt and value. `made_from` runs parallel to `disclosures`,
  // so every push to one needs a push to the other.
  for (std::size_t i = 0; i < result.disclosures.size(); ++i)
    if (1 + nesting(result.disclosures[i].claim_value) > readable)
      return issue_error("disclosure of claim '" + made_from[i] + "' nests deeper than " +
                         std::to_string(readable) + " levels");
  std::string payload_text = json::to_string(payload);
  auto jwt = jose::jose_compact_sign_json(std::move(alg), "sd+jwt", std::move(payload_text),
                                          std::move(jwk));
  if (!jwt.ok()) return make_err(SdJwtError{Kind::Jose, "signing: " + jwt.error().display()});
  result.sd_jwt = std::move(*jwt);
  // Gives "jwt~d1~d2~" in the order the disclosures were made, or "jwt~" without any. The closing
  // "~" marks that no key-binding JWT follows.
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
    // Null marks the disclosure of an array element, which has no claim name.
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
