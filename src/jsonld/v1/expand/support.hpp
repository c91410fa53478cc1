#pragma once
// Small helpers shared by the expansion steps.

#include <optional>
#include <string>
#include <string_view>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld::expansion {

using json::Json;

// A SyntaxError built by the algorithm: {"code": code, key: value}.
JsonLdError syntax_error(std::string message, std::string_view code, std::string_view key,
                         Json value);

// The error for input nested deeper than kMaxExpansionDepth.
JsonLdError depth_error();

// IRI expansion of text; a keyword-like text that is no keyword gives null.
Json expand_text(const Context& active, std::string_view value, bool document_relative, bool vocab);

// The IRI expansion of `key` against `active` is `keyword`.
bool expands_to(const Context& active, std::string_view key, std::string_view keyword);

// Appends `value` to the array member `property` of `object` (created when
// absent); an array value is appended item by item.
void append_value(Json& object, std::string_view property, Json value);

// An array value moved out as is; anything else as a one-item array.
Json into_array(Json value);

inline bool has(const Json& object, std::string_view key) {
  return object.is_object() && object.find(key) != object.end();
}
inline bool is_value_object(const Json& v) { return has(v, "@value"); }
inline bool is_list_object(const Json& v) { return has(v, "@list"); }
// An object with "@graph" and no entries other than "@id" and "@index".
bool is_graph_object(const Json& v);

// Tells the observer, when there is one, that the walk is in a member or an
// item for the step's lifetime.
class PathStep {
 public:
  template <class Step>
  PathStep(ExpansionObserver* observer, const Step& step) : observer_(observer) {
    if (observer_) observer_->enter(step);
  }
  ~PathStep() {
    if (observer_) observer_->leave();
  }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

 private:
  ExpansionObserver* observer_;
};

}  // namespace quorv::jsonld::expansion
