/*
 * Reads the caller's JSON options into a typed record and fills in what canonize needs by default.
 * The record also keeps the caller's whole value in canonicalizer, and the two canonize functions
 * look at that copy, not at the typed members. The defaults are therefore applied to a record
 * after it has been read.
 */
#include "jsonld/options.hpp"

#include <string_view>

namespace quorv::jsonld {

// One pass over the caller's members (usually none or a few), each matched
// by name: no lookup per known option.
JsonLdOptions read_jsonld_options(const json::Json& options) {
  JsonLdOptions out;
  // Copied before the object test so that null, or a value of the wrong type, is still there for
  // the canonize step to tell apart.
  out.canonicalizer = options;
  if (!options.is_object()) return out;
  for (auto it = options.begin(); it != options.end(); ++it) {
    const std::string_view key = it.key();
    const json::Json& value = *it;
    auto text = [&](std::optional<std::string>& into) {
      if (value.is_string()) into = value.get<std::string>();
    };
    // Generic because the targets are both bool and optional<bool>: on a wrong type the first
    // keeps its false, the second stays empty.
    auto flag = [&](auto& into) {
      if (value.is_boolean()) into = value.get<bool>();
    };
    if (key == "base")
      text(out.base);
    else if (key == "processingMode")
      text(out.processing_mode);
    else if (key == "expandContext")
      out.expand_context = value;
    else if (key == "keepFreeFloatingNodes")
      flag(out.keep_free_floating_nodes);
    else if (key == "isFrame")
      flag(out.is_frame);
    else if (key == "skipExpansion")
      flag(out.skip_expansion);
    else if (key == "compactArrays")
      flag(out.compact_arrays);
    else if (key == "graph")
      flag(out.graph);
    else if (key == "omitGraph")
      flag(out.omit_graph);
    else if (key == "pruneBlankNodeIdentifiers")
      flag(out.prune_blank_node_identifiers);
    else if (key == "embed")
      text(out.embed);
    else if (key == "explicit")
      flag(out.explicit_inclusion);
    else if (key == "requireAll")
      flag(out.require_all);
    else if (key == "omitDefault")
      flag(out.omit_default);
    else if (key == "specVersion")
      text(out.spec_version);
    else if (key == "format")
      text(out.format);
    else if (key == "inputFormat")
      text(out.input_format);
    else if (key == "rdfDirection")
      text(out.rdf_direction);
    else if (key == "produceGeneralizedRdf")
      flag(out.produce_generalized_rdf);
    else if (key == "useRdfType")
      flag(out.use_rdf_type);
    else if (key == "useNativeTypes")
      flag(out.use_native_types);
  }
  return out;
}

bool needs_canonize_defaults(const JsonLdOptions& options) {
  const json::Json& given = options.canonicalizer;
  if (given.is_null()) return true;
  // One missing key is enough: {"algorithm": "RDFC-1.0"} gives true because "format" is absent.
  return given.is_object() && !(given.contains("algorithm") && given.contains("format"));
}

JsonLdOptions with_canonize_defaults(JsonLdOptions options) {
  json::Json& given = options.canonicalizer;
  if (given.is_null()) given = json::Json::object();
  // A string, number, boolean or array goes back unchanged.
  if (!given.is_object()) return options;
  if (!given.contains("algorithm")) given["algorithm"] = "RDFC-1.0";
  if (!given.contains("format")) {
    given["format"] = "application/n-quads";
    // The typed member was read earlier, so it is set along with the JSON to keep both in
    // agreement. A "format" the caller gave leaves both as they were.
    options.format = "application/n-quads";
  }
  return options;
}

}  // namespace quorv::jsonld
