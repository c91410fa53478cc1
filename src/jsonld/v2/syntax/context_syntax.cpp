/*
 * Reads a JSON-LD context from the engine's syntax tree into typed values and writes such values
 * back as JSON. `extract_context` finds the "@context" of a document, `context_from_json` reads
 * its entries, and each object goes through `read_definition` down to the single term bindings. A
 * scoped context inside a term leads back to `context_from_json`, so reading is recursive. The
 * first failure ends the read and travels up as a ContextSyntaxError, whose code an enclosing
 * entry may replace. IRI references are checked but neither resolved nor loaded here.
 */
#include "jsonld/v2/syntax/context_syntax.hpp"

#include <cstdio>

#include "util/iri.hpp"

namespace quorv::jsonld_v2::syntax {

std::string_view direction_text(Direction d) { return d == Direction::Ltr ? "ltr" : "rtl"; }

// `binding_index` maps a key to its position in `bindings`, so lookup is by hash or tree while the
// vector keeps the order of the source. A null return means the term is not mentioned, which
// differs from a binding of kind Null. The pointer goes into the vector and is lost when the
// vector grows.
const TermBinding* ContextDefinition::binding(std::string_view key) const {
  auto it = binding_index.find(std::string(key));
  return it == binding_index.end() ? nullptr : &bindings[it->second].second;
}

// `text` is read for the IRI and nest kinds and `found` for Unexpected; the other kinds have fixed
// messages. A new kind needs a case both here and in `debug`, or it yields an empty message.
std::string ContextSyntaxError::display() const {
  switch (kind) {
    case Kind::InvalidIriRef:
      return "Invalid IRI reference: " + text;
    case Kind::Unexpected:
      return std::string("Unexpected ") + kind_name(found);
    case Kind::InvalidDirection:
      return "Invalid `@direction`";
    case Kind::DuplicateKey:
      return "Duplicate key";
    case Kind::InvalidTermDefinition:
      return "Invalid term definition";
    case Kind::InvalidNestValue:
      return "Invalid `@nest` value `" + text + "`";
  }
  return {};
}

std::string ContextSyntaxError::debug() const {
  // Puts a backslash before quotes and backslashes and passes other characters through, so a"b
  // becomes "a\"b".
  auto quoted = [](const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
      if (c == '"' || c == '\\') out.push_back('\\');
      out.push_back(c);
    }
    return out + "\"";
  };
  switch (kind) {
    case Kind::InvalidIriRef:
      return "InvalidIriRef(" + quoted(text) + ")";
    case Kind::Unexpected:
      return std::string("Unexpected(") + kind_name(found) + ")";
    case Kind::InvalidDirection:
      return "InvalidDirection";
    case Kind::DuplicateKey:
      return "DuplicateKey";
    case Kind::InvalidTermDefinition:
      return "InvalidTermDefinition";
    case Kind::InvalidNestValue:
      return "InvalidNestValue(" + quoted(text) + ")";
  }
  return {};
}

// A syntax failure keeps its more exact code when it has one. A document that is no object, or has
// no "@context" or two of them, counts as an invalid remote context.
jsonld::ErrorCode ContextExtractionError::code() const {
  if (kind == Kind::ContextSyntax && syntax.code != jsonld::ErrorCode::None) return syntax.code;
  return jsonld::ErrorCode::InvalidRemoteContext;
}

std::string ContextExtractionError::display() const {
  switch (kind) {
    case Kind::ContextSyntax:
      return "JSON-LD context syntax error: " + syntax.display();
    case Kind::Unexpected:
      return std::string("unexpected ") + kind_name(found);
    case Kind::NoContext:
      return "missing `@context` entry";
    case Kind::DuplicateContext:
      return "duplicate `@context` entry";
  }
  return {};
}

namespace {

using Err = ContextSyntaxError;
using EK = ContextSyntaxError::Kind;
using Code = jsonld::ErrorCode;

Err unexpected(const Value& v, Code code) { return Err{EK::Unexpected, {}, v.kind(), code}; }
// Kind::Null just fills the `found` field, which the messages read for EK::Unexpected alone;
// failures of that kind are built by `unexpected`.
Err error(EK kind, Code code, std::string text = {}) {
  return Err{kind, std::move(text), Kind::Null, code};
}

// A failure inside an entry read as a whole: its code is the entry's.
template <class T>
Result<T, Err> as_code(Result<T, Err>&& read, Code code) {
  // Replaces the code and leaves kind and text, so the message still names the inner fault. A bad
  // "@container" deep in a scoped context is reported as InvalidScopedContext with the text of the
  // container failure.
  if (!read) {
    Err e = std::move(read).error();
    e.code = code;
    return make_err(std::move(e));
  }
  return std::move(read);
}

Result<ContextEntry, Err> read_entry(const Value& v, const SkippedKeys& skip = {});

// Three outcomes: a failure, an explicit null (an empty optional) and a text. Callers store the
// result in a second optional, which keeps "written as null" apart from "not written".
Result<std::optional<std::string>, Err> nullable_string(const Value& v, Code code) {
  if (v.is_null()) return std::optional<std::string>();
  if (!v.is_string()) return make_err(unexpected(v, code));
  return std::optional<std::string>(v.text());
}

// The match is exact, so "LTR" is refused. A wrong type and a wrong text differ in kind but share
// the code InvalidBaseDirection.
Result<std::optional<Direction>, Err> nullable_direction(const Value& v) {
  if (v.is_null()) return std::optional<Direction>();
  if (!v.is_string()) return make_err(unexpected(v, Code::InvalidBaseDirection));
  if (v.text() == "ltr") return std::optional<Direction>(Direction::Ltr);
  if (v.text() == "rtl") return std::optional<Direction>(Direction::Rtl);
  return make_err(error(EK::InvalidDirection, Code::InvalidBaseDirection));
}

Result<bool, Err> boolean(const Value& v, Code code) {
  if (!v.is_bool()) return make_err(unexpected(v, code));
  return v.as_bool();
}

Result<std::string, Err> string(const Value& v, Code code) {
  if (!v.is_string()) return make_err(unexpected(v, code));
  return v.text();
}

Result<std::string, Err> iri_ref(const Value& v, Code code) {
  if (!v.is_string()) return make_err(unexpected(v, code));
  if (!iri::is_valid_iri_reference(v.text()))
    return make_err(error(EK::InvalidIriRef, code, v.text()));
  return v.text();
}

// A text with a scheme is taken as absolute even where it is no well-formed
// IRI: what resolves against it and is no IRI is left out of the statements.
Result<std::string, Err> base_ref(const Value& v) {
  // "x:a b" has the scheme x and passes despite its space; "a b" has none and is refused by
  // `iri_ref`, which also turns away non-strings.
  if (v.is_string() && iri::has_scheme(v.text())) return v.text();
  return iri_ref(v, Code::InvalidBaseIri);
}

Result<ContainerKind, Err> container_kind(const Value& v) {
  if (!v.is_string()) return make_err(unexpected(v, Code::InvalidContainerMapping));
  auto k = container_kind_from_text(v.text());
  // An unknown name is a bad term definition by kind, while the code still points to the
  // container.
  if (!k) return make_err(error(EK::InvalidTermDefinition, Code::InvalidContainerMapping));
  return *k;
}

// `v` must be an object, which `read_binding` has checked. A key that is no keyword ends the read,
// so {"@id": "x", "note": 1} is refused as a whole and not read in part.
Result<ExpandedTermDefinition, Err> read_expanded(const Value& v) {
  ExpandedTermDefinition d;
  for (const auto& [key, value] : v.members()) {
    auto kw = keyword_from_str(key);
    if (!kw) return make_err(error(EK::InvalidTermDefinition, Code::InvalidTermDefinition));
    switch (*kw) {
      case Keyword::Id: {
        auto s = QUORV_TRY(nullable_string(value, Code::InvalidIriMapping));
        // `emplace` without arguments sets the outer optional and leaves the inner one empty: an
        // "@id" of null, as against no "@id". The same form is used for "@type", "@container" and
        // "@base".
        if (!s)
          d.id.emplace();
        else
          d.id.emplace(KeywordOrText{keyword_from_str(*s), *s});
        // The text is kept beside the keyword so that `binding_to_json` can write the entry back
        // as it was.
        break;
      }
      case Keyword::Type: {
        auto s = QUORV_TRY(nullable_string(value, Code::InvalidTypeMapping));
        if (!s) {
          d.type.emplace();
        } else {
          auto t = keyword_from_str(*s);
          // Four keywords stay keywords as a type mapping. Another one, such as "@set", loses its
          // keyword mark and is carried on as plain text.
          if (t && *t != Keyword::Id && *t != Keyword::Json && *t != Keyword::None &&
              *t != Keyword::Vocab)
            t.reset();
          d.type.emplace(KeywordOrText{t, *s});
        }
        break;
      }
      case Keyword::Context:
        // The caller's `skip` is not handed down, so it has no effect on keys inside a scoped
        // context. Holding the result by shared pointer lets copies of the definition share it.
        d.context = std::make_shared<const ContextValue>(
            QUORV_TRY(as_code(context_from_json(value), Code::InvalidScopedContext)));
        break;
      case Keyword::Reverse:
        d.reverse = QUORV_TRY(string(value, Code::InvalidIriMapping));
        break;
      case Keyword::Index:
        d.index = QUORV_TRY(string(value, Code::InvalidTermDefinition));
        break;
      case Keyword::Language:
        d.language = QUORV_TRY(nullable_string(value, Code::InvalidLanguageMapping));
        break;
      case Keyword::Direction:
        d.direction = QUORV_TRY(nullable_direction(value));
        break;
      case Keyword::Container: {
        // `single_container` remembers the spelling: "@set" and ["@set"] give the same kinds, and
        // this flag alone lets them be written back differently.
        if (value.is_null()) {
          d.container.emplace();
          d.single_container = false;
        } else if (value.is_array()) {
          std::vector<ContainerKind> kinds;
          for (const auto& item : value.items()) kinds.push_back(QUORV_TRY(container_kind(item)));
          // The kinds keep their written order. Whether they may be combined is not tested at this
          // step.
          d.container.emplace(std::move(kinds));
          d.single_container = false;
        } else {
          d.container.emplace(std::vector<ContainerKind>{QUORV_TRY(container_kind(value))});
          d.single_container = true;
        }
        break;
      }
      case Keyword::Nest: {
        auto s = QUORV_TRY(string(value, Code::InvalidNestValue));
        // "@nest" itself and ordinary text such as "labels" pass; any other keyword, such as
        // "@id", is refused.
        if (s != "@nest" && keyword_from_str(s))
          return make_err(error(EK::InvalidNestValue, Code::InvalidNestValue, s));
        d.nest = std::move(s);
        break;
      }
      case Keyword::Prefix:
        d.prefix = QUORV_TRY(boolean(value, Code::InvalidPrefixValue));
        break;
      case Keyword::Propagate:
        d.propagate = QUORV_TRY(boolean(value, Code::InvalidTermDefinition));
        break;
      case Keyword::Protected:
        d.is_protected = QUORV_TRY(boolean(value, Code::InvalidProtectedValue));
        break;
      // Reached by real keywords that have no place in a term definition, such as "@value". They
      // fail in the same way as an unknown key.
      default:
        return make_err(error(EK::InvalidTermDefinition, Code::InvalidTermDefinition));
    }
  }
  return d;
}

// Null gives the default binding, a string the short form and an object the full form. Strings are
// stored unchecked, since what they mean depends on terms that may stand elsewhere in the context.
Result<TermBinding, Err> read_binding(const Value& v) {
  TermBinding b;
  switch (v.kind()) {
    case Kind::Null:
      return b;
    case Kind::String:
      b.kind = TermBinding::Kind::Simple;
      b.simple = v.text();
      return b;
    case Kind::Object:
      b.kind = TermBinding::Kind::Expanded;
      b.expanded = std::make_shared<const ExpandedTermDefinition>(QUORV_TRY(read_expanded(v)));
      return b;
    default:
      return make_err(unexpected(v, Code::InvalidTermDefinition));
  }
}

// Every failure of the "@type" entry redefines a keyword.
Result<TypeEntry, Err> read_type_entry(const Value& v) {
  constexpr Code code = Code::KeywordRedefinition;
  if (!v.is_object()) return make_err(unexpected(v, code));
  bool container = false;
  TypeEntry t;
  for (const auto& [key, value] : v.members()) {
    // "@container" has to be the string "@set"; even the array ["@set"] is refused here, unlike in
    // an ordinary term definition.
    if (key == "@container") {
      if (!value.is_string()) return make_err(unexpected(value, code));
      if (value.text() != "@set") return make_err(error(EK::InvalidTermDefinition, code));
      if (container) return make_err(error(EK::DuplicateKey, code));
      container = true;
    } else if (key == "@protected") {
      bool b = QUORV_TRY(boolean(value, code));
      // Tests whether the optional is set, not its value, so a second "@protected" is caught even
      // when the first was false.
      if (t.is_protected) return make_err(error(EK::DuplicateKey, code));
      t.is_protected = b;
    } else {
      return make_err(error(EK::InvalidTermDefinition, code));
    }
  }
  // "@protected" may be left out but "@container" may not: {"@protected": true} alone is refused,
  // and so is an empty object.
  if (!container) return make_err(error(EK::InvalidTermDefinition, code));
  return t;
}

Result<ContextDefinition, Err> read_definition(const Value& v, const SkippedKeys& skip) {
  ContextDefinition d;
  for (const auto& [key, value] : v.members()) {
    // Stands before the value is looked at, so a skipped entry may hold a value that would
    // otherwise be refused. An empty `skip` leaves nothing out.
    if (skip && skip(key)) continue;
    auto kw = keyword_from_str(key);
    if (kw) {
      switch (*kw) {
        case Keyword::Base:
          if (value.is_null())
            d.base.emplace();
          else
            d.base.emplace(QUORV_TRY(base_ref(value)));
          // `continue` moves on to the next member of the context. The `break` of the default case
          // leaves just the switch, and the key is then read as a term.
          continue;
        case Keyword::Import:
          d.import = QUORV_TRY(iri_ref(value, Code::InvalidImportValue));
          continue;
        case Keyword::Language:
          d.language = QUORV_TRY(nullable_string(value, Code::InvalidDefaultLanguage));
          continue;
        case Keyword::Direction:
          d.direction = QUORV_TRY(nullable_direction(value));
          continue;
        case Keyword::Propagate:
          d.propagate = QUORV_TRY(boolean(value, Code::InvalidPropagateValue));
          continue;
        case Keyword::Protected:
          d.is_protected = QUORV_TRY(boolean(value, Code::InvalidProtectedValue));
          continue;
        case Keyword::Type:
          d.type = QUORV_TRY(read_type_entry(value));
          continue;
        case Keyword::Version:
          // The number is compared by its text, which avoids rounding questions with 1.1. The
          // string "1.1" is refused as being of the wrong type.
          if (!value.is_number()) return make_err(unexpected(value, Code::InvalidVersionValue));
          if (value.text() != "1.1")
            return make_err(error(EK::InvalidTermDefinition, Code::InvalidVersionValue));
          d.version = true;
          continue;
        case Keyword::Vocab:
          d.vocab = QUORV_TRY(nullable_string(value, Code::InvalidVocabMapping));
          continue;
        default:
          break;
      }
    }
    // A keyword read as a term is refused as a redefinition however it fails.
    TermBinding b = QUORV_TRY(kw ? as_code(read_binding(value), Code::KeywordRedefinition)
                                 : read_binding(value));
    // The value has been read by now, so when a repeated key also has a faulty value, the fault of
    // the value is the one reported.
    if (d.binding_index.count(key))
      return make_err(error(EK::DuplicateKey, Code::InvalidLocalContext));
    // Must come before the binding is appended, while the size is still the position the new one
    // will take: the third term gets 2. The index and the vector have to grow together or
    // `binding` returns the wrong term.
    d.binding_index.emplace(key, d.bindings.size());
    d.bindings.emplace_back(key, std::move(b));
  }
  return d;
}

// A null entry returns the default ContextEntry. A string may be a relative reference and is
// stored unresolved. An array inside the list of contexts reaches the default case and is refused,
// as lists do not nest.
Result<ContextEntry, Err> read_entry(const Value& v, const SkippedKeys& skip) {
  ContextEntry e;
  switch (v.kind()) {
    case Kind::Null:
      return e;
    case Kind::String:
      if (!iri::is_valid_iri_reference(v.text()))
        return make_err(error(EK::InvalidIriRef, Code::InvalidLocalContext, v.text()));
      e.kind = ContextEntry::Kind::IriRef;
      e.iri = v.text();
      return e;
    case Kind::Object:
      e.kind = ContextEntry::Kind::Definition;
      e.definition = std::make_shared<const ContextDefinition>(QUORV_TRY(read_definition(v, skip)));
      return e;
    default:
      return make_err(unexpected(v, Code::InvalidLocalContext));
  }
}

Value nullable_text(const std::optional<std::string>& s) { return s ? Value::string(*s) : Value(); }

// Writes what was present: an unset field leaves no key, and a field set to null is written as
// null. The definition does not record the order of its keys, so the source order is not restored.
// A binding of the expanded kind must have `expanded` set, as `read_binding` does.
Value binding_to_json(const TermBinding& b) {
  if (b.kind == TermBinding::Kind::Null) return Value();
  if (b.kind == TermBinding::Kind::Simple) return Value::string(b.simple);
  const ExpandedTermDefinition& d = *b.expanded;
  Value out = Value::object();
  if (d.id) out.insert_or_replace("@id", *d.id ? Value::string((*d.id)->text) : Value());
  if (d.type) out.insert_or_replace("@type", *d.type ? Value::string((*d.type)->text) : Value());
  if (d.context) out.insert_or_replace("@context", context_to_json(*d.context));
  if (d.reverse) out.insert_or_replace("@reverse", Value::string(*d.reverse));
  if (d.index) out.insert_or_replace("@index", Value::string(*d.index));
  if (d.language) out.insert_or_replace("@language", nullable_text(*d.language));
  if (d.direction)
    out.insert_or_replace(
        "@direction",
        *d.direction ? Value::string(std::string(direction_text(**d.direction))) : Value());
  if (d.container) {
    if (!*d.container) {
      out.insert_or_replace("@container", Value());
    } else if (d.single_container && (*d.container)->size() == 1) {
      out.insert_or_replace("@container",
                            Value::string(std::string(container_kind_text((**d.container)[0]))));
    } else {
      Value::Array kinds;
      for (auto k : **d.container)
        kinds.push_back(Value::string(std::string(container_kind_text(k))));
      out.insert_or_replace("@container", Value::array(std::move(kinds)));
    }
  }
  if (d.nest) out.insert_or_replace("@nest", Value::string(*d.nest));
  if (d.prefix) out.insert_or_replace("@prefix", Value::boolean(*d.prefix));
  if (d.propagate) out.insert_or_replace("@propagate", Value::boolean(*d.propagate));
  if (d.is_protected) out.insert_or_replace("@protected", Value::boolean(*d.is_protected));
  return out;
}

Value entry_to_json(const ContextEntry& e) {
  switch (e.kind) {
    case ContextEntry::Kind::Null:
      return Value();
    case ContextEntry::Kind::IriRef:
      return Value::string(e.iri);
    case ContextEntry::Kind::Definition:
      return context_definition_to_json(*e.definition);
  }
  return Value();
}

}  // namespace

// `is_list` keeps {...} and [{...}] apart although both give one entry. An empty array gives a
// list with no entries, while a value that is no array gives exactly one entry or an error.
Result<ContextValue, ContextSyntaxError> context_from_json(const Value& value,
                                                           const SkippedKeys& skip) {
  ContextValue out;
  if (value.is_array()) {
    out.is_list = true;
    for (const auto& item : value.items()) out.entries.push_back(QUORV_TRY(read_entry(item, skip)));
    return out;
  }
  out.entries.push_back(QUORV_TRY(read_entry(value, skip)));
  return out;
}

Result<ContextValue, ContextExtractionError> extract_context(const Value& document,
                                                             const SkippedKeys& skip) {
  using EE = ContextExtractionError;
  if (!document.is_object()) return make_err(EE{EE::Kind::Unexpected, {}, document.kind()});
  const Value* found = nullptr;
  // The loop goes on after the first match, because an object in this tree can hold a key twice
  // and a second "@context" has to be refused, not ignored.
  for (const auto& [k, v] : document.members()) {
    if (k != "@context") continue;
    if (found) return make_err(EE{EE::Kind::DuplicateContext});
    found = &v;
  }
  if (!found) return make_err(EE{EE::Kind::NoContext});
  auto parsed = context_from_json(*found, skip);
  // The syntax error is kept whole, so `code` and `display` can still report the exact cause.
  if (!parsed) return make_err(EE{EE::Kind::ContextSyntax, std::move(parsed).error()});
  return std::move(*parsed);
}

Value context_to_json(const ContextValue& value) {
  // Without the list flag the first entry stands for the whole value, and a value with no entries
  // is written as null.
  if (!value.is_list) return value.entries.empty() ? Value() : entry_to_json(value.entries[0]);
  Value::Array items;
  for (const auto& e : value.entries) items.push_back(entry_to_json(e));
  return Value::array(std::move(items));
}

// The opposite of `read_definition`: keywords that were set come first, then the terms in their
// stored order. Keys that were skipped on reading are not in `d` and so do not return.
Value context_definition_to_json(const ContextDefinition& d) {
  Value out = Value::object();
  if (d.base) out.insert_or_replace("@base", nullable_text(*d.base));
  if (d.import) out.insert_or_replace("@import", Value::string(*d.import));
  if (d.language) out.insert_or_replace("@language", nullable_text(*d.language));
  if (d.direction)
    out.insert_or_replace(
        "@direction",
        *d.direction ? Value::string(std::string(direction_text(**d.direction))) : Value());
  if (d.propagate) out.insert_or_replace("@propagate", Value::boolean(*d.propagate));
  if (d.is_protected) out.insert_or_replace("@protected", Value::boolean(*d.is_protected));
  if (d.type) {
    Value t = Value::object();
    // "@set" can be written as a constant because `read_type_entry` accepts no other container.
    // The version below is likewise kept as a flag, 1.1 being the one value that is read.
    t.insert_or_replace("@container", Value::string("@set"));
    if (d.type->is_protected)
      t.insert_or_replace("@protected", Value::boolean(*d.type->is_protected));
    out.insert_or_replace("@type", std::move(t));
  }
  if (d.version) out.insert_or_replace("@version", Value::number("1.1"));
  if (d.vocab) out.insert_or_replace("@vocab", nullable_text(*d.vocab));
  // Appended without looking for an existing key: `read_definition` refuses repeated terms, and
  // the keywords written above do not get into `bindings` there. Code that fills `bindings` by
  // other means must keep its keys unique as well.
  for (const auto& [key, b] : d.bindings) out.members().emplace_back(key, binding_to_json(b));
  return out;
}

}  // namespace quorv::jsonld_v2::syntax
