"""JOSE actions and the numeric selectors, through the C door."""

import base64
import json
import unittest

from jose_support import HOST, b64url_json, jwk, public


class Selectors(unittest.TestCase):
    def test_numbers_out_of_table(self):
        cases = [
            ("jose_generate_jwk", {"namedCurve": 8}, "unknown namedCurve value: 8"),
            ("jose_compact_sign_json", {"alg": 18}, "unknown signing algorithm value: 18"),
            ("jose_encrypt", {"enc": 18446744073709551615},
             "unknown content encryption value: 18446744073709551615"),
            # The selector comes first: no "missing 'key'".
            ("jose_encrypt", {"enc": 9}, "unknown content encryption value: 9"),
        ]
        for action, payload, text in cases:
            with self.subTest(action=action, payload=payload):
                self.assertEqual(HOST.error(action, payload), "error: " + text)

    def test_values_that_are_no_number(self):
        for value in ("-1", "1.0", "1e0", '"3"', "true", "null", "18446744073709551616"):
            with self.subTest(value=value):
                self.assertEqual(HOST.error("jose_compact_sign_json", '{"alg":%s}' % value),
                                 "error: missing or invalid 'alg' (expected number)")
        for payload in ("{}", "[]", "7"):
            self.assertEqual(HOST.error("jose_compact_sign_json", payload),
                             "error: missing or invalid 'alg' (expected number)")
        self.assertEqual(HOST.error("jose_decrypt", {}),
                         "error: missing or invalid 'enc' (expected number)")
        self.assertEqual(HOST.error("jose_generate_key_pair", {"namedCurve": "P-256"}),
                         "error: missing or invalid 'namedCurve' (expected number)")

    def test_every_curve_of_the_table(self):
        for number in range(8):
            with self.subTest(curve=number):
                key = HOST.ok("jose_generate_jwk", {"namedCurve": number}).json()
                self.assertIn("d", key)


class ContentEncryption(unittest.TestCase):
    KEY = "00112233445566778899aabbccddeeff"
    IV = "000102030405060708090a0b"
    MESSAGE = base64.b64encode(b"attack at dawn").decode()

    def encrypt(self, **extra):
        payload = {"enc": 0, "key": self.KEY, "iv": self.IV, "message": self.MESSAGE}
        payload.update(extra)
        return HOST.ok("jose_encrypt", payload)

    def test_round_trip(self):
        out = self.encrypt()
        self.assertRegex(out.text, r'^\{"ciphertext":"[^"]+","tag":("[^"]+"|null)\}$')
        sealed = out.json()
        self.assertEqual(list(sealed), ["ciphertext", "tag"])
        payload = {"enc": 0, "key": self.KEY, "iv": self.IV, "ciphertext": sealed["ciphertext"]}
        if sealed["tag"] is not None:
            payload["tag"] = sealed["tag"]
        self.assertEqual(HOST.ok("jose_decrypt", payload).text, self.MESSAGE)

    def test_aad_of_other_type_is_empty(self):
        self.assertEqual(self.encrypt().text, self.encrypt(aad=5).text)
        self.assertNotEqual(self.encrypt().text, self.encrypt(aad="x").text)

    def test_errors(self):
        base = {"enc": 0}
        cases = [
            (base, "missing 'key'"),
            (dict(base, key=self.KEY), "missing 'iv'"),
            (dict(base, key=self.KEY, iv=self.IV), "missing 'message'"),
            (dict(base, key="0011223344556677", iv=self.IV, message=self.MESSAGE),
             "jose_encrypt failed: Jose encrypt: Expected Key length of 16, received 8"),
        ]
        for payload, text in cases:
            with self.subTest(payload=payload):
                self.assertEqual(HOST.error("jose_encrypt", payload), "error: " + text)
        self.assertEqual(HOST.error("jose_decrypt", {"enc": 0, "key": self.KEY, "iv": self.IV}),
                         "error: missing 'ciphertext'")


class Signing(unittest.TestCase):
    def test_compact_round_trip_and_token_types(self):
        key = jwk(0)
        for didcomm, typ in ((None, "JWT"), ("true", "JWT"), (1, "JWT"), (True,
                             "application/didcomm-signed+json")):
            with self.subTest(didcomm=didcomm):
                payload = {"alg": 0, "payload": {"sub": "x"}, "jwk": key}
                if didcomm is not None:
                    payload["didcomm"] = didcomm
                jws = HOST.ok("jose_compact_sign_json", payload).text
                self.assertEqual(b64url_json(jws.split(".")[0])["typ"], typ)
                out = HOST.ok("jose_compact_verify_json", {"jws": jws, "jwk": public(key)})
                self.assertEqual(out.text, '{"sub":"x"}')

    def test_payload_is_json_text_of_the_member(self):
        key = jwk(0)
        for member, signed in (({"payload": "hi"}, '"hi"'), ({}, "null"), ({"payload": 1.5}, "1.5")):
            with self.subTest(member=member):
                jws = HOST.ok("jose_compact_sign_json", dict(member, alg=0, jwk=key)).text
                self.assertEqual(
                    HOST.ok("jose_compact_verify_json", {"jws": jws, "jwk": key}).text, signed)

    def test_eddsa_number(self):
        key = jwk(4)
        jws = HOST.ok("jose_compact_sign_json", {"alg": 4, "payload": [1], "jwk": key}).text
        self.assertEqual(HOST.ok("jose_compact_verify_json", {"jws": jws, "jwk": key}).text, "[1]")

    def test_flattened_and_general(self):
        key = jwk(0, kid="k1")
        flat = HOST.ok("jose_flattened_sign_json", {"alg": 0, "payload": {"a": 1}, "jwk": key})
        self.assertEqual(
            HOST.ok("jose_verify_json", {"jws": flat.json(), "jwk": public(key)}).text, '{"a":1}')
        key2 = jwk(1, kid="k2")
        key2["alg"] = "ES384"
        key["alg"] = "ES256"
        general = HOST.ok("jose_general_sign_json",
                          {"alg": 99, "payload": {"b": 2}, "jwks": [key, key2]}).json()
        self.assertEqual(len(general["signatures"]), 2)
        self.assertEqual(
            HOST.ok("jose_verify_json", {"jws": general, "jwk": public(key2)}).text, '{"b":2}')

    def test_flattened_and_general_members_are_not_mixed(self):
        key = jwk(0, kid="k1")
        flat = HOST.ok("jose_flattened_sign_json", {"alg": 0, "payload": {"a": 1}, "jwk": key}).json()
        key["alg"] = "ES256"
        general = HOST.ok("jose_general_sign_json", {"payload": {"a": 1}, "jwks": [key]}).json()
        entry = general["signatures"][0]
        sig = flat["signature"]
        forged = dict(flat, signature=sig[:10] + ("B" if sig[10] == "A" else "A") + sig[11:])
        mixed = ("error: jose_verify_json failed: Jose json verify: Failed to deserialize JSON JWS. "
                 "error: Invalid JWS format: The signatures field must not be present with "
                 "protected, header or signature.")
        for name, jws in (("flattened with signatures", dict(flat, signatures=[entry])),
                          ("forged flattened with a genuine entry", dict(forged, signatures=[entry])),
                          ("general with a top-level signature", dict(general, signature=entry["signature"]))):
            with self.subTest(name):
                self.assertEqual(HOST.error("jose_verify_json", {"jws": jws, "jwk": public(key)}), mixed)

    def test_operation_failures_name_the_action(self):
        key = jwk(0)
        self.assertEqual(HOST.error("jose_compact_verify_json", {"jws": {}, "jwk": key}),
                         "error: missing 'jws'")
        self.assertTrue(HOST.error("jose_verify_json", {"jwk": key}).startswith(
            "error: jose_verify_json failed: "))
        text = HOST.error("jose_compact_sign_json",
                          {"alg": 0, "payload": 1, "jwk": json.dumps(key)})
        self.assertTrue(text.startswith(
            "error: jose_compact_sign_json failed: Jose compact sign json: JWK from JSON string."),
            text)
        self.assertTrue(HOST.error("jose_compact_sign_json", {"alg": 0}).startswith(
            "error: jose_compact_sign_json failed: "))
        for action, payload in (
            ("jose_flattened_sign_json", {"alg": 0, "payload": 1, "jwk": key}),  # no "kid"
            ("jose_general_sign_json", {"payload": 1, "jwks": key}),  # not a list
            ("jose_general_sign_json", {"payload": 1, "jwks": [key]}),  # no "alg" in the key
        ):
            with self.subTest(action=action, payload=payload):
                self.assertTrue(HOST.error(action, payload).startswith(
                    "error: " + action + " failed: Jose "))


class KeyPairs(unittest.TestCase):
    def test_key_pair_forms(self):
        pair = HOST.ok("jose_generate_key_pair", {"namedCurve": 0}).json()
        self.assertEqual(list(pair), ["jwk_key_pair", "jwk_private_key", "jwk_public_key",
                                      "pem_private_key", "pem_public_key", "der_private_key",
                                      "der_public_key"])


def thread_cases(host):
    key = jwk(0)
    jws = host.ok("jose_compact_sign_json", {"alg": 0, "payload": {"t": 1}, "jwk": key}).text

    def verifies(out):
        assert out.code == 0 and out.text == '{"t":1}', out

    def signs(out):
        assert out.code == 0 and out.text.count(".") == 2, out
        assert host.ok("jose_compact_verify_json", {"jws": out.text, "jwk": key}).text == '{"t":1}'

    def unknown_curve(out):
        assert out.code == 1 and out.error_text == "error: unknown namedCurve value: 9", out

    return [
        ("jose_compact_verify_json", {"jws": jws, "jwk": key}, verifies),
        ("jose_compact_sign_json", {"alg": 0, "payload": {"t": 1}, "jwk": key}, signs),
        ("jose_generate_jwk", {"namedCurve": 9}, unknown_curve),
    ]


if __name__ == "__main__":
    unittest.main()
