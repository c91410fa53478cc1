// Object expansion: the entries of one node or value object, keyword by
// keyword and property by property, and its nested properties.

#include <algorithm>
#include <vector>

#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/expand/expand.hpp"
#include "jsonld/v1/expand/expander.hpp"
#include "jsonld/v1/expand/support.hpp"
#include "jsonld/v1/rdf/convertible.hpp"
#include "util/bcp47.hpp"
#include "util/unicode_case.hpp"

namespace quorv::jsonld::expansion {

namespace {

// Consulted only when a frame is being expanded. Elsewhere these keywords run through to the end
// of expand_keyword and leave nothing in the result.
bool is_frame_keyword(std::string_view k) {
  return k == "@default" || k == "@embed" || k == "@explicit" || k == "@omitDefault" ||
         k == "@requireAll";
}

// True for an empty array as well, so an empty "@type" is valid anywhere and an empty "@id" array
// is valid in a frame.
bool is_string_array(const Json& v) {
  return v.is_array() &&
         std::all_of(v.begin(), v.end(), [](const Json& i) { return i.is_string(); });
}

JsonLdError type_value_error(const Json& value) {
  Json details = Json::object();
  details["code"] = "invalid type value";
  details["value"] = value;
  return JsonLdError::build("Invalid JSON-LD syntax; '@type' value must a string, an array of ",
                            ErrorName::InvalidTypeValue, std::move(details));
}

// A string, an array of strings; in a frame also {} and {"@default": IRI(s)}.
bool valid_type_value(const Json& value, bool frame) {
  if (value.is_string() || is_string_array(value)) return true;
  if (!frame || !value.is_object()) return false;
  if (value.empty()) return true;
  // A second key beside "@default" makes the pattern invalid.
  if (value.size() != 1) return false;
  // A rebuilt object always holds an array here, so an item that did not expand to a string is
  // caught by the array test.
  auto def = value.find("@default");
  return def != value.end() && (def->is_string() || is_string_array(*def));
}

// Keeps the shape of the input: a string gives one result, an array gives an array of the same
// length, with null where a type names nothing. The value must have passed valid_type_value as a
// string or string array, since get_ref needs strings.
Json expand_type_strings(const Context& context, const Json& value) {
  if (value.is_string())
    return expand_text(context, value.get_ref<const std::string&>(), true, true);
  Json out = Json::array();
  for (const Json& v : value)
    out.push_back(expand_text(context, v.get_ref<const std::string&>(), true, true));
  return out;
}

// A type that expands to null (a term mapped to null, a keyword-like text)
// names nothing and is left out; the entry stays, empty if nothing is left.
void drop_null_types(Json& types) {
  if (types.is_null()) {
    types = Json::array();
  } else if (types.is_array()) {
    auto& items = types.get_ref<Json::array_t&>();
    // ["x", null, "y"] becomes ["x", "y"]; the order of the remaining types does not change.
    items.erase(
        std::remove_if(items.begin(), items.end(), [](const Json& t) { return t.is_null(); }),
        items.end());
  }
}

// Values are stored as arrays whatever their input shape, so the flag is what lets the caller turn
// a single "@default" back into a bare value.
struct RebuiltTypeObject {
  Json object;
  bool default_was_array = false;
};

// An object "@type" with its keys and values expanded, as it is checked and
// reported: a key that expands to null is an error of its own.
JsonLdResult<RebuiltTypeObject> rebuild_type_object(const Context& context, const Json& value) {
  RebuiltTypeObject out{Json::object()};
  for (auto it = value.begin(); it != value.end(); ++it) {
    Json key = expand_iri(context, Json(it.key()), false, true);
    if (!key.is_string()) {
      Json details = Json::object();
      details["code"] = "invalid expaned_iri";
      details["k"] = it.key();
      // The details carry their own code text, while the error's code is set separately to the
      // invalid type value one.
      return make_err(JsonLdError::build("Expected expaned_iri to be string.",
                                         ErrorName::SyntaxError, std::move(details))
                          .with_code(ErrorCode::InvalidTypeValue));
    }
    Json items = Json::array();
    if (it->is_array()) {
      for (const Json& item : *it) items.push_back(expand_iri(context, item, true, true));
    } else {
      items.push_back(expand_iri(context, *it, true, true));
    }
    const std::string& name = key.get_ref<const std::string&>();
    // If two keys expand to the same name, the later one overwrites both the items and this flag,
    // so the two stay in step.
    if (name == "@default") out.default_was_array = it->is_array();
    out.object[name] = std::move(items);
  }
  return out;
}

// Types join those another key aliased to "@type" already gave.
void add_types(Json& result, Json expanded) {
  // The first "@type" is stored in the shape it came in; only a second one forces an array. "A"
  // followed by "B" gives ["A", "B"], and repeated types are kept.
  auto existing = result.find("@type");
  if (existing == result.end()) {
    result["@type"] = std::move(expanded);
    return;
  }
  Json merged = into_array(std::move(*existing));
  if (expanded.is_array()) {
    for (auto& t : expanded) merged.push_back(std::move(t));
  } else {
    merged.push_back(std::move(expanded));
  }
  *existing = std::move(merged);
}

}  // namespace

// Sends each entry to expand_keyword or expand_property by what its key expands to, and both write
// into the same result. Nested properties are only collected during the loop and are expanded
// after it. expand_nests calls back into this method with the same result, so a nest's entries
// pass through the same dispatch and collision checks as the node's own.
JsonLdResult<void> Expander::expand_entries(const ObjectScope& scope, const Json& element,
                                            Json& result) {
  // Holds pointers to keys inside element, filled by expand_keyword, so element must stay
  // unchanged until expand_nests has run.
  std::vector<const std::string*> nests;
  for (auto it = element.begin(); it != element.end(); ++it) {
    const std::string& key = it.key();
    // The context is not a property of the node; keys are read against the scope's active context.
    if (key == "@context") continue;
    Json expanded = expand_text(scope.active, key, false, true);
    if (!expanded.is_string()) {
      if (options_.observer) options_.observer->dropped(key);
      continue;
    }
    // Refers into expanded, which must therefore live until this entry is done.
    const std::string& property = expanded.get_ref<const std::string&>();
    if (is_keyword(property)) {
      if (options_.observer && !scope.frame && (property == "@id" || property == "@type"))
        options_.observer->identifying_key(element, key);
      PathStep step(options_.observer, key);
      QUORV_TRY_VOID(expand_keyword(scope, key, property, it.value(), result, nests));
    } else if (property.find(':') != std::string::npos) {
      // A blank node or a text that is no IRI cannot be a predicate.
      if (options_.observer && !converts_predicate(property)) options_.observer->dropped(key);
      // The property is expanded and kept even when it has just been reported as dropped: the
      // observer hears about it, but the JSON result still holds it.
      PathStep step(options_.observer, key);
      QUORV_TRY_VOID(expand_property(scope, key, property, it.value(), result));
    } else if (options_.observer) {
      // Anything else (a relative IRI, a keyword-like text) is dropped.
      options_.observer->dropped(key);
    }
  }
  // Running the nests last means that the node's own entries are already in result, so a nested
  // "@id" collides with one written directly on the node whatever their order in the input.
  return expand_nests(scope, element, nests, result);
}

// Each keyword has a block that returns, so whatever reaches the end matched none of them. Results
// are stored under the expanded keyword, not the key as written, which is how an alias and the
// keyword itself meet in the collision check.
JsonLdResult<void> Expander::expand_keyword(const ObjectScope& scope, const std::string& key,
                                            const std::string& keyword, const Json& value,
                                            Json& result, std::vector<const std::string*>& nests) {
  const Context& active = scope.active;
  const bool frame = scope.frame;
  // The content of a "@reverse" map is expanded with "@reverse" as its active property, so this
  // refuses a keyword used directly as one of its keys.
  if (scope.active_property && *scope.active_property == "@reverse") {
    return make_err(
        syntax_error("Invalid JSON-LD syntax; a keyword cannot be used as a @reverse property",
                     "invalid reverse property map", "value", value));
  }
  // "@reverse" may already be in result because of a term defined as a reverse property, so its
  // mere presence proves no collision and the flag is read instead.
  const bool collides = keyword == "@reverse" ? *scope.reverse_keyword : has(result, keyword);
  // Two aliases of "@id" on one node fail here. "@included" may repeat because its values are
  // appended, and "@type" may repeat outside 1.0 mode because add_types merges. An entry that
  // stored nothing, such as a null "@language", does not count as a first one.
  if (collides && keyword != "@included" && !(keyword == "@type" && !active.is_json_ld_10())) {
    return make_err(syntax_error("Invalid JSON-LD syntax; colliding keywords detected.",
                                 "colliding keywords", "value", value));
  }

  if (keyword == "@id") {
    if (value.is_string()) {
      Json iri = node_id(active, value.get_ref<const std::string&>(), false);
      if (!frame)
        report_unless(iri.is_string() && converts_identifier(iri.get_ref<const std::string&>()));
      // A frame holds its ids in an array even when there is one, matching the array built below
      // for the other frame forms.
      if (frame) iri = into_array(std::move(iri));
      result["@id"] = std::move(iri);
      return {};
    }
    if (!frame) {
      return make_err(syntax_error("Invalid JSON-LD syntax; '@id' value must a string.",
                                   "invalid @id value", "value", value));
    }
    // In a frame this lets through {} and arrays of strings, the empty array included. Scalars
    // pass this test too and are refused by the next one.
    if ((value.is_object() && !value.empty()) || (value.is_array() && !is_string_array(value))) {
      return make_err(syntax_error(
          "Invalid JSON-LD syntax; '@id' value an empty object or array of strings, if framing",
          "invalid @id value", "value", value));
    }
    if (!value.is_object() && !value.is_array()) {
      return make_err(
          syntax_error("Invalid JSON-LD syntax; '@id' value an empty object or array of strings",
                       "invalid @id value", "value", value));
    }
    Json ids = Json::array();
    if (value.is_object()) {
      // The empty pattern {} is stored as [{}], so "@id" in a frame is an array in this case as
      // well.
      ids.push_back(Json::object());
    } else {
      for (const Json& v : value)
        ids.push_back(expand_text(active, v.get_ref<const std::string&>(), true, false));
    }
    result["@id"] = std::move(ids);
    return {};
  }

  if (keyword == "@type") {
    if (value.is_object()) {
      // Rebuilt before it is checked, so that an alias of "@default" is recognised. Outside a
      // frame no object passes the check, but a key that expands to nothing fails first with its
      // own error.
      RebuiltTypeObject rebuilt = QUORV_TRY(rebuild_type_object(scope.type_scoped, value));
      if (!valid_type_value(rebuilt.object, frame))
        return make_err(type_value_error(std::move(rebuilt.object)));
      // A frame's {"@default": T} keeps T's shape: an array only where it was one.
      auto defaults = rebuilt.object.find("@default");
      // {"@default": "T"} was rebuilt as ["T"] and is turned back into "T". front() has an item to
      // return because a value that was no array always adds exactly one.
      if (defaults != rebuilt.object.end() && !rebuilt.default_was_array)
        *defaults = Json(std::move(defaults->front()));
      add_types(result, std::move(rebuilt.object));
      return {};
    }
    // Has to come before the expansion, which reads every item as a string.
    if (!valid_type_value(value, frame)) return make_err(type_value_error(value));
    // Uses type_scoped rather than active, as the object form above does, so that both forms of
    // "@type" resolve their names against the same context.
    Json expanded = expand_type_strings(scope.type_scoped, value);
    if (options_.observer && !frame) {
      // "@json" is a value's datatype; a node typed so is caught once it is known to be one.
      auto converts = [](const Json& t) {
        return t.is_string() && (t.get_ref<const std::string&>() == "@json" ||
                                 converts_identifier(t.get_ref<const std::string&>()));
      };
      // Asked before the null types are removed: a type that expands to null is no string, so it
      // is reported here and then disappears from the result.
      report_unless(expanded.is_array() ? std::all_of(expanded.begin(), expanded.end(), converts)
                                        : converts(expanded));
    }
    // A frame keeps it: a pattern that no node matches.
    if (!frame) drop_null_types(expanded);
    add_types(result, std::move(expanded));
    return {};
  }

  if (keyword == "@graph") {
    // Scalars are refused, and so is null.
    if (!value.is_object() && !value.is_array()) {
      return make_err(
          syntax_error("Invalid JSON-LD syntax; '@graph' value must not be an object or an array.",
                       "invalid @graph value", "value", value));
    }
    // Passing "@graph" as the active property is what lets the "@list" block recognise a list
    // standing directly in a graph.
    Json expanded =
        QUORV_TRY(element(active, "@graph", value, frame, false, false, false, scope.depth + 1));
    result["@graph"] = expanded.is_null() ? Json::array() : into_array(std::move(expanded));
    return {};
  }

  if (keyword == "@included") {
    // In 1.0 mode the entry is ignored without its value being looked at; the observer is told,
    // and the expansion goes on.
    if (active.is_json_ld_10()) {
      report_unless(false);
      return {};
    }
    Json expanded = QUORV_TRY(
        element(active, std::nullopt, value, frame, false, false, false, scope.depth + 1));
    // A value that expands to nothing (a string, a free-floating value) is no
    // node object either.
    expanded = into_array(std::move(expanded));
    // One item that is no node fails the whole entry. An empty array has nothing to test and
    // passes.
    for (const Json& item : expanded) {
      bool node =
          item.is_object() && !has(item, "@value") && !has(item, "@list") && !has(item, "@set");
      if (!node) {
        return make_err(
            syntax_error("Invalid JSON-LD syntax; values of @included must expand to node objects.",
                         "invalid @included value", "value", value));
      }
    }
    // Appended rather than assigned, since the collision check lets "@included" occur more than
    // once.
    append_value(result, "@included", std::move(expanded));
    return {};
  }

  if (keyword == "@value") {
    if (scope.input_type_is_json) {
      if (active.is_json_ld_10()) {
        return make_err(syntax_error(
            "Invalid JSON-LD syntax; '@value' value must not be an object or an array.",
            "invalid value object value", "value", value));
      }
      // A JSON literal is stored as written: objects and arrays inside it are data, and their keys
      // are not expanded.
      result["@value"] = value;
      return {};
    }
    bool scalar = value.is_null() || value.is_string() || value.is_number() || value.is_boolean();
    if (!scalar && !frame) {
      return make_err(
          syntax_error("Invalid JSON-LD syntax; '@value' value must not be an object or an array.",
                       "invalid value object value", "value", value));
    }
    // In a frame 5 becomes [5], while null stays a bare null. Null is stored and not skipped, so
    // the key is present in the result for later checks.
    result["@value"] = frame && !value.is_null() ? into_array(value) : value;
    return {};
  }

  if (keyword == "@language") {
    // A null language leaves no entry behind, as if the key had not been written.
    if (value.is_null()) return {};
    if (value.is_string()) {
      // Lower case here and in language_map, so "EN-us" gives "en-us" whichever way the language
      // is written.
      Json tag = unicode::to_lower(value.get_ref<const std::string&>());
      // A malformed tag is reported to the observer but does not fail the expansion; it is stored
      // all the same.
      if (!frame) report_unless(bcp47::is_well_formed(tag.get_ref<const std::string&>()));
      result["@language"] = frame ? into_array(std::move(tag)) : std::move(tag);
      return {};
    }
    // A frame may also give {} or an array of strings, which may be empty.
    bool frame_ok = frame && ((value.is_object() && value.empty()) || is_string_array(value));
    if (!frame_ok) {
      return make_err(syntax_error("Invalid JSON-LD syntax; '@language' value must be a string.",
                                   "invalid language-tagged string", "value", value));
    }
    // {} becomes [{}]; for an array, the lower-cased tags are added to an empty one below.
    Json tags = value.is_object() ? into_array(value) : Json::array();
    if (value.is_array()) {
      for (const Json& t : value)
        tags.push_back(unicode::to_lower(t.get_ref<const std::string&>()));
    }
    result["@language"] = std::move(tags);
    return {};
  }

  if (keyword == "@direction") {
    // No statement carries a direction: the conversion runs without rdfDirection.
    if (!frame && !value.is_null()) report_unless(false);
    // In 1.0 mode the entry is ignored before its value is checked, so even an invalid direction
    // is no error there.
    if (active.is_json_ld_10()) return {};
    auto direction_ok = [](const Json& d) {
      return d.is_string() &&
             (d.get_ref<const std::string&>() == "ltr" || d.get_ref<const std::string&>() == "rtl");
    };
    // In a frame {} and [] are accepted too: all_of holds for an empty array.
    bool ok =
        direction_ok(value) ||
        (frame && ((value.is_object() && value.empty()) ||
                   (value.is_array() && std::all_of(value.begin(), value.end(), direction_ok))));
    if (!ok) {
      return make_err(syntax_error("Invalid JSON-LD syntax; '@direction' must be 'ltr' or 'rtl'.",
                                   "invalid base direction", "value", value));
    }
    result["@direction"] = frame ? into_array(value) : value;
    return {};
  }

  if (keyword == "@index") {
    // In a frame a value of any kind is accepted and stored unchanged, without the array that the
    // other frame values are put in.
    if (!value.is_string() && !frame) {
      return make_err(syntax_error("Invalid JSON-LD syntax; '@index' value must be a string.",
                                   "invalid @index value", "value", value));
    }
    // An index is for the JSON form only: no statement carries it.
    if (!frame) report_unless(false);
    result["@index"] = value;
    return {};
  }

  if (keyword == "@list") {
    // A list at the top or directly in a graph is free-floating.
    if (!scope.active_property || *scope.active_property == "@graph") {
      // The list is left out of the result without being expanded. Null and [] lose nothing, so
      // only a value with content is reported.
      report_unless(value.is_null() || (value.is_array() && value.empty()));
      return {};
    }
    // The items keep the outer active property, so the term that holds the list also governs how
    // they expand. The first true marks them as inside a list.
    Json expanded = QUORV_TRY(
        element(active, scope.active_property, value, frame, true, false, false, scope.depth + 1));
    // A value that expands to null still gives an empty list, so the list object itself remains.
    result["@list"] = expanded.is_null() ? Json::array() : into_array(std::move(expanded));
    return {};
  }

  if (keyword == "@set") {
    Json expanded = QUORV_TRY(
        element(active, scope.active_property, value, frame, false, false, false, scope.depth + 1));
    // Stored in the shape the expansion returned, unlike "@list", which is always made an array.
    result["@set"] = expanded.is_null() ? Json::array() : std::move(expanded);
    return {};
  }

  if (keyword == "@reverse") {
    if (!value.is_object()) {
      return make_err(syntax_error("Invalid JSON-LD syntax; '@reverse' value must be an object.",
                                   "invalid @reverse value", "value", value));
    }
    Json expanded =
        QUORV_TRY(element(active, "@reverse", value, frame, false, false, false, scope.depth + 1));
    // Anything but an object adds nothing to the node and does not mark "@reverse" as used.
    if (!expanded.is_object()) return {};
    auto twice = expanded.find("@reverse");
    // Reversed twice is forward again: what the inner map holds under its own "@reverse" is added
    // to the node as ordinary properties.
    if (twice != expanded.end() && twice->is_object()) {
      for (auto& [property, items] : twice->items())
        append_value(result, property, std::move(items));
    }
    for (auto& [property, items] : expanded.items()) {
      if (property == "@reverse") continue;
      // Created only when there is a property to add, so an empty "@reverse" leaves no entry in
      // the result.
      if (!result.contains("@reverse")) result["@reverse"] = Json::object();
      Json& reverse_map = result["@reverse"];
      Json list = into_array(std::move(items));
      for (const Json& item : list) {
        // A reversed value becomes the subject of the statement, which a literal or a list cannot
        // be.
        if (is_value_object(item) || is_list_object(item)) {
          return make_err(
              syntax_error("Invalid JSON-LD syntax; '@reverse' value must not be a @value or "
                           "an @list.",
                           "invalid reverse property", "value", value)
                  .with_code(ErrorCode::InvalidReversePropertyValue));
        }
      }
      // The flag is set along with this addition, so a "@reverse" that added nothing here does not
      // make a later one collide.
      append_value(reverse_map, property, std::move(list));
      *scope.reverse_keyword = true;
    }
    return {};
  }

  if (keyword == "@nest") {
    // Only the key is remembered; expand_entries passes the list to expand_nests after its loop.
    // The pointer refers to the key inside the element, not to a copy.
    nests.push_back(&key);
    return {};
  }

  if (frame && is_frame_keyword(keyword)) {
    if (keyword != "@default") {
      // Frame flags stay as written, in an array: framing reads the first item.
      result[keyword] = value.is_array() ? value : Json::array({value});
      return {};
    }
    // A default is data that framing writes as it is, not a pattern.
    Json expanded = QUORV_TRY(
        element(active, scope.active_property, value, false, false, false, false, scope.depth + 1));
    // A default that expands to null leaves no entry in the frame.
    if (!expanded.is_null()) result[keyword] = std::move(expanded);
    return {};
  }

  // Any other keyword has no meaning inside a node or value object.
  if (!frame) report_unless(false);
  // An unhandled keyword is skipped rather than treated as an error; "@default" outside a frame
  // ends up here.
  return {};
}

// The term definition chooses how the value is read, then the containers shape the result, and
// last it goes to the node or to its reverse map. The definition is looked up by the key as
// written, so a key without one, such as a full IRI, takes the plain path through element() and
// none of the container steps.
JsonLdResult<void> Expander::expand_property(const ObjectScope& scope, const std::string& key,
                                             const std::string& property, const Json& value,
                                             Json& result) {
  const Context& active = scope.active;
  const TermDefinition* definition = active.mappings.get(key);

  Json expanded;
  // Tested before the containers, so an object under a "@json" term is kept as data and never read
  // as a map.
  if (definition && definition->type_is("@json")) {
    expanded = Json::object();
    expanded["@type"] = "@json";
    expanded["@value"] = value;
  } else if (definition && definition->has_container("@language") && value.is_object()) {
    // Only an object is read as a map. A string or an array under the same term falls through to
    // element().
    expanded = QUORV_TRY(language_map(active, *definition, value));
  } else if (definition && value.is_object() &&
             (definition->has_container("@index") || definition->has_container("@type") ||
              definition->has_container("@id"))) {
    expanded = QUORV_TRY(index_map(active, key, *definition, value, scope.frame, scope.depth));
  } else {
    expanded =
        QUORV_TRY(element(active, key, value, scope.frame, false, false, false, scope.depth + 1));
  }
  // Null means that the property is left out. A null under a "@json" term is not affected, as it
  // sits in "@value" of an object by now.
  if (expanded.is_null()) return {};

  if (options_.observer && !scope.frame && definition && definition->has_container("@list"))
    options_.observer->list_value(value);
  // ["a", "b"] under a list container becomes one object whose "@list" holds both. A value already
  // written as a list object is not wrapped again.
  if (definition && definition->has_container("@list") && !is_list_object(expanded)) {
    Json list = Json::object();
    list["@list"] = into_array(std::move(expanded));
    expanded = std::move(list);
  }
  // Containers that pair "@graph" with "@id" or "@index" are left alone, because index_map does
  // the wrapping for their maps.
  if (definition && definition->has_container("@graph") && !definition->has_container("@id") &&
      !definition->has_container("@index")) {
    Json graphs = Json::array();
    // Each item gets a graph of its own, so two nodes give two graph objects. No test for an
    // existing graph object is made here, so one that is already there is nested inside the new
    // one.
    for (auto& item : into_array(std::move(expanded))) {
      Json graph = Json::object();
      graph["@graph"] = into_array(std::move(item));
      graphs.push_back(std::move(graph));
    }
    expanded = std::move(graphs);
  }

  if (definition && definition->reverse) {
    // The scope's reverse_keyword is not set here, so a "@reverse" entry on the same node can
    // still add to this map without colliding.
    if (!result.contains("@reverse")) result["@reverse"] = Json::object();
    Json& reverse_map = result["@reverse"];
    Json items = into_array(std::move(expanded));
    for (const Json& item : items) {
      // As with the "@reverse" keyword, only nodes can stand at the other end of a reversed
      // property.
      if (is_value_object(item) || is_list_object(item)) {
        return make_err(
            syntax_error("Invalid JSON-LD syntax; '@reverse' value must not be a @value or a @list",
                         "invalid reverse property value", "value", items));
      }
    }
    append_value(reverse_map, property, std::move(items));
    return {};
  }
  // Appended, because several keys can expand to the same property and their values belong
  // together.
  append_value(result, property, std::move(expanded));
  return {};
}

// Expands the content of each nest into the node's own result, as if its entries stood directly on
// the node: {"labels": {"a": 1}} with "labels" as a nest adds "a" to the node and leaves no trace
// of "labels".
JsonLdResult<void> Expander::expand_nests(const ObjectScope& scope, const Json& element,
                                          const std::vector<const std::string*>& nests,
                                          Json& result) {
  for (const std::string* key : nests) {
    // The lookup cannot miss as long as nests was collected from this same element; value() relies
    // on that.
    const Json& nested = element.find(*key).value();
    // A nesting term may bring a scoped context of its own.
    const Context* active = &scope.active;
    // Has to outlive the lambda below, which reads it through active. The scope's context is
    // copied into it, so the other nests are not affected by this one's context.
    Context scoped;
    const TermPtr* term = scope.active.mappings.find(*key);
    if (term && *term && (*term)->context) {
      scoped = scope.active;
      QUORV_TRY_VOID(process_scoped_context(scoped, *term, options_, std::nullopt, true));
      active = &scoped;
    }
    auto one = [&](const Json& value) -> JsonLdResult<void> {
      if (!value.is_object()) {
        // The details keep their own code; the failure is the nest's value.
        return make_err(syntax_error("expected element to be JSON object", "invalid value object",
                                     "element", value)
                            .with_code(ErrorCode::InvalidNestValue));
      }
      // A value, list or set object holds no properties of the node: its
      // values would go nowhere.
      for (auto it = value.begin(); it != value.end(); ++it) {
        // Keys are expanded in the nest's context, so aliases are caught too. The loop finishes
        // before any entry is expanded, so a refused nest has added nothing to the result.
        if (expands_to(*active, it.key(), "@value") || expands_to(*active, it.key(), "@list") ||
            expands_to(*active, it.key(), "@set")) {
          return make_err(
              syntax_error("Invalid JSON-LD syntax; nested value must be a node object.",
                           "invalid @nest value", "value", value));
        }
      }
      // Nests inside nests recurse through expand_entries without passing through element(), so
      // the limit needs its own check on this path.
      if (scope.depth + 1 > kMaxExpansionDepth) return make_err(depth_error());
      // Shares reverse_keyword with the outer scope, so a "@reverse" inside a nest collides with
      // one on the node. Only the context and the depth differ.
      ObjectScope inner{*active,         scope.type_scoped,    scope.active_property,
                        scope.frame,     scope.inside_list,    scope.input_type_is_json,
                        scope.depth + 1, scope.reverse_keyword};
      return expand_entries(inner, value, result);
    };
    PathStep step(options_.observer, *key);
    if (nested.is_array()) {
      // Each item must itself be an object; an array within the array is refused by the lambda's
      // first test.
      for (std::size_t i = 0; i < nested.size(); ++i) {
        PathStep item(options_.observer, i);
        QUORV_TRY_VOID(one(nested[i]));
      }
    } else {
      QUORV_TRY_VOID(one(nested));
    }
  }
  return {};
}

}  // namespace quorv::jsonld::expansion
