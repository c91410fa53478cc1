#pragma once
// What context processing may make and keep, the same on both engines. Sizes
// are estimates in bytes: a term definition costs kDefinitionBytes plus the
// text it holds (its term, IRIs and other strings, the scoped context it
// copies); a vocabulary or base mapping costs its text.

#include <cstddef>

namespace quorv::jsonld {

inline constexpr std::size_t kDefinitionBytes = 256;

// Definitions and mappings built by one operation's context processing (one
// built again as it was counts too; a state taken from a cache is free).
// Relative vocabularies and long prefixes make each definition longer than
// its text, and a context applied over ever new states builds its terms each
// time; past this the operation fails with "context overflow".
inline constexpr std::size_t kMaxCreatedContextBytes = std::size_t{32} << 20;

// The processed states one cache keeps, each weighed whole (the terms it
// shares with another state count in both).
inline constexpr std::size_t kProcessedCacheBytes = std::size_t{32} << 20;

}  // namespace quorv::jsonld
