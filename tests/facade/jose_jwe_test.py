"""JWE actions through the C door: general JSON encryption and JSON decryption."""

import unittest

from jose_support import HOST, b64url_json, jwk, public


class Selectors(unittest.TestCase):
    def test_key_encryption_numbers(self):
        self.assertEqual(HOST.error("jose_general_encrypt_json", {"alg": 19, "enc": 0}),
                         "error: unknown key encryption value: 19")
        # 18 passes the key-encryption selector; "enc" is read next and fails.
        self.assertEqual(HOST.error("jose_general_encrypt_json", {"alg": 18, "enc": 6}),
                         "error: unknown content encryption value: 6")
        self.assertEqual(HOST.error("jose_general_encrypt_json", {"alg": 1.0}),
                         "error: missing or invalid 'alg' (expected number)")


class Encryption(unittest.TestCase):
    def test_general_round_trip(self):
        key = jwk(0, kid="r1")
        for didcomm, typ in ((False, "JWT"), (True, "application/didcomm-encrypted+json")):
            with self.subTest(didcomm=didcomm):
                jwe = HOST.ok("jose_general_encrypt_json", {
                    "alg": 4, "enc": 2, "didcomm": didcomm, "payload": {"msg": "hello"},
                    "recipients": [public(key)],
                }).json()
                self.assertEqual(b64url_json(jwe["protected"]).get("typ"), typ)
                out = HOST.ok("jose_decrypt_json", {"jwe": jwe, "jwk": key})
                self.assertEqual(out.text, '{"msg":"hello"}')


    def test_operation_failures_name_the_action(self):
        self.assertTrue(HOST.error("jose_decrypt_json", {"jwk": jwk(0)}).startswith(
            "error: jose_decrypt_json failed: "))
        self.assertTrue(HOST.error("jose_general_encrypt_json", {
            "alg": 4, "enc": 2, "payload": 1, "recipients": "[]"}).startswith(
            "error: jose_general_encrypt_json failed: "))


if __name__ == "__main__":
    unittest.main()
