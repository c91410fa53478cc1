/* The C door of quorv: one working entry, quorv_facade, that takes an action
 * name and a JSON payload and answers a result text, plus the byte-buffer
 * functions a host needs to pass texts in and release what comes back.
 *
 * Every text is UTF-8 without a terminating zero byte. Buffers handed to
 * quorv_facade, quorv_buffer_free and quorv_buffer_reserve pass to the
 * library; buffers the library returns belong to the host, which releases
 * each exactly once with quorv_buffer_free. Before each call the host sets
 * the status to code 0 with an empty error buffer; the library writes it
 * only on failure:
 *   code 1: error buffer = case number (big-endian int32: 1 error,
 *           2 bls_sign, 3 bls_verify), text length (big-endian int32),
 *           then the text ("error: ..." for case 1);
 *   code 2: error buffer = the fault's message as plain text.
 * Any thread may call any function, also several at once. */
#ifndef QUORV_QUORV_H
#define QUORV_QUORV_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FfiBuffer {
  int32_t capacity; /* bytes reserved at data */
  int32_t length;   /* bytes in use, never above capacity */
  uint8_t* data;    /* null only when capacity and length are 0 */
} FfiBuffer;

typedef struct FfiByteSlice {
  int32_t length;
  const uint8_t* data; /* host-owned; the library copies from it */
} FfiByteSlice;

enum { QUORV_STATUS_SUCCESS = 0, QUORV_STATUS_ERROR = 1, QUORV_STATUS_FAULT = 2 };

typedef struct FfiCallStatus {
  int8_t code;
  FfiBuffer error_buf; /* set together with code 1 or 2 */
} FfiCallStatus;

FfiBuffer quorv_facade(FfiBuffer action, FfiBuffer payload, FfiCallStatus* status);
FfiBuffer quorv_buffer_alloc(int32_t size, FfiCallStatus* status);
FfiBuffer quorv_buffer_from_bytes(FfiByteSlice bytes, FfiCallStatus* status);
void quorv_buffer_free(FfiBuffer buf, FfiCallStatus* status);
FfiBuffer quorv_buffer_reserve(FfiBuffer buf, int32_t additional, FfiCallStatus* status);
uint32_t quorv_contract_version(void);
uint16_t quorv_facade_checksum(void);

#ifdef __cplusplus
}
#define QUORV_STATIC_ASSERT static_assert
#else
#define QUORV_STATIC_ASSERT _Static_assert
#endif

/* The layout is part of the contract (64-bit hosts). */
QUORV_STATIC_ASSERT(sizeof(FfiBuffer) == 16, "FfiBuffer is 16 bytes");
QUORV_STATIC_ASSERT(offsetof(FfiBuffer, capacity) == 0, "FfiBuffer.capacity at 0");
QUORV_STATIC_ASSERT(offsetof(FfiBuffer, length) == 4, "FfiBuffer.length at 4");
QUORV_STATIC_ASSERT(offsetof(FfiBuffer, data) == 8, "FfiBuffer.data at 8");
QUORV_STATIC_ASSERT(sizeof(FfiByteSlice) == 16, "FfiByteSlice is 16 bytes");
QUORV_STATIC_ASSERT(offsetof(FfiByteSlice, length) == 0, "FfiByteSlice.length at 0");
QUORV_STATIC_ASSERT(offsetof(FfiByteSlice, data) == 8, "FfiByteSlice.data at 8");
QUORV_STATIC_ASSERT(sizeof(FfiCallStatus) == 24, "FfiCallStatus is 24 bytes");
QUORV_STATIC_ASSERT(offsetof(FfiCallStatus, code) == 0, "FfiCallStatus.code at 0");
QUORV_STATIC_ASSERT(offsetof(FfiCallStatus, error_buf) == 8, "FfiCallStatus.error_buf at 8");

#undef QUORV_STATIC_ASSERT

#endif /* QUORV_QUORV_H */
