/*
 * Turns failures into the host's status record. A returned error is first lowered to a buffer and
 * then stored with its code. If lowering fails or throws, control falls to the fault path, which
 * stores a different code and plain text.
 */
#include "facade/fault_capture.hpp"

#include <cstdlib>

#include "facade/echo.hpp"

namespace quorv::facade {

void report_fault(FfiCallStatus* status, const std::string& message) noexcept {
  if (status == nullptr) return;
  status->code = QUORV_STATUS_FAULT;
  try {
    auto block = copy_to_block(message.empty() ? std::string("Unknown panic!")
                                               : bounded_utf8(message, kMaxErrorTextBytes));
    if (block.ok()) status->error_buf = block->release();
  } catch (...) {
    // The error buffer stays as the host set it.
  }
}

void report_error(FfiCallStatus* status, const FacadeError& error) noexcept {
  try {
    auto buffer = lower_facade_error(error);
    if (!buffer.ok()) {
      report_fault(status, buffer.error().message);
      return;
    }
    if (status == nullptr) {
      // With no status record nobody takes over the buffer, so it is freed here instead of
      // leaking.
      std::free(buffer->data);
      return;
    }
    // Code and buffer are set only once lowering has succeeded, so the error code is never stored
    // without its buffer.
    status->code = QUORV_STATUS_ERROR;
    status->error_buf = *buffer;
  } catch (const std::exception& e) {
    report_fault(status, e.what());
  } catch (...) {
    report_fault(status, "");
  }
}

}  // namespace quorv::facade
