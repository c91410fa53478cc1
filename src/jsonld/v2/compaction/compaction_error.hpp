#pragma once
// Errors and options of the second engine's compaction, with their texts.

#include <optional>
#include <string>

#include "jsonld/v2/context/active_context.hpp"
#include "jsonld/v2/core/map_loader.hpp"
#include "jsonld/v2/expansion/expansion_error.hpp"

namespace quorv::jsonld_v2::compaction {

struct CompactionOptions {
  context::Mode mode = context::Mode::JsonLd11;
  bool compact_to_relative = true;
  bool compact_arrays = true;
  bool ordered = true;
};

// Compaction nests at most this deep (expanded input is no deeper).
inline constexpr int kMaxCompactionDepth = 256;

struct CompactionError {
  enum class Kind {
    ContextProcessing,
    IriConfusedWithPrefix,
    InvalidNestValue,
    RecursionLimitExceeded
  };
  Kind kind;
  std::optional<context::ContextProcessingError> processing{};
  std::string display() const;
  jsonld::ErrorCode code() const;
};

// The failure of compacting a document against a context argument.
struct CompactOperationError {
  enum class Kind { Expansion, ContextLoading, ContextProcessing, Compaction };
  Kind kind;
  std::optional<expansion::DocumentExpansionError> expansion{};
  std::optional<core::ContextLoadError> loading{};
  std::optional<context::ContextProcessingError> processing{};
  std::optional<CompactionError> compaction{};
  std::string display() const;
  jsonld::ErrorCode code() const;
};

}  // namespace quorv::jsonld_v2::compaction
