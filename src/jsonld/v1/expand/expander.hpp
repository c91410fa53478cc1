#pragma once
// The expansion walk. One Expander serves one expand_element call; it holds
// only the options and reads the contexts it is handed.

#include <optional>
#include <string>
#include <string_view>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld::expansion {

using json::Json;
using Property = std::optional<std::string_view>;

class Expander {
 public:
  explicit Expander(const ProcessingOptions& options) : options_(options) {}

  // Element expansion; `depth` is the nesting level of `element`.
  JsonLdResult<Json> element(const Context& active, Property active_property, const Json& element,
                             bool frame, bool inside_list, bool from_map, bool keep_free_floating,
                             int depth);

  // Value expansion of a scalar under `active_property`.
  Json value(const Context& active, Property active_property, const Json& value) const;

 private:
  struct ObjectScope {
    const Context& active;
    const Context& type_scoped;
    Property active_property;
    bool frame;
    bool inside_list;
    bool input_type_is_json;
    int depth;
    // Set once a "@reverse" entry has added to the node's reverse map: only
    // another such entry collides with it, not a reverse property's term.
    bool* reverse_keyword;
  };

  JsonLdResult<Json> expand_object_element(const Context& context, Property active_property,
                                           const Json& element, bool frame, bool inside_list,
                                           bool from_map, bool keep_free_floating, int depth);
  JsonLdResult<void> expand_entries(const ObjectScope& scope, const Json& element, Json& result);
  JsonLdResult<void> expand_keyword(const ObjectScope& scope, const std::string& key,
                                    const std::string& keyword, const Json& value, Json& result,
                                    std::vector<const std::string*>& nests);
  JsonLdResult<void> expand_property(const ObjectScope& scope, const std::string& key,
                                     const std::string& property, const Json& value, Json& result);
  JsonLdResult<void> expand_nests(const ObjectScope& scope, const Json& element,
                                  const std::vector<const std::string*>& nests, Json& result);
  JsonLdResult<Json> language_map(const Context& active, const TermDefinition& definition,
                                  const Json& map) const;
  JsonLdResult<Json> index_map(const Context& active, const std::string& key,
                               const TermDefinition& definition, const Json& map, bool frame,
                               int depth);
  JsonLdResult<Json> normalize(const Context& active, Property active_property, Json result,
                               bool frame, bool inside_list, bool keep_free_floating) const;

  // IRI expansion of a node's identifier; see keep_unnamed_ids.
  Json node_id(const Context& active, const std::string& text, bool vocab) const;

  // Tells the observer, when there is one, that what stands at the current
  // position will not be converted whole.
  void report_unless(bool converts) const {
    if (!converts && options_.observer) options_.observer->unconverted();
  }

  const ProcessingOptions& options_;
  // True while the direct items of an id map expand: the map key names them.
  bool id_map_items_ = false;
};

}  // namespace quorv::jsonld::expansion
