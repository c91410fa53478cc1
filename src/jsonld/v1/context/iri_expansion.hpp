#pragma once
// Internal to context processing: IRI expansion while a local context is
// being defined, and term creation.

#include <optional>
#include <string>
#include <string_view>

#include "errors/error.hpp"
#include "json/indexed_map.hpp"
#include "json/json.hpp"
#include "jsonld/context_limits.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld {

// Term -> finished (true) or in progress (false), for one pass over a local
// context; keywords are recorded by the entry steps.
using DefinedMap = json::IndexedMap<std::string, bool>;

// The term step of IRI expansion: a keyword alias, or with `vocab` the term's
// IRI mapping (nullopt for null). False when the steps go on.
bool lookup_term_iri(const Context& active, std::string_view value, bool vocab,
                     std::optional<std::string>& out);

// Steps of IRI expansion from the compact-IRI test on (no term lookup).
std::optional<std::string> expand_iri_tail(const Context& active, std::string_view value,
                                           bool document_relative, bool vocab);

// IRI expansion that first defines `value` and a compact IRI's prefix from
// `local` when they are pending there.
JsonLdResult<std::optional<std::string>> expand_iri_defining(
    Context& active, std::string_view value, bool document_relative, bool vocab,
    const json::Json& local, DefinedMap& defined, const ProcessingOptions& options);

// `entry`: the term's member of `local` when the caller holds it.
JsonLdResult<void> create_term_definition(Context& active, const json::Json& local,
                                          const std::string& term, DefinedMap& defined,
                                          const ProcessingOptions& options, bool override_protected,
                                          const json::Json* entry = nullptr);

// The failure past kMaxCreatedContextBytes ("context overflow").
JsonLdError created_overflow_error();

// Counts `bytes` made by context processing against the operation's bound;
// false past it. A test rather than a result: it runs for every definition.
inline bool count_created(const ProcessingOptions& options, std::size_t bytes) {
  return !options.context_work ||
         (options.context_work->created_bytes += bytes) <= kMaxCreatedContextBytes;
}

// Details {"code": code, "context": local[, "term": term]}.
json::Json syntax_details(std::string_view code, const json::Json& local,
                          const std::string* term = nullptr);

}  // namespace quorv::jsonld
