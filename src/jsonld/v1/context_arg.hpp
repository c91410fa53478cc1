#pragma once
// The context argument of compact, flatten and frame: which value is
// processed, what goes into the output's "@context", and where.

#include <string_view>

#include "json/json.hpp"

namespace quorv::jsonld {

// compact: the argument's "@context" member when it is an object that has one
// (null included), otherwise the argument itself. A copy.
json::Json compact_context_value(const json::Json& argument);

// frame: the frame's "@context" member when the frame is an object that has
// one (null included), otherwise an empty object. A copy.
json::Json frame_context(const json::Json& frame);

// {"@context": <deep copy of the context value>}, the local context handed to
// context processing; a new one for every processing.
json::Json make_local_context(const json::Json& context_value);

// The output context: one "@context" level taken off, empty objects dropped
// from the list; none left -> {}, one -> that item, more -> an array.
json::Json unwrap_context_arg(const json::Json& context_value);

// Present unless null, an empty array or an object with no members.
bool output_context_present(const json::Json& output_context);

// Places the output context on a compacted result: an array goes under the
// compacted "@graph" key of a new object, after "@context" when present; an
// object gets "@context" as its first member when present; anything else is
// returned unchanged.
json::Json place_output_context(json::Json result, const json::Json& output_context,
                                std::string_view compacted_graph_key);

}  // namespace quorv::jsonld
