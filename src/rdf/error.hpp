#pragma once
// The RDF layer reports through the JSON-LD error value (a leaf type), so
// that the engines above pass its errors on unchanged.

#include "errors/error.hpp"

namespace quorv::rdf {

using jsonld::ErrorName;
using jsonld::JsonLdError;
template <class T>
using JsonLdResult = jsonld::JsonLdResult<T>;

}  // namespace quorv::rdf
