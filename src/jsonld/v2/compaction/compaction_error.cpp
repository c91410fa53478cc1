#include "jsonld/v2/compaction/compaction_error.hpp"

namespace quorv::jsonld_v2::compaction {

std::string CompactionError::display() const {
  switch (kind) {
    case Kind::ContextProcessing:
      return "Context processing failed: " + (processing ? processing->display() : std::string());
    case Kind::IriConfusedWithPrefix:
      return "IRI confused with prefix";
    case Kind::InvalidNestValue:
      return "Invalid `@nest` value";
    case Kind::RecursionLimitExceeded:
      return "Recursion limit exceeded";
  }
  return {};
}

std::string CompactOperationError::display() const {
  switch (kind) {
    case Kind::Expansion:
      return "Expansion failed: " + (expansion ? expansion->display() : std::string());
    case Kind::ContextLoading:
      return loading ? loading->display() : std::string();
    case Kind::ContextProcessing:
      return "Context processing failed: " + (processing ? processing->display() : std::string());
    case Kind::Compaction:
      return "Compaction failed: " + (compaction ? compaction->display() : std::string());
  }
  return {};
}

}  // namespace quorv::jsonld_v2::compaction
