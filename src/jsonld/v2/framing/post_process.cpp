#include "jsonld/v2/framing/post_process.hpp"

#include <utility>
#include <vector>

#include "json/member.hpp"

namespace quorv::jsonld_v2::framing {

using json::Json;

namespace {

bool is_keyword_like(const std::string& key) { return !key.empty() && key[0] == '@'; }

bool names_set(const Json& container) {
  if (container.is_string()) return container == "@set";
  if (container.is_array())
    for (const Json& c : container)
      if (c.is_string() && c == "@set") return true;
  return false;
}

// The default a frame property gets: "@default" as written, except that the
// text "@null" (alone or as an item) is framing's own marker for null.
Json default_for(const Json* given, bool set_term) {
  if (!given) return set_term ? Json::array() : Json();
  if (given->is_string() && *given == "@null") return set_term ? Json::array() : Json();
  if (!given->is_array()) return *given;
  Json out = Json::array();
  for (const Json& item : *given)
    if (!(item.is_string() && item == "@null")) out.push_back(item);
  return out;
}

// No "@default", or one of nothing but the null marker: the frame asks for
// no value.
bool asks_for_nothing(const Json* given) {
  if (!given) return true;
  if (given->is_string()) return *given == "@null";
  if (!given->is_array() || given->empty()) return false;
  for (const Json& item : *given)
    if (!(item.is_string() && item == "@null")) return false;
  return true;
}

// Adds a member known to be absent.
void append_member(Json& object, const std::string& key, Json value) {
  object.get_ref<Json::object_t&>().emplace(key, std::move(value));
}

}  // namespace

TermSet set_container_terms(const Json& frame) {
  TermSet terms;
  const Json* context = json::member(frame, "@context");
  if (!context || !context->is_object()) return terms;
  for (auto it = context->begin(); it != context->end(); ++it) {
    if (is_keyword_like(it.key()) || !it->is_object()) continue;
    const Json* container = json::member(*it, "@container");
    if (container && names_set(*container)) terms.insert(it.key());
  }
  return terms;
}

bool frame_omit_default(const Json& frame) {
  // Arrays in arrays are walked with a stack: the frame comes from outside.
  std::vector<const Json*> pending{&frame};
  while (!pending.empty()) {
    const Json& f = *pending.back();
    pending.pop_back();
    if (f.is_array()) {
      for (const Json& item : f) pending.push_back(&item);
      continue;
    }
    const Json* v = json::member(f, "@omitDefault");
    if (!v) continue;
    if (v->is_boolean() && v->get<bool>()) return true;
    if (v->is_array() && !v->empty() && v->front().is_boolean() && v->front().get<bool>())
      return true;
  }
  return false;
}

const Json* frame_default_value(const Json& frame) {
  std::vector<const Json*> pending{&frame};
  while (!pending.empty()) {
    const Json& f = *pending.back();
    pending.pop_back();
    if (f.is_array()) {
      for (auto it = f.rbegin(); it != f.rend(); ++it) pending.push_back(&*it);
      continue;
    }
    if (const Json* d = json::member(f, "@default")) return d;
  }
  return nullptr;
}

void apply_frame_defaults(Json& output, const Json& frame, const TermSet& set_terms,
                          OutputReading& reading) {
  struct Task {
    Json* output;
    const Json* frame;
    const OutputReading::Place* place;  // nullptr: the top of the output
  };
  std::vector<Task> pending{{&output, &frame, nullptr}};
  while (!pending.empty()) {
    Task task = pending.back();
    pending.pop_back();
    const Json& f = *task.frame;
    Json& out = *task.output;
    if (f.is_array()) {
      for (auto it = f.rbegin(); it != f.rend(); ++it) pending.push_back({&out, &*it, task.place});
      continue;
    }
    if (!f.is_object() || !out.is_object()) continue;
    if (Json* graph = out.contains("@graph") ? &out["@graph"] : nullptr;
        graph && graph->is_array()) {
      for (auto it = graph->rbegin(); it != graph->rend(); ++it) {
        const OutputReading::Place* item =
            task.place ? reading.inside(*task.place, "@graph", *it) : reading.top(*it);
        if (item) pending.push_back({&*it, &f, item});
      }
      continue;
    }
    const OutputReading::Place& place = task.place ? *task.place : *reading.top(out);
    // Members are looked up by key (an object's index): a default is added
    // at the end at once, so a later frame key sees it.
    std::vector<std::pair<const std::string*, const Json*>> descend;
    for (auto it = f.begin(); it != f.end(); ++it) {
      const std::string& key = it.key();
      if (is_keyword_like(key)) continue;
      const OutputReading::Key kind = reading.key(place, key);
      if (kind == OutputReading::Key::Keyword) continue;
      if (json::member(out, key)) {
        descend.emplace_back(&key, &*it);
        continue;
      }
      if (frame_omit_default(*it)) continue;
      const Json* given = frame_default_value(*it);
      if (kind == OutputReading::Key::JsonLiteral && asks_for_nothing(given)) {
        // Null (or []) there is a JSON literal: the IRI itself reads as no
        // statement, where it is not a term of its own.
        const std::string iri = reading.iri(place, key);
        if (!iri.empty() && !json::member(out, iri) &&
            reading.key(place, iri) == OutputReading::Key::Property)
          append_member(out, iri, Json());
      } else {
        append_member(out, key, default_for(given, set_terms.count(key) != 0));
      }
    }
    for (auto it = descend.rbegin(); it != descend.rend(); ++it) {
      Json& value = *out.find(*it->first);
      if (const OutputReading::Place* inner = reading.inside(place, *it->first, value))
        pending.push_back({&value, it->second, inner});
    }
  }
}

Json shape_output(Json output, std::size_t results, const Json& frame_context,
                  const jsonld::JsonLdOptions& options) {
  const std::optional<std::string>& mode =
      options.processing_mode ? options.processing_mode : options.spec_version;
  const bool omit_graph = options.omit_graph.value_or(!mode || *mode == "json-ld-1.1");
  if (omit_graph) return output;
  Json shaped = Json::object();
  // Without compactArrays, compaction has put one result in "@graph" already.
  if (results == 1 && output.is_object() && options.compact_arrays.value_or(true)) {
    if (const Json* context = json::member(output, "@context")) {
      shaped["@context"] = *context;
      json::swap_remove(output, "@context");
    }
    Json graph = Json::array();
    graph.push_back(std::move(output));
    shaped["@graph"] = std::move(graph);
    return shaped;
  }
  if (results == 0) {
    const bool empty_context =
        frame_context.is_null() || (frame_context.is_object() && frame_context.empty());
    if (!empty_context) shaped["@context"] = frame_context;
    shaped["@graph"] = Json::array();
    return shaped;
  }
  return output;
}

}  // namespace quorv::jsonld_v2::framing
