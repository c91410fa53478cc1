#pragma once
// Copies of short texts that must stay in place while views point at them:
// laid end to end in chunks, so that keeping one rarely allocates. Chunks
// stay under the allocator's large-request size, which would make it
// consolidate its free lists on every call.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace quorv::rdf {

class TextArena {
 public:
  std::string_view keep(std::string_view text) {
    char* at = allocate(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
  }

  // Room for `size` bytes that stay in place, for the caller to fill.
  char* allocate(std::size_t size) {
    if (size > room_) grow(size);
    char* at = cursor_;
    cursor_ += size;
    room_ -= size;
    return at;
  }

 private:
  static constexpr std::size_t kChunk = 960;

  void grow(std::size_t need) {
    const std::size_t size = std::max(kChunk, need);
    chunks_.push_back(std::make_unique<char[]>(size));
    cursor_ = chunks_.back().get();
    room_ = size;
  }

  std::vector<std::unique_ptr<char[]>> chunks_;
  char* cursor_ = nullptr;
  std::size_t room_ = 0;
};

}  // namespace quorv::rdf
