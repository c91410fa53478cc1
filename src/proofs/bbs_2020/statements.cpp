#include "proofs/bbs_2020/statements.hpp"

#include <algorithm>

namespace quorv::jsonld::signatures {
namespace {

bool label_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::vector<std::string> canonical_statements(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) out.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string blank_nodes_to_urn_bnid(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 16);
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '_' && i + 1 < s.size() && s[i + 1] == ':') {
      size_t j = i + 2;
      while (j < s.size() && label_char(s[j])) ++j;
      const bool ended = j == s.size() || s[j] == ' ' || s[j] == '\t' || s[j] == '\n';
      if (j > i + 2 && ended) {
        out += "<urn:bnid:";
        out.append(s.substr(i, j - i));
        out += '>';
        i = j;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

std::string urn_bnid_to_blank_nodes(std::string_view s) {
  // Each placeholder opening, taken leftmost first, drops its "<urn:bnid:" and
  // the first '>' after it; what the drops join may open another one. One pass
  // gives the same text: an opening is dropped at the moment it completes at the
  // end of the output, and a later '>' is dropped while openings wait for one.
  // An opening with no '>' left for it ends the rewriting, as it would have.
  static constexpr std::string_view kOpen = "<urn:bnid:_:c14n";
  constexpr size_t kPrefix = 10;  // "<urn:bnid:"
  size_t closes_left = static_cast<size_t>(std::count(s.begin(), s.end(), '>'));
  size_t waiting = 0;
  bool rewriting = true;
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '>') {
      --closes_left;
      if (waiting > 0) {
        --waiting;
        continue;
      }
    }
    out.push_back(c);
    while (rewriting && std::string_view(out).ends_with(kOpen)) {
      if (closes_left <= waiting) {
        rewriting = false;
        break;
      }
      out.erase(out.size() - kOpen.size(), kPrefix);
      ++waiting;
    }
  }
  return out;
}

}  // namespace quorv::jsonld::signatures
