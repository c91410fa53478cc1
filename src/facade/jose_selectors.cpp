/*
 * Maps a numeric payload member to the algorithm or curve text that the JOSE operations expect.
 * The public readers differ only in enumeration, member name, count and error text; one shared
 * template does the lookup, the range check and the conversion.
 */
#include "facade/jose_selectors.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

#include "jose/names.hpp"

namespace quorv::facade {
namespace {

// The number is the enumeration's position; its text is the one the JOSE
// parsers take (Node's enumeration objects carry the same numbers).
template <class Enum>
FacadeResult<std::string> select(const json::Json& payload, std::string_view member, int count,
                                 std::string_view unknown_text) {
  const json::Json* value = json::member(payload, member);
  // An absent member and one of the wrong type both end as no value and share one message: "0" as
  // text, -1 and 1.5 are all refused like a missing member.
  std::optional<std::uint64_t> n = value ? as_unsigned(*value) : std::nullopt;
  if (!n) {
    std::string text = "missing or invalid '";
    text += member;
    text += "' (expected number)";
    return make_err(FacadeError::error(std::move(text)));
  }
  // The bound must be checked before the cast below, which would otherwise produce a value outside
  // the enumeration. With a count of 4, 3 passes and 4 fails with its number in the message.
  if (*n >= static_cast<std::uint64_t>(count))
    return make_err(FacadeError::error(std::string(unknown_text) + std::to_string(*n)));
  return std::string(jose::canonical_text(static_cast<Enum>(*n)));
}

}  // namespace

FacadeResult<std::string> read_signing_algorithm(const json::Json& payload) {
  return select<jose::JoseSigningAlgorithm>(payload, "alg", jose::kSigningAlgorithmCount,
                                            "unknown signing algorithm value: ");
}

// Reads the same member name as read_signing_algorithm but against another enumeration, so each
// action must call the reader that fits its operation.
FacadeResult<std::string> read_key_encryption(const json::Json& payload) {
  return select<jose::JoseKeyEncryption>(payload, "alg", jose::kKeyEncryptionCount,
                                         "unknown key encryption value: ");
}

FacadeResult<std::string> read_content_encryption(const json::Json& payload) {
  return select<jose::JoseContentEncryption>(payload, "enc", jose::kContentEncryptionCount,
                                             "unknown content encryption value: ");
}

FacadeResult<std::string> read_named_curve(const json::Json& payload) {
  return select<jose::JoseNamedCurve>(payload, "namedCurve", jose::kNamedCurveCount,
                                      "unknown namedCurve value: ");
}

}  // namespace quorv::facade
