/*
 * Hashes a blank node by way of the nodes it shares quads with, descending into those that have no
 * label yet. Each open invocation is a Frame on an explicit stack, and the loop in
 * hash_n_degree_quads moves the top frame from step to step. enter groups the related nodes by
 * hash; for each group the least path over its members' orderings is sought, and the issuer
 * belonging to that path carries on into the next group. A finished frame hands its hash and
 * issuer to its parent. Budgets and cached hashes live in RunState and are shared between calls.
 */
#include "rdf/rdfc/hash_n_degree.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "rdf/rdfc/permuter.hpp"

namespace quorv::rdf::rdfc {

namespace {

// Related nodes with the same hash. A node is entered once per quad position that yields the hash,
// so members can repeat.
struct Group {
  std::string hash;
  std::vector<std::uint32_t> members;
};

enum class Step { NextGroup, NextOrdering, Recurse, AfterChild };

// Labels held by the issuers of all open invocations, counted at entry. Deep
// chains of look-alike nodes make this grow with the square of the depth; a
// dataset that reaches the bound could not finish in any useful time anyway.
constexpr std::size_t kMaxHeldLabels = std::size_t{1} << 24;

// One invocation. Invocations form an explicit stack instead of C++ recursion.
struct Frame {
  std::uint32_t node = 0;
  PathIssuer issuer;
  std::size_t entry_size = 0;  // issuer size at entry, for the held-labels bound
  std::vector<Group> groups;
  std::size_t group = 0;
  std::string data;  // what is hashed at the end: related hash, chosen path, ...
  Step step = Step::NextGroup;

  std::string chosen_path;
  // The labels as they stood when chosen_path was completed; the two must change together.
  std::optional<PathIssuer> chosen_issuer;
  std::optional<Permuter> permuter;

  std::vector<std::uint32_t> ordering;
  // Working copy for one ordering, so that an abandoned ordering leaves issuer untouched.
  PathIssuer issuer_copy;
  std::string path;
  // Nodes first labelled by this ordering, in order of issue; each is descended into.
  std::vector<std::uint32_t> recursion;
  std::size_t next_recursion = 0;
};

void append_number(std::string& out, std::size_t n) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  // Digits are filled in from the end of the buffer; testing after the first round makes 0 come
  // out as "0".
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  out.append(p, static_cast<std::size_t>(end - p));
}

// "_:c14nN" for a canonically labelled node, else "_:bN" from the issuer.
void append_identifier(const RunState& st, std::string& out, std::uint32_t node,
                       std::size_t issued_index) {
  out += "_:";
  if (st.has_canonical[node]) {
    out += st.canonical[node];
  } else {
    out += 'b';
    append_number(out, issued_index);
  }
}

JsonLdResult<void> hash_related(RunState& st, std::uint32_t related, std::uint32_t quad,
                                const PathIssuer& issuer, char position, std::string& input,
                                std::string& out) {
  input.clear();
  input += position;
  // The hashed text is position, predicate, identifier, as in "s<p>_:c14n0"; for a graph name the
  // predicate is left out, as in "g_:b2". A blank predicate is therefore an error only for subject
  // and object.
  if (position != 'g') {
    if (st.index.quads()[quad].blank[kPredicate] != kNoBlank) {
      return make_err(JsonLdError::create("Predicate must be NamedNode in this context", ""));
    }
    input += '<';
    input += st.index.predicate_value(quad);
    input += '>';
  }
  // A canonical label wins over a temporary one, and the first-degree hash stands in when there is
  // neither.
  if (st.has_canonical[related]) {
    input += "_:";
    input += st.canonical[related];
  } else if (long at = issuer.find(related); at >= 0) {
    input += "_:b";
    append_number(input, static_cast<std::size_t>(at));
  } else {
    input += st.first_degree[related];
  }
  st.hasher.hash_hex(input, out);
  return {};
}

// (1 + lookups) x (1 + issuer labels), saturating.
std::uint64_t work_units(std::size_t lookups, std::size_t labels) {
  const std::uint64_t a = std::uint64_t{lookups} + 1;
  const std::uint64_t b = std::uint64_t{labels} + 1;
  // Dividing finds an overflow before it happens. 3 lookups and 4 labels cost 4 x 5 = 20 units.
  return a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

JsonLdResult<std::unique_ptr<Frame>> enter(RunState& st, std::uint32_t node, PathIssuer issuer,
                                           std::string& scratch) {
  // One deep iteration is paid per invocation, the outermost included, so a limit of 0 refuses the
  // first call.
  if (st.remaining == 0) return make_err(work_limit_error(st.limit));
  --st.remaining;
  if (node >= st.index.node_count() || !st.index.registered(node)) {
    return make_err(
        JsonLdError::create("Blank node info missing in create_hash_to_related", "Error"));
  }
  const std::size_t degree =
      static_cast<std::size_t>(st.index.occurrences_end(node) - st.index.occurrences_begin(node));
  // Paid before the lookups are made: each occurrence checks up to three positions against the
  // issuer.
  if (!st.spend(work_units(3 * degree, issuer.order.size()))) {
    return make_err(work_limit_error(st.limit));
  }
  auto frame = std::make_unique<Frame>();
  frame->node = node;
  frame->issuer = std::move(issuer);

  std::vector<std::pair<std::string, std::uint32_t>> related;
  static constexpr std::pair<int, char> kPositions[] = {
      {kSubject, 's'}, {kObject, 'o'}, {kGraph, 'g'}};
  for (const std::uint32_t* it = st.index.occurrences_begin(node);
       it != st.index.occurrences_end(node); ++it) {
    const IndexedQuad& q = st.index.quads()[*it];
    for (auto [position, letter] : kPositions) {
      std::uint32_t other = q.blank[position];
      if (other == kNoBlank || other == node) continue;
      std::string hash;
      bool labelled = st.has_canonical[other] || frame->issuer.find(other) >= 0;
      // Without a label the hash depends only on quad, position and first-degree hash, so it can
      // be reused between calls; quad 5 as object has slot 5 * 4 + 2 = 22. A labelled node's hash
      // varies with the issuer and is not cached.
      std::string* cached =
          labelled ? nullptr : &st.unlabelled_related[std::size_t{*it} * 4 + position];
      if (cached != nullptr && !cached->empty()) {
        hash = *cached;
      } else {
        QUORV_TRY_VOID(hash_related(st, other, *it, frame->issuer, letter, scratch, hash));
        if (cached != nullptr) *cached = hash;
      }
      related.emplace_back(std::move(hash), other);
    }
  }
  // Brings equal hashes together for the grouping below and fixes the order in which groups enter
  // the final hash.
  std::stable_sort(related.begin(), related.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [hash, other] : related) {
    if (frame->groups.empty() || frame->groups.back().hash != hash) {
      frame->groups.push_back(Group{std::move(hash), {}});
    }
    frame->groups.back().members.push_back(other);
  }
  return frame;
}

bool pruned(const Frame& f) {
  // A path only grows at its end, so one that already compares greater cannot become the least. An
  // empty chosen_path means that no ordering has been completed yet.
  return !f.chosen_path.empty() && f.path.size() >= f.chosen_path.size() && f.path > f.chosen_path;
}

// When every member of a group of distinct nodes already has a label, no
// ordering recurses and all leave the issuer as it is: the least path is the
// least concatenation of the members' identifiers, found by sorting instead
// of walking all n! orderings.
bool settle_labelled_group(const RunState& st, Frame& f, const Group& g) {
  std::vector<std::string> ids;
  ids.reserve(g.members.size());
  std::vector<std::uint32_t> sorted = g.members;
  std::sort(sorted.begin(), sorted.end());
  // Repeated members are left to the permuter.
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  for (std::uint32_t m : g.members) {
    long at = st.has_canonical[m] ? 0 : f.issuer.find(m);
    // This member would need a descent. Nothing has been added to f.data yet, so the caller can go
    // on with the orderings.
    if (at < 0) return false;
    std::string id;
    append_identifier(st, id, m, static_cast<std::size_t>(at));
    ids.push_back(std::move(id));
  }
  std::sort(ids.begin(), ids.end(),
            [](const std::string& a, const std::string& b) { return a + b < b + a; });
  for (const std::string& id : ids) f.data += id;
  return true;
}

}  // namespace

// The caller issues a label to the node itself beforehand. The returned issuer lists the labelled
// nodes in order of issue, which the canonicalizer follows when it gives out canonical labels.
JsonLdResult<NDegreeResult> hash_n_degree_quads(RunState& st, std::uint32_t node,
                                                PathIssuer issuer) {
  std::string scratch;
  std::vector<std::unique_ptr<Frame>> stack;
  stack.push_back(QUORV_TRY(enter(st, node, std::move(issuer), scratch)));
  std::size_t held = stack.back()->issuer.order.size();
  std::optional<NDegreeResult> returned;

  for (;;) {
    // The stack holds pointers, so this reference stays valid when a push below makes the vector
    // grow.
    Frame& f = *stack.back();
    switch (f.step) {
      case Step::NextGroup: {
        if (f.group == f.groups.size()) {
          NDegreeResult result;
          st.hasher.hash_hex(f.data, result.hash);
          result.issuer = std::move(f.issuer);
          held -= f.entry_size;
          // Destroys f, so hash and issuer are taken out first and f is not touched afterwards.
          stack.pop_back();
          if (stack.empty()) return result;
          returned = std::move(result);
          break;
        }
        const Group& g = f.groups[f.group];
        if (!st.spend(work_units(g.members.size(), f.issuer.order.size()))) {
          return make_err(work_limit_error(st.limit));
        }
        f.data += g.hash;
        if (settle_labelled_group(st, f, g)) {
          ++f.group;
          break;
        }
        f.chosen_path.clear();
        f.chosen_issuer.reset();
        f.permuter.emplace(g.members);
        f.step = Step::NextOrdering;
        break;
      }
      case Step::NextOrdering: {
        if (!f.permuter->has_next()) {
          f.data += f.chosen_path;
          // Labels issued along the least path stay in force for the groups that follow.
          if (f.chosen_issuer) f.issuer = std::move(*f.chosen_issuer);
          ++f.group;
          f.step = Step::NextGroup;
          break;
        }
        if (st.orderings_left == 0) return make_err(work_limit_error(st.limit));
        --st.orderings_left;
        f.permuter->next(f.ordering);
        if (!st.spend(work_units(f.ordering.size(), f.issuer.order.size()))) {
          return make_err(work_limit_error(st.limit));
        }
        f.issuer_copy = f.issuer;
        f.path.clear();
        f.recursion.clear();
        bool skip = false;
        for (std::uint32_t related : f.ordering) {
          std::size_t at = 0;
          if (!st.has_canonical[related]) {
            long found = f.issuer_copy.find(related);
            if (found < 0) {
              f.recursion.push_back(related);
              at = f.issuer_copy.issue(related);
            } else {
              at = static_cast<std::size_t>(found);
            }
          }
          append_identifier(st, f.path, related, at);
          if (pruned(f)) {
            skip = true;
            break;
          }
        }
        // Leaves the switch with the step still at NextOrdering, so the next round tries another
        // ordering.
        if (skip) break;
        f.next_recursion = 0;
        f.step = Step::Recurse;
        break;
      }
      case Step::Recurse: {
        if (f.next_recursion == f.recursion.size()) {
          // On a tie the earlier ordering and its issuer are kept.
          if (f.chosen_path.empty() || f.path < f.chosen_path) {
            f.chosen_path = f.path;
            f.chosen_issuer = f.issuer_copy;
          }
          f.step = Step::NextOrdering;
          break;
        }
        f.step = Step::AfterChild;
        std::uint32_t related = f.recursion[f.next_recursion];
        // Counted before the child is opened; the child gives back the same number through
        // entry_size when it ends.
        held += f.issuer_copy.order.size();
        if (held > kMaxHeldLabels) return make_err(work_limit_error(st.limit));
        stack.push_back(QUORV_TRY(enter(st, related, f.issuer_copy, scratch)));
        stack.back()->entry_size = f.issuer_copy.order.size();
        break;
      }
      case Step::AfterChild: {
        std::uint32_t related = f.recursion[f.next_recursion];
        // The label was already written when the ordering was walked; here it comes again with the
        // child's hash, as "_:b1<hash>".
        append_identifier(st, f.path, related,
                          static_cast<std::size_t>(f.issuer_copy.find(related)));
        f.path += '<';
        f.path += returned->hash;
        f.path += '>';
        // Takes over the labels the child issued, so that later descents of this ordering see
        // them.
        f.issuer_copy = std::move(returned->issuer);
        returned.reset();
        if (pruned(f)) {
          // The remaining descents of this ordering are dropped; the next one starts from a fresh
          // copy of the issuer.
          f.step = Step::NextOrdering;
        } else {
          ++f.next_recursion;
          f.step = Step::Recurse;
        }
        break;
      }
    }
  }
}

}  // namespace quorv::rdf::rdfc
