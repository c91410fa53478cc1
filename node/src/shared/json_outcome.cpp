#include "shared/json_outcome.hpp"

#include <utility>

#include "shared/js_json.hpp"

namespace quorv::node {

Outcome json_outcome(json::Json value) {
  Outcome out;
  out.json_text = json_text_for_parse(value);
  if (!out.json_text)
    out.make = [value = std::move(value)](napi_env env) { return json_to_js(env, value); };
  return out;
}

}  // namespace quorv::node
