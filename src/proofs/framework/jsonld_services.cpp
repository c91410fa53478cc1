#include "proofs/framework/jsonld_services.hpp"

#include "jsonld/v1/operations/canonize.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v1/operations/frame.hpp"
#include "jsonld/v1/operations/from_rdf.hpp"

namespace quorv::jsonld::signatures {

SigResult<std::string> canonize_document(json::Json document, Session& session) {
  json::Json options = json::Json::object();
  options["algorithm"] = "RDFC-1.0";
  options["format"] = "application/n-quads";
  auto text = canonize(std::move(document), std::move(options), session);
  if (!text) return make_err(SignatureError(std::move(text).error()));
  return std::move(text).value();
}

SigResult<json::Json> expand_document(const json::Json& document, Session& session) {
  auto expanded = expand(document, json::Json::object(), session);
  if (!expanded) return make_err(SignatureError(std::move(expanded).error()));
  return std::move(expanded).value();
}

SigResult<json::Json> from_nquads(std::string nquads, Session& session) {
  auto doc = from_rdf(json::Json(std::move(nquads)), json::Json::object(), session);
  if (!doc) return make_err(SignatureError(std::move(doc).error()));
  return std::move(doc).value();
}

SigResult<json::Json> frame_document(json::Json input, const json::Json& frame,
                                     const json::Json& options, Session& session) {
  auto framed = jsonld::frame(input, frame, options, session);
  if (!framed) return make_err(SignatureError(std::move(framed).error()));
  return std::move(framed).value();
}

SigResult<json::Json> load_json_document(std::string_view url, Session& session) {
  auto remote = session.loader().load_document(url);
  if (!remote) return make_err(SignatureError::other(remote.error().display()));
  auto it = remote->find("document");
  if (it == remote->end()) return json::Json(nullptr);
  return std::move(*it);
}

}  // namespace quorv::jsonld::signatures
