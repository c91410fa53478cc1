#pragma once
// What the conversion to RDF keeps of an expanded document (default options:
// no generalized RDF, no rdfDirection), for callers that must know before it
// runs; the conversion itself decides by the same rules.

#include <string_view>

#include "json/json.hpp"

namespace quorv::jsonld {

// A node's "@id", a type or a reference: an absolute IRI or a blank node label.
bool converts_identifier(std::string_view id);

// A property: an absolute IRI that is not a blank node label.
bool converts_predicate(std::string_view iri);

// A value object or node reference becomes one object term with nothing of it
// lost: its identifier or datatype converts, a language tag is well formed,
// and it has neither "@index" nor "@direction".
bool converts_whole(const json::Json& item);

}  // namespace quorv::jsonld
