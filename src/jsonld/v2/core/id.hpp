#pragma once
// Node identifiers: an IRI, a blank node identifier or an invalid text.
// Identifiers compare as exact text within their kind.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "json/indexed_map.hpp"

namespace quorv::jsonld_v2::core {

struct Id {
  enum class Kind : std::uint8_t { Iri, Blank, Invalid };
  Kind kind = Kind::Invalid;
  std::string text;

  bool valid() const { return kind != Kind::Invalid; }
  bool is_iri() const { return kind == Kind::Iri; }
  bool is_blank() const { return kind == Kind::Blank; }
  bool operator==(const Id& o) const { return kind == o.kind && text == o.text; }
  bool operator!=(const Id& o) const { return !(*this == o); }
};

struct IdHash {
  std::size_t operator()(const Id& id) const {
    // Keyed: identifiers come from outside and must not be chosen to collide.
    return json::member_hash(id.text) ^ static_cast<std::size_t>(id.kind);
  }
};

// Every text starting "_:" is a blank node identifier; then an absolute IRI
// (RFC 3987); anything else is invalid.
Id id_from_text(std::string text);
Id invalid_id(std::string text);

// The strict label rule for labels the engine writes: "_:" and a label of
// N-Triples characters without ".".
bool is_blank_id(std::string_view text);

}  // namespace quorv::jsonld_v2::core
