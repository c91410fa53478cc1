/*
 * Turns an expanded document into RDF statements in two passes. The first changes the document in
 * place so that its nodes carry identifiers; the second walks it read-only and hands each
 * statement to the sink as it is found. Both passes draw from a label generator, and using the
 * same one keeps list and compound literal labels apart from node labels. An object that needs
 * further statements is first named by a fresh blank node, and the details wait in a Pending until
 * the naming statement is out.
 */
#include "jsonld/v2/core/rdf_quads.hpp"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rdf/canonical_json.hpp"
#include "rdf/number_forms.hpp"
#include "rdf/term.hpp"
#include "util/ascii_case.hpp"
#include "util/bcp47.hpp"

namespace quorv::jsonld_v2::core {

namespace iri = rdf::iri;

namespace {

constexpr std::string_view kRdfValue = "http://www.w3.org/1999/02/22-rdf-syntax-ns#value";
constexpr std::string_view kRdfDirection = "http://www.w3.org/1999/02/22-rdf-syntax-ns#direction";
constexpr std::string_view kRdfLanguage = "http://www.w3.org/1999/02/22-rdf-syntax-ns#language";

Id iri_id(std::string_view text) { return Id{Id::Kind::Iri, std::string(text)}; }

std::string to_lower_ascii(std::string_view s) { return ascii::to_lower(s); }

RdfLiteral plain(std::string value) {
  return RdfLiteral{std::move(value), std::string(iri::kXsdString), {}};
}

// --- preparation ---------------------------------------------------------

class Relabeller {
 public:
  explicit Relabeller(BlankIdGenerator& generator) : generator_(generator) {}

  void object(IndexedObject& o) {
    if (o.is_node())
      node(o.node());
    else if (o.is_list())
      for (auto& item : o.list().items) object(item);
  }

 private:
  // Looked up by the label as written, so new labels cannot be confused with old ones. With prefix
  // "b" from 0, input labels "_:b1" then "_:b0" become "_:b0" and "_:b1".
  Id label(const Id& id) {
    auto it = table_.find(id.text);
    if (it != table_.end()) return it->second;
    Id fresh = generator_.next();
    table_.emplace(id.text, fresh);
    return fresh;
  }

  // Labels follow this visiting order: the node, its types, graph, included nodes, properties,
  // reverse items. The generator pass visits the graph last, so label numbers need not rise in
  // output order.
  void node(NodeObject& n) {
    // "@id" given as null (a keyword-like text) names nothing: no statement.
    if (!n.id && n.null_id)
      n.id = invalid_id("");
    else if (!n.id)
      n.id = generator_.next();
    else if (n.id->is_blank())
      n.id = label(*n.id);
    if (n.types)
      for (auto& t : *n.types)
        if (t.is_blank()) t = label(t);
    // The sets are only walked from here on, so their items change in place.
    if (n.graph)
      for (auto& item : n.graph->items()) object(item);
    if (n.included)
      for (auto& item : n.included->items()) object(item);
    for (auto& [property, values] : n.properties.entries()) {
      // One label per blank node, also where it names a property (written
      // only as generalized RDF). Keys change in place: nothing looks one up.
      if (property.is_blank()) property = label(property);
      for (auto& v : values) object(v);
    }
    if (n.reverse)
      for (auto& [property, values] : n.reverse->entries())
        for (auto& v : values) object(v);
  }

  BlankIdGenerator& generator_;
  std::unordered_map<std::string, Id> table_;
};

// --- generation ----------------------------------------------------------

class Generator {
 public:
  Generator(BlankIdGenerator& generator, const RdfQuadOptions& options,
            const std::function<void(RdfQuad&&)>& sink)
      : generator_(generator), options_(options), sink_(sink) {}

  // Plain values at this level state nothing and are passed over; lists are only searched for the
  // nodes inside them.
  void objects(const std::vector<IndexedObject>& items, const std::optional<Id>& graph) {
    for (const auto& item : items) {
      if (item.is_node())
        node(item.node(), graph);
      else if (item.is_list())
        objects(item.list().items, graph);
    }
  }

 private:
  // Statements that follow the one naming a list head or compound literal.
  struct Pending {
    enum class Kind { None, List, Compound } kind = Kind::None;
    Id head;
    // Borrowed from the document, which must stay unchanged until drain has run.
    const std::vector<IndexedObject>* items = nullptr;
    std::string value;
    std::optional<std::string> language;
    std::string direction;
  };

  // An invalid graph name silences the statements directly in that graph, but the walk goes on,
  // since a node inside may hold a graph with a valid name.
  bool graph_ok(const std::optional<Id>& graph) const { return !graph || graph->valid(); }

  void emit(const Id& s, const Id& p, RdfObject o, const std::optional<Id>& graph) {
    sink_(RdfQuad{s, p, std::move(o), graph});
  }

  std::optional<RdfObject> id_object(const Id& id) const {
    if (!id.valid()) return std::nullopt;
    return RdfObject(id);
  }

  // Returns nothing when the value has no RDF form: JSON that cannot be canonicalized or an
  // ill-formed language tag. Only the compound literal branch fills `pending`.
  std::optional<RdfObject> value_object(const ValueObject& v, Pending& pending) {
    using VK = ValueObject::Kind;
    using LK = ValueObject::LiteralKind;
    if (v.kind == VK::Json) {
      std::string text;
      if (!rdf::canonicalize_json(syntax::to_json(v.json), text, nullptr)) return std::nullopt;
      return RdfObject(RdfLiteral{std::move(text), std::string(iri::kRdfJson), {}});
    }
    if (v.kind == VK::LangString) {
      if (v.language && !bcp47::is_well_formed(*v.language)) return std::nullopt;
      // Without a direction mode the direction is dropped and the value falls through to a
      // language-tagged or plain string.
      if (v.direction && options_.rdf_direction) {
        std::string dir(syntax::direction_text(*v.direction));
        if (*options_.rdf_direction == RdfDirectionMode::I18nDatatype) {
          std::string dt(iri::kI18n);
          // Language "AR-EG" with direction "rtl" ends the datatype in "ar-eg_rtl"; without a
          // language it ends in "_rtl".
          if (v.language) dt += to_lower_ascii(*v.language);
          dt += '_';
          dt += dir;
          return RdfObject(RdfLiteral{v.text, std::move(dt), {}});
        }
        pending.kind = Pending::Kind::Compound;
        pending.head = generator_.next();
        pending.value = v.text;
        if (v.language) pending.language = to_lower_ascii(*v.language);
        pending.direction = std::move(dir);
        return RdfObject(pending.head);
      }
      // The tag keeps its written case here, unlike in the two direction forms above.
      if (v.language)
        return RdfObject(RdfLiteral{v.text, std::string(iri::kRdfLangString), v.language});
      return RdfObject(plain(v.text));
    }
    const std::string* explicit_type = v.datatype ? &*v.datatype : nullptr;
    std::string text;
    std::string_view preferred = iri::kXsdString;
    switch (v.literal) {
      case LK::Null:
        text = "null";
        break;
      case LK::Boolean:
        text = v.boolean ? "true" : "false";
        preferred = iri::kXsdBoolean;
        break;
      case LK::Number: {
        // An explicit xsd:double is passed on because it affects how the number is written, not
        // just which datatype is attached.
        rdf::NumberLiteral n =
            rdf::number_literal(v.text, explicit_type && *explicit_type == iri::kXsdDouble);
        text = std::move(n.text);
        preferred = n.is_double ? iri::kXsdDouble : iri::kXsdInteger;
        break;
      }
      case LK::String:
        text = v.text;
        break;
    }
    // A datatype given in the document wins over the one preferred for the literal's kind.
    return RdfObject(
        RdfLiteral{std::move(text), explicit_type ? *explicit_type : std::string(preferred), {}});
  }

  // The RDF object for a property value or list item, with what must follow.
  std::optional<RdfObject> convert(const IndexedObject& o, Pending& pending) {
    if (o.is_node()) {
      if (!o.node().id) return std::nullopt;
      return id_object(*o.node().id);
    }
    if (o.is_list()) {
      const auto& items = o.list().items;
      // An empty list is just rdf:nil and leaves nothing pending, so list() is never called
      // without items.
      if (items.empty()) return RdfObject(iri_id(iri::kRdfNil));
      pending.kind = Pending::Kind::List;
      pending.head = generator_.next();
      pending.items = &items;
      return RdfObject(pending.head);
    }
    return value_object(o.value(), pending);
  }

  // Call once, right after the statement that names the head: the strings are moved out of
  // `pending`.
  void drain(Pending& pending, const std::optional<Id>& graph) {
    if (pending.kind == Pending::Kind::Compound) {
      emit(pending.head, iri_id(kRdfValue), plain(std::move(pending.value)), graph);
      if (pending.language)
        emit(pending.head, iri_id(kRdfLanguage), plain(std::move(*pending.language)), graph);
      emit(pending.head, iri_id(kRdfDirection), plain(std::move(pending.direction)), graph);
    } else if (pending.kind == Pending::Kind::List) {
      list(pending.head, *pending.items, graph);
    }
  }

  // Needs at least one item, as the last line dereferences `previous`. Items a and b give: head
  // first a, head rest c, c first b, c rest nil, where c is a fresh label.
  void list(const Id& head, const std::vector<IndexedObject>& items,
            const std::optional<Id>& graph) {
    const Id first = iri_id(iri::kRdfFirst);
    const Id rest = iri_id(iri::kRdfRest);
    std::optional<Id> previous;
    for (std::size_t i = 0; i < items.size(); ++i) {
      Id current = i == 0 ? head : generator_.next();
      Pending pending;
      // Converted before the link from the previous cell is emitted, but a nested list or compound
      // literal is written out only by drain, after this cell's rdf:first.
      std::optional<RdfObject> object = convert(items[i], pending);
      if (previous) emit(*previous, rest, current, graph);
      // An item without an RDF form keeps its cell in the chain, only without an rdf:first
      // statement.
      if (object) {
        emit(current, first, std::move(*object), graph);
        drain(pending, graph);
      }
      previous = std::move(current);
    }
    emit(*previous, rest, iri_id(iri::kRdfNil), graph);
  }

  void candidate(const Id& s, const Id& p, const IndexedObject& value,
                 const std::optional<Id>& graph) {
    // These checks come before convert, which may draw a fresh label: a statement that is not
    // written must not use one up.
    if (!graph_ok(graph) || !s.valid() || !p.valid()) return;
    if (p.is_blank() && !options_.produce_generalized_rdf) return;
    Pending pending;
    std::optional<RdfObject> object = convert(value, pending);
    if (!object) return;
    emit(s, p, std::move(*object), graph);
    drain(pending, graph);
  }

  // Relies on prepare_for_rdf having set the identifiers; a node without one is skipped with
  // everything inside it. A node with an invalid one makes no statements of its own, yet its
  // nested nodes are still visited.
  void node(const NodeObject& n, const std::optional<Id>& graph) {
    if (!n.id) return;
    const Id& s = *n.id;
    const bool subject_ok = graph_ok(graph) && s.valid();
    if (n.types && subject_ok) {
      const Id type = iri_id(iri::kRdfType);
      for (const auto& t : *n.types)
        if (t.valid()) emit(s, type, t, graph);
    }
    for (const auto& [property, values] : n.properties.entries()) {
      for (const auto& v : values) {
        candidate(s, property, v, graph);
        // The candidate call wrote only references to nodes, also for those inside a list; their
        // own statements come from this second step, even when the referring statement was left
        // out.
        if (v.is_node())
          node(v.node(), graph);
        else if (v.is_list())
          objects(v.list().items, graph);
      }
    }
    if (n.reverse) {
      for (const auto& [property, subjects] : n.reverse->entries()) {
        for (const auto& subject : subjects) {
          if (!subject.is_node()) continue;
          const NodeObject& r = subject.node();
          // The direction is swapped: the nested node is the subject and this node the object. The
          // object is a plain identifier, so nothing is left pending.
          if (r.id && graph_ok(graph) && r.id->valid() && s.valid() && property.valid() &&
              (!property.is_blank() || options_.produce_generalized_rdf))
            emit(*r.id, property, s, graph);
          node(r, graph);
        }
      }
    }
    if (n.included) objects(n.included->items(), graph);
    // The node's own identifier becomes the graph name for its members, while included nodes stay
    // in the surrounding graph.
    if (n.graph) objects(n.graph->items(), s);
  }

  BlankIdGenerator& generator_;
  const RdfQuadOptions& options_;
  const std::function<void(RdfQuad&&)>& sink_;
};

}  // namespace

void prepare_for_rdf(ObjectSet& document, BlankIdGenerator& generator) {
  // One table serves the whole document, so a blank label used in several top-level items stays
  // one node.
  Relabeller relabeller(generator);
  for (auto& item : document.items()) relabeller.object(item);
}

void generate_rdf_quads(const ObjectSet& document, BlankIdGenerator& generator,
                        const RdfQuadOptions& options, const std::function<void(RdfQuad&&)>& sink) {
  // Starts in the default graph. The generator keeps references to the options and sink, which is
  // enough because it lives only for this call.
  Generator(generator, options, sink).objects(document.items(), std::nullopt);
}

}  // namespace quorv::jsonld_v2::core
