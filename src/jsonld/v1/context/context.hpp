#pragma once
// The active context of the first JSON-LD engine.
//
// Copying a Context is cheap: the term map, the protected set and the
// previous context are shared immutable values, copied on first write.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "errors/error.hpp"
#include "json/indexed_map.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/options.hpp"
#include "jsonld/v1/context/term_definition.hpp"

namespace quorv::jsonld {

struct InverseContext;

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Term -> definition; a null TermPtr marks a term defined as null. Flat, with
// a keyed hash index: terms come from outside, and large contexts stay in
// few cache lines per lookup.
using TermTable = json::IndexedMap<std::string, TermPtr>;

// The terms of a context: one table, or a table of changes over a shared one,
// so that changing a copy of a large context (a scoped context, or the check
// of one) costs the changes, not a copy of every term.
class TermMap {
  struct Layer;

 public:
  // Holds a state of the terms alive; compared by address only.
  using Handle = std::shared_ptr<const Layer>;

  TermMap();

  // The entry for `term`: nullptr when the term is not in the map; pointing
  // to a null TermPtr when the term was defined as null. Valid until the map
  // is next changed.
  const TermPtr* find(std::string_view term) const;
  // The definition, or nullptr when the term is absent or defined as null.
  const TermDefinition* get(std::string_view term) const;
  bool contains(std::string_view term) const { return find(term) != nullptr; }

  void set(std::string term, TermPtr definition);
  void erase(std::string_view term);
  // About `more` terms are to be set: room for them is made at the next change.
  void expect(std::size_t more) { writer_.expected = more; }
  // A shared handle on `definition`, kept with others built through this map
  // (one allocation for many).
  TermPtr keep(TermDefinition&& definition);
  // Definitions kept through this map (not counting a copy's).
  std::size_t kept() const { return writer_.kept; }

  std::size_t size() const { return top_->visible; }
  bool empty() const { return size() == 0; }
  // Estimated bytes of the terms seen, each with its definition
  // (definition_bytes): kept up to date by set and erase.
  std::size_t bytes() const { return top_->bytes; }
  // Calls `visit(entry)` once per term (a TermTable member), in no set order.
  template <class Visit>
  void for_each(Visit&& visit) const;
  // Identity of the current state; holding the handle keeps it from being reused.
  const void* identity() const { return top_.get(); }
  Handle handle() const { return top_; }

  // Whether the terms are changes over a shared table; that table, read as a
  // map of its own (empty when not layered).
  bool layered() const { return top_->below != nullptr; }
  TermMap below() const;
  // Calls `visit(term, definition)` once per term set or erased over the
  // table below; `definition` is nullptr when erased or defined as null.
  template <class Visit>
  void for_each_change(Visit&& visit) const;

 private:
  struct Layer {
    // Over `below`: the terms set since, and the erased ones as `removed()`.
    TermTable entries;
    std::shared_ptr<const Layer> below;  // has nothing below it
    std::size_t visible = 0;             // terms seen through this layer
    std::size_t bytes = 0;               // their estimated size
  };
  // State of the one writing through this map; a copy starts without it.
  struct Writer {
    std::size_t expected = 0;
    std::shared_ptr<std::vector<TermDefinition>> block;  // room left; never reallocated
    std::size_t next_block = 1;
    std::size_t kept = 0;

    Writer() = default;
    Writer(const Writer&) noexcept {}
    Writer(Writer&&) noexcept = default;
    Writer& operator=(const Writer&) noexcept {
      *this = Writer();
      return *this;
    }
    Writer& operator=(Writer&&) noexcept = default;
  };

  static const std::shared_ptr<Layer>& empty_layer();
  static const TermPtr& removed();
  Layer& writable();
  void flatten_if_large();

  std::shared_ptr<Layer> top_;  // never changed while shared
  Writer writer_;
};

template <class Visit>
void TermMap::for_each(Visit&& visit) const {
  const TermTable& top = top_->entries;
  for (const auto& entry : top)
    if (entry.second != removed()) visit(entry);
  if (const Layer* below = top_->below.get())
    for (const auto& entry : below->entries)
      if (!top.contains(entry.first)) visit(entry);
}

template <class Visit>
void TermMap::for_each_change(Visit&& visit) const {
  if (!top_->below) return;
  for (const auto& entry : top_->entries)
    visit(entry.first, entry.second == removed() ? nullptr : entry.second.get());
}

using ProtectedSet = std::set<std::string>;

struct Context {
  std::string processing_mode = "json-ld-1.1";
  TermMap mappings;
  // Absent until a context says "@protected" or a protected term is defined.
  std::shared_ptr<const ProtectedSet> protected_terms;
  std::optional<double> version;
  std::optional<std::string> direction;
  // The context to return to where a non-propagating context stops applying.
  std::shared_ptr<const Context> previous_context;
  std::optional<std::string> base;
  std::optional<std::string> language;
  std::optional<json::Json> vocab;  // a string when set by context processing
  // Built together with the inverse context (get_inverse_context).
  std::shared_ptr<const json::Json> fast_curie_map;
  std::shared_ptr<const InverseContext> inverse;

  bool is_json_ld_10() const { return processing_mode == "json-ld-1.0"; }
  // The vocabulary mapping as text, or nullptr.
  const std::string* vocab_string() const;
  bool has_protected_terms() const { return protected_terms && !protected_terms->empty(); }
  bool is_protected(std::string_view term) const;
  void add_protected(const std::string& term);
  void ensure_protected_set();

  // Stores a definition (or a null definition) and drops the inverse context.
  void set_term(std::string term, TermPtr definition);
  void erase_term(std::string_view term);

  // What this state holds, in estimated bytes (context_limits.hpp): its
  // terms, mappings and protected set, and those of its previous context.
  std::size_t estimated_bytes() const;
};

// The context an operation starts from: processing mode (default
// "json-ld-1.1"), base, version, direction and protected terms of the options.
Context initial_context(const ProcessingOptions& options);

// One entry of a term's definition. nullopt = no value (different from null).
// `term` absent: "@context" gives no value, anything else null. "@language"
// and "@direction" fall back to the context's defaults when the term has no
// entry of its own.
std::optional<json::Json> get_context_value(const Context& context,
                                            std::optional<std::string_view> term,
                                            std::optional<std::string_view> entry);

// The fixed JSON form ("processingMode", "mappings", "protected", "@version",
// "@direction", "previousContext", "@base", "@language", "@vocab",
// "fastCurieMap"); terms and protected names are written in sorted order.
json::Json context_to_json(const Context& context);
std::string context_to_json_text(const Context& context);
// Reads the object or array form back (no inverse context).
Result<Context, std::string> read_context(const json::Json& value);

}  // namespace quorv::jsonld
