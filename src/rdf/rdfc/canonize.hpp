#pragma once
// The canonicalization entries: options and input checked, then RDFC-1.0 once.

#include <string>

#include "json/json.hpp"
#include "rdf/error.hpp"
#include "rdf/rdfc/dataset_index.hpp"
#include "rdf/rdfc/options.hpp"
#include "rdf/term.hpp"

namespace quorv::rdf::rdfc {

// The input is the JSON form of a quad list, or with "inputFormat"
// "application/n-quads" a JSON string of N-Quads text. Input errors come
// before format errors, format errors before algorithm errors.
JsonLdResult<std::string> canonize_dataset(json::Json input, const json::Json& options);

// For callers that built the quads themselves.
JsonLdResult<std::string> canonize_quads(rdf::Dataset quads, const json::Json& options);
// The same, with a quad that repeats an earlier one left out (a dataset is a set).
JsonLdResult<std::string> canonize_quad_set(const rdf::Dataset& quads, const json::Json& options);

// canonize_quad_set for quads handed over one at a time, with no dataset in
// between.
class QuadSetInput {
 public:
  QuadSetInput() : builder_(index_, true) {}
  QuadSetInput(const QuadSetInput&) = delete;
  QuadSetInput& operator=(const QuadSetInput&) = delete;

  void add(const rdf::Term& subject, const rdf::Term& predicate, const rdf::Term& object,
           const rdf::Term& graph);
  // Once, after the last quad.
  JsonLdResult<std::string> canonize(const json::Json& options);

 private:
  DatasetIndex index_;
  DatasetIndex::Builder builder_;
  const char* unwritable_ = nullptr;  // the first refusal
};

JsonLdResult<rdf::Dataset> read_canonize_input(json::Json input, const Options& options);
JsonLdResult<void> check_canonize_format(const Options& options);

}  // namespace quorv::rdf::rdfc
