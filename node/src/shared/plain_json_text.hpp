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

  // Reads `value` once, member by member. When it is plain data whose text
  // reads back as the Node-API walk of js_json.hpp would convert it (null,
  // booleans, strings without lone surrogates, fractional numbers and whole
  // ones within the 32-bit ranges, arrays and objects of those, 256 levels at
  // most), writes its JSON text into `out` and returns nullptr. Otherwise
  // returns a copy of what was read (`out` unspecified), for the walk to
  // convert or refuse as it would `value`, with its own texts. A revoked
  // Proxy, which no step can read, is refused here. Throws CallError; an
  // exception a getter or trap threw stays pending.
  napi_value write(napi_env env, napi_value value, std::string& out) const;

  // At the environment's end, on its JavaScript thread.
  void close(napi_env env);

 private:
  napi_ref function_ = nullptr;
};

}  // namespace quorv::node
