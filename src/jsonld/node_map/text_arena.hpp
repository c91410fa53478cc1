#pragma once
// Copies of short texts that must stay in place while views point at them:
// laid end to end in chunks, so that keeping one rarely allocates.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace quorv::jsonld {

class TextArena {
 public:
  std::string_view keep(std::string_view text) {
    if (text.size() > room_) grow(text.size());
    char* at = cursor_;
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    cursor_ += text.size();
    room_ -= text.size();
    return {at, text.size()};
  }

 private:
  static constexpr std::size_t kChunk = 2048;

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

}  // namespace quorv::jsonld
