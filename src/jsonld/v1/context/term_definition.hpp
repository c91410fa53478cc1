#pragma once
// One term definition of an active context, with its fixed JSON form.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "util/result.hpp"

namespace quorv::jsonld {

struct TermDefinition {
  bool reverse = false;
  // The term holds a colon that is not its first character.
  bool term_has_colon = false;
  // The term may serve as the prefix of a compact IRI.
  bool prefix = false;
  // Optional JSON values: absent and a present null are different states.
  std::optional<json::Json> id;
  std::optional<json::Json> container;  // a keyword string, or an array of them
  std::optional<json::Json> language;
  std::optional<json::Json> direction;
  std::optional<json::Json> type;
  std::optional<bool> is_protected;
  std::optional<std::string> nest;
  std::optional<json::Json> context;  // the scoped context as written
  std::optional<std::string> index;
  // Estimated size (definition_bytes), set where the definition is made;
  // not part of what it says.
  std::size_t bytes = 0;

  // The IRI mapping when it is a string, else nullptr.
  const std::string* id_string() const;
  // The container mapping includes `keyword` (string equal to it, or array holding it).
  bool has_container(std::string_view keyword) const;
  // The type mapping is the string `value`.
  bool type_is(std::string_view value) const;
};

// Definitions are immutable once stored; contexts share them.
using TermPtr = std::shared_ptr<const TermDefinition>;

// Every field the same, the scoped context as written (member order too).
bool same_definition(const TermDefinition& a, const TermDefinition& b);

// What the definition of `term` holds, in estimated bytes (context_limits.hpp).
std::size_t definition_bytes(std::string_view term, const TermDefinition& definition);

// JSON form: "reverse", "termHasColon", "prefix" always, then each present
// optional entry in declared order ("@id" ... "@index").
json::Json term_definition_to_json(const TermDefinition& definition);

// Reads the object form (by name) or the array form (12 values by position).
// The error is the reader text ("missing field `reverse`", ...).
Result<TermDefinition, std::string> read_term_definition(const json::Json& value);

}  // namespace quorv::jsonld
