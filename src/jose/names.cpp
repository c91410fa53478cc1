/*
 * Maps the enums of names.hpp to their texts and back through constant tables indexed by
 * enumerator value. Going out, a function casts the enumerator and reads that row; coming in, a
 * parser looks the text up with find and casts the row number back, or returns a JoseError that
 * quotes the caller's text. Content encryptions and curves are upper-cased before the lookup, the
 * other names are matched exactly. The tables are the only shared state and never change, so calls
 * need no order.
 */
#include "jose/names.hpp"

#include <array>

#include <unicode/ucasemap.h>

namespace quorv::jose {
namespace {

// Row i belongs to the enumerator with value i, here and in the tables below. A reordered row
// still compiles but changes what both directions return, and a missing one leaves an empty view
// at the end.
constexpr std::array<std::string_view, kSigningAlgorithmCount> kSigning = {
    "ES256", "ES384", "ES512", "ES256K", "EDDSA", "HS256", "HS384",
    "HS512", "RS256", "RS384", "RS512",  "PS256", "PS384", "PS512"};
constexpr std::array<std::string_view, kKeyEncryptionCount> kKeyEncryption = {"dir",
                                                                              "ECDH-ES",
                                                                              "ECDH-ES+A128KW",
                                                                              "ECDH-ES+A192KW",
                                                                              "ECDH-ES+A256KW",
                                                                              "RSA1_5",
                                                                              "RSA-OAEP",
                                                                              "RSA-OAEP-256",
                                                                              "RSA-OAEP-384",
                                                                              "RSA-OAEP-512",
                                                                              "PBES2-HS256+A128KW",
                                                                              "PBES2-HS384+A192KW",
                                                                              "PBES2-HS512+A256KW",
                                                                              "A128KW",
                                                                              "A192KW",
                                                                              "A256KW",
                                                                              "A128GCMKW",
                                                                              "A192GCMKW",
                                                                              "A256GCMKW"};
// Entries must stay in upper case, because the parser upper-cases its input before it searches
// here.
constexpr std::array<std::string_view, kContentEncryptionCount> kContent = {
    "A128GCM", "A192GCM", "A256GCM", "A128CBC-HS256", "A192CBC-HS384", "A256CBC-HS512"};
// Searched with upper-cased input too, so "secp256k1" is found as "SECP256K1" in row 3.
constexpr std::array<std::string_view, kNamedCurveCount> kCurves = {
    "P-256", "P-384", "P-521", "SECP256K1", "ED25519", "ED448", "X25519", "X448"};
// Same rows as kCurves in mixed case; used for output only, so both tables must change together.
constexpr std::array<std::string_view, kNamedCurveCount> kJwkCurves = {
    "P-256", "P-384", "P-521", "secp256k1", "Ed25519", "Ed448", "X25519", "X448"};
constexpr std::array<std::string_view, 6> kTokenTypes = {"JWT",
                                                         "sd+jwt",
                                                         "kb+jwt",
                                                         "application/didcomm-plain+json",
                                                         "application/didcomm-signed+json",
                                                         "application/didcomm-encrypted+json"};

// Full Unicode upper-case mapping; empty on a conversion failure, which then matches nothing.
std::string to_upper(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  UCaseMap* map = ucasemap_open("", 0, &status);
  if (U_FAILURE(status)) return {};
  // Upper-casing can triple the UTF-8 length: U+0390 takes 2 bytes and becomes three code points
  // of 2 bytes each. The unused tail is cut off by the resize below.
  std::string out(text.size() * 3 + 4, '\0');
  status = U_ZERO_ERROR;
  int32_t n = ucasemap_utf8ToUpper(map, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                   static_cast<int32_t>(text.size()), &status);
  // Closed before the status is checked, so the failure return does not leak the map.
  ucasemap_close(map);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

template <class E, std::size_t N>
int find(const std::array<std::string_view, N>& table, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i] == text) return static_cast<int>(i);
  // -1 lies outside every table; callers must test for it before casting to an enum.
  return -1;
}

}  // namespace

// The view points at a string literal and stays valid for the whole run. The value is not
// range-checked, so it must be a real enumerator; the same holds for the overloads below.
std::string_view canonical_text(JoseSigningAlgorithm alg) {
  return kSigning[static_cast<int>(alg)];
}
std::string_view canonical_text(JoseKeyEncryption alg) {
  return kKeyEncryption[static_cast<int>(alg)];
}
std::string_view canonical_text(JoseContentEncryption enc) {
  return kContent[static_cast<int>(enc)];
}
std::string_view canonical_text(JoseNamedCurve curve) { return kCurves[static_cast<int>(curve)]; }
std::string_view canonical_text(TokenType typ) { return kTokenTypes[static_cast<int>(typ)]; }

// Eddsa is the one algorithm whose canonical text, "EDDSA", differs from the name returned here.
std::string_view jws_name(JoseSigningAlgorithm alg) {
  return alg == JoseSigningAlgorithm::Eddsa ? "EdDSA" : canonical_text(alg);
}
std::string_view jwk_curve_name(JoseNamedCurve curve) {
  return kJwkCurves[static_cast<int>(curve)];
}

Result<JoseSigningAlgorithm, JoseError> parse_signing_algorithm(std::string text) {
  // The table holds only "EDDSA", so the spelling jws_name returns is accepted here. Both forms
  // parse to Eddsa, while "eddsa" is refused.
  if (text == "EdDSA") return JoseSigningAlgorithm::Eddsa;
  int i = find<JoseSigningAlgorithm>(kSigning, text);
  if (i < 0)
    return make_err(jose_error(JoseError::Kind::SigningAlgorithm,
                               "no matching signing algorithm for value: " + text));
  return static_cast<JoseSigningAlgorithm>(i);
}

// Exact match: "dir" gives row 0, Dir, but "DIR" is an error.
Result<JoseKeyEncryption, JoseError> parse_key_encryption(std::string text) {
  int i = find<JoseKeyEncryption>(kKeyEncryption, text);
  if (i < 0)
    return make_err(jose_error(JoseError::Kind::KeyEncryptionAlgorithm,
                               "no matching key encryption algorithm for value: " + text));
  return static_cast<JoseKeyEncryption>(i);
}

Result<JoseContentEncryption, JoseError> parse_content_encryption(std::string text) {
  // "a128gcm" becomes "A128GCM" and gives row 0. Only the lookup sees the converted copy; the
  // error below quotes the text as it came in.
  int i = find<JoseContentEncryption>(kContent, to_upper(text));
  if (i < 0)
    return make_err(jose_error(JoseError::Kind::ContentEncryptionAlgorithm,
                               "unknown algorithm identifier: " + text));
  return static_cast<JoseContentEncryption>(i);
}

// Accepts what canonical_text and jwk_curve_name return, since "Ed25519" and "ED25519" both
// upper-case to the table's spelling.
Result<JoseNamedCurve, JoseError> parse_named_curve(std::string text) {
  int i = find<JoseNamedCurve>(kCurves, to_upper(text));
  if (i < 0)
    return make_err(jose_error(JoseError::Kind::NamedCurve, "unknown named curve: (" + text + ")"));
  return static_cast<JoseNamedCurve>(i);
}

// Case matters here: "JWT" is row 0, while "jwt" is refused.
Result<TokenType, JoseError> parse_token_type(std::string text) {
  int i = find<TokenType>(kTokenTypes, text);
  if (i < 0)
    return make_err(
        jose_error(JoseError::Kind::TokenType, "no matching token type value: " + text));
  return static_cast<TokenType>(i);
}

}  // namespace quorv::jose
