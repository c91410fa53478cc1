"""The C interface: records, buffers, statuses, faults and action selection."""

import ctypes
import unittest

from quorv_host import FfiBuffer, FfiByteSlice, FfiCallStatus, Host, fresh_status, load

LIB = load()
HOST = Host(LIB)


def status_after(fn, *args):
    status = fresh_status()
    result = fn(*args, ctypes.byref(status))
    return status, result


class Records(unittest.TestCase):
    def test_layout(self):
        self.assertEqual(ctypes.sizeof(FfiBuffer), 16)
        self.assertEqual(ctypes.sizeof(FfiByteSlice), 16)
        self.assertEqual(ctypes.sizeof(FfiCallStatus), 24)
        self.assertEqual(FfiCallStatus.error_buf.offset, 8)
        self.assertEqual(FfiByteSlice.data.offset, 8)

    def test_constants(self):
        self.assertEqual(LIB.quorv_contract_version(), 25)
        self.assertEqual(LIB.quorv_facade_checksum(), 4396)


class Buffers(unittest.TestCase):
    def fault_text(self, status):
        self.assertEqual(status.code, 2)
        return HOST.take(status.error_buf).decode()

    def test_alloc(self):
        status, buf = status_after(LIB.quorv_buffer_alloc, -5)
        self.assertEqual((status.code, buf.capacity, buf.length), (0, 0, 0))
        status, buf = status_after(LIB.quorv_buffer_alloc, 0)
        self.assertEqual((status.code, buf.capacity, buf.length), (0, 0, 0))
        status, buf = status_after(LIB.quorv_buffer_alloc, 10)
        self.assertEqual((status.code, buf.capacity, buf.length), (0, 10, 10))
        self.assertEqual(HOST.take(buf), bytes(10))
        status, buf = status_after(LIB.quorv_buffer_alloc, 2147483647)
        self.assertIn("too large", self.fault_text(status))
        self.assertEqual((buf.capacity, buf.length, buf.data), (0, 0, None))

    def test_from_bytes(self):
        status, buf = status_after(LIB.quorv_buffer_from_bytes, FfiByteSlice(0, None))
        self.assertEqual((status.code, buf.capacity, buf.length), (0, 0, 0))
        status, buf = status_after(LIB.quorv_buffer_from_bytes, FfiByteSlice(3, None))
        self.assertIn("null bytes had a non-zero length", self.fault_text(status))
        raw = ctypes.create_string_buffer(b"abc", 3)
        status, buf = status_after(
            LIB.quorv_buffer_from_bytes, FfiByteSlice(-1, ctypes.cast(raw, ctypes.c_void_p))
        )
        self.assertTrue(self.fault_text(status).startswith("bytes length negative or overflowed"))
        status, buf = status_after(
            LIB.quorv_buffer_from_bytes, FfiByteSlice(3, ctypes.cast(raw, ctypes.c_void_p))
        )
        self.assertEqual((status.code, buf.capacity, buf.length), (0, 3, 3))
        self.assertEqual(HOST.take(buf), b"abc")

    def test_reserve(self):
        buf = HOST.buffer(b"hello")
        status, grown = status_after(LIB.quorv_buffer_reserve, buf, 0)
        self.assertEqual(status.code, 0)
        self.assertEqual(grown.length, 5)
        status, grown = status_after(LIB.quorv_buffer_reserve, grown, 1000)
        self.assertEqual(status.code, 0)
        self.assertGreaterEqual(grown.capacity, 1005)
        self.assertEqual(HOST.take(grown), b"hello")
        # Reserving on an empty buffer allocates.
        status, grown = status_after(LIB.quorv_buffer_reserve, FfiBuffer(0, 0, None), 8)
        self.assertEqual((status.code, grown.length), (0, 0))
        self.assertGreaterEqual(grown.capacity, 8)
        HOST.free(grown)
        status, _ = status_after(LIB.quorv_buffer_reserve, HOST.buffer(b"x"), -1)
        self.assertTrue(
            self.fault_text(status).startswith("additional buffer length negative or overflowed")
        )
        status, _ = status_after(LIB.quorv_buffer_reserve, HOST.buffer(b"x"), 2147483647)
        self.assertTrue(self.fault_text(status).startswith("buffer capacity cannot fit into a i32."))

    def test_malformed_buffers_are_faults(self):
        scratch = ctypes.create_string_buffer(16)
        ptr = ctypes.cast(scratch, ctypes.c_void_p).value
        cases = [
            (FfiBuffer(0, 4, None), "null buffer had a non-zero length"),
            (FfiBuffer(4, 0, None), "null buffer had a non-zero capacity"),
            (FfiBuffer(-1, 0, ptr), "buffer capacity negative or overflowed"),
            (FfiBuffer(4, -1, ptr), "buffer length negative or overflowed"),
            (FfiBuffer(4, 8, ptr), "exceeds"),
        ]
        for buf, text in cases:
            with self.subTest(buf=(buf.capacity, buf.length, buf.data is None)):
                status, _ = status_after(LIB.quorv_buffer_free, buf)
                self.assertIn(text, self.fault_text(status))
                # As action of the facade: code 2, empty result, nothing else runs.
                out = HOST.call_raw(buf, HOST.buffer(b"{}"))
                self.assertEqual(out.code, 2)
                self.assertEqual(out.result, b"")
                self.assertIn(text, out.error_text)
                # As payload.
                out = HOST.call_raw(HOST.buffer(b"no_such_action"), buf)
                self.assertEqual(out.code, 2)
                self.assertIn(text, out.error_text)

    def test_zero_capacity_ignores_its_pointer(self):
        status, _ = status_after(LIB.quorv_buffer_free, FfiBuffer(0, 0, 0x10))
        self.assertEqual(status.code, 0)


class Facade(unittest.TestCase):
    def test_empty_action_bytes(self):
        out = HOST.call_raw(FfiBuffer(0, 0, None), FfiBuffer(0, 0, None))
        self.assertEqual(out.code, 1)
        self.assertEqual(out.result, b"")
        self.assertEqual(
            out.error_raw, b"\x00\x00\x00\x01\x00\x00\x00\x17" + b"error: unknown action: "
        )

    def test_unknown_names_are_repeated_exactly(self):
        names = [
            "LD_SIGN", " ld_sign", "ld_sign\n", "", "x", "a" * 11, "a" * 23, "b" * 36, "c" * 37,
            "bbs_ietf_sign ", "Bbs_ietf_sign", "jose_encrypt\x00", "caf\u00e9_action",
            "create_blind_sign_commitment_contexT",
        ]
        for name in names:
            with self.subTest(name=name):
                raw = name.encode()
                out = HOST.call(raw, b"not even json")
                self.assertEqual(out.code, 1)
                text = b"error: unknown action: " + raw
                self.assertEqual(
                    out.error_raw,
                    (1).to_bytes(4, "big") + len(text).to_bytes(4, "big") + text,
                )

    def test_error_status_leaves_nothing_behind(self):
        for _ in range(200):
            out = HOST.call("unknown", "{}")
            self.assertEqual(out.code, 1)


def nested(levels, member):
    """A payload object whose `member` holds arrays: `levels` levels in all."""
    inner = "[" * (levels - 1) + "]" * (levels - 1)
    return '{"%s":%s}' % (member, inner)


class PayloadDepth(unittest.TestCase):
    """Payloads nest 128 levels, the outer bracket counting as the first."""

    def test_the_128th_level_is_read_and_the_129th_refused(self):
        # A payload read as a value, one read straight into its record, and the
        # bbs-2023 option records.
        readers = [("jsonld_expand", "document"), ("bls_verify", "messages")]
        readers += [(action, "document") for action in ("bbs_2023_sign", "bbs_2023_derive", "bbs_2023_verify",
                                                        "bbs_2023_blind_sign", "bbs_2023_holder_commit")]
        for action, member in readers:
            for levels, refused in ((127, False), (128, False), (129, True), (200, True)):
                with self.subTest(action=action, levels=levels):
                    out = HOST.call(action, nested(levels, member))
                    text = out.error_raw[8:].decode() if out.code == 1 else ""
                    self.assertEqual("recursion limit exceeded" in text, refused, text)
                    self.assertNotEqual(out.code, 2, out.error_raw)


if __name__ == "__main__":
    unittest.main()
