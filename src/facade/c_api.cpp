// The seven exported functions. Nothing thrown or failed inside a call
// crosses this boundary: errors become code 1, faults code 2.

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "crypto/exit_drain.hpp"
#include "facade/buffers.hpp"
#include "facade/dispatcher.hpp"
#include "facade/fault_capture.hpp"
#include "quorv/quorv.h"

// C linkage keeps the names unmangled, and default visibility exports them even when the library
// is built with hidden symbols.
#define QUORV_EXPORT extern "C" __attribute__((visibility("default")))

namespace quorv::facade {
namespace {

// Takes ownership of both input buffers. Bad buffers and failed allocations return as a Fault,
// while an action's own error goes into the status and yields an empty buffer.
FaultResult<FfiBuffer> run_facade(FfiBuffer action_buf, FfiBuffer payload_buf,
                                  FfiCallStatus* status) {
  auto action = take_buffer_bytes(action_buf);
  if (!action.ok()) {
    // The payload was handed over too; release it if it is sound.
    (void)take_buffer_bytes(payload_buf);
    return make_err(std::move(action).error());
  }
  // If the payload is rejected, the early return still releases the action block through its
  // destructor.
  OwnedBlock payload = QUORV_TRY(take_buffer_bytes(payload_buf));
  // The action gets views into the two blocks, so both must stay alive until it returns. The
  // outcome owns its string and does not need them afterwards.
  Result<std::string, FacadeError> outcome = facade(action->text(), payload.text());
  *action = OwnedBlock();
  // Assigning an empty block frees the old one now, so a large payload is not held while the
  // result is copied.
  payload = OwnedBlock();
  if (!outcome.ok()) {
    report_error(status, outcome.error());
    return empty_buffer();
  }
  OwnedBlock result = QUORV_TRY(copy_to_block(*outcome));
  return result.release();
}

}  // namespace
}  // namespace quorv::facade

using namespace quorv::facade;

// The in-flight marker is declared before the guarded call, so it lasts until the result is ready.
QUORV_EXPORT FfiBuffer quorv_facade(FfiBuffer action, FfiBuffer payload, FfiCallStatus* status) {
  // A host that exits meanwhile waits for this call (see crypto/exit_drain.hpp).
  quorv::crypto::CallInFlight in_flight;
  return guarded(status, [&] { return run_facade(action, payload, status); });
}

// Sizes of zero or less yield an empty buffer, not a fault. 2147483647 is refused, while
// 2147483646 is still attempted.
QUORV_EXPORT FfiBuffer quorv_buffer_alloc(int32_t size, FfiCallStatus* status) {
  return guarded(status, [&]() -> FaultResult<FfiBuffer> {
    if (size == std::numeric_limits<int32_t>::max())
      return quorv::make_err(
          Fault{"requested buffer size " + std::to_string(size) + " is too large"});
    if (size <= 0) return empty_buffer();
    // Zeroed memory matters because the length is set to the full size, making every byte readable
    // at once.
    void* data = std::calloc(static_cast<std::size_t>(size), 1);
    if (data == nullptr)
      return quorv::make_err(
          Fault{"memory allocation of " + std::to_string(size) + " bytes failed"});
    return FfiBuffer{size, size, static_cast<uint8_t*>(data)};
  });
}

// Copies the bytes, so the slice remains the caller's.
QUORV_EXPORT FfiBuffer quorv_buffer_from_bytes(FfiByteSlice bytes, FfiCallStatus* status) {
  return guarded(status, [&]() -> FaultResult<FfiBuffer> {
    if (bytes.data == nullptr) {
      if (bytes.length != 0) return quorv::make_err(Fault{"null bytes had a non-zero length"});
      return empty_buffer();
    }
    // Must precede the cast to size_t, which would turn -1 into an enormous length.
    if (bytes.length < 0)
      return quorv::make_err(
          Fault{"bytes length negative or overflowed: " + std::to_string(bytes.length)});
    OwnedBlock block = QUORV_TRY(copy_to_block(
        {reinterpret_cast<const char*>(bytes.data), static_cast<std::size_t>(bytes.length)}));
    return block.release();
  });
}

QUORV_EXPORT void quorv_buffer_free(FfiBuffer buf, FfiCallStatus* status) {
  (void)guarded(status, [&]() -> FaultResult<FfiBuffer> {
    OwnedBlock block = QUORV_TRY(take_buffer_bytes(buf));
    (void)block;  // released here
    return empty_buffer();
  });
}

// The input buffer is consumed even on failure. The host must continue with the returned buffer,
// since growing may move the block.
QUORV_EXPORT FfiBuffer quorv_buffer_reserve(FfiBuffer buf, int32_t additional,
                                            FfiCallStatus* status) {
  return guarded(status, [&]() -> FaultResult<FfiBuffer> {
    if (additional < 0) {
      (void)take_buffer_bytes(buf);  // handed over all the same: release it
      return quorv::make_err(
          Fault{"additional buffer length negative or overflowed: " + std::to_string(additional)});
    }
    OwnedBlock block = QUORV_TRY(take_buffer_bytes(buf));
    // Counts from the length, not the capacity, and widens first so the sum cannot overflow.
    // Length 10, capacity 64 and additional 20 need 30, so nothing changes; additional 100 needs
    // 110 and grows to 128.
    QUORV_TRY_VOID(block.reserve(std::int64_t{block.length()} + additional));
    return block.release();
  });
}

QUORV_EXPORT uint32_t quorv_contract_version(void) { return 25; }

QUORV_EXPORT uint16_t quorv_facade_checksum(void) { return 4396; }
