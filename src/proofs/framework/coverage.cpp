/*
 * Expands a document while noting the first place where content would be lost, and canonicalizes
 * the expanded value only if there was none. The observer mirrors the expansion's walk as a stack
 * of keys and indexes, so enter and leave must stay balanced for its pointers to be right. A
 * report during the walk freezes the current stack into text, which uncovered_error later turns
 * into the error that stops canonize_covered.
 */
#include "proofs/framework/coverage.hpp"

#include <utility>

#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"

namespace quorv::jsonld::signatures {
namespace {

// RFC 6901: "~" as "~0", "/" as "~1".
void append_token(std::string& out, std::string_view token) {
  // Each token brings its own slash, so an empty path gives an empty pointer. The key "a/b~c"
  // becomes "/a~1b~0c"; going character by character keeps the "~" of a fresh "~1" from being
  // escaped again.
  out += '/';
  for (char c : token) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
}

bool is_c14n_label(std::string_view id) {
  constexpr std::string_view kLabel = "_:c14n";
  // At least one digit must follow the prefix: "_:c14n0" passes, while "_:c14n" alone and "_:b0"
  // do not.
  if (id.size() <= kLabel.size() || id.substr(0, kLabel.size()) != kLabel) return false;
  for (char c : id.substr(kLabel.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

// Blank node identifiers "_:c14n<N>" of an expanded document become their
// placeholder IRIs, which the statements turn back into the same labels.
void placeholders_for_labels(json::Json& value) {
  if (value.is_array()) {
    for (auto& item : value) placeholders_for_labels(item);
    return;
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    json::Json& member = it.value();
    // A literal's text may look like a label, but it is data and must stay as written.
    if (it.key() == "@value") continue;
    // "_:c14n3" becomes "urn:bnid:_:c14n3". As an IRI it is not relabelled by canonicalization, as
    // a blank node would be.
    if ((it.key() == "@id" || it.key() == "@type") && member.is_string()) {
      if (is_c14n_label(member.get_ref<const std::string&>()))
        member = "urn:bnid:" + member.get<std::string>();
      continue;
    }
    // Strings in a type array need this branch, since the recursive call leaves a bare string
    // unchanged.
    if (it.key() == "@type" && member.is_array()) {
      for (auto& t : member)
        if (t.is_string() && is_c14n_label(t.get_ref<const std::string&>()))
          t = "urn:bnid:" + t.get<std::string>();
      continue;
    }
    placeholders_for_labels(member);
  }
}

}  // namespace

// With steps "items" and 2 and the last key "name", the result is the prefix followed by
// "/items/2/name".
std::string CoverageObserver::pointer(const std::string* last_key) const {
  std::string out = prefix_;
  for (const Step& step : path_) {
    if (step.key)
      append_token(out, *step.key);
    else
      append_token(out, std::to_string(step.index));
  }
  if (last_key) append_token(out, *last_key);
  return out;
}

void CoverageObserver::dropped(const std::string& key) {
  // The text is built at once because the steps only point at keys owned by the walk, and the
  // stack changes as it goes on. Later reports are ignored.
  if (!first_) first_ = pointer(&key);
}

void CoverageObserver::unconverted() {
  // The stack already leads to the value itself, so no further key is added.
  if (!first_) first_ = pointer(nullptr);
}

std::optional<SignatureError> uncovered_error(const CoverageObserver& observer) {
  if (!observer.uncovered()) return std::nullopt;
  return SignatureError(SignatureError::Kind::UncoveredContent, *observer.uncovered());
}

SigResult<std::string> canonize_covered(const json::Json& document, Session& session,
                                        const CanonizeCovered& how) {
  CoverageObserver observer(how.path_prefix);
  auto expanded = operations::expand_observed(document, {}, session, observer);
  // A failed expansion is reported as such, even if a member had been dropped before it failed.
  if (!expanded) return make_err(SignatureError(std::move(expanded).error().error));
  if (auto uncovered = uncovered_error(observer)) return make_err(std::move(*uncovered));
  // This works on the expanded form, where identifiers stand under "@id" and "@type"; in the
  // original document an alias such as "id" would be missed.
  if (how.keep_c14n_labels) placeholders_for_labels(*expanded);
  JsonLdOptions options;
  options.canonicalizer["algorithm"] = "RDFC-1.0";
  options.canonicalizer["format"] = "application/n-quads";
  // The input is already expanded, so both levels of options are told to take it as it is.
  options.canonicalizer["skipExpansion"] = true;
  options.format = "application/n-quads";
  options.skip_expansion = true;
  auto text = operations::canonize(std::move(*expanded), options, session, Engine::First);
  if (!text) return make_err(SignatureError(std::move(text).error().error));
  return std::move(text).value();
}

}  // namespace quorv::jsonld::signatures
