// Element expansion: dispatch on the kind of element, the contexts of an
// object element, and the checks on what object expansion produced.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/expand/expand.hpp"
#include "jsonld/v1/expand/expander.hpp"
#include "jsonld/v1/expand/support.hpp"
#include "jsonld/v1/rdf/convertible.hpp"

namespace quorv::jsonld {

// Every call gets its own Expander and starts at depth 1. An unset is_frame counts as false.
JsonLdResult<json::Json> expand_element(const Context& active_context,
                                        std::optional<std::string_view> active_property,
                                        const json::Json& element, const ProcessingOptions& options,
                                        bool inside_list, bool inside_index,
                                        bool keep_free_floating_nodes) {
  expansion::Expander expander(options);
  return expander.element(active_context, active_property, element,
                          options.is_frame.value_or(false), inside_list, inside_index,
                          keep_free_floating_nodes, 1);
}

}  // namespace quorv::jsonld

namespace quorv::jsonld::expansion {

namespace {

bool is_scalar(const Json& v) { return v.is_string() || v.is_number() || v.is_boolean(); }

// Strings compare by their bytes, numbers by value; other pairs are equal.
bool type_value_less(const Json& a, const Json& b) {
  if (a.is_string() && b.is_string())
    return a.get_ref<const std::string&>() < b.get_ref<const std::string&>();
  if (a.is_number() && b.is_number()) return a.get<double>() < b.get<double>();
  return false;
}

// Keywords of framing alone: outside a frame no key names them (they expand
// as keyword-like texts), and in one a value or list object keeps them.
bool is_framing_keyword(std::string_view k) {
  return k == "@default" || k == "@embed" || k == "@explicit" || k == "@omitDefault" ||
         k == "@preserve" || k == "@requireAll";
}

// A value, list or set object takes no keyword but its own, even one that
// adds nothing to it ("@prefix", "@protected", an empty "@reverse");
// "@context" was applied before.
JsonLdResult<void> check_keyword_keys(const Context& active, const Json& element,
                                      const Json& result) {
  const bool value = has(result, "@value");
  // The expanded result tells which kind of object this is, and a node object ends the check here.
  // The keys are then read from the element as written, because a keyword that adds nothing leaves
  // no trace in the result.
  if (!value && !has(result, "@list") && !has(result, "@set")) return {};
  for (auto it = element.begin(); it != element.end(); ++it) {
    const std::string& key = it.key();
    // A keyword expands to itself; only another key may be an alias of one.
    Json expanded;
    // For a key that starts with "@", expanded stays null and k is the key itself. Otherwise k may
    // refer into expanded, so it is valid for this pass of the loop only.
    if (key.empty() || key[0] != '@') expanded = expand_text(active, key, false, true);
    const std::string& k = expanded.is_string() ? expanded.get_ref<const std::string&>() : key;
    if (k == "@context" || !is_keyword(k) || k == "@index" || is_framing_keyword(k)) continue;
    if (value) {
      if (k == "@value" || k == "@type" || k == "@language" || k == "@direction") continue;
      return make_err(syntax_error(
          "Invalid JSON-LD syntax; an element containing @value may only have an @index property "
          "and either @type or either or both @language or @direction",
          "invalid value object", "element", result));
    }
    if (k == "@list" || k == "@set") continue;
    return make_err(syntax_error(
        "Invalid JSON-LD syntax; if an element has the property @set or @list, then it can have "
        "at most one other property that is @index",
        "invalid set or list object", "element", result));
  }
  return {};
}

}  // namespace

// Null gives null, a scalar becomes a value, an array is expanded item by item, and an object goes
// to expand_object_element. A null result means the element was dropped, and the array branch
// filters such results out.
JsonLdResult<Json> Expander::element(const Context& active, Property active_property,
                                     const Json& element, bool frame, bool inside_list,
                                     bool from_map, bool keep_free_floating, int depth) {
  if (element.is_null()) return Json();
  // Framing rules are switched off for everything under "@default", since the changed flag is
  // passed down with each recursive call.
  if (active_property && *active_property == "@default") frame = false;

  if (is_scalar(element)) {
    // A scalar at the top or directly in "@graph" has no property to be the value of, so it is
    // dropped, except inside a list.
    if (!inside_list && (!active_property || *active_property == "@graph")) {
      report_unless(false);  // free-floating
      return Json();
    }
    const TermPtr* term = active_property ? active.mappings.find(*active_property) : nullptr;
    Json result;
    // The term may be found and still hold a null pointer, so both are tested before the
    // definition is read.
    if (term && *term && (*term)->context) {
      // The scoped context is applied to a copy, so it affects this one value and not its
      // siblings, which use active.
      Context scoped = active;
      QUORV_TRY_VOID(process_scoped_context(scoped, *term, options_, std::nullopt, true));
      result = value(scoped, active_property, element);
    } else {
      result = value(active, active_property, element);
    }
    // converts_whole is worked out only when an observer is there to receive the answer.
    if (options_.observer) report_unless(converts_whole(result));
    return result;
  }

  // Tested after null and scalars, which go no deeper: only arrays and objects are held to the
  // limit that keeps recursion bounded.
  if (depth > kMaxExpansionDepth) return make_err(depth_error());

  if (element.is_array()) {
    const TermDefinition* definition =
        active_property ? active.mappings.get(*active_property) : nullptr;
    // An inner array becomes a list only under a "@list" container: the items
    // of an explicit "@list" are not such a container.
    const bool wrap = definition && definition->has_container("@list");
    const bool list = inside_list || wrap;
    Json result = Json::array();
    for (std::size_t i = 0; i < element.size(); ++i) {
      const Json& item = element[i];
      // Lives for one pass of the loop, so it covers the expansion of item i and nothing after it.
      PathStep step(options_.observer, i);
      Json expanded = QUORV_TRY(
          this->element(active, active_property, item, frame, list, from_map, false, depth + 1));
      // Under a "@list" container [[1, 2], [3]] gives two "@list" objects, one for each inner
      // array, and an empty inner array gives an empty list. Without such a container the inner
      // arrays are merged into the outer one below.
      if (wrap && expanded.is_array()) {
        Json wrapped = Json::object();
        wrapped["@list"] = std::move(expanded);
        expanded = std::move(wrapped);
      }
      if (expanded.is_null()) continue;
      if (expanded.is_array()) {
        for (auto& e : expanded) result.push_back(std::move(e));
      } else {
        result.push_back(std::move(expanded));
      }
    }
    return result;
  }

  return expand_object_element(active, active_property, element, frame, inside_list, from_map,
                               keep_free_floating, depth);
}

// Settles the context first, in a fixed order: return to the previous one, then property-scoped,
// embedded and type-scoped contexts, each built on the outcome of the step before. Then the
// entries are expanded, checked and normalized, and last the observer is told what was lost. The
// order matters, since each context may change which keys count as keywords in the next step.
JsonLdResult<Json> Expander::expand_object_element(const Context& context, Property active_property,
                                                   const Json& element, bool frame,
                                                   bool inside_list, bool from_map,
                                                   bool keep_free_floating, int depth) {
  // Contexts are copied only when one is applied; copies share their terms.
  const Context* active = &context;
  Context own;

  // A term-scoped context does not reach into a new node object.
  if (context.previous_context && !from_map) {
    // The incoming context stays for a value object and for a bare reference. So {"@id": "x"}
    // keeps it, while {"@id": "x", "name": "y"} goes back to the previous context. Keys are tested
    // in the incoming context, as it may define their aliases.
    bool keep = false;
    for (auto it = element.begin(); it != element.end(); ++it) {
      if (expands_to(context, it.key(), "@value") ||
          (element.size() == 1 && expands_to(context, it.key(), "@id"))) {
        keep = true;
        break;
      }
    }
    if (!keep) active = context.previous_context.get();
  }

  // Property-scoped context.
  const TermPtr* term = active_property ? context.mappings.find(*active_property) : nullptr;
  // The term was looked up in the incoming context even if active has gone back to the previous
  // one, because the property itself was read under the incoming context.
  if (term && *term && (*term)->context) {
    own = *active;
    active = &own;
    QUORV_TRY_VOID(process_scoped_context(own, *term, options_, std::nullopt, true));
  }

  // Embedded context.
  auto embedded = element.find("@context");
  if (embedded != element.end()) {
    // If the property-scoped step has already filled own, the embedded context is applied on top
    // of it in place.
    if (active != &own) {
      own = *active;
      active = &own;
    }
    QUORV_TRY_VOID(process_context_value(own, *embedded, options_));
  }

  // Type-scoped contexts, by type key and type value in lexicographic order,
  // looked up in the context as it stands before any of them applies.
  const Context* type_scoped = active;
  // Kept apart from own because type_scoped may point at own. With types "A" and "B", a scoped
  // context of "A" that redefines "B" changes typed only, and "B" is still looked up in the older
  // state.
  Context typed;
  std::vector<const std::string*> type_keys;
  for (auto it = element.begin(); it != element.end(); ++it) {
    if (expands_to(*active, it.key(), "@type")) type_keys.push_back(&it.key());
  }
  // Order is by bytes, so "@type" comes before an alias such as "type". The first key also decides
  // the input type below.
  std::sort(type_keys.begin(), type_keys.end(),
            [](const std::string* a, const std::string* b) { return *a < *b; });
  bool input_type_is_json = false;
  for (std::size_t k = 0; k < type_keys.size(); ++k) {
    const Json& types = element.find(*type_keys[k]).value();
    std::vector<const Json*> sorted;
    if (types.is_array()) {
      for (const Json& t : types) sorted.push_back(&t);
      // Pointers are sorted rather than values, so the element keeps its written order, which the
      // search for the last type below relies on.
      std::stable_sort(sorted.begin(), sorted.end(),
                       [](const Json* a, const Json* b) { return type_value_less(*a, *b); });
    } else {
      sorted.push_back(&types);
    }
    for (const Json* t : sorted) {
      if (!t->is_string()) continue;
      const TermPtr* type_term = type_scoped->mappings.find(t->get_ref<const std::string&>());
      if (!type_term || !*type_term || !(*type_term)->context) continue;
      // The first type with a scoped context makes the copy; later ones add to the same copy.
      if (active != &typed) {
        typed = *active;
        active = &typed;
      }
      QUORV_TRY_VOID(process_scoped_context(typed, *type_term, options_, false, std::nullopt));
    }
    if (k == 0) {
      // The input type: the last value of the first type entry.
      const Json* last = types.is_array() ? (types.empty() ? nullptr : &types.back()) : &types;
      // Last means last as written, not as sorted: ["@json", "ex:A"] does not count as JSON. The
      // text is expanded after the scoped contexts of this first key have been applied, so an
      // alias they define is recognized.
      if (last && last->is_string()) {
        Json iri = expand_text(*active, last->get_ref<const std::string&>(), false, true);
        input_type_is_json = iri.is_string() && iri.get_ref<const std::string&>() == "@json";
      }
    }
  }

  Json result = Json::object();
  bool reverse_keyword = false;
  ObjectScope scope{*active,     *type_scoped,       active_property, frame,
                    inside_list, input_type_is_json, depth,           &reverse_keyword};
  QUORV_TRY_VOID(expand_entries(scope, element, result));
  // Has to run before normalize, which takes over result and may replace a set object by its
  // contents, after which the kind of object could no longer be told.
  QUORV_TRY_VOID(check_keyword_keys(*active, element, result));
  Json normalized = QUORV_TRY(normalize(*active, active_property, std::move(result), frame,
                                        inside_list, keep_free_floating));
  // normalized may be null for a dropped element or an array taken from a "@set", hence the test
  // for an object. An object holding nothing but "@graph" is not reported as an anonymous node.
  if (options_.observer && normalized.is_object() && !(from_map && id_map_items_) &&
      !has(normalized, "@id") && !has(normalized, "@value") && !has(normalized, "@list") &&
      !(normalized.size() == 1 && has(normalized, "@graph"))) {
    options_.observer->anonymous_node(element);
  }
  if (options_.observer && !frame && normalized.is_object() && has(normalized, "@list")) {
    options_.observer->list_value(element);
  }
  if (options_.observer && !frame && normalized.is_object() && !has(normalized, "@value")) {
    // A node typed "@json" loses that type: it is a datatype, not a class.
    auto types = normalized.find("@type");
    if (types != normalized.end() && types->is_array() && !type_keys.empty() &&
        std::any_of(types->begin(), types->end(), [](const Json& t) { return t == "@json"; })) {
      // The report is made under the first type key as written, which may be an alias. The test
      // above that type_keys is not empty is what allows front() here.
      PathStep step(options_.observer, *type_keys.front());
      report_unless(false);
    }
    // Beside a single type, "@set" and "@list" stay in the node and the
    // conversion to RDF drops them.
    if (types != normalized.end() && (has(normalized, "@set") || has(normalized, "@list"))) {
      // The result holds only keywords, so the element is searched again to give the observer the
      // keys as they were written.
      for (auto it = element.begin(); it != element.end(); ++it) {
        if (expands_to(*active, it.key(), "@set") || expands_to(*active, it.key(), "@list")) {
          options_.observer->dropped(it.key());
        }
      }
    }
    // A node's own language tags no literal: the conversion to RDF drops it.
    if (has(normalized, "@language")) {
      for (auto it = element.begin(); it != element.end(); ++it) {
        if (expands_to(*active, it.key(), "@language")) options_.observer->dropped(it.key());
      }
    }
  }
  return normalized;
}

// Checks the expanded object and reduces it to its final form. Value objects come first, then sets
// and lists, then the type of a node, then a lone "@language". A null return means the object is
// dropped, and the caller must expect an array or another value in place of a "@set".
JsonLdResult<Json> Expander::normalize(const Context& active, Property active_property, Json result,
                                       bool frame, bool inside_list,
                                       bool keep_free_floating) const {
  // Taken before any branch changes result, since the branches below compare it with the number of
  // keywords they accept.
  const std::size_t count = result.size();
  auto value_it = result.find("@value");
  if (value_it != result.end()) {
    bool has_type = has(result, "@type");
    bool has_language = has(result, "@language");
    bool has_direction = has(result, "@direction");
    if (has_type && (has_language || has_direction)) {
      return make_err(syntax_error(
          "Invalid JSON-LD syntax; an element containing @value may not contain both @type and "
          "either @language or @direction",
          "invalid value object", "element", result));
    }
    // Each flag adds 0 or 1. With "@value", "@language" and "@index" the sum is 1 + 0 + 1 + 1 + 0
    // = 3, equal to count; one more key makes count 4 and is an error.
    std::size_t allowed = 1 + has_type + has(result, "@index") + has_language + has_direction;
    if (count != allowed) {
      return make_err(syntax_error(
          "Invalid JSON-LD syntax; an element containing @value may only have an @index property "
          "and either @type or either or both @language or @direction",
          "invalid value object", "element", result));
    }
    const Json& value = *value_it;
    const Json* types = has_type ? &result.find("@type").value() : nullptr;
    auto type_is_json = [&] {
      if (!types) return false;
      if (types->is_string()) return types->get_ref<const std::string&>() == "@json";
      if (types->is_array()) {
        for (const Json& t : *types) {
          if (t.is_string() && t.get_ref<const std::string&>() == "@json") return true;
        }
      }
      return false;
    };
    // A "@json" value may be null, an array or an object, so it skips the tests on content below.
    // In 1.0 mode the type has no such standing and the tests apply.
    if (!(type_is_json() && !active.is_json_ld_10())) {
      // Comes before the language and type tests, so a null value is dropped without an error even
      // if its type would be refused.
      if (value.is_null() || (value.is_array() && value.empty())) return Json();
      // In a frame {} is a wildcard, so it passes where a string is expected; the type test below
      // makes the same exception.
      auto plain = [&](const Json& v) {
        return v.is_string() || (frame && v.is_object() && v.empty());
      };
      bool all_plain =
          value.is_array() ? std::all_of(value.begin(), value.end(), plain) : plain(value);
      if (has_language && !all_plain) {
        return make_err(syntax_error("Invalid JSON-LD syntax; only strings may be language-tagged.",
                                     "invalid language-tagged value", "element", result));
      }
      if (types) {
        auto typed_ok = [&](const Json& t) {
          if (t.is_object() && t.empty()) return frame;
          if (!t.is_string()) return false;
          const std::string& s = t.get_ref<const std::string&>();
          // Blank node identifiers such as "_:b0" are ruled out explicitly, as a datatype has to
          // be an absolute IRI.
          return s.rfind("_:", 0) != 0 && is_absolute_iri(s);
        };
        // One datatype IRI; several only in a frame.
        bool ok = types->is_array() ? frame && std::all_of(types->begin(), types->end(), typed_ok)
                                    : typed_ok(*types);
        if (!ok) {
          return make_err(syntax_error(
              "Invalid JSON-LD syntax; an element containing @value and @type msut be an absolute "
              "IRI for the value of @type",
              "invalid typed value", "element", result));
        }
      }
    }
  } else if (has(result, "@set") || has(result, "@list")) {
    // Checked before "@type": a list or set object with a type is no node.
    if (count > 1 && !(count == 2 && has(result, "@index"))) {
      return make_err(syntax_error(
          "Invalid JSON-LD syntax; if an element has the property @set or @list, then it can have "
          "at most one other property that is @index",
          "invalid set or list object", "element", result));
    }
    auto set_it = result.find("@set");
    if (set_it != result.end()) {
      // Taken out to a local first, because set_it points into the object that is about to be
      // overwritten. An "@index" beside the "@set" is lost with that object.
      Json set = std::move(*set_it);
      result = std::move(set);
    }
  } else if (auto type_it = result.find("@type"); type_it != result.end() && !type_it->is_array()) {
    *type_it = into_array(std::move(*type_it));
  } else if (count == 1 && has(result, "@language")) {
    // An object with nothing but a language describes no node and no value, so it is reported and
    // dropped, whatever property it stands under.
    report_unless(false);
    return Json();
  }

  // Free-floating values and node references at the top or directly in a graph.
  if (!keep_free_floating && !inside_list && result.is_object() &&
      (!active_property || *active_property == "@graph")) {
    // An empty object vanishes without a report, as it held no data to lose.
    if (result.empty()) return Json();
    if (has(result, "@value") || has(result, "@list")) {
      report_unless(false);
      return Json();
    }
    // A bare reference such as {"@id": "x"} says nothing about the node when it stands at the top
    // or directly in a graph. In a frame it is kept, since there it selects nodes by their
    // identifier.
    if (result.size() == 1 && has(result, "@id") && !frame) {
      report_unless(false);
      return Json();
    }
  }
  return result;
}

}  // namespace quorv::jsonld::expansion
