#pragma once
// Context processing, term definitions and IRI expansion.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "jsonld/v2/context/active_context.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::context {

// The outcome of IRI expansion against a finished context.
struct IriOutcome {
  enum class Kind : std::uint8_t { Term, Ignored, Rejected };
  Kind kind = Kind::Term;
  LdTerm term;
};

// `value` is a keyword when it spells one. `vocab` off (nullopt) or the
// policy for vocabulary-relative expansion.
IriOutcome expand_iri_simple(const ActiveContext& active, std::string_view value,
                             bool document_relative, std::optional<VocabPolicy> vocab);
// The same, also giving the definition of `value` it found (nullptr when
// `value` is a keyword or has none).
IriOutcome expand_iri_simple(const ActiveContext& active, std::string_view value,
                             bool document_relative, std::optional<VocabPolicy> vocab,
                             const TermDefinition*& definition);
// The same for a `value` that spells no keyword and is nothing keyword-like,
// with its definition in `active` (or nullptr) already looked up.
IriOutcome expand_iri_defined(const ActiveContext& active, std::string_view value,
                              bool document_relative, std::optional<VocabPolicy> vocab,
                              const TermDefinition* def);

// `value` resolved against `base` (RFC 3986); without a base, the value when
// it has a scheme, else nullopt.
std::optional<std::string> resolve_iri_ref(std::string_view value,
                                           const std::optional<std::string>& base);

using ProcessResult = Result<ActiveContext, ContextProcessingError>;

// Processed local contexts keyed by `content`, a text that determines the
// local context entirely (the caller builds it): the result stored for the
// same content, context, base and options, or nullptr.
// Appends one context IRI to such a content text in the form expansion and
// compaction share for lists of IRIs (lengths keep the items apart), so both
// meet the same cache entries.
void append_listed_iri(std::string& content, std::string_view iri);

std::shared_ptr<const ActiveContext> cached_context(const ActiveContext& active,
                                                    std::string_view content,
                                                    const std::optional<std::string>& base_url,
                                                    Environment& env,
                                                    const ProcessingOptions& options);
void cache_context(const ActiveContext& active, std::string_view content,
                   const std::optional<std::string>& base_url, Environment& env,
                   const ProcessingOptions& options, const ActiveContext& result);

// A new active context from `active` and `local`. `source` is the shared
// value `local` belongs to when it comes from a term definition (it makes
// the result cacheable).
ProcessResult process_context(const ActiveContext& active, const syntax::ContextValue& local,
                              const std::optional<std::string>& base_url, Environment& env,
                              const ProcessingOptions& options,
                              const std::shared_ptr<const syntax::ContextValue>& source = nullptr);

// The same, handing out the cached context itself so that what is kept with
// it (its inverse context) is kept across uses.
Result<std::shared_ptr<const ActiveContext>, ContextProcessingError> process_context_shared(
    const ActiveContext& active, const syntax::ContextValue& local,
    const std::optional<std::string>& base_url, Environment& env, const ProcessingOptions& options,
    const std::shared_ptr<const syntax::ContextValue>& source = nullptr);

}  // namespace quorv::jsonld_v2::context
