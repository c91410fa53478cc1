#include "jsonld/options.hpp"

namespace quorv::jsonld {

JsonLdOptions read_jsonld_options(const json::Json& options) {
  JsonLdOptions out;
  out.canonicalizer = options;
  if (!options.is_object()) return out;
  auto text = [&](const char* key, std::optional<std::string>& into) {
    auto it = options.find(key);
    if (it != options.end() && it->is_string()) into = it->get<std::string>();
  };
  auto flag = [&](const char* key, auto& into) {
    auto it = options.find(key);
    if (it != options.end() && it->is_boolean()) into = it->get<bool>();
  };
  text("base", out.base);
  text("processingMode", out.processing_mode);
  if (auto it = options.find("expandContext"); it != options.end()) out.expand_context = *it;
  flag("keepFreeFloatingNodes", out.keep_free_floating_nodes);
  flag("isFrame", out.is_frame);
  flag("skipExpansion", out.skip_expansion);
  flag("compactArrays", out.compact_arrays);
  flag("graph", out.graph);
  flag("omitGraph", out.omit_graph);
  flag("pruneBlankNodeIdentifiers", out.prune_blank_node_identifiers);
  text("embed", out.embed);
  flag("explicit", out.explicit_inclusion);
  flag("requireAll", out.require_all);
  flag("omitDefault", out.omit_default);
  text("specVersion", out.spec_version);
  text("format", out.format);
  text("inputFormat", out.input_format);
  text("rdfDirection", out.rdf_direction);
  flag("produceGeneralizedRdf", out.produce_generalized_rdf);
  flag("useRdfType", out.use_rdf_type);
  flag("useNativeTypes", out.use_native_types);
  return out;
}

}  // namespace quorv::jsonld
