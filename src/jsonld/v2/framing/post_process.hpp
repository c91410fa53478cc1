#pragma once
// The framed output after compaction: defaults for frame properties the
// output lacks, then its shape by "omitGraph".

#include <cstddef>
#include <string>
#include <unordered_set>

#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/v2/framing/output_reading.hpp"

namespace quorv::jsonld_v2::framing {

using TermSet = std::unordered_set<std::string>;

// Terms of the frame's own "@context" object declared with "@container": "@set".
TermSet set_container_terms(const json::Json& frame);

bool frame_omit_default(const json::Json& frame);
// The frame's "@default" as written; nullptr when there is none.
const json::Json* frame_default_value(const json::Json& frame);

// Walks the output along the caller's frame, adding what is missing for
// each property of the frame, as `reading` takes the output's keys:
// keywords and their aliases get no default, nothing that reads as other
// than a node object is walked into, and framing's null marker under a
// JSON literal term is written by the term's IRI, which reads as nothing.
void apply_frame_defaults(json::Json& output, const json::Json& frame, const TermSet& set_terms,
                          OutputReading& reading);

// The returned document: `results` is the number of framed subjects.
json::Json shape_output(json::Json output, std::size_t results, const json::Json& frame_context,
                        const jsonld::JsonLdOptions& options);

}  // namespace quorv::jsonld_v2::framing
