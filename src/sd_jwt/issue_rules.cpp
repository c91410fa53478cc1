#include "sd_jwt/issue_rules.hpp"

#include <algorithm>
#include <string_view>

#include "json/member.hpp"
#include "sd_jwt/restore.hpp"
#include "sd_jwt/utils.hpp"
#include "util/utf8.hpp"

namespace quorv::sd_jwt {
namespace {

using json::Json;

// What keeps a value from being a JWK the KB-JWT can be checked with.
std::optional<std::string> jwk_shape_fault(const Json& jwk) {
  if (!jwk.is_object()) return "is " + json::with_article(jwk) + ", not a JWK object";
  const Json* kty = json::member(jwk, "kty");
  if (kty == nullptr || !kty->is_string())
    return "is an object without a \"kty\" string, not a JWK";
  return std::nullopt;
}

// Reads claims as the verifier reads the token issued from them (the digests
// of "_sd" and "...", restoration depth), keeping the path of the value it is
// at for the messages: "a.b", "list[2]".
class ClaimWalk {
 public:
  ClaimWalk(const DisclosedElements& disclosed, std::set<std::string> replaced)
      : disclosed_(disclosed), replaced_(std::move(replaced)) {}

  std::optional<std::string> claims(const Json& claims) { return value(claims, 1, true); }

  // A value that issuance puts at `path`, `level` levels down.
  std::optional<std::string> placed(const Json& v, std::string path, std::size_t level) {
    top_ = path.substr(0, path.find('.'));
    path_ = std::move(path);
    return value(v, level, false);
  }

 private:
  // Appends to the path for one member or element.
  struct Step {
    Step(std::string& path, std::string_view add) : path_(path), size_(path.size()) {
      path_ += add;
    }
    ~Step() { path_.resize(size_); }
    std::string& path_;
    std::size_t size_;
  };

  std::string claim() const { return "claim '" + path_ + "'"; }

  // `level` counts this value's own level when it is an array or object (the
  // claims object is 1); `named`: only member names lead here, as a
  // disclosable path could name them.
  std::optional<std::string> value(const Json& v, std::size_t level, bool named) {
    if (v.is_string()) {
      if (!utf8::is_valid(v.get_ref<const std::string&>())) return claim() + " is not valid UTF-8";
      return std::nullopt;
    }
    if (!v.is_object() && !v.is_array()) return std::nullopt;
    if (level > kMaxClaimDepth)
      return "claim '" + top_ + "' nests deeper than " + std::to_string(kMaxClaimDepth) + " levels";
    return v.is_object() ? object(v, level, named) : array(v, level, named);
  }

  std::optional<std::string> object(const Json& o, std::size_t level, bool named) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      const std::string& name = it.key();
      if (!utf8::is_valid(name))
        return level == 1 ? std::string("a top-level claim name is not valid UTF-8")
                          : "a claim name in '" + path_ + "' is not valid UTF-8";
      if (level == 1) {
        if (replaced_.count(name) != 0) continue;
        top_ = name;
      }
      Step step(path_, level == 1 ? name : "." + name);
      if (name == "_sd") {
        if (auto fault = digest_list(it.value())) return fault;
        continue;
      }
      const bool still_named = named && name.find('.') == std::string::npos;
      if (auto fault = value(it.value(), level + 1, still_named)) return fault;
    }
    return std::nullopt;
  }

  std::optional<std::string> array(const Json& a, std::size_t level, bool named) {
    const std::set<uint64_t>* shown = nullptr;
    if (named)
      if (auto it = disclosed_.find(path_); it != disclosed_.end()) shown = &it->second;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const Json& e = a[i];
      Step step(path_, "[" + std::to_string(i) + "]");
      // A disclosed element leaves the array for its disclosure: it is no digest.
      const Json* dots = json::member(e, "...");
      if (dots != nullptr && (shown == nullptr || shown->count(i) == 0)) {
        if (!dots->is_string())
          return claim() + " holds \"...\" as " + json::with_article(*dots) +
                 ", not a digest string";
        if (e.size() != 1) return claim() + " holds \"...\" beside other members";
        if (auto fault = digest(*dots)) return fault;
        continue;
      }
      if (auto fault = value(e, level + 1, false)) return fault;
    }
    return std::nullopt;
  }

  std::optional<std::string> digest_list(const Json& sd) {
    if (!sd.is_array())
      return claim() + " is " + json::with_article(sd) + ", not an array of digest strings";
    for (std::size_t i = 0; i < sd.size(); ++i) {
      if (!sd[i].is_string())
        return claim() + " element " + std::to_string(i) + " is " + json::with_article(sd[i]) +
               ", not a digest string";
      if (auto fault = digest(sd[i])) return fault;
    }
    return std::nullopt;
  }

  // The verifier refuses a token that names one digest twice.
  std::optional<std::string> digest(const Json& d) {
    const std::string& text = d.get_ref<const std::string&>();
    if (!utf8::is_valid(text)) return claim() + " is not valid UTF-8";
    if (!seen_.insert(text).second) return claim() + " repeats the digest " + text;
    return std::nullopt;
  }

  const DisclosedElements& disclosed_;
  const std::set<std::string> replaced_;
  std::set<std::string> seen_;
  std::string path_;
  std::string top_;
};

// A holder JWK goes into "cnf" of a token every verifier reads: a private
// or symmetric key there would hand the holder's secret to all of them.
// `whose` names the key for the message.
std::optional<std::string> holder_secret_fault(const Json& jwk, std::string_view whose) {
  for (const char* name : {"d", "p", "q", "dp", "dq", "qi", "oth", "k"})
    if (json::member(jwk, name) != nullptr)
      return std::string(whose) + " holds the private member '" + name +
             "': give the holder's public key";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> claims_fault(const Json& claims, const std::optional<Json>& holder_jwk,
                                        const DisclosedElements& disclosed) {
  if (holder_jwk) {
    if (auto fault = jwk_shape_fault(*holder_jwk)) return "holder JWK " + *fault;
    if (auto fault = holder_secret_fault(*holder_jwk, "holder JWK")) return fault;
  }
  // Issuance sets these itself: what the claims hold there is never signed.
  std::set<std::string> replaced{"_sd_alg"};
  if (holder_jwk) replaced.insert("cnf");
  ClaimWalk walk(disclosed, std::move(replaced));
  if (auto fault = walk.claims(claims)) return fault;
  // The validity window of the token; a verifier refuses what it cannot compare.
  for (const char* name : {"exp", "nbf"})
    if (const Json* t = json::member(claims, name); t != nullptr && !t->is_number())
      return "claim '" + std::string(name) + "' is " + json::with_article(*t) + ", not a number";
  if (holder_jwk) return walk.placed(*holder_jwk, "cnf.jwk", 3);
  if (const Json* cnf = json::member(claims, "cnf")) {
    if (!cnf->is_object()) return "claim 'cnf' is " + json::with_article(*cnf) + ", not an object";
    if (const Json* jwk = json::member(*cnf, "jwk")) {
      if (auto fault = jwk_shape_fault(*jwk)) return "claim 'cnf.jwk' " + *fault;
      if (auto fault = holder_secret_fault(*jwk, "claim 'cnf.jwk'")) return fault;
    }
  }
  return std::nullopt;
}

std::size_t nesting(const Json& value) {
  if (!value.is_object() && !value.is_array()) return 0;
  std::size_t deepest = 0;
  for (const auto& v : value) deepest = std::max(deepest, nesting(v));
  return deepest + 1;
}

}  // namespace quorv::sd_jwt
