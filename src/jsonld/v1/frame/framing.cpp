/*
 * Selects the nodes of an expanded document that match a frame and nests the nodes they refer to
 * inside them. The entry point at the end checks the frame, builds the node map, merges its graphs
 * if asked, and starts one Framer. There frame_subjects picks matching nodes and frame_in_full
 * fills each one, calling frame_subjects again for every graph, reference, list item or reverse
 * link it follows. The recursion shares the embed count, the stack of open nodes, the "@once"
 * scopes and the blank-node counts, so a Framer serves a single run. Defaults travel as
 * "@preserve" wrappers until the clean-up unwraps them.
 */
#include "jsonld/v1/frame/framing.hpp"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "json/member.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/frame/frame_check.hpp"
#include "jsonld/v1/frame/framing_errors.hpp"
#include "jsonld/v1/frame/matching.hpp"
#include "jsonld/v1/node_map/add_value.hpp"
#include "jsonld/v1/node_map/node_map.hpp"

namespace quorv::jsonld {

using json::Json;

namespace {

// Keeps a lone value in an array, and keeps repeats: two equal framed results both stay.
constexpr AddValueFlags kAppend{.always_array = true, .keep_duplicates = true};

// Never destroyed, as the statics below: threads may still use them while the process exits.
const std::string& kGraphKeyword = *new std::string("@graph");

bool names_blank_node(std::string_view id) {
  return id.size() >= 2 && id[0] == '_' && id[1] == ':';
}

bool is_embed_mode(std::string_view mode) {
  return mode == "@always" || mode == "@once" || mode == "@never" || mode == "@link" ||
         mode == "@first" || mode == "@last";
}

// A second member, even "@type", makes it no reference, and the value is then matched as a pattern
// instead of being followed.
bool is_node_reference(const Json& v) {
  return v.is_object() && v.size() == 1 && v.contains("@id");
}

// A frame's "@default": "@null" expands to a value object (typed or tagged
// as the term says); its text becomes the marker the clean-up turns to null.
void mark_null_default(Json& item) {
  auto is_null_text = [](const Json& v) {
    return v.is_string() && v.get_ref<const std::string&>() == "@null";
  };
  if (is_null_text(item)) {
    item = std::string(kNullMarker);
  } else if (item.is_object()) {
    // Only the text changes: {"@value": "@null", "@language": "en"} keeps its language next to the
    // marker.
    if (auto v = item.find("@value"); v != item.end() && is_null_text(*v))
      *v = std::string(kNullMarker);
  }
}

// Copies of the keys, so output order does not rest on the object's own member order.
std::vector<std::string> sorted_keys(const Json& object) {
  std::vector<std::string> keys;
  keys.reserve(object.size());
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<std::string> sorted_node_ids(const NodeGraph& graph) {
  std::vector<std::string> ids;
  ids.reserve(graph.size());
  for (const auto& [id, node] : graph) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Whether "@link" can be asked anywhere, so that finished objects are kept.
bool mentions_link(const Json& value, int depth) {
  // Past this depth the answer is a cautious yes: needless tracking only costs memory, while a
  // wrong no would stop "@link" from reusing objects.
  if (depth > kMaxFramingDepth * 4) return true;
  // Any string value counts, wherever it stands, so the answer can be yes without an "@embed" of
  // "@link".
  if (value.is_string()) return value.get_ref<const std::string&>() == "@link";
  if (value.is_array()) {
    for (const Json& v : value)
      if (mentions_link(v, depth + 1)) return true;
  } else if (value.is_object()) {
    for (const Json& v : value)
      if (mentions_link(v, depth + 1)) return true;
  }
  return false;
}

// A node's output kept for "@link". Reusing it copies the whole value, so the budget is charged
// its weight and not 1.
struct LinkEntry {
  Json value;
  std::size_t weight = 1;  // node copies the value holds
};

// State of one framing run. It refers to the options and the graph map without owning them, and
// frame_subjects holds pointers to nodes across the recursion, so the map must outlive the Framer
// and stay unchanged while it runs.
class Framer {
 public:
  Framer(const FrameOptions& options, NodeMap& graph_map, std::size_t budget, bool track_links)
      : options_(options), graph_map_(graph_map), budget_(budget), track_links_(track_links) {}

  // Appends to the array `parent` one object for each of `subject_ids` that matches `frame`, a
  // one-item array holding an object. `embedded` says the node sits under a property and may
  // shrink to a reference. A null `property` starts a new "@once" scope per node; it is null at
  // the top level, for "@included", and for the "@reverse" of a node framed that way.
  JsonLdResult<void> frame_subjects(const std::string& graph_name, bool embedded,
                                    std::span<const std::string> subject_ids, const Json& frame,
                                    Json& parent, const std::string* property, int depth);

  const std::unordered_map<std::string, std::size_t>& bnode_counts() const { return bnode_counts_; }

 private:
  // What the steps for one frame_subjects call share. It mostly refers to the caller's data and
  // must not outlive that call.
  struct Call {
    const std::string& graph_name;
    // Null when the map has no such graph; then no node matches.
    const NodeGraph* graph;
    const Json& frame;  // the frame object
    FrameFlags flags;
    bool embed_valid;
    const std::string* property;
    int depth;
    Json implicit;  // built on first use
    const Json& implicit_frame() {
      if (implicit.is_null()) implicit = create_implicit_frame(flags);
      return implicit;
    }
  };

  JsonLdResult<void> frame_in_full(Call& call, const std::string& id, const Json& node,
                                   std::span<const std::string> subject_ids, Json& output);
  JsonLdResult<void> frame_properties(Call& call, const Json& node, Json& output);
  JsonLdResult<void> frame_list(Call& call, const std::string& property, const Json& value,
                                Json& output);
  void add_defaults(Call& call, Json& output);
  JsonLdResult<void> frame_reverse(Call& call, const std::string& id, Json& output);
  // The ids of nodes whose `property` refers to `id`. The result is a reference into
  // reverse_index_ or to a shared empty vector.
  const std::vector<std::string>& referencing_nodes(const std::string& graph_name,
                                                    const NodeGraph* graph,
                                                    const std::string& property,
                                                    const std::string& id);

  // The charge is added before the test, so a budget of 100 admits the hundredth copy and fails on
  // the next one.
  JsonLdResult<void> spend(std::size_t copies) {
    embeds_ += copies;
    if (embeds_ > budget_) return make_err(embed_budget_error(budget_));
    return {};
  }

  // Id and graph must both agree: the same id open in another graph is no cycle. The search starts
  // at the innermost node.
  bool on_stack(const std::string& id, const std::string& graph) const {
    for (auto it = subject_stack_.rbegin(); it != subject_stack_.rend(); ++it)
      if (it->first == id && it->second == graph) return true;
    return false;
  }

  bool graph_entered(const std::string& name) const {
    return std::find(graph_path_.begin(), graph_path_.end(), name) != graph_path_.end();
  }

  const FrameOptions& options_;
  NodeMap& graph_map_;
  std::size_t budget_;
  bool track_links_;
  // Only grows; the difference between two readings is the weight of what was framed in between.
  std::size_t embeds_ = 0;
  // The (id, graph name) pairs now being filled, outermost first.
  std::vector<std::pair<std::string, std::string>> subject_stack_;
  // Named graphs now being framed through "@graph"; the starting graph is not among them.
  std::vector<std::string> graph_path_;
  // Graph name, then node id, to the latest output kept for "@link".
  std::unordered_map<std::string, std::unordered_map<std::string, LinkEntry>> link_;
  // How often a blank-node id was written as the "@id" of a new output object or inside "@type".
  std::unordered_map<std::string, std::size_t> bnode_counts_;
  // Per graph name, the ids already written in full within the current "@once" scope.
  std::unordered_map<std::string, std::unordered_set<std::string>> unique_embeds_;
  // graph name + '\n' + reverse property -> referenced id -> referencing ids (sorted)
  std::unordered_map<std::string, std::unordered_map<std::string, std::vector<std::string>>>
      reverse_index_;
};

JsonLdResult<void> Framer::frame_subjects(const std::string& graph_name, bool embedded,
                                          std::span<const std::string> subject_ids,
                                          const Json& frame, Json& parent,
                                          const std::string* property, int depth) {
  // Tested on every entry, so each recursive path, whichever step it runs through, ends at the
  // same limit.
  if (depth > kMaxFramingDepth) return make_err(framing_depth_error(kMaxFramingDepth));
  if (!frame.is_array() || frame.size() != 1 || !frame.front().is_object())
    return make_err(frame_shape_error(frame));
  const Json& frame_object = frame.front();

  auto graph_it = graph_map_.find(graph_name);
  const NodeGraph* graph = graph_it == graph_map_.end() ? nullptr : &graph_it->second;
  Call call{graph_name, graph, frame_object, {}, true, property, depth, Json()};

  // The frame's own "@embed" beats the option: [true] reads as "@once", [false] as "@never", and a
  // missing or empty array leaves the choice to the option.
  const Json* embed = json::member(frame_object, "@embed");
  if (embed && embed->is_array() && !embed->empty()) {
    const Json& first = embed->front();
    if (first.is_boolean()) {
      call.flags.embed = first.get<bool>() ? "@once" : "@never";
    } else if (first.is_string() && is_embed_mode(first.get_ref<const std::string&>())) {
      call.flags.embed = first.get<std::string>();
    } else {
      // Only noted here. The error is raised once a node matches, so a bad mode in a frame that
      // matches nothing goes unreported.
      call.flags.embed = "@once";
      call.embed_valid = false;
    }
  } else {
    call.flags.embed = options_.embed;
    call.embed_valid = is_embed_mode(options_.embed);
  }
  call.flags.explicit_inclusion = get_frame_flag(frame_object, options_, "explicit");
  call.flags.require_all = get_frame_flag(frame_object, options_, "requireAll");
  const std::string& mode = call.flags.embed;
  if (options_.is11 && (mode == "@first" || mode == "@last")) call.embed_valid = false;

  std::vector<std::pair<const std::string*, const Json*>> matched;
  if (graph) {
    for (const std::string& id : subject_ids) {
      auto node = graph->find(id);
      if (node != graph->end() &&
          filter_subject(graph, node->second, frame_object, call.flags.require_all)) {
        matched.emplace_back(&node->first, &node->second);
      }
    }
  }
  // Sorting gives the output its byte order of ids and puts equal ids side by side, which
  // std::unique needs to drop repeats.
  std::sort(matched.begin(), matched.end(),
            [](const auto& a, const auto& b) { return *a.first < *b.first; });
  matched.erase(std::unique(matched.begin(), matched.end(),
                            [](const auto& a, const auto& b) { return *a.first == *b.first; }),
                matched.end());

  // Framing below may add other graphs to link_; std::unordered_map keeps references to its
  // elements valid through a rehash, so this one holds. The same goes for `unique`.
  auto& links = link_[graph_name];
  for (const auto& [id_ptr, node] : matched) {
    const std::string& id = *id_ptr;
    auto& unique = unique_embeds_[graph_name];
    // With "@once", if A refers to C twice and B once, A holds C in full and then as a reference,
    // and B, in a new scope, holds C in full again.
    if (!property) unique.clear();
    // At a named graph's top level, a node already embedded inside another
    // node of that graph is not listed again.
    if (!embedded && unique.count(id) != 0) continue;
    // Comes before the cycle and "@once" tests, so a node seen before is reused whole at the price
    // of its weight.
    if (track_links_ && mode == "@link") {
      if (auto hit = links.find(id); hit != links.end()) {
        QUORV_TRY_VOID(spend(hit->second.weight));
        parent.push_back(hit->second.value);
        continue;
      }
    }
    Json output = Json::object();
    // Set before anything else, so the object can already serve as a bare reference.
    output["@id"] = id;
    if (names_blank_node(id)) ++bnode_counts_[id];
    // A placeholder for cycles: with A to B to A under "@link", the inner A finds just {"@id": A}.
    // The finished object replaces it below.
    if (track_links_) links[id] = LinkEntry{output, 1};
    if (!call.embed_valid) return make_err(invalid_embed_error());
    if (embedded) {
      // Here an embedded node stays a bare {"@id": ...}. The stack test applies in every mode and
      // is what ends a cycle under "@always"; the last test holds back repeats within a scope.
      if (mode == "@never" || on_stack(id, graph_name) ||
          ((mode == "@once" || mode == "@first" || mode == "@last") && unique.count(id) != 0)) {
        parent.push_back(std::move(output));
        continue;
      }
    }
    const std::size_t before = embeds_;
    QUORV_TRY_VOID(spend(1));
    // Marked before its members are framed, so the "@once" test already knows the node while its
    // own subtree is being built.
    unique.insert(id);
    subject_stack_.emplace_back(id, graph_name);
    QUORV_TRY_VOID(frame_in_full(call, id, *node, subject_ids, output));
    // The weight covers the node and all copies charged beneath it: with 10 before and 13 now, it
    // is 3, the node and two more.
    if (track_links_) link_[graph_name][id] = LinkEntry{output, embeds_ - before};
    parent.push_back(std::move(output));
    // An error above returns without this pop, so a Framer that has failed must not be used
    // further.
    subject_stack_.pop_back();
  }
  return {};
}

// Fills `output` for one node. Defaults come after the properties because they go only to members
// still absent, such as those whose values all failed to match.
JsonLdResult<void> Framer::frame_in_full(Call& call, const std::string& id, const Json& node,
                                         std::span<const std::string> subject_ids, Json& output) {
  const Json& frame_object = call.frame;
  // The node's id may also name a graph; its content then goes under "@graph".
  if (auto named = graph_map_.find(id); named != graph_map_.end()) {
    Json subframe = Json::object();
    bool descend;
    // Without "@graph" in the frame, a named graph is entered with an empty subframe, and not at
    // all from "@merged", where its nodes are already present. An "@graph" that holds no object
    // also gives the empty subframe.
    if (const Json* g = json::member(frame_object, "@graph")) {
      if (g->is_array() && !g->empty() && g->front().is_object()) subframe = g->front();
      descend = id != "@merged" && id != "@default";
    } else {
      descend = call.graph_name != "@merged";
    }
    // A graph already entered on this path is not entered again (it would never end).
    if (descend && (id == call.graph_name || graph_entered(id))) descend = false;
    if (descend) {
      std::vector<std::string> ids = sorted_node_ids(named->second);
      Json framed = Json::array();
      // Wrapped again because frame_subjects takes a one-item array only.
      Json wrapped = Json::array({std::move(subframe)});
      graph_path_.push_back(id);
      // One "@once" scope per entry into the graph, shared by its top-level nodes.
      unique_embeds_[id].clear();
      // The non-null property keeps the scope cleared above alive from node to node. If W embeds X
      // and sorts before it, X is not listed again; if X sorts first, X is listed and W gets a
      // reference.
      QUORV_TRY_VOID(
          frame_subjects(id, false, ids, wrapped, framed, &kGraphKeyword, call.depth + 1));
      graph_path_.pop_back();
      output["@graph"] = std::move(framed);
    }
  }
  // The candidates are those of the enclosing call, matched against the "@included" frame. The
  // member is written even when nothing matches, as an empty array.
  if (const Json* included = json::member(frame_object, "@included")) {
    Json framed = Json::array();
    QUORV_TRY_VOID(frame_subjects(call.graph_name, false, subject_ids, *included, framed, nullptr,
                                  call.depth + 1));
    output["@included"] = std::move(framed);
  }
  QUORV_TRY_VOID(frame_properties(call, node, output));
  add_defaults(call, output);
  return frame_reverse(call, id, output);
}

JsonLdResult<void> Framer::frame_properties(Call& call, const Json& node, Json& output) {
  const Json& frame_object = call.frame;
  for (const std::string& p : sorted_keys(node)) {
    const Json& value = node.find(p).value();
    if (!p.empty() && p[0] == '@') {
      // Keyword members are copied whether or not the frame names them, even with "@explicit" set.
      output[p] = value;
      if (p == "@type" && value.is_array()) {
        // A blank node used as a type counts as a use: "_:b0" written once as "@id" and once here
        // reaches 2, so pruning keeps its id.
        for (const Json& t : value)
          if (t.is_string() && names_blank_node(t.get_ref<const std::string&>()))
            ++bnode_counts_[t.get<std::string>()];
      }
      continue;
    }
    const Json* own_subframe = json::member(frame_object, p);
    if (call.flags.explicit_inclusion && !own_subframe) continue;
    // The implicit frame carries this frame's flags, so they pass on to nodes the frame does not
    // describe.
    const Json& subframe = own_subframe ? *own_subframe : call.implicit_frame();
    // Views a single value as a list of one without copying; the view points into the graph map.
    std::span<const Json> values =
        value.is_array()
            ? std::span<const Json>(value.get_ref<const Json::array_t&>().data(), value.size())
            : std::span<const Json>(&value, 1);
    for (const Json& v : values) {
      if (v.is_object() && v.contains("@list")) {
        QUORV_TRY_VOID(frame_list(call, p, v, output));
      } else if (is_node_reference(v)) {
        const Json& ref = v.find("@id").value();
        if (!ref.is_string()) continue;
        const std::string target = ref.get<std::string>();
        Json framed = Json::array();
        QUORV_TRY_VOID(frame_subjects(call.graph_name, true,
                                      std::span<const std::string>(&target, 1), subframe, framed,
                                      &p, call.depth + 1));
        // `framed` is empty when the target is not in this graph or does not match. The property
        // then gains nothing from it, and a default may take its place.
        for (auto& f : framed) add_value(output, p, std::move(f), kAppend);
      } else {
        // A value that is no reference is kept only if the subframe's first element accepts it as
        // a pattern; an empty subframe passes no pattern.
        const Json* pattern =
            subframe.is_array() && !subframe.empty() ? &subframe.front() : nullptr;
        if (value_match(pattern, v)) add_value(output, p, v, kAppend);
      }
    }
  }
  return {};
}

// Frames a list value in order. Nodes in it use the "@list" frame inside the property's own frame,
// or else the implicit frame.
JsonLdResult<void> Framer::frame_list(Call& call, const std::string& property, const Json& value,
                                      Json& output) {
  const Json* own = json::member(call.frame, property);
  const Json* list_frame = nullptr;
  if (own && own->is_array() && !own->empty() && own->front().is_object())
    list_frame = json::member(own->front(), "@list");
  const Json& subframe = list_frame ? *list_frame : call.implicit_frame();
  static const std::string& kList = *new std::string("@list");
  Json items = Json::array();
  const Json& members = value.find("@list").value();
  if (members.is_array()) {
    for (const Json& m : members) {
      if (is_node_reference(m)) {
        const Json& ref = m.find("@id").value();
        // A node that names nothing keeps its place, as flattening writes it.
        if (!ref.is_string() || is_unnamed_id(ref)) {
          items.push_back(m);
          continue;
        }
        const std::string target = ref.get<std::string>();
        Json framed = Json::array();
        QUORV_TRY_VOID(frame_subjects(call.graph_name, true,
                                      std::span<const std::string>(&target, 1), subframe, framed,
                                      &kList, call.depth + 1));
        // A node that does not match adds nothing, so the items after it move up.
        for (auto& f : framed) items.push_back(std::move(f));
      } else {
        // Other items are copied without matching them against a pattern.
        items.push_back(m);
      }
    }
  }
  Json list = Json::object();
  list["@list"] = std::move(items);
  // Added even when no item is left, as {"@list": []}, so an empty list is still a value and no
  // default replaces it.
  add_value(output, property, std::move(list), kAppend);
  return {};
}

void Framer::add_defaults(Call& call, Json& output) {
  const Json& frame_object = call.frame;
  for (const std::string& k : sorted_keys(frame_object)) {
    const Json& value = frame_object.find(k).value();
    // "@type" takes part only if its first entry holds "@default"; other keywords never get a
    // default.
    if (k == "@type") {
      if (!value.is_array() || value.empty() || !value.front().is_object() ||
          !value.front().contains("@default"))
        continue;
    } else if (!k.empty() && k[0] == '@') {
      continue;
    }
    static const Json& kEmpty = *new Json(Json::object());
    // An empty or bare property frame counts as {}, so the flag comes from the options and the
    // default is the null marker.
    const Json& d = value.is_array() && !value.empty() ? value.front() : kEmpty;
    bool omit = options_.omit_default;
    if (const Json* flag = json::member(d, "@omitDefault")) {
      const Json* v = flag;
      // Both true and [true] are read; an empty array leaves the option's choice.
      if (flag->is_array()) v = flag->empty() ? nullptr : &flag->front();
      if (v && v->is_boolean()) omit = v->get<bool>();
      // Frames in use write the flag as text too ("@omitDefault": "true").
      if (v && v->is_string()) {
        if (*v == "true") omit = true;
        if (*v == "false") omit = false;
      }
    }
    if (omit || output.contains(k)) continue;
    Json defaults;
    if (const Json* given = json::member(d, "@default")) {
      defaults = given->is_array() ? *given : Json::array({*given});
      for (Json& item : defaults) mark_null_default(item);
    } else {
      // Without a given default the member still appears, holding the marker that cleanup_null
      // later resolves.
      defaults = Json::array({Json(std::string(kNullMarker))});
    }
    Json wrapper = Json::object();
    // The wrapper tells defaults from data: cleanup_preserve turns [{"@preserve": ["a", "b"]}]
    // into ["a", "b"].
    wrapper["@preserve"] = std::move(defaults);
    output[k] = Json::array({std::move(wrapper)});
  }
}

const std::vector<std::string>& Framer::referencing_nodes(const std::string& graph_name,
                                                          const NodeGraph* graph,
                                                          const std::string& property,
                                                          const std::string& id) {
  // The line break keeps the two parts apart, so graph "a" with "bc" and graph "ab" with "c" get
  // different keys.
  std::string key = graph_name;
  key += '\n';
  key += property;
  auto [it, inserted] = reverse_index_.try_emplace(std::move(key));
  auto& index = it->second;
  // The first request for a graph and property scans the whole graph once; later ones only look
  // up. This relies on the graph staying unchanged.
  if (inserted && graph) {
    for (const std::string& m : sorted_node_ids(*graph)) {
      const Json* values = json::member(graph->find(m)->second, property);
      if (!values) continue;
      std::span<const Json> list =
          values->is_array() ? std::span<const Json>(values->get_ref<const Json::array_t&>().data(),
                                                     values->size())
                             : std::span<const Json>(values, 1);
      for (const Json& v : list) {
        const Json* ref = json::member(v, "@id");
        if (!ref || !ref->is_string()) continue;
        auto& nodes = index[ref->get<std::string>()];
        // One node's values are handled together, so comparing with the last entry is enough to
        // list a node once, however often it refers to the target.
        if (nodes.empty() || nodes.back() != m) nodes.push_back(m);
      }
    }
  }
  static const std::vector<std::string>& kNone = *new std::vector<std::string>();
  auto found = index.find(id);
  return found == index.end() ? kNone : found->second;
}

// Adds the nodes that point at `id` through each property under the frame's "@reverse". They are
// framed as embedded nodes: if A knows B, B shows A under "@reverse", and A's own link to B, still
// on the stack, is a bare reference.
JsonLdResult<void> Framer::frame_reverse(Call& call, const std::string& id, Json& output) {
  const Json* reverse = json::member(call.frame, "@reverse");
  if (!reverse || !reverse->is_object()) return {};
  for (const std::string& rp : sorted_keys(*reverse)) {
    const Json& subframe = reverse->find(rp).value();
    // Copied: framing below may add entries to the index map.
    const std::vector<std::string> referencing =
        referencing_nodes(call.graph_name, call.graph, rp, id);
    for (const std::string& m : referencing) {
      if (!output.contains("@reverse")) output["@reverse"] = Json::object();
      // Creates the member as an empty array, so it is present even if no referencing node matches
      // the subframe.
      add_value(output["@reverse"], rp, Json::array(), {.always_array = true});
      Json framed = Json::array();
      QUORV_TRY_VOID(frame_subjects(call.graph_name, true, std::span<const std::string>(&m, 1),
                                    subframe, framed, call.property, call.depth + 1));
      for (auto& f : framed) add_value(output["@reverse"], rp, std::move(f), kAppend);
    }
  }
  return {};
}

// Every node of every graph, in byte order of graph names then ids; keyword
// members last written win, other values are merged without repeats.
NodeGraph merge_graphs(const NodeMap& graph_map) {
  std::vector<const std::string*> names;
  for (const auto& [name, graph] : graph_map) names.push_back(&name);
  std::sort(names.begin(), names.end(), [](auto* a, auto* b) { return *a < *b; });
  NodeGraph merged;
  // Without keep_duplicates, ["a", "b"] merged with ["b", "c"] gives ["a", "b", "c"].
  const AddValueFlags unique{.always_array = true};
  for (const std::string* name : names) {
    const NodeGraph& graph = graph_map.at(*name);
    for (const std::string& id : sorted_node_ids(graph)) {
      const Json& node = graph.at(id);
      auto [it, inserted] = merged.try_emplace(id);
      Json& target = it->second;
      if (inserted) {
        target = Json::object();
        target["@id"] = id;
      }
      for (auto m = node.begin(); m != node.end(); ++m) {
        const std::string& key = m.key();
        // Graph names are visited in byte order, so "@default" precedes "http:..." and an "@index"
        // given in both ends with the latter's value.
        if (!key.empty() && key[0] == '@' && key != "@type") {
          target[key] = *m;
          continue;
        }
        // Empty arrays are dropped, so such a property counts as absent when framing adds
        // defaults.
        if (!m->is_array() || m->empty()) continue;
        if (inserted && !target.contains(key)) {
          // One graph's values hold no repeats: copy them whole.
          target[key] = *m;
          continue;
        }
        for (const Json& v : *m) add_value(target, key, v, unique);
      }
    }
  }
  return merged;
}

}  // namespace

// Runs the whole framing. `options` is changed too: with pruning on, its bnodes_to_clear is
// replaced. The result may still hold null markers, which cleanup_null resolves.
JsonLdResult<Json> frame_merged_or_default(Json expanded_input, const Json& expanded_frame,
                                           FrameOptions& options) {
  // Done before the node map is built, so a refused frame costs no work on the input.
  if (std::optional<FrameIriProblem> problem = find_frame_iri_problem(expanded_frame))
    return make_err(invalid_frame_error(problem->keyword, problem->value));
  NodeMap graph_map;
  graph_map["@default"];
  rdf::IdentifierIssuer issuer("_:b");
  QUORV_TRY_VOID(create_frame_node_map(expanded_input, graph_map, "@default", issuer));

  // Counted before merging, since "@merged" repeats the nodes and would inflate the budget.
  std::size_t nodes = 0;
  for (const auto& [name, graph] : graph_map) nodes += graph.size();
  // The right side of the assignment is evaluated first, so "@merged" is not yet among the graphs
  // being merged.
  if (options.merged) graph_map["@merged"] = merge_graphs(graph_map);
  const std::string graph_name = options.merged ? "@merged" : "@default";
  std::vector<std::string> ids;
  if (auto g = graph_map.find(graph_name); g != graph_map.end()) ids = sorted_node_ids(g->second);

  // Grows with the input, while the minimum leaves small documents room for repeated embedding.
  const std::size_t budget = std::max(kMinEmbedBudget, kEmbedsPerNode * nodes);
  const bool track_links = options.embed == "@link" || mentions_link(expanded_frame, 0);
  Framer framer(options, graph_map, budget, track_links);
  Json framed = Json::array();
  QUORV_TRY_VOID(framer.frame_subjects(graph_name, false, ids, expanded_frame, framed, nullptr, 0));

  if (options.prune_blank_node_identifiers) {
    // An id written once links to nothing else in the output, so its "@id" can go. This must be
    // settled before cleanup_preserve, which reads the list.
    std::vector<std::string> once;
    for (const auto& [id, count] : framer.bnode_counts())
      if (count == 1) once.push_back(id);
    options.bnodes_to_clear = std::move(once);
  }
  return cleanup_preserve(framed, options);
}

}  // namespace quorv::jsonld
