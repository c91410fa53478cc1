#pragma once
// The "@id" and "@type" entries of an expanded frame, checked before any
// matching: both engines' framing refuses a frame they would misread.

#include <optional>
#include <string>

#include "json/json.hpp"

namespace quorv::jsonld {

struct FrameIriProblem {
  std::string keyword;  // "@id" or "@type"
  json::Json value;     // the offending value
};

// The first "@id" that is a blank node, or "@type" that is a blank node or
// no absolute IRI (a word no context maps), anywhere in the frame; values
// and defaults are data, not frames, and are not looked into.
std::optional<FrameIriProblem> find_frame_iri_problem(const json::Json& expanded_frame);

}  // namespace quorv::jsonld
