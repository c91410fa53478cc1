#pragma once
// Internal: the compaction walk. One Compactor serves one top-level call; it
// keeps the inverse contexts and prefix tables of the contexts it meets so
// that a scoped context applied to many nodes is inverted once.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"
#include "jsonld/compact/compact.hpp"
#include "jsonld/context/context.hpp"
#include "jsonld/context/inverse_context.hpp"
#include "jsonld/error.hpp"

namespace quorv::jsonld::compaction {

using json::Json;
using Property = std::optional<std::string_view>;

// IRI -> the terms without a colon that map to it, for the compact IRI search
// (the terms in term order); `lengths` holds the distinct IRI lengths, longest first.
struct PrefixTable {
  std::unordered_map<std::string_view, std::vector<const std::string*>> by_iri;
  std::vector<std::size_t> lengths;
  std::shared_ptr<const void> pin;  // keeps the term table alive
};

class Compactor {
 public:
  explicit Compactor(const CompactionOptions& options) : options_(options) {}

  JsonLdResult<Json> element(Context& active, Property active_property, const Json& element,
                             int depth);
  JsonLdResult<std::string> iri(Context& active, std::string_view iri, const Json* value,
                                bool vocab, bool reverse);

 private:
  JsonLdResult<Json> object(Context& active, Property active_property, const Json& element,
                            int depth);
  JsonLdResult<Json> value(Context& active, Property active_property, const Json& element);
  JsonLdResult<void> keyword_member(Context& active, Context& input, Property active_property,
                                    const std::string& key, const Json& value, Json& result,
                                    int depth);
  JsonLdResult<void> property_member(Context& active, bool inside_reverse,
                                     const std::string& property, const Json& value, Json& result,
                                     int depth);
  JsonLdResult<void> add_item(Context& active, bool inside_reverse, const std::string& property,
                              const Json& item, Json& result, int depth);
  JsonLdResult<Json*> nest_result(Context& active, const std::string& item_property, Json& result);
  JsonLdResult<void> add_to_map(Context& active, const TermDefinition* definition,
                                const std::string& item_property, const Json& item, Json compacted,
                                Json& nest, int depth);

  JsonLdResult<std::optional<std::string>> select_term(Context& active, std::string_view iri,
                                                       const Json* value, bool reverse);
  std::optional<std::string> compact_iri_candidate(Context& active, std::string_view iri,
                                                   const Json* value);
  std::string alias(Context& active, std::string_view keyword);

  const InverseContext& inverse(Context& active);
  const PrefixTable& prefixes(Context& active);

  struct InverseEntry {
    std::shared_ptr<const void> mappings;
    std::optional<std::string> language;
    std::optional<std::string> direction;
    std::shared_ptr<const InverseContext> inverse;
    std::shared_ptr<const json::Json> fast_curie_map;
  };

  const CompactionOptions& options_;
  std::vector<InverseEntry> inverses_;
  std::unordered_map<const InverseContext*, std::unique_ptr<PrefixTable>> prefix_tables_;
};

}  // namespace quorv::jsonld::compaction
