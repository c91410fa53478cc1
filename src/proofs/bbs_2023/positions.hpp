#pragma once
// Marks on positions of a document, named by their JSON pointer segments: a
// tree that holds the marked positions and the way to them, each segment
// once, so that its size follows the document's, however deep the marks.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorv::bbs_2023 {

// A segment below a numbered parent: the key of an index over a tree whose
// nodes keep their segments in place.
struct SegmentKey {
  size_t parent;
  std::string_view segment;
  bool operator==(const SegmentKey&) const = default;
};
struct SegmentKeyHash {
  size_t operator()(const SegmentKey& k) const {
    return std::hash<std::string_view>{}(k.segment) ^ (k.parent * 0x9e3779b97f4a7c15ULL);
  }
};

class Positions {
 public:
  static constexpr size_t kRoot = 0;
  static constexpr size_t kNone = SIZE_MAX;
  struct Marks {
    bool list = false;                 // the value there expands to a JSON-LD list
    std::vector<std::string> aliases;  // its keys that alias "@id" or "@type"
  };

  Positions() { nodes_.emplace_back(); }
  Positions(Positions&&) = default;
  Positions& operator=(Positions&&) = default;
  // The index views the segments: a copy would view the original's.
  Positions(const Positions&) = delete;
  Positions& operator=(const Positions&) = delete;

  // The position below `parent` at `segment` (unescaped), added when new.
  size_t child(size_t parent, std::string_view segment);
  // That position, or kNone (also when `parent` is kNone).
  size_t find(size_t parent, std::string_view segment) const;
  Marks& marks(size_t at) { return nodes_[at].marks; }
  // The marks at `at`, or null for kNone.
  const Marks* marks(size_t at) const { return at == kNone ? nullptr : &nodes_[at].marks; }

 private:
  struct Node {
    std::string segment;
    Marks marks;
  };
  using Key = SegmentKey;
  std::deque<Node> nodes_;  // segments stay in place for the index to view
  std::unordered_map<Key, size_t, SegmentKeyHash> index_;
};

}  // namespace quorv::bbs_2023
