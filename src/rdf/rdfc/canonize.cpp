/*
 * Turns a JSON quad list, N-Quads text or quads added one by one into a canonical document. The
 * entries read the options from JSON, check output format and algorithm, bring the quads into a
 * Dataset or straight into a DatasetIndex, and hand them to a new Canonicalizer. Failures travel
 * as results, so the order of the checks decides which error a caller sees when several apply.
 */
#include "rdf/rdfc/canonize.hpp"

#include <utility>

#include "rdf/json_form.hpp"
#include "rdf/nquads/reader.hpp"
#include "rdf/rdfc/canonicalizer.hpp"
#include "rdf/rdfc/dataset_index.hpp"

namespace quorv::rdf::rdfc {

namespace {

using json::Json;

Json details(const Json* input, const Options& options) {
  Json d = Json::object();
  // A null input leaves the member out; otherwise the whole input is copied into the error
  // details.
  if (input != nullptr) d["input"] = *input;
  d["options"] = options_serialize(options);
  return d;
}

JsonLdResult<Options> read_options(const Json& value) {
  auto o = read_canonize_options(value);
  if (!o) return make_err(JsonLdError::json_read(std::move(o).error()));
  return std::move(o).value();
}

JsonLdResult<void> check_algorithm(const Options& o, const Json* input) {
  // Both names lead to the same run; the Canonicalizer does not read this field.
  if (o.algorithm == "RDFC-1.0" || o.algorithm == "URDNA2015") return {};
  return make_err(
      JsonLdError::build("Invalid RDF Dataset Canonicalization algorithm: " + o.algorithm,
                         ErrorName::InvalidCanonicalizationAlgorithm, details(input, o)));
}

JsonLdResult<std::string> run(const Options& o, const rdf::Dataset& quads) {
  // Made anew for each call, because a run adds labels to the canonicalizer's issuer and a second
  // run would go on from them.
  Canonicalizer c = QUORV_TRY(Canonicalizer::create(o));
  return c.run(quads);
}

}  // namespace

JsonLdResult<rdf::Dataset> read_canonize_input(Json input, const Options& o) {
  if (!o.input_format) {
    // Only this branch moves from the input; the others leave it whole for details().
    auto quads = rdf::quads_from_json(std::move(input));
    if (!quads) return make_err(JsonLdError::json_read(json::ReadError{quads.error().message}));
    return std::move(quads).value();
  }
  if (*o.input_format == kNQuadsFormat) {
    if (input.is_string()) return nquads::parse_nquads(input.get_ref<const std::string&>());
    return make_err(JsonLdError::build("N-Quads input must be a string.",
                                       ErrorName::NQuadsInputMustBeString, details(&input, o)));
  }
  return make_err(JsonLdError::build("Unknown canonicalization input format: " + *o.input_format,
                                     ErrorName::UnknownInputFormat, details(&input, o)));
}

JsonLdResult<void> check_canonize_format(const Options& o) {
  if (!o.format) {
    return make_err(JsonLdError::build("options.format must be string",
                                       ErrorName::FormatMusBeString, details(nullptr, o)));
  }
  if (*o.format == kNQuadsFormat) return {};
  return make_err(JsonLdError::build("Unknown canonicalization input format: " + *o.format,
                                     ErrorName::UnknownInputFormat, details(nullptr, o)));
}

JsonLdResult<std::string> canonize_dataset(Json input, const Json& options) {
  Options o = QUORV_TRY(read_options(options));
  // The input is kept for error details only when a later check will fail;
  // otherwise the reader takes it over instead of a copy.
  bool later_checks_fail = !check_canonize_format(o).ok() || !check_algorithm(o, nullptr).ok();
  if (!later_checks_fail && o.input_format && *o.input_format == kNQuadsFormat &&
      input.is_string()) {
    // N-Quads text goes straight into the canonicalizer's index.
    DatasetIndex index;
    // A reader error returns at once. False means the text cannot be indexed directly; the input
    // has not been moved from yet, so the path below can read it again.
    if (QUORV_TRY(DatasetIndex::build_from_nquads(input.get_ref<const std::string&>(), index))) {
      Canonicalizer c = QUORV_TRY(Canonicalizer::create(o));
      return c.run(index);
    }
  }
  rdf::Dataset quads =
      QUORV_TRY(read_canonize_input(later_checks_fail ? Json(input) : std::move(input), o));
  QUORV_TRY_VOID(check_canonize_format(o));
  // The input may be moved from by now. details() reads it only when the algorithm is refused, and
  // in that case a copy was handed to the reader above.
  QUORV_TRY_VOID(check_algorithm(o, &input));
  return run(o, std::move(quads));
}

JsonLdResult<std::string> canonize_quads(rdf::Dataset quads, const Json& options) {
  Options o = QUORV_TRY(read_options(options));
  QUORV_TRY_VOID(check_canonize_format(o));
  QUORV_TRY_VOID(check_algorithm(o, nullptr));
  return run(o, std::move(quads));
}

void QuadSetInput::add(const rdf::Term& s, const rdf::Term& p, const rdf::Term& o,
                       const rdf::Term& g) {
  // After the first refusal further quads are ignored, so canonize reports the earliest reason.
  if (unwritable_ != nullptr) return;
  unwritable_ = builder_.add(s, p, o, g);
}

JsonLdResult<std::string> QuadSetInput::canonize(const Json& options) {
  Options o = QUORV_TRY(read_options(options));
  QUORV_TRY_VOID(check_canonize_format(o));
  QUORV_TRY_VOID(check_algorithm(o, nullptr));
  // Created before the refusal is looked at, so bad options are reported ahead of a bad quad.
  Canonicalizer c = QUORV_TRY(Canonicalizer::create(o));
  if (unwritable_ != nullptr)
    return make_err(JsonLdError::create(unwritable_, ErrorName::CanonizeError));
  // Must come before the run: until then the index holds label entries instead of node numbers,
  // and no occurrence lists.
  builder_.finish();
  return c.run(index_);
}

JsonLdResult<std::string> canonize_quad_set(const rdf::Dataset& quads, const Json& options) {
  QuadSetInput input;
  for (const rdf::Quad& q : quads) input.add(q.subject, q.predicate, q.object, q.graph);
  return input.canonize(options);
}

}  // namespace quorv::rdf::rdfc
