/*
 * Lets an operation start only when its base option is absent, empty or a valid IRI; any other
 * value gives a syntax error whose details hold a code and that value.
 */
#include "jsonld/v1/operations/base_option.hpp"

#include <string>
#include <utility>

#include "util/iri.hpp"

namespace quorv::jsonld {

JsonLdResult<void> check_base_option(const JsonLdOptions& options) {
  if (!options.base || options.base->empty() || iri::is_valid_iri(*options.base)) return {};
  json::Json details = json::Json::object();
  details["code"] = "invalid base IRI";
  details["base"] = *options.base;
  return make_err(
      JsonLdError::create("Invalid JSON-LD syntax; the base option must be an absolute IRI.",
                          ErrorName::SyntaxError, std::move(details)));
}

}  // namespace quorv::jsonld
