// Temporary stubs while the engine is being written.
#include "jsonld/context/inverse_context.hpp"
#include "jsonld/context/iri.hpp"
#include "jsonld/context/json_equality.hpp"
#include "jsonld/context/process_context.hpp"
#include "util/iri.hpp"

namespace quorv::jsonld {

class ProcessedContextCache {};
// Each call returns a separate object; the class holds no state, so nothing carries over between
// calls.
std::shared_ptr<ProcessedContextCache> make_processed_context_cache() {
  return std::make_shared<ProcessedContextCache>();
}

// Returns a pointer into `id` rather than a copy, so it is valid only while that value stays in
// place. An absent id and a non-string one, such as JSON null, both give null.
const std::string* TermDefinition::id_string() const {
  return id && id->is_string() ? &id->get_ref<const std::string&>() : nullptr;
}
bool TermDefinition::has_container(std::string_view) const { return false; }
bool TermDefinition::type_is(std::string_view) const { return false; }
json::Json term_definition_to_json(const TermDefinition&) { return json::Json::object(); }
// Fails for every input with the text "not yet", so callers always take their error path.
Result<TermDefinition, std::string> read_term_definition(const json::Json&) {
  return make_err(std::string("not yet"));
}

std::optional<json::Json> get_context_value(const Context&, std::optional<std::string_view>,
                                            std::optional<std::string_view>) {
  return std::nullopt;
}
json::Json context_to_json(const Context&) { return json::Json::object(); }
std::string context_to_json_text(const Context&) { return "{}"; }
Result<Context, std::string> read_context(const json::Json&) {
  return make_err(std::string("not yet"));
}

// Reports success and leaves the context untouched, whatever the local context holds.
JsonLdResult<void> process_context(Context&, const json::Json&, const JsonLdOptions&,
                                   std::optional<bool>, std::optional<bool>) {
  return {};
}
JsonLdResult<void> process_context_value(Context&, const json::Json&, const JsonLdOptions&,
                                         std::optional<bool>, std::optional<bool>) {
  return {};
}
JsonLdResult<void> process_scoped_context(Context&, const TermPtr&, const JsonLdOptions&,
                                          std::optional<bool>, std::optional<bool>) {
  return {};
}

// The predicates from here to is_unicode_space answer false for every input.
bool has_keyword_form(std::string_view) { return false; }
bool is_keyword(std::string_view) { return false; }
bool has_absolute_iri_form(std::string_view) { return false; }
bool is_absolute_iri(std::string_view) { return false; }
bool is_unicode_space(char32_t) { return false; }
// Hands the reference back as given, with the base ignored: "a/b" stays "a/b" under any base.
std::string resolve_against_base(const std::optional<std::string>&, std::string_view r) {
  return std::string(r);
}
std::string resolve_against_base(std::string_view, std::string_view r) { return std::string(r); }
std::string remove_base(const std::optional<std::string>&, std::string_view iri) {
  return std::string(iri);
}
// The value comes back unchanged, whatever its JSON type and whichever flags are passed.
json::Json expand_iri(const Context&, const json::Json& value, bool, bool) { return value; }
std::optional<std::string> expand_iri_text(const Context&, std::string_view value, bool, bool) {
  return std::string(value);
}

const ContainerMap* InverseContext::find(std::string_view) const { return nullptr; }
// Fills `active.inverse` on first use and returns that same object until Context::set_term or
// erase_term resets it. The shared pointer keeps an inverse already handed out alive after such a
// reset.
std::shared_ptr<const InverseContext> get_inverse_context(Context& active) {
  if (!active.inverse) active.inverse = std::make_shared<const InverseContext>();
  return active.inverse;
}
json::Json fast_curie_entry_to_json(const FastCurieEntry&) { return json::Json::object(); }
Result<FastCurieEntry, std::string> read_fast_curie_entry(const json::Json&) {
  return make_err(std::string("not yet"));
}
json::Json build_iri_map(const std::vector<FastCurieEntry>&, std::size_t) {
  return json::Json::object();
}

// Uses the library's own equality with no tolerance: 1 equals 1.0, but 0.1 differs from
// 0.10000000000000002.
bool json_values_equal(const json::Json& a, const json::Json& b) { return a == b; }

}  // namespace quorv::jsonld
