#pragma once
// Framing of an expanded document by an expanded frame: the node map, the
// merged graph, matching and embedding, pruning and the "@preserve" clean-up.
// The result is still expanded; the frame operation compacts it.

#include <cstddef>
#include <string_view>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/frame/frame_options.hpp"

namespace quorv::jsonld {

// Embedded (subject-framing) levels beyond this fail with "recursion limit exceeded".
inline constexpr int kMaxFramingDepth = json::kDefaultMaxDepth;
// At most max(kMinEmbedBudget, kEmbedsPerNode x nodes) node copies per run:
// "@always" over a shared DAG would otherwise double the output per level.
inline constexpr std::size_t kMinEmbedBudget = 100000;
inline constexpr std::size_t kEmbedsPerNode = 64;

// `expanded_input` is consumed (blank-node "@type"s of value objects may be
// relabelled in it). `options.bnodes_to_clear` is replaced when pruning.
JsonLdResult<json::Json> frame_merged_or_default(json::Json expanded_input,
                                                 const json::Json& expanded_frame,
                                                 FrameOptions& options);

// What framing writes for a default of "@null": text no parsed JSON can
// hold (0xFF is never part of UTF-8), so the clean-up tells it from data and
// compaction treats it as any string.
inline constexpr std::string_view kNullMarker = "\xFF@null";

// "@preserve" wrappers replaced by their first value (an empty one by the
// null marker), "@id"s listed in `bnodes_to_clear` left out.
JsonLdResult<json::Json> cleanup_preserve(const json::Json& value, const FrameOptions& options);
// The null markers framing wrote become null (left out of arrays); data,
// "@null" strings, nulls and "@json" literals included, stays as it is.
JsonLdResult<json::Json> cleanup_null(const json::Json& value);

}  // namespace quorv::jsonld
