// SD-JWTs as another implementation issues and presents them: recursive
// disclosures inside array elements, SHA-512 digests, "cnf" with a KB-JWT.
#include <gtest/gtest.h>

#include "jose/vector_support.hpp"
#include "sd_jwt/sd_jwt.hpp"

namespace quorv::sd_jwt {
namespace {

using json::Json;

std::optional<std::string> text(const Json& input, const char* name) {
  if (!input.contains(name)) return std::nullopt;
  const Json& v = input[name];
  return v.is_string() ? v.get<std::string>() : json::to_string(v);
}

TEST(SdJwtInterop, PeerPresentationsVerify) {
  QUORV_LOAD_VECTORS_OR_SKIP(cases, "interop/sd-jwt.json");
  for (const auto& c : cases) {
    const std::string name = c["name"];
    const Json& in = c["input"];
    auto r = sd_jwt_verify(in["presentation"], json::to_string(in["issuer_jwk"]),
                           text(in, "holder_jwk"), text(in, "audience"), text(in, "nonce"));
    ASSERT_TRUE(r.ok()) << name << ": " << r.error().display();
    EXPECT_TRUE(r->verified) << name << ": " << r->error.value_or("");
    EXPECT_TRUE(json::strict_equal(r->claims, c["expected"]["claims"]))
        << name << ": " << json::to_string(r->claims);
    if (in.contains("nonce")) {
      // The key from "cnf" alone serves as well; a wrong nonce does not.
      auto by_cnf = sd_jwt_verify(in["presentation"], json::to_string(in["issuer_jwk"]),
                                  std::nullopt, text(in, "audience"), text(in, "nonce"));
      EXPECT_TRUE(by_cnf.ok() && by_cnf->verified) << name;
      auto wrong = sd_jwt_verify(in["presentation"], json::to_string(in["issuer_jwk"]),
                                 text(in, "holder_jwk"), text(in, "audience"), "other");
      EXPECT_FALSE(wrong.ok() && wrong->verified) << name;
    }
    // A changed issuer signature is refused.
    std::string p = in["presentation"];
    std::size_t at = p.rfind('.', p.find('~')) + 20;  // inside the signature
    p[at] = p[at] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(sd_jwt_verify(p, json::to_string(in["issuer_jwk"]), text(in, "holder_jwk"),
                               text(in, "audience"), text(in, "nonce"))
                     .ok())
        << name;
  }
}

}  // namespace
}  // namespace quorv::sd_jwt
