// Create Term Definition: one member of a local context into the active context.

#include <algorithm>
#include <array>
#include <memory>

#include "json/member.hpp"
#include "jsonld/context_limits.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/iri_expansion.hpp"
#include "util/unicode_case.hpp"

namespace quorv::jsonld {

using json::Json;

// Leaves the "term" key out when `term` is null, so a message only names the term where the caller
// asks for it.
Json syntax_details(std::string_view code, const Json& local, const std::string* term) {
  Json details = Json::object();
  details["code"] = code;
  details["context"] = local;
  if (term) details["term"] = *term;
  return details;
}

namespace {

bool ends_with_gen_delim(std::string_view s) {
  if (s.empty()) return false;
  switch (s.back()) {
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':
      return true;
    default:
      return false;
  }
}

bool contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// True while `local` has the term and its definition is not finished. A term still in progress
// (false in `defined`) counts too: the caller then calls create_term_definition again, which
// reports the cycle. With {"a": "b:x", "b": "a:y"}, defining a starts b, and b finds a marked
// false.
bool pending(const Json& local, std::string_view term, const DefinedMap& defined) {
  if (!json::member(local, term)) return false;
  auto it = defined.find(term);
  return it == defined.end() || !it->second;
}

// The members a term definition may have: the first five in any processing
// mode, the others from JSON-LD 1.1 on.
enum class DefinitionKey {
  // The enumerators index both kMemberNames and members_, so their order must match the names
  // exactly.
  Container,
  Id,
  Language,
  Reverse,
  Type,
  Context,
  Direction,
  Index,
  Nest,
  Prefix,
  Protected
};
constexpr std::array<std::string_view, 11> kMemberNames = {
    "@container", "@id",    "@language", "@reverse", "@type",     "@context",
    "@direction", "@index", "@nest",     "@prefix",  "@protected"};
// Cuts kMemberNames for 1.0 mode. A name moved across this border changes what 1.0 accepts.
constexpr std::size_t kMembersOf10 = 5;

// Holds the state of a single definition while it is put together. Most members are references to
// the caller's objects, so a builder must not outlive the call, and run() is meant to be called
// once on each.
class TermBuilder {
 public:
  TermBuilder(Context& active, const Json& local, const std::string& term, DefinedMap& defined,
              const ProcessingOptions& options, bool override_protected, const Json* entry)
      : active_(active),
        local_(local),
        term_(term),
        defined_(defined),
        options_(options),
        override_protected_(override_protected),
        entry_(entry) {}

  JsonLdResult<void> run();

 private:
  // The error name stays SyntaxError unless given; `code` is what tells one failure from another.
  // The whole local context goes into the details.
  Err<JsonLdError> fail(std::string message, std::string_view code, bool with_term = false,
                        ErrorName name = ErrorName::SyntaxError) const {
    return make_err(JsonLdError::build(std::move(message), name,
                                       syntax_details(code, local_, with_term ? &term_ : nullptr)));
  }
  // The entry's member `key`; a simple term has only "@id" (the entry itself).
  const Json* get(DefinitionKey key) const {
    if (simple_) return key == DefinitionKey::Id ? entry_ : nullptr;
    return members_[static_cast<std::size_t>(key)];
  }
  // Undoes the erase made in run() when the term turns out to be ignored, so that an earlier
  // mapping stays in force.
  void restore_previous() {
    if (had_previous_)
      active_.set_term(term_, previous_);
    else
      active_.erase_term(term_);
  }
  JsonLdResult<std::optional<std::string>> expand(std::string_view value) {
    return expand_iri_defining(active_, value, false, true, local_, defined_, options_);
  }

  JsonLdResult<bool> settle_iri();  // false: the term is ignored
  JsonLdResult<void> settle_type();
  JsonLdResult<void> settle_container();
  JsonLdResult<void> settle_rest();

  Context& active_;
  const Json& local_;
  const std::string& term_;
  DefinedMap& defined_;
  const ProcessingOptions& options_;
  bool override_protected_;

  const Json* entry_ = nullptr;
  // Valid only once run() has resolved entry_; get() depends on it and on members_, so neither may
  // be asked before that.
  bool simple_ = false;
  // The members of an entry that is an object, read once by key (kMemberNames order).
  std::array<const Json*, kMemberNames.size()> members_{};
  // Kept apart from previous_ because a term can be present with a null pointer, and restoring
  // must tell that from a term that was absent.
  bool had_previous_ = false;
  TermPtr previous_;
  TermDefinition def_;
};

// Settles the definition in a fixed order: mark the term as started, check its name, take out the
// old mapping, read the members, find the IRI, then the remaining members, and last compare with
// the old definition and store. An error return leaves the steps made so far in active_ and
// defined_.
JsonLdResult<void> TermBuilder::run() {
  // The mark false means started, true means finished. Finding true ends the call with success, so
  // callers may ask for the same term repeatedly; finding false means the definition has led back
  // to itself.
  if (auto [it, added] = defined_.emplace(term_, false); !added) {
    if (it->second) return {};
    return fail("Cyclical context definition detected.", "cyclic IRI mapping", true,
                ErrorName::CyclicalContext);
  }
  static const Json& kNull = *new Json();  // never destroyed: used during exit
  // An entry handed in by the caller wins over the one in local_. A term found in neither is
  // handled as if its value were null, which maps it to null in settle_iri.
  if (!entry_) entry_ = json::member(local_, term_);
  if (!entry_) entry_ = &kNull;
  const bool is_10 = active_.is_json_ld_10();

  // "@type" is the one keyword that may be defined, and only in 1.1 with a container of "@set".
  // {"@container": "@set", "@protected": true} passes; any further key, such as "@index", brings
  // back the keyword redefinition error.
  bool type_exception = false;
  if (term_ == "@type" && entry_->is_object()) {
    const Json* c = json::member(*entry_, "@container");
    if (c && c->is_string() && c->get_ref<const std::string&>() == "@set") {
      type_exception = !is_10;
      for (const auto& [key, _] : entry_->items())
        if (key != "@container" && key != "@id" && key != "@protected") type_exception = false;
    }
  }
  if (!type_exception) {
    if (is_keyword(term_))
      return fail("Invalid JSON-LD syntax; keywords cannot be overridden.", "keyword redefinition",
                  true);
    // A keyword-like term that is no keyword is ignored.
    if (has_keyword_form(term_)) return {};
    if (term_.empty())
      return fail("Invalid JSON-LD syntax; a term cannot be an empty string.",
                  "invalid term definition");
  }

  // The old mapping is removed before anything is expanded, so lookups made during this definition
  // cannot resolve through it. The pointer is copied first, since erasing may invalidate what find
  // returned.
  if (const TermPtr* prev = active_.mappings.find(term_)) {
    had_previous_ = true;
    previous_ = *prev;
    active_.erase_term(term_);
  }
  simple_ = entry_->is_string() || entry_->is_null();
  if (!simple_ && !entry_->is_object())
    return fail("Invalid JSON-LD syntax; @context term values must be strings or objects.",
                "invalid term definition");
  def_.is_protected = false;

  if (!simple_) {
    // Limiting the search to the allowed names makes 1.0 refuse the later members as unknown:
    // "@nest" ends with k == 5 there and fails, while 1.1 finds it at index 8.
    const std::size_t allowed = is_10 ? kMembersOf10 : kMemberNames.size();
    for (const auto& [key, value] : entry_->get_ref<const Json::object_t&>()) {
      std::size_t k = 0;
      while (k < allowed && kMemberNames[k] != key) ++k;
      if (k == allowed)
        return fail("Invalid JSON-LD syntax; a term definition must not contain " + key,
                    "invalid term definition");
      // Points into the entry, so the entry must stay unchanged until run() returns.
      members_[k] = &value;
    }
  }
  const Json* prot = get(DefinitionKey::Protected);
  if (prot && !prot->is_boolean())
    return fail("Invalid JSON-LD syntax; @protected value must be a boolean.",
                "invalid @protected value");
  std::size_t colon = term_.find(':');
  // A colon in first place does not count: "ex:a" and "ex:" give true, ":a" and "a" give false.
  def_.term_has_colon = colon != std::string::npos && colon > 0;

  // May define other terms of local_ on the way, through prefixes and references, so active_ and
  // defined_ can have grown when it returns.
  bool keep = QUORV_TRY(settle_iri());
  if (!keep) {
    restore_previous();
    return {};
  }

  // Protection, then the term counts as defined.
  bool protect = prot && prot->is_boolean() && prot->get<bool>();
  if (!protect) {
    // defined_ also carries the context-wide default, under the key "@protected". The term's own
    // value goes first: true protects in any case, false switches the default off, and only an
    // absent member takes the default.
    auto it = defined_.find("@protected");
    bool default_protected = it != defined_.end() && it->second;
    bool explicit_false = prot && prot->is_boolean() && !prot->get<bool>();
    protect = default_protected && !explicit_false;
  }
  if (protect) {
    active_.add_protected(term_);
    def_.is_protected = true;
  }
  // Set before the other members are settled, so a @type that refers to this very term no longer
  // counts as a cycle.
  defined_[term_] = true;

  // The order matters: the container step reads and may fill in def_.type, and the last step
  // checks @index against the container stored by then. All three build on the id and reverse flag
  // from settle_iri.
  QUORV_TRY_VOID(settle_type());
  QUORV_TRY_VOID(settle_container());
  QUORV_TRY_VOID(settle_rest());

  if (const std::string* id = def_.id_string(); id && (*id == "@context" || *id == "@preserve"))
    return fail("Invalid JSON-LD syntax; @context and @preserve cannot be aliased.",
                "invalid keyword alias");

  // A protected term may be defined again only with an equal definition. The flag is carried over
  // before comparing, so repeating the definition without "@protected" still passes, while another
  // IRI or container fails.
  if (previous_ && !override_protected_ && previous_->is_protected.value_or(false)) {
    if (active_.protected_terms) {
      active_.add_protected(term_);
      def_.is_protected = true;
    }
    if (!json::deep_equal(term_definition_to_json(*previous_), term_definition_to_json(def_)))
      return fail("Invalid JSON-LD syntax; tried to redefine a protected term.",
                  "protected term redefinition", true);
  }
  // The definition it had: the state stays the one it was (see rebase_unchanged).
  // It was built all the same, and counts as made.
  if (previous_ && same_definition(*previous_, def_)) {
    // Counts at least kDefinitionBytes, even where the old definition records a smaller size.
    if (!count_created(options_, std::max(previous_->bytes, kDefinitionBytes)))
      return make_err(created_overflow_error());
    active_.set_term(term_, previous_);
    return {};
  }
  // The size has to be taken here, because the next step moves def_ away.
  def_.bytes = definition_bytes(term_, def_);
  if (!count_created(options_, def_.bytes)) return make_err(created_overflow_error());
  active_.set_term(term_, active_.mappings.keep(std::move(def_)));
  return {};
}

// Finds the IRI from @reverse, from an @id that differs from the term, or from the term itself, in
// that order. It returns false only for keyword-like values, and run() then puts the old mapping
// back.
JsonLdResult<bool> TermBuilder::settle_iri() {
  if (const Json* rev = get(DefinitionKey::Reverse)) {
    if (get(DefinitionKey::Id))
      return fail("Invalid JSON-LD syntax; a @reverse term definition must not contain @id.",
                  "invalid reverse property");
    if (get(DefinitionKey::Nest))
      return fail("Invalid JSON-LD syntax; a @reverse term definition must not contain @nest.",
                  "invalid reverse property");
    if (!rev->is_string())
      return fail("Invalid JSON-LD syntax; a @context @reverse value must be a string.",
                  "invalid IRI mapping");
    const std::string& text = rev->get_ref<const std::string&>();
    // Stricter than the @id branch below, which lets real keywords through: here every value in
    // keyword form makes the term ignored.
    if (has_keyword_form(text)) return false;
    std::optional<std::string> r = QUORV_TRY(expand(text));
    if (!r || !has_absolute_iri_form(*r))
      return fail(
          "Invalid JSON-LD syntax; a @context @reverse value must be an absolute IRI or a blank "
          "node identifier.",
          "invalid IRI mapping");
    def_.id = std::move(*r);
    def_.reverse = true;
    return true;
  }

  const Json* id = get(DefinitionKey::Id);
  // Reached by a null entry, a null @id and a term missing from local_. The term is mapped to null
  // explicitly, so it does not fall through to the vocabulary mapping.
  if (id && id->is_null()) {
    def_.id = nullptr;
    return true;
  }
  if (id && !id->is_string())
    return fail(
        "Invalid JSON-LD syntax; a @context @id value must be an array of strings or a "
        "string.",
        "invalid IRI mapping");
  // An @id equal to the term is left to the derivation below. Expanding it here would find the
  // term itself marked as in progress, so {"name": "name"} would be reported as a cycle.
  if (id && id->get_ref<const std::string&>() != term_) {
    const std::string& v = id->get_ref<const std::string&>();
    // A keyword-like value that is no keyword: the term is ignored.
    if (has_keyword_form(v) && !is_keyword(v)) return false;
    std::optional<std::string> r = QUORV_TRY(expand(v));
    // Besides absolute IRIs and blank nodes, a result starting with "@" is accepted; this is how
    // keyword aliases such as "id": "@id" come about.
    if (!r || (!has_absolute_iri_form(*r) && !(!r->empty() && (*r)[0] == '@')))
      return fail(
          "Invalid JSON-LD syntax; a @context @id value must be an absolute IRI, a blank node "
          "identifier, or a keyword.",
          "invalid IRI mapping");
    // A term that looks like an IRI must expand to its own IRI mapping.
    std::size_t c = term_.find(':');
    // Needs text on both sides of the colon: "ex:a" qualifies, "ex:" does not.
    bool inner_colon = c != std::string::npos && c > 0 && c + 1 < term_.size();
    if (inner_colon || contains(term_, '/')) {
      defined_[term_] = true;
      std::optional<std::string> self =
          QUORV_TRY(expand_iri_defining(active_, term_, false, true, local_, defined_, options_));
      if (self != r)
        return fail("Invalid JSON-LD syntax; term in form of IRI must expand to definition.",
                    "invalid IRI mapping");
    }
    // Only a plain string entry becomes a prefix by its shape; an object entry needs an explicit
    // "@prefix". This reads the expanded IRI, so it must come before the move below.
    if (simple_ && !contains(term_, ':') && !contains(term_, '/'))
      def_.prefix = ends_with_gen_delim(*r) || r->substr(0, 2) == "_:";
    def_.id = std::move(*r);
    return true;
  }

  if (def_.term_has_colon) {
    std::size_t c = term_.find(':');
    std::string prefix = term_.substr(0, c);
    std::string_view suffix = std::string_view(term_).substr(c + 1);
    // The prefix has to be defined before it is looked up. No check for pending is needed, as a
    // finished prefix returns at once. Unlike expand_iri_defining, this passes the caller's
    // override flag on.
    if (json::member(local_, prefix))
      QUORV_TRY_VOID(
          create_term_definition(active_, local_, prefix, defined_, options_, override_protected_));
    const TermPtr* p = active_.mappings.find(prefix);
    if (p && *p) {
      if (const std::string* pid = (*p)->id_string()) def_.id = *pid + std::string(suffix);
    } else {
      def_.id = term_;
    }
  } else if (term_ == "@type") {
    def_.id = "@type";
  } else if (const std::string* vocab = active_.vocab_string()) {
    def_.id = *vocab + term_;
  } else {
    return fail("Invalid JSON-LD syntax; @context terms must define an @id.", "invalid IRI mapping",
                true);
  }
  return true;
}

// Tests for the keyword types twice, before and after expansion, because a term can be an alias:
// with "id" mapped to "@id", a @type of "id" is stored as "@id".
JsonLdResult<void> TermBuilder::settle_type() {
  const Json* type = get(DefinitionKey::Type);
  if (!type) return {};
  if (!type->is_string())
    return fail("Invalid JSON-LD syntax; an @context @type value must be a string.",
                "invalid type mapping");
  const std::string& text = type->get_ref<const std::string&>();
  auto keyword_type = [&](const std::string& t) -> JsonLdResult<bool> {
    if (t == "@id" || t == "@vocab") return true;
    // Fails instead of returning false in 1.0, so that the value is not expanded and judged as an
    // IRI.
    if (t == "@json" || t == "@none") {
      if (active_.is_json_ld_10())
        return fail("Invalid JSON-LD syntax; an @context @type value must not be \"" + t +
                        "\" in JSON-LD 1.0 mode.",
                    "invalid type mapping");
      return true;
    }
    return false;
  };
  if (QUORV_TRY(keyword_type(text))) {
    def_.type = text;
    return {};
  }
  std::optional<std::string> r = QUORV_TRY(expand(text));
  std::string expanded = r.value_or("");
  if (QUORV_TRY(keyword_type(expanded))) {
    def_.type = expanded;
    return {};
  }
  if (!has_absolute_iri_form(expanded))
    return fail("Invalid JSON-LD syntax; an @context @type value must be an absolute IRI.",
                "invalid type mapping");
  // Blank nodes have passed the form check above, which settle_iri also uses and where they are
  // welcome; for types they are refused separately.
  if (expanded.substr(0, 2) == "_:")
    return fail(
        "Invalid JSON-LD syntax; an @context @type value must be an IRI, not a blank node "
        "identifier.",
        "invalid type mapping");
  def_.type = std::move(expanded);
  return {};
}

// Collects the value into a list, checks it by the rules of the processing mode and then for
// reverse terms, and stores it only when all checks have passed.
JsonLdResult<void> TermBuilder::settle_container() {
  const Json* value = get(DefinitionKey::Container);
  // A reverse property may say it has no container.
  if (!value || (def_.reverse && value->is_null())) return {};
  std::vector<std::string> list;
  // Anything but keywords (a number, null, an object) is no container.
  bool only_strings = true;
  if (value->is_string()) {
    list.push_back(value->get<std::string>());
  } else if (value->is_array()) {
    for (const Json& item : *value) {
      if (item.is_string())
        list.push_back(item.get<std::string>());
      else
        only_strings = false;
    }
  } else {
    only_strings = false;
  }
  auto has = [&](std::string_view name) {
    for (const auto& e : list)
      if (e == name) return true;
    return false;
  };
  // The order carries meaning: 1.0 sees just the first four names.
  static constexpr std::array<std::string_view, 7> kValid = {
      "@list", "@set", "@index", "@language", "@graph", "@id", "@type"};
  const bool is_10 = active_.is_json_ld_10();
  const std::size_t allowed = is_10 ? 4 : 7;
  auto all_allowed = [&] {
    for (const auto& e : list) {
      bool ok = false;
      for (std::size_t k = 0; k < allowed; ++k) ok = ok || kValid[k] == e;
      if (!ok) return false;
    }
    return true;
  };
  const bool has_set = has("@set");
  bool acceptable;
  if (!is_10) {
    bool length_ok;
    // In 1.1, "@list" stands alone, "@graph" may be joined by @id, @index and @set, and any other
    // container may only be paired with "@set". So ["@index", "@set"] passes and ["@index",
    // "@language"] does not.
    if (has("@list")) {
      if (list.size() != 1)
        return fail(
            "Invalid JSON-LD syntax; @context @container with @list must have no other "
            "values",
            "invalid container mapping");
      length_ok = true;
    } else if (has("@graph")) {
      for (const auto& e : list)
        if (e != "@graph" && e != "@id" && e != "@index" && e != "@set")
          return fail(
              "Invalid JSON-LD syntax; @context @container with @graph must have no "
              "other values other than @id, @index, and @set",
              "invalid container mapping");
      length_ok = true;
    } else {
      length_ok = list.size() <= (has_set ? 2u : 1u);
    }
    if (has("@type")) {
      // A type container without a @type gets "@id" filled in, which changes the stored definition
      // as if the context had said so.
      if (!def_.type) def_.type = "@id";
      if (def_.type->is_string() && !def_.type_is("@id") && !def_.type_is("@vocab"))
        return fail("Invalid JSON-LD syntax; container: @type requires @type to be @id or @vocab.",
                    "invalid type mapping");
    }
    acceptable = length_ok && all_allowed();
  } else {
    // 1.0 takes a bare string only: ["@set"] is refused here though 1.1 accepts it.
    acceptable = !value->is_array() && list.size() <= 1 && all_allowed();
  }
  if (has_set && has("@list")) acceptable = false;
  if (!only_strings) acceptable = false;
  if (!acceptable) {
    std::string names = "@list, @set, @index, @language";
    if (!is_10) names += ", @graph, @id, @type";
    return fail(
        "Invalid JSON-LD syntax; @context @container value must be one of the following: " + names,
        "invalid container mapping");
  }
  if (def_.reverse)
    for (const auto& e : list)
      if (e != "@index" && e != "@set")
        return fail(
            "Invalid JSON-LD syntax; @context @container value for a @reverse type "
            "definition must be @index or @set.",
            "invalid reverse property");
  // A list of one is stored as a bare string, so "@set" and ["@set"] lead to equal definitions. An
  // empty array, which passes in 1.1, stores no container.
  if (list.size() == 1) {
    def_.container = list[0];
  } else if (list.size() > 1) {
    Json arr = Json::array();
    for (auto& e : list) arr.push_back(std::move(e));
    def_.container = std::move(arr);
  }
  return {};
}

JsonLdResult<void> TermBuilder::settle_rest() {
  if (const Json* index = get(DefinitionKey::Index)) {
    std::string shown = json::to_string(*index);
    if (!def_.has_container("@index"))
      return fail("Invalid JSON-LD syntax; @index without @index in @container: \"" + shown +
                      "\" on term \"" + term_ + "\".",
                  "invalid term definition");
    // An empty string passes this test; only a leading "@" or a value that is no string is
    // refused.
    if (!index->is_string() || (!index->get_ref<const std::string&>().empty() &&
                                index->get_ref<const std::string&>()[0] == '@'))
      return fail("Invalid JSON-LD syntax; @index must expand to an IRI: \"" + shown +
                      "\" on term \"" + term_ + "\".",
                  "invalid term definition");
    def_.index = index->get<std::string>();
  }
  // Stored as it stands; nothing here processes or checks the scoped context.
  if (const Json* context = get(DefinitionKey::Context)) def_.context = *context;
  // @type takes precedence: next to it a @language is skipped without its value being checked.
  if (const Json* language = get(DefinitionKey::Language); language && !get(DefinitionKey::Type)) {
    if (language->is_string()) {
      // Lower case makes tags comparable, so "EN-us" is stored as "en-us". The null stored below
      // says "no language", which differs from leaving the member unset.
      def_.language = unicode::to_lower(language->get_ref<const std::string&>());
    } else if (language->is_null()) {
      def_.language = nullptr;
    } else {
      return fail("Invalid JSON-LD syntax; @context @language value must be a string or null.",
                  "invalid language mapping");
    }
  }
  // Cannot clash with the prefix guessed in settle_iri, since that is for plain string entries and
  // get() finds no "@prefix" in those.
  if (const Json* prefix = get(DefinitionKey::Prefix)) {
    if (contains(term_, ':') || contains(term_, '/'))
      return fail("Invalid JSON-LD syntax; @context @prefix used on a compact IRI term",
                  "invalid term definition");
    if (const std::string* id = def_.id_string(); id && !id->empty() && (*id)[0] == '@')
      return fail("Invalid JSON-LD syntax; keywords may not be used as prefixes",
                  "invalid term definition");
    if (!prefix->is_boolean())
      return fail("Invalid JSON-LD syntax; @context value for @prefix must be boolean",
                  "invalid @prefix value");
    def_.prefix = prefix->get<bool>();
  }
  // A null direction is stored, not dropped: it keeps the term from falling back on the context's
  // default direction.
  if (const Json* direction = get(DefinitionKey::Direction)) {
    bool ok = direction->is_null() ||
              (direction->is_string() && (direction->get_ref<const std::string&>() == "ltr" ||
                                          direction->get_ref<const std::string&>() == "rtl"));
    if (!ok)
      return fail("Invalid JSON-LD syntax; @direction value must be null, \"ltr\", or \"rtl\".",
                  "invalid base direction");
    def_.direction = *direction;
  }
  if (const Json* nest = get(DefinitionKey::Nest)) {
    bool ok = false;
    if (nest->is_string()) {
      const std::string& n = nest->get_ref<const std::string&>();
      ok = n.empty() || n == "@nest" || n[0] != '@';
    }
    if (!ok)
      return fail(
          "Invalid JSON-LD syntax; @context @nest value must be a string which is not a "
          "keyword other than @nest.",
          "invalid @nest value");
    def_.nest = nest->get<std::string>();
  }
  return {};
}

}  // namespace

JsonLdResult<void> create_term_definition(Context& active, const Json& local,
                                          const std::string& term, DefinedMap& defined,
                                          const ProcessingOptions& options, bool override_protected,
                                          const Json* entry) {
  return TermBuilder(active, local, term, defined, options, override_protected, entry).run();
}

// Expands a value while the local context is still being worked in: terms and prefixes it depends
// on are defined first. Together with create_term_definition this forms a recursion that ends
// through the marks in `defined`. An empty result means the value has no IRI.
JsonLdResult<std::optional<std::string>> expand_iri_defining(Context& active,
                                                             std::string_view value,
                                                             bool document_relative, bool vocab,
                                                             const Json& local, DefinedMap& defined,
                                                             const ProcessingOptions& options) {
  using Out = std::optional<std::string>;
  if (!value.empty() && value[0] == '@') {
    if (is_keyword(value)) return Out(std::string(value));
    if (has_keyword_form(value)) return Out();
  }
  // Must come before the lookup, which would otherwise miss the new definition or see an outdated
  // one. Definitions started from here never override protected terms.
  if (pending(local, value, defined))
    QUORV_TRY_VOID(
        create_term_definition(active, local, std::string(value), defined, options, false));
  Out out;
  // A hit is final whatever `out` holds, so the prefix rules below are not tried.
  if (lookup_term_iri(active, value, vocab, out)) return out;
  std::size_t colon = value.find(':');
  if (colon != std::string_view::npos && colon > 0) {
    std::string_view prefix = value.substr(0, colon);
    std::string_view suffix = value.substr(colon + 1);
    if (prefix != "_" && suffix.substr(0, 2) != "//" && pending(local, prefix, defined))
      QUORV_TRY_VOID(
          create_term_definition(active, local, std::string(prefix), defined, options, false));
  }
  return expand_iri_tail(active, value, document_relative, vocab);
}

}  // namespace quorv::jsonld
