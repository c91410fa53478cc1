#include "shared/plain_json_text.hpp"

#include "shared/call_error.hpp"
#include "shared/js_values.hpp"

namespace quorv::node {
namespace {

// Each member is read once, into a copy, so a getter or Proxy trap that
// would answer differently when read again is asked once. JSON.stringify
// writes a copy of plain data; any other copy goes to the Node-API walk,
// which converts or refuses it as it would the original: the copy ends at
// the first value the walk refuses, and at the walk's depth bound holds the
// open container met again (a cycle) or the original. The copy's objects
// inherit from an empty frozen object, so nothing of Object.prototype reaches
// them. Each call keeps its own state (a getter may call the addon again);
// the globals are taken at load.
constexpr const char* kPlainText = R"((() => {
  const isArray = Array.isArray;
  const keys = Object.keys;
  const create = Object.create;
  const arrayProto = Array.prototype;
  const isInteger = Number.isInteger;
  const isFinite = Number.isFinite;
  const stringify = JSON.stringify;
  const indexOf = Function.prototype.call.bind(String.prototype.indexOf);
  const charCodeAt = Function.prototype.call.bind(String.prototype.charCodeAt);
  const base = Object.freeze(create(null));
  const maxDepth = 256;
  // `walk.open[d]` and `walk.copies[d]`: the container being copied at depth
  // d and its copy.
  const copy = (value, depth, walk) => {
    switch (typeof value) {
      case 'string':
      case 'boolean':
        return value;
      case 'number':
        if (!isFinite(value)) walk.refused = true;
        else if (isInteger(value) && (value > 4294967295 || value < -2147483648)) walk.plain = false;
        return value;
      case 'object':
        if (value === null) return null;
        break;
      default:
        walk.refused = true;
        return value;
    }
    if (depth === maxDepth) {
      walk.refused = true;
      for (let d = 0; d < depth; ++d) if (walk.open[d] === value) return walk.copies[d];
      return value;
    }
    let array;
    try {
      array = isArray(value);
    } catch {
      // Only a revoked Proxy makes it throw, and no step can read one.
      walk.refused = walk.revoked = true;
      return value;
    }
    if (array) {
      const length = value.length;
      const out = [];
      walk.open[depth] = value;
      walk.copies[depth] = out;
      for (let i = 0; i < length; ++i) {
        const item = value[i];
        if (item === undefined) {
          walk.refused = true;
          out[i] = item;
          return out;
        }
        out[i] = copy(item, depth + 1, walk);
        if (walk.refused) return out;
      }
      return out;
    }
    const out = create(base);
    walk.open[depth] = value;
    walk.copies[depth] = out;
    const names = keys(value);
    for (let i = 0; i < names.length; ++i) {
      const name = names[i];
      const member = value[name];
      if (member === undefined) continue;
      out[name] = copy(member, depth + 1, walk);
      if (walk.refused) return out;
    }
    return out;
  };
  // JSON.stringify escapes a lone surrogate ("\ud800"), which the JSON reader
  // refuses, where the walk reads it as U+FFFD. An escaped backslash before
  // "ud8" matches too: the walk then writes that text.
  const mayHoldLoneSurrogate = (text) => {
    for (let at = indexOf(text, '\\ud'); at !== -1; at = indexOf(text, '\\ud', at + 1)) {
      const c = charCodeAt(text, at + 3);
      if (c === 56 || c === 57 || (c >= 97 && c <= 102)) return true;
    }
    return false;
  };
  // The JSON text, the copy for the walk, or false for a revoked Proxy met.
  return (value) => {
    const walk = { open: [], copies: [], plain: true, refused: false, revoked: false };
    const copied = copy(value, 0, walk);
    if (walk.revoked) return false;
    if (!walk.plain || walk.refused || 'toJSON' in arrayProto) return [copied];
    let text;
    try {
      text = stringify(copied);
    } catch {
      return [copied];  // the engine's own limits (a string too long)
    }
    return mayHoldLoneSurrogate(text) ? [copied] : text;
  };
})())";

}  // namespace

PlainJsonText::PlainJsonText(napi_env env) {
  napi_value source;
  napi_value function;
  check(napi_create_string_utf8(env, kPlainText, NAPI_AUTO_LENGTH, &source),
        "Failed to set up the JSON writer");
  check(napi_run_script(env, source, &function), "Failed to set up the JSON writer");
  check(napi_create_reference(env, function, 1, &function_), "Failed to set up the JSON writer");
}

napi_value PlainJsonText::write(napi_env env, napi_value value, std::string& out) const {
  napi_value function;
  napi_value undefined;
  napi_value result;
  if (function_ == nullptr || napi_get_reference_value(env, function_, &function) != napi_ok ||
      function == nullptr || napi_get_undefined(env, &undefined) != napi_ok)
    return value;
  // A getter or trap that threw: its exception stays pending for the caller.
  check(napi_call_function(env, undefined, function, 1, &value, &result),
        "Failed to read an argument");
  napi_valuetype type;
  check(napi_typeof(env, result, &type), "Failed to read an argument");
  if (type == napi_string) {
    out = js_to_string(env, result);
    return nullptr;
  }
  if (type == napi_boolean)
    throw CallError::invalid_arg("a revoked Proxy cannot be represented as a JSON value");
  napi_value copy;
  check(napi_get_element(env, result, 0, &copy), "Failed to read an argument");
  return copy;
}

void PlainJsonText::close(napi_env env) {
  // Node frees strong references only when they are deleted.
  if (function_ != nullptr) napi_delete_reference(env, function_);
  function_ = nullptr;
}

}  // namespace quorv::node
