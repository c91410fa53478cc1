#pragma once
// What the expander reads its input through: the syntax tree, or a JSON
// value read in place (the driver's documents, which would otherwise be
// copied into a tree only to be read once). Both read alike: numbers as the
// tree's text, members in their order.

#include <optional>
#include <string>

#include "json/json.hpp"
#include "jsonld/v2/syntax/value.hpp"

namespace quorv::jsonld_v2::expansion::input {

inline syntax::Kind kind(const syntax::Value& v) { return v.kind(); }
inline syntax::Kind kind(const json::Json& v) {
  switch (v.type()) {
    case json::Json::value_t::boolean:
      return syntax::Kind::Boolean;
    case json::Json::value_t::number_integer:
    case json::Json::value_t::number_unsigned:
    case json::Json::value_t::number_float:
      return syntax::Kind::Number;
    case json::Json::value_t::string:
      return syntax::Kind::String;
    case json::Json::value_t::array:
      return syntax::Kind::Array;
    case json::Json::value_t::object:
      return syntax::Kind::Object;
    default:
      return syntax::Kind::Null;
  }
}

template <class In>
bool is_null(const In& v) {
  return kind(v) == syntax::Kind::Null;
}
template <class In>
bool is_string(const In& v) {
  return kind(v) == syntax::Kind::String;
}
template <class In>
bool is_array(const In& v) {
  return kind(v) == syntax::Kind::Array;
}
template <class In>
bool is_object(const In& v) {
  return kind(v) == syntax::Kind::Object;
}

inline bool boolean(const syntax::Value& v) { return v.as_bool(); }
inline bool boolean(const json::Json& v) { return v.get<bool>(); }

// A string's text.
inline const std::string& text(const syntax::Value& v) { return v.text(); }
inline const std::string& text(const json::Json& v) { return v.get_ref<const std::string&>(); }

// A string's text or a number's text.
inline std::string literal_text(const syntax::Value& v) { return v.text(); }
inline std::string literal_text(const json::Json& v) {
  return v.is_string() ? v.get_ref<const std::string&>() : syntax::number_text(v);
}

inline const syntax::Value::Array& items(const syntax::Value& v) { return v.items(); }
inline const json::Json::array_t& items(const json::Json& v) {
  return v.get_ref<const json::Json::array_t&>();
}

// Pairs of key and value, in order; addresses rise with the order.
inline const syntax::Value::Object& members(const syntax::Value& v) { return v.members(); }
inline const json::Json::object_t& members(const json::Json& v) {
  return v.get_ref<const json::Json::object_t&>();
}

// The value as a tree of its own (JSON literals, embedded contexts).
inline syntax::Value tree(const syntax::Value& v) { return v; }
inline syntax::Value tree(const json::Json& v) {
  // No fallback temporary: g++ under the sanitizer took its move for a read of an
  // uninitialised variant.
  std::optional<syntax::Value> parsed = syntax::from_json(v);
  if (parsed) return std::move(*parsed);
  return syntax::Value();
}

}  // namespace quorv::jsonld_v2::expansion::input
