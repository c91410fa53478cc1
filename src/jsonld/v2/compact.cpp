/*
 * Compacts a document by expanding it first and then applying the given context to the expanded
 * items. The overloads narrow their arguments down to parsed options and a loader, and the last
 * compact_v2 does the work: read the context argument, prepare, compact, convert to JSON, check
 * and fix up. Each failing step returns at once with a driver error, and large intermediate forms
 * are released as soon as the next one exists.
 */
#include "jsonld/v2/compact.hpp"

#include "jsonld/v2/compaction/compact_document.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/post_compact_fixups.hpp"
#include "jsonld/v2/preparation.hpp"
#include "jsonld/v2/syntax/value.hpp"

namespace quorv::jsonld_v2 {

// The loader is local to this call and outlives the nested one, which only borrows it.
Result<json::Json, DriverError> compact_v2(const json::Json& input, const json::Json& context,
                                           const json::Json& options,
                                           const CallerContexts& contexts) {
  EngineLoader loader = QUORV_TRY(build_document_loader(contexts));
  return compact_v2(input, context, options, loader);
}

Result<json::Json, DriverError> compact_v2(const json::Json& input, const json::Json& context,
                                           const json::Json& options,
                                           const jsonld::Session& session) {
  return compact_v2(input, context, options, session.caller_documents());
}

Result<json::Json, DriverError> compact_v2(const json::Json& input, const json::Json& context,
                                           const json::Json& options, const EngineLoader& loader) {
  return compact_v2(input, context, jsonld::read_jsonld_options(options), loader);
}

Result<json::Json, DriverError> compact_v2(const json::Json& input, const json::Json& context,
                                           const jsonld::JsonLdOptions& options,
                                           const EngineLoader& loader) {
  // Never destroyed: threads may still use it while the process exits.
  static const Preparation& how = *new Preparation([] {
    // Built once, on the first call, and shared read-only afterwards. The texts carry the
    // "compact:" prefix so that failures during preparation read as failures of this operation.
    Preparation p;
    p.check_inclusion = false;
    p.too_deep = "compact: Expansion failed: Expansion failed: Recursion limit exceeded";
    p.expand_failed = "compact: Expansion failed: ";
    return p;
  }());
  // Read before the input is prepared, so an unusable context argument fails without the cost of
  // an expansion.
  core::ContextReference reference = QUORV_TRY(context_argument(context));
  Prepared prepared = QUORV_TRY(prepare(input, options, loader, how));
  const ProcessorOptions& processor_options = prepared.options;

  // Relative references in the context resolve against the "base" option if there is one,
  // otherwise against the document's URL. The fallback goes only into the context base;
  // settings.base stays unset without the option.
  const compaction::DocumentCompaction settings = compaction_settings(
      processor_options, processor_options.base
                             ? processor_options.base
                             : std::optional<std::string>(prepared.document_url));
  // Borrows from the loader, which has to outlive the compaction. The map is dereferenced and must
  // be present, whereas the cache pointer may be null.
  context::Environment env{*loader.map, loader.cache.get(), nullptr};
  auto compacted =
      compaction::compact_expanded_document(prepared.expanded.items(), reference, settings, env);
  if (!compacted)
    return make_err(
        DriverError{"compact: " + compacted.error().display(), compacted.error().code()});
  // The expanded form is no longer needed; dropping it here keeps it from occupying memory beside
  // the JSON built next. Only this member is replaced, since processor_options still refers into
  // `prepared`.
  prepared.expanded = expansion::ExpandedDocument{};

  // The tree is emptied right after the conversion, so both forms exist together only briefly.
  json::Json out = syntax::to_json(*compacted);
  *compacted = syntax::Value{};
  // Lists of lists are JSON-LD 1.1; only a 1.0 processor refuses them.
  if (processor_options.mode == context::Mode::JsonLd10 && has_list_of_lists(out))
    return make_err(
        DriverError{"compaction to list of lists", jsonld::ErrorCode::CompactionToListOfLists});
  // Runs last, on the finished JSON, and is given the context as the caller passed it, not its
  // processed form.
  post_compact_fixups(out, context, options.json_ld_10());
  return out;
}

// Takes `context_base` apart from the options because the caller may have fallen back to a
// document URL, which must not turn into the base that IRIs are made relative to.
compaction::DocumentCompaction compaction_settings(const ProcessorOptions& options,
                                                   std::optional<std::string> context_base) {
  compaction::DocumentCompaction settings;
  settings.context_base = std::move(context_base);
  settings.base = options.base;
  settings.options.mode = options.mode;
  settings.options.compact_arrays = options.compact_arrays;
  settings.options.compact_to_relative = options.compact_to_relative;
  settings.options.ordered = options.ordered;
  return settings;
}

}  // namespace quorv::jsonld_v2
