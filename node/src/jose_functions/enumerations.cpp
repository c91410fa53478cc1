/*
 * Turns four sets of JOSE names into JavaScript enum objects, and turns numbers from scripts back
 * into the core's C++ enum values. Each set is an ordered name table paired with its export name,
 * and the same table drives both directions: a name's index is the number exported for it, and the
 * table's length bounds the numbers accepted. The four readers share one checking routine and only
 * cast its result, so each table must list its names in the order of the core's enum values. The
 * tables are constant, so the functions share no changing state.
 */
#include "jose_functions/enumerations.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "shared/call_error.hpp"

namespace quorv::node::jose_functions {
namespace {

// The span does not own its members, so the array behind it has to outlive the Enumeration; the
// constexpr arrays below last for the whole program.
struct Enumeration {
  const char* name;
  std::span<const char* const> members;
};

// Position is the value: "A128gcm" goes out as 0 and "A256cbcHs512" as 5, and reordering would
// change what those numbers mean to scripts. More names than the core's count do not compile, but
// fewer do: the rest of the array would be null pointers, which export_enumeration would use as
// property names.
constexpr std::array<const char*, jose::kContentEncryptionCount> kContent = {
    "A128gcm", "A192gcm", "A256gcm", "A128cbcHs256", "A192cbcHs384", "A256cbcHs512"};
constexpr std::array<const char*, jose::kSigningAlgorithmCount> kSigning = {
    "Es256", "Es384", "Es512", "Es256k", "Eddsa", "Hs256", "Hs384",
    "Hs512", "Rs256", "Rs384", "Rs512",  "Ps256", "Ps384", "Ps512"};
constexpr std::array<const char*, jose::kKeyEncryptionCount> kKeyEncryption = {"Dir",
                                                                               "EcdhEs",
                                                                               "EcdhEsA128kw",
                                                                               "EcdhEsA192kw",
                                                                               "EcdhEsA256kw",
                                                                               "Rsa1_5",
                                                                               "RsaOaep",
                                                                               "RsaOaep256",
                                                                               "RsaOaep384",
                                                                               "RsaOaep512",
                                                                               "Pbes2Hs256A128kw",
                                                                               "Pbes2Hs384A192kw",
                                                                               "Pbes2Hs512A256kw",
                                                                               "A128kw",
                                                                               "A192kw",
                                                                               "A256kw",
                                                                               "A128gcmkw",
                                                                               "A192gcmkw",
                                                                               "A256gcmkw"};
constexpr std::array<const char*, jose::kNamedCurveCount> kCurves = {
    "P256", "P384", "P521", "Secp256k1", "Ed25519", "Ed448", "X25519", "X448"};

// The string is both the property name on the exports and the name quoted in refusals, so a change
// to it alters the script's interface and the error texts together.
const Enumeration kContentEnum{"JoseContentEncryption", kContent};
const Enumeration kSigningEnum{"JoseSigningAlgorithm", kSigning};
const Enumeration kKeyEncryptionEnum{"JoseKeyEncryption", kKeyEncryption};
const Enumeration kCurveEnum{"JoseNamedCurve", kCurves};

const char* type_name(napi_valuetype type) {
  switch (type) {
    case napi_undefined:
      return "Undefined";
    case napi_null:
      return "Null";
    case napi_boolean:
      return "Boolean";
    case napi_number:
      return "Number";
    case napi_string:
      return "String";
    case napi_symbol:
      return "Symbol";
    case napi_object:
      return "Object";
    case napi_function:
      return "Function";
    case napi_external:
      return "External";
    case napi_bigint:
      return "BigInt";
  }
  return "Unknown";
}

// Returns an index that lies inside the table of `e`, which is the condition the readers' casts
// rely on.
int read_member(napi_env env, napi_value value, const Enumeration& e) {
  std::int32_t n = 0;
  if (napi_get_value_int32(env, value, &n) != napi_ok) {
    // The type is looked up only for the message. It starts as undefined, so a failed lookup still
    // gives a readable text.
    napi_valuetype type = napi_undefined;
    napi_typeof(env, value, &type);
    throw CallError::final_text(
        napi_number_expected, std::string("Failed to convert napi value into enum `") + e.name +
                                  "`. NumberExpected, expected a Number, found " + type_name(type));
  }
  // For a table of six names, 5 passes while 6 and -1 are refused. The text quotes the number
  // after its reduction to 32 bits: a script that passes 4294967295 is told about `-1`.
  if (n < 0 || static_cast<std::size_t>(n) >= e.members.size())
    throw CallError::final_text(
        napi_invalid_arg,
        "value `" + std::to_string(n) + "` does not match any variant of enum `" + e.name + "`");
  return n;
}

// Maps names to numbers only, with no entries from number back to name as a numeric TypeScript
// enum would have. The object is attached to the exports last, once it is filled.
void export_enumeration(napi_env env, napi_value exports, const Enumeration& e) {
  napi_value object;
  check(napi_create_object(env, &object), "Failed to create napi object");
  const std::string failure = std::string("Failed to defined enum `") + e.name + "`";
  for (std::size_t i = 0; i < e.members.size(); ++i) {
    napi_value number;
    check(napi_create_int32(env, static_cast<std::int32_t>(i), &number), failure.c_str());
    check(napi_set_named_property(env, object, e.members[i], number), failure.c_str());
  }
  check(napi_set_named_property(env, exports, e.name, object), failure.c_str());
}

}  // namespace

void register_enumerations(napi_env env, napi_value exports) {
  // A new enumeration has to be added to this list as well: a reader works without it, but scripts
  // would not get the object holding its numbers.
  for (const Enumeration* e : {&kContentEnum, &kSigningEnum, &kKeyEncryptionEnum, &kCurveEnum})
    export_enumeration(env, exports, *e);
}

// The table passed here must be the one for the return type. The cast takes an index from any
// table, so the compiler would not notice a mix-up.
jose::JoseSigningAlgorithm read_signing_algorithm(napi_env env, napi_value value) {
  return static_cast<jose::JoseSigningAlgorithm>(read_member(env, value, kSigningEnum));
}
jose::JoseKeyEncryption read_key_encryption(napi_env env, napi_value value) {
  return static_cast<jose::JoseKeyEncryption>(read_member(env, value, kKeyEncryptionEnum));
}
jose::JoseContentEncryption read_content_encryption(napi_env env, napi_value value) {
  return static_cast<jose::JoseContentEncryption>(read_member(env, value, kContentEnum));
}
jose::JoseNamedCurve read_named_curve(napi_env env, napi_value value) {
  return static_cast<jose::JoseNamedCurve>(read_member(env, value, kCurveEnum));
}

}  // namespace quorv::node::jose_functions
