#include "jsonld/signatures/bbs/statements.hpp"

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
  // Each step replaces the first placeholder of the whole text. Labels start with
  // "_", which only the "_" of "<urn:bnid:_:c14n" can match, so after a
  // replacement at `at` no placeholder can start before at - 10: the search
  // resumes there instead of at the beginning.
  static constexpr std::string_view kOpen = "<urn:bnid:_:c14n";
  constexpr size_t kPrefix = 10;  // "<urn:bnid:"
  std::string t(s);
  size_t from = 0;
  while (true) {
    size_t at = t.find(kOpen, from);
    if (at == std::string::npos) break;
    size_t close = t.find('>', at);
    if (close == std::string::npos) break;
    t.erase(close, 1);
    t.erase(at, kPrefix);
    from = at >= kPrefix ? at - kPrefix : 0;
  }
  return t;
}

}  // namespace quorv::jsonld::signatures
