// Runs the entries of one W3C JSON-LD manifest through the library's own
// operations and prints one line per failing entry, then
// "N passed, N failed, N skipped".
//
//   jsonld-conformance --suite DIR --manifest NAME [--engine 1|2]
//                      [--deviations FILE] [--min-pass N] [--only ID]
//                      [--mode round-trip]
//
// Documents the entries name are given to the document loader as caller
// documents under the suite's base URL; remote-document entries are served
// by a server on 127.0.0.1. Nothing else is fetched: the runner points every
// proxy setting at a closed local port, so a stray fetch fails at once.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unordered_set>
#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/context/options.hpp"
#include "jsonld/operations/compact.hpp"
#include "jsonld/operations/expand.hpp"
#include "jsonld/operations/flatten.hpp"
#include "jsonld/operations/frame.hpp"
#include "jsonld_v2/frame_native/frame_native.hpp"
#include "jsonld/operations/from_rdf.hpp"
#include "jsonld/operations/to_rdf.hpp"
#include "jsonld_compare.hpp"
#include "jsonld_v2/compact.hpp"
#include "jsonld_v2/canonize.hpp"
#include "jsonld_v2/expand.hpp"
#include "jsonld_v2/flatten.hpp"
#include "local_http_server.hpp"
#include "rdf/nquads/reader.hpp"
#include "rdf/nquads/writer.hpp"
#include "rdf/rdfc/canonicalizer.hpp"
#include "v2_error_codes.hpp"

namespace fs = std::filesystem;
using quorv::json::Json;

namespace {

struct Args {
  std::string suite;
  std::string manifest;
  int engine = 1;
  std::string deviations;
  long min_pass = -1;
  std::string only;
  bool round_trip = false;  // --mode round-trip: expand(compact(x)) against expand(x)
};

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<Json> read_json(const fs::path& path) {
  auto text = read_file(path);
  if (!text) return std::nullopt;
  auto parsed = quorv::json::parse(*text);
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

std::string string_member(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool has_type(const Json& entry, const std::string& type) {
  auto it = entry.find("@type");
  if (it == entry.end()) return false;
  if (it->is_string()) return *it == type;
  for (const auto& t : *it) {
    if (t == type) return true;
  }
  return false;
}

// Test id -> reason, from lines "#t0001 reason" ("#" lines with no id are comments).
std::map<std::string, std::string> read_deviations(const std::string& path) {
  std::map<std::string, std::string> out;
  if (path.empty()) return out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 2 || line[0] != '#' || line[1] == ' ') continue;
    auto space = line.find(' ');
    out[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return out;
}

// Every JSON document under the folders the entries use, keyed by its URL.
quorv::document_loader::DocumentMap suite_documents(const fs::path& suite,
                                                    const std::string& base_iri,
                                                    const std::vector<std::string>& folders) {
  quorv::document_loader::DocumentMap docs;
  for (const auto& folder : folders) {
    fs::path dir = suite / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& file : fs::recursive_directory_iterator(dir)) {
      auto ext = file.path().extension().string();
      if (!file.is_regular_file() || (ext != ".jsonld" && ext != ".json")) continue;
      auto doc = read_json(file.path());
      if (!doc) continue;
      docs[base_iri + fs::relative(file.path(), suite).generic_string()] = std::move(*doc);
    }
  }
  return docs;
}

struct Outcome {
  bool passed;
  std::string why;
  bool skipped = false;  // the entry does not apply to this mode
};

struct RunContext {
  fs::path suite;
  std::string base_iri;
  quorv::jsonld::Session* session = nullptr;
  std::optional<std::string> http_base;                     // set for remote-document manifests
  std::optional<quorv::jsonld_v2::EngineLoader> v2_loader;  // --engine 2
  bool round_trip = false;
};

// The options of an entry as the library's operations read them.
Json entry_options(const Json& entry, const RunContext& run) {
  Json options = Json::object();
  auto opt = entry.find("option");
  if (opt == entry.end() || !opt->is_object()) return options;
  for (const char* key : {"processingMode", "base", "produceGeneralizedRdf", "rdfDirection",
                          "useNativeTypes", "useRdfType", "compactArrays"}) {
    if (auto it = opt->find(key); it != opt->end()) options[key] = *it;
  }
  if (auto it = opt->find("expandContext"); it != opt->end() && it->is_string()) {
    options["expandContext"] = run.base_iri + it->get<std::string>();
  }
  return options;
}

// `labels_free`: blank-node labels may be renamed (flatten and frame results).
Outcome compare_outcome(const Json& entry, const RunContext& run,
                        const quorv::jsonld::JsonLdResult<Json>& result, bool labels_free = false) {
  std::string expected_error = string_member(entry, "expectErrorCode");
  if (!expected_error.empty()) {
    if (result)
      return {false,
              "expected error \"" + expected_error + "\", got " + quorv::json::to_string(*result)};
    std::string code = result.error().code();
    if (code == expected_error) return {true, ""};
    return {false, "expected error \"" + expected_error + "\", got \"" + code + "\" (" +
                       result.error().display() + ")"};
  }
  if (!result) return {false, "error: " + result.error().display()};
  auto expected = read_json(run.suite / string_member(entry, "expect"));
  if (!expected) return {false, "cannot read " + string_member(entry, "expect")};
  if (labels_free ? quorv::conformance::jsonld_equal_ignoring_labels(*result, *expected)
                  : quorv::conformance::jsonld_equal(*result, *expected))
    return {true, ""};
  return {false, "got " + quorv::json::to_string(*result) + " expected " +
                     quorv::json::to_string(*expected)};
}

Outcome run_expand(const Json& entry, const RunContext& run) {
  std::string input = string_member(entry, "input");
  Json options = entry_options(entry, run);
  std::string url = run.base_iri + input;
  if (run.http_base) {
    // Fetched over HTTP from the local server; the base stays the suite's URL.
    url = *run.http_base + input;
    if (!options.contains("base")) options["base"] = run.base_iri + input;
  }
  auto result = quorv::jsonld::expand(Json(url), options, *run.session);
  return compare_outcome(entry, run, result);
}

// The second engine expands the document itself, under the entry's URL as base.
Outcome run_expand_v2(const Json& entry, const RunContext& run) {
  std::string input = string_member(entry, "input");
  auto document = read_json(run.suite / input);
  if (!document) return {false, "cannot read " + input};
  Json options = entry_options(entry, run);
  if (!options.contains("base")) options["base"] = run.base_iri + input;
  auto result = quorv::jsonld_v2::expand_v2(*document, options, *run.v2_loader);
  std::string expected_error = string_member(entry, "expectErrorCode");
  if (!expected_error.empty()) {
    if (result)
      return {false,
              "expected error \"" + expected_error + "\", got " + quorv::json::to_string(*result)};
    std::string code = quorv::conformance::v2_error_code(result.error().message);
    if (code == expected_error) return {true, ""};
    return {false, "expected error \"" + expected_error + "\", got \"" + code + "\" (" +
                       result.error().message + ")"};
  }
  if (!result) return {false, "error: " + result.error().message};
  auto expected = read_json(run.suite / string_member(entry, "expect"));
  if (!expected) return {false, "cannot read " + string_member(entry, "expect")};
  if (quorv::conformance::jsonld_equal(*result, *expected)) return {true, ""};
  return {false, "got " + quorv::json::to_string(*result) + " expected " +
                     quorv::json::to_string(*expected)};
}

// Canonical N-Quads of a dataset taken as a set: isomorphic datasets give
// the same text.
std::optional<std::string> canonical_form(quorv::rdf::Dataset quads) {
  std::unordered_set<quorv::rdf::Quad, quorv::rdf::QuadHash> seen;
  quorv::rdf::Dataset distinct;
  for (auto& q : quads) {
    if (seen.insert(q).second) distinct.push_back(std::move(q));
  }
  quorv::rdf::rdfc::Options options;
  options.algorithm = "RDFC-1.0";
  auto canon = quorv::rdf::rdfc::Canonicalizer::create(options);
  if (!canon) return std::nullopt;
  auto text = canon->run(std::move(distinct));
  if (!text) return std::nullopt;
  return std::move(*text);
}

// Entries written for JSON-LD 1.0 run in that processing mode.
void apply_spec_version(const Json& entry, Json& options) {
  auto opt = entry.find("option");
  if (opt != entry.end() && opt->is_object() && opt->value("specVersion", "") == "json-ld-1.0" &&
      !options.contains("processingMode")) {
    options["processingMode"] = "json-ld-1.0";
  }
}

Outcome run_to_rdf(const Json& entry, const RunContext& run) {
  std::string input = string_member(entry, "input");
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  if (!options.contains("base")) options["base"] = run.base_iri + input;
  auto result = quorv::jsonld::to_dataset(Json(run.base_iri + input), options, *run.session);
  std::string expected_error = string_member(entry, "expectErrorCode");
  if (!expected_error.empty()) {
    if (result) return {false, "expected error \"" + expected_error + "\", got a dataset"};
    std::string code = result.error().code();
    if (code == expected_error) return {true, ""};
    return {false, "expected error \"" + expected_error + "\", got \"" + code + "\" (" +
                       result.error().display() + ")"};
  }
  if (!result) return {false, "error: " + result.error().display()};
  // A syntax entry only asks that the document converts.
  if (!entry.contains("expect")) return {true, ""};
  auto expected_text = read_file(run.suite / string_member(entry, "expect"));
  if (!expected_text) return {false, "cannot read " + string_member(entry, "expect")};
  auto expected = quorv::rdf::nquads::parse_nquads(*expected_text);
  if (!expected) return {false, "expected file does not read: " + expected.error().display()};
  std::string got_text = quorv::rdf::nquads::serialize_nquads(*result);
  auto got = canonical_form(std::move(*result));
  auto want = canonical_form(std::move(*expected));
  if (!got || !want) return {false, "canonicalization failed"};
  if (*got == *want) return {true, ""};
  return {false, "got\n" + got_text + "expected\n" + *expected_text};
}

// The second engine's statements (repeats kept), compared the same way.
Outcome run_to_rdf_v2(const Json& entry, const RunContext& run) {
  std::string input = string_member(entry, "input");
  auto document = read_json(run.suite / input);
  if (!document) return {false, "cannot read " + input};
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  if (!options.contains("base")) options["base"] = run.base_iri + input;
  auto result = quorv::jsonld_v2::to_rdf_quads_v2(*document, options, *run.v2_loader);
  std::string expected_error = string_member(entry, "expectErrorCode");
  if (!expected_error.empty()) {
    if (result) return {false, "expected error \"" + expected_error + "\", got a dataset"};
    std::string code = quorv::conformance::v2_error_code(result.error().message);
    if (code == expected_error) return {true, ""};
    return {false, "expected error \"" + expected_error + "\", got \"" + code + "\" (" +
                       result.error().message + ")"};
  }
  if (!result) return {false, "error: " + result.error().message};
  if (!entry.contains("expect")) return {true, ""};
  auto expected_text = read_file(run.suite / string_member(entry, "expect"));
  if (!expected_text) return {false, "cannot read " + string_member(entry, "expect")};
  auto expected = quorv::rdf::nquads::parse_nquads(*expected_text);
  if (!expected) return {false, "expected file does not read: " + expected.error().display()};
  std::string got_text = quorv::rdf::nquads::serialize_nquads(*result);
  auto got = canonical_form(std::move(*result));
  auto want = canonical_form(std::move(*expected));
  if (!got || !want) return {false, "canonicalization failed"};
  if (*got == *want) return {true, ""};
  return {false, "got\n" + got_text + "expected\n" + *expected_text};
}

Outcome run_from_rdf(const Json& entry, const RunContext& run) {
  auto text = read_file(run.suite / string_member(entry, "input"));
  if (!text) return {false, "cannot read " + string_member(entry, "input")};
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  auto result = quorv::jsonld::from_rdf(Json(std::move(*text)), options, *run.session);
  return compare_outcome(entry, run, result);
}

// The options of a compact entry: "base" is the entry's, else the input's
// URL, and none where the entry turns compactToRelative off.
Json compact_options(const Json& entry, const RunContext& run) {
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  auto opt = entry.find("option");
  bool relative = true;
  if (opt != entry.end() && opt->is_object()) {
    if (auto it = opt->find("compactToRelative"); it != opt->end() && it->is_boolean())
      relative = it->get<bool>();
  }
  if (relative && !options.contains("base"))
    options["base"] = run.base_iri + string_member(entry, "input");
  return options;
}

quorv::jsonld::JsonLdResult<Json> compact_entry(const Json& entry, const RunContext& run,
                                                const Json& options) {
  auto context = read_json(run.suite / string_member(entry, "context"));
  if (!context) context = Json::object();
  return quorv::jsonld::compact(Json(run.base_iri + string_member(entry, "input")), *context,
                                options, *run.session);
}

Outcome run_compact(const Json& entry, const RunContext& run) {
  return compare_outcome(entry, run, compact_entry(entry, run, compact_options(entry, run)));
}

// Round trip: expand(compact(x)) equals expand(x), with the same base.
Outcome run_compact_round_trip(const Json& entry, const RunContext& run) {
  if (!string_member(entry, "expectErrorCode").empty()) return {true, "", true};
  Json options = compact_options(entry, run);
  auto compacted = compact_entry(entry, run, options);
  if (!compacted) return {false, "compact failed: " + compacted.error().display()};
  Json expand_options = Json::object();
  expand_options["base"] = options.contains("base")
                               ? options["base"]
                               : Json(run.base_iri + string_member(entry, "input"));
  if (options.contains("processingMode"))
    expand_options["processingMode"] = options["processingMode"];
  auto original = quorv::jsonld::expand(Json(run.base_iri + string_member(entry, "input")),
                                        expand_options, *run.session);
  if (!original) return {false, "expanding the input failed: " + original.error().display()};
  auto again = quorv::jsonld::expand(*compacted, expand_options, *run.session);
  if (!again) return {false, "expanding the result failed: " + again.error().display()};
  if (quorv::conformance::jsonld_equal(*again, *original)) return {true, ""};
  return {false, "round trip gives " + quorv::json::to_string(*again) + " instead of " +
                     quorv::json::to_string(*original)};
}

// The second engine on compact entries: the input and context as values.
quorv::Result<Json, quorv::jsonld_v2::DriverError> compact_entry_v2(const Json& entry,
                                                                    const RunContext& run,
                                                                    const Json& options) {
  std::string input = string_member(entry, "input");
  auto document = read_json(run.suite / input);
  if (!document) return quorv::make_err(quorv::jsonld_v2::DriverError{"cannot read " + input});
  auto context = read_json(run.suite / string_member(entry, "context"));
  if (!context) context = Json::object();
  return quorv::jsonld_v2::compact_v2(*document, *context, options, *run.v2_loader);
}

// The W3C code behind a compaction message (its texts nest).
std::string v2_compact_error_code(std::string_view message) {
  for (std::string_view prefix : {"compact: ", "Compaction failed: "})
    while (message.substr(0, prefix.size()) == prefix) message.remove_prefix(prefix.size());
  return quorv::conformance::v2_error_code(message);
}

Outcome run_compact_v2(const Json& entry, const RunContext& run) {
  Json options = compact_options(entry, run);
  if (run.round_trip) {
    if (!string_member(entry, "expectErrorCode").empty()) return {true, "", true};
    auto compacted = compact_entry_v2(entry, run, options);
    if (!compacted) return {false, "compact failed: " + compacted.error().message};
    Json expand_options = Json::object();
    expand_options["base"] = options.contains("base")
                                 ? options["base"]
                                 : Json(run.base_iri + string_member(entry, "input"));
    if (options.contains("processingMode"))
      expand_options["processingMode"] = options["processingMode"];
    auto document = read_json(run.suite / string_member(entry, "input"));
    if (!document) return {false, "cannot read the input"};
    auto original = quorv::jsonld_v2::expand_v2(*document, expand_options, *run.v2_loader);
    if (!original) return {false, "expanding the input failed: " + original.error().message};
    auto again = quorv::jsonld_v2::expand_v2(*compacted, expand_options, *run.v2_loader);
    if (!again) return {false, "expanding the result failed: " + again.error().message};
    if (quorv::conformance::jsonld_equal(*again, *original)) return {true, ""};
    return {false, "round trip gives " + quorv::json::to_string(*again) + " instead of " +
                       quorv::json::to_string(*original)};
  }
  auto result = compact_entry_v2(entry, run, options);
  std::string expected_error = string_member(entry, "expectErrorCode");
  if (!expected_error.empty()) {
    if (result)
      return {false,
              "expected error \"" + expected_error + "\", got " + quorv::json::to_string(*result)};
    std::string code = v2_compact_error_code(result.error().message);
    if (code == expected_error) return {true, ""};
    return {false, "expected error \"" + expected_error + "\", got \"" + code + "\" (" +
                       result.error().message + ")"};
  }
  if (!result) return {false, "error: " + result.error().message};
  auto expected = read_json(run.suite / string_member(entry, "expect"));
  if (!expected) return {false, "cannot read " + string_member(entry, "expect")};
  if (quorv::conformance::jsonld_equal(*result, *expected)) return {true, ""};
  return {false, "got " + quorv::json::to_string(*result) + " expected " +
                     quorv::json::to_string(*expected)};
}

// Flatten entries: the input by URL, an optional context document.
Outcome run_flatten(const Json& entry, const RunContext& run) {
  std::string input = string_member(entry, "input");
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  std::optional<Json> context;
  if (std::string file = string_member(entry, "context"); !file.empty()) {
    auto value = read_json(run.suite / file);
    if (!value) return {false, "cannot read " + file};
    context = std::move(*value);
  }
  auto result = quorv::jsonld::flatten(Json(run.base_iri + input), context, options, *run.session);
  return compare_outcome(entry, run, result, true);
}

// The second engine flattens the document itself, under the entry's URL as base.
Outcome run_flatten_v2(const Json& entry, const RunContext& run) {
  std::string input = string_member(entry, "input");
  auto document = read_json(run.suite / input);
  if (!document) return {false, "cannot read " + input};
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  if (!options.contains("base")) options["base"] = run.base_iri + input;
  std::optional<Json> context;
  if (std::string file = string_member(entry, "context"); !file.empty()) {
    auto value = read_json(run.suite / file);
    if (!value) return {false, "cannot read " + file};
    context = std::move(*value);
  }
  auto result = quorv::jsonld_v2::flatten_v2(*document, context, options, *run.v2_loader);
  std::string expected_error = string_member(entry, "expectErrorCode");
  if (!expected_error.empty()) {
    if (result)
      return {false,
              "expected error \"" + expected_error + "\", got " + quorv::json::to_string(*result)};
    std::string code = quorv::conformance::v2_error_code(result.error().message);
    if (code == expected_error) return {true, ""};
    return {false, "expected error \"" + expected_error + "\", got \"" + code + "\" (" +
                       result.error().message + ")"};
  }
  if (!result) return {false, "error: " + result.error().message};
  auto expected = read_json(run.suite / string_member(entry, "expect"));
  if (!expected) return {false, "cannot read " + string_member(entry, "expect")};
  if (quorv::conformance::jsonld_equal_ignoring_labels(*result, *expected)) return {true, ""};
  return {false, "got " + quorv::json::to_string(*result) + " expected " +
                     quorv::json::to_string(*expected)};
}

// Frame entries: the input by URL, the frame as a value (so its context is read).
Outcome run_frame(const Json& entry, const RunContext& run) {
  std::string input = string_member(entry, "input");
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  auto opt = entry.find("option");
  if (opt != entry.end() && opt->is_object()) {
    for (const char* key : {"embed", "explicit", "requireAll", "omitDefault", "omitGraph",
                            "pruneBlankNodeIdentifiers"}) {
      if (auto it = opt->find(key); it != opt->end()) options[key] = *it;
    }
  }
  // As for a loaded document, the base is the input's URL (also for compaction).
  if (!options.contains("base")) options["base"] = run.base_iri + input;
  auto frame = read_json(run.suite / string_member(entry, "frame"));
  if (!frame) return {false, "cannot read " + string_member(entry, "frame")};
  auto result = quorv::jsonld::frame_v1(Json(run.base_iri + input), *frame, options, *run.session);
  return compare_outcome(entry, run, result, true);
}

// Native framing: the input and the frame as values (it never fetches the
// input), errors read from the innermost text.
Outcome run_frame_v2(const Json& entry, const RunContext& run) {
  std::string input = string_member(entry, "input");
  auto document = read_json(run.suite / input);
  if (!document) return {false, "cannot read " + input};
  auto frame = read_json(run.suite / string_member(entry, "frame"));
  if (!frame) return {false, "cannot read " + string_member(entry, "frame")};
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  auto opt = entry.find("option");
  if (opt != entry.end() && opt->is_object()) {
    for (const char* key : {"embed", "explicit", "requireAll", "omitDefault", "omitGraph",
                            "pruneBlankNodeIdentifiers", "specVersion"}) {
      if (auto it = opt->find(key); it != opt->end()) options[key] = *it;
    }
  }
  if (!options.contains("base")) options["base"] = run.base_iri + input;
  auto result = quorv::jsonld_v2::frame_native(*document, *frame, options, *run.session);
  std::string expected_error = string_member(entry, "expectErrorCode");
  if (!expected_error.empty()) {
    if (result)
      return {false,
              "expected error \"" + expected_error + "\", got " + quorv::json::to_string(*result)};
    std::string_view text = result.error().message;
    for (std::string_view prefix : {"frame_native: expand failed: ", "frame_native: "})
      if (text.substr(0, prefix.size()) == prefix) text.remove_prefix(prefix.size());
    std::string code = quorv::conformance::v2_error_code(text);
    if (code == expected_error) return {true, ""};
    return {false, "expected error \"" + expected_error + "\", got \"" + code + "\" (" +
                       result.error().message + ")"};
  }
  if (!result) return {false, "error: " + result.error().message};
  auto expected = read_json(run.suite / string_member(entry, "expect"));
  if (!expected) return {false, "cannot read " + string_member(entry, "expect")};
  if (quorv::conformance::jsonld_equal_ignoring_labels(*result, *expected)) return {true, ""};
  return {false, "got " + quorv::json::to_string(*result) + " expected " +
                     quorv::json::to_string(*expected)};
}

// One row per kind of entry; a new manifest kind adds its row here.
struct Kind {
  const char* test_type;
  std::function<Outcome(const Json&, const RunContext&)> run;
  std::function<Outcome(const Json&, const RunContext&)> run_v2 = nullptr;
};

// The frame row with native framing for --engine 2.
std::vector<Kind> with_native_frame(std::vector<Kind> rows) {
  for (Kind& k : rows)
    if (std::string(k.test_type) == "jld:FrameTest") k.run_v2 = run_frame_v2;
  return rows;
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> table = {
      {"jld:ExpandTest", run_expand, run_expand_v2},
      {"jld:ToRDFTest", run_to_rdf, run_to_rdf_v2},
      {"jld:FromRDFTest", run_from_rdf},
      {"jld:CompactTest",
       [](const Json& entry, const RunContext& run) {
         return run.round_trip ? run_compact_round_trip(entry, run) : run_compact(entry, run);
       },
       run_compact_v2},
      {"jld:FlattenTest", run_flatten, run_flatten_v2},
      {"jld:FrameTest", run_frame},
  };
  static const std::vector<Kind> rows = with_native_frame(table);
  return rows;
}

void close_network() {
  // Only the local server may answer.
  for (const char* var : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
    setenv(var, "http://127.0.0.1:9", 1);
  }
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  setenv("NO_PROXY", "127.0.0.1,localhost", 1);
}

std::optional<Args> parse_args(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string k = argv[i];
    auto next = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v = next();
    if (!v) return std::nullopt;
    if (k == "--suite")
      a.suite = *v;
    else if (k == "--manifest")
      a.manifest = *v;
    else if (k == "--engine")
      a.engine = std::atoi(v->c_str());
    else if (k == "--deviations")
      a.deviations = *v;
    else if (k == "--min-pass")
      a.min_pass = std::atol(v->c_str());
    else if (k == "--only")
      a.only = *v;
    else if (k == "--mode") {
      if (*v != "round-trip") return std::nullopt;
      a.round_trip = true;
    } else
      return std::nullopt;
  }
  if (a.suite.empty() || a.manifest.empty()) return std::nullopt;
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  auto args = parse_args(argc, argv);
  if (!args) {
    std::cerr << "usage: jsonld-conformance --suite DIR --manifest NAME [--engine 1|2] "
                 "[--deviations FILE] [--min-pass N] [--only ID] [--mode round-trip]\n";
    return 2;
  }
  if (args->engine != 1 && args->engine != 2) {
    std::cerr << "engine " << args->engine << " does not exist\n";
    return 2;
  }
  if (args->engine == 2 && args->manifest.find("remote-doc") != std::string::npos) {
    std::cerr << "remote documents do not apply to engine 2: it never fetches\n";
    return 77;
  }
  close_network();

  fs::path suite = args->suite;
  auto manifest = read_json(suite / args->manifest);
  if (!manifest) {
    std::cerr << "cannot read " << (suite / args->manifest).string() << "\n";
    return 2;
  }
  RunContext run;
  run.suite = suite;
  run.base_iri = string_member(*manifest, "baseIri");
  run.round_trip = args->round_trip;
  const Json& sequence = (*manifest)["sequence"];

  std::vector<std::string> folders;
  for (const auto& entry : sequence) {
    std::string input = string_member(entry, "input");
    auto slash = input.find('/');
    if (slash == std::string::npos) continue;
    std::string folder = input.substr(0, slash);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }

  std::unique_ptr<quorv::conformance::LocalHttpServer> server;
  if (args->manifest.find("remote-doc") != std::string::npos) {
    server = std::make_unique<quorv::conformance::LocalHttpServer>(suite.string());
    if (!server->start()) {
      std::cerr << "cannot start the local HTTP server\n";
      return 2;
    }
    run.http_base = server->base_url();
    for (const auto& entry : sequence) {
      auto opt = entry.find("option");
      if (opt == entry.end() || !opt->is_object()) continue;
      quorv::conformance::CannedAnswer answer;
      if (auto it = opt->find("httpStatus"); it != opt->end() && it->is_number())
        answer.status = it->get<int>();
      if (auto it = opt->find("contentType"); it != opt->end() && it->is_string())
        answer.content_type = *it;
      if (auto it = opt->find("redirectTo"); it != opt->end() && it->is_string()) {
        answer.location = *run.http_base + it->get<std::string>();
      }
      if (auto it = opt->find("httpLink"); it != opt->end()) {
        if (it->is_string())
          answer.link = *it;
        else if (it->is_array()) {
          for (const auto& l : *it)
            answer.link += (answer.link.empty() ? "" : ", ") + l.get<std::string>();
        }
      }
      server->set_answer(string_member(entry, "input"), answer);
    }
  }

  quorv::jsonld::Session session(suite_documents(suite, run.base_iri, folders));
  run.session = &session;
  if (args->engine == 2) {
    auto v2 =
        quorv::jsonld_v2::build_document_loader(suite_documents(suite, run.base_iri, folders));
    if (!v2) {
      std::cerr << v2.error().message << "\n";
      return 2;
    }
    run.v2_loader = std::move(*v2);
  }

  auto deviations = read_deviations(args->deviations);
  long passed = 0, failed = 0, skipped = 0;
  for (const auto& entry : sequence) {
    std::string id = string_member(entry, "@id");
    if (!args->only.empty() && id != args->only) continue;
    if (deviations.count(id)) {
      ++skipped;
      continue;
    }
    const Kind* kind = nullptr;
    for (const auto& k : kinds()) {
      if (has_type(entry, k.test_type)) kind = &k;
    }
    if (!kind) {
      ++failed;
      std::cout << id << ": no runner for this kind of entry\n";
      continue;
    }
    if (args->engine == 2 && !kind->run_v2) {
      ++failed;
      std::cout << id << ": no engine-2 runner for this kind of entry\n";
      continue;
    }
    Outcome outcome = args->engine == 2 ? kind->run_v2(entry, run) : kind->run(entry, run);
    if (outcome.skipped) {
      ++skipped;
    } else if (outcome.passed) {
      ++passed;
    } else {
      ++failed;
      std::cout << id << ": " << outcome.why << "\n";
    }
  }
  std::cout << passed << " passed, " << failed << " failed, " << skipped << " skipped\n";
  if (args->min_pass >= 0 && passed < args->min_pass) {
    std::cout << "pass count " << passed << " is below the recorded " << args->min_pass << "\n";
    return 1;
  }
  return 0;
}
