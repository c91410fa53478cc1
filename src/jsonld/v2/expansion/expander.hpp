#pragma once
// Element and node expansion (internal to document expansion).

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "jsonld/v2/context/process_context.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/expansion/expand_document.hpp"
#include "jsonld/v2/expansion/input.hpp"
#include "jsonld/v2/expansion/scratch_arena.hpp"

namespace quorv::jsonld_v2::expansion {

// Null, one indexed object, or an array of them.
struct Element {
  enum class Kind { Null, One, Many };
  Kind kind = Kind::Null;
  std::vector<core::IndexedObject> items;
};

class Expander {
 public:
  Expander(context::Environment& env, const ExpansionOptions& options)
      : env_(env), options_(options) {}
  Expander(const Expander&) = delete;
  Expander& operator=(const Expander&) = delete;

  // `In`: syntax::Value or json::Json (see input.hpp).
  template <class In>
  Result<Element, ExpansionError> element(const context::ActiveContext& active,
                                          const std::string* active_property, const In& element,
                                          const std::optional<std::string>& base_url,
                                          bool from_map);

 private:
  template <class In>
  struct Entry {
    context::IriOutcome key_expansion;
    const std::string* key;
    const In* value;
    // The key's definition in the context it was expanded in.
    const context::TermDefinition* definition = nullptr;
    // Looked up but not yet expanded (see map()).
    bool pending = false;
  };
  // Per-map working lists live in one arena for the whole run: they are
  // many and short-lived, and the heap would take most of the time. Each
  // element gives back what it took.
  template <class T>
  using Scratch = std::pmr::vector<T>;
  template <class In>
  using Entries = Scratch<Entry<In>>;
  template <class T>
  Scratch<T> scratch() {
    return Scratch<T>(&arena_);
  }

  struct NodeState {
    core::NodeObject node;
    std::optional<std::string> index;
    // A "@reverse" entry has added to the reverse map: only another such
    // entry collides with it, not a reverse property's term.
    bool reverse_keyword = false;
  };

  // What a map's expansion works out before it goes deeper: the contexts it
  // switches to (alive until it returns) and its entries.
  template <class In>
  struct MapFrame {
    explicit MapFrame(std::pmr::memory_resource* arena) : held(arena), entries(arena) {}
    Scratch<std::shared_ptr<const context::ActiveContext>> held;
    const context::ActiveContext* current = nullptr;
    const context::ActiveContext* type_scoped = nullptr;
    Entries<In> entries;
    std::optional<context::LdTerm> input_type;
    const In* list_value = nullptr;
    const In* set_value = nullptr;
    const In* value_value = nullptr;
  };

  // The frames on the path of each nesting level (element_with, map,
  // node_map, node, keyword, property) stay small, so that the depth bound
  // holds within the host's stack in every build: work with large locals is
  // in helpers that are not inlined and return before expansion goes deeper.

  // `property_def`: the active property's definition in `active`.
  template <class In>
  Result<Element, ExpansionError> element_with(const context::ActiveContext& active,
                                               const std::string* active_property,
                                               const context::TermDefinition* property_def,
                                               const In& element,
                                               const std::optional<std::string>& base_url,
                                               bool from_map);
  template <class In>
  Result<Element, ExpansionError> map(const context::ActiveContext& active,
                                      const std::string* active_property,
                                      const context::TermDefinition* property_def,
                                      const In& element, const std::optional<std::string>& base_url,
                                      bool from_map);
  template <class In>
  [[gnu::noinline]] Result<void, ExpansionError> open_map(
      MapFrame<In>& frame, const context::ActiveContext& active, const std::string* active_property,
      const context::TermDefinition* property_def, const In& element,
      const std::optional<std::string>& base_url, bool from_map);
  template <class In>
  [[gnu::noinline]] Result<Element, ExpansionError> list_or_set(
      MapFrame<In>& frame, const std::string* active_property,
      const std::optional<std::string>& base_url);
  template <class In>
  [[gnu::noinline]] Result<Element, ExpansionError> value_map(MapFrame<In>& frame);
  template <class In>
  [[gnu::noinline]] Result<Element, ExpansionError> node_map(
      MapFrame<In>& frame, const std::string* active_property,
      const std::optional<std::string>& base_url);
  template <class In>
  [[gnu::noinline]] Result<Element, ExpansionError> scalar(const context::ActiveContext& active,
                                                           const std::string* active_property,
                                                           const context::TermDefinition* def,
                                                           const In& element);
  template <class In>
  [[gnu::noinline]] Result<Element, ExpansionError> array(
      const context::ActiveContext& active, const std::string* active_property,
      const context::TermDefinition* def, const In& element,
      const std::optional<std::string>& base_url, bool from_map);
  // A keyword entry of a node (not "@context" or "@nest").
  template <class In>
  [[gnu::noinline]] Result<void, ExpansionError> keyword(
      NodeState& state, const Entry<In>& entry, const context::ActiveContext& active,
      const context::ActiveContext& type_scoped, const std::string* active_property,
      const std::optional<std::string>& base_url);
  template <class In>
  [[gnu::noinline]] Result<void, ExpansionError> types(NodeState& state, const In& value,
                                                       const context::ActiveContext& type_scoped);
  template <class In>
  [[gnu::noinline]] Result<void, ExpansionError> graph_or_included(
      NodeState& state, syntax::Keyword which, const In& value,
      const context::ActiveContext& active, const std::optional<std::string>& base_url);
  // Property entries are spent: their identifiers move into the node.
  template <class In>
  Result<void, ExpansionError> node(NodeState& state, Entries<In>& entries,
                                    const context::ActiveContext& active,
                                    const context::ActiveContext& type_scoped,
                                    const std::string* active_property,
                                    const std::optional<std::string>& base_url);
  template <class In>
  Result<void, ExpansionError> property(NodeState& state, Entry<In>& entry,
                                        const context::ActiveContext& active,
                                        const std::optional<std::string>& base_url);
  template <class In>
  [[gnu::noinline]] Result<void, ExpansionError> property_map(
      NodeState& state, Entry<In>& entry, const context::ActiveContext& active,
      const std::optional<std::string>& base_url);
  template <class In>
  [[gnu::noinline]] Result<void, ExpansionError> add_property(NodeState& state, Entry<In>& entry,
                                                              Element expanded);
  template <class In>
  Result<void, ExpansionError> reverse(NodeState& state, const In& value,
                                       const context::ActiveContext& active,
                                       const std::optional<std::string>& base_url);
  template <class In>
  Result<void, ExpansionError> nested(NodeState& state, const Entry<In>& entry,
                                      const context::ActiveContext& active,
                                      const context::ActiveContext& type_scoped,
                                      const std::string* active_property,
                                      const std::optional<std::string>& base_url);
  template <class In>
  Result<std::vector<core::IndexedObject>, ExpansionError> language_map(
      const In& map, const context::TermDefinition* definition,
      const context::ActiveContext& active);
  template <class In>
  Result<std::vector<core::IndexedObject>, ExpansionError> index_map(
      const In& map, const std::string& key, const context::TermDefinition& definition,
      const context::ActiveContext& active, const std::optional<std::string>& base_url);
  // `def`: the active property's definition in `active`.
  template <class In>
  Result<core::IndexedObject, ExpansionError> literal(const context::ActiveContext& active,
                                                      const context::TermDefinition* def,
                                                      const In& value);
  // Whether the entry's key names nothing that stays on the object (it
  // expands to null, or to a text that is no IRI), as node objects drop it.
  template <class In>
  Result<bool, ExpansionError> dropped_key(const Entry<In>& e) const;
  template <class In>
  Result<std::optional<core::IndexedObject>, ExpansionError> value_object(
      const std::optional<context::LdTerm>& input_type, const context::ActiveContext& type_scoped,
      const Entries<In>& entries, const In& value);
  Result<std::shared_ptr<const context::ActiveContext>, ExpansionError> process(
      const context::ActiveContext& active, const syntax::ContextValue& local,
      const std::optional<std::string>& base_url, bool override_protected, bool propagate,
      const std::shared_ptr<const syntax::ContextValue>& source);
  Result<context::IriOutcome, ExpansionError> key(const context::ActiveContext& active,
                                                  std::string_view text) const;
  Result<context::IriOutcome, ExpansionError> key(const context::ActiveContext& active,
                                                  std::string_view text,
                                                  const context::TermDefinition*& definition) const;
  // Whether `text` expands to `keyword` (the key expansion's errors kept).
  Result<bool, ExpansionError> key_is(const context::ActiveContext& active, std::string_view text,
                                      syntax::Keyword keyword) const;
  // The map's members in the order expansion visits them.
  template <class In>
  auto sorted(const In& map);

  context::Environment& env_;
  const ExpansionOptions& options_;
  // Scoped and embedded contexts recur (every credential of a presentation
  // applies the same ones): their results are kept for the run, keyed by the
  // context's serial and the local context, without building the shared
  // cache's text keys. Only used beside the shared cache, so what is loaded
  // and counted stays as it was.
  struct Reuse {
    std::uint64_t serial;
    std::optional<std::string> base_url;
    // Holds the local context so that its address is not reused in the run.
    std::shared_ptr<const syntax::ContextValue> source;
    std::shared_ptr<const context::ActiveContext> result;
  };
  struct ReuseKey {
    std::uint64_t serial;
    const void* source;
    int flags;
    bool operator==(const ReuseKey&) const = default;
  };
  struct ReuseKeyHash {
    std::size_t operator()(const ReuseKey& k) const {
      return std::hash<std::uint64_t>()(k.serial) ^ (std::hash<const void*>()(k.source) << 1) ^
             static_cast<std::size_t>(k.flags);
    }
  };
  std::unordered_map<ReuseKey, std::vector<Reuse>, ReuseKeyHash> scoped_results_;
  std::unordered_map<std::string, std::vector<Reuse>> embedded_results_;
  // Kept results hold whole term tables: a run keeps at most this many, so
  // a document of many distinct contexts costs no more memory than before.
  static constexpr std::size_t kMaxReused = 256;
  std::size_t reused_ = 0;
  static const Reuse* find_reuse(const std::vector<Reuse>& candidates, std::uint64_t serial,
                                 const std::optional<std::string>& base_url);

  int depth_ = 0;
  ScratchArena arena_;
};

}  // namespace quorv::jsonld_v2::expansion
