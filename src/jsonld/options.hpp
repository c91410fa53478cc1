#pragma once
// The options of one JSON-LD API call, read from the caller's JSON once at
// the door. Both engines take this record; neither reads an option from JSON.

#include <optional>
#include <string>

#include "json/json.hpp"

namespace quorv::jsonld {

// Each member holds what the caller gave when it has the expected JSON type;
// a member of another type counts as absent, as it always has.
struct JsonLdOptions {
  std::optional<std::string> base;
  std::optional<std::string> processing_mode;  // "processingMode"
  // "expandContext" when given, null included (the second engine skips null).
  std::optional<json::Json> expand_context;
  bool keep_free_floating_nodes = false;
  std::optional<bool> is_frame;
  bool skip_expansion = false;
  std::optional<bool> compact_arrays;
  bool graph = false;

  // Framing.
  std::optional<bool> omit_graph;
  std::optional<bool> prune_blank_node_identifiers;
  std::optional<std::string> embed;
  bool explicit_inclusion = false;  // "explicit"
  bool require_all = false;
  bool omit_default = false;
  std::optional<std::string> spec_version;  // "specVersion"

  // RDF.
  std::optional<std::string> format;
  std::optional<std::string> input_format;  // "inputFormat" (canonize)
  std::optional<std::string> rdf_direction;
  bool produce_generalized_rdf = false;
  bool use_rdf_type = false;
  bool use_native_types = false;

  // What the canonicalization step reads with its own option reader: the
  // caller's value as given (null in a record not read from JSON).
  json::Json canonicalizer;

  bool json_ld_10() const { return processing_mode && *processing_mode == "json-ld-1.0"; }
};

// Any value that is not an object reads as no options.
JsonLdOptions read_jsonld_options(const json::Json& options);

// Canonize writes canonical N-Quads by RDFC-1.0 unless the caller names an
// algorithm or format: no options (null) or an object without them take
// these, so every door and a C++ caller with `{}` get the same text. Other
// values are the canonicalizer's to refuse.
bool needs_canonize_defaults(const JsonLdOptions& options);
JsonLdOptions with_canonize_defaults(JsonLdOptions options);

}  // namespace quorv::jsonld
