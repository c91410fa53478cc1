#include "jsonld/v1/operations/canonize.hpp"

#include <utility>

#include "jsonld/v1/operations/to_rdf.hpp"
#include "jsonld/v1/rdf/to_rdf.hpp"
#include "rdf/rdfc/canonize.hpp"
#include "rdf/rdfc/options.hpp"

namespace quorv::jsonld {

namespace {

using json::Json;
namespace rc = rdf::rdfc;

// True when the canonicalization step will accept these options for a quad
// list: then the dataset can go to it without its JSON form in between, since
// no error detail can show that form.
bool options_accepted(const Json& options) {
  auto o = rc::read_canonize_options(options);
  if (!o || o->input_format) return false;
  if (!rc::check_canonize_format(*o).ok()) return false;
  return o->algorithm == "RDFC-1.0" || o->algorithm == "URDNA2015";
}

class QuadSetSink final : public QuadSink {
 public:
  void add(const rdf::TermView& s, const rdf::TermView& p, const rdf::TermView& o,
           const rdf::TermView& g) override {
    input.add(s.to_term(), p.to_term(), o.to_term(), g.to_term());
  }
  rc::QuadSetInput input;
};

}  // namespace

JsonLdResult<std::string> canonize_v1(Json input, Json options, const Session& session) {
  return canonize_v1(std::move(input), read_jsonld_options(options), session);
}

JsonLdResult<std::string> canonize_v1(Json input, const JsonLdOptions& options,
                                      const Session& session) {
  const Json& canonicalizer = options.canonicalizer;
  if (options.input_format) {
    const std::string& format = *options.input_format;
    if (format == rc::kNQuadsFormat) return rc::canonize_dataset(std::move(input), canonicalizer);
    return make_err(JsonLdError::create("Unknown canonicalization input format: " + format,
                                        ErrorName::CanonizeError));
  }

  // The conversion gives a dataset, whatever the output format.
  JsonLdOptions conversion = options;
  conversion.format.reset();
  if (options_accepted(canonicalizer)) {
    // Statements go straight into the canonicalizer's index, each distinct
    // one once: a dataset is a set.
    QuadSetSink sink;
    QUORV_TRY_VOID(to_sink(input, conversion, session, sink));
    return sink.input.canonize(canonicalizer);
  }
  Json dataset = QUORV_TRY(to_rdf(input, conversion, session));
  return rc::canonize_dataset(std::move(dataset), canonicalizer);
}

}  // namespace quorv::jsonld
