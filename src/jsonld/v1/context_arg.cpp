/*
 * Picks the context to process out of the argument of compact, flatten or frame, and shapes the
 * one shown in the output. unwrap_context_arg makes the output form, and place_output_context puts
 * it on the result if output_context_present accepts it.
 */
#include "jsonld/v1/context_arg.hpp"

#include <string>
#include <utility>

namespace quorv::jsonld {

using json::Json;

Json compact_context_value(const Json& argument) {
  if (argument.is_object()) {
    auto it = argument.find("@context");
    if (it != argument.end()) return *it;
  }
  return argument;
}

Json frame_context(const Json& frame) {
  if (frame.is_object()) {
    auto it = frame.find("@context");
    if (it != frame.end()) return *it;
  }
  return Json::object();
}

Json make_local_context(const Json& context_value) {
  Json local = Json::object();
  local["@context"] = context_value;
  return local;
}

Json unwrap_context_arg(const Json& context_value) {
  const Json* chosen = &context_value;
  if (context_value.is_object()) {
    auto it = context_value.find("@context");
    if (it != context_value.end()) chosen = &*it;
  }
  Json items = Json::array();
  // Only {} is dropped; null is kept. So [{}, null] becomes null, and [{}] leaves nothing and
  // becomes {}.
  auto keep = [&items](const Json& item) {
    if (item.is_object() && item.empty()) return;
    items.push_back(item);
  };
  if (chosen->is_array()) {
    for (const Json& item : *chosen) keep(item);
  } else {
    keep(*chosen);
  }
  if (items.empty()) return Json::object();
  // items[0] is an lvalue, so without the move the item would be copied.
  if (items.size() == 1) return std::move(items[0]);
  return items;
}

bool output_context_present(const Json& output_context) {
  if (output_context.is_null()) return false;
  if (output_context.is_array() || output_context.is_object()) return !output_context.empty();
  return true;
}

Json place_output_context(Json result, const Json& output_context,
                          std::string_view compacted_graph_key) {
  const bool present = output_context_present(output_context);
  if (result.is_array()) {
    Json out = Json::object();
    if (present) out["@context"] = output_context;
    out[std::string(compacted_graph_key)] = std::move(result);
    return out;
  }
  if (result.is_object() && present) {
    // A new object is built because "@context" has to be inserted ahead of the members result
    // already holds.
    Json out = Json::object();
    out["@context"] = output_context;
    for (auto& [key, value] : result.items()) out[key] = std::move(value);
    return out;
  }
  return result;
}

}  // namespace quorv::jsonld
