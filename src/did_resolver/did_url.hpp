#pragma once
// DID URL syntax: "did:" method ":" method-specific-id, then optional
// ";" parameters, path, query and fragment. Syntax only: nothing is decoded.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "util/result.hpp"

namespace quorv::did_resolver {

struct DidUrl {
  std::string did;  // "did:" method ":" id
  std::string url;  // the whole input
  std::string method;
  std::string id;
  std::optional<std::string> path;                           // starts with "/"
  std::optional<std::string> fragment;                       // after "#", possibly empty
  std::optional<std::string> query;                          // after "?", without it
  std::optional<std::map<std::string, std::string>> params;  // never empty when present
};

struct DidUrlParseError {
  std::size_t position = 0;  // byte offset where the input stopped matching
};

Result<DidUrl, DidUrlParseError> parse_did_url(std::string_view input);

}  // namespace quorv::did_resolver
