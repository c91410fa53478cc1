// The JSON-LD actions: payload members to the front, on the engine the switch
// selects (frame and fromRdf always on the first), results as compact JSON
// text. Each call gets its own session built from the caller's "contexts".

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "facade/actions.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"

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

jsonld::JsonLdOptions options_of(const Json& payload) {
  const Json* options = json::member(payload, "options");
  return jsonld::read_jsonld_options(options ? *options : Json::object());
}

// A front outcome: the first engine's display behind "{action} failed: ",
// the second's text behind "{action} (v2) failed: "; the code goes with it.
template <class T>
FacadeResult<T> front_outcome(std::string_view action, jsonld::OperationResult<T> outcome) {
  if (outcome.ok()) return std::move(outcome).value();
  const jsonld::OperationError& error = outcome.error();
  FacadeError failure = error.engine == jsonld::Engine::Second
                            ? command_v2_failed(action, error.text)
                            : command_failed(action, error.error.display());
  return make_err(std::move(failure).with_jsonld_code(error.error_code()));
}

FacadeResult<std::string> json_outcome(std::string_view action,
                                       jsonld::OperationResult<Json> outcome) {
  Json result = QUORV_TRY(front_outcome(action, std::move(outcome)));
  return write_result(result);
}

}  // namespace

FacadeResult<std::string> jsonld_expand(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  jsonld::Session session(caller_documents(payload));
  return json_outcome("jsonld_expand",
                      jsonld::operations::expand(*document, options_of(payload), session));
}

FacadeResult<std::string> jsonld_compact(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  const Json* context = QUORV_TRY(require_member(payload, "context"));
  jsonld::Session session(caller_documents(payload));
  return json_outcome("jsonld_compact", jsonld::operations::compact(*document, *context,
                                                                    options_of(payload), session));
}

FacadeResult<std::string> jsonld_flatten(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  std::optional<Json> context;
  if (const Json* c = json::member(payload, "context"); c && !c->is_null()) context = *c;
  jsonld::Session session(caller_documents(payload));
  return json_outcome("jsonld_flatten", jsonld::operations::flatten(*document, context,
                                                                    options_of(payload), session));
}

FacadeResult<std::string> jsonld_frame(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  const Json* frame = QUORV_TRY(require_member(payload, "frame"));
  jsonld::Session session(caller_documents(payload));
  return json_outcome("jsonld_frame",
                      jsonld::operations::frame(*document, *frame, options_of(payload), session,
                                                jsonld::Engine::First));
}

FacadeResult<std::string> jsonld_to_rdf(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  jsonld::Session session(caller_documents(payload));
  return json_outcome("jsonld_to_rdf",
                      jsonld::operations::to_rdf(*document, options_of(payload), session));
}

FacadeResult<std::string> jsonld_from_rdf(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* dataset = QUORV_TRY(require_member(payload, "dataset"));
  // Anything else would read as an empty dataset, as if nothing had been stated.
  if (!dataset->is_string() && !dataset->is_array())
    return make_err(command_failed(
        "jsonld_from_rdf",
        "expected N-Quads text or an array of quads, found " + json::with_article(*dataset)));
  // Nothing is loaded: the session holds no caller documents.
  jsonld::Session session;
  return json_outcome("jsonld_from_rdf",
                      jsonld::operations::from_rdf(*dataset, options_of(payload), session));
}

FacadeResult<std::string> jsonld_canonize(std::string_view text) {
  Json payload = QUORV_TRY(parse_payload(text));
  const Json* document = QUORV_TRY(require_member(payload, "document"));
  jsonld::Session session(caller_documents(payload));
  const Json* given = json::member(payload, "options");
  Json options = given ? *given : Json::object();
  if (options.is_null()) options = Json::object();
  // Options that cannot take the front's defaults are a caller fault, reported as such.
  if (!options.is_object())
    throw std::invalid_argument("jsonld_canonize: options must be an object or null");
  std::string canonical = QUORV_TRY(front_outcome(
      "jsonld_canonize",
      jsonld::operations::canonize(*document, jsonld::read_jsonld_options(options), session)));
  std::string out;
  json::write_string(canonical, out);
  return out;
}

}  // namespace quorv::facade
