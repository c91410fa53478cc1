#pragma once
// The per-operation processing record of the first JSON-LD engine (filled
// from the caller's typed JsonLdOptions by its operations).

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "json/json.hpp"

namespace quorv::document_loader {
class DocumentLoader;
class ContextCache;
}  // namespace quorv::document_loader

namespace quorv::jsonld {

class ProcessedContextCache;

// Told during expansion what a caller that signs the data must know about the
// input. Optional; expansion itself never needs one.
class ExpansionObserver {
 public:
  virtual ~ExpansionObserver() = default;
  // A member of the element being expanded that no statement will carry: its
  // key expands to neither an IRI nor a keyword, to an IRI that cannot be a
  // predicate, or to a keyword with no meaning there.
  virtual void dropped(const std::string& key) = 0;
  // An input object that became a node object without "@id".
  virtual void anonymous_node(const json::Json& element) = 0;
  // An input value that became a list: a property's value under a "@list"
  // container, or an object holding "@list".
  virtual void list_value(const json::Json& /*element*/) {}
  // A member of the input object `element` whose key expands to "@id" or "@type".
  virtual void identifying_key(const json::Json& /*element*/, const std::string& /*key*/) {}
  // The walk steps into a member or an item of the element being expanded,
  // and back out; what follows is reported at that position.
  virtual void enter(const std::string& /*key*/) {}
  virtual void enter(std::size_t /*index*/) {}
  virtual void leave() {}
  // What stands at the current position expands, but the conversion to RDF
  // (default options) would drop it or part of it: a relative IRI as node,
  // type or reference, an "@index", a direction, an ill-formed language tag,
  // a free-floating value.
  virtual void unconverted() {}
};

// A cache of resolved and processed remote and scoped contexts. Make one
// beside each document loader and hand it to every operation on that loader,
// so that the same context is processed only once per loader.
std::shared_ptr<ProcessedContextCache> make_processed_context_cache();

struct ProcessingOptions {
  // The base IRI the operation settled on (possibly empty).
  std::optional<std::string> base;
  // The "processingMode" option when it is a string.
  std::optional<std::string> processing_mode;
  std::optional<bool> is_frame;
  std::optional<bool> compact_arrays;
  // Taken over by initial_context; the entry operations leave them absent.
  std::optional<double> version;
  std::optional<std::string> base_direction;
  std::optional<std::set<std::string>> protected_terms;
  // Shared with every operation run on the same loader.
  std::shared_ptr<document_loader::DocumentLoader> document_loader;
  std::shared_ptr<document_loader::ContextCache> context_cache;
  // Optional; without it nothing processed is reused between calls.
  std::shared_ptr<ProcessedContextCache> processed_contexts;
  // Not owned; may be null.
  ExpansionObserver* observer = nullptr;
  // Expansion writes the keyword-like text an "@id" expands to null from
  // instead of the null, for the operations that write a document to be read
  // again (flatten, frame, compact); it names nothing all the same.
  bool keep_unnamed_ids = false;
  // What context processing has made so far in this operation and the copies
  // of its options: bounded per operation, as each processed context can be
  // kept with its own term table.
  struct ContextWork {
    std::size_t processed = 0;      // scoped and remote contexts processed
    std::size_t created_bytes = 0;  // definitions and mappings made (context_limits.hpp)
  };
  std::shared_ptr<ContextWork> context_work = std::make_shared<ContextWork>();
  // Context documents taken so far from elsewhere than the embedded set: a
  // result processed while it stayed unchanged may go to the shared cache.
  std::shared_ptr<std::size_t> foreign_sources = std::make_shared<std::size_t>(0);
};

}  // namespace quorv::jsonld
