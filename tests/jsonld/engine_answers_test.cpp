// Constructs the two engines once answered differently, each with its
// neighbours (under a property, in a graph, in a list, at the top): both give
// the expansion the JSON-LD 1.1 algorithms give, the same flattened form, and
// the statements of a plain document that says the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document_loader/document_loader.hpp"
#include "errors/error_code.hpp"
#include "json/member.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld::engine_answers {
namespace {

// Built out of line: GCC 12 warns of a maybe-uninitialized optional when the
// assignment is inlined into a large test body.
[[gnu::noinline]] JsonLdOptions options_based_at(std::string base) {
  JsonLdOptions options;
  // The text arrives by value and is moved into the options, which then own it. Callers can pass a
  // literal and keep the returned options for as many operations as they like.
  options.base = std::move(base);
  return options;
}

using json::Json;

// The order matters to the helpers that remember one answer as the reference: the first engine
// runs before the second, so expect_same_output can label the two sides of a mismatch without
// being told which engine it is looking at. Swapping the entries would leave the checks valid but
// turn those labels round.
constexpr Engine kEngines[] = {Engine::First, Engine::Second};

// Used in failure text alone. Whatever is not Engine::First is called "second", so a further
// enumerator would need a branch of its own here, or its failures would be reported under the
// wrong name.
const char* name(Engine e) { return e == Engine::First ? "first" : "second"; }

// Turns a literal of this test into a value. Malformed text is reported by a non-fatal expectation
// that prints it, and the caller goes on with a default Json, so a typing slip in a row shows up
// here first and then usually as mismatches further down. ASSERT_TRUE cannot be used: its failure
// path is a bare return, which does not compile in a function that returns a value.
Json parse(const char* text) {
  auto value = json::parse(text);
  EXPECT_TRUE(value.ok()) << text;
  return value.ok() ? *value : Json();
}

// One construct with the answers it has to give. The texts are parsed before they are compared, so
// line breaks and spacing in them are free, and so is the order of object members, which
// strict_equal ignores. The order of array items does count: an expansion that lists the same
// nodes or values in another order is a failure. The last field is optional, which lets rows that
// have nothing to compact leave it out.
struct Row {
  const char* document;
  const char* expanded;
  // A document without the construct, with the same statements.
  const char* same_statements_as;
  // A context to compact with: both engines write the same document, which
  // states what the input states.
  const char* compacted_with = nullptr;
};

// Reduces a document to its statements as canonical N-Quads, the yardstick used throughout these
// tests. RDFC-1.0 assigns blank node labels by the shape of the data, so documents that differ in
// nesting, aliases or blank labels give the same string and can be compared with ==. A document
// that states nothing gives an empty string, which is why "{}" can stand as the plain counterpart
// of a row whose statements all drop out.
std::string canonical(const Json& document, const JsonLdOptions& options, const Session& session,
                      Engine engine) {
  // The options are written as JSON and read through read_jsonld_options, the way a caller's
  // options arrive. Just the processing mode and the base are copied over, because those decide
  // how a document is read. An option such as compactArrays shapes what an operation writes and
  // has no say in what a finished document states, so it is left behind on purpose.
  Json given = parse(R"({"algorithm": "RDFC-1.0", "format": "application/n-quads"})");
  if (options.processing_mode) given["processingMode"] = *options.processing_mode;
  if (options.base) given["base"] = *options.base;
  const JsonLdOptions o = read_jsonld_options(given);
  auto out = operations::canonize(document, o, session, engine);
  // Operands streamed into a googletest check are evaluated only when the check fails, so error()
  // is not asked of a successful result here. The same holds for the other checks in these tests
  // that print an error message or dump a document.
  EXPECT_TRUE(out.ok()) << name(engine) << ": " << out.error().message();
  // The marker is no N-Quads text, so a failure on one side cannot pass for agreement with a real
  // result. If both sides failed they would compare equal, but by then each failure has been
  // reported by the expectation above.
  return out.ok() ? *out : std::string("(failed)");
}

// The first engine's output is kept; the second must write the same.
void expect_same_output(std::optional<Json>& first, const Json& out, const std::string& what) {
  // The caller's optional is the memory between two rounds of the engine loop: empty in the first
  // round, where the output is stored and nothing can be compared yet, filled in the second. It
  // has to be empty again for the next document, so callers declare it inside their loop over the
  // documents.
  if (!first) {
    first = out;
    return;
  }
  EXPECT_TRUE(json::strict_equal(out, *first)) << what << "\n  second: " << json::to_string(out)
                                               << "\n  first:  " << json::to_string(*first);
}

// Runs each row through the operations on both engines. Expansion must equal the listed text
// exactly. The statements of the input, of its flattened form and, where a context is given, of
// its compacted and context-flattened forms must all equal those of the plain document. Flattened
// and compacted output must also be the same on both engines. A fault in reading thus shows at the
// first checks, and a fault in writing at the later ones.
void expect_answers(const Row* rows, std::size_t count, const JsonLdOptions& options = {}) {
  // One session serves the whole table and both engines, so whatever it retains from one row is
  // present for the next. A row that fails here but passes alone points to state carried between
  // operations.
  Session session;
  for (std::size_t i = 0; i < count; ++i) {
    const Row& r = rows[i];
    const Json document = parse(r.document);
    const Json expected = parse(r.expanded);
    // The reference comes from the plain document and from the first engine, once per row. The
    // plain document avoids the construct under test, so this step does not depend on it, and the
    // second engine is measured against the very same string. That ties the engines to each other
    // as well as to the row.
    const std::string statements =
        canonical(parse(r.same_statements_as), options, session, Engine::First);
    // Declared inside the row loop so that they are empty for each row. One level further out, the
    // second row would be compared with the output of the first.
    std::optional<Json> flattened, compacted;
    for (Engine engine : kEngines) {
      const std::string what = std::string(r.document) + " (" + name(engine) + ")";
      auto expanded = operations::expand(document, options, session, engine);
      // The ASSERT macros return from the function they stand in, which is this helper and not the
      // test. If an operation fails, the remaining rows of the call are skipped, while the test
      // body goes on after the call. The check also guards the dereference that follows it.
      ASSERT_TRUE(expanded.ok()) << what << ": " << expanded.error().message();
      // The strict comparison is needed because the tolerant one treats 1 and 1.0 as the same and
      // allows for small differences between numbers; an engine that changed the kind of a number
      // would pass unnoticed.
      EXPECT_TRUE(json::strict_equal(*expanded, expected))
          << what << "\n  got:  " << json::to_string(*expanded) << "\n  want: " << r.expanded;
      EXPECT_EQ(canonical(document, options, session, engine), statements) << what;
      // The missing context asks for the flattened form in expanded shape: no terms are applied,
      // so the two engines have no freedom in spelling and their outputs can be compared whole.
      // The variant with a context comes further down and is held to weaker terms.
      auto flat = operations::flatten(document, std::nullopt, options, session, engine);
      ASSERT_TRUE(flat.ok()) << what << ": " << flat.error().message();
      // The flattened form reads back to the same statements.
      EXPECT_EQ(canonical(*flat, options, session, engine), statements)
          << what << "\n  flattened: " << json::to_string(*flat);
      expect_same_output(flattened, *flat, what);
      // Rows without a context are finished here. The ones that leave it out mostly have output
      // that follows each engine's own rules, or nothing that compaction could get wrong.
      if (!r.compacted_with) continue;
      // The output carries the context it was written with, so it can be canonized on its own
      // afterwards. Reading it back is the real test of compaction: a term that looks right but
      // would be read differently changes the statements and is caught, whatever the document
      // looks like.
      auto out = operations::compact(document, parse(r.compacted_with), options, session, engine);
      ASSERT_TRUE(out.ok()) << what << ": " << out.error().message();
      EXPECT_EQ(canonical(*out, options, session, engine), statements)
          << what << "\n  compacted: " << json::to_string(*out);
      // The compacted text is compared between the engines but not with a listed one. A row
      // therefore need not spell out the expected document; agreement together with equal
      // statements is what is asked.
      expect_same_output(compacted, *out, what);
      // Flattened with the context too (the engines wrap a lone node differently).
      auto flat_with =
          operations::flatten(document, parse(r.compacted_with), options, session, engine);
      ASSERT_TRUE(flat_with.ok()) << what << ": " << flat_with.error().message();
      // Here just the statements are compared and not the documents, since the two engines may
      // shape this output differently while both are right.
      EXPECT_EQ(canonical(*flat_with, options, session, engine), statements)
          << what << "\n  flattened with the context: " << json::to_string(*flat_with);
    }
  }
}

// The array is taken by reference so that its length is deduced from the table itself. A table can
// grow by a row without any count to keep in step.
template <std::size_t N>
void expect_answers(const Row (&rows)[N], const JsonLdOptions& options = {}) {
  // Three arguments select the overload that takes a pointer and a count, so this is no recursion.
  // That overload also serves callers that build their rows at run time in a vector.
  expect_answers(rows, N, options);
}

// Without "compactArrays" every value sits in an array; the engines' own
// rules place a single "@type" differently, the statements stay.
template <std::size_t N>
void expect_statements_without_compact_arrays(const Row (&rows)[N]) {
  // With arrays kept, values pass through other branches of the writer: a lone item is wrapped
  // where it would otherwise stand bare. Terms that cannot take an array in that position, such as
  // one for a JSON literal, are put to the test this way.
  JsonLdOptions arrays;
  arrays.compact_arrays = false;
  Session session;
  for (const Row& r : rows) {
    // Each row passed to this helper needs a context to compact with. Unlike expect_answers there
    // is no test for a missing one, and the pointer goes straight to the parser.
    const std::string statements =
        canonical(parse(r.same_statements_as), arrays, session, Engine::First);
    for (Engine engine : kEngines) {
      // The output is not compared between the engines, just read back. What has to hold is that
      // wrapping values in arrays adds no statement and loses none.
      auto out =
          operations::compact(parse(r.document), parse(r.compacted_with), arrays, session, engine);
      ASSERT_TRUE(out.ok()) << r.document << " (" << name(engine) << "): " << out.error().message();
      EXPECT_EQ(canonical(*out, arrays, session, engine), statements)
          << r.document << " (" << name(engine) << ")\n  compacted: " << json::to_string(*out);
    }
  }
}

// A document that both engines refuse to expand, with the code each gives.
struct Refusal {
  // The code is the contract and the message is not: engines may word an error differently as long
  // as a caller who switches on the code sees the same thing.
  const char* document;
  ErrorCode code;
};

template <std::size_t N>
void expect_expansion_refused(const Refusal (&cases)[N]) {
  Session session;
  for (const Refusal& c : cases) {
    for (Engine engine : kEngines) {
      auto out = operations::expand(parse(c.document), {}, session, engine);
      // Success is a fatal failure here because the next line asks for error(), which has a
      // meaning only on a result that failed.
      ASSERT_FALSE(out.ok()) << c.document << " (" << name(engine) << ")";
      EXPECT_EQ(out.error().error_code(), c.code) << c.document << " (" << name(engine) << ")";
    }
  }
}

// A document and its flattened form (no context) on both engines.
struct Flattened {
  // A pair for tests in which the exact flattened document matters, blank node labels and node
  // order included. Rows of the other kind compare statements, where relabelling goes unseen.
  const char* document;
  const char* flattened;
};

template <std::size_t N>
void expect_flattened(const Flattened (&cases)[N]) {
  Session session;
  for (const Flattened& c : cases) {
    for (Engine engine : kEngines) {
      auto out = operations::flatten(parse(c.document), std::nullopt, {}, session, engine);
      ASSERT_TRUE(out.ok()) << c.document << ": " << out.error().message();
      // Array order counts in this comparison, so the expected text has to list nodes as
      // flattening does, sorted by identifier: "_:b0" stands before an IRI that starts with "h",
      // and an IRI ending in /o before one ending in /s.
      EXPECT_TRUE(json::strict_equal(*out, parse(c.flattened)))
          << c.document << " (" << name(engine) << ")\n  got: " << json::to_string(*out);
    }
  }
}

// An inner array becomes a list only under a "@list" container: the items of
// an explicit "@list" are no such container, so its arrays are spliced in.
TEST(EngineAnswers, ArraysInAnExplicitList) {
  // Compare the first row with the one for the term l. [["a"], "b"] inside an explicit list gives
  // two items, a and b. Under a term declared with a "@list" container the same value gives a list
  // whose first item is itself a list. In [[["a"]], []] both extra levels disappear and the empty
  // array adds nothing, which leaves one item. The last row is a bare list at the top: it belongs
  // to no property, so expansion drops it.
  const Row rows[] = {
      {R"({"http://ex.org/p": {"@list": [["a"], "b"]}})",
       R"([{"http://ex.org/p": [{"@list": [{"@value": "a"}, {"@value": "b"}]}]}])",
       R"({"http://ex.org/p": {"@list": ["a", "b"]}})"},
      {R"({"http://ex.org/p": {"@list": [[]]}})", R"([{"http://ex.org/p": [{"@list": []}]}])",
       R"({"http://ex.org/p": {"@list": []}})"},
      {R"({"http://ex.org/p": {"@list": [[["a"]], []]}})",
       R"([{"http://ex.org/p": [{"@list": [{"@value": "a"}]}]}])",
       R"({"http://ex.org/p": {"@list": ["a"]}})"},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/p": {"@list": [["a"], "b"]}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/p": [{"@list": [{"@value": "a"}, {"@value": "b"}]}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/p": {"@list": ["a", "b"]}}})"},
      // A list in a list stays one.
      {R"({"http://ex.org/p": {"@list": [{"@list": [["a"]]}]}})",
       R"([{"http://ex.org/p": [{"@list": [{"@list": [{"@value": "a"}]}]}]}])",
       R"({"http://ex.org/p": {"@list": [{"@list": ["a"]}]}})"},
      // Under a "@list" container inner arrays are lists, explicit list or not.
      {R"({"@context": {"l": {"@id": "http://ex.org/l", "@container": "@list"}},
           "l": {"@list": [["a"], "b"]}})",
       R"([{"http://ex.org/l": [{"@list": [{"@list": [{"@value": "a"}]}, {"@value": "b"}]}]}])",
       R"({"http://ex.org/l": {"@list": [{"@list": ["a"]}, "b"]}})"},
      {R"({"@context": {"l": {"@id": "http://ex.org/l", "@container": "@list"}},
           "l": [["a"], "b"]})",
       R"([{"http://ex.org/l": [{"@list": [{"@list": [{"@value": "a"}]}, {"@value": "b"}]}]}])",
       R"({"http://ex.org/l": {"@list": [{"@list": ["a"]}, "b"]}})"},
      {R"({"@list": [["a"]]})", "[]", "{}"},
  };
  // The statements tell a spliced array from a nested list beyond doubt. In RDF the first cell of
  // a spliced list points at the literal "a", while the first cell of a nested one points at the
  // head of another list. The plain documents therefore spell nested lists as explicit "@list"
  // objects, so that nothing in them depends on how arrays are read.
  expect_answers(rows);
}

// A value that expands to null names no property, whatever the container;
// an array of nulls is an empty list.
TEST(EngineAnswers, NullUnderAListOrGraphContainer) {
  // What counts is the step at which the null disappears. A bare null, or a value object whose
  // "@value" is null, expands to null, and the property is skipped before its container can wrap
  // anything. [null] expands to an empty array, which is not null, so the "@list" container wraps
  // it and an empty list remains. The two look alike in the source but differ by a statement.
  const Row rows[] = {
      {R"({"@context": {"l": {"@id": "http://ex.org/l", "@container": "@list"}},
           "@id": "http://ex.org/s", "l": null, "http://ex.org/q": "v"})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/q": [{"@value": "v"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/q": "v"})"},
      {R"({"@context": {"l": {"@id": "http://ex.org/l", "@container": "@list"}},
           "@id": "http://ex.org/s", "l": {"@value": null}, "http://ex.org/q": "v"})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/q": [{"@value": "v"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/q": "v"})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": ["@graph", "@set"]}},
           "@id": "http://ex.org/s", "g": null, "http://ex.org/q": "v"})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/q": [{"@value": "v"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/q": "v"})"},
      {R"({"@context": {"l": {"@id": "http://ex.org/l", "@container": "@list"}},
           "@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "l": null,
           "http://ex.org/q": "v"}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/q": "v"}})"},
      {R"({"@context": {"l": {"@id": "http://ex.org/l", "@container": "@list"}},
           "@id": "http://ex.org/s", "l": [null]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/l": [{"@list": []}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/l": {"@list": []}})"},
  };
  // The property q is there to keep the node alive in the rows where the other property vanishes.
  // A top-level node left with nothing but its "@id" is dropped by expansion, and without q those
  // rows could not tell a lost property from a lost node. The row with [null] needs no such help,
  // as its property stays.
  expect_answers(rows);
}

// A node whose "@id" is keyword-like keeps "@id": null, beside a graph too;
// it names nothing, so no statement has it as subject, object or graph,
// while the nodes inside it keep theirs. A document written from it
// (flattened, compacted) writes the keyword-like text back, which names
// nothing again; one that came from a term mapped to null gets one.
TEST(EngineAnswers, AnIdThatExpandsToNull) {
  // This context has terms for p and q but none for the keyword-like identifier. A compacted form
  // therefore has to carry the missing name through by some text that expands to null again, and
  // reading it back shows whether it does.
  const char* terms = R"({"p": "http://ex.org/p", "q": "http://ex.org/q"})";
  // Two kinds of loss have to be kept apart. When the nameless node has an ordinary property, the
  // statement about it goes, but the node it points to keeps its own: in the fifth row x still has
  // q. When the nameless node names a graph, the contents go as well, since a quad in a named
  // graph cannot be written without the name. That is why the second row, whose inner node has an
  // IRI and a property, still equals "{}".
  const Row rows[] = {
      {R"({"@id": "@ignoreMe", "@graph": {"http://ex.org/p": "v"}})",
       R"([{"@id": null, "@graph": [{"http://ex.org/p": [{"@value": "v"}]}]}])", "{}"},
      {R"({"@id": "@ignoreMe", "@graph": {"@id": "http://ex.org/s", "http://ex.org/p": "v"}})",
       R"([{"@id": null, "@graph": [{"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "v"}]}]}])",
       "{}", terms},
      {R"({"http://ex.org/p": {"@id": "@ignoreMe", "@graph": {"http://ex.org/q": "v"}}})",
       R"([{"http://ex.org/p": [{"@id": null, "@graph": [{"http://ex.org/q": [{"@value": "v"}]}]}]}])",
       "{}", terms},
      {R"({"@id": "@ignoreMe", "http://ex.org/p": "v"})",
       R"([{"@id": null, "http://ex.org/p": [{"@value": "v"}]}])", "{}"},
      {R"({"@id": "@ignoreMe", "http://ex.org/p": {"@id": "http://ex.org/x", "http://ex.org/q": "v"}})",
       R"([{"@id": null, "http://ex.org/p": [{"@id": "http://ex.org/x",
           "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/x", "http://ex.org/q": "v"})", terms},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "@ignoreMe",
           "http://ex.org/q": {"@id": "http://ex.org/x", "http://ex.org/r": "v"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": null,
           "http://ex.org/q": [{"@id": "http://ex.org/x", "http://ex.org/r": [{"@value": "v"}]}]}]}])",
       R"({"@id": "http://ex.org/x", "http://ex.org/r": "v"})"},
      {R"({"http://ex.org/p": {"@id": "@ignoreMe"}})", R"([{"http://ex.org/p": [{"@id": null}]}])",
       "{}"},
      {R"({"@id": "http://ex.org/g", "@graph": [{"@id": "@ignoreMe", "http://ex.org/q": "v"},
           {"@id": "http://ex.org/a", "http://ex.org/q": "w"}]})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": null, "http://ex.org/q": [{"@value": "v"}]},
           {"@id": "http://ex.org/a", "http://ex.org/q": [{"@value": "w"}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/a", "http://ex.org/q": "w"}})"},
      // The list keeps its place: a list node without a first item.
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@id": "@ignoreMe",
           "http://ex.org/q": "v"}]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@list": [{"@id": null,
           "http://ex.org/q": [{"@value": "v"}]}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {
           "http://www.w3.org/1999/02/22-rdf-syntax-ns#rest":
             {"@id": "http://www.w3.org/1999/02/22-rdf-syntax-ns#nil"}}})",
       terms},
      {R"({"@id": "http://ex.org/s", "@reverse": {"http://ex.org/p": {"@id": "@ignoreMe",
           "http://ex.org/q": "v"}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/p": [{"@id": null,
           "http://ex.org/q": [{"@value": "v"}]}]}}])",
       "{}", terms},
      // Beside a value in a list, in a list in a list, in a graph, in a
      // reverse node, through a term and a map key; any keyword-like text.
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [1, {"@id": "@ignoreMe",
           "http://ex.org/q": "v"}]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@list": [{"@value": 1}, {"@id": null,
           "http://ex.org/q": [{"@value": "v"}]}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {
           "http://www.w3.org/1999/02/22-rdf-syntax-ns#first": 1,
           "http://www.w3.org/1999/02/22-rdf-syntax-ns#rest": {
             "http://www.w3.org/1999/02/22-rdf-syntax-ns#rest":
               {"@id": "http://www.w3.org/1999/02/22-rdf-syntax-ns#nil"}}}})",
       terms},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@list": [{"@id": "@foo"}]}, 2]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@list": [{"@list": [{"@id": null}]},
           {"@value": 2}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{
           "http://www.w3.org/1999/02/22-rdf-syntax-ns#rest":
             {"@id": "http://www.w3.org/1999/02/22-rdf-syntax-ns#nil"}}, 2]}})",
       terms},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/p": {"@list": [{"@id": "@ignoreMe"}, "a"]}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/p": [{"@list": [{"@id": null}, {"@value": "a"}]}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/p": {
           "http://www.w3.org/1999/02/22-rdf-syntax-ns#rest": {"@list": ["a"]}}}})",
       terms},
      {R"({"@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": {"@id": "http://ex.org/o",
           "http://ex.org/p": {"@list": [{"@id": "@ignoreMe"}]}}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": [{"@id": "http://ex.org/o",
           "http://ex.org/p": [{"@list": [{"@id": null}]}]}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/r": {"@id": "http://ex.org/s"},
           "http://ex.org/p": {"http://www.w3.org/1999/02/22-rdf-syntax-ns#rest":
             {"@id": "http://www.w3.org/1999/02/22-rdf-syntax-ns#nil"}}})",
       terms},
      {R"({"@context": {"l": {"@id": "http://ex.org/p", "@type": "@vocab", "@container": "@list"},
           "n": null}, "@id": "http://ex.org/s", "l": ["n", "@bar", "http://ex.org/x"]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@list": [{"@id": null}, {"@id": null},
           {"@id": "http://ex.org/x"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {
           "http://www.w3.org/1999/02/22-rdf-syntax-ns#rest": {
             "http://www.w3.org/1999/02/22-rdf-syntax-ns#rest": {"@list": [{"@id": "http://ex.org/x"}]}}}})",
       R"({"l": {"@id": "http://ex.org/p", "@type": "@id", "@container": "@list"}})"},
      {R"({"@context": {"m": {"@id": "http://ex.org/p", "@container": "@id"}},
           "@id": "http://ex.org/s", "m": {"@ignoreMe": {"http://ex.org/q": "v"}},
           "http://ex.org/q": {"@id": "@ignoreMe", "http://ex.org/q": "w"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": null,
           "http://ex.org/q": [{"@value": "v"}]}], "http://ex.org/q": [{"@id": null,
           "http://ex.org/q": [{"@value": "w"}]}]}])",
       "{}", R"({"m": {"@id": "http://ex.org/p", "@container": "@id"}, "q": "http://ex.org/q"})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/q": {"@id": "@ignoreMe",
           "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/q": [{"@id": null,
           "@graph": [{"@id": "http://ex.org/a", "http://ex.org/p": [{"@value": "v"}]}]}]}])",
       "{}", R"({"q": {"@id": "http://ex.org/q", "@container": ["@graph", "@id"]}})"},
  };
  // A list shows the rule for positions. For ["n", "@bar", x] the first two entries name nothing,
  // one through a term mapped to null and one by its own spelling. The list still has three cells:
  // the first two carry just a link to the rest, the third has x as its first item. Dropping the
  // cells instead would turn it into a list of one and shift x from third place to first, which is
  // a different statement.
  expect_answers(rows);
}

// Flattening and framing a node that names nothing: it gets no node of its
// own and nothing refers to it, so the flattened form states what the
// document states; the nodes inside it stay. A list keeps its place.
TEST(EngineAnswers, ANodeThatNamesNothingIsNoNodeOfTheFlattenedForm) {
  // Holds exact documents for two operations. The framed text is optional because in some rows,
  // mostly those with named graphs or lists in lists, the two engines follow different framing
  // rules and no single text fits both.
  struct Case {
    const char* document;
    const char* flattened;
    const char* framed;  // with the frame {}; nullptr: the engines' own rules differ
  };
  // A few outcomes are easy to misread. A node s whose one property points at a nameless node ends
  // up with no property; flattening omits such a node, framing still shows it with its "@id". When
  // a nameless node holds a graph around a, the statements of a in that graph are lost with the
  // graph's name, while the graph that a itself names is kept. In the last row the item that came
  // from a term mapped to null is written "@ignoreMe", and "@bar" keeps its text.
  const Case cases[] = {
      {R"({"@id": "@ignoreMe", "http://ex.org/p": "v"})", "[]", "{}"},
      {R"([{"@id": "@ignoreMe", "http://ex.org/p": "v", "@index": "i"},
           {"@id": "@ignoreMeToo", "http://ex.org/p": "w", "@index": "j"}])",
       "[]", "{}"},
      {R"({"@id": "@ignoreMe", "@type": "http://ex.org/T",
           "http://ex.org/p": {"@id": "http://ex.org/o", "http://ex.org/q": "v"}})",
       R"([{"@id": "http://ex.org/o", "http://ex.org/q": [{"@value": "v"}]}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/q": "v"})"},
      // In a graph, and a graph it names (whose own named graphs stay).
      {R"({"@id": "http://ex.org/g", "@graph": [{"@id": "@ignoreMe", "http://ex.org/p": "v"},
           {"@id": "http://ex.org/a", "http://ex.org/p": "w"}]})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/a",
           "http://ex.org/p": [{"@value": "w"}]}]}])",
       nullptr},
      {R"({"@id": "@ignoreMe", "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v",
           "@graph": {"@id": "http://ex.org/b", "http://ex.org/p": "w"}}})",
       R"([{"@id": "http://ex.org/a", "@graph": [{"@id": "http://ex.org/b",
           "http://ex.org/p": [{"@value": "w"}]}]}])",
       nullptr},
      // Under a property, beside another value; alone; through a term.
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "@ignoreMe",
           "http://ex.org/q": {"@id": "http://ex.org/o", "http://ex.org/r": "v"}}, "w"]})",
       R"([{"@id": "http://ex.org/o", "http://ex.org/r": [{"@value": "v"}]},
           {"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "w"}]}])",
       R"({"@graph": [{"@id": "http://ex.org/o", "http://ex.org/r": "v"},
           {"@id": "http://ex.org/s", "http://ex.org/p": "w"}]})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "@ignoreMe"}})", "[]",
       R"({"@id": "http://ex.org/s"})"},
      {R"({"@context": {"t": {"@id": "http://ex.org/p", "@type": "@id"}},
           "@id": "http://ex.org/s", "t": "@ignoreMe"})",
       "[]", R"({"@id": "http://ex.org/s"})"},
      {R"({"@context": {"m": {"@id": "http://ex.org/p", "@container": "@id"}},
           "@id": "http://ex.org/s", "m": {"@ignoreMe": {"http://ex.org/q": "v"},
           "http://ex.org/o": {"http://ex.org/q": "w"}}})",
       R"([{"@id": "http://ex.org/o", "http://ex.org/q": [{"@value": "w"}]},
           {"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "http://ex.org/o"}]}])",
       R"({"@graph": [{"@id": "http://ex.org/o", "http://ex.org/q": "w"},
           {"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/q": "w"}}]})"},
      // Reverse: as the item, and as the node that holds "@reverse".
      {R"({"@id": "http://ex.org/s", "@reverse": {"http://ex.org/p": [{"@id": "@ignoreMe",
           "http://ex.org/q": "v"}, {"@id": "http://ex.org/o"}]}})",
       R"([{"@id": "http://ex.org/o", "http://ex.org/p": [{"@id": "http://ex.org/s"}]}])",
       R"({"@graph": [{"@id": "http://ex.org/o", "http://ex.org/p": {"@id": "http://ex.org/s"}},
           {"@id": "http://ex.org/s"}]})"},
      {R"({"@id": "@ignoreMe", "@reverse": {"http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/q": "v"}}})",
       R"([{"@id": "http://ex.org/o", "http://ex.org/q": [{"@value": "v"}]}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/q": "v"})"},
      {R"({"@id": "@ignoreMe", "@included": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}})",
       R"([{"@id": "http://ex.org/a", "http://ex.org/p": [{"@value": "v"}]}])",
       R"({"@id": "http://ex.org/a", "http://ex.org/p": "v"})"},
      // In a list it keeps its place, as toRdf keeps a list node without a first item.
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@id": "@ignoreMe",
           "http://ex.org/q": "v"}, "a"]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@list": [{"@id": "@ignoreMe"},
           {"@value": "a"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@id": "@ignoreMe"}, "a"]}})"},
      // Its own text, in a list in a list too; one for a term mapped to null.
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@list": [{"@id": "@foo",
           "http://ex.org/q": "v"}]}, 2]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@list": [{"@list": [{"@id": "@foo"}]},
           {"@value": 2}]}]}])",
       nullptr},
      {R"({"@context": {"l": {"@id": "http://ex.org/p", "@type": "@vocab", "@container": "@list"},
           "n": null}, "@id": "http://ex.org/s", "l": ["n", "@bar"]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@list": [{"@id": "@ignoreMe"},
           {"@id": "@bar"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@id": "@ignoreMe"},
           {"@id": "@bar"}]}})"},
  };
  Session session;
  for (const Case& c : cases) {
    const Json document = parse(c.document);
    const Json flattened = parse(c.flattened);
    for (Engine engine : kEngines) {
      const std::string what = std::string(c.document) + " (" + name(engine) + ")";
      // The reference is the document's own statements, taken on the same engine, and not a plain
      // counterpart. This test is about what flattening and framing preserve; that the engines
      // read nameless nodes alike is settled by the test before it.
      const std::string statements = canonical(document, {}, session, engine);
      auto flat = operations::flatten(document, std::nullopt, {}, session, engine);
      ASSERT_TRUE(flat.ok()) << what << ": " << flat.error().message();
      // Compared against one text for both engines, so node order and the spelling of a kept list
      // item are part of the contract here.
      EXPECT_TRUE(json::strict_equal(*flat, flattened))
          << what << "\n  got: " << json::to_string(*flat);
      // Flattening or framing and then converting gains no statement and
      // loses none.
      EXPECT_EQ(canonical(*flat, {}, session, engine), statements) << what;
      // A null pointer ends the work for this engine alone; the loop goes on with the next.
      if (!c.framed) continue;
      // A frame without members sets no condition, so the nodes of the document match and appear
      // in the output. Anything missing from the result was therefore dropped by the treatment of
      // nameless nodes and not filtered out by the frame.
      auto framed = operations::frame(document, Json::object(), {}, session, engine);
      ASSERT_TRUE(framed.ok()) << what << ": " << framed.error().message();
      EXPECT_TRUE(json::strict_equal(*framed, parse(c.framed)))
          << what << "\n  framed: " << json::to_string(*framed);
      // Framed output has another shape than flattened output, with nodes embedded where they are
      // referenced. The statements have to agree all the same, which also catches a nameless node
      // that framing had given a label of its own.
      EXPECT_EQ(canonical(*framed, {}, session, engine), statements) << what;
    }
  }
}

// "compactArrays": false keeps every value in an array and the nodes under
// "@graph", whether flattened or framed; a "@set" term needs no option.
TEST(EngineAnswers, FlattenAndFrameKeepArraysWithoutCompactArrays) {
  // One table serves two operations because the rule about arrays is the same for both. The flag
  // selects the operation, and the next-but-one field is then read either as a frame or as the
  // context to flatten with.
  struct Case {
    bool frame;  // else flatten with the context
    const char* document;
    const char* context_or_frame;
    const char* options;
    const char* expected;
  };
  // The flattening rows share this context. Unlike the frames in the table it has no outer
  // "@context" member, since flatten takes the context itself.
  const char* ctx = R"({"p": "http://ex.org/p", "q": "http://ex.org/q"})";
  const char* off = R"({"compactArrays": false})";
  // With compactArrays off, a single string becomes ["x"] and a single node sits in a one-item
  // "@graph". The rows where nothing matches the frame show the limit of that: the result is the
  // context alone, with no empty "@graph". The two rows with default options are controls. There a
  // "@set" term keeps its array and an ordinary term gives the bare "x", so the arrays elsewhere
  // can be put down to the option.
  const Case cases[] = {
      {true, R"({"@id": "http://ex.org/s", "http://ex.org/p": "x"})", "{}", off,
       R"({"@graph": [{"@id": "http://ex.org/s", "http://ex.org/p": ["x"]}]})"},
      {true, R"({"@id": "http://ex.org/s", "http://ex.org/p": "x"})",
       R"({"@context": {"p": "http://ex.org/p"}})", off,
       R"({"@context": {"p": "http://ex.org/p"}, "@graph": [{"@id": "http://ex.org/s", "p": ["x"]}]})"},
      // "@graph" once, whatever "omitGraph" says; nothing framed stays an object.
      {true, R"({"@id": "http://ex.org/s", "http://ex.org/p": "x"})", "{}",
       R"({"compactArrays": false, "omitGraph": false})",
       R"({"@graph": [{"@id": "http://ex.org/s", "http://ex.org/p": ["x"]}]})"},
      {true, R"({"@id": "http://ex.org/s", "http://ex.org/p": "x"})",
       R"({"@context": {"p": "http://ex.org/p"}, "@type": "http://ex.org/T"})", off,
       R"({"@context": {"p": "http://ex.org/p"}})"},
      {true,
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": "x"},
           {"@id": "http://ex.org/t", "http://ex.org/p": "y"}])",
       R"({"@context": {"p": "http://ex.org/p"}})", off,
       R"({"@context": {"p": "http://ex.org/p"}, "@graph": [{"@id": "http://ex.org/s", "p": ["x"]},
           {"@id": "http://ex.org/t", "p": ["y"]}]})"},
      // Under a property, in a list, under a scoped term.
      {true,
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/q": "z"}})",
       R"({"@context": {"p": "http://ex.org/p", "q": "http://ex.org/q"}, "@id": "http://ex.org/s"})",
       off,
       R"({"@context": {"p": "http://ex.org/p", "q": "http://ex.org/q"}, "@graph": [{
           "@id": "http://ex.org/s", "p": [{"@id": "http://ex.org/o", "q": ["z"]}]}]})"},
      {true, R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": ["x"]}})",
       R"({"@context": {"p": "http://ex.org/p"}})", off,
       R"({"@context": {"p": "http://ex.org/p"}, "@graph": [{"@id": "http://ex.org/s",
           "p": [{"@list": ["x"]}]}]})"},
      {true,
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/q": "z"}})",
       R"({"@context": {"p": {"@id": "http://ex.org/p", "@context": {"q": "http://ex.org/q"}}},
           "@id": "http://ex.org/s"})",
       off,
       R"({"@context": {"p": {"@id": "http://ex.org/p", "@context": {"q": "http://ex.org/q"}}},
           "@graph": [{"@id": "http://ex.org/s", "p": [{"@id": "http://ex.org/o", "q": ["z"]}]}]})"},
      {true, R"({"@id": "http://ex.org/s", "http://ex.org/p": "x"})",
       R"({"@context": {"p": {"@id": "http://ex.org/p", "@container": "@set"}}})", "{}",
       R"({"@context": {"p": {"@id": "http://ex.org/p", "@container": "@set"}},
           "@id": "http://ex.org/s", "p": ["x"]})"},
      {true, R"({"@id": "http://ex.org/s", "http://ex.org/p": "x"})",
       R"({"@context": {"p": "http://ex.org/p"}})", "{}",
       R"({"@context": {"p": "http://ex.org/p"}, "@id": "http://ex.org/s", "p": "x"})"},
      {false, R"({"@id": "http://ex.org/s", "http://ex.org/p": "x"})", ctx, off,
       R"({"@context": {"p": "http://ex.org/p", "q": "http://ex.org/q"},
           "@graph": [{"@id": "http://ex.org/s", "p": ["x"]}]})"},
      {false,
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/p": "x"}})",
       ctx, off,
       R"({"@context": {"p": "http://ex.org/p", "q": "http://ex.org/q"}, "@graph": [{
           "@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s", "p": ["x"]}]}]})"},
      {false,
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/q": "z"}})",
       ctx, off,
       R"({"@context": {"p": "http://ex.org/p", "q": "http://ex.org/q"}, "@graph": [
           {"@id": "http://ex.org/o", "q": ["z"]}, {"@id": "http://ex.org/s",
           "p": [{"@id": "http://ex.org/o"}]}]})"},
      {false, R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": ["x"]}})", ctx, off,
       R"({"@context": {"p": "http://ex.org/p", "q": "http://ex.org/q"},
           "@graph": [{"@id": "http://ex.org/s", "p": [{"@list": ["x"]}]}]})"},
  };
  Session session;
  for (const Case& c : cases) {
    const Json document = parse(c.document);
    const Json given = parse(c.context_or_frame);
    // The options come from JSON text so that the names callers write, compactArrays and
    // omitGraph, are covered along with their effect. "{}" stands for the defaults.
    const JsonLdOptions options = read_jsonld_options(parse(c.options));
    for (Engine engine : kEngines) {
      const std::string what = std::string(c.document) + " " + c.context_or_frame + " " +
                               c.options + " (" + name(engine) + ")";
      // Both calls give the same result type, so one variable can hold either; the conditional
      // evaluates just the chosen one. The row's context or frame is passed on unchanged in both
      // cases.
      auto out = c.frame ? operations::frame(document, given, options, session, engine)
                         : operations::flatten(document, given, options, session, engine);
      ASSERT_TRUE(out.ok()) << what << ": " << out.error().message();
      // The exact document matters here, since a dropped array would leave the statements as they
      // are and a comparison by statements could not see it.
      EXPECT_TRUE(json::strict_equal(*out, parse(c.expected)))
          << what << "\n  got: " << json::to_string(*out);
    }
  }
}

// Splits N-Quads text into lines and sorts them, because the order in which an engine emits
// statements is not part of its answer. The search sits in the loop condition, so end is known to
// both the body and the step. For "b\na\n" the ends are 1 and 3, the pieces "b" and "a", and the
// result is a, b. Text after the last newline is not returned, which costs nothing as long as each
// statement ends with one.
std::vector<std::string> sorted_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A blank node label gets one new label, also where it names a property:
// flattening keeps the link between the property and the node, and so do
// the statements of generalized RDF.
TEST(EngineAnswers, ABlankNodeLabelNamingAPropertyIsRelabelledOnce) {
  // The label _:bprop is used both as a property and as a node in these documents. The flattened
  // texts name the new label outright, so a second label issued for the property shows at once.
  struct Case {
    const char* document;
    const char* flattened;
  };
  // In the first row flattening has to issue _:b0 for the label at its first appearance and use it
  // again for the value of q. If the key were copied as it stands, or given a label of its own,
  // the property and the node would no longer be the same thing. The other rows repeat this inside
  // a graph, across two nodes, among list items, through a term, and with the label used as a
  // type.
  const Case cases[] = {
      {R"({"@id": "http://ex.org/s", "_:bprop": 1, "http://ex.org/q": {"@id": "_:bprop"}})",
       R"([{"@id": "http://ex.org/s", "_:b0": [{"@value": 1}], "http://ex.org/q": [{"@id": "_:b0"}]}])"},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "_:bprop": 1,
           "http://ex.org/q": {"@id": "_:bprop"}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s", "_:b0": [{"@value": 1}],
           "http://ex.org/q": [{"@id": "_:b0"}]}]}])"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o", "_:bprop": 1},
           "http://ex.org/q": {"@id": "_:bprop"}})",
       R"([{"@id": "http://ex.org/o", "_:b0": [{"@value": 1}]}, {"@id": "http://ex.org/s",
           "http://ex.org/p": [{"@id": "http://ex.org/o"}], "http://ex.org/q": [{"@id": "_:b0"}]}])"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@id": "http://ex.org/o",
           "_:bprop": 1}, {"@id": "_:bprop"}]}})",
       R"([{"@id": "http://ex.org/o", "_:b0": [{"@value": 1}]}, {"@id": "http://ex.org/s",
           "http://ex.org/p": [{"@list": [{"@id": "http://ex.org/o"}, {"@id": "_:b0"}]}]}])"},
      {R"({"@context": {"bp": {"@id": "_:bprop", "@type": "@id"}}, "@id": "http://ex.org/s",
           "bp": "_:bprop"})",
       R"([{"@id": "http://ex.org/s", "_:b0": [{"@id": "_:b0"}]}])"},
      {R"({"@id": "http://ex.org/s", "@type": "_:bprop", "_:bprop": 1})",
       R"([{"@id": "http://ex.org/s", "@type": ["_:b0"], "_:b0": [{"@value": 1}]}])"},
  };
  Session session;
  // Plain RDF has no blank node in the place of a predicate, so toRdf would leave those statements
  // out and the link could not be seen. Generalized RDF keeps them. The text format gives N-Quads
  // that can be split into lines.
  JsonLdOptions generalized = read_jsonld_options(
      parse(R"({"format": "application/n-quads", "produceGeneralizedRdf": true})"));
  for (const Case& c : cases) {
    const Json document = parse(c.document);
    // Reset for each document; it holds the first engine's lines for the second to be compared
    // with.
    std::optional<std::vector<std::string>> statements;
    for (Engine engine : kEngines) {
      const std::string what = std::string(c.document) + " (" + name(engine) + ")";
      auto flat = operations::flatten(document, std::nullopt, {}, session, engine);
      ASSERT_TRUE(flat.ok()) << what << ": " << flat.error().message();
      EXPECT_TRUE(json::strict_equal(*flat, parse(c.flattened)))
          << what << "\n  got: " << json::to_string(*flat);
      // The lines are compared as they are, with no canonicalization between. The test can do that
      // because the engines are expected to issue the same labels, and it would fail if one of
      // them numbered the blank nodes in another order.
      auto rdf = operations::to_rdf(document, generalized, session, engine);
      // The check for a string comes before get<std::string>() since toRdf can also return a
      // structured dataset; the text form depends on the format set in the options.
      ASSERT_TRUE(rdf.ok() && rdf->is_string()) << what;
      std::vector<std::string> lines = sorted_lines(rdf->get<std::string>());
      if (!statements)
        statements = lines;
      else
        EXPECT_EQ(lines, *statements) << what;
    }
  }
}

// Both engines issue blank node labels in one order: a node's blank types
// before the node unless its container labelled it, then its reverse items,
// then its properties in byte order of their IRIs.
TEST(EngineAnswers, FlatteningIssuesBlankNodeLabelsInOneOrder) {
  // In the first row the type gets b0 and the node b1. Under a property it is the other way round:
  // the property has to refer to the node, so x is labelled before its type. A list item follows
  // the first pattern again. In the row with swapped terms the order goes by IRI, not by term: b
  // stands for /a and comes first, so y gets b0 and x gets b1.
  const Flattened cases[] = {
      {R"({"@id": "_:a", "@type": "_:t"})", R"([{"@id": "_:b1", "@type": ["_:b0"]}])"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/a": {"@id": "_:x", "@type": "_:t"}})",
       R"([{"@id": "_:b0", "@type": ["_:b1"]},
           {"@id": "http://ex.org/s", "http://ex.org/a": [{"@id": "_:b0"}]}])"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/a": {"@list": [{"@id": "_:x", "@type": "_:t"}]}})",
       R"([{"@id": "_:b1", "@type": ["_:b0"]},
           {"@id": "http://ex.org/s", "http://ex.org/a": [{"@list": [{"@id": "_:b1"}]}]}])"},
      {R"({"@id": "http://ex.org/s", "@reverse": {"http://ex.org/p": {"@id": "_:r"}},
           "http://ex.org/a": {"@id": "_:x"}})",
       R"([{"@id": "_:b0", "http://ex.org/p": [{"@id": "http://ex.org/s"}]},
           {"@id": "http://ex.org/s", "http://ex.org/a": [{"@id": "_:b1"}]}])"},
      {R"({"@context": {"b": "http://ex.org/a", "a": "http://ex.org/z"},
           "@id": "http://ex.org/s", "a": {"@id": "_:x"}, "b": {"@id": "_:y"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/a": [{"@id": "_:b0"}],
           "http://ex.org/z": [{"@id": "_:b1"}]}])"},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "_:a", "@type": "_:t",
           "http://ex.org/z": {"@id": "_:x"}, "_:p": {"@id": "_:y"}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "_:b1", "@type": ["_:b0"],
           "_:b2": [{"@id": "_:b3"}], "http://ex.org/z": [{"@id": "_:b4"}]}]}])"},
  };
  // The last row combines the rules: the type is b0, the node b1, the blank property b2 with its
  // value b3, and z's value b4. "_:p" comes before the IRI because an underscore sorts below the
  // letter h. Since labels are compared literally, a change in the order of any of these visits
  // shows up as renumbering even where the graph is equivalent.
  expect_flattened(cases);
}

// Framing writes null only for its own defaults (a "@default" of "@null", or
// none): a string "@null" of the data stays a string and a "@json" literal
// stays the JSON value it was, nulls and "@null" strings included. Framed
// with the document's own context, the output is the document again.
TEST(EngineAnswers, FramingChangesNoDataValue) {
  // The framed text is exact and shared by both engines. A comparison of statements alone would
  // miss a string turned into null, for example, where the property states nothing in either form.
  struct Case {
    const char* document;
    const char* frame;
    const char* framed;
  };
  // Two texts that look alike have to be kept apart: "@null" as a marker in a frame's "@default",
  // and "@null" as a string of the data. In the fourth row name is data; it carries no language,
  // and the frame's context has a default one, so it is written as a value object, because a bare
  // string would come back tagged. In the same row p and q are absent from the data and become
  // null, and s, a "@set" term, becomes an empty array.
  const Case cases[] = {
      {R"({"@context": {"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json"}},
           "@id": "http://ex.org/s", "j": {"z": [1, true, null, "@null"], "s": "@null"},
           "name": "@null"})",
       R"({"@context": {"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json"}}})",
       R"({"@context": {"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json"}},
           "@id": "http://ex.org/s", "j": {"z": [1, true, null, "@null"], "s": "@null"},
           "name": "@null"})"},
      // Several literals under a "@set" term, one of them null.
      {R"({"@context": {"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json",
           "@container": "@set"}}, "@id": "http://ex.org/s", "j": [[null], null, {"a": [null, "@null"]}]})",
       R"({"@context": {"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json",
           "@container": "@set"}}, "@id": "http://ex.org/s"})",
       R"({"@context": {"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json",
           "@container": "@set"}}, "@id": "http://ex.org/s", "j": [[null], null, {"a": [null, "@null"]}]})"},
      // Under the default language, a term without one, in an array.
      {R"({"@context": {"@vocab": "http://ex.org/", "@language": "en", "plain": {"@id": "http://ex.org/plain",
           "@language": null}}, "@id": "http://ex.org/s", "name": "@null", "tags": ["@null", "a"],
           "plain": "@null"})",
       R"({"@context": {"@vocab": "http://ex.org/", "@language": "en", "plain": {"@id": "http://ex.org/plain",
           "@language": null}}, "@id": "http://ex.org/s"})",
       R"({"@context": {"@vocab": "http://ex.org/", "@language": "en", "plain": {"@id": "http://ex.org/plain",
           "@language": null}}, "@id": "http://ex.org/s", "name": "@null", "plain": "@null",
           "tags": ["@null", "a"]})"},
      // The frame's own markers, next to a data "@null": plain, typed, under a
      // default language and a "@set" term (an empty array there).
      {R"({"@context": {"@vocab": "http://ex.org/"}, "@id": "http://ex.org/s", "name": "@null"})",
       R"({"@context": {"@vocab": "http://ex.org/", "@language": "en", "t": {"@id": "http://ex.org/t",
           "@type": "http://ex.org/T"}, "s": {"@id": "http://ex.org/set", "@container": "@set"}},
           "@id": "http://ex.org/s", "p": {"@default": "@null"}, "q": {}, "t": {"@default": "@null"},
           "s": {"@default": "@null"}})",
       R"({"@context": {"@vocab": "http://ex.org/", "@language": "en", "t": {"@id": "http://ex.org/t",
           "@type": "http://ex.org/T"}, "s": {"@id": "http://ex.org/set", "@container": "@set"}},
           "@id": "http://ex.org/s", "name": {"@value": "@null"}, "p": null, "q": null, "s": [],
           "t": null})"},
      // Null under a JSON literal term is a literal: the marker (given,
      // implied, as the only item; a "@set" term; a type's scoped context)
      // is written by the IRI, which reads as no statement.
      {R"({"@context": {"@vocab": "http://ex.org/", "q": {"@id": "http://ex.org/q", "@type": "@json"},
           "js": {"@id": "http://ex.org/js", "@type": "@json", "@container": "@set"},
           "T": {"@context": {"k": {"@id": "http://ex.org/k", "@type": "@json"}}}},
           "@id": "http://ex.org/s", "@type": "T"})",
       R"({"@context": {"@vocab": "http://ex.org/", "q": {"@id": "http://ex.org/q", "@type": "@json"},
           "js": {"@id": "http://ex.org/js", "@type": "@json", "@container": "@set"},
           "T": {"@context": {"k": {"@id": "http://ex.org/k", "@type": "@json"}}}},
           "@type": "T", "q": {"@default": "@null"}, "js": {}, "k": {"@default": ["@null"]}})",
       R"({"@context": {"@vocab": "http://ex.org/", "q": {"@id": "http://ex.org/q", "@type": "@json"},
           "js": {"@id": "http://ex.org/js", "@type": "@json", "@container": "@set"},
           "T": {"@context": {"k": {"@id": "http://ex.org/k", "@type": "@json"}}}},
           "@id": "http://ex.org/s", "@type": "T", "http://ex.org/q": null, "http://ex.org/js": null,
           "http://ex.org/k": null})"},
      // A frame's entries reach no value or list object: their keys are no properties.
      {R"({"@context": {"@vocab": "http://ex.org/"}, "@id": "http://ex.org/s", "@type": "T",
           "n": {"@value": "x", "@language": "en"}, "l": {"@list": ["a"]}})",
       R"({"@context": {"@vocab": "http://ex.org/"}, "@type": "T", "n": {"r": {}}, "l": {"r": {}}})",
       R"({"@context": {"@vocab": "http://ex.org/"}, "@id": "http://ex.org/s", "@type": "T",
           "l": {"@list": ["a"]}, "n": {"@value": "x", "@language": "en"}})"},
  };
  Session session;
  for (const Case& c : cases) {
    const Json document = parse(c.document);
    // Nulls written for absent properties state nothing, so the framed output has to state
    // precisely what the document did, although it may have more members. The reference is taken
    // once, on the first engine, and both engines' outputs are read against it.
    const std::string statements = canonical(document, {}, session, Engine::First);
    for (Engine engine : kEngines) {
      const std::string what = std::string(c.document) + " (" + name(engine) + ")";
      // Frame and document mostly share one context, which makes the output directly comparable
      // with the source. Where the contexts differ, the difference is what is being tested.
      auto out = operations::frame(document, parse(c.frame), {}, session, engine);
      ASSERT_TRUE(out.ok()) << what << ": " << out.error().message();
      // The last row relies on this comparison. Its frame asks for a property r below a value
      // object and a list object. Had the frame's entry been added there, the output would hold a
      // value object with a property, which is no valid JSON-LD.
      EXPECT_TRUE(json::strict_equal(*out, parse(c.framed)))
          << what << "\n  framed: " << json::to_string(*out);
      // Read again, the output states what the document states.
      EXPECT_EQ(canonical(*out, {}, session, engine), statements)
          << what << "\n  framed: " << json::to_string(*out);
    }
  }
}

// A frame's "@default" is data: a value object, a typed value, a list or a
// node is written as the document would write it, and the output reads
// back as the document's statements and the default's.
TEST(EngineAnswers, AFramesDefaultIsWrittenAsData) {
  // Just the part that varies is listed: the frame's entry for q and the text expected for q. The
  // rest of the frame and of the output is assembled in the loop, so the rows stay short and the
  // fixed parts cannot drift apart.
  struct Case {
    const char* property_frame;  // the frame's "q"
    const char* framed_q;
    const char* same_statements_as;
  };
  // In each row the default is something more than a plain string: a tagged value, a typed value,
  // a mixed array, a list, a node with a tagged property. It has to come out in the same form it
  // went in. Were the tag of "d" lost on the way, the output would still look reasonable, but it
  // would state an untagged string.
  const Case cases[] = {
      {R"({"@default": {"@value": "d", "@language": "en"}})",
       R"({"@value": "d", "@language": "en"})",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "http://ex.org/q": {"@value": "d", "@language": "en"}})"},
      {R"({"@default": {"@value": "5", "@type": "http://www.w3.org/2001/XMLSchema#integer"}})",
       R"({"@value": "5", "@type": "http://www.w3.org/2001/XMLSchema#integer"})",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "http://ex.org/q": {"@value": "5", "@type": "http://www.w3.org/2001/XMLSchema#integer"}})"},
      {R"({"@default": [{"@value": "d", "@language": "en"}, "e"]})",
       R"([{"@value": "d", "@language": "en"}, "e"])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "http://ex.org/q": [{"@value": "d", "@language": "en"}, "e"]})"},
      {R"({"@default": {"@list": ["a", {"@value": "b", "@language": "en"}]}})",
       R"({"@list": ["a", {"@value": "b", "@language": "en"}]})",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "http://ex.org/q": {"@list": ["a", {"@value": "b", "@language": "en"}]}})"},
      {R"({"@default": {"@id": "http://ex.org/o", "r": {"@value": "v", "@language": "en"}}})",
       R"({"@id": "http://ex.org/o", "r": {"@value": "v", "@language": "en"}})",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "http://ex.org/q": {"@id": "http://ex.org/o", "http://ex.org/r": {"@value": "v", "@language": "en"}}})"},
  };
  const char* context = R"({"@vocab": "http://ex.org/"})";
  // The node has no q at all. That is the situation in which a frame's default is used, so
  // whatever appears under q in the output comes from the frame.
  const Json document = parse(R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T"})");
  Session session;
  for (const Case& c : cases) {
    // The frame selects by type alone. The context and the entry for q are added as parsed values
    // and not pasted into the text, which keeps the rows free of escaping.
    Json frame = parse(R"({"@type": "http://ex.org/T"})");
    frame["@context"] = parse(context);
    frame["q"] = parse(c.property_frame);
    // The expected type is the short T, because the frame's vocabulary covers the type's IRI and
    // compaction strips it, while the "@id" stays whole since a vocabulary does not apply to
    // identifiers.
    Json expected = parse(R"({"@id": "http://ex.org/s", "@type": "T"})");
    expected["@context"] = parse(context);
    expected["q"] = parse(c.framed_q);
    // The reference includes the default as a statement. This differs from the neighbouring
    // framing tests, where the output must state what the input states: here the frame adds data,
    // and the added part has to be read back too.
    const std::string statements =
        canonical(parse(c.same_statements_as), {}, session, Engine::First);
    for (Engine engine : kEngines) {
      const std::string what = std::string(c.property_frame) + " (" + name(engine) + ")";
      auto out = operations::frame(document, frame, {}, session, engine);
      ASSERT_TRUE(out.ok()) << what << ": " << out.error().message();
      EXPECT_TRUE(json::strict_equal(*out, expected))
          << what << "\n  framed: " << json::to_string(*out);
      EXPECT_EQ(canonical(*out, {}, session, engine), statements)
          << what << "\n  framed: " << json::to_string(*out);
    }
  }
}

// Native framing writes each graph once, where a node names it, and with
// its name wherever anything else names it too: read again, the output
// states what the document states, graph names included. (The first engine
// frames the merged graph, as JSON-LD 1.1 Framing does for a frame without
// "@graph".)
TEST(EngineAnswers, NativeFramingWritesEachGraphOnce) {
  // A null framed text marks rows where just the reading back is checked. Those are mostly shapes
  // such as graphs that name each other, where the exact nesting matters less than that nothing is
  // lost or doubled.
  struct Case {
    const char* document;
    const char* frame;
    const char* framed;  // nullptr: read back only
  };
  // In the first row the "_:b1" under g is the label of the node inside the graph and not the
  // graph's name. When two nodes refer to one graph, its contents appear once. With a plain
  // property they stand at the first reference, and the second has the bare name. With g as a
  // "@graph" term the references are written under the full IRI, and the contents go into
  // "@included" beside the first.
  const Case cases[] = {
      // A blank graph under the term naming it, with a frame matching every node.
      {R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}, "@id": "http://ex.org/s", "g": {"p": "v"}})",
       R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}})",
       R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}, "@id": "http://ex.org/s", "g": {"@id": "_:b1", "p": "v"}})"},
      {R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}, "@id": "http://ex.org/s", "g": {"p": "v"}})",
       "{}", nullptr},
      // A graph in a graph, as a presentation's credential holds its proof.
      {R"({"@context": {"@vocab": "http://ex.org/", "vc": {"@id": "http://ex.org/vc",
           "@container": "@graph"}, "proof": {"@id": "http://ex.org/proof", "@container": "@graph"}},
           "@id": "http://ex.org/vp", "vc": {"@id": "http://ex.org/vc1", "proof": {"v": "z"}}})",
       R"({"@context": {"@vocab": "http://ex.org/", "vc": {"@id": "http://ex.org/vc",
           "@container": "@graph"}, "proof": {"@id": "http://ex.org/proof", "@container": "@graph"}}})",
       R"({"@context": {"@vocab": "http://ex.org/", "vc": {"@id": "http://ex.org/vc",
           "@container": "@graph"}, "proof": {"@id": "http://ex.org/proof", "@container": "@graph"}},
           "@id": "http://ex.org/vp", "vc": {"@id": "http://ex.org/vc1",
           "proof": {"@id": "_:b2", "v": "z"}}})"},
      {R"({"@context": {"@vocab": "http://ex.org/", "vc": {"@id": "http://ex.org/vc",
           "@container": "@graph"}, "proof": {"@id": "http://ex.org/proof", "@container": "@graph"}},
           "@id": "http://ex.org/vp", "@type": "P", "vc": [{"@id": "http://ex.org/vc1",
           "proof": {"v": "z"}}, {"@id": "http://ex.org/vc2", "proof": {"v": "y"}}], "proof": {"v": "x"}})",
       R"({"@context": {"@vocab": "http://ex.org/", "vc": {"@id": "http://ex.org/vc",
           "@container": "@graph"}, "proof": {"@id": "http://ex.org/proof", "@container": "@graph"}},
           "@type": "P"})",
       nullptr},
      // A graph two nodes name: written once, its name beside the first (a
      // "@graph" term would read a name there as one more graph).
      {R"({"@graph": [{"@id": "http://ex.org/s1", "http://ex.org/g": {"@id": "_:G"}},
           {"@id": "http://ex.org/s2", "http://ex.org/g": {"@id": "_:G"}},
           {"@id": "_:G", "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}}]})",
       R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}})",
       R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}, "@graph": [{"@id": "http://ex.org/s1",
           "http://ex.org/g": {"@id": "_:b0"}, "@included": {"@id": "_:b0",
           "@graph": {"@id": "http://ex.org/a", "p": "v"}}},
           {"@id": "http://ex.org/s2", "http://ex.org/g": {"@id": "_:b0"}}]})"},
      {R"({"@graph": [{"@id": "http://ex.org/s1", "http://ex.org/g": {"@id": "_:G"}},
           {"@id": "http://ex.org/s2", "http://ex.org/g": {"@id": "_:G"}},
           {"@id": "_:G", "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}}]})",
       "{}",
       R"({"@graph": [{"@id": "http://ex.org/s1", "http://ex.org/g": {"@id": "_:b0",
           "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}}},
           {"@id": "http://ex.org/s2", "http://ex.org/g": {"@id": "_:b0"}}]})"},
      // An IRI-named graph under a plain term and under a "@graph" term.
      {R"({"@id": "http://ex.org/s", "http://ex.org/r": {"@id": "http://ex.org/G",
           "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}}})",
       "{}",
       R"({"@id": "http://ex.org/s", "http://ex.org/r": {"@id": "http://ex.org/G",
           "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/g": {"@id": "http://ex.org/G",
           "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}}})",
       R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}})",
       nullptr},
      // Graphs no node names stand at the top, once.
      {R"({"@context": {"@vocab": "http://ex.org/"}, "@graph": [{"@id": "http://ex.org/s", "p": "x"},
           {"@id": "http://ex.org/G", "@graph": {"@id": "http://ex.org/a", "p": "v"}},
           {"@graph": {"@id": "http://ex.org/b", "p": "w"}}]})",
       R"({"@context": {"@vocab": "http://ex.org/"}})",
       R"({"@context": {"@vocab": "http://ex.org/"}, "@graph": [
           {"@graph": [{"@id": "http://ex.org/b", "p": "w"}]},
           {"@id": "http://ex.org/G", "@graph": [{"@id": "http://ex.org/a", "p": "v"}]},
           {"@id": "http://ex.org/s", "p": "x"}]})"},
      // A graph node with statements of its own; an identifier in two graphs.
      {R"({"@id": "http://ex.org/s", "http://ex.org/r": {"@id": "_:p", "@type": "http://ex.org/T",
           "http://ex.org/q": "1", "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}}})",
       "{}", nullptr},
      {R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}, "@id": "http://ex.org/s", "p": {"@id": "http://ex.org/a", "q": "1"},
           "g": {"@id": "http://ex.org/a", "q": "2"}})",
       R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}})",
       R"({"@context": {"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g",
           "@container": "@graph"}}, "@graph": [{"@id": "http://ex.org/a", "q": "1"},
           {"@id": "http://ex.org/s", "p": {"@id": "http://ex.org/a", "q": "1"},
           "g": {"@id": "http://ex.org/a", "q": "2"}}]})"},
      // Graphs naming themselves or each other; a member naming its graph.
      {R"({"@id": "http://ex.org/G", "@graph": {"@id": "http://ex.org/G", "http://ex.org/p": "v"}})",
       "{}", nullptr},
      {R"({"@id": "http://ex.org/G", "@graph": {"@id": "http://ex.org/H",
           "@graph": {"@id": "http://ex.org/G", "http://ex.org/p": "v"}}})",
       "{}", nullptr},
      {R"({"@id": "_:G", "@graph": {"@id": "http://ex.org/a", "http://ex.org/r": {"@id": "_:G"}}})",
       "{}", nullptr},
      // A blank graph name used as a type; a reference kept by "@embed".
      {R"({"@graph": [{"@id": "http://ex.org/s", "@type": "_:G"},
           {"@id": "_:G", "@graph": {"@id": "http://ex.org/a", "http://ex.org/p": "v"}}]})",
       "{}", nullptr},
      {R"({"@id": "http://ex.org/s", "http://ex.org/g": {"@graph": {"@id": "http://ex.org/a",
           "http://ex.org/p": "v"}}})",
       R"({"http://ex.org/g": {"@embed": "@never"}})", nullptr},
  };
  Session session;
  for (const Case& c : cases) {
    const Json document = parse(c.document);
    const std::string what = std::string(c.document) + " " + c.frame;
    // Graph names are part of each quad, so this comparison notices a statement that has moved to
    // another graph. The row with a in two graphs depends on it: q is "1" in the default graph and
    // "2" in the named one, and merging the two nodes would give both values in one place.
    const std::string statements = canonical(document, {}, session, Engine::First);
    // The second engine alone does the framing here, because the first follows the merged-graph
    // rule and would give other documents.
    auto out = operations::frame(document, parse(c.frame), {}, session, Engine::Second);
    ASSERT_TRUE(out.ok()) << what << ": " << out.error().message();
    if (c.framed) {
      EXPECT_TRUE(json::strict_equal(*out, parse(c.framed)))
          << what << "\n  framed: " << json::to_string(*out);
    }
    // Both engines read the output back. The document was written by one of them, so the other
    // serves as an independent reader and would not share a misreading with the writer.
    for (Engine engine : kEngines)
      EXPECT_EQ(canonical(*out, {}, session, engine), statements)
          << what << " (" << name(engine) << ")\n  framed: " << json::to_string(*out);
  }
}

// Framing holds a list in a list as flattening does: without the inner
// list's "@index" (a value in it keeps its own), at any depth.
TEST(EngineAnswers, FramingDropsTheIndexOfAListInAList) {
  struct Case {
    const char* document;
    const char* framed;
  };
  // The first row loses the inner index x, and the second loses x and y at two depths. In the
  // third, x goes with the list it stood on while v stays, because it belongs to a value inside.
  // The fourth row shows that an index on the outer list is not kept either. The last row reaches
  // the same shape through a term with a "@list" container.
  const Case cases[] = {
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": {"@list": true, "@index": "x"}}})",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@list": [true]}]}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@list": [{"@list": ["a"],
           "@index": "y"}], "@index": "x"}]}})",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@list": [{"@list": ["a"]}]}]}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@list": [{"@value": "a",
           "@index": "v"}], "@index": "x"}]}})",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@list": [{"@value": "a",
           "@index": "v"}]}]}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": ["a"], "@index": "x"}})",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": ["a"]}})"},
      {R"({"@context": {"l": {"@id": "http://ex.org/p", "@container": "@list"}},
           "@id": "http://ex.org/s", "l": [{"@list": ["a"], "@index": "x"}]})",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@list": ["a"]}]}})"},
  };
  Session session;
  // The frame selects the one subject by its identifier and has no context, so the output keeps
  // full IRIs and each row's expected text can be compared as it stands.
  const Json frame = parse(R"({"@id": "http://ex.org/s"})");
  for (const Case& c : cases) {
    for (Engine engine : kEngines) {
      auto out = operations::frame(parse(c.document), frame, {}, session, engine);
      ASSERT_TRUE(out.ok()) << c.document << ": " << out.error().message();
      // An index makes no statement, so comparing canonical N-Quads would prove nothing in this
      // test. The exact document has to be compared.
      EXPECT_TRUE(json::strict_equal(*out, parse(c.framed)))
          << c.document << " (" << name(engine) << ")\n  got: " << json::to_string(*out);
    }
  }
}

// A keyword-like type expands to null: it names nothing, and the node keeps
// its other types and statements.
TEST(EngineAnswers, AKeywordLikeTypeNamesNothing) {
  struct Case {
    const char* document;
    const char* same_statements_as;
  };
  // Each document is paired with the same one after the keyword-like type has been taken out. In
  // the second row the type stands beside a real one, which has to survive. In the others it
  // stands alone, and the node still keeps its property, whether it is at the top, under a
  // property or inside a named graph.
  const Case cases[] = {
      {R"({"@type": "@ignoreMe", "http://ex.org/p": "v"})", R"({"http://ex.org/p": "v"})"},
      {R"({"@id": "http://ex.org/s", "@type": ["@ignoreMe", "http://ex.org/T"]})",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T"})"},
      {R"({"http://ex.org/p": {"@type": "@ignoreMe", "http://ex.org/q": "v"}})",
       R"({"http://ex.org/p": {"http://ex.org/q": "v"}})"},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "@type": "@foo.bar",
           "http://ex.org/q": "v"}})",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/q": "v"}})"},
  };
  Session session;
  for (const Case& c : cases) {
    // The expected statements are computed from the paired document, so the table has no N-Quads
    // to maintain by hand. The price is that both sides pass through the same reader; the exact
    // expansions in the test on types that name nothing cover the other side.
    const std::string statements =
        canonical(parse(c.same_statements_as), {}, session, Engine::First);
    for (Engine engine : kEngines)
      EXPECT_EQ(canonical(parse(c.document), {}, session, engine), statements)
          << c.document << " (" << name(engine) << ")";
  }
}

// Compacted and framed with the document's own context, on both engines,
// the output reads back as the document's statements.
void expect_compacted_and_framed_read_back(const char* document, const char* context,
                                           const Session& session) {
  // Takes the context as bare text, without an outer "@context" member, because it goes to compact
  // as it is and is put under that key for the frame. Both forms of output are read back and
  // compared with the input's statements; the outputs themselves are not compared between engines,
  // since layout may differ.
  const Json input = parse(document);
  // Holding nothing but a context, the frame sets no condition on the nodes. A statement missing
  // from the framed output is then a loss and not a matter of selection.
  Json frame = Json::object();
  frame["@context"] = parse(context);
  // Uses the first engine and default options, as do the read-backs below; a document passed in
  // must therefore not depend on a base option.
  const std::string statements = canonical(input, {}, session, Engine::First);
  for (Engine engine : kEngines) {
    const std::string what = std::string(document) + " (" + name(engine) + ")";
    auto compacted = operations::compact(input, parse(context), {}, session, engine);
    ASSERT_TRUE(compacted.ok()) << what << ": " << compacted.error().message();
    EXPECT_EQ(canonical(*compacted, {}, session, engine), statements)
        << what << "\n  compacted: " << json::to_string(*compacted);
    auto framed = operations::frame(input, frame, {}, session, engine);
    ASSERT_TRUE(framed.ok()) << what << ": " << framed.error().message();
    EXPECT_EQ(canonical(*framed, {}, session, engine), statements)
        << what << "\n  framed: " << json::to_string(*framed);
  }
}

// A type that expands to null (a term mapped to null, a keyword-like text)
// names nothing: expansion leaves it out, the "@type" entry stays (empty
// when nothing is left), and every written form reads back. A value object
// needs a datatype IRI, so one typed so is refused.
TEST(EngineAnswers, ATypeThatNamesNothingIsLeftOut) {
  // In this context N is a term mapped to null, so as a type it names nothing, and the vocabulary
  // does not turn it into an IRI either. The two contexts after it add a type map and an alias of
  // "@type", each for the rows that need it.
  const char* nulled = R"({"@vocab": "http://ex.org/", "N": null})";
  const char* type_map = R"({"@vocab": "http://ex.org/", "N": null,
      "tm": {"@id": "http://ex.org/tm", "@container": "@type"}})";
  const char* aliased = R"({"@vocab": "http://ex.org/", "N": null, "ty": "@type"})";
  // The form left behind depends on where the type was. Beside T, the nameless type disappears and
  // one entry remains. Alone, it leaves "@type": [], which is still an entry of the node. In the
  // type map the key N likewise leaves an empty array on its item while the key T adds its type.
  // None of these empty entries makes a statement, so the plain documents omit them.
  const Row rows[] = {
      {R"({"@context": {"@vocab": "http://ex.org/", "N": null}, "@id": "http://ex.org/s",
           "@type": ["T", "N"]})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T"})", nulled},
      {R"({"@context": {"@vocab": "http://ex.org/"}, "@id": "http://ex.org/s",
           "@type": ["@ignoreMe", "T", "@foo"]})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T"})", nulled},
      // Under a property, in a graph, in a list, and beside an alias of "@type".
      {R"({"@context": {"@vocab": "http://ex.org/", "N": null}, "@id": "http://ex.org/s",
           "p": {"@id": "http://ex.org/o", "@type": ["N", "T"], "q": "v"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T"], "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o",
           "@type": "http://ex.org/T", "http://ex.org/q": "v"}})",
       nulled},
      {R"({"@context": {"@vocab": "http://ex.org/", "N": null}, "@id": "http://ex.org/g",
           "@graph": {"@id": "http://ex.org/s", "@type": ["T", "N"], "q": "v"}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "@type": ["http://ex.org/T"], "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "@type": "http://ex.org/T", "http://ex.org/q": "v"}})",
       nulled},
      {R"({"@context": {"@vocab": "http://ex.org/", "N": null}, "@id": "http://ex.org/s",
           "p": {"@list": [{"@id": "http://ex.org/o", "@type": ["N", "T"]}]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@list": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T"]}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@list": [{"@id": "http://ex.org/o",
           "@type": "http://ex.org/T"}]}})",
       nulled},
      {R"({"@context": {"@vocab": "http://ex.org/", "N": null, "ty": "@type"},
           "@id": "http://ex.org/s", "ty": "N", "@type": ["T", "N"]})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T"})", aliased},
      // Mapped to null by a scoped context: a propagated type-scoped one, a property's.
      {R"({"@context": {"@vocab": "http://ex.org/", "T": {"@id": "http://ex.org/T",
           "@context": {"@propagate": true, "N": null}}}, "@id": "http://ex.org/s", "@type": "T",
           "p": {"@id": "http://ex.org/o", "@type": ["N", "U"]}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"], "http://ex.org/p": [
           {"@id": "http://ex.org/o", "@type": ["http://ex.org/U"]}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/p":
           {"@id": "http://ex.org/o", "@type": "http://ex.org/U"}})",
       R"({"@vocab": "http://ex.org/", "T": {"@id": "http://ex.org/T",
           "@context": {"@propagate": true, "N": null}}})"},
      {R"({"@context": {"@vocab": "http://ex.org/", "p": {"@id": "http://ex.org/p",
           "@context": {"N": null}}}, "@id": "http://ex.org/s",
           "p": {"@id": "http://ex.org/o", "@type": ["N", "U"]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/U"]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o",
           "@type": "http://ex.org/U"}})",
       R"({"@vocab": "http://ex.org/", "p": {"@id": "http://ex.org/p", "@context": {"N": null}}})"},
      // A type map key that names nothing adds no type; the item is typed "@none".
      {R"({"@context": {"@vocab": "http://ex.org/", "N": null,
           "tm": {"@id": "http://ex.org/tm", "@container": "@type"}}, "@id": "http://ex.org/s",
           "tm": {"N": {"@id": "http://ex.org/o", "q": "v"}, "T": {"@id": "http://ex.org/o2"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/tm": [{"@id": "http://ex.org/o",
           "http://ex.org/q": [{"@value": "v"}], "@type": []},
           {"@id": "http://ex.org/o2", "@type": ["http://ex.org/T"]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/tm": [{"@id": "http://ex.org/o",
           "http://ex.org/q": "v"}, {"@id": "http://ex.org/o2", "@type": "http://ex.org/T"}]})",
       type_map},
      // Alone: an empty entry, which compaction writes by each engine's rule.
      {R"({"@context": {"@vocab": "http://ex.org/", "N": null}, "@id": "http://ex.org/s",
           "@type": "N", "q": "v"})",
       R"([{"@id": "http://ex.org/s", "@type": [], "http://ex.org/q": [{"@value": "v"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/q": "v"})"},
  };
  // Covers expansion, flattening and, for the rows with a context, compaction. The loop that
  // follows adds framing, which the helper does not do.
  expect_answers(rows);
  Session session;
  for (const Row& r : rows) {
    // Framing merges a named graph into the default one by its own rule.
    if (std::string_view(r.document).find("@graph") != std::string_view::npos) continue;
    // The row without a context of its own falls back to the shared one in which N is null. It was
    // left out of the comparison between engines because they write an empty type entry
    // differently, but the statements can be checked all the same.
    expect_compacted_and_framed_read_back(r.document, r.compacted_with ? r.compacted_with : nulled,
                                          session);
  }
  // In a frame it is a type no node has: the frame matches nothing.
  const Json document = parse(rows[0].document);
  // In a frame, a type is a condition. One that names nothing must not turn into no condition at
  // all, or the frame would suddenly match every node and hand out data that was not asked for.
  for (Engine engine : kEngines) {
    for (const char* types : {R"("N")", R"(["N"])"}) {
      // Built as text because the type differs in form, a string in one round and an array in the
      // other, and both have to behave alike. The temporary string lives until the end of the full
      // expression, so passing its c_str() to parse is fine.
      Json frame = parse(
          (std::string(R"({"@context": )") + nulled + R"(, "@type": )" + types + "}").c_str());
      auto framed = operations::frame(document, frame, {}, session, engine);
      ASSERT_TRUE(framed.ok()) << name(engine) << ": " << framed.error().message();
      // Empty N-Quads mean that no node was selected. The rest of the document, such as its
      // context, is left open.
      EXPECT_EQ(canonical(*framed, {}, session, engine), "")
          << types << " (" << name(engine) << ")\n  framed: " << json::to_string(*framed);
    }
  }
  // A value object is stricter than a node: its type is the datatype of the literal. Leaving out
  // one that names nothing would silently change the literal into a plain string, so the whole
  // document is refused instead.
  const Refusal refused[] = {
      {R"({"@context": {"N": null}, "http://ex.org/p": {"@value": "x", "@type": "N"}})",
       ErrorCode::InvalidTypedValue},
      {R"({"http://ex.org/p": {"@value": "x", "@type": "@ignoreMe"}})",
       ErrorCode::InvalidTypedValue},
  };
  expect_expansion_refused(refused);
}

// A keyword-like map key ("@ignoreMe") is still the key: an "@id" map gives
// "@id": null (a node that names nothing), an index map keeps it as the index.
TEST(EngineAnswers, KeywordLikeMapKeys) {
  // The container decides what the odd key becomes. In an "@id" map it is an identifier and
  // expands to null, unless the item has an "@id" of its own, which wins, as with x in the third
  // row. In an "@index" map it is mere text and is kept as the index. With a property named as the
  // index, the key becomes the value of that property, "@ignoreMe", and so makes a statement.
  const Row rows[] = {
      {R"({"@context": {"g": {"@id": "http://ex.org/p", "@container": "@id"}},
           "@id": "http://ex.org/s", "g": {"@ignoreMe": {"http://ex.org/q": "v"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": null,
           "http://ex.org/q": [{"@value": "v"}]}]}])",
       "{}"},
      {R"({"@context": {"g": {"@id": "http://ex.org/p", "@container": ["@graph", "@id"]}},
           "@id": "http://ex.org/s",
           "g": {"@ignoreMe": {"@id": "http://ex.org/x", "http://ex.org/q": "v"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": null, "@graph": [
           {"@id": "http://ex.org/x", "http://ex.org/q": [{"@value": "v"}]}]}]}])",
       "{}"},
      {R"({"@context": {"g": {"@id": "http://ex.org/p", "@container": "@id"}},
           "g": {"@ignoreMe": {"@id": "http://ex.org/x", "http://ex.org/q": "v"}}})",
       R"([{"http://ex.org/p": [{"@id": "http://ex.org/x", "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"http://ex.org/p": {"@id": "http://ex.org/x", "http://ex.org/q": "v"}})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/p", "@container": "@index"}},
           "@id": "http://ex.org/s", "g": {"@ignoreMe": "v"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "v", "@index": "@ignoreMe"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": "v"})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/p", "@container": ["@graph", "@index"]}},
           "@id": "http://ex.org/s", "g": {"@ignoreMe": {"@id": "http://ex.org/x",
           "http://ex.org/q": "v"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@index": "@ignoreMe", "@graph": [
           {"@id": "http://ex.org/x", "http://ex.org/q": [{"@value": "v"}]}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@graph": {"@id": "http://ex.org/x",
           "http://ex.org/q": "v"}}})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/p", "@container": "@index",
           "@index": "http://ex.org/i"}},
           "@id": "http://ex.org/s", "g": {"@ignoreMe": {"@id": "http://ex.org/x"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "http://ex.org/x",
           "http://ex.org/i": [{"@value": "@ignoreMe"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/x",
           "http://ex.org/i": "@ignoreMe"}})"},
  };
  // The plain documents follow from that. A nameless item takes its statements with it, so the
  // first two rows equal "{}". An index states nothing and is left out in the fourth and fifth
  // rows. The last one has to include the statement made from the key.
  expect_answers(rows);
}

// A node object's own "@language" and "@direction" stay on it; only a map
// holding "@language" and nothing else expands to nothing.
TEST(EngineAnswers, LanguageAndDirectionOfANodeObject) {
  // {"@language": "en"} alone expands to nothing, yet with a direction, an index or a property
  // beside it the node stays and keeps the language. {"@language": null} is different again: the
  // null entry is dropped and an empty node remains, which still counts as a value of p. In the
  // list, the item with a direction is kept and the one with just a language is gone, so one cell
  // is left.
  const Row rows[] = {
      {R"({"http://ex.org/p": {"@direction": "rtl"}})",
       R"([{"http://ex.org/p": [{"@direction": "rtl"}]}])", R"({"http://ex.org/p": {}})"},
      {R"({"http://ex.org/p": {"@language": "en"}})", "[]", "{}"},
      {R"({"http://ex.org/p": {"@language": "en", "@direction": "ltr"}})",
       R"([{"http://ex.org/p": [{"@language": "en", "@direction": "ltr"}]}])",
       R"({"http://ex.org/p": {}})"},
      {R"({"http://ex.org/p": {"@language": "EN", "http://ex.org/q": "x"}})",
       R"([{"http://ex.org/p": [{"@language": "en", "http://ex.org/q": [{"@value": "x"}]}]}])",
       R"({"http://ex.org/p": {"http://ex.org/q": "x"}})"},
      {R"({"http://ex.org/p": {"@language": "en", "@index": "i"}})",
       R"([{"http://ex.org/p": [{"@language": "en", "@index": "i"}]}])",
       R"({"http://ex.org/p": {}})"},
      {R"({"http://ex.org/p": {"@language": null}})", R"([{"http://ex.org/p": [{}]}])",
       R"({"http://ex.org/p": {}})"},
      {R"({"http://ex.org/p": {"@list": [{"@direction": "rtl"}, {"@language": "en"}]}})",
       R"([{"http://ex.org/p": [{"@list": [{"@direction": "rtl"}]}]}])",
       R"({"http://ex.org/p": {"@list": [{}]}})"},
      {R"({"@id": "http://ex.org/g", "@graph": [{"@direction": "rtl"}, {"@language": "en"}]})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@direction": "rtl"}]}])", "{}"},
      {R"({"@direction": "rtl"})", R"([{"@direction": "rtl"}])", "{}"},
      {R"({"@id": "http://ex.org/s", "@language": "en", "http://ex.org/q": "x"})",
       R"([{"@id": "http://ex.org/s", "@language": "en", "http://ex.org/q": [{"@value": "x"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/q": "x"})"},
  };
  // On a node object neither keyword makes a statement, which is why the plain documents have an
  // empty node or the bare properties. The row with "EN" also shows that the tag is lower-cased on
  // a node as it is on a value.
  expect_answers(rows);
}

// Compaction writes them back under the context's aliases.
TEST(EngineAnswers, CompactionKeepsANodeObjectsLanguageAndDirection) {
  // The aliases make the check sharper: the output has to use lang and dir, so an engine that
  // copied the two entries through without compacting their keys would fail.
  const Json context = parse(R"({"@vocab": "http://ex.org/", "lang": "@language",
                                 "dir": "@direction"})");
  const Json document = parse(
      R"({"http://ex.org/p": {"@language": "en", "@direction": "ltr", "http://ex.org/q": "x"}})");
  // The expected document is compared whole, because language and direction on a node leave no
  // trace in the statements; losing them could be seen in no other way here.
  Json expected = parse(R"({"p": {"lang": "en", "dir": "ltr", "q": "x"}})");
  expected["@context"] = context;
  Session session;
  for (Engine engine : kEngines) {
    auto out = operations::compact(document, context, {}, session, engine);
    ASSERT_TRUE(out.ok()) << name(engine) << ": " << out.error().message();
    EXPECT_TRUE(json::strict_equal(*out, expected))
        << name(engine) << ": " << json::to_string(*out);
  }
}

// Under JSON-LD 1.0 "@direction" is no keyword of a node object.
TEST(EngineAnswers, DirectionIsIgnoredUnderJsonLd10) {
  // The direction "up" is chosen with care. Under JSON-LD 1.1 it is an invalid base direction and
  // the document is refused, as the list of refusals shows. Here the entry is not looked at, so
  // even a bad value passes and leaves nothing behind.
  const Row rows[] = {
      {R"({"http://ex.org/p": {"@direction": "up", "http://ex.org/q": "x"}})",
       R"([{"http://ex.org/p": [{"http://ex.org/q": [{"@value": "x"}]}]}])",
       R"({"http://ex.org/p": {"http://ex.org/q": "x"}})"},
  };
  JsonLdOptions options;
  // The mode has to reach the reading back as well: canonical() copies it from these options,
  // otherwise the statements would be computed under the default rules and the document refused
  // there.
  options.processing_mode = "json-ld-1.0";
  expect_answers(rows, options);
}

// Included nodes expand as at the top: free-floating values and node
// references drop out; a single value that drops is no node object.
TEST(EngineAnswers, IncludedNodeReferences) {
  // A reference that holds nothing but its "@id" says nothing and drops out; with an "@index"
  // beside it, it is more than a reference and stays, although it still makes no statement. The
  // "@included" entry itself remains as an empty array when its contents have gone. In the last
  // row a string, a value and a list are in an array, where each may drop silently.
  const Row rows[] = {
      {R"({"@included": [{"@id": "http://ex.org/n"}]})", R"([{"@included": []}])", "{}"},
      {R"({"@included": [{"@id": "http://ex.org/n", "@index": "i"}]})",
       R"([{"@included": [{"@id": "http://ex.org/n", "@index": "i"}]}])", "{}"},
      {R"({"@included": [{"@id": "http://ex.org/n"}, {"@id": "http://ex.org/m", "http://ex.org/q": "v"}]})",
       R"([{"@included": [{"@id": "http://ex.org/m", "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/m", "http://ex.org/q": "v"})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@included": [{"@id": "http://ex.org/n"}],
           "http://ex.org/q": "v"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@included": [],
           "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"http://ex.org/q": "v"}})"},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/q": "v",
           "@included": [{"@id": "http://ex.org/n"}]}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/q": [{"@value": "v"}], "@included": []}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/q": "v"}})"},
      {R"({"@included": ["s", {"@value": "x"}, {"@list": ["x"]}]})", R"([{"@included": []}])",
       "{}"},
  };
  // The plain documents leave the included references out altogether. This pins down that
  // "@included" relates its nodes to nothing: a node m placed there keeps its own statements, but
  // none connects it to the node that includes it.
  expect_answers(rows);
}

// Documents that must fail in expansion with the same code on both engines, concerning included
// nodes and the language and direction of nodes and values.
TEST(EngineAnswers, RefusedOnBothEngines) {
  // The first four are the single-value forms of what the previous test allows in an array. A lone
  // value that drops out leaves no node object, and that is an error instead of an empty array.
  // Among the others, a null direction is as wrong as "up", and the direction is checked even on a
  // boolean, for which it would have no effect. For the number 3 with both a direction and a
  // language it is the language that is reported.
  const Refusal cases[] = {
      {R"({"@included": {"@id": "http://ex.org/n"}})", ErrorCode::InvalidIncludedValue},
      {R"({"@included": "s"})", ErrorCode::InvalidIncludedValue},
      {R"({"@included": {"@value": "x"}})", ErrorCode::InvalidIncludedValue},
      {R"({"@included": {"@list": ["x"]}})", ErrorCode::InvalidIncludedValue},
      {R"({"http://ex.org/p": {"@direction": "up", "http://ex.org/q": "x"}})",
       ErrorCode::InvalidBaseDirection},
      {R"({"http://ex.org/p": {"@direction": null}})", ErrorCode::InvalidBaseDirection},
      {R"({"@direction": "rtl", "@language": 5})", ErrorCode::InvalidLanguageTaggedString},
      {R"({"http://ex.org/p": {"@value": 3, "@direction": "rtl", "@language": "en"}})",
       ErrorCode::InvalidLanguageTaggedValue},
      {R"({"http://ex.org/p": {"@value": 3, "@direction": "rtl", "@type": "http://ex.org/T"}})",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": true, "@direction": "up"}})",
       ErrorCode::InvalidBaseDirection},
  };
  expect_expansion_refused(cases);
}

// Only a language needs a string: a number or boolean keeps a direction,
// which no statement carries (the literal is the plain typed one).
TEST(EngineAnswers, DirectionOfANumberOrBoolean) {
  // The expanded form keeps the direction beside the number, and the plain documents omit it,
  // because RDF as produced here has nowhere to put it. The list row checks that the neighbour "x"
  // does not pick the direction up, and the last row that a typed number at the top is as
  // free-floating as a string would be and is dropped.
  const Row rows[] = {
      {R"({"http://ex.org/p": {"@value": 3, "@direction": "rtl"}})",
       R"([{"http://ex.org/p": [{"@value": 3, "@direction": "rtl"}]}])",
       R"({"http://ex.org/p": 3})"},
      {R"({"@context": {"dir": "@direction"}, "http://ex.org/p": {"@value": false, "dir": "ltr",
           "@index": "i"}})",
       R"([{"http://ex.org/p": [{"@value": false, "@direction": "ltr", "@index": "i"}]}])",
       R"({"http://ex.org/p": false})"},
      {R"({"http://ex.org/p": {"@list": [{"@value": 1.5, "@direction": "rtl"}, "x"]}})",
       R"([{"http://ex.org/p": [{"@list": [{"@value": 1.5, "@direction": "rtl"},
           {"@value": "x"}]}]}])",
       R"({"http://ex.org/p": {"@list": [1.5, "x"]}})"},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/p": {"@value": 3, "@direction": "rtl"}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/p": [{"@value": 3, "@direction": "rtl"}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/p": 3}})"},
      {R"({"@value": 3, "@direction": "rtl"})", "[]", "{}"},
  };
  // Since the direction cannot be seen in the statements, the comparison with the expanded text is
  // the part that proves it is kept; the statements prove that it does no harm to the literal.
  expect_answers(rows);
}

// A graph container wraps every value in a graph object, a free-floating
// value too: the expanded form keeps it, no statement names it.
TEST(EngineAnswers, ValuesUnderAGraphContainer) {
  // A plain "v" becomes a graph object with the value as its content. A value is no statement, so
  // the graph is empty as RDF, but the link from the node to that graph remains, hence the empty
  // node in the plain document. In the array each item gets a graph of its own, two in that row.
  // With an "@id" key the graph is named by the key and with an "@index" key it carries the index.
  const Row rows[] = {
      {R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": "@graph"}}, "g": "v"})",
       R"([{"http://ex.org/g": [{"@graph": [{"@value": "v"}]}]}])", R"({"http://ex.org/g": {}})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": "@graph"}},
           "g": {"@value": "v", "@language": "en"}})",
       R"([{"http://ex.org/g": [{"@graph": [{"@value": "v", "@language": "en"}]}]}])",
       R"({"http://ex.org/g": {}})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": "@graph"}},
           "g": {"@list": ["v"]}})",
       R"([{"http://ex.org/g": [{"@graph": [{"@list": [{"@value": "v"}]}]}]}])",
       R"({"http://ex.org/g": {}})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": ["@graph", "@set"]}},
           "g": ["v", {"@id": "http://ex.org/x", "http://ex.org/q": "w"}]})",
       R"([{"http://ex.org/g": [{"@graph": [{"@value": "v"}]},
           {"@graph": [{"@id": "http://ex.org/x", "http://ex.org/q": [{"@value": "w"}]}]}]}])",
       R"({"http://ex.org/g": [{}, {"@graph": {"@id": "http://ex.org/x", "http://ex.org/q": "w"}}]})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": ["@graph", "@index"]}},
           "g": {"i": "v"}})",
       R"([{"http://ex.org/g": [{"@graph": [{"@value": "v"}], "@index": "i"}]}])",
       R"({"http://ex.org/g": {}})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": ["@graph", "@id"]}},
           "g": {"http://ex.org/n": 5}})",
       R"([{"http://ex.org/g": [{"@id": "http://ex.org/n", "@graph": [{"@value": 5}]}]}])",
       R"({"http://ex.org/g": {"@id": "http://ex.org/n"}})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": "@graph"}},
           "@id": "http://ex.org/h", "@graph": {"@id": "http://ex.org/s", "g": "v"}})",
       R"([{"@id": "http://ex.org/h", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/g": [{"@graph": [{"@value": "v"}]}]}]}])",
       R"({"@id": "http://ex.org/h", "@graph": {"@id": "http://ex.org/s", "http://ex.org/g": {}}})"},
      {R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": "@graph"}},
           "http://ex.org/p": {"@list": [{"g": true}]}})",
       R"([{"http://ex.org/p": [{"@list": [{"http://ex.org/g": [{"@graph": [{"@value": true}]}]}]}]}])",
       R"({"http://ex.org/p": {"@list": [{"http://ex.org/g": {}}]}})"},
  };
  // Free-floating values are otherwise removed at the top of a document or of a graph. These rows
  // make sure that the removal does not reach through the container: an engine that cleaned the
  // graph's contents would give an empty array where the value is expected.
  expect_answers(rows);
}

// "@type": [] is an entry of its own: the node keeps it (at the top too,
// where it is then no free-floating reference) and it names nothing.
TEST(EngineAnswers, AnEmptyTypeEntry) {
  // An empty array differs from no entry. A top-level node with just an "@id" is dropped by
  // expansion, while the first row keeps s because of its empty "@type". With an alias and "@type"
  // on one node the two are merged: the empty one adds nothing, and the result has T alone.
  const Row rows[] = {
      {R"({"@id": "http://ex.org/s", "@type": []})", R"([{"@id": "http://ex.org/s", "@type": []}])",
       "{}"},
      {R"({"@type": []})", R"([{"@type": []}])", "{}"},
      {R"({"http://ex.org/p": {"@type": []}})", R"([{"http://ex.org/p": [{"@type": []}]}])",
       R"({"http://ex.org/p": {}})"},
      {R"({"http://ex.org/p": {"@list": [{"@id": "http://ex.org/x", "@type": []}]}})",
       R"([{"http://ex.org/p": [{"@list": [{"@id": "http://ex.org/x", "@type": []}]}]}])",
       R"({"http://ex.org/p": {"@list": [{"@id": "http://ex.org/x"}]}})"},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "@type": [],
           "http://ex.org/q": "v"}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s", "@type": [],
           "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/q": "v"}})"},
      {R"({"@context": {"ty": "@type"}, "@id": "http://ex.org/s", "ty": [],
           "@type": "http://ex.org/T"})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T"})"},
  };
  // An engine that treats an empty type list like a missing key would pass the statement checks,
  // because the entry names nothing, and fail the comparison of the expanded form.
  expect_answers(rows);
}

// A type map puts its key first among the item's types; a key that
// expands to a keyword gives that keyword, as "@type": "@list" does, and
// names nothing.
TEST(EngineAnswers, TypeMapKeysThatAreKeywords) {
  // The key of a type map goes through the same expansion as a type. "@list" as a key therefore
  // gives the type "@list", and the alias ty gives "@type", placed before the item's own type U.
  // These keywords are kept in the expanded form, unlike keyword-like text such as "@ignoreMe",
  // which expands to null and is left out.
  const Row rows[] = {
      {R"({"@context": {"t": {"@id": "http://ex.org/t", "@container": "@type"}},
           "t": {"@list": {"@id": "http://ex.org/x", "http://ex.org/q": "v"}}})",
       R"([{"http://ex.org/t": [{"@id": "http://ex.org/x", "@type": ["@list"],
           "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"http://ex.org/t": {"@id": "http://ex.org/x", "http://ex.org/q": "v"}})"},
      {R"({"@context": {"t": {"@id": "http://ex.org/t", "@container": "@type"}},
           "@id": "http://ex.org/s", "t": {"@id": "http://ex.org/x"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/t": [{"@id": "http://ex.org/x",
           "@type": ["@id"]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/t": {"@id": "http://ex.org/x"}})"},
      {R"({"@context": {"t": {"@id": "http://ex.org/t", "@container": "@type"}, "ty": "@type"},
           "t": {"ty": {"@id": "http://ex.org/x", "@type": "http://ex.org/U"}}})",
       R"([{"http://ex.org/t": [{"@id": "http://ex.org/x",
           "@type": ["@type", "http://ex.org/U"]}]}])",
       R"({"http://ex.org/t": {"@id": "http://ex.org/x", "@type": "http://ex.org/U"}})"},
      {R"({"@context": {"t": {"@id": "http://ex.org/t", "@container": "@type"}},
           "@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "t": {"@json": {"@id": "http://ex.org/x"}}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/t": [{"@id": "http://ex.org/x", "@type": ["@json"]}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/t": {"@id": "http://ex.org/x"}}})"},
      {R"({"@context": {"t": {"@id": "http://ex.org/t", "@container": "@type"}},
           "http://ex.org/p": {"@list": [{"t": {"@list": {"@id": "http://ex.org/x"}}}]}})",
       R"([{"http://ex.org/p": [{"@list": [{"http://ex.org/t": [{"@id": "http://ex.org/x",
           "@type": ["@list"]}]}]}]}])",
       R"({"http://ex.org/p": {"@list": [{"http://ex.org/t": {"@id": "http://ex.org/x"}}]}})"},
      {R"({"@id": "http://ex.org/s", "@type": ["@list", "http://ex.org/T"]})",
       R"([{"@id": "http://ex.org/s", "@type": ["@list", "http://ex.org/T"]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T"})"},
  };
  // A keyword is no IRI, so no type statement comes of it and the plain documents show the item
  // without that type. The last row states the parallel case directly, with the keyword written in
  // "@type" beside a real type.
  expect_answers(rows);
}

// A map key given to an item that cannot take it: a value object with a
// list of types (or with types beside a language or direction), a list
// object with an identifier, a type or an index property.
TEST(EngineAnswers, MapKeysAValueOrListCannotTake) {
  // The container is raw JSON text and not just a name, because some rows need a second member:
  // the text for a property index closes the container's string and goes on with an "@index"
  // member of the same term definition.
  struct Refused {
    const char* map;
    const char* container;
    ErrorCode code;
  };
  // A map key is added to each item of its entry, and here the item has no room for it. A type
  // from the map makes the type of a value object a list, which is no datatype, so even a value
  // without a type fails. With a language or direction present the object as a whole is at fault,
  // and the code changes accordingly. In the "@set" row one item could take the type, but its
  // neighbour, the number 1, cannot, and the document is refused.
  const Refused cases[] = {
      {R"({"http://ex.org/T": {"@value": "v"}})", R"("@type")", ErrorCode::InvalidTypedValue},
      {R"({"http://ex.org/T": {"@value": "v", "@type": "http://ex.org/U"}})", R"("@type")",
       ErrorCode::InvalidTypedValue},
      {R"({"http://ex.org/T": {"@value": {"a": 1}, "@type": "@json"}})", R"("@type")",
       ErrorCode::InvalidTypedValue},
      {R"({"http://ex.org/T": {"@set": [{"@id": "http://ex.org/x"}, {"@value": 1}]}})",
       R"("@type")", ErrorCode::InvalidTypedValue},
      {R"({"http://ex.org/T": {"@value": "v", "@language": "en"}})", R"("@type")",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/T": {"@value": 3, "@direction": "rtl"}})", R"("@type")",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/T": {"@list": ["v"]}})", R"("@type")", ErrorCode::InvalidSetOrListObject},
      {R"({"@list": {"@list": []}})", R"("@type")", ErrorCode::InvalidSetOrListObject},
      {R"({"http://ex.org/n": {"@list": ["v"]}})", R"("@id")", ErrorCode::InvalidSetOrListObject},
      {R"({"http://ex.org/n": {"@value": "v"}})", R"("@id")", ErrorCode::InvalidValueObject},
      {R"({"k": {"@list": ["v"]}})", R"("@index", "@index": "http://ex.org/i")",
       ErrorCode::InvalidSetOrListObject},
      {R"({"k": "v"})", R"("@index", "@index": "http://ex.org/i")", ErrorCode::InvalidValueObject},
  };
  Session session;
  for (const Refused& c : cases) {
    // Concatenation puts the container text in as it is. Two closing braces end the definition of
    // m and the context; they belong to this frame and not to the rows.
    const std::string context =
        std::string(R"({"m": {"@id": "http://ex.org/m", "@container": )") + c.container + "}}";
    // Under a property of a top node, of a node in a graph and of a node in a list.
    const std::string documents[] = {
        R"({"@context": )" + context + R"(, "m": )" + c.map + "}",
        R"({"@context": )" + context + R"(, "@id": "http://ex.org/g", "@graph": {"m": )" + c.map +
            "}}",
        R"({"@context": )" + context + R"(, "http://ex.org/p": {"@list": [{"m": )" + c.map + "}]}}",
    };
    // The same map is tried in three positions, since a check made just for properties of a
    // top-level node would miss the other two. The temporary strings are held by the array, so the
    // c_str() pointers passed to parse stay valid.
    for (const std::string& text : documents) {
      for (Engine engine : kEngines) {
        auto out = operations::expand(parse(text.c_str()), {}, session, engine);
        ASSERT_FALSE(out.ok()) << text << " (" << name(engine) << ")";
        EXPECT_EQ(out.error().error_code(), c.code) << text << " (" << name(engine) << ")";
      }
    }
  }
}

// A new list object holds only the items: the list's "@index" stays in the
// expanded form, not in the flattened one; values keep theirs.
TEST(EngineAnswers, FlatteningDropsTheIndexOfAList) {
  // The third row has no "@index" in its source: the container turns the key i into one on the
  // list object, and it is dropped just as a written one is. In the last row the list loses i
  // while the value inside keeps v. The subject without a name gets _:b0, which is why the rows
  // can state the whole document.
  const Flattened cases[] = {
      {R"({"http://ex.org/p": {"@list": ["x"], "@index": "i"}})",
       R"([{"@id": "_:b0", "http://ex.org/p": [{"@list": [{"@value": "x"}]}]}])"},
      {R"({"http://ex.org/p": {"@list": [{"@list": ["x"], "@index": "j"}], "@index": "i"}})",
       R"([{"@id": "_:b0", "http://ex.org/p": [{"@list": [{"@list": [{"@value": "x"}]}]}]}])"},
      {R"({"@context": {"p": {"@id": "http://ex.org/p", "@container": "@index"}},
           "p": {"i": {"@list": ["x"]}}})",
       R"([{"@id": "_:b0", "http://ex.org/p": [{"@list": [{"@value": "x"}]}]}])"},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/p": {"@list": ["x"], "@index": "i"}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/p": [{"@list": [{"@value": "x"}]}]}]}])"},
      {R"({"http://ex.org/p": {"@list": [{"@value": "x", "@index": "v"}], "@index": "i"}})",
       R"([{"@id": "_:b0", "http://ex.org/p": [{"@list": [{"@value": "x", "@index": "v"}]}]}])"},
  };
  expect_flattened(cases);
}

// Every operation on one engine, with the options each needs.
struct Operation {
  // Gives the operations a common signature so that a test can run one input through all of them.
  // The differing parameters, such as a context, a frame or a format, are fixed inside each entry.
  const char* name;
  // A plain function pointer suffices because the lambdas in the table capture nothing and convert
  // to one. An entry that needed outside state would not fit this type.
  OperationResult<Json> (*run)(const Json& input, const Session& session, Engine engine);
};

// The entries are chosen so that each has something to do with the sample document: the vocabulary
// covers its properties and type, so that terms get used, and flattening and toRdf appear in two
// forms each because they take different paths for their output.
const Operation kOperations[] = {
    {"expand",
     [](const Json& in, const Session& s, Engine e) { return operations::expand(in, {}, s, e); }},
    {"compact",
     [](const Json& in, const Session& s, Engine e) {
       return operations::compact(in, parse(R"({"@vocab": "http://ex.org/v#"})"), {}, s, e);
     }},
    {"flatten", [](const Json& in, const Session& s,
                   Engine e) { return operations::flatten(in, std::nullopt, {}, s, e); }},
    {"flatten with a context",
     [](const Json& in, const Session& s, Engine e) {
       return operations::flatten(in, parse(R"({"@vocab": "http://ex.org/v#"})"), {}, s, e);
     }},
    {"frame",
     [](const Json& in, const Session& s, Engine e) {
       // The type T is expanded by the frame's own vocabulary into v#T, the type that the sample
       // document has after its vocabulary is applied. Both have to agree, or the frame would
       // select nothing and the entry would compare two empty results.
       return operations::frame(in, parse(R"({"@context": {"@vocab": "http://ex.org/v#"},
                                               "@type": "T"})"),
                                {}, s, e);
     }},
    {"toRdf",
     [](const Json& in, const Session& s, Engine e) {
       // Setting the format asks for N-Quads text. The next entry leaves it out and gets the
       // structured form, so the two cover both kinds of result.
       JsonLdOptions quads;
       quads.format = "application/n-quads";
       return operations::to_rdf(in, quads, s, e);
     }},
    {"toRdf as quads",
     [](const Json& in, const Session& s, Engine e) { return operations::to_rdf(in, {}, s, e); }},
    {"canonize",
     [](const Json& in, const Session& s, Engine e) -> OperationResult<Json> {
       // Canonizing returns a string while the table wants a Json, so the text is wrapped on
       // success and the error is handed on with its code and message, which the tests on refused
       // inputs compare.
       auto out = operations::canonize(in, {}, s, e);
       if (!out) return make_err(std::move(out).error());
       return Json(std::move(*out));
     }},
};

constexpr const char* kDocumentUrl = "https://ex.org/docs/c1";
// Both identifiers are relative and resolve differently: "c1" lies in the directory of the URL and
// gives /docs/c1, while "../o" leaves the directory and gives /o. An operation that ignored the
// base, or took the wrong one, would therefore be found out by either.
constexpr const char* kDocument = R"({"@context": {"@vocab": "http://ex.org/v#"},
    "@id": "c1", "@type": "T", "p": {"@id": "../o"}, "q": "v"})";
// The same with its IRIs resolved against kDocumentUrl.
constexpr const char* kResolved = R"({"@context": {"@vocab": "http://ex.org/v#"},
    "@id": "https://ex.org/docs/c1", "@type": "T", "p": {"@id": "https://ex.org/o"}, "q": "v"})";

// A string input is the URL of a document: embedded, or given by the caller
// (as JSON or as JSON text), with that URL as its base. Each engine answers
// as for the document itself; both state the same.
TEST(EngineAnswers, AStringInputIsTheUrlOfADocument) {
  document_loader::DocumentMap documents;
  documents[kDocumentUrl] = parse(kDocument);
  // The same document as JSON text under another name in the same directory. As the identifiers
  // inside do not depend on the last segment of the URL, the resolved form is the same for both
  // entries and one expectation serves them.
  documents["https://ex.org/docs/as-text"] = Json(json::to_string(parse(kDocument)));
  Session session(std::move(documents));
  // Canonical N-Quads are sorted, so the order of the three lines is fixed: p, then q, then the
  // type, whose IRI sorts last. The text is written out in full here and not derived from a second
  // document, which anchors this test to something that neither engine computed.
  const std::string statements =
      "<https://ex.org/docs/c1> <http://ex.org/v#p> <https://ex.org/o> .\n"
      "<https://ex.org/docs/c1> <http://ex.org/v#q> \"v\" .\n"
      "<https://ex.org/docs/c1> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> "
      "<http://ex.org/v#T> .\n";
  for (const char* url : {kDocumentUrl, "https://ex.org/docs/as-text"}) {
    for (Engine engine : kEngines) {
      for (const Operation& op : kOperations) {
        const std::string what = std::string(op.name) + " of " + url + " (" + name(engine) + ")";
        // The input is just the URL as a JSON string. No base is passed in the options, so a
        // correct answer shows that the document's own URL took that role.
        auto out = op.run(Json(url), session, engine);
        ASSERT_TRUE(out.ok()) << what << ": " << out.error().message();
        // The comparison is with the same engine on the resolved document, because the two engines
        // may lay out compacted or framed results differently. What they have in common is checked
        // by the statements after the inner loop.
        auto given = op.run(parse(kResolved), session, engine);
        ASSERT_TRUE(given.ok()) << what << ": " << given.error().message();
        EXPECT_TRUE(json::strict_equal(*out, *given))
            << what << "\n  got:  " << json::to_string(*out)
            << "\n  want: " << json::to_string(*given);
      }
      EXPECT_EQ(canonical(Json(url), {}, session, engine), statements)
          << url << " (" << name(engine) << ")";
    }
  }
  // An embedded context document is a document too: it states nothing.
  for (Engine engine : kEngines) {
    // The input names a context document that the library carries itself; the session's map has no
    // entry for it. Such a document consists of a "@context", with no node, so loading it succeeds
    // and the expansion is empty.
    auto out =
        operations::expand(Json("https://www.w3.org/2018/credentials/v1"), {}, session, engine);
    ASSERT_TRUE(out.ok()) << name(engine) << ": " << out.error().message();
    EXPECT_EQ(*out, Json::array()) << name(engine);
  }
}

// A string that names no JSON-LD document the session holds is refused on every
// operation and both engines with the same text and code, JSON-LD or N-Quads
// text included; it is never read as a JSON string that states nothing.
// N-Quads text given as such is still canonized.
TEST(EngineAnswers, AStringThatNamesNoDocumentIsRefused) {
  // The message is compared as well as the code. That matters for the rows with ErrorCode::None,
  // where the text is the one thing that tells a caller what went wrong.
  struct Refused {
    std::string input;
    const char* message;
    ErrorCode code;
  };
  // One text serves several causes on purpose: text that is a document and not a URL, an unknown
  // URL, and held content that is not JSON or is a bare scalar. Callers see a single kind of
  // failure for a string that leads to no document.
  const char* not_loaded =
      "jsonld.LoadDocumentError: Could not retrieve a JSON-LD document from the URL.";
  const std::string nquads = "<https://ex.org/c1> <http://ex.org/v#q> \"v\" .\n";
  // Three groups stand here. The first inputs are not URLs of held documents, among them the JSON
  // text of a perfectly good document. Then come URLs whose entry is null, held as a value or as
  // the text " null ", with a message of their own. The last are entries that parse but yield a
  // number, a string or a boolean, which is no JSON-LD document.
  const Refused cases[] = {
      {json::to_string(parse(kDocument)), not_loaded, ErrorCode::LoadingDocumentFailed},
      {nquads, not_loaded, ErrorCode::LoadingDocumentFailed},
      {"", not_loaded, ErrorCode::LoadingDocumentFailed},
      {"https://schema.quorv.example/engine-answers/none", not_loaded,
       ErrorCode::LoadingDocumentFailed},
      {"https://ex.org/docs/null",
       "jsonld.NullRemoteDocument: No remote document found at the given URL.", ErrorCode::None},
      {"https://ex.org/docs/bad-text", not_loaded, ErrorCode::LoadingDocumentFailed},
      // JSON text that reads as null is no document either; a scalar, held
      // as JSON or as text, is not a JSON-LD document.
      {"https://ex.org/docs/null-text",
       "jsonld.NullRemoteDocument: No remote document found at the given URL.", ErrorCode::None},
      {"https://ex.org/docs/number-text", not_loaded, ErrorCode::LoadingDocumentFailed},
      {"https://ex.org/docs/string-text", not_loaded, ErrorCode::LoadingDocumentFailed},
      {"https://ex.org/docs/number", not_loaded, ErrorCode::LoadingDocumentFailed},
      {"https://ex.org/docs/false", not_loaded, ErrorCode::LoadingDocumentFailed},
  };
  document_loader::DocumentMap documents;
  // A JSON null and a missing entry are told apart by the messages above, so this assignment has
  // to create the entry. The entries given as Json("...") are strings that hold JSON text, which
  // is read on loading; "42" and 42 thus arrive by different ways at the same refusal.
  documents["https://ex.org/docs/null"] = nullptr;
  documents["https://ex.org/docs/bad-text"] = Json("{\"@id\": ");
  documents["https://ex.org/docs/null-text"] = Json(" null ");
  documents["https://ex.org/docs/number-text"] = Json("42");
  documents["https://ex.org/docs/string-text"] = Json("\"x\"");
  documents["https://ex.org/docs/number"] = Json(42);
  documents["https://ex.org/docs/false"] = Json(false);
  Session session(std::move(documents));
  for (const Refused& c : cases) {
    // Running through the whole table makes sure that no operation has its own way of treating a
    // string, for instance by expanding it as a scalar, which would give an empty result instead
    // of an error.
    for (const Operation& op : kOperations) {
      for (Engine engine : kEngines) {
        const std::string what =
            std::string(op.name) + " of \"" + c.input + "\" (" + name(engine) + ")";
        auto out = op.run(Json(c.input), session, engine);
        ASSERT_FALSE(out.ok()) << what << ": " << json::to_string(*out);
        EXPECT_EQ(out.error().message(), c.message) << what;
        EXPECT_EQ(out.error().error_code(), c.code) << what;
      }
    }
  }
  // With the input format named, the string is no longer taken for a URL. This is the same text
  // that was refused in the loop, so the difference lies in the option alone.
  const JsonLdOptions as_nquads =
      read_jsonld_options(parse(R"({"inputFormat": "application/n-quads"})"));
  for (Engine engine : kEngines) {
    auto out = operations::canonize(Json(nquads), as_nquads, session, engine);
    ASSERT_TRUE(out.ok()) << name(engine) << ": " << out.error().message();
    // The result equals the input because a single statement without blank nodes is already in
    // canonical form: nothing to sort and nothing to relabel.
    EXPECT_EQ(*out, nquads) << name(engine);
  }
}

// A frame is one object: a scalar, null or an array of anything but one
// object frames nothing the caller asked for, so both engines refuse it.
TEST(EngineAnswers, AFrameIsOneObject) {
  // "[]" and ["a"] stand for arrays without an object in them. The last entry holds one valid
  // frame object inside an array, and it is refused too, so wrapping a frame is no accepted
  // spelling.
  const char* refused[] = {
      "42", "true", "null", "[]", R"(["a"])", R"([{"@context": {"@vocab": "http://ex.org/v#"}}])",
  };
  // The resolved form of the sample is used, so no base is needed and a failure can come from the
  // frame alone.
  const Json document = parse(kResolved);
  Session session;
  for (const char* frame : refused) {
    for (Engine engine : kEngines) {
      const std::string what = std::string(frame) + " (" + name(engine) + ")";
      auto out = operations::frame(document, parse(frame), {}, session, engine);
      ASSERT_FALSE(out.ok()) << what << ": " << json::to_string(*out);
      EXPECT_EQ(out.error().message(),
                "jsonld.SyntaxError: Invalid JSON-LD syntax; a JSON-LD frame must be a single "
                "object.")
          << what;
      EXPECT_EQ(out.error().error_code(), ErrorCode::InvalidFrame) << what;
    }
  }
  // One object still frames every node, the same on both engines.
  for (const char* frame : {"{}", R"({"@context": {"@vocab": "http://ex.org/v#"}})"}) {
    // Reset for each accepted frame, then filled by the first engine, so that the engines are
    // compared for one frame at a time.
    std::optional<Json> first;
    for (Engine engine : kEngines) {
      const std::string what = std::string(frame) + " (" + name(engine) + ")";
      auto out = operations::frame(document, parse(frame), {}, session, engine);
      ASSERT_TRUE(out.ok()) << what << ": " << out.error().message();
      // member() gives a null pointer when the key is missing, and the fatal check stops before
      // graph is used. With two nodes selected, the result has to use "@graph" to hold them.
      const Json* graph = json::member(*out, "@graph");
      ASSERT_NE(graph, nullptr) << what << ": " << json::to_string(*out);
      // The sample document has two nodes, its subject and the object of p. The object has no
      // properties of its own but still counts as a node for a frame that sets no condition.
      EXPECT_EQ(graph->size(), 2u) << what;
      expect_same_output(first, *out, what);
    }
  }
}

// A relative "@base" resolves against the base IRI; with none (no option, or
// one "@base": null removed) it is refused, where it once made every IRI
// "./" and so merged distinct nodes. A scoped context is refused as one.
TEST(EngineAnswers, ARelativeBaseNeedsABaseIri) {
  struct Refused {
    const char* document;
    ErrorCode code;
  };
  // The relative bases are of different kinds: a directory, the empty string, a dot segment and a
  // fragment. None can be made absolute without something to resolve it against. They are placed
  // at the top, in a graph, under a property and in a list. When the context is scoped to a term
  // or type, the code changes to the one for scoped contexts, since the definition is refused
  // before anything uses it.
  const Refused refused[] = {
      {R"({"@context": {"@base": "a/"}, "@id": "x", "@type": "T1",
           "http://ex.org/p": [{"@id": "y/z"}, {"@id": "w"}]})",
       ErrorCode::InvalidBaseIri},
      {R"({"@context": {"@base": ""}, "@id": "x", "http://ex.org/p": "v"})",
       ErrorCode::InvalidBaseIri},
      {R"({"@context": {"@base": "./"}, "@id": "x", "http://ex.org/p": "v"})",
       ErrorCode::InvalidBaseIri},
      {R"({"@context": {"@base": "#f"}, "@id": "x", "http://ex.org/p": "v"})",
       ErrorCode::InvalidBaseIri},
      {R"({"@id": "http://ex.org/g", "@graph": [{"@context": {"@base": "a/"}, "@id": "x",
           "http://ex.org/p": "v"}]})",
       ErrorCode::InvalidBaseIri},
      {R"({"http://ex.org/p": {"@context": {"@base": "./"}, "@id": "y"}})",
       ErrorCode::InvalidBaseIri},
      {R"({"http://ex.org/p": {"@list": [{"@context": {"@base": "#f"}, "@id": "y"}]}})",
       ErrorCode::InvalidBaseIri},
      {R"({"@context": {"p": {"@id": "http://ex.org/p", "@context": {"@base": "a/"}}},
           "p": {"@id": "y"}})",
       ErrorCode::InvalidScopedContext},
      {R"({"@context": {"T": {"@id": "http://ex.org/T", "@context": {"@base": ""}}},
           "@type": "T", "@id": "x"})",
       ErrorCode::InvalidScopedContext},
  };
  // The null in the first context removes the base, including one that came from the options. The
  // relative one after it then has nothing to resolve against, so this case fails with and without
  // a base option, in contrast to the table above.
  const Refused without_a_base_either[] = {
      {R"({"@context": [{"@base": null}, {"@base": "a/"}], "@id": "x", "http://ex.org/p": "v"})",
       ErrorCode::InvalidBaseIri},
  };
  // A blank node identifier or a relative text that is no IRI reference is
  // no base, with a base IRI or without (an absolute one is kept as it is:
  // see AnIllFormedAbsoluteBase).
  const Refused no_iri[] = {
      {R"({"@context": {"@base": "a b/"}, "@id": "x", "http://ex.org/p": "v"})",
       ErrorCode::InvalidBaseIri},
      {R"({"@context": {"@base": "a<b>/"}, "@id": "x", "@type": "T1",
           "http://ex.org/p": [{"@id": "y"}, {"@id": "w"}]})",
       ErrorCode::InvalidBaseIri},
      {R"({"@context": {"@base": "_:b"}, "@id": "x", "http://ex.org/p": "v"})",
       ErrorCode::InvalidBaseIri},
      {R"({"@id": "http://ex.org/g", "@graph": [{"@context": {"@base": "a%zz/"}, "@id": "x",
           "http://ex.org/p": "v"}]})",
       ErrorCode::InvalidBaseIri},
      {R"({"http://ex.org/p": {"@list": [{"@context": {"@base": "a[b/"}, "@id": "y"}]}})",
       ErrorCode::InvalidBaseIri},
      {R"({"@context": {"p": {"@id": "http://ex.org/p", "@context": {"@base": "a b/"}}},
           "p": {"@id": "y"}})",
       ErrorCode::InvalidScopedContext},
  };
  // The base has a last segment and a fragment on purpose. Resolving must drop both: relative to
  // /b/doc#top, "x" is /b/x.
  const JsonLdOptions based = options_based_at("http://ex.org/b/doc#top");
  Session session;
  // Checks expansion and flattening for one document under the given options. The fatal checks
  // leave this lambda alone, so a failing case does not stop the ones after it.
  auto expect_refused = [&](const Refused& c, const JsonLdOptions& options) {
    for (Engine engine : kEngines) {
      const std::string what = std::string(c.document) + " (" + name(engine) + ")";
      auto out = operations::expand(parse(c.document), options, session, engine);
      ASSERT_FALSE(out.ok()) << what << ": " << json::to_string(*out);
      EXPECT_EQ(out.error().error_code(), c.code) << what << ": " << out.error().message();
      auto flat = operations::flatten(parse(c.document), std::nullopt, options, session, engine);
      ASSERT_FALSE(flat.ok()) << what;
      EXPECT_EQ(flat.error().error_code(), c.code) << what;
    }
  };
  // Only run without a base. With one, these documents are valid, and the rows further down give
  // their results.
  for (const Refused& c : refused) expect_refused(c, {});
  for (const Refused& c : without_a_base_either) {
    expect_refused(c, {});
    expect_refused(c, based);
  }
  // These bases are wrong in themselves, so they have to fail in both settings. Running them with
  // a base shows that the text is checked before it is resolved: "a b/" joined to a good base
  // would otherwise slip through as part of a longer IRI.
  for (const Refused& c : no_iri) {
    expect_refused(c, {});
    expect_refused(c, based);
  }

  // Every operation's own context, and the one of toRdf's input, is refused
  // with the same code.
  const Json relative = parse(R"({"@base": "a/"})");
  // The node is fully absolute. It expands without trouble on its own, so an error in the calls
  // below comes from the context passed beside it.
  const Json node = parse(R"({"@id": "http://ex.org/x", "http://ex.org/p": "v"})");
  Json with_context = node;
  with_context["@context"] = relative;
  Json frame = Json::object();
  frame["@context"] = relative;
  // The expandContext option brings in a context without touching the document. It is one more way
  // for a relative "@base" to enter, and the check has to cover it too.
  JsonLdOptions expand_context;
  expand_context.expand_context = relative;
  for (Engine engine : kEngines) {
    const std::string what = std::string(" (") + name(engine) + ")";
    // Returns from the lambda on a missing error, so one operation that wrongly succeeds does not
    // hide the result of the next. The operation's name goes into the message because the document
    // is the same throughout.
    auto expect_code = [&](const auto& out, const char* operation) {
      ASSERT_FALSE(out.ok()) << operation << what;
      EXPECT_EQ(out.error().error_code(), ErrorCode::InvalidBaseIri)
          << operation << what << ": " << out.error().message();
    };
    expect_code(operations::compact(node, relative, {}, session, engine), "compact");
    expect_code(operations::flatten(node, relative, {}, session, engine), "flatten");
    expect_code(operations::frame(node, frame, {}, session, engine), "frame");
    expect_code(operations::expand(node, expand_context, session, engine), "expandContext");
    expect_code(operations::to_rdf(with_context, {}, session, engine), "toRdf");
  }

  // With a base IRI the same documents resolve (its fragment aside).
  const Row rows[] = {
      {R"({"@context": {"@base": "a/"}, "@id": "x", "@type": "T1",
           "http://ex.org/p": [{"@id": "y/z"}, {"@id": "w"}]})",
       R"([{"@id": "http://ex.org/b/a/x", "@type": ["http://ex.org/b/a/T1"],
           "http://ex.org/p": [{"@id": "http://ex.org/b/a/y/z"}, {"@id": "http://ex.org/b/a/w"}]}])",
       R"({"@id": "http://ex.org/b/a/x", "@type": "http://ex.org/b/a/T1",
           "http://ex.org/p": [{"@id": "http://ex.org/b/a/y/z"}, {"@id": "http://ex.org/b/a/w"}]})"},
      {R"({"@context": {"@base": ""}, "@id": "x", "http://ex.org/p": {"@id": ""}})",
       R"([{"@id": "http://ex.org/b/x", "http://ex.org/p": [{"@id": "http://ex.org/b/doc"}]}])",
       R"({"@id": "http://ex.org/b/x", "http://ex.org/p": {"@id": "http://ex.org/b/doc"}})"},
      {R"({"@context": {"@base": "#f"}, "@id": "", "http://ex.org/p": {"@id": "#g"}})",
       R"([{"@id": "http://ex.org/b/doc", "http://ex.org/p": [{"@id": "http://ex.org/b/doc#g"}]}])",
       R"({"@id": "http://ex.org/b/doc", "http://ex.org/p": {"@id": "http://ex.org/b/doc#g"}})"},
      {R"({"@id": "http://ex.org/g", "@graph": [{"@context": {"@base": "./"}, "@id": "x",
           "http://ex.org/p": "v"}]})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/b/x",
           "http://ex.org/p": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/b/x", "http://ex.org/p": "v"}})"},
      {R"({"http://ex.org/p": {"@list": [{"@context": {"@base": "../c/"}, "@id": "y"}]}})",
       R"([{"http://ex.org/p": [{"@list": [{"@id": "http://ex.org/c/y"}]}]}])",
       R"({"http://ex.org/p": {"@list": [{"@id": "http://ex.org/c/y"}]}})"},
      {R"({"@context": {"p": {"@id": "http://ex.org/p", "@context": {"@base": "a/"}}},
           "p": {"@id": "y"}})",
       R"([{"http://ex.org/p": [{"@id": "http://ex.org/b/a/y"}]}])",
       R"({"http://ex.org/p": {"@id": "http://ex.org/b/a/y"}})"},
      {R"({"@context": [{"@base": "http://ex.org/other/"}, {"@base": "a/"}], "@id": "x",
           "http://ex.org/p": "v"})",
       R"([{"@id": "http://ex.org/other/a/x", "http://ex.org/p": [{"@value": "v"}]}])",
       R"({"@id": "http://ex.org/other/a/x", "http://ex.org/p": "v"})"},
  };
  // With the base /b/doc the first row resolves "a/" to /b/a/ and then "x" to /b/a/x; the type T1
  // goes the same way, as there is no vocabulary. "#f" leaves the path alone, so the empty
  // identifier is /b/doc and "#g" is /b/doc#g. "../c/" climbs one level, which gives /c/y. An
  // absolute base set earlier in the context takes the place of the option, hence /other/a/x.
  expect_answers(rows, based);

  // A document loaded by its URL (a string input) takes that URL as its base IRI.
  document_loader::DocumentMap documents;
  // The base here is the document's URL, with no option set. The file name is cut off and "a/"
  // added, so "x" becomes /docs/a/x. It is the same document shape that is refused when it is
  // passed directly.
  documents["http://ex.org/docs/d.jsonld"] =
      parse(R"({"@context": {"@base": "a/"}, "@id": "x", "http://ex.org/p": {"@id": "y"}})");
  Session loaded(std::move(documents));
  for (Engine engine : kEngines) {
    auto out = operations::expand(Json("http://ex.org/docs/d.jsonld"), {}, loaded, engine);
    ASSERT_TRUE(out.ok()) << name(engine) << ": " << out.error().message();
    EXPECT_TRUE(json::strict_equal(*out, parse(R"([{"@id": "http://ex.org/docs/a/x",
        "http://ex.org/p": [{"@id": "http://ex.org/docs/a/y"}]}])")))
        << name(engine) << ": " << json::to_string(*out);
  }
}

// A relative base option would make every document-relative IRI "./" and
// merge the two nodes; every operation that reads it refuses it.
TEST(EngineAnswers, ABaseOptionMustBeAnIri) {
  // Two nodes with different values make a merge visible: if both identifiers became the same
  // text, one node would end up with both values.
  const char* two_nodes =
      R"([{"@id": "x", "http://ex.org/p": "1"}, {"@id": "y", "http://ex.org/p": "2"}])";
  const Json document = parse(two_nodes);
  // An empty object serves as the context for compaction and as the frame, so neither adds a
  // reason of its own to fail.
  const Json context = Json::object();
  JsonLdOptions quads;
  quads.format = "application/n-quads";
  Session session;
  // The first three are relative in different ways. The last two hold a space, and the last of all
  // is otherwise absolute. As an option it is refused, while a context's "@base" that is absolute
  // but ill-formed is accepted and kept; the two ways of giving a base follow different rules.
  for (const char* base : {"rel/", "./", "#f", "a b/", "http://ex.org/a b/"}) {
    JsonLdOptions options;
    options.base = base;
    // toRdf and canonize need the text format as well as the base, hence a second set of options
    // that starts from the prepared one.
    JsonLdOptions quad_options = quads;
    quad_options.base = base;
    for (Engine engine : kEngines) {
      const std::string what = std::string(base) + " (" + name(engine) + ")";
      // Collected first and checked afterwards, so that each operation runs for each base even if
      // an earlier one gave a wrong answer. Canonizing stands apart below because its result holds
      // a string and not a Json.
      const OperationResult<Json> answers[] = {
          operations::expand(document, options, session, engine),
          operations::flatten(document, std::nullopt, options, session, engine),
          operations::to_rdf(document, quad_options, session, engine),
          operations::compact(document, context, options, session, engine),
          operations::frame(document, context, options, session, engine),
      };
      for (const auto& out : answers) {
        ASSERT_FALSE(out.ok()) << what << ": " << json::to_string(*out);
        EXPECT_EQ(out.error().error_code(), ErrorCode::InvalidBaseIri)
            << what << ": " << out.error().message();
      }
      auto canonized = operations::canonize(document, quad_options, session, engine);
      ASSERT_FALSE(canonized.ok()) << what;
      EXPECT_EQ(canonized.error().error_code(), ErrorCode::InvalidBaseIri) << what;
    }
  }

  // The control: the same two nodes with a proper base keep separate identifiers, /b/x and /b/y,
  // and their own values.
  const Row rows[] = {
      {two_nodes,
       R"([{"@id": "http://ex.org/b/x", "http://ex.org/p": [{"@value": "1"}]},
           {"@id": "http://ex.org/b/y", "http://ex.org/p": [{"@value": "2"}]}])",
       R"([{"@id": "http://ex.org/b/x", "http://ex.org/p": "1"},
           {"@id": "http://ex.org/b/y", "http://ex.org/p": "2"}])"},
  };
  const JsonLdOptions based = options_based_at("http://ex.org/b/doc#top");
  expect_answers(rows, based);

  // On the first engine an empty base option is none, as its callers pass it.
  JsonLdOptions empty;
  // An empty string is not the same as an unset option, and for the first engine the two must give
  // equal results. The comparison is made for that engine alone.
  empty.base = "";
  auto without = operations::expand(document, {}, session, Engine::First);
  auto with_empty = operations::expand(document, empty, session, Engine::First);
  // Both results are checked in one assertion since they are dereferenced together in the next
  // line.
  ASSERT_TRUE(without.ok() && with_empty.ok());
  EXPECT_TRUE(json::strict_equal(*without, *with_empty)) << json::to_string(*with_empty);
}

// The context's default language is lower-cased like a term's or a value's,
// wherever the context stands.
TEST(EngineAnswers, TheDefaultLanguageIsLowerCased) {
  // The tag is lowered as the context is processed, so it makes no difference whether the context
  // stands at the top, in a node, or is scoped to a property or a type: "EN-gb", "DE", "FR-ca" and
  // "Fr" come out as en-gb, de, fr-ca and fr. The last row has three sources at once, the default
  // EN, the term's DE and the value's NL, and each string keeps the tag of the source nearest to
  // it, in lower case.
  const Row rows[] = {
      {R"({"@context": {"@language": "EN-gb"}, "http://ex.org/p": "x"})",
       R"([{"http://ex.org/p": [{"@value": "x", "@language": "en-gb"}]}])",
       R"({"http://ex.org/p": {"@value": "x", "@language": "en-gb"}})"},
      {R"({"@context": {"@language": "EN-gb"}, "@id": "http://ex.org/g",
           "@graph": {"@id": "http://ex.org/s", "http://ex.org/p": "x"}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/p": [{"@value": "x", "@language": "en-gb"}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/p": {"@value": "x", "@language": "en-gb"}}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@context": {"@language": "DE"},
           "@id": "http://ex.org/o", "http://ex.org/q": "x"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "http://ex.org/o",
           "http://ex.org/q": [{"@value": "x", "@language": "de"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/q": {"@value": "x", "@language": "de"}}})"},
      {R"({"@context": {"@language": "EN-GB"}, "http://ex.org/p": {"@list": ["x", "y"]}})",
       R"([{"http://ex.org/p": [{"@list": [{"@value": "x", "@language": "en-gb"},
           {"@value": "y", "@language": "en-gb"}]}]}])",
       R"({"http://ex.org/p": {"@list": [{"@value": "x", "@language": "en-gb"},
           {"@value": "y", "@language": "en-gb"}]}})"},
      {R"({"@context": {"p": {"@id": "http://ex.org/p", "@context": {"@language": "FR-ca"}}},
           "p": {"@id": "http://ex.org/o", "http://ex.org/q": "x"}})",
       R"([{"http://ex.org/p": [{"@id": "http://ex.org/o",
           "http://ex.org/q": [{"@value": "x", "@language": "fr-ca"}]}]}])",
       R"({"http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/q": {"@value": "x", "@language": "fr-ca"}}})"},
      {R"({"@context": {"T": {"@id": "http://ex.org/T", "@context": {"@language": "Fr"}}},
           "@id": "http://ex.org/s", "@type": "T", "http://ex.org/q": "x"})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"],
           "http://ex.org/q": [{"@value": "x", "@language": "fr"}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "http://ex.org/q": {"@value": "x", "@language": "fr"}})"},
      // A term's own language still wins; a value's own tag is lower-cased too.
      {R"({"@context": {"@language": "EN", "t": {"@id": "http://ex.org/t", "@language": "DE"}},
           "t": "a", "http://ex.org/p": ["b", {"@value": "c", "@language": "NL"}]})",
       R"([{"http://ex.org/t": [{"@value": "a", "@language": "de"}],
           "http://ex.org/p": [{"@value": "b", "@language": "en"},
             {"@value": "c", "@language": "nl"}]}])",
       R"({"http://ex.org/t": {"@value": "a", "@language": "de"},
           "http://ex.org/p": [{"@value": "b", "@language": "en"},
             {"@value": "c", "@language": "nl"}]})"},
  };
  // The plain documents write the tag in lower case on the value itself and have no default
  // language, so the expected statements do not depend on the lowering being tested.
  expect_answers(rows);

  // Compacting against the context that gave the tag gives the plain string back.
  Session session;
  // The spelling stays mixed here on purpose. Compaction has to match the lower-cased tag on the
  // value with the default it reads from this context. If just one side were lowered, the two
  // would differ, and the value would be written as an object with an explicit language.
  const Json context = parse(R"({"@language": "EN-gb"})");
  const Json document = parse(R"({"@id": "http://ex.org/s", "http://ex.org/p": "x"})");
  for (Engine engine : kEngines) {
    // The document is copied for each engine and given the context it is then compacted with. The
    // string gets its tag while being read and has to lose it again while being written.
    Json with_context = document;
    with_context["@context"] = context;
    auto out = operations::compact(with_context, context, {}, session, engine);
    ASSERT_TRUE(out.ok()) << name(engine) << ": " << out.error().message();
    EXPECT_EQ((*out)["http://ex.org/p"], Json("x"))
        << name(engine) << ": " << json::to_string(*out);
  }
}

// A "@none" type mapping adds no type: the string goes on to the language
// and direction steps like one under a term without a type mapping.
TEST(EngineAnswers, ANoneTypeLeavesTheStringToTheLanguageSteps) {
  // A real type on a term would make the string a typed value and keep the language out. "@none"
  // stands for no coercion, so "x" gets the default language de, and with a default direction that
  // one as well. In ["x", 5, true] the number and the boolean stay bare, because language applies
  // to strings alone. The last row checks that a value object with its own type is passed through
  // unchanged.
  const Row rows[] = {
      {R"({"@context": {"@language": "de", "data": {"@id": "http://ex.org/data", "@type": "@none"}},
           "data": "x"})",
       R"([{"http://ex.org/data": [{"@value": "x", "@language": "de"}]}])",
       R"({"http://ex.org/data": {"@value": "x", "@language": "de"}})"},
      {R"({"@context": {"@language": "de", "@direction": "rtl",
           "data": {"@id": "http://ex.org/data", "@type": "@none"}}, "data": "x"})",
       R"([{"http://ex.org/data": [{"@value": "x", "@language": "de", "@direction": "rtl"}]}])",
       R"({"http://ex.org/data": {"@value": "x", "@language": "de"}})"},
      {R"({"@context": {"@language": "de", "data": {"@id": "http://ex.org/data", "@type": "@none"}},
           "@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "data": "x"}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "http://ex.org/data": [{"@value": "x", "@language": "de"}]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/data": {"@value": "x", "@language": "de"}}})"},
      {R"({"@context": {"@language": "de", "data": {"@id": "http://ex.org/data", "@type": "@none"}},
           "http://ex.org/p": {"@id": "http://ex.org/o", "data": ["x", 5, true]}})",
       R"([{"http://ex.org/p": [{"@id": "http://ex.org/o", "http://ex.org/data": [
           {"@value": "x", "@language": "de"}, {"@value": 5}, {"@value": true}]}]}])",
       R"({"http://ex.org/p": {"@id": "http://ex.org/o", "http://ex.org/data": [
           {"@value": "x", "@language": "de"}, 5, true]}})"},
      {R"({"@context": {"@language": "de", "data": {"@id": "http://ex.org/data", "@type": "@none",
           "@container": "@list"}}, "data": ["x", "y"]})",
       R"([{"http://ex.org/data": [{"@list": [{"@value": "x", "@language": "de"},
           {"@value": "y", "@language": "de"}]}]}])",
       R"({"http://ex.org/data": {"@list": [{"@value": "x", "@language": "de"},
           {"@value": "y", "@language": "de"}]}})"},
      {R"({"@context": {"p": {"@id": "http://ex.org/p", "@context": {"@language": "de",
           "data": {"@id": "http://ex.org/data", "@type": "@none"}}}},
           "p": {"@id": "http://ex.org/o", "data": "x"}})",
       R"([{"http://ex.org/p": [{"@id": "http://ex.org/o",
           "http://ex.org/data": [{"@value": "x", "@language": "de"}]}]}])",
       R"({"http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/data": {"@value": "x", "@language": "de"}}})"},
      // Without a default language the string stays plain; a value object is
      // as written.
      {R"({"@context": {"data": {"@id": "http://ex.org/data", "@type": "@none"}},
           "data": ["x", {"@value": "y", "@type": "http://ex.org/T"}]})",
       R"([{"http://ex.org/data": [{"@value": "x"}, {"@value": "y", "@type": "http://ex.org/T"}]}])",
       R"({"http://ex.org/data": ["x", {"@value": "y", "@type": "http://ex.org/T"}]})"},
  };
  // Where a direction is present the plain document has just the language, since the direction is
  // not part of the literal in these statements; the expanded form is what shows it. An engine
  // that read "@none" as a type would fail both ways, with a type in the expansion and without the
  // tag in the statements.
  expect_answers(rows);
}

// A "@reverse" map expands as a node of its own: its terms' containers apply
// (an empty id map names nothing, a graph container wraps the subject), and
// type-scoped contexts do not reach into it while propagating ones do.
TEST(EngineAnswers, AReverseMapExpandsAsANode) {
  // A reverse entry turns the statement round: for s with o under "@reverse" and knows, the
  // statement is o knows s, and the plain documents write it that way. An empty map leaves
  // "@reverse" with an empty array and states nothing. With a graph container the subject is the
  // graph and not the node in it, hence the plain documents with _:g or the key's IRI as the
  // subject of knows. A null value leaves no entry at all, and then s, with an "@id" alone, is
  // dropped.
  const Row rows[] = {
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@id"}},
           "@id": "http://ex.org/s", "@reverse": {"m": {}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": []}}])", "{}"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@language"}},
           "@id": "http://ex.org/s", "@reverse": {"m": {}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": []}}])", "{}"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@id"}},
           "@id": "http://ex.org/s", "@reverse": {"m": {"http://ex.org/o": {"http://ex.org/p": "v"}}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o",
           "http://ex.org/p": [{"@value": "v"}]}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"},
           "http://ex.org/p": "v"})"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@id"}},
           "@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "@reverse": {"m": {"http://ex.org/o": {}}}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s",
           "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o"}]}}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/o",
           "http://ex.org/knows": {"@id": "http://ex.org/s"}}})"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@id"}},
           "@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s",
           "@reverse": {"m": {"http://ex.org/o": {}}}}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@id": "http://ex.org/s",
           "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o"}]}}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s"}},
           {"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"}}])"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@id"}},
           "@id": "http://ex.org/t", "http://ex.org/q": {"@list": [{"@id": "http://ex.org/s",
           "@reverse": {"m": {"http://ex.org/o": {}}}}]}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@list": [{"@id": "http://ex.org/s",
           "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o"}]}}]}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@list": [{"@id": "http://ex.org/s"}]}},
           {"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"}}])"},
      // The id map's term defined by a scoped context that reaches the node.
      {R"({"@context": {"q": {"@id": "http://ex.org/q", "@context":
           {"m": {"@id": "http://ex.org/knows", "@container": "@id"}}}},
           "@id": "http://ex.org/t", "q": {"@id": "http://ex.org/s",
           "@reverse": {"m": {"http://ex.org/o": {}}}}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@id": "http://ex.org/s",
           "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o"}]}}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s"}},
           {"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"}}])"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@type"}},
           "@id": "http://ex.org/s", "@reverse": {"m": {"http://ex.org/T": {"@id": "http://ex.org/o"}}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T"]}]}}])",
       R"({"@id": "http://ex.org/o", "@type": "http://ex.org/T",
           "http://ex.org/knows": {"@id": "http://ex.org/s"}})"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@index"}},
           "@id": "http://ex.org/s", "@reverse": {"m": {"i": {"@id": "http://ex.org/o"}}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o",
           "@index": "i"}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"}})"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@type": "@id"}},
           "@id": "http://ex.org/s", "@reverse": {"m": "http://ex.org/o"}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o"}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"}})"},
      // A graph container: the subject of the reverse statement is the graph.
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@graph"}},
           "@id": "http://ex.org/s", "@reverse": {"m": {"@id": "http://ex.org/o", "http://ex.org/p": "v"}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@graph": [{"@id": "http://ex.org/o",
           "http://ex.org/p": [{"@value": "v"}]}]}]}}])",
       R"({"@id": "_:g", "http://ex.org/knows": {"@id": "http://ex.org/s"},
           "@graph": {"@id": "http://ex.org/o", "http://ex.org/p": "v"}})"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": ["@graph", "@id"]}},
           "@id": "http://ex.org/s", "@reverse": {"m": {"http://ex.org/g":
           {"@id": "http://ex.org/o", "http://ex.org/p": "v"}}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/g",
           "@graph": [{"@id": "http://ex.org/o", "http://ex.org/p": [{"@value": "v"}]}]}]}}])",
       R"({"@id": "http://ex.org/g", "http://ex.org/knows": {"@id": "http://ex.org/s"},
           "@graph": {"@id": "http://ex.org/o", "http://ex.org/p": "v"}})"},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@graph"}},
           "@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s",
           "@reverse": {"m": {"@id": "http://ex.org/o", "http://ex.org/p": "v"}}}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@id": "http://ex.org/s",
           "@reverse": {"http://ex.org/knows": [{"@graph": [{"@id": "http://ex.org/o",
           "http://ex.org/p": [{"@value": "v"}]}]}]}}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s"}},
           {"@id": "_:g", "http://ex.org/knows": {"@id": "http://ex.org/s"},
           "@graph": {"@id": "http://ex.org/o", "http://ex.org/p": "v"}}])"},
      // A type-scoped term does not reach into the map; the term it shadows does.
      {R"({"@context": {"T": {"@id": "http://ex.org/T", "@context": {"knows": "http://ex.org/knows"}}},
           "@id": "http://ex.org/s", "@type": "T", "@reverse": {"knows": {"@id": "http://ex.org/o"}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T"})"},
      {R"({"@context": {"knows": "http://ex.org/outer",
           "T": {"@id": "http://ex.org/T", "@context": {"knows": "http://ex.org/knows"}}},
           "@id": "http://ex.org/s", "@type": "T", "@reverse": {"knows": {"@id": "http://ex.org/o"}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"],
           "@reverse": {"http://ex.org/outer": [{"@id": "http://ex.org/o"}]}}])",
       R"([{"@id": "http://ex.org/s", "@type": "http://ex.org/T"},
           {"@id": "http://ex.org/o", "http://ex.org/outer": {"@id": "http://ex.org/s"}}])"},
      {R"({"@context": {"T": {"@id": "http://ex.org/T", "@context": {"knows": "http://ex.org/knows"}}},
           "@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "@type": "T",
           "@reverse": {"knows": {"@id": "http://ex.org/o"}}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"]}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "@type": "http://ex.org/T"}})"},
      {R"({"@context": {"T": {"@id": "http://ex.org/T", "@context": {"knows": "http://ex.org/knows"}}},
           "@id": "http://ex.org/t", "http://ex.org/q": {"@list": [{"@id": "http://ex.org/s",
           "@type": "T", "@reverse": {"knows": {"@id": "http://ex.org/o"}}}]}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@list": [{"@id": "http://ex.org/s",
           "@type": ["http://ex.org/T"]}]}]}])",
       R"({"@id": "http://ex.org/t", "http://ex.org/q": {"@list": [{"@id": "http://ex.org/s",
           "@type": "http://ex.org/T"}]}})"},
      // Nor into the nodes under it.
      {R"({"@context": {"T": {"@id": "http://ex.org/T", "@context": {"T3": "http://ex.org/T3"}}},
           "@id": "http://ex.org/s", "@type": "T",
           "@reverse": {"http://ex.org/knows": {"@id": "http://ex.org/o", "@type": "T3"}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"],
           "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o", "@type": ["T3"]}]}}])",
       R"([{"@id": "http://ex.org/s", "@type": "http://ex.org/T"},
           {"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"}}])"},
      // A propagating scoped context and the map's own context count.
      {R"({"@context": {"q": {"@id": "http://ex.org/q", "@context": {"knows": "http://ex.org/knows"}}},
           "@id": "http://ex.org/t", "q": {"@id": "http://ex.org/s",
           "@reverse": {"knows": {"@id": "http://ex.org/o"}}}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@id": "http://ex.org/s",
           "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o"}]}}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s"}},
           {"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"}}])"},
      {R"({"@context": {"q": {"@id": "http://ex.org/q", "@context":
           {"@propagate": false, "knows": "http://ex.org/knows"}}},
           "@id": "http://ex.org/t", "q": {"@id": "http://ex.org/s",
           "@reverse": {"knows": {"@id": "http://ex.org/o"}}}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@id": "http://ex.org/s"}]}])",
       R"({"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s"}})"},
      {R"({"@id": "http://ex.org/s", "@reverse": {"@context": {"k": "http://ex.org/knows"},
           "k": {"@id": "http://ex.org/o"}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o"}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"}})"},
      // A reverse property in the map points forward, keeping its index.
      {R"({"@context": {"r": {"@reverse": "http://ex.org/knows", "@container": "@index"}},
           "@id": "http://ex.org/s", "@reverse": {"r": {"i": {"@id": "http://ex.org/o"}}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": [{"@id": "http://ex.org/o", "@index": "i"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/knows": {"@id": "http://ex.org/o"}})"},
      {R"({"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": null}})", "[]", "{}"},
  };
  // On scoped contexts: when a type defines knows and nothing else does, the key in the map means
  // nothing and the entry disappears. When an outer definition exists, that one is used, which
  // gives /outer and not the type's version. In the row with T3 the term is out of reach, so the
  // type stays the text "T3", which is no IRI and makes no type statement. A property-scoped
  // context does reach the map, unless it says "@propagate": false.
  expect_answers(rows);
}

// Compaction writes the map as expansion reads it back: a type-scoped
// context does not reach into it (nor into the nodes under it), a
// propagating one does; a reverse property of the node's context takes the
// value out of the map.
TEST(EngineAnswers, AReverseMapCompactsAsANode) {
  // The type-scoped context offers two temptations: kk, a short name for exactly the property in
  // the map, and urn, a prefix that looks like a scheme. Neither is visible inside the map when
  // the document is read again, so neither may be used there.
  const char* scoped =
      R"({"@vocab": "http://ex.org/", "Thing": {"@context": {"kk": "http://ex.org/k5",
      "urn": {"@id": "http://ex.org/urn/", "@prefix": true}}}})";
  // One input shared by several rows, so that those differ in the context they are compacted with
  // and in nothing else. The node's type is what brings the scoped context into play.
  const char* reversed = R"({"@id": "http://ex.org/s", "@type": "http://ex.org/Thing",
      "@reverse": {"http://ex.org/k5": {"@id": "http://ex.org/o"}}})";
  const char* reversed_expanded = R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/Thing"],
      "@reverse": {"http://ex.org/k5": [{"@id": "http://ex.org/o"}]}}])";
  // Written without "@reverse": o is the subject and s the object. The reference thus does not
  // rely on reverse maps at all.
  const char* reversed_statements = R"([{"@id": "http://ex.org/s", "@type": "http://ex.org/Thing"},
      {"@id": "http://ex.org/o", "http://ex.org/k5": {"@id": "http://ex.org/s"}}])";
  // If kk were written in the map, expansion would not know the term from the type-scoped context;
  // the vocabulary would make it /kk and the statement would change its property. In the row with
  // urn:k5 the danger is the opposite: the IRI's scheme is spelled like the prefix, and a reader
  // that applied the type-scoped context would turn it into /urn/k5. The last two rows move the
  // question to a reverse term, which may take the value out of the map just when the node's
  // context defines it.
  const Row rows[] = {
      {reversed, reversed_expanded, reversed_statements, scoped},
      // A scheme spelled like a prefix term of the type-scoped context.
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/Thing",
           "@reverse": {"urn:k5": {"@id": "urn:o"}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/Thing"],
           "@reverse": {"urn:k5": [{"@id": "urn:o"}]}}])",
       R"([{"@id": "http://ex.org/s", "@type": "http://ex.org/Thing"},
           {"@id": "urn:o", "urn:k5": {"@id": "http://ex.org/s"}}])",
       scoped},
      // Under a property whose scoped context propagates, or does not.
      {R"({"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s",
           "@type": "http://ex.org/Thing", "@reverse": {"http://ex.org/k5": {"@id": "http://ex.org/o"}}}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@id": "http://ex.org/s",
           "@type": ["http://ex.org/Thing"], "@reverse": {"http://ex.org/k5": [{"@id": "http://ex.org/o"}]}}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s",
           "@type": "http://ex.org/Thing"}}, {"@id": "http://ex.org/o",
           "http://ex.org/k5": {"@id": "http://ex.org/s"}}])",
       R"({"@vocab": "http://ex.org/", "q": {"@id": "http://ex.org/q", "@context": {"kq": "http://ex.org/k5"}},
           "Thing": {"@context": {"kk": "http://ex.org/k5"}}})"},
      {R"({"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s",
           "@reverse": {"http://ex.org/k5": {"@id": "http://ex.org/o"}}}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@id": "http://ex.org/s",
           "@reverse": {"http://ex.org/k5": [{"@id": "http://ex.org/o"}]}}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/s"}},
           {"@id": "http://ex.org/o", "http://ex.org/k5": {"@id": "http://ex.org/s"}}])",
       R"({"@vocab": "http://ex.org/", "q": {"@id": "http://ex.org/q",
           "@context": {"@propagate": false, "kq": "http://ex.org/k5"}}})"},
      // A typed node under the map, with a map of its own.
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/Thing",
           "@reverse": {"http://ex.org/k5": {"@id": "http://ex.org/o", "@type": "http://ex.org/Thing",
           "@reverse": {"http://ex.org/k5": {"@id": "http://ex.org/o2"}}}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/Thing"],
           "@reverse": {"http://ex.org/k5": [{"@id": "http://ex.org/o", "@type": ["http://ex.org/Thing"],
           "@reverse": {"http://ex.org/k5": [{"@id": "http://ex.org/o2"}]}}]}}])",
       R"([{"@id": "http://ex.org/s", "@type": "http://ex.org/Thing"},
           {"@id": "http://ex.org/o", "@type": "http://ex.org/Thing", "http://ex.org/k5": {"@id": "http://ex.org/s"}},
           {"@id": "http://ex.org/o2", "http://ex.org/k5": {"@id": "http://ex.org/o"}}])",
       scoped},
      // A graph or included nodes under the map; the node in a graph.
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/Thing",
           "@reverse": {"http://ex.org/k5": {"@id": "http://ex.org/g",
           "@graph": {"@id": "http://ex.org/a", "http://ex.org/k5": "v"}}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/Thing"],
           "@reverse": {"http://ex.org/k5": [{"@id": "http://ex.org/g",
           "@graph": [{"@id": "http://ex.org/a", "http://ex.org/k5": [{"@value": "v"}]}]}]}}])",
       R"([{"@id": "http://ex.org/s", "@type": "http://ex.org/Thing"},
           {"@id": "http://ex.org/g", "http://ex.org/k5": {"@id": "http://ex.org/s"},
           "@graph": {"@id": "http://ex.org/a", "http://ex.org/k5": "v"}}])",
       scoped},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s", "@type": "http://ex.org/Thing",
           "@reverse": {"http://ex.org/k5": {"@id": "http://ex.org/o",
           "@included": {"@id": "http://ex.org/a", "http://ex.org/k5": "v"}}}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s", "@type": ["http://ex.org/Thing"],
           "@reverse": {"http://ex.org/k5": [{"@id": "http://ex.org/o",
           "@included": [{"@id": "http://ex.org/a", "http://ex.org/k5": [{"@value": "v"}]}]}]}}]}])",
       R"({"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s", "@type": "http://ex.org/Thing"},
           {"@id": "http://ex.org/o", "http://ex.org/k5": {"@id": "http://ex.org/s"}},
           {"@id": "http://ex.org/a", "http://ex.org/k5": "v"}]})",
       scoped},
      // A reverse property of the type-scoped context is not one in the map;
      // one of the node's context moves the value out.
      {reversed, reversed_expanded, reversed_statements,
       R"({"@vocab": "http://ex.org/", "Thing": {"@context": {"rk": {"@reverse": "http://ex.org/k5"}}}})"},
      {reversed, reversed_expanded, reversed_statements,
       R"({"@vocab": "http://ex.org/", "rk": {"@reverse": "http://ex.org/k5"},
           "Thing": {"@context": {"kk": "http://ex.org/k5"}}})"},
  };
  // The exact compacted text is not listed, but the engines have to agree on it, so the choice
  // between a vocabulary suffix, a term and the full IRI is held to be the same for both.
  expect_answers(rows);
  // The rows are run once more with arrays kept, where a lone node under the map is wrapped in an
  // array. The choice of the key must not depend on that.
  expect_statements_without_compact_arrays(rows);
}

// A reverse property's own scoped context applies to its value, as any
// term's does; so do its "@prefix" and "@type".
TEST(EngineAnswers, AReversePropertysScopedContext) {
  // The scoped context of knows defines T2, so the type of the value is found although the
  // property points backwards. The same holds with an index container, where name is defined in
  // the scoped context. Used inside a "@reverse" map the term turns round twice and gives an
  // ordinary property of s. In the row with "@prefix", r is no longer used as a property; r:p is
  // the prefix's IRI followed by p.
  const Row rows[] = {
      {R"({"@context": {"knows": {"@reverse": "http://ex.org/knows", "@context": {"T2": "http://ex.org/T2"}}},
           "@id": "http://ex.org/s", "knows": {"@id": "http://ex.org/o", "@type": "T2"}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T2"]}]}}])",
       R"({"@id": "http://ex.org/o", "@type": "http://ex.org/T2",
           "http://ex.org/knows": {"@id": "http://ex.org/s"}})"},
      {R"({"@context": {"knows": {"@reverse": "http://ex.org/knows", "@context": {"T2": "http://ex.org/T2"}}},
           "@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "knows": {"@id": "http://ex.org/o", "@type": "T2"}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/s", "@reverse":
           {"http://ex.org/knows": [{"@id": "http://ex.org/o", "@type": ["http://ex.org/T2"]}]}}]}])",
       R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/o", "@type": "http://ex.org/T2",
           "http://ex.org/knows": {"@id": "http://ex.org/s"}}})"},
      {R"({"@context": {"knows": {"@reverse": "http://ex.org/knows", "@context": {"T2": "http://ex.org/T2"}}},
           "@id": "http://ex.org/t", "http://ex.org/q": {"@list": [{"@id": "http://ex.org/s",
           "knows": {"@id": "http://ex.org/o", "@type": "T2"}}]}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@list": [{"@id": "http://ex.org/s", "@reverse":
           {"http://ex.org/knows": [{"@id": "http://ex.org/o", "@type": ["http://ex.org/T2"]}]}}]}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@list": [{"@id": "http://ex.org/s"}]}},
           {"@id": "http://ex.org/o", "@type": "http://ex.org/T2",
           "http://ex.org/knows": {"@id": "http://ex.org/s"}}])"},
      {R"({"@context": {"knows": {"@reverse": "http://ex.org/knows", "@container": "@index",
           "@context": {"name": "http://ex.org/name"}}},
           "@id": "http://ex.org/s", "knows": {"i": {"@id": "http://ex.org/o", "name": "n"}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o",
           "@index": "i", "http://ex.org/name": [{"@value": "n"}]}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/name": "n",
           "http://ex.org/knows": {"@id": "http://ex.org/s"}})"},
      // Inside a "@reverse" map the property points forward.
      {R"({"@context": {"knows": {"@reverse": "http://ex.org/knows", "@context": {"T2": "http://ex.org/T2"}}},
           "@id": "http://ex.org/s", "@reverse": {"knows": {"@id": "http://ex.org/o", "@type": "T2"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T2"]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/knows": {"@id": "http://ex.org/o",
           "@type": "http://ex.org/T2"}})"},
      {R"({"@context": {"r": {"@reverse": "http://ex.org/", "@prefix": true}},
           "@id": "http://ex.org/s", "r:p": "v"})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "v"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": "v"})"},
      {R"({"@context": {"knows": {"@reverse": "http://ex.org/knows", "@type": "@id"}},
           "@id": "http://ex.org/s", "knows": "http://ex.org/o"})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/o"}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/knows": {"@id": "http://ex.org/s"}})"},
  };
  // The plain documents have o as the subject for the terms used directly on a node, and s as the
  // subject for the one inside the map. A reader that forgot to turn the second case would give
  // the same IRIs with subject and object exchanged, which the statements reveal.
  expect_answers(rows);
}

// Keywords and what expands to a value or list have no place in a "@reverse"
// map, whatever term leads there.
TEST(EngineAnswers, WhatAReverseMapRefuses) {
  // The objects of a reverse entry become subjects of statements, so they have to be nodes. A
  // language map gives strings, a "@json" term gives a literal, a "@list" term gives a list, and
  // none of these can be a subject. The other group concerns the map's keys: "@nest", "@value",
  // "@list", "@set" or an alias of "@id" would make it something other than a set of properties.
  // The two groups have separate codes.
  const Refusal cases[] = {
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@language"}},
           "@id": "http://ex.org/s", "@reverse": {"m": {"en": "x"}}})",
       ErrorCode::InvalidReversePropertyValue},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@container": "@list"}},
           "@id": "http://ex.org/s", "@reverse": {"m": [{"@id": "http://ex.org/o"}]}})",
       ErrorCode::InvalidReversePropertyValue},
      {R"({"@context": {"m": {"@id": "http://ex.org/knows", "@type": "@json"}},
           "@id": "http://ex.org/s", "@reverse": {"m": {"a": 1}}})",
       ErrorCode::InvalidReversePropertyValue},
      {R"({"@context": {"r": {"@reverse": "http://ex.org/knows"}},
           "@id": "http://ex.org/s", "@reverse": {"r": "x"}})",
       ErrorCode::InvalidReversePropertyValue},
      {R"({"@id": "http://ex.org/s", "@reverse": {"@nest": {"http://ex.org/knows": {}}}})",
       ErrorCode::InvalidReversePropertyMap},
      {R"({"@id": "http://ex.org/s", "@reverse": {"@value": "x"}})",
       ErrorCode::InvalidReversePropertyMap},
      {R"({"@id": "http://ex.org/s", "@reverse": {"@list": []}})",
       ErrorCode::InvalidReversePropertyMap},
      {R"({"@id": "http://ex.org/s", "@reverse": {"@set": []}})",
       ErrorCode::InvalidReversePropertyMap},
      {R"({"@context": {"id": "@id"}, "@id": "http://ex.org/s", "@reverse": {"id": "http://ex.org/o"}})",
       ErrorCode::InvalidReversePropertyMap},
  };
  // A container is no fault by itself: the neighbouring test accepts an empty language map in the
  // same place. What is refused is a string coming out of it.
  expect_expansion_refused(cases);
}

// Gives the text as a JSON string literal, quotes and escapes included. It is needed where a base
// is pasted into a document, since one of them has a backslash that would otherwise start an
// escape.
std::string json_text(const std::string& text) { return json::to_string(Json(text)); }

// The rows, each also compacted with its document's own context.
void expect_answers_compacted_with_own_context(const Row* rows, std::size_t count,
                                               const JsonLdOptions& options = {}) {
  // The contexts are collected completely before any pointer into them is taken. Growing a vector
  // moves its strings, and a short string keeps its characters inside the object, so a c_str()
  // taken during this loop could be left dangling. The two loops must not be merged.
  std::vector<std::string> contexts;
  for (std::size_t i = 0; i < count; ++i)
    contexts.push_back(json::to_string(parse(rows[i].document)["@context"]));
  // Copies of the rows, because the caller's table is const and has to stay usable with other
  // options. The copies still point to the caller's texts and, from here on, to the contexts
  // above; both outlive the call at the end.
  std::vector<Row> with;
  for (std::size_t i = 0; i < count; ++i) {
    with.push_back(rows[i]);
    // The context is written back from the parsed document, so each row's document has to be an
    // object with a "@context" of its own.
    with.back().compacted_with = contexts[i].c_str();
  }
  expect_answers(with.data(), with.size(), options);
}

// An absolute "@base" that is no well-formed IRI is kept as it is: relative
// IRIs resolve against it as RFC 3986 section 5.2 resolves them, and those
// that are no IRIs are left out of the statements (W3C toRdf li12), where
// the first engine once made every one "./" and so merged distinct nodes.
TEST(EngineAnswers, AnIllFormedAbsoluteBase) {
  const char* rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
  // What should be left when the relative IRIs turn out not to be IRIs. The literal "lit" stays on
  // s. The list keeps two cells: the first, for "z", has no first item and just a link to the
  // rest, the second has o and ends the list. It is spelled out with the RDF list properties
  // because "@list" cannot express a cell without an item.
  const std::string list_tail = std::string(R"({"@id": "http://ex.org/s", "http://ex.org/p": "lit",
      "http://ex.org/l": {")") + rdf +
                                R"(rest": {")" + rdf + R"(first": {"@id": "http://ex.org/o"}, ")" +
                                rdf + R"(rest": {"@id": ")" + rdf + R"(nil"}}}})";
  // A flat list in groups of three: document, expansion, plain counterpart. Every block below has
  // to add all three in that order, since the rows are formed by position.
  std::vector<std::string> texts;
  // Each base has a scheme, which makes it absolute, and some character or form that an IRI does
  // not allow: angle brackets, a broken percent escape, braces, an unclosed bracket, a space,
  // other excluded characters. The last has no authority and does not end in a slash, so resolving
  // has to cut its last segment.
  for (std::string base : {"http://a/<>/", "http://a/%zz/", "http://a/{x}/", "http://[::1/",
                           "http://ex.org/a b/", "http://a/|^`\\/", "tag:a<b>/c"}) {
    // "x" and "y" stay two nodes; what is left of the statements is the
    // subject that was an IRI already, and a list whose first item was not.
    texts.push_back(R"({"@context": {"@base": )" + json_text(base) + R"(,
        "l": {"@id": "http://ex.org/l", "@container": "@list", "@type": "@id"}},
        "@graph": [{"@id": "x", "http://ex.org/p": "1"}, {"@id": "y", "http://ex.org/p": "2"},
          {"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "x"}, "lit"],
           "l": ["z", "http://ex.org/o"]}]})");
    // Resolving a simple name replaces whatever follows the last slash. For "tag:a<b>/c" that
    // slash is at offset 8, so nine characters are kept, "tag:a<b>/", and x is added. For the
    // bases that end in a slash the whole text is kept.
    const std::string resolved = base.substr(0, base.rfind('/') + 1);
    // The expansion keeps the resolved texts although they are no IRIs: x and y remain two nodes,
    // and s still refers to the first. Dropping them is left to the conversion into statements,
    // where the plain text above applies.
    texts.push_back(R"([{"@id": )" + json_text(resolved + "x") +
                    R"(, "http://ex.org/p": [{"@value": "1"}]},
        {"@id": )" + json_text(resolved + "y") +
                    R"(, "http://ex.org/p": [{"@value": "2"}]},
        {"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": )" +
                    json_text(resolved + "x") + R"(}, {"@value": "lit"}],
         "http://ex.org/l": [{"@list": [{"@id": )" +
                    json_text(resolved + "z") + R"(}, {"@id": "http://ex.org/o"}]}]}])");
    // The counterpart is the same for each base, because whatever was resolved against it drops
    // out and the rest does not depend on it.
    texts.push_back(list_tail);
  }
  // Dot segments and a relative "@base" resolve on it; so does a scoped one.
  texts.push_back(R"({"@context": [{"@base": "http://a/<>/b/"}, {"@base": "../c/"}],
      "@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "./x"}, {"@id": "http://ex.org/o"}]})");
  // The relative "../c/" is applied to the ill-formed base like to any other: /b/ is left, /c/
  // entered, and "./x" loses its dot segment. The characters in <> pass through the resolution
  // untouched.
  texts.push_back(R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "http://a/<>/c/x"},
      {"@id": "http://ex.org/o"}]}])");
  texts.push_back(R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o"}})");
  texts.push_back(
      R"({"@context": {"T": {"@id": "http://ex.org/T", "@context": {"@base": "http://a/{x}/"}},
      "p": {"@id": "http://ex.org/p", "@type": "@id", "@context": {"@base": "http://[::1/"}}},
      "@id": "http://ex.org/s", "@type": "T", "p": "y", "http://ex.org/q": {"@id": "z"}})");
  // Two scoped bases are at work. The value of p is resolved with the property's own base, and z,
  // under a property without a scoped context, with the one that comes from the type. As neither
  // result is an IRI, the type is the one statement left.
  texts.push_back(R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"],
      "http://ex.org/p": [{"@id": "http://[::1/y"}], "http://ex.org/q": [{"@id": "http://a/{x}/z"}]}])");
  texts.push_back(R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T"})");
  // W3C toRdf li12.
  texts.push_back(R"({"@context": {"@base": "http://invalid/<>/",
      "list": {"@id": "foo:bar", "@container": "@list", "@type": "@id"}}, "list": ["test"]})");
  texts.push_back(R"([{"foo:bar": [{"@list": [{"@id": "http://invalid/<>/test"}]}]}])");
  // The list in this last group has a single item that is no IRI, so one cell remains whose rest
  // is the end of the list. The property foo:bar survives because a list hangs on it even though
  // nothing can be said about its item.
  texts.push_back(std::string(R"({"foo:bar": {")") + rdf + R"(rest": {"@id": ")" + rdf +
                  R"(nil"}}})");

  std::vector<Row> rows;
  // The pointers are taken after the last text has been added, for the same reason as in the
  // helper: a growing vector would move the strings. The condition i + 2 < size reads whole groups
  // only.
  for (std::size_t i = 0; i + 2 < texts.size(); i += 3)
    rows.push_back({texts[i].c_str(), texts[i + 1].c_str(), texts[i + 2].c_str()});
  expect_answers_compacted_with_own_context(rows.data(), rows.size());
  const JsonLdOptions based = options_based_at("http://ex.org/doc");
  // The second run has a valid base option. An absolute "@base" replaces it, so the same
  // expectations have to hold; a difference would mean that an ill-formed base was discarded in
  // favour of the option.
  expect_answers_compacted_with_own_context(rows.data(), rows.size(), based);
}

// The values of an id or a type map expand in the context the node had
// before its type-scoped context (Expansion 13.8.3.1); a type map key's own
// scoped context applies on top of that one.
TEST(EngineAnswers, IdAndTypeMapsUnderATypeScopedContext) {
  // In the first row the type Person removes the base, yet "x" in the type map still resolves,
  // because the map's values go back to the context before that type. With the base path /a/b/c
  // the result is /a/b/x. In the second row the same key, name, is read in two ways: on the typed
  // node it is the scoped term and gives an IRI reference, inside the map it falls back to the
  // vocabulary and gives the string "n". The key T1 adds its own context, which defines label.
  const Row rows[] = {
      {R"({"@context": {"type": "@type", "q": {"@id": "http://ex.org/alt/q", "@container": "@type"},
           "Person": {"@id": "http://ex.org/Person", "@context": {"@base": null}}},
           "type": "Person", "q": {"http://ex.org/v#T1": "x"}})",
       R"([{"@type": ["http://ex.org/Person"], "http://ex.org/alt/q": [{"@id": "https://ex.org/a/b/x",
           "@type": ["http://ex.org/v#T1"]}]}])",
       R"({"@type": "http://ex.org/Person", "http://ex.org/alt/q": {"@id": "https://ex.org/a/b/x",
           "@type": "http://ex.org/v#T1"}})"},
      // A term only the type-scoped context defines names nothing in the
      // map's node value; the key's own scoped context does apply.
      {R"({"@context": {"@vocab": "http://ex.org/v#", "type": "@type",
           "q": {"@id": "http://ex.org/alt/q", "@container": "@type"},
           "T1": {"@id": "http://ex.org/v#T1", "@context": {"label": "http://ex.org/label"}},
           "Person": {"@id": "http://ex.org/Person",
             "@context": {"@base": null, "name": {"@id": "http://ex.org/name", "@type": "@id"}}}},
           "@id": "http://ex.org/s", "type": "Person", "name": "http://ex.org/n0",
           "q": {"T1": {"@id": "x", "name": "n", "label": "l"}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/Person"],
           "http://ex.org/name": [{"@id": "http://ex.org/n0"}],
           "http://ex.org/alt/q": [{"@id": "https://ex.org/a/b/x", "@type": ["http://ex.org/v#T1"],
             "http://ex.org/v#name": [{"@value": "n"}], "http://ex.org/label": [{"@value": "l"}]}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/Person",
           "http://ex.org/name": {"@id": "http://ex.org/n0"},
           "http://ex.org/alt/q": {"@id": "https://ex.org/a/b/x", "@type": "http://ex.org/v#T1",
             "http://ex.org/v#name": "n", "http://ex.org/label": "l"}})"},
      {R"({"@context": {"@vocab": "http://ex.org/v#", "type": "@type",
           "m": {"@id": "http://ex.org/m", "@container": "@id"},
           "Person": {"@id": "http://ex.org/Person",
             "@context": {"@base": null, "name": {"@id": "http://ex.org/name", "@type": "@id"}}}},
           "@id": "http://ex.org/s", "type": "Person",
           "m": {"http://ex.org/k": {"name": "n", "http://ex.org/r": {"@id": "r"}}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/Person"],
           "http://ex.org/m": [{"@id": "http://ex.org/k", "http://ex.org/v#name": [{"@value": "n"}],
             "http://ex.org/r": [{"@id": "https://ex.org/a/b/r"}]}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/Person",
           "http://ex.org/m": {"@id": "http://ex.org/k", "http://ex.org/v#name": "n",
             "http://ex.org/r": {"@id": "https://ex.org/a/b/r"}}})"},
      // Under a nested property, and on a node under a property.
      {R"({"@context": {"type": "@type", "nst": "@nest",
           "q": {"@id": "http://ex.org/alt/q", "@container": "@type"},
           "Person": {"@id": "http://ex.org/Person", "@context": {"@base": null}}},
           "type": "Person", "nst": {"q": {"http://ex.org/v#T1": "x"}}})",
       R"([{"@type": ["http://ex.org/Person"], "http://ex.org/alt/q": [{"@id": "https://ex.org/a/b/x",
           "@type": ["http://ex.org/v#T1"]}]}])",
       R"({"@type": "http://ex.org/Person", "http://ex.org/alt/q": {"@id": "https://ex.org/a/b/x",
           "@type": "http://ex.org/v#T1"}})"},
      {R"({"@context": {"type": "@type", "m": {"@id": "http://ex.org/m", "@container": "@id"},
           "Person": {"@id": "http://ex.org/Person", "@context": {"@base": null}}},
           "@id": "http://ex.org/s", "http://ex.org/p": {"type": "Person",
           "m": {"http://ex.org/k": {"http://ex.org/r": {"@id": "r"}}}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@type": ["http://ex.org/Person"],
           "http://ex.org/m": [{"@id": "http://ex.org/k",
             "http://ex.org/r": [{"@id": "https://ex.org/a/b/r"}]}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@type": "http://ex.org/Person",
           "http://ex.org/m": {"@id": "http://ex.org/k",
             "http://ex.org/r": {"@id": "https://ex.org/a/b/r"}}}})"},
  };
  // The base has a query and a last segment, both of which disappear on resolving. No row mentions
  // it, so the resolved identifiers in the expectations show that it was in force for the map's
  // values.
  const JsonLdOptions based = options_based_at("https://ex.org/a/b/c?x=1");
  // Compacting with the document's own context asks the writer to keep the same rule: it must not
  // shorten an identifier or a key inside the map by means of a term or base that the type-scoped
  // context has changed.
  expect_answers_compacted_with_own_context(rows, std::size(rows), based);
}

// A value, list or set object takes no keyword but its own (Expansion steps
// 15 and 17), also one that would add nothing to it; its "@context" is
// applied first, and a key that names nothing is dropped as from a node.
TEST(EngineAnswers, KeywordsAValueListOrSetObjectTakes) {
  // The keywords here belong to contexts, to node objects or to nothing in particular. Several
  // have values that would have no effect, such as an empty "@reverse" or an empty "@graph", and
  // are refused all the same: the key decides and not its content. The alias pr shows that the
  // check is made after the key has been expanded. The code tells which kind of object was wrong.
  const Refusal cases[] = {
      {R"({"http://ex.org/p": {"@value": "x", "@prefix": "de"}})", ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@protected": true}})",
       ErrorCode::InvalidValueObject},
      {R"({"@context": {"pr": "@protected"}, "http://ex.org/p": {"@value": "x", "pr": true}})",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@version": 1.1}})", ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@vocab": "http://ex.org/"}})",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@base": "http://ex.org/"}})",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@container": "@set"}})",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@propagate": true}})",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@import": "http://ex.org/c"}})",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@none": "y"}})", ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@reverse": {}}})", ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@nest": {}}})", ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@value": "x", "@graph": []}})", ErrorCode::InvalidValueObject},
      {R"({"@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/p": {"@list": [{"@value": "x", "@prefix": true}]}}})",
       ErrorCode::InvalidValueObject},
      {R"({"http://ex.org/p": {"@list": ["x"], "@prefix": true}})",
       ErrorCode::InvalidSetOrListObject},
      {R"({"http://ex.org/p": {"@list": ["x"], "@protected": true}})",
       ErrorCode::InvalidSetOrListObject},
      {R"({"http://ex.org/p": {"@set": ["x"], "@vocab": "http://ex.org/"}})",
       ErrorCode::InvalidSetOrListObject},
      {R"({"http://ex.org/p": {"@set": ["x"], "@reverse": {}}})",
       ErrorCode::InvalidSetOrListObject},
  };
  // These run before the rows below, which are the other side of the rule: what may stand beside
  // "@value", "@list" or "@set" without an error.
  expect_expansion_refused(cases);

  // A local context acts differently on the three kinds. A value object says everything about its
  // literal, so the default language de does not touch it. The strings in a list or set are read
  // under that context and get the tag. The set itself dissolves, and its "@index" goes with it.
  // In the last row "@foo" and rel name nothing and are dropped quietly, where a real keyword
  // would have been refused.
  const Row rows[] = {
      {R"({"http://ex.org/p": {"@value": "x", "@context": {"@language": "de"}}})",
       R"([{"http://ex.org/p": [{"@value": "x"}]}])", R"({"http://ex.org/p": "x"})"},
      {R"({"http://ex.org/p": {"@list": ["x"], "@context": {"@language": "de"}}})",
       R"([{"http://ex.org/p": [{"@list": [{"@value": "x", "@language": "de"}]}]}])",
       R"({"http://ex.org/p": {"@list": [{"@value": "x", "@language": "de"}]}})"},
      {R"({"http://ex.org/p": {"@set": ["x"], "@context": {"@language": "de"}, "@index": "i"}})",
       R"([{"http://ex.org/p": [{"@value": "x", "@language": "de"}]}])",
       R"({"http://ex.org/p": {"@value": "x", "@language": "de"}})"},
      {R"({"http://ex.org/p": [{"@value": "x", "@foo": 1, "rel": 2},
           {"@list": ["y"], "@foo": 1, "rel": 2}, {"@set": ["z"], "@foo": 1}]})",
       R"([{"http://ex.org/p": [{"@value": "x"}, {"@list": [{"@value": "y"}]}, {"@value": "z"}]}])",
       R"({"http://ex.org/p": ["x", {"@list": ["y"]}, "z"]})"},
  };
  // The paired documents have neither the local contexts nor the dropped keys, so they also
  // confirm that none of these leaves a statement behind.
  expect_answers(rows);
}

// A reverse property's term and a "@reverse" entry of one node add to one
// reverse map, whichever comes first in the document: toRdf, which reads
// the members in document order, agrees with expand. Two "@reverse" entries
// still collide.
TEST(EngineAnswers, AReverseTermBesideAReverseEntry) {
  // The first two rows hold the same members in opposite order and must give the same expansion.
  // If the later of the two replaced the reverse map instead of adding to it, one row would lose b
  // and the other c. In the third row both sources use the same property, so the two nodes end up
  // in a single array, the one from the term first.
  const Row rows[] = {
      {R"({"@context": {"rev": {"@reverse": "http://ex.org/p"}}, "@id": "http://ex.org/a",
           "rev": {"@id": "http://ex.org/b"}, "@reverse": {"http://ex.org/q": {"@id": "http://ex.org/c"}}})",
       R"([{"@id": "http://ex.org/a", "@reverse": {"http://ex.org/p": [{"@id": "http://ex.org/b"}],
           "http://ex.org/q": [{"@id": "http://ex.org/c"}]}}])",
       R"([{"@id": "http://ex.org/b", "http://ex.org/p": {"@id": "http://ex.org/a"}},
           {"@id": "http://ex.org/c", "http://ex.org/q": {"@id": "http://ex.org/a"}}])"},
      {R"({"@context": {"rev": {"@reverse": "http://ex.org/p"}}, "@id": "http://ex.org/a",
           "@reverse": {"http://ex.org/q": {"@id": "http://ex.org/c"}}, "rev": {"@id": "http://ex.org/b"}})",
       R"([{"@id": "http://ex.org/a", "@reverse": {"http://ex.org/p": [{"@id": "http://ex.org/b"}],
           "http://ex.org/q": [{"@id": "http://ex.org/c"}]}}])",
       R"([{"@id": "http://ex.org/b", "http://ex.org/p": {"@id": "http://ex.org/a"}},
           {"@id": "http://ex.org/c", "http://ex.org/q": {"@id": "http://ex.org/a"}}])"},
      // The same property from both, an alias of "@reverse", in a graph.
      {R"({"@context": {"rev": {"@reverse": "http://ex.org/p"}, "rv": "@reverse"},
           "@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/a",
           "rev": {"@id": "http://ex.org/b"}, "rv": {"http://ex.org/p": {"@id": "http://ex.org/c"}}}})",
       R"([{"@id": "http://ex.org/g", "@graph": [{"@id": "http://ex.org/a", "@reverse": {
           "http://ex.org/p": [{"@id": "http://ex.org/b"}, {"@id": "http://ex.org/c"}]}}]}])",
       R"({"@id": "http://ex.org/g", "@graph": [
           {"@id": "http://ex.org/b", "http://ex.org/p": {"@id": "http://ex.org/a"}},
           {"@id": "http://ex.org/c", "http://ex.org/p": {"@id": "http://ex.org/a"}}]})"},
      {R"({"@context": {"rev": {"@reverse": "http://ex.org/p"}}, "@id": "http://ex.org/s",
           "http://ex.org/q": {"@id": "http://ex.org/a", "rev": {"@id": "http://ex.org/b"},
           "@reverse": {"http://ex.org/r": {"@id": "http://ex.org/c"}}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/q": [{"@id": "http://ex.org/a", "@reverse": {
           "http://ex.org/p": [{"@id": "http://ex.org/b"}],
           "http://ex.org/r": [{"@id": "http://ex.org/c"}]}}]}])",
       R"([{"@id": "http://ex.org/s", "http://ex.org/q": {"@id": "http://ex.org/a"}},
           {"@id": "http://ex.org/b", "http://ex.org/p": {"@id": "http://ex.org/a"}},
           {"@id": "http://ex.org/c", "http://ex.org/r": {"@id": "http://ex.org/a"}}])"},
  };
  expect_answers_compacted_with_own_context(rows, std::size(rows));

  // Here "@reverse" and its alias rv stand on one node, which makes two entries for one keyword.
  // The term rev is there as well and is allowed; it is the pair of keyword entries that collides.
  const char* twice =
      R"({"@context": {"rv": "@reverse", "rev": {"@reverse": "http://ex.org/p"}}, "@id": "http://ex.org/a",
          "rev": {"@id": "http://ex.org/b"}, "rv": {"http://ex.org/q": {"@id": "http://ex.org/c"}},
          "@reverse": {"http://ex.org/q": {"@id": "http://ex.org/d"}}})";
  const Refusal cases[] = {{twice, ErrorCode::CollidingKeywords}};
  expect_expansion_refused(cases);
  Session session;
  JsonLdOptions quads;
  quads.format = "application/n-quads";
  // toRdf is run separately because it may read the document directly, member by member, and not
  // through the expanded form. A collision found during expansion could go unnoticed there.
  for (Engine engine : kEngines) {
    auto out = operations::to_rdf(parse(twice), quads, session, engine);
    ASSERT_FALSE(out.ok()) << name(engine);
    EXPECT_EQ(out.error().error_code(), ErrorCode::CollidingKeywords) << name(engine);
  }
}

// A value is written, and read back, with its property's scoped context: a
// bare value is written only where the term that context defines would not
// coerce it into another literal.
TEST(EngineAnswers, AValueUnderATermItsScopedContextRedefines) {
  // While the value of q is being read, the scoped context is in force, and in it q is another
  // term with a type. Written bare, 1.5 would be coerced by that inner definition and come back as
  // a string type; a string under the "@id" version would come back as a reference. The inputs
  // therefore have explicit value objects, and compaction has to keep them so. The last row
  // repeats the point with a default language, where a bare string would otherwise do.
  const Row rows[] = {
      {R"({"@context": {"q": {"@id": "http://ex.org/q", "@context": {"q": {"@id": "http://ex.org/q2",
           "@type": "http://www.w3.org/2001/XMLSchema#string"}}}}, "q": {"@value": 1.5}})",
       R"([{"http://ex.org/q": [{"@value": 1.5}]}])", R"({"http://ex.org/q": 1.5})"},
      {R"({"@context": {"q": {"@id": "http://ex.org/q", "@context": {"q": {"@id": "http://ex.org/q2",
           "@type": "http://www.w3.org/2001/XMLSchema#string"}}}}, "q": {"@value": true}})",
       R"([{"http://ex.org/q": [{"@value": true}]}])", R"({"http://ex.org/q": true})"},
      {R"({"@context": {"q": {"@id": "http://ex.org/q", "@context": {"q": {"@id": "http://ex.org/q2",
           "@type": "http://ex.org/T"}}}}, "q": {"@value": 5}})",
       R"([{"http://ex.org/q": [{"@value": 5}]}])", R"({"http://ex.org/q": 5})"},
      // A string would be read back as an IRI.
      {R"({"@context": {"q": {"@id": "http://ex.org/q", "@context": {"q": {"@id": "http://ex.org/q2",
           "@type": "@id"}}}}, "@id": "http://ex.org/s", "q": {"@value": "http://ex.org/o"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/q": [{"@value": "http://ex.org/o"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/q": "http://ex.org/o"})"},
      {R"({"@context": {"@language": "en", "q": {"@id": "http://ex.org/q", "@context": {"q":
           {"@id": "http://ex.org/q2", "@type": "@id"}}}}, "@id": "http://ex.org/s",
           "q": {"@value": "http://ex.org/o", "@language": "en"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/q": [{"@value": "http://ex.org/o", "@language": "en"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/q": {"@value": "http://ex.org/o", "@language": "en"}})"},
  };
  // The document's own context is used for writing, which is what makes these rows meaningful: it
  // has both definitions of q, the outer one that selects the property and the inner one that
  // decides about the value.
  expect_answers_compacted_with_own_context(rows, std::size(rows));
}

// Expansion reads the property behind an index map's keys, and the map's
// values, in the context in force for those values (the node's type-scoped
// context kept, the property's own applied to the values): where that context
// maps the index term elsewhere, the map cannot hold the index.
TEST(EngineAnswers, AnIndexTermAScopedContextRedefines) {
  // Here the term idx, which names the index property of p, means /outerIdx at the top and
  // /scopedIdx on a node of type T. A map written under p on such a node would be keyed by the
  // scoped meaning.
  const char* type_scoped = R"({"@vocab": "http://ex.org/", "idx": "http://ex.org/outerIdx",
      "p": {"@id": "http://ex.org/p", "@container": "@index", "@index": "idx"},
      "T": {"@id": "http://ex.org/T", "@context": {"idx": "http://ex.org/scopedIdx"}}})";
  // The same conflict caused by the property's own scoped context and not by a type, so that it
  // arises on an untyped node as well.
  const char* property_scoped = R"({"@vocab": "http://ex.org/", "idx": "http://ex.org/outerIdx",
      "p": {"@id": "http://ex.org/p", "@container": "@index", "@index": "idx",
        "@context": {"idx": "http://ex.org/scopedIdx"}}})";
  // In this context and the next the type changes the term q but not the index. They are the cases
  // where a map may be used and the question is how the values inside it are spelled.
  const char* plain_index = R"({"@vocab": "http://ex.org/",
      "p": {"@id": "http://ex.org/p", "@container": "@index"},
      "T": {"@id": "http://ex.org/T", "@context": {"q": "http://ex.org/scopedQ"}}})";
  const char* graph_index = R"({"@vocab": "http://ex.org/",
      "g": {"@id": "http://ex.org/g", "@container": ["@graph", "@index"]},
      "T": {"@id": "http://ex.org/T", "@context": {"q": "http://ex.org/scopedQ"}}})";
  // An id or a type map reads its keys in the node's context, its values in
  // the one before the type-scoped context.
  const char* id_map =
      R"({"ex": "http://ex.org/", "m": {"@id": "http://ex.org/m", "@container": "@id"},
      "T": {"@id": "http://ex.org/T", "@context": {"ex": "http://other.org/"}}})";
  // T1, the key under which the map would file the node, is redefined by the type T. The key is
  // read in the typed node's context, so the short name would mean /other there.
  const char* type_map = R"({"T1": "http://ex.org/T1",
      "m": {"@id": "http://ex.org/m", "@container": "@type"},
      "T": {"@id": "http://ex.org/T", "@context": {"T1": "http://ex.org/other"}}})";
  // In the first row the node under p has outerIdx = k1. Filed as {"k1": ...} on a node of type T,
  // the key would be read back as scopedIdx, and the statement would change its property. The
  // second row has both properties, so picking the wrong one is possible in either direction. In
  // the row for the id map the prefix ex means another host on the typed node, so a key shortened
  // with it would name a different resource.
  const Row rows[] = {
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/outerIdx": "k1", "http://ex.org/q": "v"}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"], "http://ex.org/p": [{"@id": "http://ex.org/o",
           "http://ex.org/outerIdx": [{"@value": "k1"}], "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/outerIdx": "k1", "http://ex.org/q": "v"}})",
       type_scoped},
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/scopedIdx": "k2", "http://ex.org/outerIdx": "k1"}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"], "http://ex.org/p": [{"@id": "http://ex.org/o",
           "http://ex.org/scopedIdx": [{"@value": "k2"}], "http://ex.org/outerIdx": [{"@value": "k1"}]}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/scopedIdx": "k2", "http://ex.org/outerIdx": "k1"}})",
       type_scoped},
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/scopedIdx": "k2", "http://ex.org/outerIdx": "k1"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@id": "http://ex.org/o",
           "http://ex.org/scopedIdx": [{"@value": "k2"}], "http://ex.org/outerIdx": [{"@value": "k1"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/scopedIdx": "k2", "http://ex.org/outerIdx": "k1"}})",
       property_scoped},
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/p": {"@id": "http://ex.org/o",
           "@index": "k", "http://ex.org/q": "v"}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"], "http://ex.org/p": [{"@id": "http://ex.org/o",
           "@index": "k", "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/p": {"@id": "http://ex.org/o",
           "http://ex.org/q": "v"}})",
       plain_index},
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/g": {"@index": "k",
           "@graph": {"@id": "http://ex.org/o", "http://ex.org/q": "v"}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"], "http://ex.org/g": [{"@index": "k",
           "@graph": [{"@id": "http://ex.org/o", "http://ex.org/q": [{"@value": "v"}]}]}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/g": {
           "@graph": {"@id": "http://ex.org/o", "http://ex.org/q": "v"}}})",
       graph_index},
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/m": {"@id": "http://ex.org/o",
           "http://ex.org/q": "v"}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"], "http://ex.org/m": [{"@id": "http://ex.org/o",
           "http://ex.org/q": [{"@value": "v"}]}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/m": {"@id": "http://ex.org/o",
           "http://ex.org/q": "v"}})",
       id_map},
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": "http://ex.org/T1"}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"], "http://ex.org/m": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T1"]}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": "http://ex.org/T1"}})",
       type_map},
  };
  // No compacted text is listed, so an engine may choose the map with another key or the
  // property's full IRI. The rows demand that both engines choose alike and that the result is
  // read back with the index property it started with.
  expect_answers(rows);
}

// A "@json" term reads its value as the literal, whatever its own scoped
// context makes of its name: the term where the key is read decides.
TEST(EngineAnswers, AJsonTermItsScopedContextRedefines) {
  // In the first row tags is a "@json" term whose scoped context makes tags an ordinary one.
  // Reading the value with that inner definition would turn {"a": 1} into a node. The last two
  // rows turn it round: the outer term is ordinary and just the inner one is "@json", so the
  // literal has to be written with its "@value" and "@type". Under a "@list" container the whole
  // object is one item, arrays inside it included.
  const Row rows[] = {
      {R"({"@context": {"tags": {"@id": "http://ex.org/tags", "@type": "@json",
           "@context": {"tags": "http://ex.org/v#tags"}}}, "tags": {"a": 1}})",
       R"([{"http://ex.org/tags": [{"@value": {"a": 1}, "@type": "@json"}]}])",
       R"({"http://ex.org/tags": {"@value": {"a": 1}, "@type": "@json"}})"},
      {R"({"@context": {"T": {"@id": "http://ex.org/T", "@context": {"tags": {"@id": "http://ex.org/tags",
           "@type": "@json", "@context": {"tags": {"@id": "http://ex.org/tags", "@type": "@id"}}}}}},
           "@id": "http://ex.org/s", "@type": "T", "tags": [true, {"b": null}]})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"],
           "http://ex.org/tags": [{"@value": [true, {"b": null}], "@type": "@json"}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "http://ex.org/tags": {"@value": [true, {"b": null}], "@type": "@json"}})"},
      {R"({"@context": {"tags": {"@id": "http://ex.org/tags", "@type": "@json", "@container": "@list",
           "@context": {"tags": "http://ex.org/v#tags"}}}, "tags": {"a": [1]}})",
       R"([{"http://ex.org/tags": [{"@list": [{"@value": {"a": [1]}, "@type": "@json"}]}]}])",
       R"({"http://ex.org/tags": {"@list": [{"@value": {"a": [1]}, "@type": "@json"}]}})"},
      // Nor is a literal bare under a term that only its scoped context makes one.
      {R"({"@context": {"tags": {"@id": "http://ex.org/tags", "@context": {"tags": {
           "@id": "http://ex.org/tags", "@type": "@json"}}}},
           "tags": {"@value": {"a": 1}, "@type": "@json"}})",
       R"([{"http://ex.org/tags": [{"@value": {"a": 1}, "@type": "@json"}]}])",
       R"({"http://ex.org/tags": {"@value": {"a": 1}, "@type": "@json"}})"},
      {R"({"@context": {"tags": {"@id": "http://ex.org/tags", "@container": "@list",
           "@context": {"tags": {"@id": "http://ex.org/tags", "@type": "@json"}}}},
           "tags": [{"@value": {"a": 1}, "@type": "@json"}, {"@value": [], "@type": "@json"}]})",
       R"([{"http://ex.org/tags": [{"@list": [{"@value": {"a": 1}, "@type": "@json"},
           {"@value": [], "@type": "@json"}]}]}])",
       R"({"http://ex.org/tags": {"@list": [{"@value": {"a": 1}, "@type": "@json"},
           {"@value": [], "@type": "@json"}]}})"},
  };
  // On the way back the writer has to make the same decision as the reader and look at the term
  // where the key stands. In the first rows it may write the literal bare, in the last two it may
  // not.
  expect_answers_compacted_with_own_context(rows, std::size(rows));
}

// A language tag that is not well formed (no BCP 47 tag has one letter)
// leaves its literal out of the statements on both engines.
TEST(EngineAnswers, AnIllFormedLanguageTagLeavesItsLiteralOut) {
  // The expanded form keeps the tag as written, since expansion does not judge it; the literal
  // goes when statements are made. "r" and "en-a" end in a lone letter that introduces nothing. In
  // "en-a-bbb-x-a-ccc" the single letters are followed by further parts, which makes them an
  // extension and a private-use part, so that one is kept.
  const Row rows[] = {
      {R"({"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "R", "@language": "r"},
           {"@value": "E", "@language": "en"}]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "R", "@language": "r"},
           {"@value": "E", "@language": "en"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@value": "E", "@language": "en"}})"},
      {R"({"@context": {"m": {"@id": "http://ex.org/p", "@container": "@language"}},
           "@id": "http://ex.org/s", "m": {"en-a": "R", "en-a-bbb-x-a-ccc": "E"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "R", "@language": "en-a"},
           {"@value": "E", "@language": "en-a-bbb-x-a-ccc"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/p": {"@value": "E", "@language": "en-a-bbb-x-a-ccc"}})"},
  };
  expect_answers(rows);
  // The check above goes through canonize. The lines below ask toRdf for the same thing, as it
  // writes its statements without canonizing them.
  Session session;
  JsonLdOptions quads;
  quads.format = "application/n-quads";
  for (Engine engine : kEngines) {
    auto out = operations::to_rdf(parse(rows[0].document), quads, session, engine);
    ASSERT_TRUE(out.ok()) << name(engine);
    // The exact text leaves no doubt about what happened to the faulty literal: it is gone
    // altogether, and not kept as an untagged string.
    EXPECT_EQ(*out, Json("<http://ex.org/s> <http://ex.org/p> \"E\"@en .\n")) << name(engine);
  }
}

// A "@json" term reads all it is given as one literal, before any container:
// it takes a property's only value as it stands (no array spliced, wrapped
// or dropped, no map); other values are written as value objects under a
// term that fits or the IRI.
TEST(EngineAnswers, AJsonLiteralIsWrittenAsItIs) {
  // The basic context: one term for JSON literals and a vocabulary that could spell the same
  // property as j. The rows with more than one value depend on the difference between the term and
  // the full IRI.
  const char* json_term =
      R"({"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json"}})";
  // A JSON literal that is itself an array is the critical case. [] under j is one value, the
  // empty array, and must not be taken for no values. [[1], []] must not be spliced. With two
  // literals, [1] and 2, the term cannot take both, because an array under it would be a single
  // literal; so the values have to be told apart by value objects or another key. The same care
  // applies under "@set", where wrapping 1 as [1] would change the literal.
  const Row rows[] = {
      {R"({"@context": {"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json"}},
           "@id": "http://ex.org/s", "j": []})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [], "@type": "@json"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [], "@type": "@json"}})",
       json_term},
      // In a node under a "@reverse" map.
      {R"({"@context": {"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json"}},
           "@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": {"@id": "http://ex.org/o", "j": []}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": [{"@id": "http://ex.org/o",
           "http://ex.org/j": [{"@value": [], "@type": "@json"}]}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/r": {"@id": "http://ex.org/s"},
           "http://ex.org/j": {"@value": [], "@type": "@json"}})",
       json_term},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [[1], []], "@type": "@json"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [[1], []], "@type": "@json"}]}])",
       R"({"@context": {"j": {"@id": "http://ex.org/j", "@type": "@json"}},
           "@id": "http://ex.org/s", "j": [[1], []]})",
       json_term},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": {"a": [1, {"b": []}], "c": null},
           "@type": "@json"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": {"a": [1, {"b": []}], "c": null},
           "@type": "@json"}]}])",
       R"({"@context": {"j": {"@id": "http://ex.org/j", "@type": "@json"}},
           "@id": "http://ex.org/s", "j": {"c": null, "a": [1, {"b": []}]}})",
       json_term},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": null, "@type": "@json"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": null, "@type": "@json"}]}])",
       R"({"@context": {"j": {"@id": "http://ex.org/j", "@type": "@json"}},
           "@id": "http://ex.org/s", "j": null})",
       json_term},
      // Two literals, or a literal and a string, under one property.
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [1], "@type": "@json"},
           {"@value": 2, "@type": "@json"}]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [1], "@type": "@json"},
           {"@value": 2, "@type": "@json"}]}])",
       R"({"@context": {"j": {"@id": "http://ex.org/j", "@type": "@json"}},
           "@id": "http://ex.org/s", "j": [1], "http://ex.org/j": {"@value": 2, "@type": "@json"}})",
       json_term},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [1], "@type": "@json"},
           {"@value": [], "@type": "@json"}]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [1], "@type": "@json"},
           {"@value": [], "@type": "@json"}]}])",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [1], "@type": "@json"}},
           {"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [], "@type": "@json"}}])",
       R"({"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json"},
           "jj": "http://ex.org/j"})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [1], "@type": "@json"}, "x"]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [1], "@type": "@json"},
           {"@value": "x"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": ["x", {"@value": [1], "@type": "@json"}]})",
       json_term},
      // Under "@set", "@list", "@index" and "@nest".
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": 1, "@type": "@json"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": 1, "@type": "@json"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": 1, "@type": "@json"}})",
       R"({"j": {"@id": "http://ex.org/j", "@type": "@json", "@container": "@set"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [[1]], "@type": "@json"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [[1]], "@type": "@json"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [[1]], "@type": "@json"}})",
       R"({"j": {"@id": "http://ex.org/j", "@type": "@json", "@container": "@set"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@list": [{"@value": [1, 2], "@type": "@json"}]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@list": [{"@value": [1, 2], "@type": "@json"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@list": [{"@value": [1, 2], "@type": "@json"}]}})",
       R"({"j": {"@id": "http://ex.org/j", "@type": "@json", "@container": "@list"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@list": [{"@value": 1, "@type": "@json"},
           {"@value": 2, "@type": "@json"}]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@list": [{"@value": 1, "@type": "@json"},
           {"@value": 2, "@type": "@json"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@list": [{"@value": 1, "@type": "@json"},
           {"@value": 2, "@type": "@json"}]}})",
       R"({"j": {"@id": "http://ex.org/j", "@type": "@json", "@container": "@list"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@list": []}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@list": []}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@list": []}})",
       R"({"j": {"@id": "http://ex.org/j", "@type": "@json", "@container": "@list"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@list": [{"@value": null, "@type": "@json"}]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@list": [{"@value": null, "@type": "@json"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@list": [{"@value": null, "@type": "@json"}]}})",
       R"({"j": {"@id": "http://ex.org/j", "@type": "@json", "@container": "@list"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": {"a": 1}, "@type": "@json", "@index": "i"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": {"a": 1}, "@type": "@json", "@index": "i"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": {"a": 1}, "@type": "@json"}})",
       R"({"j": {"@id": "http://ex.org/j", "@type": "@json", "@container": "@index"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": {"a": 1}, "@type": "@json"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": {"a": 1}, "@type": "@json"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": {"a": 1}, "@type": "@json"}})",
       R"({"j": {"@id": "http://ex.org/j", "@type": "@json", "@container": "@index"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [1, [2]], "@type": "@json", "@index": "i"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [1, [2]], "@type": "@json", "@index": "i"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [1, [2]], "@type": "@json"}})",
       R"({"j": {"@id": "http://ex.org/j", "@container": "@index"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [[1], []], "@type": "@json"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": [[1], []], "@type": "@json"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": [[1], []], "@type": "@json"}})",
       R"({"n": "@nest", "j": {"@id": "http://ex.org/j", "@type": "@json", "@nest": "n"}})"},
      // A literal that holds what a context's index term would rekey.
      {R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": {"ix": {"@none": {"p": "x"}}},
           "@type": "@json"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/j": [{"@value": {"ix": {"@none": {"p": "x"}}},
           "@type": "@json"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/j": {"@value": {"ix": {"@none": {"p": "x"}}},
           "@type": "@json"}})",
       R"({"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json"},
           "ix": {"@id": "http://ex.org/ix", "@container": "@index", "@index": "p"}})"},
      // The term of a property-scoped or type-scoped context, in a graph container.
      {R"({"@id": "http://ex.org/s", "http://ex.org/q": {"@id": "http://ex.org/o",
           "http://ex.org/j": {"@value": [[1], []], "@type": "@json"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/q": [{"@id": "http://ex.org/o",
           "http://ex.org/j": [{"@value": [[1], []], "@type": "@json"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/q": {"@id": "http://ex.org/o",
           "http://ex.org/j": {"@value": [[1], []], "@type": "@json"}}})",
       R"({"@vocab": "http://ex.org/", "q": {"@id": "http://ex.org/q",
           "@context": {"j": {"@id": "http://ex.org/j", "@type": "@json"}}}})"},
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/j": {"@value": [],
           "@type": "@json"}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"], "http://ex.org/j": [{"@value": [],
           "@type": "@json"}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T", "http://ex.org/j": {"@value": [],
           "@type": "@json"}})",
       R"({"@vocab": "http://ex.org/", "T": {"@id": "http://ex.org/T",
           "@context": {"j": {"@id": "http://ex.org/j", "@type": "@json"}}}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/g": {"@graph": {"@id": "http://ex.org/o",
           "http://ex.org/j": {"@value": [[]], "@type": "@json"}}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/g": [{"@graph": [{"@id": "http://ex.org/o",
           "http://ex.org/j": [{"@value": [[]], "@type": "@json"}]}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/g": {"@graph": {"@id": "http://ex.org/o",
           "http://ex.org/j": {"@value": [[]], "@type": "@json"}}}})",
       R"({"@vocab": "http://ex.org/", "g": {"@id": "http://ex.org/g", "@container": "@graph"},
           "j": {"@id": "http://ex.org/j", "@type": "@json"}})"},
  };
  // Several plain documents use a context with a "@json" term and others an explicit value object.
  // Both are ways of stating the literal that do not depend on how the row's own context is used
  // for writing.
  expect_answers(rows);
  // The second run is the harder one for this table. With arrays kept, each value would normally
  // be wrapped, but under a "@json" term the wrapping would become part of the literal, so these
  // rows show that it is left out there.
  expect_statements_without_compact_arrays(rows);
}

// A reverse term taken out of a "@reverse" map is read with the node's
// context, its type-scoped context included: it leaves the map only when that
// context defines it the same; otherwise the map keeps the property under a
// forward term, a vocabulary suffix or the IRI.
TEST(EngineAnswers, AReverseTermTheNodesContextRedefines) {
  // The same small document is compacted with many contexts. It has a type, which brings a scoped
  // context into force, and one reverse entry, which the writer may move out of the map when a
  // reverse term fits.
  const char* person = R"({"@id": "http://ex.org/a", "@type": "http://ex.org/Person",
      "@reverse": {"http://ex.org/knows": {"@id": "http://ex.org/c"}}})";
  // The expansion is shared because it does not depend on the context used for compaction.
  const char* person_expanded = R"([{"@id": "http://ex.org/a", "@type": ["http://ex.org/Person"],
      "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/c"}]}}])";
  const char* person_statements = R"([{"@id": "http://ex.org/a", "@type": "http://ex.org/Person"},
      {"@id": "http://ex.org/c", "http://ex.org/knows": {"@id": "http://ex.org/a"}}])";
  // In the first row knownBy is the reverse of knows at the top but the reverse of k5 on a Person.
  // Written on the node it would be read with the second meaning, so it may not be used. Where
  // both definitions agree the value does leave the map, but it has to be spelled for the node's
  // context: with a changed "@vocab" or "@base" a shortened c would resolve to another host. With
  // two types, P1 changes the term and P2 sets it back, and what counts is the state after both.
  const Row rows[] = {
      {person, person_expanded, person_statements,
       R"({"@vocab": "http://ex.org/v#", "knownBy": {"@reverse": "http://ex.org/knows"},
           "Person": {"@id": "http://ex.org/Person", "@context": {"knownBy": {"@reverse": "http://ex.org/k5"}}}})"},
      // The type-scoped context makes it a forward property.
      {person, person_expanded, person_statements,
       R"({"@vocab": "http://ex.org/v#", "rk": {"@reverse": "http://ex.org/knows"},
           "Person": {"@id": "http://ex.org/Person", "@context": {"rk": {"@id": "http://ex.org/knows"}}}})"},
      // A reverse term of the type-scoped context only, spelled as the suffix.
      {person, person_expanded, person_statements,
       R"({"@vocab": "http://ex.org/", "Person": {"@id": "http://ex.org/Person",
           "@context": {"knows": {"@reverse": "http://ex.org/k5"}}}})"},
      {person, person_expanded, person_statements,
       R"({"@vocab": "http://ex.org/", "knownBy": {"@reverse": "http://ex.org/knows"},
           "Person": {"@id": "http://ex.org/Person", "@context": {"@vocab": "http://ex.org/zz/",
           "knownBy": {"@reverse": "http://ex.org/k5"}}}})"},
      // Defined the same: the value leaves the map, written as the node's
      // context reads it.
      {person, person_expanded, person_statements,
       R"({"@vocab": "http://ex.org/", "kb": {"@reverse": "http://ex.org/knows", "@type": "@vocab"},
           "Person": {"@id": "http://ex.org/Person", "@context": {"@vocab": "http://other.org/"}}})"},
      {person, person_expanded, person_statements,
       R"({"@vocab": "http://ex.org/", "@base": "http://ex.org/", "kb": {"@reverse": "http://ex.org/knows",
           "@type": "@id"}, "Person": {"@id": "http://ex.org/Person", "@context": {"@base": "http://other.org/"}}})"},
      {person, person_expanded, person_statements,
       R"({"@vocab": "http://ex.org/", "id": "@id", "kb": {"@reverse": "http://ex.org/knows"},
           "Person": {"@id": "http://ex.org/Person", "@context": {"id": "http://ex.org/idp"}}})"},
      // Two types, one redefining the term and one restoring it.
      {R"({"@id": "http://ex.org/a", "@type": ["http://ex.org/P1", "http://ex.org/P2"],
           "@reverse": {"http://ex.org/knows": {"@id": "http://ex.org/c"}}})",
       R"([{"@id": "http://ex.org/a", "@type": ["http://ex.org/P1", "http://ex.org/P2"],
           "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/c"}]}}])",
       R"([{"@id": "http://ex.org/a", "@type": ["http://ex.org/P1", "http://ex.org/P2"]},
           {"@id": "http://ex.org/c", "http://ex.org/knows": {"@id": "http://ex.org/a"}}])",
       R"({"@vocab": "http://ex.org/", "kb": {"@reverse": "http://ex.org/knows"},
           "P1": {"@id": "http://ex.org/P1", "@context": {"kb": {"@reverse": "http://ex.org/k1"}}},
           "P2": {"@id": "http://ex.org/P2", "@context": {"kb": {"@reverse": "http://ex.org/knows"}}}})"},
      // A non-propagating property-scoped context is the node's too.
      {R"({"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/a",
           "@reverse": {"http://ex.org/knows": {"@id": "http://ex.org/c"}}}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@id": "http://ex.org/a",
           "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/c"}]}}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/a"}},
           {"@id": "http://ex.org/c", "http://ex.org/knows": {"@id": "http://ex.org/a"}}])",
       R"({"@vocab": "http://ex.org/v#", "knownBy": {"@reverse": "http://ex.org/knows"},
           "q": {"@id": "http://ex.org/q", "@context": {"@propagate": false,
           "knownBy": {"@reverse": "http://ex.org/k5"}}}})"},
      {R"({"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/a",
           "@reverse": {"http://ex.org/knows": {"@id": "http://ex.org/c"}}}})",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": [{"@id": "http://ex.org/a",
           "@reverse": {"http://ex.org/knows": [{"@id": "http://ex.org/c"}]}}]}])",
       R"([{"@id": "http://ex.org/t", "http://ex.org/q": {"@id": "http://ex.org/a"}},
           {"@id": "http://ex.org/c", "http://ex.org/knows": {"@id": "http://ex.org/a"}}])",
       R"({"@vocab": "http://ex.org/v#", "knownBy": {"@reverse": "http://ex.org/knows"},
           "q": {"@id": "http://ex.org/q", "@context": {"knownBy": {"@reverse": "http://ex.org/k5"}}}})"},
  };
  // In the two rows without a type the changed context comes from the property q. It belongs to
  // the node whether or not it propagates further down, so the result has to be the same in both.
  expect_answers(rows);
  // Reverse terms and reverse maps wrap their values separately, so both ways out are run again
  // with arrays kept.
  expect_statements_without_compact_arrays(rows);
}

// Expansion finds "@type" before it applies the node's type-scoped contexts
// and reads every key after them: the key is an alias that means "@type" in
// both, else "@type" itself.
TEST(EngineAnswers, ATypeKeyOfATypeScopedContext) {
  // The input has no context and one type. It serves as its own plain counterpart in the rows that
  // use it, since nothing in it needs rewriting.
  const char* typed =
      R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T1", "http://ex.org/p": "v"})";
  const char* typed_expanded = R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T1"],
      "http://ex.org/p": [{"@value": "v"}]}])";
  // When a node is read, its types are looked up first, with the context from outside; their
  // scoped contexts are applied after that. An alias defined just inside T1's context is therefore
  // not seen at the first step, and the type would be missed. An alias from outside that T1
  // redefines is seen at first but means a property when the keys are read. In the rows where no
  // alias has the same meaning in both, the plain "@type" is the spelling that works.
  const Row rows[] = {
      {typed, typed_expanded, typed,
       R"({"@vocab": "http://ex.org/", "T1": {"@id": "http://ex.org/T1", "@context": {"type": "@type"}}})"},
      {typed, typed_expanded, typed,
       R"({"@vocab": "http://ex.org/", "T1": {"@id": "http://ex.org/T1",
           "@context": {"type": {"@id": "@type", "@container": "@set"}}}})"},
      // An alias of the outer context that the type-scoped one redefines, or
      // another alias in each.
      {typed, typed_expanded, typed,
       R"({"@vocab": "http://ex.org/", "a": "@type", "T1": {"@id": "http://ex.org/T1",
           "@context": {"a": "http://ex.org/aa", "b": "@type"}}})"},
      {typed, typed_expanded, typed,
       R"({"@vocab": "http://ex.org/", "type": "@type", "T1": {"@id": "http://ex.org/T1",
           "@context": {"kind": "@type"}}})"},
      {typed, typed_expanded, typed,
       R"({"@vocab": "http://ex.org/", "type": "@type", "T1": {"@id": "http://ex.org/T1",
           "@context": {"type": "http://ex.org/tt"}}})"},
      // A typed value, a node under the typed one, a type map.
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T1",
           "http://ex.org/p": {"@value": "v", "@type": "http://ex.org/D"}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T1"],
           "http://ex.org/p": [{"@value": "v", "@type": "http://ex.org/D"}]}])",
       R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T1",
           "http://ex.org/p": {"@value": "v", "@type": "http://ex.org/D"}})",
       R"({"@vocab": "http://ex.org/", "T1": {"@id": "http://ex.org/T1", "@context": {"type": "@type"}}})"},
      {R"({"@id": "http://ex.org/t", "@type": "http://ex.org/T1",
           "http://ex.org/q": {"@id": "http://ex.org/s", "@type": "http://ex.org/T2"}})",
       R"([{"@id": "http://ex.org/t", "@type": ["http://ex.org/T1"],
           "http://ex.org/q": [{"@id": "http://ex.org/s", "@type": ["http://ex.org/T2"]}]}])",
       R"({"@id": "http://ex.org/t", "@type": "http://ex.org/T1",
           "http://ex.org/q": {"@id": "http://ex.org/s", "@type": "http://ex.org/T2"}})",
       R"({"@vocab": "http://ex.org/", "T1": {"@id": "http://ex.org/T1",
           "@context": {"@propagate": true, "type": "@type"}}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T1", "http://ex.org/T2"]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/m": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T1", "http://ex.org/T2"]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T1", "http://ex.org/T2"]}})",
       R"({"@vocab": "http://ex.org/", "m": {"@id": "http://ex.org/m", "@container": "@type"},
           "T1": {"@id": "http://ex.org/T1", "@context": {"type": "@type"}}})"},
      // A type or id map takes its key from the node's own key, not from a
      // property the node's context spells as the map's alias.
      {R"({"@id": "http://ex.org/s", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": "http://ex.org/T1", "http://ex.org/tt": "x"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/m": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T1"], "http://ex.org/tt": [{"@value": "x"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": "http://ex.org/T1", "http://ex.org/tt": "x"}})",
       R"({"@vocab": "http://ex.org/", "type": "@type", "m": {"@id": "http://ex.org/m", "@container": "@type"},
           "T1": {"@id": "http://ex.org/T1", "@context": {"type": "http://ex.org/tt"}}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": "http://ex.org/T1", "http://ex.org/idp": "zz"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/m": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T1"], "http://ex.org/idp": [{"@value": "zz"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": "http://ex.org/T1", "http://ex.org/idp": "zz"}})",
       R"({"@vocab": "http://ex.org/", "id": "@id", "m": {"@id": "http://ex.org/m", "@container": "@id"},
           "T1": {"@id": "http://ex.org/T1", "@context": {"id": "http://ex.org/idp"}}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T1", "http://ex.org/T2"]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/m": [{"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T1", "http://ex.org/T2"]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/m": {"@id": "http://ex.org/o",
           "@type": ["http://ex.org/T1", "http://ex.org/T2"]}})",
       R"({"@vocab": "http://ex.org/", "m": {"@id": "http://ex.org/m", "@container": "@type",
           "@context": {"kind": "@type"}}})"},
  };
  // The map rows add a trap. In one, the node's context spells the property /tt as type, the very
  // word that is an alias of "@type" outside. Taking the map key by that name would file the node
  // under "x" and not under T1. The row for the id map does the same with id and the value "zz".
  expect_answers(rows);
  // With arrays kept, a single type may or may not be wrapped; the engines differ there, and the
  // helper compares just statements. The key chosen for the types still has to be right.
  expect_statements_without_compact_arrays(rows);
}

// No key of a "@reverse" map may be a keyword: a nest term's value stands
// in the map itself; the nodes under the map nest as any node does.
TEST(EngineAnswers, ANestTermInAReverseMap) {
  // The term r asks to be placed under nst, an alias of "@nest". On an ordinary node that gives an
  // extra level. Inside a reverse map such a level is an error, as the table of refused reverse
  // maps shows.
  const char* nested =
      R"({"@vocab": "http://ex.org/", "nst": "@nest", "r": {"@id": "http://ex.org/r", "@nest": "nst"}})";
  // In the second row r occurs twice: once in the map, where the level has to be left out, and
  // once on the node o below it, where it is allowed. Both use the same term, so the writer has to
  // decide by the place and not by the term. In the third row the nest term comes from a
  // type-scoped context, and the last one adds rk, a reverse term through which one of the two
  // properties leaves the map.
  const Row rows[] = {
      {R"({"@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": {"@id": "http://ex.org/o"}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": [{"@id": "http://ex.org/o"}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/r": {"@id": "http://ex.org/s"}})", nested},
      {R"({"@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": {"@id": "http://ex.org/o",
           "http://ex.org/r": {"@id": "http://ex.org/z"}}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": [{"@id": "http://ex.org/o",
           "http://ex.org/r": [{"@id": "http://ex.org/z"}]}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/r": [{"@id": "http://ex.org/s"}, {"@id": "http://ex.org/z"}]})",
       nested},
      {R"({"@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "@reverse": {"http://ex.org/r": {"@id": "http://ex.org/o"}}})",
       R"([{"@id": "http://ex.org/s", "@type": ["http://ex.org/T"],
           "@reverse": {"http://ex.org/r": [{"@id": "http://ex.org/o"}]}}])",
       R"({"@id": "http://ex.org/o", "http://ex.org/r": {"@id": "http://ex.org/s", "@type": "http://ex.org/T"}})",
       R"({"@vocab": "http://ex.org/", "T": {"@id": "http://ex.org/T",
           "@context": {"nst": "@nest", "r": {"@id": "http://ex.org/r", "@nest": "nst"}}}})"},
      // With a reverse term, which leaves the map.
      {R"({"@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": {"@id": "http://ex.org/o"},
           "http://ex.org/k": {"@id": "http://ex.org/o2"}}})",
       R"([{"@id": "http://ex.org/s", "@reverse": {"http://ex.org/r": [{"@id": "http://ex.org/o"}],
           "http://ex.org/k": [{"@id": "http://ex.org/o2"}]}}])",
       R"([{"@id": "http://ex.org/o", "http://ex.org/r": {"@id": "http://ex.org/s"}},
           {"@id": "http://ex.org/o2", "http://ex.org/k": {"@id": "http://ex.org/s"}}])",
       R"({"@vocab": "http://ex.org/", "nst": "@nest", "r": {"@id": "http://ex.org/r", "@nest": "nst"},
           "rk": {"@reverse": "http://ex.org/k"}})"},
  };
  // An error would show first as a document that cannot be read back: the output would hold
  // "@nest" inside "@reverse", and canonizing it would fail, not merely give other statements.
  expect_answers(rows);
  expect_statements_without_compact_arrays(rows);
}

// An index map reads each of its values by key: a list or graph object a
// term with an "@index" container takes goes under its index or "@none".
TEST(EngineAnswers, AListOrGraphObjectUnderAnIndexTerm) {
  // With this container the value of name is an object whose keys are indexes. A list object
  // written there directly would have its key "@list" taken for an index, and what follows for the
  // indexed value.
  const char* indexed =
      R"({"@vocab": "http://ex.org/", "name": {"@id": "http://ex.org/name", "@container": "@index"}})";
  // {"@list": ["a"]} has no index, so it goes under "@none"; with "@index": "i" it goes under i.
  // Empty lists and empty graphs need the entry too, or the property would vanish. In the row with
  // three kinds of value two have no index and share "@none", while the graph goes under i. In the
  // last row the map is keyed by a property, which a list cannot have, so the list stays under
  // "@none" and carries its own index.
  const Row rows[] = {
      {R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@list": ["a"]}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/name": [{"@list": [{"@value": "a"}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@list": ["a"]}})", indexed},
      {R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@list": []}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/name": [{"@list": []}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@list": []}})", indexed},
      {R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@list": ["a"], "@index": "i"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/name": [{"@list": [{"@value": "a"}], "@index": "i"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@list": ["a"]}})", indexed},
      {R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@graph": {"@id": "http://ex.org/o",
           "http://ex.org/q": "v"}}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/name": [{"@graph": [{"@id": "http://ex.org/o",
           "http://ex.org/q": [{"@value": "v"}]}]}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@graph": {"@id": "http://ex.org/o",
           "http://ex.org/q": "v"}}})",
       indexed},
      {R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@graph": []}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/name": [{"@graph": []}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@graph": []}})", indexed},
      // Beside a plain value and an indexed graph, under "@set".
      {R"({"@id": "http://ex.org/s", "http://ex.org/name": [{"@list": ["a"]}, "b",
           {"@graph": {"@id": "http://ex.org/o", "http://ex.org/q": "v"}, "@index": "i"}]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/name": [{"@list": [{"@value": "a"}]},
           {"@value": "b"}, {"@graph": [{"@id": "http://ex.org/o", "http://ex.org/q": [{"@value": "v"}]}],
           "@index": "i"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/name": [{"@list": ["a"]}, "b",
           {"@graph": {"@id": "http://ex.org/o", "http://ex.org/q": "v"}}]})",
       R"({"name": {"@id": "http://ex.org/name", "@container": ["@index", "@set"]}})"},
      // A map keyed by a property keeps the list's own index on it.
      {R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@list": ["a"], "@index": "i"}})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/name": [{"@list": [{"@value": "a"}], "@index": "i"}]}])",
       R"({"@id": "http://ex.org/s", "http://ex.org/name": {"@list": ["a"]}})",
       R"({"name": {"@id": "http://ex.org/name", "@container": "@index", "@index": "http://ex.org/k"}})"},
  };
  // An index states nothing, and the plain documents leave it out. That it survives in the right
  // place is covered by the comparison of the two engines' outputs, as far as they agree.
  expect_answers(rows);
  expect_statements_without_compact_arrays(rows);
}

// A top-level object holding only "@graph" reads back as the default graph:
// a lone graph object stays an item of the top-level "@graph".
TEST(EngineAnswers, ALoneGraphObjectStaysAGraphObject) {
  // The document has two levels of "@graph": the outer one is the default graph, the inner one a
  // graph without a name. Compaction that reduced the single item to a top-level object would give
  // {"@graph": ...} with one level, and the statements would move from the unnamed graph to the
  // default one. The plain documents give the graph the label _:g to make the difference explicit;
  // canonizing renames it.
  const Row rows[] = {
      {R"({"@context": {"@vocab": "http://ex.org/"},
           "@graph": [{"@graph": [{"@id": "http://ex.org/s", "p": "v"}]}]})",
       R"([{"@graph": [{"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "v"}]}]}])",
       R"({"@id": "_:g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/p": "v"}})",
       R"({"@vocab": "http://ex.org/"})"},
      {R"({"@graph": [{"@graph": [{"@id": "http://ex.org/s", "http://ex.org/p": "v"},
           {"@id": "http://ex.org/t", "http://ex.org/p": "w"}]}]})",
       R"([{"@graph": [{"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "v"}]},
           {"@id": "http://ex.org/t", "http://ex.org/p": [{"@value": "w"}]}]}])",
       R"({"@id": "_:g", "@graph": [{"@id": "http://ex.org/s", "http://ex.org/p": "v"},
           {"@id": "http://ex.org/t", "http://ex.org/p": "w"}]})",
       R"({"@vocab": "http://ex.org/", "g": "@graph"})"},
      {R"({"@graph": [{"@graph": [{"@id": "http://ex.org/s", "http://ex.org/p": "v"}]}]})",
       R"([{"@graph": [{"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "v"}]}]}])",
       R"({"@id": "_:g", "@graph": {"@id": "http://ex.org/s", "http://ex.org/p": "v"}})", "{}"},
  };
  // In the second row the context has an alias g for "@graph". The rule has to hold for the
  // expanded key and not for its usual spelling.
  expect_answers(rows);
  expect_statements_without_compact_arrays(rows);
}

// A "@list" term writes one list: a further list of the property takes
// another term that can hold it, or the IRI.
TEST(EngineAnswers, TwoListsOfOnePropertyUnderAListTerm) {
  // With this container the array under knows is the list itself. There is no way to write two
  // lists under the term: a second array would become a nested list, and joining the items would
  // make one list of both.
  const char* list_term =
      R"({"@vocab": "http://ex.org/", "knows": {"@id": "http://ex.org/knows", "@container": "@list"}})";
  // In the second row the lists are a, the empty list and a again. The third equals the first but
  // is a list in its own right, so it must not be removed as a duplicate, and the empty one must
  // not be dropped. The plain documents repeat the subject s for each list, which keeps every
  // "@list" on its own. The third row offers kn as a second term for the same property, and the
  // fourth has a plain value between the lists.
  const Row rows[] = {
      {R"({"@id": "http://ex.org/s", "http://ex.org/knows": [{"@list": ["a"]}, {"@list": ["b"]}]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": [{"@list": [{"@value": "a"}]},
           {"@list": [{"@value": "b"}]}]}])",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": {"@list": ["a"]}},
           {"@id": "http://ex.org/s", "http://ex.org/knows": {"@list": ["b"]}}])",
       list_term},
      {R"({"@id": "http://ex.org/s", "http://ex.org/knows": [{"@list": ["a"]}, {"@list": []},
           {"@list": ["a"]}]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": [{"@list": [{"@value": "a"}]},
           {"@list": []}, {"@list": [{"@value": "a"}]}]}])",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": {"@list": ["a"]}},
           {"@id": "http://ex.org/s", "http://ex.org/knows": {"@list": []}},
           {"@id": "http://ex.org/s", "http://ex.org/knows": {"@list": ["a"]}}])",
       list_term},
      // Another term of the property, or a nested list term.
      {R"({"@id": "http://ex.org/s", "http://ex.org/knows": [{"@list": ["a"]}, {"@list": ["b"]}]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": [{"@list": [{"@value": "a"}]},
           {"@list": [{"@value": "b"}]}]}])",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": {"@list": ["a"]}},
           {"@id": "http://ex.org/s", "http://ex.org/knows": {"@list": ["b"]}}])",
       R"({"knows": {"@id": "http://ex.org/knows", "@container": "@list"},
           "kn": {"@id": "http://ex.org/knows", "@container": "@index"}})"},
      {R"({"@id": "http://ex.org/s", "http://ex.org/knows": [{"@list": ["a"]}, "x", {"@list": ["b"]}]})",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": [{"@list": [{"@value": "a"}]},
           {"@value": "x"}, {"@list": [{"@value": "b"}]}]}])",
       R"([{"@id": "http://ex.org/s", "http://ex.org/knows": [{"@list": ["a"]}, "x"]},
           {"@id": "http://ex.org/s", "http://ex.org/knows": {"@list": ["b"]}}])",
       R"({"n": "@nest", "knows": {"@id": "http://ex.org/knows", "@container": "@list", "@nest": "n"}})"},
  };
  // Reading back is what counts here: the lists have to return as separate lists with their own
  // items, under whichever keys they were written.
  expect_answers(rows);
  expect_statements_without_compact_arrays(rows);
}

// Compaction that leaves nothing writes the context alone, on both engines.
TEST(EngineAnswers, AnEmptyResultKeepsItsContext) {
  // The compacted text is exact, because a result without nodes has no statements by which to
  // judge it.
  struct Case {
    const char* document;
    const char* context;
    const char* compacted;
  };
  // The inputs reach an empty result in different ways: an object without members, a scalar, an
  // empty array, a free-floating string in an array, and a property whose value is null. In the
  // fifth row the context is given with an outer "@context"; it is unwrapped and written once, not
  // nested in itself. An empty context is not written at all, so the last result is "{}".
  const Case cases[] = {
      {"{}", R"({"@vocab": "http://ex.org/"})", R"({"@context": {"@vocab": "http://ex.org/"}})"},
      {"42", R"({"@vocab": "http://ex.org/"})", R"({"@context": {"@vocab": "http://ex.org/"}})"},
      {"[]", R"({"@vocab": "http://ex.org/"})", R"({"@context": {"@vocab": "http://ex.org/"}})"},
      {R"(["a"])", R"({"@vocab": "http://ex.org/"})",
       R"({"@context": {"@vocab": "http://ex.org/"}})"},
      {R"({"http://ex.org/p": null})", R"({"@context": {"@vocab": "http://ex.org/"}})",
       R"({"@context": {"@vocab": "http://ex.org/"}})"},
      {"{}", "{}", "{}"},
  };
  Session session;
  for (const Case& c : cases) {
    for (Engine engine : kEngines) {
      auto out = operations::compact(parse(c.document), parse(c.context), {}, session, engine);
      ASSERT_TRUE(out.ok()) << c.document << " (" << name(engine) << ")";
      EXPECT_TRUE(json::strict_equal(*out, parse(c.compacted)))
          << c.document << " (" << name(engine) << ")\n  got: " << json::to_string(*out);
    }
  }
}

// Each operation refuses the document on both engines, with the code given.
template <std::size_t N>
void expect_refused_by_every_operation(const Refusal (&cases)[N]) {
  // Expansion is checked first, in its own loop, and the operations that build on it follow. A
  // table that fails here and also below has its cause in the common part.
  expect_expansion_refused(cases);
  Session session;
  // A context that accepts any name as a property, so that compaction and flattening have no
  // reason of their own to fail and the code can be traced to the document.
  const Json context = parse(R"({"@vocab": "http://ex.org/"})");
  const JsonLdOptions nquads = read_jsonld_options(parse(R"({"format": "application/n-quads"})"));
  const JsonLdOptions canonize =
      read_jsonld_options(parse(R"({"algorithm": "RDFC-1.0", "format": "application/n-quads"})"));
  for (const Refusal& c : cases) {
    const Json document = parse(c.document);
    // After a failed fatal check the helper returns, so the remaining operations and cases are
    // skipped. The message gives the document and the engine, and the line number the operation.
    for (Engine engine : kEngines) {
      const std::string what = std::string(c.document) + " (" + name(engine) + ")";
      auto compacted = operations::compact(document, context, {}, session, engine);
      ASSERT_FALSE(compacted.ok()) << what;
      EXPECT_EQ(compacted.error().error_code(), c.code) << what;
      auto flat = operations::flatten(document, context, {}, session, engine);
      ASSERT_FALSE(flat.ok()) << what;
      EXPECT_EQ(flat.error().error_code(), c.code) << what;
      // The frame is empty and selects whatever is there. The error has to come from reading the
      // document, before any matching.
      auto framed = operations::frame(document, Json::object(), {}, session, engine);
      ASSERT_FALSE(framed.ok()) << what;
      EXPECT_EQ(framed.error().error_code(), c.code) << what;
      // Conversion to statements is asked separately, since it could read the document by a way of
      // its own and pass over an entry that expansion refuses, leaving out the values without a
      // word.
      auto quads = operations::to_rdf(document, nquads, session, engine);
      ASSERT_FALSE(quads.ok()) << what;
      EXPECT_EQ(quads.error().error_code(), c.code) << what;
      auto canonized = operations::canonize(document, canonize, session, engine);
      ASSERT_FALSE(canonized.ok()) << what;
      EXPECT_EQ(canonized.error().error_code(), c.code) << what;
    }
  }
}

// A list or set object takes no "@type": every operation refuses it, on
// both engines, with one code.
TEST(EngineAnswers, ATypedListOrSetObjectIsRefused) {
  // The values inside would be good data; it is the type that has no meaning on a list or set. The
  // third row has no items, and its type is an array beside a permitted "@index", so neither
  // emptiness nor the allowed key hides the fault. The last row reaches "@type" through the alias
  // t, inside a named graph.
  const Refusal cases[] = {
      {R"({"http://ex.org/p": {"@set": ["a"], "@type": "http://ex.org/T"}})",
       ErrorCode::InvalidSetOrListObject},
      {R"({"http://ex.org/p": {"@list": ["a"], "@type": "http://ex.org/T"}})",
       ErrorCode::InvalidSetOrListObject},
      {R"({"http://ex.org/p": {"@list": [], "@type": ["http://ex.org/T"], "@index": "i"}})",
       ErrorCode::InvalidSetOrListObject},
      {R"({"@context": {"t": "@type"}, "@id": "http://ex.org/g", "@graph": {"@id": "http://ex.org/s",
           "http://ex.org/p": {"@set": [], "t": "http://ex.org/T"}}})",
       ErrorCode::InvalidSetOrListObject},
  };
  // Running each operation matters because a set object dissolves early: an operation that
  // unwrapped it without looking at the other keys would keep "a" and drop the type silently.
  expect_refused_by_every_operation(cases);
}

// A nested value holds properties of the node: a value, list or set object
// there would hold values no property takes, so both engines refuse it,
// empty or not, however deep, whatever key names the keyword.
TEST(EngineAnswers, AValueListOrSetObjectAsANestedValueIsRefused) {
  // The keyword is reached directly, through the alias s, as one item of an array whose other item
  // is valid, and one nesting level further down. In the last row the nesting stands on a node
  // under a property. Rows with an empty set or list would lose no data if they were ignored, but
  // they are refused too, so that the answer does not depend on the content.
  const Refusal cases[] = {
      {R"({"@context": {"nested": "@nest"}, "@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "nested": {"@set": ["a"]}})",
       ErrorCode::InvalidNestValue},
      {R"({"@context": {"nested": "@nest"}, "@id": "http://ex.org/s", "@type": "http://ex.org/T",
           "nested": {"@set": []}})",
       ErrorCode::InvalidNestValue},
      {R"({"@context": {"nested": "@nest"}, "@id": "http://ex.org/s", "nested": {"@list": ["a"]}})",
       ErrorCode::InvalidNestValue},
      {R"({"@context": {"nested": "@nest"}, "@id": "http://ex.org/s", "nested": {"@list": []}})",
       ErrorCode::InvalidNestValue},
      {R"({"@context": {"nested": "@nest"}, "nested": {"@value": "a"}})",
       ErrorCode::InvalidNestValue},
      {R"({"@context": {"nested": "@nest", "s": "@set"}, "@id": "http://ex.org/s",
           "nested": {"s": ["a"]}})",
       ErrorCode::InvalidNestValue},
      {R"({"@context": {"@vocab": "http://ex.org/", "nested": "@nest"}, "@id": "http://ex.org/s",
           "nested": [{"p": "v"}, {"@set": ["a"]}]})",
       ErrorCode::InvalidNestValue},
      {R"({"@context": {"@vocab": "http://ex.org/", "nested": "@nest"}, "@id": "http://ex.org/s",
           "nested": {"p": "v", "nested": {"@list": ["a"]}}})",
       ErrorCode::InvalidNestValue},
      {R"({"@context": {"@vocab": "http://ex.org/", "nested": "@nest"}, "@id": "http://ex.org/s",
           "p": {"@id": "http://ex.org/o", "nested": {"@set": ["a"]}}})",
       ErrorCode::InvalidNestValue},
  };
  // The code is the one for a bad nested value, and not the one for a bad value, list or set
  // object. It names the place where the object stands, since the object itself would be valid
  // under a property.
  expect_refused_by_every_operation(cases);
}

}  // namespace
}  // namespace quorv::jsonld::engine_answers
