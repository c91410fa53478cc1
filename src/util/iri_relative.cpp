#include "util/iri_relative.hpp"

#include <optional>
#include <vector>

#include "util/iri.hpp"

namespace quorv::iri {
namespace {

std::vector<std::string_view> segments(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = path.empty() || path[0] != '/' ? 0 : 1;
  while (true) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) {
      out.push_back(path.substr(start));
      return out;
    }
    out.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
}

bool same(const std::optional<std::string_view>& a, const std::optional<std::string_view>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

// A first segment with a colon would read as a scheme (RFC 3986 section 4.2),
// one starting with "@" as a JSON-LD keyword ("@type" and "@ignoreMe" alike).
bool needs_dot_prefix(std::string_view reference) {
  std::size_t end = reference.find_first_of("/?#");
  std::string_view first = reference.substr(0, end);
  return first.find(':') != std::string_view::npos ||
         (!reference.empty() && (reference[0] == '/' || reference[0] == '@'));
}

std::string with_tail(std::string out, const IriParts& t) {
  if (t.query) {
    out.push_back('?');
    out.append(*t.query);
  }
  if (t.fragment) {
    out.push_back('#');
    out.append(*t.fragment);
  }
  return out;
}

std::string candidate(std::string_view base, std::string_view target) {
  IriParts b = split(base);
  IriParts t = split(target);
  if (!b.scheme || !t.scheme || *b.scheme != *t.scheme || !same(b.authority, t.authority))
    return std::string(target);
  std::string_view base_path = b.path.empty() && b.authority ? "/" : b.path;
  if (base_path.empty() || base_path[0] != '/' || t.path.empty() || t.path[0] != '/')
    return std::string(target);
  if (t.path == base_path && same(t.query, b.query)) {
    if (t.fragment) return "#" + std::string(*t.fragment);
  } else if (t.path == base_path && t.query) {
    return with_tail("", t);
  }
  // The folder a path resolves in: the base's path up to its last "/", its
  // dot segments removed (RFC 3986 sections 5.2.3 and 5.2.4).
  const std::string folder = remove_dot_segments(base_path.substr(0, base_path.rfind('/') + 1));
  std::vector<std::string_view> dir = segments(folder);
  dir.pop_back();  // empty: the folder ends with "/"
  std::vector<std::string_view> path = segments(t.path);
  std::size_t common = 0;
  while (common < dir.size() && common + 1 < path.size() && dir[common] == path[common]) ++common;
  std::string out;
  for (std::size_t i = common; i < dir.size(); ++i) out += "../";
  for (std::size_t i = common; i < path.size(); ++i) {
    if (i > common) out.push_back('/');
    out.append(path[i]);
  }
  if (out.empty() || needs_dot_prefix(out)) out.insert(0, "./");
  return with_tail(std::move(out), t);
}

}  // namespace

std::string relative_reference(std::string_view base, std::string_view target) {
  if (!is_valid_iri(base) || !is_valid_iri(target)) return std::string(target);
  std::string out = candidate(base, target);
  // Only a reference that leads back to the target is handed out.
  if (out != target && resolve(base, out) != target) return std::string(target);
  return out;
}

}  // namespace quorv::iri
