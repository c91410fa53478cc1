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

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/unnamed_node.hpp"
#include "jsonld/v1/compact/compact.hpp"
#include "jsonld/v1/compact/inverted.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/inverse_context.hpp"
#include "jsonld/v1/context/iri.hpp"

namespace quorv::jsonld::compaction {

using json::Json;
using Property = std::optional<std::string_view>;

// The "@id" written for a node that names nothing (is_unnamed_id): its
// keyword-like text, which expands to null again; never the null, which
// would not expand.
inline Json unnamed_id(const Json& id) {
  return id.is_string() ? id : Json(std::string(kUnnamedIdText));
}

// What a property's term must also allow, beyond what the term selection
// algorithm asks, for expansion to read the written form back as the same
// statements.
struct Fit {
  // The item is the only value of its property: a "@json" term reads all of
  // what it is given as one literal.
  bool sole = true;
  // Inside a "@reverse" map: the node's context, where a reverse term taken
  // out of the map is read.
  Context* node = nullptr;
  // An earlier list holds the property's "@list" term, which writes one list
  // only: another list takes another term.
  bool list_taken = false;
};

class Compactor {
 public:
  explicit Compactor(const CompactionOptions& options) : options_(options) {}

  JsonLdResult<Json> element(Context& active, Property active_property, const Json& element,
                             int depth);
  JsonLdResult<std::string> iri(Context& active, std::string_view iri, const Json* value,
                                bool vocab, bool reverse, const Fit* fit = nullptr);

 private:
  JsonLdResult<Json> object(Context& active, Property active_property, const Json& element,
                            int depth);
  // `entry`: the context the value came with, where its key is read.
  JsonLdResult<Json> value(Context& active, const Context& entry, Property active_property,
                           const Json& element);
  JsonLdResult<void> keyword_member(Context& active, Context& type_scoped, Property active_property,
                                    const std::string& key, const Json& value, Json& result,
                                    int depth);
  JsonLdResult<void> property_member(Context& active, Context* reverse_node,
                                     const std::string& property, const Json& value, Json& result,
                                     int depth);
  JsonLdResult<void> add_item(Context& active, const Fit& fit, const std::string& property,
                              const Json& item, Json& result, int depth);
  // add_item recurses through element(): the steps before and after that call
  // live apart, out of line, so that each level of nesting costs little stack.
  [[gnu::noinline]] JsonLdResult<std::string> further_list_term(Context& active, const Fit& fit,
                                                                const std::string& property,
                                                                const Json& item);
  [[gnu::noinline]] void place_list(Context& active, const TermDefinition* def,
                                    const std::string& item_property, const Json& item,
                                    const Json& inner, Json compacted, Json& nest,
                                    bool array_property);
  [[gnu::noinline]] void place_graph(Context& active, const TermDefinition* def,
                                     const std::string& item_property, const Json& item,
                                     Json compacted, Json& nest, bool array_property);
  JsonLdResult<Json*> nest_result(Context& active, const std::string& item_property, Json& result);
  JsonLdResult<void> add_to_map(Context& active, const TermDefinition* definition,
                                const std::string& item_property, const Json& item, Json compacted,
                                Json& nest, int depth);

  JsonLdResult<std::optional<std::string>> select_term(Context& active, std::string_view iri,
                                                       const Json* value, bool reverse,
                                                       const Fit* fit);
  bool fits(Context& active, const std::string& term, const Json* value, bool reverse,
            const Fit& fit);
  std::optional<std::string> compact_iri_candidate(Context& active, std::string_view iri,
                                                   const Json* value);
  std::string alias(Context& active, std::string_view keyword);
  std::string type_key(Context& active, Context& type_scoped);

  const Inverted& tables(Context& active);
  std::shared_ptr<const Inverted> tables_of(Context& active);
  const InverseContext& inverse(Context& active) { return *tables(active).inverse; }

  // Asked for by a map that takes its key from the node it holds: the keys
  // that node writes "@id" and "@type" under ("" for none), which its own
  // contexts decide.
  struct NodeKeys {
    bool wanted = false;
    std::string id, type;
  } node_keys_;
  // Set for the item of an index map: expansion reads it with the node's
  // type-scoped context still in force.
  bool in_index_map_ = false;

  const CompactionOptions& options_;
  // The tables of the contexts this call met (the term tables they pin keep
  // the identities unique).
  struct Seen {
    std::optional<std::string> language;
    std::optional<std::string> direction;
    std::shared_ptr<const Inverted> tables;
  };
  std::unordered_map<const void*, std::vector<Seen>> seen_;
  // Compact IRIs whose search was long, by term table, for a null value or
  // not: the many values of one IRI search once.
  using CurieAnswers =
      std::unordered_map<std::string, std::optional<std::string>, StringHash, std::equal_to<>>;
  std::unordered_map<const void*, CurieAnswers> kept_curies_[2];
};

}  // namespace quorv::jsonld::compaction
