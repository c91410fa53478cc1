#include "shared/json_outcome.hpp"

#include <utility>

#include "shared/js_json.hpp"
#include "shared/js_values.hpp"

namespace quorv::node {
namespace {

bool is_ascii(const std::string& text) {
  // No early exit: the loop vectorizes, and ASCII text is read whole anyway.
  unsigned char bits = 0;
  for (char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

}  // namespace

Outcome json_outcome(json::Json value) {
  Outcome out;
  if (value.is_string()) {
    // A string (canonize's N-Quads) needs no parse on the JavaScript thread,
    // and ASCII text no UTF-8 decoding there; as text it is freed by a worker.
    out.json_text = std::move(value.get_ref<std::string&>());
    out.json_text_ascii = is_ascii(*out.json_text);
    out.text_is_value = true;
    return out;
  }
  out.json_text = json_text_for_parse(value);
  if (out.json_text)
    out.json_text_ascii = is_ascii(*out.json_text);
  else
    out.make = [value = std::move(value)](napi_env env) { return json_to_js(env, value); };
  return out;
}

}  // namespace quorv::node
