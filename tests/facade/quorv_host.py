"""A small ctypes host of libquorv.so, standard library only.

The library path comes from the environment variable QUORV_LIBRARY.
"""

import ctypes
import json
import os
from dataclasses import dataclass
from typing import Optional

c_int8, c_int32, c_uint8 = ctypes.c_int8, ctypes.c_int32, ctypes.c_uint8


class FfiBuffer(ctypes.Structure):
    _fields_ = [("capacity", c_int32), ("length", c_int32), ("data", ctypes.c_void_p)]


class FfiByteSlice(ctypes.Structure):
    _fields_ = [("length", c_int32), ("data", ctypes.c_void_p)]


class FfiCallStatus(ctypes.Structure):
    _fields_ = [("code", c_int8), ("error_buf", FfiBuffer)]


def load(path: Optional[str] = None) -> ctypes.CDLL:
    lib = ctypes.CDLL(path or os.environ["QUORV_LIBRARY"])
    status_p = ctypes.POINTER(FfiCallStatus)
    lib.quorv_facade.argtypes = [FfiBuffer, FfiBuffer, status_p]
    lib.quorv_facade.restype = FfiBuffer
    lib.quorv_buffer_alloc.argtypes = [c_int32, status_p]
    lib.quorv_buffer_alloc.restype = FfiBuffer
    lib.quorv_buffer_from_bytes.argtypes = [FfiByteSlice, status_p]
    lib.quorv_buffer_from_bytes.restype = FfiBuffer
    lib.quorv_buffer_free.argtypes = [FfiBuffer, status_p]
    lib.quorv_buffer_free.restype = None
    lib.quorv_buffer_reserve.argtypes = [FfiBuffer, c_int32, status_p]
    lib.quorv_buffer_reserve.restype = FfiBuffer
    lib.quorv_contract_version.argtypes = []
    lib.quorv_contract_version.restype = ctypes.c_uint32
    lib.quorv_facade_checksum.argtypes = []
    lib.quorv_facade_checksum.restype = ctypes.c_uint16
    return lib


def fresh_status() -> FfiCallStatus:
    return FfiCallStatus(0, FfiBuffer(0, 0, None))


def buffer_bytes(buf: FfiBuffer) -> bytes:
    if buf.length == 0:
        return b""
    return ctypes.string_at(buf.data, buf.length)


@dataclass
class Outcome:
    code: int
    result: bytes = b""
    error_case: Optional[int] = None
    error_text: Optional[str] = None
    error_raw: bytes = b""

    @property
    def text(self) -> str:
        return self.result.decode("utf-8")

    def json(self):
        return json.loads(self.result)


class Host:
    def __init__(self, lib: Optional[ctypes.CDLL] = None):
        self.lib = lib or load()

    def buffer(self, data: bytes) -> FfiBuffer:
        status = fresh_status()
        raw = ctypes.create_string_buffer(data, len(data)) if data else None
        ptr = ctypes.cast(raw, ctypes.c_void_p) if raw is not None else None
        buf = self.lib.quorv_buffer_from_bytes(FfiByteSlice(len(data), ptr), ctypes.byref(status))
        assert status.code == 0, status.code
        return buf

    def free(self, buf: FfiBuffer) -> None:
        status = fresh_status()
        self.lib.quorv_buffer_free(buf, ctypes.byref(status))
        assert status.code == 0, status.code

    def take(self, buf: FfiBuffer) -> bytes:
        data = buffer_bytes(buf)
        self.free(buf)
        return data

    def read_status(self, status: FfiCallStatus, result: FfiBuffer) -> Outcome:
        out = Outcome(status.code, self.take(result))
        if status.code == 0:
            return out
        raw = self.take(status.error_buf)
        out.error_raw = raw
        if status.code == 1:
            case = int.from_bytes(raw[0:4], "big", signed=True)
            n = int.from_bytes(raw[4:8], "big", signed=True)
            assert len(raw) == 8 + n, (len(raw), n)
            out.error_case = case
            out.error_text = raw[8:].decode("utf-8")
        else:
            out.error_text = raw.decode("utf-8")
        return out

    def call_raw(self, action: FfiBuffer, payload: FfiBuffer) -> Outcome:
        status = fresh_status()
        result = self.lib.quorv_facade(action, payload, ctypes.byref(status))
        return self.read_status(status, result)

    def call(self, action, payload="{}") -> Outcome:
        if isinstance(action, str):
            action = action.encode("utf-8")
        if not isinstance(payload, (str, bytes)):
            payload = json.dumps(payload, separators=(",", ":"))
        if isinstance(payload, str):
            payload = payload.encode("utf-8")
        return self.call_raw(self.buffer(action), self.buffer(payload))

    def ok(self, action, payload="{}") -> Outcome:
        out = self.call(action, payload)
        if out.code != 0:
            raise AssertionError(f"{action}: code {out.code}: {out.error_text}")
        return out

    def error(self, action, payload="{}") -> str:
        """The case-1 text of a call that must fail, with its "error: " prefix."""
        out = self.call(action, payload)
        if out.code != 1 or out.error_case != 1:
            raise AssertionError(f"{action}: expected an error, got {out}")
        return out.error_text
