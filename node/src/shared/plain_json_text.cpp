#include "shared/plain_json_text.hpp"

#include <string_view>

#include "shared/call_error.hpp"
#include "shared/js_values.hpp"

namespace quorv::node {
namespace {

// The check copies what it reads, each member read once, and JSON.stringify
// writes the copy: a getter or Proxy trap that answers differently when read
// again cannot get past the check. The copies' objects inherit from an empty
// frozen object, so no setter, read-only member or toJSON of Object.prototype
// reaches them. The globals are taken at load, so later changes to them do
// not reach it. Anything else (and a getter or trap that throws) ends in
// undefined: the walk then reads the value itself.
constexpr const char* kPlainText = R"((() => {
  const isArray = Array.isArray;
  const keys = Object.keys;
  const protoOf = Object.getPrototypeOf;
  const create = Object.create;
  const objectProto = Object.prototype;
  const arrayProto = Array.prototype;
  const isInteger = Number.isInteger;
  const isFinite = Number.isFinite;
  const stringify = JSON.stringify;
  const base = Object.freeze(create(null));
  const notPlain = {};
  const copy = (value, depth) => {
    switch (typeof value) {
      case 'string':
      case 'boolean':
        return value;
      case 'number':
        if (isFinite(value) && (!isInteger(value) || (value <= 4294967295 && value >= -2147483648)))
          return value;
        throw notPlain;
      case 'object':
        break;
      default:
        throw notPlain;
    }
    if (value === null) return null;
    if (depth === 0) throw notPlain;
    if (isArray(value)) {
      if (protoOf(value) !== arrayProto) throw notPlain;
      const length = value.length;
      const out = [];
      for (let i = 0; i < length; ++i) {
        const item = value[i];
        if (item === undefined) throw notPlain;
        out.push(copy(item, depth - 1));
      }
      return out;
    }
    const proto = protoOf(value);
    if (proto !== objectProto && proto !== null) throw notPlain;
    const names = keys(value);
    const out = create(base);
    for (let i = 0; i < names.length; ++i) {
      const name = names[i];
      const member = value[name];
      if (member !== undefined) out[name] = copy(member, depth - 1);
    }
    return out;
  };
  return (value) => {
    try {
      if (!('toJSON' in arrayProto)) return stringify(copy(value, 200));
    } catch {}
    return undefined;
  };
})())";

// JSON.stringify escapes a lone surrogate ("\ud800"), which the JSON reader
// refuses, where the walk reads it as U+FFFD. An escaped backslash before
// "ud8" matches too: the walk then writes that text.
bool may_hold_lone_surrogate(const std::string& text) {
  for (std::size_t at = text.find("\\ud"); at != std::string::npos;
       at = text.find("\\ud", at + 1)) {
    if (at + 3 < text.size() &&
        std::string_view("89abcdef").find(text[at + 3]) != std::string_view::npos)
      return true;
  }
  return false;
}

}  // namespace

PlainJsonText::PlainJsonText(napi_env env) {
  napi_value source;
  napi_value function;
  check(napi_create_string_utf8(env, kPlainText, NAPI_AUTO_LENGTH, &source),
        "Failed to set up the JSON writer");
  check(napi_run_script(env, source, &function), "Failed to set up the JSON writer");
  check(napi_create_reference(env, function, 1, &function_), "Failed to set up the JSON writer");
}

bool PlainJsonText::write(napi_env env, napi_value value, std::string& out) const {
  napi_value function;
  napi_value undefined;
  napi_value text;
  if (function_ == nullptr || napi_get_reference_value(env, function_, &function) != napi_ok ||
      function == nullptr || napi_get_undefined(env, &undefined) != napi_ok)
    return false;
  if (napi_call_function(env, undefined, function, 1, &value, &text) != napi_ok) {
    // Only the engine's own limits get here (the function catches): leave
    // nothing pending for the walk.
    bool pending = false;
    napi_value exception;
    if (napi_is_exception_pending(env, &pending) == napi_ok && pending)
      napi_get_and_clear_last_exception(env, &exception);
    return false;
  }
  napi_valuetype type;
  if (napi_typeof(env, text, &type) != napi_ok || type != napi_string) return false;
  out = js_to_string(env, text);
  return !may_hold_lone_surrogate(out);
}

void PlainJsonText::close(napi_env env) {
  // Node frees strong references only when they are deleted.
  if (function_ != nullptr) napi_delete_reference(env, function_);
  function_ = nullptr;
}

}  // namespace quorv::node
