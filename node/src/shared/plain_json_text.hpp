#pragma once
// JSON text of plain data written by the engine's own JSON.stringify, which
// is several times faster than walking the value through Node-API.

#include <node_api.h>

#include <string>

namespace quorv::node {

class PlainJsonText {
 public:
  // At module load, on the JavaScript thread. Throws CallError.
  explicit PlainJsonText(napi_env env);
  PlainJsonText(const PlainJsonText&) = delete;
  PlainJsonText& operator=(const PlainJsonText&) = delete;

  // Writes `value` into `out` when it is plain data whose text reads back as
  // the Node-API walk of js_json.hpp would convert it: null, booleans,
  // strings without lone surrogates, fractional numbers and whole ones within
  // the 32-bit ranges, arrays without holes or undefined items, objects whose
  // prototype is Object.prototype or null, 200 levels at most. Each member is
  // read once, and what is written is what was read. False for anything else
  // (and `out` unspecified): the walk then converts or refuses it, with its
  // own texts.
  bool write(napi_env env, napi_value value, std::string& out) const;

  // At the environment's end, on its JavaScript thread.
  void close(napi_env env);

 private:
  napi_ref function_ = nullptr;
};

}  // namespace quorv::node
