#include "shared/json_outcome.hpp"

#include <algorithm>
#include <utility>

#include "shared/js_json.hpp"
#include "shared/js_values.hpp"

namespace quorv::node {

Outcome json_outcome(json::Json value) {
  Outcome out;
  if (value.is_string()) {
    // A string (canonize's N-Quads) needs no parse on the JavaScript thread.
    out.make = [text = std::move(value.get_ref<std::string&>())](napi_env env) {
      return make_string(env, text);
    };
    return out;
  }
  out.json_text = json_text_for_parse(value);
  if (out.json_text)
    out.json_text_ascii = std::all_of(out.json_text->begin(), out.json_text->end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  else
    out.make = [value = std::move(value)](napi_env env) { return json_to_js(env, value); };
  return out;
}

}  // namespace quorv::node
