/*
 * Validates single JWK members, returning either success or an error text. The use, key_ops and
 * alg checks accept a missing member, while kty, crv and key material are required. crv_equals and
 * material both read through text_member, so a missing or non-string value is worded alike in
 * each. The checks do not call for a fixed order, but the caller's order decides which fault is
 * reported first.
 */
#include "jose/key_check.hpp"

namespace quorv::jose {
namespace {

// Only the JSON type is named: the value may hold secret material.
std::string type_name(const json::Json& v) {
  switch (v.type()) {
    case json::Json::value_t::null:
      return "null";
    case json::Json::value_t::boolean:
      return "boolean";
    case json::Json::value_t::array:
      return "array";
    case json::Json::value_t::object:
      return "object";
    // secret_k, the only caller, has already ruled out strings, so this is left to cover the
    // integer and floating-point kinds.
    default:
      return "number";
  }
}

}  // namespace

Result<void, std::string> KeyChecks::kty_present() const {
  const json::Json* v = jwk.find("kty");
  if (v == nullptr) return make_err(std::string("The JWK kty parameter is required."));
  if (!v->is_string()) return make_err(std::string("The JWK kty parameter must be a string."));
  return {};
}

Result<void, std::string> KeyChecks::kty(std::string_view expected) const {
  QUORV_TRY_VOID(kty_present());
  // The dereference is valid because kty_present has confirmed a string.
  std::string v = *jwk.text("kty");
  if (v != expected) return make_err("A parameter kty must be " + std::string(expected) + ": " + v);
  return {};
}

Result<void, std::string> KeyChecks::use() const {
  const json::Json* v = jwk.find("use");
  if (v == nullptr) return {};
  if (!v->is_string()) return make_err(std::string("The JWK use parameter must be a string."));
  if (v->get<std::string>() != use_value)
    return make_err("A parameter use must be " + std::string(use_value) + ": " +
                    v->get<std::string>());
  return {};
}

Result<void, std::string> KeyChecks::key_ops() const {
  const json::Json* v = jwk.find("key_ops");
  if (v == nullptr) return {};
  // One matching element is enough, and elements that are not strings are skipped. With key_op
  // "sign", ["verify", "sign"] passes, while ["verify"], an empty array and a value that is no
  // array all end in the error below.
  if (v->is_array())
    for (const auto& e : *v)
      if (e.is_string() && e.get<std::string>() == key_op) return {};
  return make_err("A parameter key_ops must contains " + std::string(key_op) + ".");
}

Result<void, std::string> KeyChecks::alg(std::string_view name) const {
  const json::Json* v = jwk.find("alg");
  if (v == nullptr) return {};
  if (!v->is_string()) return make_err(std::string("The JWK alg parameter must be a string."));
  if (v->get<std::string>() != name)
    return make_err("A parameter alg must be " + std::string(name) + " but " +
                    v->get<std::string>());
  return {};
}

Result<void, std::string> KeyChecks::crv_equals(std::string_view curve) const {
  std::string v = QUORV_TRY(text_member("crv"));
  if (v != curve) return make_err("A parameter crv must be " + std::string(curve) + " but " + v);
  return {};
}

Result<std::string, std::string> KeyChecks::text_member(std::string_view name) const {
  const json::Json* v = jwk.find(name);
  if (v == nullptr) return make_err("A parameter " + std::string(name) + " is required.");
  if (!v->is_string()) return make_err("A parameter " + std::string(name) + " must be a string.");
  return v->get<std::string>();
}

Result<Bytes, std::string> KeyChecks::material(std::string_view name) const {
  std::string text = QUORV_TRY(text_member(name));
  // A decoding failure is passed on with the decoder's own text, without the member's name.
  return codec::base64url_decode(text);
}

Result<Bytes, std::string> KeyChecks::secret_k() const {
  const json::Json* v = jwk.find("k");
  if (v == nullptr) return make_err(std::string("A parameter k is required."));
  if (!v->is_string()) return make_err("A parameter k must be string type but " + type_name(*v));
  // Reading by reference avoids the additional copy of the secret text that text_member would
  // make.
  return codec::base64url_decode(v->get_ref<const std::string&>());
}

}  // namespace quorv::jose
