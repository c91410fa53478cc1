#include "jsonld/v2/framing/embedding.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "json/member.hpp"
#include "jsonld/v1/frame/framing.hpp"
#include "jsonld/v2/framing/frame_flags.hpp"
#include "jsonld/v2/framing/messages.hpp"

namespace quorv::jsonld_v2::framing {

using core::Id;
using core::IndexedObject;
using core::NodeObject;
using json::Json;

namespace {

const Json& empty_frame() {
  static const Json& empty = *new Json(Json::object());  // never destroyed: used during exit
  return empty;
}

// Identifier texts byte by byte; a prefix sorts first.
bool id_less(const Id* a, const Id* b) { return a->text < b->text; }

bool is_reference(const IndexedObject& value) {
  if (!value.is_node()) return false;
  const NodeObject& n = value.node();
  return n.id && (!n.types || n.types->empty()) && n.properties.empty() && !n.graph &&
         !n.included && !n.reverse && !n.language && !n.direction;
}

IndexedObject reference_to(const Id& id) {
  NodeObject node;
  node.id = id;
  return IndexedObject{std::nullopt, std::move(node)};
}

// What a frame object asks for, read once.
struct FrameInfo {
  const Json* json = nullptr;
  FrameEntries entries;
  TypePattern pattern;
  bool explicit_inclusion = false;
  bool embed = true;
  // "@reverse" entries with keys not starting with "@", in order.
  std::vector<std::pair<std::string_view, const Json*>> reverse;
};

// The members of one graph in identifier order, and the order they are
// visited in: those naming a graph last, so that a graph is written inside
// a node that refers to it before it could be written alone.
struct GraphMembers {
  std::vector<const Id*> ids;
  std::vector<std::size_t> order;
};

// One graph's members still to be framed with one frame, where a node
// refers to the graph or where one stands alone: each member is taken once
// from the queue, by whichever node naming the graph comes first, so that
// a graph named again (or inside itself) adds nothing and no member is
// looked at twice.
struct MemberQueue {
  const GraphMembers* members = nullptr;
  std::size_t next = 0;
};

struct Level {
  enum class Stage { Reverse, Properties, Graph };
  const NodeTable* table = nullptr;
  const Id* id = nullptr;
  const NodeObject* node = nullptr;
  const FrameInfo* frame = nullptr;
  IndexedObject out;
  Stage stage = Stage::Reverse;
  // Reached as a top-level subject or a graph member, not through a reference.
  bool alone = false;
  // Reverse properties.
  std::size_t reverse_entry = 0;
  const std::vector<const Id*>* reverse_subjects = nullptr;
  std::size_t reverse_pos = 0;
  const FrameInfo* reverse_frame = nullptr;
  std::optional<Id> reverse_key;  // absent: the results are discarded
  // Properties.
  std::size_t property = 0;
  std::size_t value = 0;
  bool property_started = false;
  bool embed = true;
  const FrameInfo* subframe = nullptr;
  std::vector<IndexedObject>* target = nullptr;
  // Named-graph members: the graph's queue for this frame, and each output
  // with its member's position in identifier order.
  const NodeTable* graph_table = nullptr;
  const FrameInfo* graph_frame = nullptr;
  MemberQueue* queue = nullptr;
  std::size_t member = 0;
  std::vector<std::pair<std::size_t, IndexedObject>> framed;
};

// A member of one graph's table framed with one frame.
using WrittenMember = std::pair<const Id*, const FrameInfo*>;
struct WrittenMemberHash {
  std::size_t operator()(const WrittenMember& m) const {
    const std::hash<const void*> h;
    return h(m.first) * 31 + h(m.second);
  }
};

struct QueueKey {
  const NodeTable* graph;
  const FrameInfo* frame;
  bool alone;
  bool operator==(const QueueKey& o) const {
    return graph == o.graph && frame == o.frame && alone == o.alone;
  }
};
struct QueueKeyHash {
  std::size_t operator()(const QueueKey& k) const {
    const std::hash<const void*> h;
    return (h(k.graph) * 31 + h(k.frame)) * 2 + (k.alone ? 1 : 0);
  }
};

class Framer {
 public:
  Framer(const NodeTable& default_graph, const GraphTable& named_graphs,
         const FramingLimits& limits)
      : default_graph_(default_graph), named_graphs_(named_graphs), limits_(limits) {}

  Result<std::vector<FramedSubject>, DriverError> run(const Json& frame) {
    const FrameInfo& top = info(frame);
    std::vector<std::string> ids = identifier_list(frame);
    std::unordered_set<std::string_view> wanted(ids.begin(), ids.end());
    const GraphMembers subjects = ordered(default_graph_);
    std::vector<FramedSubject> results;
    for (std::size_t i : subjects.order) {
      const Id* subject = subjects.ids[i];
      const NodeObject& node = default_graph_.at(*subject).node();
      if (!wanted.empty() && !wanted.count(subject->text)) continue;
      if (!type_pattern_matches(top.pattern, node)) continue;
      if (!check_match_none_properties(node, top.entries)) continue;
      embedded_.clear();
      IndexedObject framed = QUORV_TRY(frame_one(default_graph_, *subject, top));
      if (names_written_graph(framed)) continue;
      results.push_back(FramedSubject{subject->text, std::move(framed)});
    }
    std::sort(results.begin(), results.end(),
              [](const FramedSubject& a, const FramedSubject& b) { return a.id < b.id; });
    return results;
  }

 private:
  const FrameInfo& info(const Json& frame) {
    // Every empty frame is one frame, so that a graph framed by two of them
    // is written once.
    if (&frame != &empty_frame() && (!frame.is_object() || frame.empty()))
      return info(empty_frame());
    auto found = frames_.find(&frame);
    if (found != frames_.end()) return *found->second;
    auto made = std::make_unique<FrameInfo>();
    made->json = &frame;
    made->entries = frame_entries(frame);
    made->pattern = type_pattern_from_frame(frame);
    made->explicit_inclusion = read_explicit(frame);
    // Values were checked before framing started.
    auto embed = read_embed(frame);
    made->embed = embed ? *embed : true;
    if (const Json* reverse = json::member(frame, "@reverse"); reverse && reverse->is_object()) {
      for (auto it = reverse->begin(); it != reverse->end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '@') continue;
        made->reverse.emplace_back(key, &*it);
      }
    }
    const FrameInfo& kept = *made;
    frames_.emplace(&frame, std::move(made));
    return kept;
  }

  const FrameInfo& first_subframe(const Json& value) {
    if (value.is_array() && !value.empty()) return info(value.front());
    return info(empty_frame());
  }

  static std::vector<const Id*> sorted_ids(const NodeTable& table) {
    std::vector<const Id*> ids;
    ids.reserve(table.size());
    for (const auto& entry : table) ids.push_back(&entry.first);
    std::stable_sort(ids.begin(), ids.end(), id_less);
    return ids;
  }

  GraphMembers ordered(const NodeTable& table) const {
    GraphMembers m;
    m.ids = sorted_ids(table);
    m.order.resize(m.ids.size());
    for (std::size_t i = 0; i < m.order.size(); ++i) m.order[i] = i;
    std::stable_partition(m.order.begin(), m.order.end(),
                          [&](std::size_t i) { return !named_graphs_.count(*m.ids[i]); });
    return m;
  }

  MemberQueue& queue(const NodeTable& graph, const FrameInfo& frame, bool alone) {
    auto [it, fresh] = queues_.try_emplace(QueueKey{&graph, &frame, alone});
    if (fresh) {
      auto [members, made] = graph_members_.try_emplace(&graph);
      if (made) members->second = ordered(graph);
      it->second.members = &members->second;
    }
    return it->second;
  }

  // A node with nothing but its identifier (an index is no statement): in a
  // graph, a member written elsewhere in it, or one only referred to.
  static bool states_nothing(const IndexedObject& o) {
    return o.is_node() && o.node().holds_nothing_but_id();
  }

  // A top-level node naming a graph and nothing more: its graph is written
  // elsewhere or has nothing to write, and the name alone states nothing.
  bool names_written_graph(const IndexedObject& o) const {
    return states_nothing(o) && o.node().id && named_graphs_.count(*o.node().id);
  }

  // The nodes of `table` with a property named `property` that refers to
  // `target`, each once, in identifier order. Indexed once per table and property.
  const std::vector<const Id*>& reverse_subjects(const NodeTable& table, std::string_view property,
                                                 const Id& target) {
    static const std::vector<const Id*>& none = *new std::vector<const Id*>();  // never destroyed
    auto& by_property = reverse_index_[&table];
    auto [it, fresh] = by_property.try_emplace(std::string(property));
    if (fresh) {
      for (const auto& [id, entry] : table) {
        const NodeObject& node = entry.node();
        for (const auto& [p, values] : node.properties.entries()) {
          if (p.text != property) continue;
          for (const IndexedObject& v : values) {
            if (!v.is_node() || !v.node().id) continue;
            auto& subjects = it->second[v.node().id->text];
            if (subjects.empty() || subjects.back() != &id) subjects.push_back(&id);
          }
        }
      }
      for (auto& [key, subjects] : it->second)
        std::stable_sort(subjects.begin(), subjects.end(), id_less);
    }
    auto found = it->second.find(target.text);
    return found == it->second.end() ? none : found->second;
  }

  // Pushes a level for a full copy, or gives the reference when the node is
  // absent or already embedded under this subject.
  Result<std::optional<IndexedObject>, DriverError> enter(const NodeTable& table, const Id& id,
                                                          const FrameInfo& frame, bool value_level,
                                                          std::vector<Level>& stack) {
    auto entry = table.find(id);
    // A node is embedded once per graph it is in: the same identifier in
    // another graph holds other statements.
    if (entry == table.end() || embedded_.count(&entry->first))
      return std::optional<IndexedObject>(reference_to(id));
    if (stack.size() >= limits_.max_depth) return make_err(DriverError{kRecursionLimit});
    if (++copies_ > limits_.max_embeds) return make_err(DriverError{kEmbeddingLimit});
    embedded_.insert(&entry->first);
    const IndexedObject& source = entry->second;
    const NodeObject& node = source.node();
    Level level;
    level.table = &table;
    level.id = &entry->first;
    level.node = &node;
    level.frame = &frame;
    level.out = IndexedObject{source.index, NodeObject{}};
    NodeObject& out = level.out.node();
    out.id = node.id ? node.id : std::optional<Id>(id);
    if (node.types) out.types = node.types;
    level.stage = value_level ? Level::Stage::Properties : Level::Stage::Reverse;
    level.alone = value_level || stack.empty();
    stack.push_back(std::move(level));
    return std::optional<IndexedObject>();
  }

  Result<IndexedObject, DriverError> frame_one(const NodeTable& table, const Id& id,
                                               const FrameInfo& frame) {
    std::vector<Level> stack;
    auto first = QUORV_TRY(enter(table, id, frame, false, stack));
    if (first) return std::move(*first);
    std::optional<IndexedObject> done;
    while (!stack.empty()) {
      Level& level = stack.back();
      // A child finished: deliver it to the level's current slot.
      if (done) {
        deliver(level, std::move(*done));
        done.reset();
      }
      auto child = QUORV_TRY(advance(stack));
      if (child) {
        if (stack.empty()) return std::move(*child);
        done = std::move(child);
      }
    }
    return make_err(DriverError{kRecursionLimit});
  }

  void deliver(Level& level, IndexedObject child) {
    switch (level.stage) {
      case Level::Stage::Reverse:
        if (level.reverse_key) {
          NodeObject& out = level.out.node();
          if (!out.reverse) out.reverse.emplace();
          out.reverse->get_or_add(*level.reverse_key).push_back(std::move(child));
        }
        break;
      case Level::Stage::Properties:
        append(level, std::move(child));
        break;
      case Level::Stage::Graph:
        level.framed.emplace_back(level.member, std::move(child));
        break;
    }
  }

  static void append(Level& level, IndexedObject value) {
    if (!level.target)
      level.target = &level.out.node().properties.get_or_add(
          level.node->properties.entries()[level.property].first);
    level.target->push_back(std::move(value));
  }

  // Runs the top level until it needs a child framed (pushed on the stack;
  // returns none) or finishes (popped; returns its output). A child that is
  // a reference is delivered at once.
  Result<std::optional<IndexedObject>, DriverError> advance(std::vector<Level>& stack) {
    const std::size_t me = stack.size() - 1;
    auto level = [&]() -> Level& { return stack[me]; };
    auto run_child = [&](const NodeTable& table, const Id& id, const FrameInfo& frame,
                         bool value_level) -> Result<bool, DriverError> {
      auto ref = QUORV_TRY(enter(table, id, frame, value_level, stack));
      if (!ref) return true;  // pushed
      deliver(level(), std::move(*ref));
      return false;
    };

    if (level().stage == Level::Stage::Reverse) {
      while (true) {
        Level& l = level();
        if (l.reverse_subjects && l.reverse_pos < l.reverse_subjects->size()) {
          const Id& subject = *(*l.reverse_subjects)[l.reverse_pos++];
          if (QUORV_TRY(run_child(*l.table, subject, *l.reverse_frame, false)))
            return std::optional<IndexedObject>();
          continue;
        }
        if (l.reverse_entry >= l.frame->reverse.size()) break;
        const auto& [key, value] = l.frame->reverse[l.reverse_entry++];
        l.reverse_subjects = &reverse_subjects(*l.table, key, *l.id);
        l.reverse_pos = 0;
        l.reverse_frame = &first_subframe(*value);
        Id key_id = core::id_from_text(std::string(key));
        l.reverse_key = key_id.is_iri() ? std::optional<Id>(std::move(key_id)) : std::nullopt;
      }
      level().stage = Level::Stage::Properties;
    }

    if (level().stage == Level::Stage::Properties) {
      const auto& properties = level().node->properties.entries();
      while (level().property < properties.size()) {
        Level& l = level();
        const auto& [p, values] = properties[l.property];
        if (!l.property_started) {
          l.property_started = true;
          l.value = 0;
          l.target = nullptr;
          l.embed = true;
          l.subframe = nullptr;
          auto entry = l.frame->entries.find(p.text);
          if (entry == l.frame->entries.end()) {
            if (l.frame->explicit_inclusion) {
              l.property_started = false;
              ++l.property;
              continue;
            }
          } else if (entry->second->is_array() && !entry->second->empty()) {
            l.subframe = &info(entry->second->front());
            l.embed = l.subframe->embed;
          }
        }
        while (level().value < values.size()) {
          Level& lv = level();
          const IndexedObject& w = values[lv.value++];
          if (!is_reference(w)) {
            append(lv, w);
            continue;
          }
          const Id& x = *w.node().id;
          if (!lv.embed) {
            append(lv, w);
            continue;
          }
          if (!lv.subframe) {
            if (QUORV_TRY(run_child(*lv.table, x, info(empty_frame()), false)))
              return std::optional<IndexedObject>();
            continue;
          }
          auto in_table = lv.table->find(x);
          if (in_table != lv.table->end() && !named_graphs_.count(x) &&
              !type_pattern_matches(lv.subframe->pattern, in_table->second.node()))
            continue;  // dropped
          if (QUORV_TRY(run_child(*lv.table, x, *lv.subframe, false)))
            return std::optional<IndexedObject>();
        }
        level().property_started = false;
        ++level().property;
      }
      start_graph(level());
    }

    // Graph members. A graph is written where a node refers to it, each
    // member once per frame in the whole output; a node naming it that
    // stands alone adds only the members written nowhere yet.
    while (level().queue && level().queue->next < level().queue->members->order.size()) {
      Level& l = level();
      MemberQueue& q = *l.queue;
      l.member = q.members->order[q.next++];
      const Id& m = *q.members->ids[l.member];
      if (!type_pattern_matches(l.graph_frame->pattern, l.graph_table->at(m).node())) continue;
      const WrittenMember written{&m, l.graph_frame};
      if (l.alone ? written_members_.count(&m) != 0 : written_.count(written) != 0) continue;
      written_members_.insert(&m);
      written_.insert(written);
      if (QUORV_TRY(run_child(*l.graph_table, m, *l.graph_frame, true)))
        return std::optional<IndexedObject>();
    }
    Level& l = level();
    if (!l.framed.empty()) {
      std::sort(l.framed.begin(), l.framed.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      core::ObjectSet graph;
      for (auto& [position, member] : l.framed)
        if (!states_nothing(member)) graph.insert(std::move(member));
      if (!graph.empty()) l.out.node().graph = std::move(graph);
    }
    IndexedObject out = std::move(l.out);
    stack.pop_back();
    return std::optional<IndexedObject>(std::move(out));
  }

  void start_graph(Level& l) {
    l.stage = Level::Stage::Graph;
    auto named = named_graphs_.find(*l.id);
    if (named == named_graphs_.end()) return;
    const NodeObject& node = *l.node;
    const bool pure = (!node.types || node.types->empty()) && node.properties.empty() &&
                      !node.reverse && !node.included;
    l.graph_table = &named->second;
    l.graph_frame = pure ? l.frame : &info(empty_frame());
    l.queue = &queue(named->second, *l.graph_frame, l.alone);
  }

  const NodeTable& default_graph_;
  const GraphTable& named_graphs_;
  FramingLimits limits_;
  std::size_t copies_ = 0;
  // Table entries embedded under the current top-level subject.
  std::unordered_set<const Id*> embedded_;
  // Graph members framed anywhere in the output, and with which frames.
  std::unordered_set<const Id*> written_members_;
  std::unordered_set<WrittenMember, WrittenMemberHash> written_;
  std::unordered_map<const NodeTable*, GraphMembers> graph_members_;
  std::unordered_map<QueueKey, MemberQueue, QueueKeyHash> queues_;
  std::unordered_map<const Json*, std::unique_ptr<FrameInfo>> frames_;
  std::unordered_map<
      const NodeTable*,
      std::unordered_map<std::string, std::unordered_map<std::string, std::vector<const Id*>>>>
      reverse_index_;
};

}  // namespace

std::size_t embed_budget(const NodeTable& default_graph, const GraphTable& named_graphs) {
  std::size_t nodes = default_graph.size();
  for (const auto& [name, table] : named_graphs) nodes += table.size();
  return std::max(jsonld::kMinEmbedBudget, jsonld::kEmbedsPerNode * nodes);
}

Result<void, DriverError> check_embed_values(const Json& expanded_frame) {
  std::vector<const Json*> pending{&expanded_frame};
  while (!pending.empty()) {
    const Json* v = pending.back();
    pending.pop_back();
    if (v->is_array()) {
      for (const Json& item : *v) pending.push_back(&item);
    } else if (v->is_object()) {
      if (v->contains("@embed")) QUORV_TRY_VOID(read_embed(*v));
      for (auto it = v->begin(); it != v->end(); ++it)
        if (it.key() != "@value" && it.key() != "@embed") pending.push_back(&*it);
    }
  }
  return {};
}

Result<std::vector<FramedSubject>, DriverError> frame_subjects(const NodeTable& default_graph,
                                                               const GraphTable& named_graphs,
                                                               const Json& frame,
                                                               const FramingLimits& limits) {
  Framer framer(default_graph, named_graphs, limits);
  return framer.run(frame);
}

}  // namespace quorv::jsonld_v2::framing
