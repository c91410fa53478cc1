// Runs the entries of one W3C JSON-LD manifest through the library's own
// operations and prints one line per failing entry, then
// "N passed, N failed, N skipped". It fails when an entry its deviations file
// does not list fails, or when fewer than N pass.
//
//   jsonld-conformance --suite DIR --manifest NAME [--engine 1|2]
//                      [--deviations FILE] [--min-pass N] [--only ID]
//                      [--mode round-trip] [--write-results FILE]
//
// --write-results writes one JSON line per operation run: the entry's id, the
// operation, its arguments as passed and the result or the error's text, so
// that another door can replay the same calls (after a first line naming the
// suite, its base URL and the folders whose documents the loader holds).
//
// Documents the entries name are given to the document loader as caller
// documents under the suite's base URL; remote-document entries are served
// by a server on 127.0.0.1. Nothing else is fetched: the runner points every
// proxy setting at a closed local port, so a stray fetch fails at once.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unordered_set>
#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/options.hpp"
#include "jsonld/v1/operations/compact.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v1/operations/flatten.hpp"
#include "jsonld/v1/operations/frame.hpp"
#include "jsonld/v1/operations/from_rdf.hpp"
#include "jsonld/v1/operations/to_rdf.hpp"
#include "jsonld/v2/canonize.hpp"
#include "jsonld/v2/compact.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/flatten.hpp"
#include "jsonld/v2/framing/frame_native.hpp"
#include "jsonld_compare.hpp"
#include "local_http_server.hpp"
#include "rdf/nquads/reader.hpp"
#include "rdf/nquads/writer.hpp"
#include "rdf/rdfc/canonicalizer.hpp"
#include "suite_files.hpp"

namespace fs = std::filesystem;
using quorv::conformance::close_network;
using quorv::conformance::read_file;
using quorv::conformance::read_json;
using quorv::conformance::suite_documents;
using quorv::json::Json;

namespace {

// Filled by parse_args. An empty string means the option was not given; suite and manifest are the
// two that must be.
struct Args {
  std::string suite;
  std::string manifest;
  int engine = 1;
  std::string deviations;
  // A negative value means no lower bound on the number of passes.
  long min_pass = -1;
  std::string only;
  bool round_trip = false;  // --mode round-trip: expand(compact(x)) against expand(x)
  std::string write_results;
};

// A missing member and one that is not a string both give "", so callers test for the empty string
// to learn whether an entry names a file or an error code.
std::string string_member(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "@type" may be one string or an array of them. The text is compared as the manifest writes it,
// prefix included, with no IRI expansion.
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
    // "#t0001 some reason" gives the key "#t0001", which keeps its "#" because it is looked up by
    // the entry's whole "@id". "# note" is dropped by the test for a space in second place.
    if (line.size() < 2 || line[0] != '#' || line[1] == ' ') continue;
    auto space = line.find(' ');
    out[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return out;
}

// `why` is printed for failed entries, so a passing outcome leaves it empty. `skipped` is looked
// at before `passed`: {true, "", true} counts as skipped and not as a pass.
struct Outcome {
  bool passed;
  std::string why;
  bool skipped = false;  // the entry does not apply to this mode
};

// What stays the same for all entries of a run. main fills it before the first entry runs, and the
// engines read it without checking that the part they need is there.
struct RunContext {
  fs::path suite;
  std::string base_iri;
  // Not owned: it points at a local of main. It is set for both engines, since engine 2 frames
  // through the session too.
  quorv::jsonld::Session* session = nullptr;
  std::optional<std::string> http_base;                     // set for remote-document manifests
  std::optional<quorv::jsonld_v2::EngineLoader> v2_loader;  // --engine 2
  bool round_trip = false;
};

// An engine's error as the runner compares it: the standard code it carries
// and the text shown when it is not the one expected.
struct Failure {
  // Empty for failures the runner makes itself, such as an unreadable file. An expected code is
  // compared only when it is not empty, so such a failure can't satisfy an entry that expects an
  // error.
  std::string code;
  std::string text;
};
template <class T>
using Got = quorv::Result<T, Failure>;

// The operations of one engine, entries given as the engine takes them.
class Engine {
 public:
  virtual ~Engine() = default;
  // Engine 1 loads an entry's input by URL (the loader sets the base); engine 2
  // takes the document as a value and is given its URL as the base.
  virtual bool takes_documents() const = 0;
  // Gives the value to pass as the operation's first argument: a URL string for engine 1, the
  // parsed document for engine 2. An empty optional means the file could not be read.
  virtual std::optional<Json> input(const std::string& file, const RunContext& run) const = 0;
  virtual bool reads_rdf() const = 0;
  // The members of an entry's "option" that run_frame copies in addition to those entry_options
  // takes for every operation.
  virtual std::vector<const char*> frame_options() const = 0;

  virtual Got<Json> expand(const Json& input, const Json& options, const RunContext& run) const = 0;
  virtual Got<quorv::rdf::Dataset> to_rdf(const Json& input, const Json& options,
                                          const RunContext& run) const = 0;
  virtual Got<Json> from_rdf(std::string text, const Json& options,
                             const RunContext& run) const = 0;
  virtual Got<Json> compact(const Json& input, const Json& context, const Json& options,
                            const RunContext& run) const = 0;
  virtual Got<Json> flatten(const Json& input, const std::optional<Json>& context,
                            const Json& options, const RunContext& run) const = 0;
  virtual Got<Json> frame(const Json& input, const Json& frame, const Json& options,
                          const RunContext& run) const = 0;
};

// Both engines' errors carry the standard code of the step that failed.
std::string code_of(const quorv::jsonld::JsonLdError& e) {
  return std::string(quorv::jsonld::error_code_text(e.error_code()));
}
std::string code_of(const quorv::jsonld_v2::DriverError& e) {
  return std::string(quorv::jsonld::error_code_text(e.code));
}

// Brings the error types of the two engines down to Failure, so the code that judges results needs
// no knowledge of either. The overloads of code_of pick the right way to read the code, and a
// further error type needs its own overload.
template <class T, class E>
Got<T> got(quorv::Result<T, E>&& result) {
  if (result) return std::move(*result);
  const E& error = result.error();
  return quorv::make_err(Failure{code_of(error), error.display()});
}

class EngineOne final : public Engine {
 public:
  bool takes_documents() const override { return false; }
  // Nothing is read here, so this never comes back empty. A document that can't be loaded shows up
  // later, as an error of the operation itself.
  std::optional<Json> input(const std::string& file, const RunContext& run) const override {
    return Json(run.base_iri + file);
  }
  bool reads_rdf() const override { return true; }
  std::vector<const char*> frame_options() const override {
    return {"embed",       "explicit",  "requireAll",
            "omitDefault", "omitGraph", "pruneBlankNodeIdentifiers"};
  }

  Got<Json> expand(const Json& input, const Json& options, const RunContext& run) const override {
    return got(quorv::jsonld::expand(input, options, *run.session));
  }
  Got<quorv::rdf::Dataset> to_rdf(const Json& input, const Json& options,
                                  const RunContext& run) const override {
    return got(quorv::jsonld::to_dataset(input, quorv::jsonld::read_jsonld_options(options),
                                         *run.session));
  }
  Got<Json> from_rdf(std::string text, const Json& options, const RunContext& run) const override {
    return got(quorv::jsonld::from_rdf(Json(std::move(text)), options, *run.session));
  }
  Got<Json> compact(const Json& input, const Json& context, const Json& options,
                    const RunContext& run) const override {
    return got(quorv::jsonld::compact(input, context, options, *run.session));
  }
  Got<Json> flatten(const Json& input, const std::optional<Json>& context, const Json& options,
                    const RunContext& run) const override {
    return got(quorv::jsonld::flatten(input, context, options, *run.session));
  }
  Got<Json> frame(const Json& input, const Json& frame, const Json& options,
                  const RunContext& run) const override {
    return got(quorv::jsonld::frame_v1(input, frame, options, *run.session));
  }
};

class EngineTwo final : public Engine {
 public:
  bool takes_documents() const override { return true; }
  std::optional<Json> input(const std::string& file, const RunContext& run) const override {
    return read_json(run.suite / file);
  }
  // main checks this before it calls run_from_rdf, so from_rdf below answers with a failure only
  // if it is reached in some other way.
  bool reads_rdf() const override { return false; }
  std::vector<const char*> frame_options() const override {
    return {"embed",       "explicit",  "requireAll",
            "omitDefault", "omitGraph", "pruneBlankNodeIdentifiers",
            "specVersion"};
  }

  Got<Json> expand(const Json& input, const Json& options, const RunContext& run) const override {
    return got(quorv::jsonld_v2::expand_v2(input, options, *run.v2_loader));
  }
  Got<quorv::rdf::Dataset> to_rdf(const Json& input, const Json& options,
                                  const RunContext& run) const override {
    return got(quorv::jsonld_v2::to_rdf_quads_v2(input, options, *run.v2_loader));
  }
  Got<Json> from_rdf(std::string, const Json&, const RunContext&) const override {
    return quorv::make_err(Failure{"", "fromRdf is not an engine-2 operation"});
  }
  Got<Json> compact(const Json& input, const Json& context, const Json& options,
                    const RunContext& run) const override {
    return got(quorv::jsonld_v2::compact_v2(input, context, options, *run.v2_loader));
  }
  Got<Json> flatten(const Json& input, const std::optional<Json>& context, const Json& options,
                    const RunContext& run) const override {
    return got(quorv::jsonld_v2::flatten_v2(input, context, options, *run.v2_loader));
  }
  Got<Json> frame(const Json& input, const Json& frame, const Json& options,
                  const RunContext& run) const override {
    // The one operation of this engine that is given the session and not v2_loader.
    return got(quorv::jsonld_v2::frame_native(input, frame, options, *run.session));
  }
};

// Passes every call on and writes it, with its outcome, as one JSON line.
class RecordingEngine final : public Engine {
 public:
  // Keeps references only, so the wrapped engine and the stream must outlive this object.
  RecordingEngine(const Engine& inner, std::ostream& out) : inner_(inner), out_(out) {}
  // The id written on each line. It must be set before an entry runs; one entry may write several
  // lines under the same id, as a round trip does with its one compact and two expand calls.
  std::string entry;

  bool takes_documents() const override { return inner_.takes_documents(); }
  std::optional<Json> input(const std::string& file, const RunContext& run) const override {
    return inner_.input(file, run);
  }
  bool reads_rdf() const override { return inner_.reads_rdf(); }
  std::vector<const char*> frame_options() const override { return inner_.frame_options(); }

  Got<Json> expand(const Json& input, const Json& options, const RunContext& run) const override {
    return write("expand", {input, options}, inner_.expand(input, options, run));
  }
  Got<quorv::rdf::Dataset> to_rdf(const Json& input, const Json& options,
                                  const RunContext& run) const override {
    // A dataset is not JSON, so the line holds its N-Quads text while the caller still gets the
    // dataset itself. That is why the result is kept in a variable here and the return value of
    // write is dropped.
    auto result = inner_.to_rdf(input, options, run);
    if (result)
      (void)write("toRdf", {input, options},
                  Got<Json>(Json(quorv::rdf::nquads::serialize_nquads(*result))));
    else
      (void)write("toRdf", {input, options}, Got<Json>(quorv::make_err(result.error())));
    return result;
  }
  Got<Json> from_rdf(std::string text, const Json& options, const RunContext& run) const override {
    // The copy has to be made before `text` is moved into the inner call, or the recorded argument
    // could be empty.
    Json input(text);
    return write("fromRdf", {input, options}, inner_.from_rdf(std::move(text), options, run));
  }
  Got<Json> compact(const Json& input, const Json& context, const Json& options,
                    const RunContext& run) const override {
    return write("compact", {input, context, options},
                 inner_.compact(input, context, options, run));
  }
  Got<Json> flatten(const Json& input, const std::optional<Json>& context, const Json& options,
                    const RunContext& run) const override {
    // A null stands for "no context given", which keeps the argument count at three and differs
    // from an empty context {}.
    return write("flatten", {input, context ? *context : Json(nullptr), options},
                 inner_.flatten(input, context, options, run));
  }
  Got<Json> frame(const Json& input, const Json& frame, const Json& options,
                  const RunContext& run) const override {
    return write("frame", {input, frame, options}, inner_.frame(input, frame, options, run));
  }

 private:
  // Takes the result by value and hands it back unchanged, so a recorded run is judged on the same
  // result as an unrecorded one. The method can be const because the stream is held by reference.
  Got<Json> write(const char* op, std::initializer_list<Json> args, Got<Json> result) const {
    Json line = Json::object();
    line["id"] = entry;
    line["op"] = op;
    line["args"] = Json::array();
    for (const Json& a : args) line["args"].push_back(a);
    if (result)
      line["result"] = *result;
    else
      line["error"] = result.error().text;
    out_ << quorv::json::to_string(line) << "\n";
    return result;
  }

  const Engine& inner_;
  std::ostream& out_;
};

// The options of an entry as the library's operations read them.
Json entry_options(const Json& entry, const RunContext& run) {
  Json options = Json::object();
  auto opt = entry.find("option");
  if (opt == entry.end() || !opt->is_object()) return options;
  // Only these names are passed on. "specVersion" and "compactToRelative" are instructions to the
  // runner, read by apply_spec_version and compact_options, and the framing flags are added by
  // run_frame.
  for (const char* key : {"processingMode", "base", "produceGeneralizedRdf", "rdfDirection",
                          "useNativeTypes", "useRdfType", "compactArrays"}) {
    if (auto it = opt->find(key); it != opt->end()) options[key] = *it;
  }
  // The manifest names a file relative to the suite. Prefixed with the base it becomes a URL under
  // which the loader can hold that document.
  if (auto it = opt->find("expandContext"); it != opt->end() && it->is_string()) {
    options["expandContext"] = run.base_iri + it->get<std::string>();
  }
  return options;
}

// Entries written for JSON-LD 1.0 run in that processing mode.
void apply_spec_version(const Json& entry, Json& options) {
  auto opt = entry.find("option");
  // A processing mode the entry states itself wins, so this has to run after entry_options has
  // copied it.
  if (opt != entry.end() && opt->is_object() && opt->value("specVersion", "") == "json-ld-1.0" &&
      !options.contains("processingMode")) {
    options["processingMode"] = "json-ld-1.0";
  }
}

// The base an entry's input has as a loaded document.
void default_base(const Json& entry, const RunContext& run, Json& options) {
  // A base the entry gives is kept. Otherwise an input of "compact/0001-in.jsonld" gives the
  // suite's base followed by that path, the URL the document would have had if it had been loaded.
  if (!options.contains("base")) options["base"] = run.base_iri + string_member(entry, "input");
}

// A result against the entry's expected error or document. `labels_free`:
// blank-node labels may be renamed (flatten and frame results).
Outcome compare_outcome(const Json& entry, const RunContext& run, const Got<Json>& result,
                        bool labels_free = false) {
  // An expected error is settled first: a result is then a failure whatever it holds, and an error
  // passes only with exactly the expected code. The error's text goes into the message but plays
  // no part in the decision.
  std::string expected_error = string_member(entry, "expectErrorCode");
  if (!expected_error.empty()) {
    if (result)
      return {false,
              "expected error \"" + expected_error + "\", got " + quorv::json::to_string(*result)};
    if (result.error().code == expected_error) return {true, ""};
    return {false, "expected error \"" + expected_error + "\", got \"" + result.error().code +
                       "\" (" + result.error().text + ")"};
  }
  // From here on the entry expects a document, so any error fails it.
  if (!result) return {false, "error: " + result.error().text};
  auto expected = read_json(run.suite / string_member(entry, "expect"));
  if (!expected) return {false, "cannot read " + string_member(entry, "expect")};
  if (labels_free ? quorv::conformance::jsonld_equal_ignoring_labels(*result, *expected)
                  : quorv::conformance::jsonld_equal(*result, *expected))
    return {true, ""};
  return {false, "got " + quorv::json::to_string(*result) + " expected " +
                     quorv::json::to_string(*expected)};
}

// Canonical N-Quads of a dataset taken as a set: isomorphic datasets give
// the same text.
std::optional<std::string> canonical_form(quorv::rdf::Dataset quads) {
  // Repeated statements are dropped before canonicalization, because a list holding a quad twice
  // and one holding it once describe the same dataset.
  std::unordered_set<quorv::rdf::Quad, quorv::rdf::QuadHash> seen;
  quorv::rdf::Dataset distinct;
  for (auto& q : quads) {
    // `seen` stores its own copy, so the quad can still be moved into `distinct` afterwards. The
    // first occurrence is kept and the order is preserved.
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

// The base is filled in on two paths only. Engine 2 gets a bare value that has no URL of its own,
// and an HTTP run has the local server's address, which would otherwise leak into resolved IRIs.
// In the remaining case the options carry a base only if the entry has one.
Outcome run_expand(const Json& entry, const RunContext& run, const Engine& engine) {
  std::string file = string_member(entry, "input");
  auto input = engine.input(file, run);
  if (!input) return {false, "cannot read " + file};
  Json options = entry_options(entry, run);
  if (engine.takes_documents()) {
    default_base(entry, run, options);
  } else if (run.http_base) {
    // Fetched over HTTP from the local server; the base stays the suite's URL.
    input = Json(*run.http_base + file);
    // The input is now a local address, but the expected files are written against the suite's
    // URLs.
    default_base(entry, run, options);
  }
  return compare_outcome(entry, run, engine.expand(*input, options, run));
}

// The statements (engine 2 keeps repeats) compared as isomorphic datasets.
Outcome run_to_rdf(const Json& entry, const RunContext& run, const Engine& engine) {
  std::string file = string_member(entry, "input");
  auto input = engine.input(file, run);
  if (!input) return {false, "cannot read " + file};
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  default_base(entry, run, options);
  // Unlike in run_expand, the base is set for both engines before this call.
  auto result = engine.to_rdf(*input, options, run);
  std::string expected_error = string_member(entry, "expectErrorCode");
  // The same decision as in compare_outcome, repeated because the result here is a dataset and not
  // JSON.
  if (!expected_error.empty()) {
    if (result) return {false, "expected error \"" + expected_error + "\", got a dataset"};
    if (result.error().code == expected_error) return {true, ""};
    return {false, "expected error \"" + expected_error + "\", got \"" + result.error().code +
                       "\" (" + result.error().text + ")"};
  }
  if (!result) return {false, "error: " + result.error().text};
  // A syntax entry only asks that the document converts.
  if (!entry.contains("expect")) return {true, ""};
  auto expected_text = read_file(run.suite / string_member(entry, "expect"));
  if (!expected_text) return {false, "cannot read " + string_member(entry, "expect")};
  auto expected = quorv::rdf::nquads::parse_nquads(*expected_text);
  if (!expected) return {false, "expected file does not read: " + expected.error().display()};
  // The text for the failure message has to be made now, since the next line moves the dataset out
  // of `result`.
  std::string got_text = quorv::rdf::nquads::serialize_nquads(*result);
  auto got = canonical_form(std::move(*result));
  auto want = canonical_form(std::move(*expected));
  // Must come before the comparison: two empty optionals are equal, so without it two failed
  // canonicalizations would count as a match.
  if (!got || !want) return {false, "canonicalization failed"};
  if (*got == *want) return {true, ""};
  return {false, "got\n" + got_text + "expected\n" + *expected_text};
}

// The N-Quads text itself is passed, not a URL, whichever engine runs, and no default base is
// added. Labels are compared as they stand, so the result must use the same ones as the expected
// file.
Outcome run_from_rdf(const Json& entry, const RunContext& run, const Engine& engine) {
  auto text = read_file(run.suite / string_member(entry, "input"));
  if (!text) return {false, "cannot read " + string_member(entry, "input")};
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  return compare_outcome(entry, run, engine.from_rdf(std::move(*text), options, run));
}

// The options of a compact entry: "base" is the entry's, else the input's
// URL, and none where the entry turns compactToRelative off.
Json compact_options(const Json& entry, const RunContext& run) {
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  auto opt = entry.find("option");
  // Relative unless the entry says otherwise with a boolean; a value of another type is ignored.
  bool relative = true;
  if (opt != entry.end() && opt->is_object()) {
    if (auto it = opt->find("compactToRelative"); it != opt->end() && it->is_boolean())
      relative = it->get<bool>();
  }
  // Turning it off only leaves out the default. A base given in the entry's own options has
  // already been copied and stays.
  if (relative) default_base(entry, run, options);
  return options;
}

// Shared by the plain and the round-trip run. The options come from the caller, because the round
// trip needs the same ones again to choose the base for its expansions.
Got<Json> compact_entry(const Json& entry, const RunContext& run, const Engine& engine,
                        const Json& options) {
  std::string file = string_member(entry, "input");
  auto input = engine.input(file, run);
  if (!input) return quorv::make_err(Failure{"", "cannot read " + file});
  auto context = read_json(run.suite / string_member(entry, "context"));
  // An entry without a readable context document is compacted against an empty one and not
  // reported as a failure.
  if (!context) context = Json::object();
  return engine.compact(*input, *context, options, run);
}

// Round trip: expand(compact(x)) equals expand(x), with the same base.
Outcome run_compact_round_trip(const Json& entry, const RunContext& run, const Engine& engine) {
  // An entry that expects an error has no compacted document to expand again.
  if (!string_member(entry, "expectErrorCode").empty()) return {true, "", true};
  Json options = compact_options(entry, run);
  auto compacted = compact_entry(entry, run, engine, options);
  if (!compacted) return {false, "compact failed: " + compacted.error().text};
  Json expand_options = Json::object();
  // `options` has no base when compactToRelative is off and the entry gives none. Both expansions
  // still need one and the same base: engine 1 loads the original by URL but gets the compacted
  // document as a value, which has no URL to resolve against.
  expand_options["base"] = options.contains("base")
                               ? options["base"]
                               : Json(run.base_iri + string_member(entry, "input"));
  if (options.contains("processingMode"))
    expand_options["processingMode"] = options["processingMode"];
  // compact_entry keeps its input to itself, so it is fetched a second time here.
  auto input = engine.input(string_member(entry, "input"), run);
  if (!input) return {false, "cannot read the input"};
  auto original = engine.expand(*input, expand_options, run);
  if (!original) return {false, "expanding the input failed: " + original.error().text};
  auto again = engine.expand(*compacted, expand_options, run);
  if (!again) return {false, "expanding the result failed: " + again.error().text};
  // The strict comparison is meant: both sides come from the same input, so blank-node labels
  // written in it must survive the trip under the same names.
  if (quorv::conformance::jsonld_equal(*again, *original)) return {true, ""};
  return {false, "round trip gives " + quorv::json::to_string(*again) + " instead of " +
                     quorv::json::to_string(*original)};
}

Outcome run_compact(const Json& entry, const RunContext& run, const Engine& engine) {
  // Only compact entries look at the mode; entries of other kinds run as they always do.
  if (run.round_trip) return run_compact_round_trip(entry, run, engine);
  return compare_outcome(entry, run,
                         compact_entry(entry, run, engine, compact_options(entry, run)));
}

// Flatten entries: the input, an optional context document.
Outcome run_flatten(const Json& entry, const RunContext& run, const Engine& engine) {
  std::string file = string_member(entry, "input");
  auto input = engine.input(file, run);
  if (!input) return {false, "cannot read " + file};
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  // Engine 1 is given a URL here and takes the base from the loaded document.
  if (engine.takes_documents()) default_base(entry, run, options);
  std::optional<Json> context;
  // Leaving the context out and naming one that can't be read are different cases: the first
  // flattens with no context, the second fails the entry.
  if (std::string context_file = string_member(entry, "context"); !context_file.empty()) {
    auto value = read_json(run.suite / context_file);
    if (!value) return {false, "cannot read " + context_file};
    context = std::move(*value);
  }
  return compare_outcome(entry, run, engine.flatten(*input, context, options, run), true);
}

// Frame entries: the frame as a value (so its context is read).
Outcome run_frame(const Json& entry, const RunContext& run, const Engine& engine) {
  std::string file = string_member(entry, "input");
  auto input = engine.input(file, run);
  if (!input) return {false, "cannot read " + file};
  auto frame = read_json(run.suite / string_member(entry, "frame"));
  if (!frame) return {false, "cannot read " + string_member(entry, "frame")};
  Json options = entry_options(entry, run);
  apply_spec_version(entry, options);
  auto opt = entry.find("option");
  // These are copied over whatever the options already hold. Which names count depends on the
  // engine: "specVersion" reaches only engine 2, while both see it through apply_spec_version.
  if (opt != entry.end() && opt->is_object()) {
    for (const char* key : engine.frame_options()) {
      if (auto it = opt->find(key); it != opt->end()) options[key] = *it;
    }
  }
  // As for a loaded document, the base is the input's URL (also for compaction).
  default_base(entry, run, options);
  return compare_outcome(entry, run, engine.frame(*input, *frame, options, run), true);
}

// One row per kind of entry; a new manifest kind adds its row here.
struct Kind {
  const char* test_type;
  // Returns an outcome for every case it foresees, so a single bad entry is counted and the run
  // goes on to the next.
  Outcome (*run)(const Json&, const RunContext&, const Engine&);
  // main counts such an entry as failed, not skipped, when the engine can't read RDF; listing its
  // id in the deviations file is what turns it into a skip.
  bool reads_rdf = false;  // runs only on an engine that reads RDF
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> table = {
      {"jld:ExpandTest", run_expand},          {"jld:ToRDFTest", run_to_rdf},
      {"jld:FromRDFTest", run_from_rdf, true}, {"jld:CompactTest", run_compact},
      {"jld:FlattenTest", run_flatten},        {"jld:FrameTest", run_frame},
  };
  return table;
}

// Every option takes exactly one value. An unknown name, a name with no value after it, or a
// missing suite or manifest gives an empty optional, which main answers with the usage text. If an
// option is repeated, the last value holds.
std::optional<Args> parse_args(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string k = argv[i];
    // Advances the loop's own index. With "--suite DIR --manifest NAME", i is 1 at "--suite", this
    // moves it to 2 for DIR, and the loop steps to 3 for "--manifest".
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
    else if (k == "--write-results")
      a.write_results = *v;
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

// Returns 0 when nothing failed and the pass count is high enough, 1 when an entry failed or the
// count is too low, 2 for bad usage or a failed setup, and 77 when the run does not apply or
// report_absent says so. The setup has an order: the manifest gives the base and the folders, the
// loaders need both, and the entries need the loaders.
int main(int argc, char** argv) {
  auto args = parse_args(argc, argv);
  if (!args) {
    std::cerr << "usage: jsonld-conformance --suite DIR --manifest NAME [--engine 1|2] "
                 "[--deviations FILE] [--min-pass N] [--only ID] [--mode round-trip] "
                 "[--write-results FILE]\n";
    return 2;
  }
  // A value that is not a number is read as 0 by atoi and is turned away here as well.
  if (args->engine != 1 && args->engine != 2) {
    std::cerr << "engine " << args->engine << " does not exist\n";
    return 2;
  }
  if (args->engine == 2 && args->manifest.find("remote-doc") != std::string::npos) {
    std::cerr << "remote documents do not apply to engine 2: it never fetches\n";
    return 77;
  }
  // Done before the server, the session and the loader are made, so that none of them is set up
  // while outside addresses are still open to it.
  close_network();

  fs::path suite = args->suite;
  if (quorv::test_files::report_absent(suite, args->manifest)) return 77;
  auto manifest = read_json(suite / args->manifest);
  if (!manifest) {
    std::cerr << "cannot read " << (suite / args->manifest).string() << "\n";
    return 2;
  }
  RunContext run;
  run.suite = suite;
  run.base_iri = string_member(*manifest, "baseIri");
  run.round_trip = args->round_trip;
  // A reference into `manifest`, which therefore has to stay alive and unchanged until the last
  // entry has run.
  const Json& sequence = (*manifest)["sequence"];

  // The first path part of each input, once each and in order of appearance:
  // "expand/0001-in.jsonld" gives "expand". An input without a slash adds none.
  std::vector<std::string> folders;
  for (const auto& entry : sequence) {
    std::string input = string_member(entry, "input");
    auto slash = input.find('/');
    if (slash == std::string::npos) continue;
    std::string folder = input.substr(0, slash);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }

  // Declared before the session, so it is destroyed after it and the server outlasts whatever the
  // session still holds.
  std::unique_ptr<quorv::conformance::LocalHttpServer> server;
  if (args->manifest.find("remote-doc") != std::string::npos) {
    server = std::make_unique<quorv::conformance::LocalHttpServer>(suite.string());
    if (!server->start()) {
      std::cerr << "cannot start the local HTTP server\n";
      return 2;
    }
    // Asked for after start() has succeeded; the redirects below are built from this address.
    run.http_base = server->base_url();
    for (const auto& entry : sequence) {
      auto opt = entry.find("option");
      if (opt == entry.end() || !opt->is_object()) continue;
      // A fresh answer for each entry, so a status or a redirect can't carry over to the next one.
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
          // Several links become one header value with commas between them: "a" and "b" give "a,
          // b". The first is added without a separator because the text is still empty.
          for (const auto& l : *it)
            answer.link += (answer.link.empty() ? "" : ", ") + l.get<std::string>();
        }
      }
      server->set_answer(string_member(entry, "input"), answer);
    }
  }

  // Built for either engine, because engine 2 needs it for framing. It is a local of main, so the
  // pointer stored next is valid for the whole loop.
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

  static const EngineOne engine_one;
  static const EngineTwo engine_two;
  // The cast gives both branches a common type; pointers to two unrelated final classes would not
  // combine in one conditional expression.
  const Engine* engine_used =
      args->engine == 2 ? static_cast<const Engine*>(&engine_two) : &engine_one;
  std::ofstream results_file;
  // Declared after the stream it writes to and at the level of main, so both are alive while
  // entries run and the recorder goes first at the end.
  std::optional<RecordingEngine> recording;
  if (!args->write_results.empty()) {
    results_file.open(args->write_results);
    Json head = Json::object();
    head["suite"] = suite.string();
    head["baseIri"] = run.base_iri;
    head["folders"] = Json::array();
    for (const auto& f : folders) head["folders"].push_back(f);
    head["engine"] = args->engine;
    results_file << quorv::json::to_string(head) << "\n";
    // Comes after the heading has been written, which keeps that the first line of the file. From
    // here the wrapper takes the engine's place and the entry functions notice no difference.
    recording.emplace(*engine_used, results_file);
    engine_used = &*recording;
  }
  const Engine& engine = *engine_used;

  auto deviations = read_deviations(args->deviations);
  long passed = 0, failed = 0, skipped = 0;
  for (const auto& entry : sequence) {
    std::string id = string_member(entry, "@id");
    // Entries left out by --only are not counted at all, whereas those in the deviations file add
    // to the skipped ones.
    if (!args->only.empty() && id != args->only) continue;
    // A listed entry is never run, so nothing here tells whether it would pass by now. This holds
    // even when --only names it.
    if (deviations.count(id)) {
      ++skipped;
      continue;
    }
    const Kind* kind = nullptr;
    for (const auto& k : kinds()) {
      // The search does not stop at the first hit: if an entry had two of the listed types, the
      // later row of the table would be used.
      if (has_type(entry, k.test_type)) kind = &k;
    }
    if (!kind) {
      ++failed;
      std::cout << id << ": no runner for this kind of entry\n";
      continue;
    }
    if (kind->reads_rdf && !engine.reads_rdf()) {
      ++failed;
      std::cout << id << ": no engine-2 runner for this kind of entry\n";
      continue;
    }
    // Set before the run because the recorder stamps it on every line the entry produces.
    if (recording) recording->entry = id;
    Outcome outcome = kind->run(entry, run, engine);
    // Has to be tested first, since a skipped outcome also says that it passed.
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
  if (failed != 0) return 1;
  // Catches entries that silently stop running. Skipped ones do not count as passes: with a
  // minimum of 100 and exactly 100 passes, moving one entry to the deviations file leaves 99 and
  // the run returns 1.
  if (args->min_pass >= 0 && passed < args->min_pass) {
    std::cout << "pass count " << passed << " is below the recorded " << args->min_pass << "\n";
    return 1;
  }
  return 0;
}
