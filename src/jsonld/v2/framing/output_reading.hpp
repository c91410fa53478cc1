#pragma once
// How a reader takes the keys of the framed output, node by node: the
// frame's context with the property- and type-scoped contexts a reader
// meets on the way down. Defaults are written by it, so that they read back
// as the frame meant them.

#include <memory>
#include <string>

#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld_v2::framing {

class OutputReading {
 public:
  enum class Key { Keyword, Property, JsonLiteral };
  // Where a reader stands: one node object of the output.
  struct Place;

  // A frame context that cannot be processed reads every key as written.
  OutputReading(const json::Json& frame_context, const jsonld::JsonLdOptions& options,
                const jsonld::Session& session);
  ~OutputReading();
  OutputReading(const OutputReading&) = delete;
  OutputReading& operator=(const OutputReading&) = delete;

  // A node object at the top of the output (also an item of its "@graph").
  const Place* top(const json::Json& node);
  // `value`, found under `key` in the node at `place`; nullptr when it does
  // not read as a node object: a value, list or set object, a JSON literal,
  // or the map of a language, index, id or type container.
  const Place* inside(const Place& place, const std::string& key, const json::Json& value);
  // `value`, an entry of the map written under `key` (an index, id or type
  // container); nullptr when it does not read as a node object.
  const Place* inside_map(const Place& place, const std::string& key, const json::Json& value);

  // Whether `key` at `place` is a term whose values are written as a map.
  bool holds_map(const Place& place, const std::string& key);
  // Whether `key` at `place` is a term whose "@graph" container has neither
  // "@id" nor "@index": each value reads as a graph of its own, never named.
  bool holds_unnamed_graphs(const Place& place, const std::string& key);

  Key key(const Place& place, const std::string& key);
  // What `key` expands to at `place`: an IRI, a keyword, or empty for nothing.
  const std::string& iri(const Place& place, const std::string& key);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorv::jsonld_v2::framing
