#pragma once
// The options of one framing run and the small frame helpers that read them.

#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"

namespace quorv::jsonld {

struct FrameOptions {
  // Embed mode of a frame without its own "@embed"; any text, checked on use.
  std::string embed = "@once";
  // Blank-node ids whose "@id" members the preserve clean-up leaves out.
  std::vector<std::string> bnodes_to_clear;
  bool explicit_inclusion = false;
  bool require_all = false;
  bool omit_default = false;
  bool omit_graph = true;
  bool prune_blank_node_identifiers = true;
  // Frame every graph merged ("@merged") rather than "@default".
  bool merged = true;
  bool is11 = true;
};

// The effective flags of one frame.
struct FrameFlags {
  std::string embed;
  bool explicit_inclusion = false;
  bool require_all = false;
};

// "@explicit" / "@requireAll" of an expanded frame object: the first element
// when it is a boolean, else the option's default. `flag` is "explicit" or
// "requireAll".
bool get_frame_flag(const json::Json& frame, const FrameOptions& options, std::string_view flag);

// [{"@embed": [embed], "@explicit": [explicit], "@requireAll": [requireAll]}]
json::Json create_implicit_frame(const FrameFlags& flags);

}  // namespace quorv::jsonld
