/*
 * Reads boolean flags from a frame and builds the frame used for properties that have none of
 * their own.
 */
#include "jsonld/v1/frame/frame_options.hpp"

namespace quorv::jsonld {

using json::Json;

bool get_frame_flag(const Json& frame, const FrameOptions& options, std::string_view flag) {
  // Any name but "explicit" falls back to require_all.
  const bool fallback = flag == "explicit" ? options.explicit_inclusion : options.require_all;
  if (!frame.is_object()) return fallback;
  std::string key = "@";
  key += flag;
  auto it = frame.find(key);
  if (it == frame.end() || !it->is_array() || it->empty() || !it->front().is_boolean())
    return fallback;
  return it->front().get<bool>();
}

Json create_implicit_frame(const FrameFlags& flags) {
  Json frame = Json::object();
  // One-item arrays, as get_frame_flag reads them; for a bare boolean it would give the option's
  // default.
  frame["@embed"] = Json::array({flags.embed});
  frame["@explicit"] = Json::array({flags.explicit_inclusion});
  frame["@requireAll"] = Json::array({flags.require_all});
  return Json::array({std::move(frame)});
}

}  // namespace quorv::jsonld
