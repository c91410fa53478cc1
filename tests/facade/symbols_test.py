"""libquorv.so exports exactly the seven C functions."""

import os
import subprocess
import unittest

EXPECTED = {
    "quorv_facade",
    "quorv_buffer_alloc",
    "quorv_buffer_from_bytes",
    "quorv_buffer_free",
    "quorv_buffer_reserve",
    "quorv_contract_version",
    "quorv_facade_checksum",
}


class Symbols(unittest.TestCase):
    def test_exactly_seven_functions(self):
        out = subprocess.run(
            ["nm", "-D", "--defined-only", os.environ["QUORV_LIBRARY"]],
            check=True, capture_output=True, text=True,
        ).stdout
        symbols = {}
        for line in out.splitlines():
            parts = line.split()
            if len(parts) == 3:
                symbols[parts[2]] = parts[1]
        self.assertEqual(set(symbols), EXPECTED)
        for name, kind in symbols.items():
            self.assertEqual(kind, "T", name)

    @unittest.skipIf(os.environ.get("QUORV_CORE_SHARED") == "1",
                     "the core is a shared library in this build")
    def test_nothing_of_its_own_left_undefined(self):
        out = subprocess.run(
            ["nm", "-D", "--undefined-only", os.environ["QUORV_LIBRARY"]],
            check=True, capture_output=True, text=True,
        ).stdout
        own = [line.split()[-1] for line in out.splitlines() if "_ZN5quorv" in line]
        self.assertEqual(own, [])


if __name__ == "__main__":
    unittest.main()
