/*
 * Reads the keywords of one expanded frame object into plain values and tests nodes against them.
 * The keyword readers take a member only when it is an array and treat another shape as absent.
 * The pattern read from "@type" is matched against a node's types, and the table of other entries
 * against its properties. That table borrows its keys and values from the frame, which must
 * outlive it.
 */
#include "jsonld/v2/framing/frame_flags.hpp"

#include "json/member.hpp"
#include "jsonld/v2/framing/messages.hpp"

namespace quorv::jsonld_v2::framing {

using json::Json;

namespace {

// The first element of an array member; nullptr when absent or empty.
const Json* first_of(const Json& frame, std::string_view key) {
  const Json* v = json::member(frame, key);
  if (!v || !v->is_array() || v->empty()) return nullptr;
  return &v->front();
}

// A flag element itself, or the "@value" of an object holding one.
const Json& flag_value(const Json& element) {
  if (element.is_object()) {
    const Json* v = json::member(element, "@value");
    if (v && (v->is_boolean() || v->is_string())) return *v;
  }
  // An object without a boolean or string "@value" comes back whole; read_explicit then takes it
  // as false and read_embed refuses it.
  return element;
}

bool accepted_embed_mode(const std::string& mode) {
  return mode == "@always" || mode == "@once" || mode == "@never" || mode == "@link" ||
         mode == "@first" || mode == "@last";
}

}  // namespace

TypePattern type_pattern_from_frame(const Json& frame) {
  TypePattern pattern;
  const Json* types = json::member(frame, "@type");
  if (!types || !types->is_array()) return pattern;
  // An empty array asks for untyped nodes, while a missing "@type" leaves the kind at Any.
  if (types->empty()) {
    pattern.kind = TypePattern::Kind::None;
    return pattern;
  }
  // Strings win over a wildcard: ["A", {}] gives List with A, [{}] gives Wildcard, and [null]
  // gives a List with no types.
  bool wildcard = false;
  for (const Json& t : *types) {
    if (t.is_string()) pattern.types.push_back(t.get<std::string>());
    wildcard = wildcard || !(t.is_string() || t.is_null());
  }
  // A type that names nothing (null) is matched by no node.
  pattern.kind =
      pattern.types.empty() && wildcard ? TypePattern::Kind::Wildcard : TypePattern::Kind::List;
  return pattern;
}

bool type_pattern_matches(const TypePattern& pattern, const core::NodeObject& node) {
  const bool typed = node.types && !node.types->empty();
  switch (pattern.kind) {
    case TypePattern::Kind::Any:
      return true;
    case TypePattern::Kind::None:
      return !typed;
    case TypePattern::Kind::Wildcard:
      return typed;
    case TypePattern::Kind::List:
      if (!typed) return false;
      for (const auto& t : *node.types)
        for (const auto& wanted : pattern.types)
          if (t.text == wanted) return true;
      return false;
  }
  return false;
}

// An empty result means no filter to the framer, so an "@id" array without strings restricts
// nothing.
std::vector<std::string> identifier_list(const Json& frame) {
  std::vector<std::string> ids;
  const Json* v = json::member(frame, "@id");
  if (!v || !v->is_array()) return ids;
  for (const Json& id : *v)
    if (id.is_string()) ids.push_back(id.get<std::string>());
  return ids;
}

bool read_explicit(const Json& frame) {
  const Json* first = first_of(frame, "@explicit");
  if (!first) return false;
  const Json& flag = flag_value(*first);
  return flag.is_boolean() && flag.get<bool>();
}

Result<bool, DriverError> read_embed(const Json& subframe) {
  const Json* first = first_of(subframe, "@embed");
  if (!first) return true;
  const Json& flag = flag_value(*first);
  if (flag.is_boolean()) return flag.get<bool>();
  if (flag.is_string()) {
    const std::string& mode = flag.get_ref<const std::string&>();
    // Just yes or no is kept, so "@always" and "@last" both give true; an unknown string falls
    // through to the error.
    if (accepted_embed_mode(mode)) return mode != "@never";
  }
  return make_err(DriverError{kInvalidEmbed, jsonld::ErrorCode::InvalidEmbedValue});
}

FrameEntries frame_entries(const Json& frame) {
  FrameEntries entries;
  if (!frame.is_object()) return entries;
  for (auto it = frame.begin(); it != frame.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '@') continue;
    entries.emplace(key, &*it);
  }
  return entries;
}

// Entries the node lacks are not tested. With the frame entry "p": [], a node with a value for p
// fails, and one whose p is empty or missing passes.
bool check_match_none_properties(const core::NodeObject& node, const FrameEntries& entries) {
  if (entries.empty()) return true;
  for (const auto& [property, values] : node.properties.entries()) {
    if (values.empty()) continue;
    auto it = entries.find(property.text);
    if (it == entries.end()) continue;
    const Json& wanted = *it->second;
    if (!wanted.is_array() || wanted.empty()) return false;
  }
  return true;
}

}  // namespace quorv::jsonld_v2::framing
