#pragma once
// The framed output after compaction: defaults for frame properties the
// output lacks, then its shape by "omitGraph".

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>

#include "json/json.hpp"
#include "jsonld/options.hpp"

namespace quorv::jsonld_v2::framing {

using TermSet = std::unordered_set<std::string>;

// Terms of the frame's own "@context" object declared with "@container": "@set".
TermSet set_container_terms(const json::Json& frame);

bool frame_omit_default(const json::Json& frame);
// The frame's "@default" as written; nullptr when there is none.
const json::Json* frame_default_value(const json::Json& frame);

// Whether a frame key names a keyword ("@type", or an alias such as "id").
using KeywordTest = std::function<bool(const std::string&)>;

// Walks the output along the caller's frame, adding what is missing for
// each property of the frame (keywords and their aliases get no default).
void apply_frame_defaults(json::Json& output, const json::Json& frame, const TermSet& set_terms,
                          const KeywordTest& is_keyword);

// The returned document: `results` is the number of framed subjects.
json::Json shape_output(json::Json output, std::size_t results, const json::Json& frame_context,
                        const jsonld::JsonLdOptions& options);

}  // namespace quorv::jsonld_v2::framing
