/*
 * Turns a standard error text back into its ErrorCode by a linear, case-sensitive search of the
 * text table, whose positions are the enumerator values.
 */
#include "errors/error_code.hpp"

namespace quorv::jsonld {

std::optional<ErrorCode> error_code_from_text(std::string_view text) {
  // Without this, "" would match entry 0 and come back as None instead of as no code.
  if (text.empty()) return std::nullopt;
  // "context overflow" is found at position 3, the value of ContextOverflow.
  for (std::size_t i = 0; i < error_codes::kTexts.size(); ++i)
    if (error_codes::kTexts[i] == text) return static_cast<ErrorCode>(i);
  return std::nullopt;
}

}  // namespace quorv::jsonld
