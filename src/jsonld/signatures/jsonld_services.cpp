/*
 * Runs JSON-LD operations for signature code inside the caller's session, so they share its loader
 * and caches. Failures of any of these operations come back as a SignatureError.
 */
#include "jsonld/signatures/jsonld_services.hpp"

#include "jsonld/operations/canonize.hpp"
#if __has_include("jsonld/operations/frame.hpp")
#include "jsonld/operations/frame.hpp"
// Defined only where the frame header exists; without it frame_document still compiles but returns
// "jsonld.FrameError" on each call.
#define QUORV_HAVE_FRAME 1
#endif
#include "jsonld/operations/from_rdf.hpp"

namespace quorv::jsonld::signatures {

SigResult<std::string> canonize_document(json::Json document, Session& session) {
  json::Json options = json::Json::object();
  options["algorithm"] = "RDFC-1.0";
  options["format"] = "application/n-quads";
  auto text = canonize(std::move(document), std::move(options), session);
  if (!text) return make_err(SignatureError(std::move(text).error()));
  return std::move(text).value();
}

SigResult<json::Json> from_nquads(std::string nquads, Session& session) {
  // The N-Quads text travels as a JSON string, with an empty options object.
  auto doc = from_rdf(json::Json(std::move(nquads)), json::Json::object(), session);
  if (!doc) return make_err(SignatureError(std::move(doc).error()));
  return std::move(doc).value();
}

SigResult<json::Json> frame_document(json::Json input, const json::Json& frame,
                                     const json::Json& options, Session& session) {
#ifdef QUORV_HAVE_FRAME
  auto framed = frame_v1(input, frame, options, session);
  if (!framed) return make_err(SignatureError(std::move(framed).error()));
  return std::move(framed).value();
#else
  (void)input, (void)frame, (void)options, (void)session;
  return make_err(SignatureError(
      JsonLdError::create("framing is not available in this build", "jsonld.FrameError")));
#endif
}

SigResult<json::Json> load_json_document(std::string_view url, Session& session) {
  auto remote = session.loader().load_document(url);
  // Only the display text of a load error is kept here, whereas the other functions wrap the error
  // itself.
  if (!remote) return make_err(SignatureError::other(remote.error().display()));
  auto it = remote->find("document");
  // A loader result with no "document" member gives JSON null, not an error, so the caller has to
  // tell the two apart.
  if (it == remote->end()) return json::Json(nullptr);
  return std::move(*it);
}

}  // namespace quorv::jsonld::signatures
