/*
 * Files each quad under its graph and subject in hash maps of JSON nodes, then reshapes these maps
 * into one expanded array. While reading, quads_to_expanded also records which objects are
 * referred to just once and where rdf:nil is used. reconstruct_lists needs both records complete,
 * so it runs after the loop; compound literals are folded after the lists. The output is read
 * last, in byte order of the ids, with each named graph's nodes placed under its node in the
 * default graph.
 */
#include "jsonld/v1/rdf/from_rdf.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "jsonld/v1/node_map/add_value.hpp"
#include "jsonld/v1/rdf/list_reconstruction.hpp"

namespace quorv::jsonld {

using json::Json;
using rdf::Dataset;
using rdf::Quad;
using rdf::Term;
using rdf::TermKind;
namespace iri = rdf::iri;

namespace {

constexpr std::string_view kRdfValue = "http://www.w3.org/1999/02/22-rdf-syntax-ns#value";
constexpr std::string_view kRdfDirection = "http://www.w3.org/1999/02/22-rdf-syntax-ns#direction";
constexpr std::string_view kRdfLanguage = "http://www.w3.org/1999/02/22-rdf-syntax-ns#language";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Only `a` is folded to lower case, so `b` must be given in lower case: "INF" matches "inf", but
// "inf" does not match "INF". Letters outside ASCII are compared as they are.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

// The integer of a lexical form that is a signed 64-bit integer, and whether
// the form is the canonical one.
std::optional<std::int64_t> parse_integer(std::string_view s, bool& canonical) {
  std::string_view digits = s;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) return std::nullopt;
  std::int64_t v = 0;
  // std::from_chars accepts a minus sign but no plus, so the text is rebuilt without the plus. For
  // "+05" the buffer is "05" and the value 5.
  std::string buf = negative ? "-" + std::string(digits) : std::string(digits);
  auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v);
  // Digits beyond the signed 64-bit range end here as no value, and `canonical` is then left
  // untouched.
  if (ec != std::errc() || ptr != buf.data() + buf.size()) return std::nullopt;
  // Printing the value back exposes leading zeros, a plus sign and "-0": for "+05" the text "5"
  // differs from the input.
  canonical = std::to_string(v) == s;
  return v;
}

// Checks the decimal grammar by hand before converting, and gives a value only when it is finite.
// The caller keeps the text and datatype otherwise.
std::optional<double> parse_double(std::string_view s) {
  std::string_view body = s;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  if (iequals(body, "inf") || iequals(body, "infinity") || iequals(body, "nan")) {
    return std::nullopt;  // parses, but is not finite
  }
  std::size_t i = 0;
  std::size_t int_digits = 0, frac_digits = 0;
  while (i < body.size() && is_digit(body[i])) ++i, ++int_digits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && is_digit(body[i])) ++i, ++frac_digits;
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." does not.
  if (int_digits + frac_digits == 0) return std::nullopt;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < body.size() && is_digit(body[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return std::nullopt;
  }
  if (i != body.size()) return std::nullopt;
  // s[0] can be read because at least one digit was found above, so `s` is not empty. As with
  // integers, a leading plus is dropped for std::from_chars.
  std::string buf(s[0] == '-' ? "-" : "");
  buf += body;
  double v = 0;
  auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Too large a magnitude rounds to infinity; too small to zero.
    std::size_t e = body.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
    // For example "1e-400" becomes 0.0 and "-1e-400" becomes -0.0, while "1e400" gives no value.
    if (tiny) return s[0] == '-' ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Terms hold a blank label without its prefix; adding "_:" keeps it apart from IRIs in the maps,
// and later steps recognise blank nodes by it.
std::string node_id(const Term& t) { return t.is_blank() ? "_:" + t.value : t.value; }

// Starts with the lexical text as "@value"; the branches then replace it with a parsed value, add
// members beside it, or leave it alone.
JsonLdResult<Json> literal_to_object(const Term& lit, const FromRdfOptions& opt) {
  Json result = Json::object();
  result["@value"] = lit.value;
  // A language tag settles the result before the datatype is looked at, so native types do not
  // affect such literals.
  if (lit.has_language) {
    result["@language"] = lit.language;
    return result;
  }
  std::string_view dt =
      lit.datatype_kind == TermKind::NamedNode ? std::string_view(lit.datatype) : iri::kXsdString;
  // Comes before the native types test, so a JSON literal is parsed whatever that option says.
  // Text that does not parse, or nests too deep for the limit given, fails the whole conversion.
  if (dt == iri::kRdfJson) {
    auto parsed = json::parse(lit.value, json::kRecordMaxDepth);
    if (!parsed.ok()) {
      Json details = Json::object();
      details["code"] = "invalid JSON literal";
      details["value"] = lit.value;
      details["cause"] = parsed.error().display();
      return make_err(JsonLdError::create("JSON literal could not be parsed.",
                                          ErrorName::InvalidJsonLiteral, std::move(details)));
    }
    result["@value"] = std::move(*parsed);
    result["@type"] = "@json";
    return result;
  }
  if (!opt.use_native_types) {
    if (opt.rdf_direction && *opt.rdf_direction == "i18n-datatype" &&
        dt.size() >= iri::kI18n.size() && dt.substr(0, iri::kI18n.size()) == iri::kI18n) {
      std::string_view rest = dt.substr(iri::kI18n.size());
      // After the prefix, "en_rtl" splits at index 2 into language "en" and direction "rtl";
      // "_rtl" splits at 0 and gives a direction only.
      std::size_t us = rest.find('_');
      if (us != std::string_view::npos) {
        if (us > 0) result["@language"] = std::string(rest.substr(0, us));
        result["@direction"] = std::string(rest.substr(us + 1));
      }
      return result;
    }
    if (dt != iri::kXsdString) result["@type"] = std::string(dt);
    return result;
  }
  if (dt == iri::kXsdString) return result;
  if (dt == iri::kXsdBoolean) {
    // Both lexical forms of each truth value are accepted; other text, such as "TRUE", stays a
    // string with its datatype.
    if (lit.value == "true" || lit.value == "1") {
      result["@value"] = true;
    } else if (lit.value == "false" || lit.value == "0") {
      result["@value"] = false;
    } else {
      result["@type"] = std::string(dt);
    }
    return result;
  }
  if (dt == iri::kXsdInteger) {
    bool canonical = false;
    auto v = parse_integer(lit.value, canonical);
    if (!v) {
      result["@type"] = std::string(dt);
    } else if (canonical) {
      result["@value"] = *v;
    }
    return result;
  }
  if (dt == iri::kXsdDouble) {
    auto v = parse_double(lit.value);
    // Infinities and NaN have no JSON number, so they keep their text and datatype.
    if (v) {
      result["@value"] = *v;
    } else {
      result["@type"] = std::string(dt);
    }
    return result;
  }
  result["@type"] = std::string(dt);
  return result;
}

// Finds or creates a node, and gives a new one its "@id" at once. The output step relies on this
// when it takes a node with a single member to be a bare reference.
Json& node_in(NodeObjects& nodes, const std::string& id) {
  auto [it, inserted] = nodes.try_emplace(id);
  if (inserted) {
    it->second = Json::object();
    it->second["@id"] = id;
  }
  return it->second;
}

// Returns the text only if the property holds exactly one value object with a string "@value",
// else null. The pointer leads into `node` and lasts only as long as that value is unchanged.
const std::string* single_value_text(const Json& node, std::string_view property) {
  auto it = node.find(std::string(property));
  if (it == node.end() || !it->is_array() || it->size() != 1) return nullptr;
  const Json& item = (*it)[0];
  if (!item.is_object()) return nullptr;
  auto v = item.find("@value");
  if (v == item.end() || !v->is_string()) return nullptr;
  return &v->get_ref<const std::string&>();
}

// Works in two passes, since a reference may be visited before the blank node it names. The
// replacements hold copies of the text, so the nodes they came from can be erased at the end.
void fold_compound_literals(NodeObjects& nodes) {
  std::unordered_map<std::string, Json> replacements;
  for (const auto& [id, node] : nodes) {
    if (id.rfind("_:", 0) != 0) continue;
    const std::string* value = single_value_text(node, kRdfValue);
    const std::string* direction = single_value_text(node, kRdfDirection);
    // Value and direction are both required; the language is optional.
    if (!value || !direction) continue;
    Json r = Json::object();
    r["@value"] = *value;
    if (const std::string* lang = single_value_text(node, kRdfLanguage)) r["@language"] = *lang;
    r["@direction"] = *direction;
    replacements.emplace(id, std::move(r));
  }
  if (replacements.empty()) return;
  for (auto& [id, node] : nodes) {
    for (auto& [key, values] : node.items()) {
      if (!values.is_array()) continue;
      for (auto& item : values) {
        if (!item.is_object()) continue;
        auto ref = item.find("@id");
        if (ref == item.end() || !ref->is_string()) continue;
        auto r = replacements.find(ref->get_ref<const std::string&>());
        if (r != replacements.end()) item = r->second;
      }
    }
  }
  // Erased only now, as removing nodes inside the loops above would disturb the iteration.
  for (const auto& [id, r] : replacements) nodes.erase(id);
}

// The maps have no stable order, so the ids are sorted by bytes to make the output repeatable. The
// pointers refer to the maps' own keys and hold only until those nodes are erased.
std::vector<const std::string*> sorted_ids(const NodeObjects& nodes) {
  std::vector<const std::string*> ids;
  ids.reserve(nodes.size());
  for (const auto& [id, node] : nodes) ids.push_back(&id);
  std::sort(ids.begin(), ids.end(),
            [](const std::string* a, const std::string* b) { return *a < *b; });
  return ids;
}

}  // namespace

JsonLdResult<Json> quads_to_expanded(const Dataset& quads, const FromRdfOptions& opt) {
  // Checked before any quad is read, so a bad value fails even for an empty dataset.
  if (opt.rdf_direction && *opt.rdf_direction != "i18n-datatype" &&
      *opt.rdf_direction != "compound-literal") {
    Json details = Json::object();
    details["value"] = *opt.rdf_direction;
    return make_err(JsonLdError::create("Unknown rdfDirection value.",
                                        ErrorName::InvalidRdfDirection, std::move(details)));
  }
  GraphMap graphs;
  graphs.try_emplace("@default");
  ReferencedOnce referenced_once;
  NilUsages nil_usages;
  const AddValueFlags as_array{.always_array = true};
  // One subject may hold many values of one predicate: duplicates are found
  // by lookup, not by a scan of the values so far.
  ValueIndex values;

  for (const Quad& q : quads) {
    if (q.graph.is_literal()) continue;
    std::string graph_name = q.graph.is_default_graph() ? "@default" : node_id(q.graph);
    NodeObjects& nodes = graphs[graph_name];
    // Gives the graph a node in the default graph, where the output later attaches "@graph".
    // `nodes` stays valid, since "@default" already exists and references survive growth.
    if (graph_name != "@default") node_in(graphs["@default"], graph_name);
    std::string subject =
        (q.subject.is_named() || q.subject.is_blank()) ? node_id(q.subject) : std::string();
    // Comes after the graph was registered: a named graph whose quads are all skipped here still
    // appears, with an empty "@graph".
    if (!q.predicate.is_named()) continue;
    const std::string& predicate = q.predicate.value;
    // References into the hash maps stay valid when they grow.
    Json& subject_node = node_in(nodes, subject);
    const bool object_is_node = q.object.is_named() || q.object.is_blank();
    std::string object_id;
    if (object_is_node) {
      object_id = node_id(q.object);
      // The object gets a node even if it is never a subject. reconstruct_lists looks for the
      // rdf:nil node this creates, and nodes left with only an "@id" are dropped from the output.
      node_in(nodes, object_id);
    }
    // The type is stored as a plain id string, and `continue` keeps it out of the usage records.
    // Literal objects, and all types under useRdfType, go on as ordinary properties.
    if (predicate == iri::kRdfType && object_is_node && !opt.use_rdf_type) {
      add_value(subject_node, "@type", Json(object_id), as_array, &values);
      continue;
    }
    Json value;
    if (object_is_node) {
      value = Json::object();
      value["@id"] = object_id;
    } else if (q.object.is_literal()) {
      value = QUORV_TRY(literal_to_object(q.object, opt));
    } else {
      return make_err(JsonLdError::create("Unexpected RDF term type in object position",
                                          ErrorName::InvalidRdfTerm));
    }
    add_value(subject_node, predicate, std::move(value), as_array, &values);
    if (!object_is_node) continue;
    if (object_id == iri::kRdfNil) {
      // rdf:nil ends many lists, so all its usages are kept, by graph; each is a possible starting
      // point for a list.
      nil_usages[graph_name].push_back({subject, predicate});
    } else {
      auto [it, inserted] = referenced_once.try_emplace(object_id, ListUsage{subject, predicate});
      // A second reference empties the entry but leaves it in place, so a third cannot pass for
      // the first. The record spans all graphs: a node referred to from two of them is not used
      // once.
      if (!inserted) it->second.reset();
    }
  }

  const bool json_ld_10 = opt.processing_mode && *opt.processing_mode == "json-ld-1.0";
  QUORV_TRY_VOID(reconstruct_lists(graphs, referenced_once, nil_usages, json_ld_10));
  if (opt.rdf_direction && *opt.rdf_direction == "compound-literal") {
    for (auto& [name, nodes] : graphs) fold_compound_literals(nodes);
  }

  Json result = Json::array();
  NodeObjects& defaults = graphs["@default"];
  for (const std::string* id : sorted_ids(defaults)) {
    Json node = defaults[*id];
    auto g = graphs.find(*id);
    // Such a node is put out even if it has no properties of its own, hence the `continue` past
    // the test for bare nodes.
    if (g != graphs.end() && *id != "@default") {
      Json members = Json::array();
      for (const std::string* gid : sorted_ids(g->second)) {
        const Json& n = g->second[*gid];
        if (n.size() == 1 && n.contains("@id")) continue;
        members.push_back(n);
      }
      node["@graph"] = std::move(members);
      result.push_back(std::move(node));
      continue;
    }
    if (node.size() == 1 && node.contains("@id")) continue;
    result.push_back(std::move(node));
  }
  return result;
}

}  // namespace quorv::jsonld
