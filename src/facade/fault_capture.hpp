#pragma once
// Writing failures into the host's status record, and the guard that keeps
// every exception and fault of a call on this side of the C boundary.

#include <exception>
#include <string>

#include "facade/buffers.hpp"
#include "facade/facade_error.hpp"
#include "quorv/quorv.h"

namespace quorv::facade {

// Code 2 and the message ("Unknown panic!" when empty). The code is set
// first: if even the message cannot be written, the code still tells.
void report_fault(FfiCallStatus* status, const std::string& message) noexcept;

// Code 1 and the error buffer of the FacadeError.
void report_error(FfiCallStatus* status, const FacadeError& error) noexcept;

// Runs one call body; every fault, thrown or returned, ends as code 2 with
// an empty result.
template <class Body>
FfiBuffer guarded(FfiCallStatus* status, Body&& body) noexcept {
  try {
    FaultResult<FfiBuffer> out = body();
    if (out.ok()) return *out;
    report_fault(status, out.error().message);
  } catch (const std::exception& e) {
    report_fault(status, e.what());
  } catch (...) {
    report_fault(status, "");
  }
  return empty_buffer();
}

}  // namespace quorv::facade
