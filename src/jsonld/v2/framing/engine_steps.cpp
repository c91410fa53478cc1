/*
 * Builds per-graph node tables from an expanded document and, at the other end of framing,
 * compacts the framed nodes back to plain JSON. The two functions share no state, and each hands
 * failures back as a DriverError. Compaction needs the context, the options and the session's
 * loader before it can run, and stops at the first of them that fails.
 */
#include "jsonld/v2/framing/engine_steps.hpp"

#include <string>
#include <utility>

#include "json/member.hpp"
#include "jsonld/v2/compact.hpp"
#include "jsonld/v2/compaction/compact_document.hpp"
#include "jsonld/v2/core/node_map.hpp"
#include "jsonld/v2/framing/messages.hpp"
#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/preparation.hpp"
#include "jsonld/v2/syntax/value.hpp"
#include "util/iri.hpp"

namespace quorv::jsonld_v2::framing {

using json::Json;

Result<NodeTables, DriverError> build_node_tables(const expansion::ExpandedDocument& expanded) {
  // Local to the call, so numbering restarts at 0 each time and labels from two documents can
  // coincide.
  core::BlankIdGenerator generator("b", 0);
  auto map = core::generate_node_map(expanded, generator);
  if (!map) return make_err(DriverError{kNodeMapFailed + map.error().debug()});
  return NodeTables{std::move(map->default_graph), std::move(map->named_graphs)};
}

Result<Json, DriverError> compact_framed(const std::vector<core::IndexedObject>& framed,
                                         const Json& frame_context,
                                         const jsonld::JsonLdOptions& options,
                                         const jsonld::Session& session) {
  core::ContextReference context = QUORV_TRY(context_argument(frame_context));
  ProcessorOptions processor_options = QUORV_TRY(jsonld_v2::processor_options(options));
  // The session's loader keeps its processed contexts for later calls.
  auto shared_loader = session_loader(session);
  if (!*shared_loader) return make_err(shared_loader->error());
  const EngineLoader& loader = **shared_loader;
  // Only a "base" that is an IRI is the document URL here; no made-up one.
  std::optional<std::string> context_base;
  if (options.base && iri::is_valid_iri(*options.base)) context_base = *options.base;
  compaction::DocumentCompaction settings =
      compaction_settings(processor_options, std::move(context_base));
  // The caller writes the frame's own context there.
  settings.write_context = false;
  // The environment borrows the loader's map and cache, so shared_loader has to stay in scope
  // until compaction returns.
  context::Environment env{*loader.map, loader.cache.get(), nullptr};
  auto compacted = compaction::compact_expanded_document(framed, context, settings, env);
  // The error code is passed on beside the text, whereas a node map failure carries text alone.
  if (!compacted)
    return make_err(
        DriverError{kCompactFailed + compacted.error().display(), compacted.error().code()});
  return syntax::to_json(*compacted);
}

}  // namespace quorv::jsonld_v2::framing
