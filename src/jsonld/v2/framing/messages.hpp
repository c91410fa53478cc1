/*
 * Holds the error texts as C strings; those ending in a colon and a space are prefixes, as
 * kInvalidFrame is for the offending keyword and value.
 */
#pragma once
// The texts native framing fails with.

namespace quorv::jsonld_v2::framing {

inline constexpr const char* kExpandFailed = "frame_native: expand failed: ";
inline constexpr const char* kNodeMapFailed = "frame_native: node_map build failed: ";
inline constexpr const char* kFrameExpandFailed = "frame_native: frame expand failed: ";
inline constexpr const char* kFrameNotArray = "frame_native: expanded frame is not an array";
inline constexpr const char* kCompactFailed = "frame_native: compact failed: ";
inline constexpr const char* kInvalidFrame = "frame_native: invalid frame: ";
inline constexpr const char* kInvalidEmbed = "frame_native: invalid @embed value";
inline constexpr const char* kEmbeddingLimit = "frame_native: embedding limit exceeded";
inline constexpr const char* kRecursionLimit = "frame_native: recursion limit exceeded";
// Repeats the text of kExpandFailed in full, since two `const char*` constants cannot be joined
// here; change both together.
inline constexpr const char* kInputTooDeep =
    "frame_native: expand failed: Recursion limit exceeded";

}  // namespace quorv::jsonld_v2::framing
