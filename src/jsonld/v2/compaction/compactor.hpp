#pragma once
// Element, node, property and value compaction over expanded objects; one
// recursion, bounded in depth.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "jsonld/v2/compaction/compaction_error.hpp"
#include "jsonld/v2/compaction/iri_compaction.hpp"
#include "jsonld/v2/compaction/object_builder.hpp"
#include "jsonld/v2/context/active_context.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::compaction {

using Ctx = std::shared_ptr<const context::ActiveContext>;
using ValueResult = Result<Value, CompactionError>;

class Compactor {
 public:
  Compactor(context::Environment& env, const CompactionOptions& options)
      : env_(env), options_(options) {}

  // One indexed object; `active_property` is the compacted term above it.
  ValueResult element(const core::IndexedObject& item, const Ctx& active, const Ctx& type_scoped,
                      const std::string* active_property);
  // Items in order, nulls dropped, a lone result bare where arrays compact.
  ValueResult collection(const std::vector<core::IndexedObject>& items, const Ctx& active,
                         const Ctx& type_scoped, const std::string* active_property);
  // The key a keyword compacts to.
  Result<std::string, CompactionError> keyword(const context::ActiveContext& active,
                                               syntax::Keyword k);

 private:
  struct Placement {
    ObjectBuilder* target;
    syntax::Container container;
    bool as_array;
    const context::TermDefinition* definition = nullptr;
  };

  ValueResult node(const core::NodeObject& node, const std::optional<std::string>& index,
                   const Ctx& active, const Ctx& type_scoped, const std::string* active_property);
  ValueResult value(const core::ValueObject& value, const std::optional<std::string>& index,
                    const Ctx& active, const std::string* active_property);
  ValueResult list(const core::IndexedObject& item, const Ctx& active, const Ctx& type_scoped,
                   const std::string* active_property);
  // `reverse_node`: in a "@reverse" map, the node's context.
  Result<void, CompactionError> property(ObjectBuilder& target, const context::LdTerm& expanded,
                                         const std::vector<core::IndexedObject>& values,
                                         const Ctx& active, const Ctx* reverse_node = nullptr);
  Result<void, CompactionError> list_value(const core::IndexedObject& item, const std::string& term,
                                           const Placement& place, const Ctx& active);
  Result<void, CompactionError> graph_value(const core::IndexedObject& item,
                                            const std::string& term, const Placement& place,
                                            const Ctx& active);
  Result<void, CompactionError> add_indexed(const core::IndexedObject& item,
                                            const std::string& term, Value wrapper,
                                            const Placement& place, const Ctx& active);
  Result<void, CompactionError> map_value(const core::IndexedObject& item, const std::string& term,
                                          Value compacted, const Placement& place,
                                          const Ctx& active);
  // `nested`: a nest term places its value under its "@nest" key.
  Result<Placement, CompactionError> place(ObjectBuilder& target,
                                           const context::ActiveContext& active,
                                           const std::string& term, bool nested = true);
  Result<Ctx, CompactionError> scoped(const Ctx& base, const context::TermDefinition& definition,
                                      bool override_protected, bool propagate);
  Result<std::optional<std::string>, CompactionError> iri(const context::ActiveContext& active,
                                                          const context::LdTerm& var,
                                                          const core::IndexedObject* value,
                                                          bool vocab, bool reverse = false,
                                                          const Fit* fit = nullptr);
  Result<std::string, CompactionError> type_key(const context::ActiveContext& active,
                                                const context::ActiveContext& type_scoped);

  // Scoped contexts processed in this run, by what they were processed from.
  struct ScopedKey {
    const void* base;
    const void* context;
    std::uint8_t flags;
    bool operator==(const ScopedKey& o) const {
      return base == o.base && context == o.context && flags == o.flags;
    }
  };
  struct ScopedKeyHash {
    std::size_t operator()(const ScopedKey& k) const {
      std::size_t h = std::hash<const void*>()(k.base);
      h = h * 31 + std::hash<const void*>()(k.context);
      return h * 31 + k.flags;
    }
  };
  struct ScopedEntry {
    Ctx base;  // both keep the key's addresses from being reused
    std::shared_ptr<const syntax::ContextValue> context;
    std::optional<std::string> base_url;
    Ctx result;
  };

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

  // The "@type" keys last chosen between two contexts, by their serials (one
  // serial, one content).
  struct TypeKeyMemo {
    std::uint64_t active = 0, type_scoped = 0;
    std::string key;
  };
  std::array<TypeKeyMemo, 4> type_keys_;
  std::size_t next_type_key_ = 0;

  context::Environment& env_;
  CompactionOptions options_;
  int depth_ = 0;
  std::unordered_map<ScopedKey, ScopedEntry, ScopedKeyHash> scoped_;
  CompactIriMemo compact_iris_;
};

// The JSON value a literal stands for.
Value literal_value(const core::ValueObject& value);

}  // namespace quorv::jsonld_v2::compaction
