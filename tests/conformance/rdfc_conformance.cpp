// Runs the RDF dataset canonicalization suite through the library:
//   rdfc-conformance [--suite DIR] [--deviations FILE] [--min-pass N]
// One line per failing entry, then "N passed, N failed, N skipped".
// Exit status: 0 when nothing failed and at least N passed, 77 when the suite
// is absent, 1 otherwise.
//
// With --jsonld-suite DIR (the JSON-LD API suite) it checks instead, for every
// positive toRdf entry but those written for JSON-LD 1.0, that canonize(input)
// equals the canonical form of the entry's expected dataset.
//
// A deviations file lists the entries answered differently on purpose, one a
// line: the id, a blank, the reason ("# " starts a comment); they are skipped.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "rdf/nquads/reader.hpp"
#include "rdf/rdfc/canonicalizer.hpp"
#include "rdf/rdfc/canonize.hpp"
#include "suite_files.hpp"

namespace {

using quorv::conformance::close_network;
using quorv::conformance::read_file;
using quorv::conformance::suite_documents;
using quorv::json::Json;
namespace rc = quorv::rdf::rdfc;

// "id reason..." per line; "#" alone or "# " starts a comment (the JSON-LD
// suite's ids themselves start with "#").
std::map<std::string, std::string> read_deviations(const std::string& path) {
  std::map<std::string, std::string> out;
  auto text = path.empty() ? std::nullopt : read_file(path);
  // No path, or a file that cannot be read, means no known deviations, so nothing is skipped on
  // their account.
  if (!text) return out;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || (line[0] == '#' && (line.size() == 1 || line[1] == ' '))) continue;
    auto space = line.find(' ');
    // "#te001 some reason" gives the key "#te001" and the value "some reason". A line without a
    // blank is all key, since `substr(0, npos)` takes the whole line. If an id occurs twice, the
    // later line wins.
    out[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return out;
}

// Reads a missing key and a non-string value alike as the empty string, so callers need no check
// of their own.
std::string text_of(const Json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json options_for(const Json& entry) {
  Json options = {{"algorithm", "RDFC-1.0"},
                  {"format", "application/n-quads"},
                  {"inputFormat", "application/n-quads"}};
  std::string hash = text_of(entry, "hashAlgorithm");
  // Set only when the entry names a hash, which leaves the library's own default in force
  // otherwise. The map test relies on the key being absent in that case.
  if (!hash.empty()) options["messageDigestAlgorithm"] = hash;
  return options;
}

// Empty when the entry passes, else why not.
std::string run_entry(const std::string& dir, const Json& entry, const std::string& type) {
  // Paths in an entry are relative to the suite folder.
  auto action = read_file(dir + "/" + text_of(entry, "action"));
  if (!action) return "cannot read the action";
  const std::string& input = *action;
  Json options = options_for(entry);

  // Handled before the result file is read, because a negative entry is judged by its error alone.
  if (type == "rdfc:RDFC10NegativeEvalTest") {
    auto out = rc::canonize_dataset(input, options);
    if (out) return "canonicalized a dataset that should exceed the work limit";
    // `rfind` with position 0 matches only at the start, so this is a prefix test: text after the
    // phrase may vary, but any other error counts as a failure even though the call did fail.
    if (out.error().message().rfind("Maximum deep iterations exceeded", 0) != 0) {
      return "failed with another error: " + out.error().display();
    }
    return "";
  }

  auto result = read_file(dir + "/" + text_of(entry, "result"));
  if (!result) return "cannot read the result";
  const std::string& expected = *result;

  if (type == "rdfc:RDFC10EvalTest") {
    auto out = rc::canonize_dataset(input, options);
    if (!out) return "error: " + out.error().display();
    // A byte-for-byte comparison: line order, blank node labels and the final newline all count.
    if (*out != expected) return "output differs:\n" + *out + "expected:\n" + expected;
    return "";
  }

  // This type checks the labels given to blank nodes rather than the output text. The
  // canonicalizer is therefore driven step by step here, so that its issuer can still be read
  // after the run.
  if (type == "rdfc:RDFC10MapTest") {
    auto quads = quorv::rdf::nquads::parse_nquads(input);
    if (!quads) return "error: " + quads.error().display();
    rc::Options o;
    o.algorithm = "RDFC-1.0";
    if (options.contains("messageDigestAlgorithm")) {
      o.message_digest_algorithm = options["messageDigestAlgorithm"].get<std::string>();
    }
    auto c = rc::Canonicalizer::create(o);
    if (!c) return "error: " + c.error().display();
    // The quads are moved into the run and must not be used afterwards. The issuer is read only
    // once this call has succeeded.
    auto out = c->run(std::move(quads).value());
    if (!out) return "error: " + out.error().display();
    auto want = quorv::json::parse(expected);
    if (!want) return "cannot parse the result: " + want.error().display();
    Json got = Json::object();
    // Builds an object from each input label to its canonical label, the shape in which the
    // expected file is compared.
    for (const auto& [old, label] : c->canonical_issuer().issued()) got[old] = label;
    if (!quorv::json::strict_equal(got, *want)) {
      return "map differs: " + quorv::json::to_string(got) + " expected " +
             quorv::json::to_string(*want);
    }
    return "";
  }
  // A type not handled above is reported as a failure, so a new kind of entry in the suite cannot
  // pass unnoticed.
  return "unknown test type " + type;
}

bool has_type(const Json& entry, const char* type) {
  auto it = entry.find("@type");
  // Only the array form of "@type" is recognised; an entry whose type is a plain string is treated
  // as not having it.
  if (it == entry.end() || !it->is_array()) return false;
  for (const Json& t : *it) {
    if (t == type) return true;
  }
  return false;
}

// Canonicalizes each entry's expected dataset and the library's output for its input, then
// compares the two strings. Returns the process's exit status: 77 for an absent suite, 0 for
// success, 1 for the rest.
int run_jsonld_suite(const std::string& suite, const std::map<std::string, std::string>& known,
                     long min_pass) {
  if (quorv::test_files::report_absent(suite, "toRdf-manifest.jsonld")) return 77;
  auto manifest_text = read_file(suite + "/toRdf-manifest.jsonld");
  if (!manifest_text) {
    std::printf("cannot read %s/toRdf-manifest.jsonld\n", suite.c_str());
    return 1;
  }
  auto manifest = quorv::json::parse(*manifest_text);
  if (!manifest || !manifest->contains("sequence")) {
    std::printf("cannot read %s/toRdf-manifest.jsonld\n", suite.c_str());
    return 1;
  }
  std::string base = text_of(*manifest, "baseIri");
  // Changes the environment of the whole process, so it is done before the session is built and
  // any document can be asked for.
  close_network();
  // The session gets the documents of the toRdf folder keyed by URL, which is how contexts named
  // by the entries are found without a network.
  quorv::jsonld::Session session(suite_documents(suite, base, {"toRdf"}));
  const Json nquads = {{"algorithm", "RDFC-1.0"},
                       {"format", "application/n-quads"},
                       {"inputFormat", "application/n-quads"}};

  long passed = 0, failed = 0, skipped = 0;
  for (const Json& entry : (*manifest)["sequence"]) {
    // Entries of other types are passed over without being counted, so the three totals need not
    // add up to the length of the sequence.
    if (!has_type(entry, "jld:PositiveEvaluationTest")) continue;
    std::string id = text_of(entry, "@id");
    Json option = entry.contains("option") ? entry["option"] : Json::object();
    if (known.count(id) != 0 || option.value("specVersion", "") == "json-ld-1.0") {
      ++skipped;
      continue;
    }
    Json options = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};
    // Copied only when the entry has them, so an absent option stays at the library's default
    // instead of being set to null.
    for (const char* key : {"base", "processingMode", "produceGeneralizedRdf", "rdfDirection"}) {
      if (option.contains(key)) options[key] = option[key];
    }
    if (option.contains("expandContext")) {
      // The manifest gives a path relative to the suite. Prefixing the base turns it into the same
      // form of URL that keys the session's documents.
      options["expandContext"] = base + option["expandContext"].get<std::string>();
    }
    auto expected_text = read_file(suite + "/" + text_of(entry, "expect"));
    if (!expected_text) {
      ++failed;
      std::printf("%s: cannot read the expected dataset\n", id.c_str());
      continue;
    }
    // The document itself under its URL as base: the second engine loads
    // no input by URL.
    auto input_text = read_file(suite + "/" + text_of(entry, "input"));
    auto input = quorv::json::parse(input_text ? *input_text : "null");
    // A base given by the entry's own options wins. Otherwise an input such as
    // "toRdf/e001-in.jsonld" gets the suite's base IRI followed by that path, against which its
    // relative IRIs resolve.
    if (!options.contains("base")) options["base"] = base + text_of(entry, "input");
    // The expected file may label blank nodes and order its lines differently from the library.
    // Canonicalizing it too makes plain string equality a fair test of the two datasets.
    auto expected = rc::canonize_dataset(*expected_text, nquads);
    auto got = quorv::jsonld::operations::canonize(
        input ? *input : Json(), quorv::jsonld::read_jsonld_options(options), session);
    std::string why;
    // The order matters: each result is dereferenced only after the branches before it have ruled
    // out an error.
    if (!expected) {
      why = "expected dataset does not canonicalize: " + expected.error().display();
    } else if (!got) {
      why = "error: " + got.error().display();
    } else if (*got != *expected) {
      why = "canonical forms differ:\n" + *got + "expected:\n" + *expected;
    }
    if (why.empty()) {
      ++passed;
    } else {
      ++failed;
      std::printf("%s: %s\n", id.c_str(), why.c_str());
    }
  }
  std::printf("%ld passed, %ld failed, %ld skipped\n", passed, failed, skipped);
  if (failed != 0) return 1;
  // Catches entries that stop being run, which `failed` alone would miss. With `--min-pass 60`, a
  // run of 58 passed, 0 failed and 2 skipped still returns 1.
  if (passed < min_pass) {
    std::printf("fewer passes than the recorded %ld\n", min_pass);
    return 1;
  }
  return 0;
}

}  // namespace

// Parses the options, then runs one of two suites. An entry is skipped if its id is a known
// deviation; otherwise `run_entry` returns an empty string for a pass or the reason to print.
int main(int argc, char** argv) {
  std::string suite = std::string(QUORV_SHARED_DIR) + "/testsuites/rdf-canon";
  std::string deviations;
  std::string jsonld_suite;
  long min_pass = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The `i + 1 < argc` test sends an option given last without its value to the usage message,
    // rather than reading past the arguments.
    if (a == "--suite" && i + 1 < argc) {
      suite = argv[++i];
    } else if (a == "--jsonld-suite" && i + 1 < argc) {
      jsonld_suite = argv[++i];
    } else if (a == "--deviations" && i + 1 < argc) {
      deviations = argv[++i];
    } else if (a == "--min-pass" && i + 1 < argc) {
      min_pass = std::strtol(argv[++i], nullptr, 10);
    } else {
      std::fprintf(
          stderr,
          "usage: %s [--suite DIR | --jsonld-suite DIR] [--deviations FILE] [--min-pass N]\n",
          argv[0]);
      // Bad usage has its own status, apart from 1 for failures and 77 for an absent suite.
      return 2;
    }
  }

  // When both suites are given, this one takes precedence and `--suite` is ignored.
  if (!jsonld_suite.empty())
    return run_jsonld_suite(jsonld_suite, read_deviations(deviations), min_pass);

  if (quorv::test_files::report_absent(suite, "manifest.jsonld")) return 77;
  auto manifest_text = read_file(suite + "/manifest.jsonld");
  if (!manifest_text) {
    std::printf("cannot read %s/manifest.jsonld\n", suite.c_str());
    return 1;
  }
  auto manifest = quorv::json::parse(*manifest_text);
  // Short-circuiting keeps the lookups from touching a manifest that failed to parse.
  if (!manifest || !(*manifest).contains("entries") || !(*manifest)["entries"].is_array()) {
    std::printf("cannot read %s/manifest.jsonld\n", suite.c_str());
    return 1;
  }
  auto known = read_deviations(deviations);

  long passed = 0, failed = 0, skipped = 0;
  for (const Json& entry : (*manifest)["entries"]) {
    std::string id = text_of(entry, "id");
    if (known.count(id) != 0) {
      ++skipped;
      continue;
    }
    // The time is printed only for failing entries. A steady clock keeps it right if the system
    // time is adjusted during the run.
    auto started = std::chrono::steady_clock::now();
    std::string why = run_entry(suite, entry, text_of(entry, "type"));
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (why.empty()) {
      ++passed;
    } else {
      ++failed;
      std::printf("%s: %s (%.3f s)\n", id.c_str(), why.c_str(), seconds);
    }
  }
  std::printf("%ld passed, %ld failed, %ld skipped\n", passed, failed, skipped);
  if (failed != 0) return 1;
  if (passed < min_pass) {
    std::printf("fewer passes than the recorded %ld\n", min_pass);
    return 1;
  }
  return 0;
}
