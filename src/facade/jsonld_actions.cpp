// The JSON-LD actions: payload members to the operations of the engine that
// the switch selects (read once per call), results as compact JSON text. Each
// call gets its own session or loader built from the caller's "contexts".

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "facade/actions.hpp"
#include "jsonld/engine_switch.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/canonize.hpp"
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
#include "jsonld/v2/to_rdf.hpp"

namespace quorv::facade {
namespace {

using json::Json;

// A member counts as given when its name is there, null included.
FacadeResult<const Json*> require_member(const Json& payload, std::string_view name) {
  const Json* member = json::member(payload, name);
  if (member == nullptr) {
    std::string text = "missing '";
    text += name;
    text += "' in options";
    return make_err(FacadeError::error(std::move(text)));
  }
  return member;
}

// "contexts" as caller documents when it is an object; otherwise none.
document_loader::DocumentMap caller_documents(const Json& payload) {
  document_loader::DocumentMap documents;
  const Json* contexts = json::member(payload, "contexts");
  if (contexts && contexts->is_object())
    for (auto it = contexts->begin(); it != contexts->end(); ++it) documents[it.key()] = *it;
  return documents;
}

Json options_of(const Json& payload) {
  const Json* options = json::member(payload, "options");
  return options ? *options : Json::object();
}

// A second-engine outcome, its message behind "{action} (v2) failed: ".
template <class T>
FacadeResult<T> failed_as_v2(std::string_view action, Result<T, jsonld_v2::DriverError> outcome) {
  if (!outcome.ok())
    return make_err(
        command_v2_failed(action, outcome.error().message).with_jsonld_code(outcome.error().code));
  return std::move(outcome).value();
}

// The member under `key` is exactly the JSON string `text`.
bool member_is(const Json& options, const char* key, std::string_view text) {
  if (!options.is_object()) return false;
  auto it = options.find(key);
  return it != options.end() && it->is_string() && it->get_ref<const std::string&>() == text;
}

template <class Run>
FacadeResult<std::string> json_outcome(std::string_view action, Run&& run) {
  Json result = QUORV_TRY(failed_as(action, run()));
  return write_result(result);
}

}  // namespace

FacadeResult<std::string> jsonld_expand(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  auto documents = caller_documents(payload);
  const Json options = options_of(payload);
  if (jsonld_v2::jsonld_v2_enabled()) {
    Json result = QUORV_TRY(
        failed_as_v2("jsonld_expand", jsonld_v2::expand_v2(*document, options, documents)));
    return write_result(result);
  }
  jsonld::Session session(std::move(documents));
  return json_outcome("jsonld_expand", [&] { return jsonld::expand(*document, options, session); });
}

FacadeResult<std::string> jsonld_compact(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  const Json* context = QUORV_TRY(require_member(payload, "context"));
  auto documents = caller_documents(payload);
  const Json options = options_of(payload);
  if (jsonld_v2::jsonld_v2_enabled()) {
    Json result = QUORV_TRY(failed_as_v2(
        "jsonld_compact", jsonld_v2::compact_v2(*document, *context, options, documents)));
    return write_result(result);
  }
  jsonld::Session session(std::move(documents));
  return json_outcome("jsonld_compact",
                      [&] { return jsonld::compact(*document, *context, options, session); });
}

FacadeResult<std::string> jsonld_flatten(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  std::optional<Json> context;
  if (const Json* c = json::member(payload, "context"); c && !c->is_null()) context = *c;
  auto documents = caller_documents(payload);
  const Json options = options_of(payload);
  if (jsonld_v2::jsonld_v2_enabled()) {
    Json result = QUORV_TRY(failed_as_v2(
        "jsonld_flatten", jsonld_v2::flatten_v2(*document, context, options, documents)));
    return write_result(result);
  }
  jsonld::Session session(std::move(documents));
  return json_outcome("jsonld_flatten",
                      [&] { return jsonld::flatten(*document, context, options, session); });
}

FacadeResult<std::string> jsonld_frame(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  const Json* frame = QUORV_TRY(require_member(payload, "frame"));
  jsonld::Session session(caller_documents(payload));
  const Json options = options_of(payload);
  return json_outcome("jsonld_frame",
                      [&] { return jsonld::frame_v1(*document, *frame, options, session); });
}

FacadeResult<std::string> jsonld_to_rdf(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  auto documents = caller_documents(payload);
  const Json options = options_of(payload);
  const bool v2 = jsonld_v2::jsonld_v2_enabled();
  if (v2 && member_is(options, "format", "application/n-quads")) {
    std::string nquads = QUORV_TRY(
        failed_as_v2("jsonld_to_rdf", jsonld_v2::to_rdf_v2(*document, options, documents)));
    return write_result(Json(std::move(nquads)));
  }
  jsonld::Session session(std::move(documents));
  return json_outcome("jsonld_to_rdf", [&] { return jsonld::to_rdf(*document, options, session); });
}

FacadeResult<std::string> jsonld_from_rdf(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* dataset = QUORV_TRY(require_member(payload, "dataset"));
  // Nothing is loaded: the session holds no caller documents.
  jsonld::Session session;
  const Json options = options_of(payload);
  return json_outcome("jsonld_from_rdf",
                      [&] { return jsonld::from_rdf(*dataset, options, session); });
}

FacadeResult<std::string> jsonld_canonize(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  jsonld::Session session(caller_documents(payload));
  Json options = options_of(payload);
  if (options.is_null()) options = Json::object();
  // Options that cannot take the defaults are a caller fault, reported as such.
  if (!options.is_object())
    throw std::invalid_argument("jsonld_canonize: options must be an object or null");
  if (!options.contains("algorithm")) options["algorithm"] = "RDFC-1.0";
  if (!options.contains("format")) options["format"] = "application/n-quads";
  const bool nquads_input = member_is(options, "inputFormat", "application/n-quads");
  const bool v2 = jsonld_v2::jsonld_v2_enabled();
  std::string canonical;
  if (v2 && !nquads_input) {
    canonical = QUORV_TRY(failed_as_v2(
        "jsonld_canonize", jsonld_v2::canonize_v2(*document, options, session.caller_documents())));
  } else {
    canonical = QUORV_TRY(
        failed_as("jsonld_canonize", jsonld::canonize_v1(*document, std::move(options), session)));
  }
  std::string out;
  json::write_string(canonical, out);
  return out;
}

}  // namespace quorv::facade
