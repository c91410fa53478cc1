/*
 * Decides whether a node satisfies a frame object and whether a value satisfies a value pattern.
 * filter_subject walks the frame's members and hands ordinary properties to property_matches,
 * which uses value_match for value patterns and node_pattern_passes for references. The latter
 * looks the referenced node up in the graph and calls filter_subject again with the nested
 * pattern. Nothing is modified or copied: the helpers work on spans that point into the node and
 * the frame, so both must stay unchanged during a call.
 */
#include "jsonld/v1/frame/matching.hpp"

#include <span>

namespace quorv::jsonld {

using json::Json;

namespace {

// The values of a member: none when absent, a list's elements, else the value.
std::span<const Json> values_of(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_array()) {
    const auto& items = it->get_ref<const Json::array_t&>();
    return {items.data(), items.size()};
  }
  // A lone value is viewed as a span of one, so callers need no separate path for values that are
  // not wrapped in an array.
  return {&*it, 1};
}

std::span<const Json> values_of(const Json& object, const std::string& key) {
  return values_of(object, key.c_str());
}

bool is_wildcard(const Json& v) { return v.is_object() && v.empty(); }

bool list_contains(std::span<const Json> list, const Json& v) {
  for (const Json& item : list)
    if (json::strict_equal(item, v)) return true;
  return false;
}

bool has_default(const Json& v) { return v.is_object() && v.contains("@default"); }

bool is_reference_object(const Json& v) {
  return v.is_object() && v.size() == 1 && v.contains("@id");
}

// An object holding nothing but "@id" is a reference and gives false, while the empty object gives
// true.
bool is_node_object(const Json& v) {
  if (!v.is_object() || v.contains("@value") || v.contains("@set") || v.contains("@list"))
    return false;
  return v.size() > 1 || !v.contains("@id");
}

// The value merely names the node; its properties are read from the graph. Without a graph, a
// string "@id" or an entry for it, the pattern fails.
bool node_pattern_passes(const NodeGraph* graph, const Json& v, const Json& subframe,
                         bool require_all) {
  if (!graph || !v.is_object()) return false;
  auto id = v.find("@id");
  if (id == v.end() || !id->is_string()) return false;
  auto node = graph->find(id->get_ref<const std::string&>());
  if (node == graph->end()) return false;
  return filter_subject(graph, node->second, subframe, require_all);
}

// One property member of the frame against the node's values; nullopt when
// the member is passed over (a "@default" pattern the node lacks).
bool property_matches(const NodeGraph* graph, std::span<const Json> node_values,
                      const Json& pattern, bool require_all) {
  if (!pattern.is_object()) return false;
  if (auto list = pattern.find("@list"); list != pattern.end()) {
    if (node_values.empty() || !list->is_array() || list->empty()) return false;
    // A list pattern is tested against the first value of the node, and just the first element of
    // the pattern's list counts; one matching item is enough.
    const Json& first = node_values.front();
    if (!first.is_object()) return false;
    auto items = first.find("@list");
    if (items == first.end() || !items->is_array()) return false;
    const Json& l = list->front();
    if (l.is_object() && l.contains("@value")) {
      for (const Json& item : *items)
        if (value_match(&l, item)) return true;
      return false;
    }
    if (is_node_object(l) || is_reference_object(l)) {
      for (const Json& item : *items)
        if (node_pattern_passes(graph, item, l, require_all)) return true;
    }
    return false;
  }
  if (pattern.contains("@value")) {
    for (const Json& v : node_values)
      if (value_match(&pattern, v)) return true;
    return false;
  }
  if (is_reference_object(pattern)) {
    for (const Json& v : node_values)
      if (node_pattern_passes(graph, v, pattern, require_all)) return true;
    return false;
  }
  // Any other object pattern, {} included, asks merely that the property has a value; nested
  // properties in it are not compared here.
  return !node_values.empty();
}

// The value's own member of that name, or null when absent.
const Json* own(const Json& value, const char* key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

// "@type" and "@language" of value_match: present and listed, or any allowed.
bool facet_passes(const Json* mine, std::span<const Json> allowed) {
  // A missing member passes if the pattern doesn't name that facet; even the wildcard {} needs it
  // to be present. The empty test must come before front(), which needs an element.
  if (!mine) return allowed.empty();
  return allowed.empty() || list_contains(allowed, *mine) || is_wildcard(allowed.front());
}

}  // namespace

// Without require_all, the first "@id" or "@type" reached in the frame settles the answer, apart
// from an empty "@type" list on a typed node, which fails either way. Properties reached before
// that are tallied, and one match among them suffices. With require_all, the first mismatch ends
// the walk.
bool filter_subject(const NodeGraph* graph, const Json& node, const Json& frame, bool require_all) {
  if (!frame.is_object() || frame.empty()) return true;
  bool no_properties = true;
  bool matched_some = false;
  for (auto it = frame.begin(); it != frame.end(); ++it) {
    const std::string& key = it.key();
    std::span<const Json> f =
        it->is_array()
            ? std::span<const Json>(it->get_ref<const Json::array_t&>().data(), it->size())
            : std::span<const Json>(&*it, 1);
    if (key == "@id") {
      std::span<const Json> n = values_of(node, key);
      bool matches =
          f.empty() || is_wildcard(f.front()) || (!n.empty() && list_contains(f, n.front()));
      if (!require_all) return matches;
      if (!matches) return false;
      matched_some = true;
      continue;
    }
    if (key == "@type") {
      std::span<const Json> n = values_of(node, key);
      // An empty "@type" list asks for a node without any type.
      if (f.empty()) {
        if (!n.empty()) return false;
        if (!require_all) return true;
        no_properties = false;
        matched_some = true;
        continue;
      }
      bool matches;
      if (f.size() == 1 && is_wildcard(f.front())) {
        matches = !n.empty();
      } else {
        matches = false;
        for (const Json& t : f) {
          if (has_default(t) || list_contains(n, t)) {
            matches = true;
            break;
          }
        }
      }
      if (!require_all) return matches;
      no_properties = false;
      if (!matches) return false;
      matched_some = true;
      continue;
    }
    // Other keywords put no condition on the node. A frame made up of them alone leaves
    // no_properties true and so matches every node.
    if (!key.empty() && key[0] == '@') continue;
    std::span<const Json> n = values_of(node, key);
    // An empty list demands that the property be absent, and a node that has it is refused even
    // without require_all.
    if (f.empty()) {
      if (!n.empty()) return false;
      no_properties = false;
      matched_some = true;
      continue;
    }
    const Json& pattern = f.front();
    // A lacking property with a default is no mismatch, but it doesn't count as a match either: if
    // it is the frame's sole member, the result is false.
    if (has_default(pattern) && n.empty()) {
      no_properties = false;
      continue;
    }
    no_properties = false;
    bool matches = property_matches(graph, n, pattern, require_all);
    if (require_all && !matches) return false;
    if (matches) matched_some = true;
  }
  return no_properties || matched_some;
}

// All facets the pattern names must pass together. The pattern {"@value": {}, "@language": "en"}
// takes {"@value": "a", "@language": "en"} but refuses {"@value": "a"}, whose language is missing.
bool value_match(const Json* pattern, const Json& value) {
  if (!pattern || !pattern->is_object()) return true;
  std::span<const Json> values = values_of(*pattern, "@value");
  std::span<const Json> types = values_of(*pattern, "@type");
  std::span<const Json> languages = values_of(*pattern, "@language");
  if (values.empty() && types.empty() && languages.empty()) return true;
  const Json* my_value = own(value, "@value");
  if (values.empty()) {
    if (my_value) return false;
  } else if (!((my_value && list_contains(values, *my_value)) || is_wildcard(values.front()))) {
    return false;
  }
  if (!facet_passes(own(value, "@type"), types)) return false;
  return facet_passes(own(value, "@language"), languages);
}

}  // namespace quorv::jsonld
