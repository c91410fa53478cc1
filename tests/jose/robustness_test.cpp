// Mangled inputs get an error value, never an exception or a crash.
#include <gtest/gtest.h>

#include <random>

#include "jose/jose.hpp"
#include "sd_jwt/sd_jwt.hpp"
#include "util/codecs.hpp"

namespace quorv::jose {
namespace {

using json::Json;

// Makes one to four random edits, each replacing a byte, deleting up to three or inserting one.
// The generator is taken by reference, so successive calls go on through its sequence instead of
// repeating the same edits.
std::string mutate(std::string s, std::mt19937& rng) {
  // Mixes JSON punctuation, token separators and base64 characters with a control byte and 0xff,
  // which never occurs in valid UTF-8. The "sizeof - 1" below keeps the terminating NUL from being
  // picked.
  static const char kAlphabet[] = "{}[]\":,.~-_=+/AZaz09\\ \x01\xff";
  int edits = 1 + static_cast<int>(rng() % 4);
  // Deletions can use up a short string; stopping then avoids a remainder by zero when the next
  // position is drawn.
  for (int i = 0; i < edits && !s.empty(); ++i) {
    std::size_t pos = rng() % s.size();
    switch (rng() % 3) {
      case 0:
        s[pos] = kAlphabet[rng() % (sizeof kAlphabet - 1)];
        break;
      case 1:
        // A count that runs past the end is cut off by erase, so no bounds check is needed.
        s.erase(pos, 1 + rng() % 3);
        break;
      default:
        s.insert(pos, 1, kAlphabet[rng() % (sizeof kAlphabet - 1)]);
        break;
    }
  }
  return s;
}

// Mutates inside the decoded JSON of a base64url segment too.
std::string mutate_segment(const std::string& b64, std::mt19937& rng) {
  auto bytes = codec::base64url_decode(b64);
  if (!bytes.ok()) return b64;
  // Encoding again keeps the base64url layer valid, so the damage reaches the JSON reader behind
  // it. Text that does not decode is returned as it came.
  return codec::base64url_encode(as_bytes(mutate(std::string(as_text(*bytes)), rng)));
}

// Builds one valid sample of each kind first, then damages fresh copies of them, so edits do not
// pile up from round to round.
TEST(JoseRobustness, MangledInputsFailCleanly) {
  // A fixed seed gives the same generator sequence on every run.
  std::mt19937 rng(20261216);
  Json ec = *json::parse(*jose_generate_jwk("P-256"));
  ec["kid"] = "k";
  Json ec_pub = ec;
  ec_pub.erase("d");
  std::string priv = json::to_string(ec), pub = json::to_string(ec_pub);
  std::string compact = *jose_compact_sign_json("ES256", "JWT", "{\"a\":1}", priv);
  std::string flat = *jose_flattened_sign_json("ES256", "JWT", "{\"a\":1}", priv);
  Json oct{{"kty", "oct"}, {"kid", "r"}, {"k", codec::base64url_encode(Bytes(16, 1))}};
  std::string jwe = *jose_general_encrypt_json("A128KW", "A128GCM", "JWT", "x",
                                               "[" + json::to_string(oct) + "]", std::nullopt);
  Json x = *json::parse(*jose_generate_jwk("X25519"));
  x["kid"] = "x";
  Json x_pub = x;
  x_pub.erase("d");
  std::string jwe_ecdh =
      *jose_general_encrypt_json("ECDH-ES+A128KW", "A128CBC-HS256", "JWT", "x",
                                 "[" + json::to_string(x_pub) + "]", std::nullopt);
  // The paths cover a top-level member, an array element, and a nested member together with its
  // parent.
  auto issued = sd_jwt::sd_jwt_issue(Json{{"a", 1}, {"b", {1, 2}}, {"c", {{"d", 2}}}},
                                     {"a", "b[1]", "c.d", "c"}, priv, "ES256", ec_pub, 1);
  // One key pair plays both parts: priv signs the issued token and the presentation, and the loop
  // passes pub for both keys when it verifies kb.
  std::string kb = *sd_jwt::sd_jwt_present(issued->sd_jwt, {issued->disclosures[0].encoded}, priv,
                                           "ES256", "aud", "n");
  for (int i = 0; i < 400; ++i) {
    // Results are dropped because a mangled text may still happen to be valid; what fails here is
    // an exception leaving the block. The block is a macro argument, so a comma outside
    // parentheses, as in a declaration of two variables, would split it.
    EXPECT_NO_THROW({
      (void)jose_compact_verify_json(mutate(compact, rng), pub);
      std::string c = compact;
      c = mutate_segment(c.substr(0, c.find('.')), rng) + c.substr(c.find('.'));
      (void)jose_compact_verify_json(c, pub);
      (void)jose_verify_json(mutate(flat, rng), pub);
      (void)jose_verify_json(flat, mutate(pub, rng));
      (void)jose_decrypt_json(mutate(jwe, rng), json::to_string(oct));
      Json doc = *json::parse(jwe);
      doc["protected"] = mutate_segment(doc["protected"], rng);
      (void)jose_decrypt_json(json::to_string(doc), json::to_string(oct));
      Json ed = *json::parse(jwe_ecdh);
      Json& header = ed["recipients"][0]["header"];
      std::string epk = json::to_string(header["epk"]);
      auto mangled = json::parse(mutate(epk, rng));
      if (mangled.ok()) header["epk"] = *mangled;
      (void)jose_decrypt_json(json::to_string(ed), json::to_string(x));
      (void)sd_jwt::sd_jwt_verify(mutate(issued->sd_jwt, rng), pub, std::nullopt, std::nullopt,
                                  std::nullopt);
      (void)sd_jwt::sd_jwt_verify(mutate(kb, rng), pub, pub, "aud", "n");
      (void)sd_jwt::sd_jwt_present(mutate(issued->sd_jwt, rng), {}, mutate(priv, rng), "ES256",
                                   std::nullopt, std::nullopt);
      (void)jose_decrypt("A128GCM", mutate("00112233445566778899aabbccddeeff", rng),
                         "000000000000000000000000", mutate("AAAA", rng), "", mutate("AAAA", rng));
    });
  }
}

}  // namespace
}  // namespace quorv::jose
