/*
 * Turns compaction failures into display texts and JSON-LD error codes. A CompactionError is
 * looked up by its kind in one constant table, except that a context-processing failure passes on
 * the text and code of the error it holds. A CompactOperationError switches on its stage and
 * defers to the optional member for that stage, so `kind` and the filled member must agree; an
 * empty member loses the detail but is tolerated.
 */
#include "jsonld/v2/compaction/compaction_error.hpp"

#include <iterator>

namespace quorv::jsonld_v2::compaction {
namespace {

using C = jsonld::ErrorCode;

struct Row {
  std::string_view text;
  C code;
};

// The texts and codes of CompactionError, in the order of its kinds.
constexpr Row kCompactionRows[] = {
    {"Context processing failed: ", C::None},  // the processing error's code
    {"IRI confused with prefix", C::IriConfusedWithPrefix},
    {"Invalid `@nest` value", C::InvalidNestValue},
    {"Recursion limit exceeded", C::None},
};
// Kinds index the table by number, so a kind added without its row stops the build here, as long
// as RecursionLimitExceeded stays last.
static_assert(std::size(kCompactionRows) ==
              static_cast<std::size_t>(CompactionError::Kind::RecursionLimitExceeded) + 1);

}  // namespace

std::string CompactionError::display() const {
  std::string out(kCompactionRows[static_cast<std::size_t>(kind)].text);
  if (kind == Kind::ContextProcessing && processing) out += processing->display();
  return out;
}

jsonld::ErrorCode CompactionError::code() const {
  if (kind == Kind::ContextProcessing) return processing ? processing->code() : C::None;
  return kCompactionRows[static_cast<std::size_t>(kind)].code;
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

jsonld::ErrorCode CompactOperationError::code() const {
  switch (kind) {
    case Kind::Expansion:
      return expansion ? expansion->code() : C::None;
    case Kind::ContextLoading:
      // Only this stage has a fallback code of its own; the others report None without their
      // detail.
      return loading ? loading->code() : C::LoadingRemoteContextFailed;
    case Kind::ContextProcessing:
      return processing ? processing->code() : C::None;
    case Kind::Compaction:
      return compaction ? compaction->code() : C::None;
  }
  return C::None;
}

}  // namespace quorv::jsonld_v2::compaction
