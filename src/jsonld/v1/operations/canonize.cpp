#include "jsonld/v1/operations/canonize.hpp"

#include <exception>
#include <utility>

#include "jsonld/engine_switch.hpp"
#include "jsonld/v1/operations/to_rdf.hpp"
#include "jsonld/v1/rdf/to_rdf.hpp"
#include "jsonld/v2/canonize.hpp"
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

JsonLdResult<std::string> canonize_v1(Json input, Json options, Session& session) {
  if (options.is_object()) {
    auto it = options.find("inputFormat");
    if (it != options.end() && it->is_string()) {
      const std::string& format = it->get_ref<const std::string&>();
      if (format == rc::kNQuadsFormat) return rc::canonize_dataset(std::move(input), options);
      return make_err(JsonLdError::create("Unknown canonicalization input format: " + format,
                                          ErrorName::CanonizeError));
    }
  }

  Json conversion = options;
  if (conversion.is_object()) {
    conversion.erase("format");
    conversion.erase("canonizeOptions");
  }
  if (options_accepted(options)) {
    // Statements go straight into the canonicalizer's index, each distinct
    // one once: a dataset is a set.
    QuadSetSink sink;
    QUORV_TRY_VOID(to_sink(input, conversion, session, sink));
    return sink.input.canonize(options);
  }
  Json dataset = QUORV_TRY(to_rdf(input, conversion, session));
  return rc::canonize_dataset(std::move(dataset), options);
}

JsonLdResult<std::string> canonize(Json input, Json options, Session& session) {
  if (jsonld_v2::jsonld_v2_enabled()) {
    bool nquads_input = false;
    if (options.is_object()) {
      auto it = options.find("inputFormat");
      nquads_input = it != options.end() && it->is_string() &&
                     it->get_ref<const std::string&>() == rc::kNQuadsFormat;
    }
    if (!nquads_input) {
      // The engine's text as the name, so that it reads first.
      try {
        auto text = jsonld_v2::canonize_v2(input, options, session.caller_documents());
        if (!text)
          return make_err(JsonLdError::create("canonize_v2", text.error().message)
                              .with_code(text.error().code));
        return std::move(text).value();
      } catch (const std::exception& e) {
        return make_err(JsonLdError::create("canonize_v2 join", e.what()));
      }
    }
  }
  return canonize_v1(std::move(input), std::move(options), session);
}

}  // namespace quorv::jsonld
