#pragma once
// Stack-like memory for short-lived working lists: a scope gives back
// everything taken inside it, so a run needs only as much as its deepest
// nesting holds at once, not the sum of all its lists.
//
// A list taken before a scope opened must not grow inside that scope.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

namespace quorv::jsonld_v2::expansion {

class ScratchArena final : public std::pmr::memory_resource {
 public:
  struct Mark {
    std::size_t block;
    std::size_t used;
  };

  ScratchArena() = default;
  ScratchArena(const ScratchArena&) = delete;
  ScratchArena& operator=(const ScratchArena&) = delete;

  Mark mark() const { return {block_, used_}; }
  void release(Mark m) {
    block_ = m.block;
    used_ = m.used;
  }

  class Scope {
   public:
    explicit Scope(ScratchArena& arena) : arena_(arena), mark_(arena.mark()) {}
    ~Scope() { arena_.release(mark_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ScratchArena& arena_;
    Mark mark_;
  };

 private:
  static constexpr std::size_t kFirstBlock = 8192;
  static constexpr std::size_t kMinBlock = 16384;

  struct Block {
    std::byte* data;
    std::size_t size;
  };

  Block block_at(std::size_t i) {
    if (i == 0) return {first_.data(), first_.size()};
    return {more_[i - 1].get(), more_sizes_[i - 1]};
  }

  void* do_allocate(std::size_t bytes, std::size_t align) override {
    for (;;) {
      Block b = block_at(block_);
      auto base = reinterpret_cast<std::uintptr_t>(b.data);
      std::size_t start = ((base + used_ + align - 1) & ~(std::uintptr_t(align) - 1)) - base;
      if (start + bytes <= b.size) {
        used_ = start + bytes;
        return b.data + start;
      }
      // Later blocks are kept once made; take the next one that fits.
      ++block_;
      used_ = 0;
      if (block_ > more_.size()) {
        std::size_t size = std::max(kMinBlock, bytes + align);
        more_.push_back(std::make_unique<std::byte[]>(size));
        more_sizes_.push_back(size);
      } else if (block_at(block_).size < bytes + align) {
        // Too small for this request: replace it (nothing live is in it).
        std::size_t size = std::max(kMinBlock, bytes + align);
        more_[block_ - 1] = std::make_unique<std::byte[]>(size);
        more_sizes_[block_ - 1] = size;
      }
    }
  }

  // The latest block handed out is taken back at once (a list that grew).
  void do_deallocate(void* p, std::size_t bytes, std::size_t) override {
    std::byte* at = static_cast<std::byte*>(p);
    Block b = block_at(block_);
    if (at >= b.data && at + bytes == b.data + used_) used_ = static_cast<std::size_t>(at - b.data);
  }

  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  alignas(std::max_align_t) std::array<std::byte, kFirstBlock> first_;
  std::vector<std::unique_ptr<std::byte[]>> more_;
  std::vector<std::size_t> more_sizes_;
  std::size_t block_ = 0;
  std::size_t used_ = 0;
};

}  // namespace quorv::jsonld_v2::expansion
