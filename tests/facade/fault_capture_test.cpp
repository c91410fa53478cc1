// The guard at the C boundary and the error-buffer layout, from inside.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "facade/buffers.hpp"
#include "facade/fault_capture.hpp"

namespace quorv::facade {
namespace {

// Copies by length, not up to a zero byte, because the error buffers below begin with zero bytes.
// The buffer is released here, so each one may be passed in only once.
std::string take_text(FfiBuffer buffer) {
  std::string out(reinterpret_cast<const char*>(buffer.data), buffer.length);
  FfiCallStatus ignored{};
  quorv_buffer_free(buffer, &ignored);
  return out;
}

// Runs a body that is expected to fail: the result must be the empty buffer, and the fault is
// found only in the status. The caller takes over error_buf and releases it through take_text.
FfiCallStatus run_guarded(auto body) {
  FfiCallStatus status{};
  FfiBuffer result = guarded(&status, body);
  EXPECT_EQ(result.length, 0);
  EXPECT_EQ(result.data, nullptr);
  return status;
}

TEST(FaultCapture, ThrownAndReturnedFaultsBecomeCodeTwo) {
  struct Case {
    std::function<FaultResult<FfiBuffer>()> body;
    std::string text;
  };
  // An exception with an empty message and a thrown value that is no exception both end in the
  // same fallback text, so a host gets some text in either case.
  std::vector<Case> cases = {
      {[]() -> FaultResult<FfiBuffer> { throw std::runtime_error("broken expectation"); },
       "broken expectation"},
      {[]() -> FaultResult<FfiBuffer> { throw std::runtime_error(""); }, "Unknown panic!"},
      {[]() -> FaultResult<FfiBuffer> { throw 42; }, "Unknown panic!"},
      {[]() -> FaultResult<FfiBuffer> { throw std::bad_alloc(); }, "std::bad_alloc"},
      {[]() -> FaultResult<FfiBuffer> { return make_err(Fault{"returned"}); }, "returned"},
  };
  for (const auto& c : cases) {
    FfiCallStatus status = run_guarded(c.body);
    EXPECT_EQ(status.code, 2);
    EXPECT_EQ(take_text(status.error_buf), c.text);
  }
}

// Without a status there is nowhere to put the fault, so it is dropped; the exception still must
// not leave guarded, which returns an empty buffer.
TEST(FaultCapture, NullStatusIsSurvived) {
  FfiBuffer result =
      guarded(nullptr, []() -> FaultResult<FfiBuffer> { throw std::runtime_error("x"); });
  EXPECT_EQ(result.length, 0);
  report_error(nullptr, FacadeError::error("dropped"));
}

TEST(FaultCapture, ErrorBufferOfEachCase) {
  struct Case {
    FacadeError error;
    std::string bytes;
  };
  using C = FacadeError::Case;
  // Layout: a four-byte big-endian case number, a four-byte big-endian text length, then the text.
  // The escapes are octal: \10 is 8, the length of "error: m", and 4 + 4 + 8 gives 16. The sizes
  // are spelled out because a plain literal would end at its first zero byte.
  const Case cases[] = {
      {FacadeError(C::Error, "m"), std::string("\0\0\0\1\0\0\0\10error: m", 16)},
      {FacadeError(C::BlsSign, "m"), std::string("\0\0\0\2\0\0\0\21bls_sign error: m", 25)},
      {FacadeError(C::BlsVerify, ""), std::string("\0\0\0\3\0\0\0\22bls_verify error: ", 26)},
  };
  for (const auto& c : cases) {
    FfiCallStatus status{};
    report_error(&status, c.error);
    // Code 1 marks an error the facade reports; code 2, above, marks a fault caught by the guard.
    EXPECT_EQ(status.code, 1);
    EXPECT_EQ(take_text(status.error_buf), c.bytes);
  }
}

}  // namespace
}  // namespace quorv::facade
