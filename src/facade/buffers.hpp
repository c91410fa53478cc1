#pragma once
// Byte buffers of the C door: taking over what the host hands in and handing
// out what the library returns, with the size checks of the interface.

#include <cstdint>
#include <string>
#include <string_view>

#include "facade/facade_error.hpp"
#include "quorv/quorv.h"
#include "util/result.hpp"

namespace quorv::facade {

// An unrecoverable failure of one call; reported to the host as code 2.
struct Fault {
  std::string message;
};

template <class T>
using FaultResult = Result<T, Fault>;

// A block the call owns; released with the library's allocator on scope exit.
class OwnedBlock {
 public:
  OwnedBlock() = default;
  OwnedBlock(std::uint8_t* data, std::int32_t length, std::int32_t capacity)
      : data_(data), length_(length), capacity_(capacity) {}
  OwnedBlock(const OwnedBlock&) = delete;
  OwnedBlock& operator=(const OwnedBlock&) = delete;
  OwnedBlock(OwnedBlock&& other) noexcept { swap(other); }
  OwnedBlock& operator=(OwnedBlock&& other) noexcept {
    OwnedBlock(std::move(other)).swap(*this);
    return *this;
  }
  ~OwnedBlock();

  std::string_view text() const {
    return {reinterpret_cast<const char*>(data_), static_cast<std::size_t>(length_)};
  }
  std::int32_t length() const { return length_; }
  std::int32_t capacity() const { return capacity_; }

  // Grows the reserved size to at least `needed` bytes; keeps bytes and length.
  FaultResult<void> reserve(std::int64_t needed);
  // Hands the block to the host.
  FfiBuffer release();

 private:
  void swap(OwnedBlock& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(length_, other.length_);
    std::swap(capacity_, other.capacity_);
  }

  std::uint8_t* data_ = nullptr;
  std::int32_t length_ = 0;
  std::int32_t capacity_ = 0;
};

inline FfiBuffer empty_buffer() { return FfiBuffer{0, 0, nullptr}; }

// Checks an incoming buffer and takes it over.
FaultResult<OwnedBlock> take_buffer_bytes(FfiBuffer buffer);

// Copies bytes into a new block owned by the library's allocator.
FaultResult<OwnedBlock> copy_to_block(std::string_view bytes);

// The error buffer of code 1: case number, text length, display text.
FaultResult<FfiBuffer> lower_facade_error(const FacadeError& error);

}  // namespace quorv::facade
