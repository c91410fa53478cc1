/*
 * Moves byte blocks across the C interface: it validates and adopts buffers from the host, copies
 * results into new blocks and packs errors into a binary layout. OwnedBlock holds a block until
 * release() passes it to the host; otherwise its destructor frees it. Blocks come from the malloc
 * family, so either side's buffers can be grown or freed here. Failures return as Fault values.
 */
#include "facade/buffers.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "facade/echo.hpp"

namespace quorv::facade {
namespace {

constexpr std::int64_t kMaxI32 = std::numeric_limits<std::int32_t>::max();

Err<Fault> fault(std::string message) { return make_err(Fault{std::move(message)}); }

// Takes 64 bits so that the message can show the value that did not fit, such as 2147483648.
Err<Fault> capacity_overflow(std::int64_t capacity) {
  return fault("buffer capacity cannot fit into a i32. capacity " + std::to_string(capacity) +
               " is out of range");
}

Err<Fault> length_overflow(std::int64_t length) {
  return fault("buffer length cannot fit into a i32. length " + std::to_string(length) +
               " is out of range");
}

// Writes the highest byte first, whatever the machine's byte order: 258 becomes 00 00 01 02.
void append_be32(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value >> 24));
  out.push_back(static_cast<char>(value >> 16));
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

}  // namespace

// Capacity, not the pointer, decides ownership. Released and moved-from blocks have capacity 0, so
// nothing is freed twice.
OwnedBlock::~OwnedBlock() {
  if (capacity_ > 0) std::free(data_);
}

// `needed` is the total size, not an increment, and a block is never shrunk. With capacity 100,
// asking for 120 gives 200, and asking for 500 gives 500.
FaultResult<void> OwnedBlock::reserve(std::int64_t needed) {
  if (needed <= capacity_) return {};
  // Must come before the doubling, which is capped at the same limit, so the grown size always
  // fits the 32-bit capacity field.
  if (needed > kMaxI32) return capacity_overflow(needed);
  // Grow geometrically so repeated small reservations stay cheap.
  std::int64_t grown =
      std::max<std::int64_t>(needed, std::min<std::int64_t>(kMaxI32, std::int64_t{capacity_} * 2));
  void* moved = capacity_ > 0 ? std::realloc(data_, static_cast<std::size_t>(grown))
                              : std::malloc(static_cast<std::size_t>(grown));
  // A failed realloc leaves the old block valid. The fields are still unchanged here, so the
  // destructor frees it as usual.
  if (moved == nullptr)
    return fault("memory allocation of " + std::to_string(grown) + " bytes failed");
  data_ = static_cast<std::uint8_t*>(moved);
  capacity_ = static_cast<std::int32_t>(grown);
  return {};
}

// Clearing the fields ends this object's ownership; from then on the receiver has to free the
// block.
FfiBuffer OwnedBlock::release() {
  FfiBuffer out{capacity_, length_, capacity_ > 0 ? data_ : nullptr};
  data_ = nullptr;
  length_ = 0;
  capacity_ = 0;
  return out;
}

// A null pointer is valid only with both sizes zero. On a fault nothing is freed, because the
// fields do not describe a usable block.
FaultResult<OwnedBlock> take_buffer_bytes(FfiBuffer buffer) {
  if (buffer.data == nullptr) {
    if (buffer.capacity != 0) return fault("null buffer had a non-zero capacity");
    if (buffer.length != 0) return fault("null buffer had a non-zero length");
    return OwnedBlock();
  }
  if (buffer.capacity < 0)
    return fault("buffer capacity negative or overflowed: " + std::to_string(buffer.capacity));
  if (buffer.length < 0)
    return fault("buffer length negative or overflowed: " + std::to_string(buffer.length));
  if (buffer.length > buffer.capacity)
    return fault("buffer length " + std::to_string(buffer.length) + " exceeds its capacity " +
                 std::to_string(buffer.capacity));
  // A zero capacity owns nothing, whatever the pointer says.
  if (buffer.capacity == 0) return OwnedBlock();
  // Adopts the pointer without copying, so it must come from the malloc family.
  return OwnedBlock(buffer.data, buffer.length, buffer.capacity);
}

FaultResult<OwnedBlock> copy_to_block(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(kMaxI32))
    return length_overflow(static_cast<std::int64_t>(bytes.size()));
  // Empty input allocates nothing and later releases as a null buffer.
  if (bytes.empty()) return OwnedBlock();
  auto* data = static_cast<std::uint8_t*>(std::malloc(bytes.size()));
  if (data == nullptr)
    return fault("memory allocation of " + std::to_string(bytes.size()) + " bytes failed");
  std::memcpy(data, bytes.data(), bytes.size());
  auto n = static_cast<std::int32_t>(bytes.size());
  return OwnedBlock(data, n, n);
}

FaultResult<FfiBuffer> lower_facade_error(const FacadeError& error) {
  // Causes may repeat outside input of any size and bytes: the host gets it valid and short.
  std::string text = bounded_utf8(error.display(), kMaxErrorTextBytes);
  if (text.size() > static_cast<std::size_t>(kMaxI32))
    return fault("error text of " + std::to_string(text.size()) + " bytes cannot fit into a i32");
  std::string block;
  block.reserve(8 + text.size());
  append_be32(block, static_cast<std::uint32_t>(error.case_number()));
  // Counts bytes after shortening, not characters. A 20-byte text stores 00 00 00 14 here and
  // makes a 28-byte block.
  append_be32(block, static_cast<std::uint32_t>(text.size()));
  block += text;
  OwnedBlock out = QUORV_TRY(copy_to_block(block));
  return out.release();
}

}  // namespace quorv::facade
