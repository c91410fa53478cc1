/*
 * Builds the error values that framing raises for a malformed frame, a bad "@embed" and the two
 * size limits. Each function fills a JSON details object, joins it with a fixed or composed
 * message and returns the JsonLdError by value, so nothing is thrown here and handing it on is up
 * to the caller.
 */
#pragma once
// The errors framing raises itself (names from the engine's catalogue).

#include <string>
#include <string_view>

#include "errors/error.hpp"
#include "json/json.hpp"

namespace quorv::jsonld {

// The code is attached through with_code, while the other builders put a "code" string into the
// details. The whole rejected frame is copied into the details.
inline JsonLdError frame_shape_error(const json::Json& frame) {
  json::Json details = json::Json::object();
  details["frame"] = frame;
  return JsonLdError::create("Invalid JSON-LD syntax; a JSON-LD frame must be a single object.",
                             ErrorName::SyntaxError, std::move(details))
      .with_code(ErrorCode::InvalidFrame);
}

// A frame's "@id" or "@type" that names no IRI (a blank node, or a word no
// context maps) would match by accident, never by meaning.
inline JsonLdError invalid_frame_error(std::string_view keyword, const json::Json& value) {
  json::Json details = json::Json::object();
  details["code"] = "invalid frame";
  // The offending value is stored under the keyword itself, so a bad "@type" appears as
  // details["@type"] and again in the message.
  details[std::string(keyword)] = value;
  return JsonLdError::create("Invalid JSON-LD syntax; invalid frame: " + std::string(keyword) +
                                 " must be an IRI, not " + json::to_string(value) + ".",
                             ErrorName::InvalidFrame, std::move(details));
}

inline JsonLdError invalid_embed_error() {
  json::Json details = json::Json::object();
  details["code"] = "invalid @embed value";
  return JsonLdError::create("Invalid JSON-LD syntax; invalid value of @embed.",
                             ErrorName::SyntaxError, std::move(details));
}

inline JsonLdError framing_depth_error(int limit) {
  json::Json details = json::Json::object();
  details["code"] = "recursion limit exceeded";
  // The limit that was exceeded travels with the error, so a caller can report it without knowing
  // the constant.
  details["limit"] = limit;
  return JsonLdError::create("Invalid JSON-LD syntax; the framed output is nested too deeply.",
                             ErrorName::SyntaxError, std::move(details));
}

inline JsonLdError embed_budget_error(std::size_t limit) {
  json::Json details = json::Json::object();
  details["code"] = "embed limit exceeded";
  details["limit"] = limit;
  return JsonLdError::create("Invalid JSON-LD syntax; framing would embed too many node copies.",
                             ErrorName::SyntaxError, std::move(details));
}

}  // namespace quorv::jsonld
