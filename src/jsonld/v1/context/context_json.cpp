// The JSON form of an active context, and single-entry reads of a term definition.

#include <algorithm>
#include <vector>

#include "jsonld/v1/context/context.hpp"

namespace quorv::jsonld {

using json::Json;

// Converts an active context to and from JSON, and answers lookups of one entry of one term. A
// lookup tries the term's definition first, then the context's defaults, and for entry names it
// has no case for, a pointer into the definition's JSON form. Writing walks the term map in sorted
// order and recurses into the previous context. Reading takes an object or a ten-element array,
// and both forms pass their optional fields through the same position-keyed helper, so the key
// table, its switch and the array layout must agree. The first error ends a read, and no partial
// context is returned.
std::optional<Json> get_context_value(const Context& context, std::optional<std::string_view> term,
                                      std::optional<std::string_view> entry) {
  // An entry of nullopt equals none of these names, so it falls through to the JSON null at the
  // end.
  auto defaults = [&]() -> std::optional<Json> {
    if (entry == std::string_view("@context")) return std::nullopt;
    if (entry == std::string_view("@language"))
      return context.language ? Json(*context.language) : Json(nullptr);
    if (entry == std::string_view("@direction"))
      return context.direction ? Json(*context.direction) : Json(nullptr);
    return Json(nullptr);
  };
  // Without a term the context's own defaults are not consulted: "@language" gives null here even
  // when the context has a language.
  if (!term) {
    if (entry == std::string_view("@context")) return std::nullopt;
    return Json(nullptr);
  }
  const TermDefinition* def = context.mappings.get(*term);
  // A term defined as null also lands here, since get() returns nullptr for it as for an absent
  // one.
  if (!def) return defaults();
  if (!entry) return term_definition_to_json(*def);
  const std::string_view e = *entry;
  auto opt = [](const std::optional<Json>& v) -> std::optional<Json> { return v; };
  if (e == "@id") return opt(def->id);
  if (e == "@container") return opt(def->container);
  if (e == "@type") return opt(def->type);
  if (e == "@context") return opt(def->context);
  // A definition holding an explicit JSON null counts as having a language, so null is returned
  // and the context's default stays hidden.
  if (e == "@language") return def->language ? def->language : defaults();
  if (e == "@direction") return def->direction ? def->direction : defaults();
  if (e == "@index") return def->index ? std::optional<Json>(*def->index) : std::nullopt;
  if (e == "@nest") return def->nest ? std::optional<Json>(*def->nest) : std::nullopt;
  if (e == "@protected")
    return def->is_protected ? std::optional<Json>(*def->is_protected) : std::nullopt;
  if (e == "reverse") return Json(def->reverse);
  if (e == "termHasColon") return Json(def->term_has_colon);
  if (e == "prefix") return Json(def->prefix);
  // Anything else: a JSON pointer into the definition's JSON form.
  Json form = term_definition_to_json(*def);
  std::string pointer = "/";
  // The entry is appended unescaped, so "a/b" becomes "/a/b" and descends two levels.
  pointer.append(e);
  // The match points into the local `form`, so it is returned as a copy.
  if (const Json* found = json::pointer_get(form, pointer)) return *found;
  return std::nullopt;
}

namespace {

// The pointers refer to entries inside the map's own tables, so the map must stay unchanged while
// the result is in use.
std::vector<const TermTable::value_type*> sorted_entries(const TermMap& map) {
  std::vector<const TermTable::value_type*> out;
  out.reserve(map.size());
  map.for_each([&out](const TermTable::value_type& entry) { out.push_back(&entry); });
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->first < b->first; });
  return out;
}

}  // namespace

Json context_to_json(const Context& c) {
  Json out = Json::object();
  out["processingMode"] = c.processing_mode;
  Json mappings = Json::object();
  for (const auto* entry : sorted_entries(c.mappings))
    mappings[entry->first] = entry->second ? term_definition_to_json(*entry->second) : Json();
  out["mappings"] = std::move(mappings);
  // An empty set is still written, as [], so that reading it back gives a set that is present but
  // empty, not an absent one.
  if (c.protected_terms) {
    Json names = Json::array();
    for (const auto& name : *c.protected_terms) names.push_back(name);
    out["protected"] = std::move(names);
  }
  if (c.version) out["@version"] = *c.version;
  if (c.direction) out["@direction"] = *c.direction;
  // Recurses through the whole chain of previous contexts; the last one writes null, which reads
  // back as none.
  out["previousContext"] = c.previous_context ? context_to_json(*c.previous_context) : Json();
  if (c.base) out["@base"] = *c.base;
  if (c.language) out["@language"] = *c.language;
  if (c.vocab) out["@vocab"] = *c.vocab;
  out["fastCurieMap"] = c.fast_curie_map ? *c.fast_curie_map : Json();
  return out;
}

std::string context_to_json_text(const Context& context) {
  return json::to_string(context_to_json(context));
}

namespace {

std::string wrong_kind(const Json& found, const char* expected) {
  return "invalid type: " + json::describe_unexpected(found) + ", expected " + expected;
}

Result<TermMap, std::string> read_term_map(const Json& value) {
  if (!value.is_object()) return make_err(wrong_kind(value, "a map"));
  TermMap map;
  for (const auto& [term, def] : value.items()) {
    if (def.is_null()) {
      // Null is kept as an entry with a null definition, because a term defined as null differs
      // from one that is absent.
      map.set(term, nullptr);
      continue;
    }
    auto read = read_term_definition(def);
    if (!read) return make_err(std::move(read).error());
    map.set(term, std::make_shared<const TermDefinition>(std::move(*read)));
  }
  return map;
}

// Fields 2..9 of the context form, by position; "" on success.
std::string read_optional(std::size_t k, const Json& v, Context& c) {
  // Null means the same as a missing key: the field keeps its initial state, so "@vocab": null
  // leaves `vocab` without a value.
  if (v.is_null()) return "";
  switch (k) {
    case 2: {
      if (!v.is_array()) return wrong_kind(v, "a sequence");
      ProtectedSet set;
      for (const Json& name : v) {
        if (!name.is_string()) return wrong_kind(name, "a string");
        set.insert(name.get<std::string>());
      }
      c.protected_terms = std::make_shared<const ProtectedSet>(std::move(set));
      return "";
    }
    case 3:
      if (!v.is_number()) return wrong_kind(v, "f64");
      c.version = v.get<double>();
      return "";
    case 4:
    case 6:
    case 7:
      if (!v.is_string()) return wrong_kind(v, "a string");
      (k == 4 ? c.direction : k == 6 ? c.base : c.language) = v.get<std::string>();
      return "";
    case 5: {
      // A nested context may use either form, whichever one encloses it.
      auto prev = read_context(v);
      if (!prev) return std::move(prev).error();
      c.previous_context = std::make_shared<const Context>(std::move(*prev));
      return "";
    }
    case 8:
      // Any JSON kind but null is stored; vocab_string() gives nullptr unless it is a string.
      c.vocab = v;
      return "";
    case 9:
      if (!v.is_object()) return wrong_kind(v, "a map");
      c.fast_curie_map = std::make_shared<const Json>(v);
      return "";
  }
  return "";
}

// A key's index here is its position in the array form and its case number in read_optional, so
// reordering one means changing all three.
constexpr const char* kContextKeys[10] = {
    "processingMode",  "mappings", "protected", "@version", "@direction",
    "previousContext", "@base",    "@language", "@vocab",   "fastCurieMap"};

}  // namespace

Result<Context, std::string> read_context(const Json& value) {
  Context c;
  if (value.is_array()) {
    // Optional fields can't be left off the end of the array: they are passed as null, and nine
    // elements are refused.
    if (value.size() < 10)
      return make_err("invalid length " + std::to_string(value.size()) +
                      ", expected struct Context with 10 elements");
    if (value.size() > 10)
      return make_err("invalid length " + std::to_string(value.size()) +
                      ", expected fewer elements in array");
    if (!value[0].is_string()) return make_err(wrong_kind(value[0], "a string"));
    c.processing_mode = value[0].get<std::string>();
    auto map = read_term_map(value[1]);
    if (!map) return make_err(std::move(map).error());
    c.mappings = std::move(*map);
    for (std::size_t k = 2; k < 10; ++k) {
      std::string err = read_optional(k, value[k], c);
      if (!err.empty()) return make_err(err);
    }
    return c;
  }
  if (!value.is_object()) return make_err(wrong_kind(value, "struct Context"));
  bool seen[10] = {};
  for (const auto& [key, member] : value.items()) {
    for (std::size_t k = 0; k < 10; ++k) {
      // A key that matches none of the ten is skipped without an error.
      if (key != kContextKeys[k]) continue;
      if (seen[k]) return make_err("duplicate field `" + key + "`");
      seen[k] = true;
      if (k == 0) {
        if (!member.is_string()) return make_err(wrong_kind(member, "a string"));
        c.processing_mode = member.get<std::string>();
      } else if (k == 1) {
        auto map = read_term_map(member);
        if (!map) return make_err(std::move(map).error());
        c.mappings = std::move(*map);
      } else {
        std::string err = read_optional(k, member, c);
        if (!err.empty()) return make_err(err);
      }
    }
  }
  // Members may come in any order, so the two required fields can only be checked after the loop.
  if (!seen[0]) return make_err(std::string("missing field `processingMode`"));
  if (!seen[1]) return make_err(std::string("missing field `mappings`"));
  return c;
}

}  // namespace quorv::jsonld
