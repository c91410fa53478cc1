#include "shared/json_outcome.hpp"

#include <algorithm>
#include <utility>

#include "shared/js_json.hpp"
#include "shared/js_values.hpp"

namespace quorv::node {
namespace {

bool is_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

Outcome json_outcome(json::Json value) {
  Outcome out;
  if (value.is_string()) {
    // A string (canonize's N-Quads) needs no parse on the JavaScript thread,
    // and ASCII text no UTF-8 decoding there.
    std::string text = std::move(value.get_ref<std::string&>());
    if (!is_ascii(text)) {
      out.make = [text = std::move(text)](napi_env env) { return make_string(env, text); };
      return out;
    }
    out.make = [text = std::move(text)](napi_env env) {
      napi_value made;
      check(napi_create_string_latin1(env, text.data(), text.size(), &made),
            "Failed to create a string");
      return made;
    };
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
