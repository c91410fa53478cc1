"""BBS+ messages given as long base58 texts: a call under 1 MB ends in under 1 s.

Decoding base58 was quadratic per text and ran digit by digit: 60 messages of 16,384 characters
(983 KB) took about 4 s per call. The bound is the issue's ceiling, far above today's time.
"""

import os
import random
import time
import unittest

from quorv_host import Host

HOST = Host()
B58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz"
CEILING_S = 1.0
# The sanitizer build (its core a shared library) is unoptimized and instrumented: there only the
# results are checked.
TIMED = os.environ.get("QUORV_CORE_SHARED") != "1"


class LargeMessages(unittest.TestCase):
    def test_sixty_messages_of_16384_characters(self):
        rng = random.Random(38)
        messages = ["".join(rng.choice(B58[1:]) for _ in range(16384)) for _ in range(60)]
        keys = HOST.ok("bls_generate_g2_key", {}).json()
        sign = {"keyPair": keys, "messages": messages}

        started = time.monotonic()
        signature = HOST.ok("bls_sign", sign).text
        signed_in = time.monotonic() - started
        verify = {"publicKey": keys["publicKey"], "signature": signature, "messages": messages}
        started = time.monotonic()
        verified = HOST.ok("bls_verify", verify).text
        verified_in = time.monotonic() - started

        self.assertEqual(verified, "true")
        if TIMED:
            self.assertLess(signed_in, CEILING_S)
            self.assertLess(verified_in, CEILING_S)
        # The long texts are decoded, not cut: a changed last digit fails.
        messages[59] = messages[59][:-1] + ("2" if messages[59][-1] != "2" else "3")
        self.assertEqual(HOST.ok("bls_verify", dict(verify, messages=messages)).text, "false")


if __name__ == "__main__":
    unittest.main()
