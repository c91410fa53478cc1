"""JWS, JWE and SD-JWT written by other implementations, read through the C door."""

import json
import os
import sys
import unittest

from quorv_host import Host
from test_data import not_found, suite

HOST = Host()
FIXTURES = suite("interop")


def cases(name):
    path = os.path.join(FIXTURES, name)
    if not os.path.exists(path):
        raise unittest.SkipTest(not_found(path))
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def keys(case_input):
    return case_input["jwks"] if "jwks" in case_input else [case_input["jwk"]]


class Interop(unittest.TestCase):
    def test_jws(self):
        for case in cases("jws.json"):
            for key in keys(case["input"]):
                with self.subTest(case=case["name"], key=key.get("crv")):
                    out = HOST.ok("jose_verify_json", {"jws": case["input"]["jws_json"], "jwk": key})
                    self.assertEqual(out.text, case["expected"]["payload"])

    def test_jwe(self):
        for case in cases("jwe.json"):
            for key in keys(case["input"]):
                with self.subTest(case=case["name"], kid=key.get("kid")):
                    out = HOST.ok("jose_decrypt_json", {"jwe": case["input"]["jwe_json"], "jwk": key})
                    self.assertEqual(out.text, case["expected"]["plaintext"])

    def test_sd_jwt(self):
        for case in cases("sd-jwt.json"):
            given = case["input"]
            payload = {"presentation": given["presentation"], "issuerJwk": given["issuer_jwk"]}
            for name, member in (("holder_jwk", "holderJwk"), ("audience", "audience"),
                                 ("nonce", "nonce")):
                if name in given:
                    payload[member] = given[name]
            with self.subTest(case=case["name"]):
                result = HOST.ok("sd_jwt_verify", payload).json()
                self.assertTrue(result["verified"], result.get("error"))
                self.assertEqual(result["claims"], case["expected"]["claims"])
                if "nonce" in given:
                    wrong = HOST.ok("sd_jwt_verify", dict(payload, nonce="other")).json()
                    self.assertFalse(wrong["verified"])


if __name__ == "__main__":
    # Without the folder the script is skipped as a whole (CTest's skip code);
    # a missing file skips its test. Either way the reason is in the log.
    if not os.path.isdir(FIXTURES):
        print(not_found(FIXTURES), flush=True)
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
