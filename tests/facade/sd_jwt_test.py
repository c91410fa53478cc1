"""SD-JWT actions through the C door."""

import base64
import hashlib
import json
import re
import time
import unittest

from quorv_host import Host

HOST = Host()


def key():
    return HOST.ok("jose_generate_jwk", {"namedCurve": 0}).json()


def public(k):
    return {n: v for n, v in k.items() if n != "d"}


class SdJwt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.issuer = key()
        cls.holder = key()
        cls.claims = {"given_name": "Ada", "family_name": "Lovelace", "nationalities": ["GB", "FR"]}

    def issue(self, **extra):
        payload = {"claims": self.claims, "disclosable": ["given_name", 7, "family_name"],
                   "jwk": self.issuer, "alg": "ES256"}
        payload.update(extra)
        return HOST.ok("sd_jwt_issue", payload)

    def test_issue_result_shape(self):
        out = self.issue()
        self.assertTrue(out.text.startswith('{"sd_jwt":"'))
        issued = out.json()
        self.assertEqual(list(issued), ["sd_jwt", "disclosures"])
        self.assertEqual(len(issued["disclosures"]), 2)
        for d, name in zip(issued["disclosures"], ["given_name", "family_name"]):
            self.assertEqual(list(d), ["salt", "claim_name", "claim_value", "encoded", "digest"])
            self.assertEqual(d["claim_name"], name)
            self.assertIn("~" + d["encoded"] + "~", issued["sd_jwt"])
        self.assertTrue(issued["sd_jwt"].endswith("~"))

    def test_decoys_and_counts(self):
        # Decoy digests do not change the disclosures; odd counts read as 0.
        for count in (-1, 2.5, "3", None, 3):
            with self.subTest(count=count):
                extra = {} if count is None else {"decoyCount": count}
                self.assertEqual(len(self.issue(**extra).json()["disclosures"]), 2)

    def test_issue_errors(self):
        base = {"claims": self.claims, "disclosable": ["given_name"], "jwk": self.issuer}
        cases = [
            ({}, "missing 'claims'"),
            ({"claims": self.claims}, "missing 'disclosable' array"),
            ({"claims": self.claims, "disclosable": "given_name"}, "missing 'disclosable' array"),
            (base, "missing 'alg'"),
            (dict(base, alg=7), "missing 'alg'"),
        ]
        # Inputs whose token the verifier would refuse are refused at issue.
        deep = {"leaf": 1}
        for _ in range(125):
            deep = {"a": deep}
        issue = dict(base, alg="ES256")
        failed = "sd_jwt_issue failed: SD-JWT issue: "
        cases += [
            (dict(issue, claims={"_sd": 5}, disclosable=[]),
             failed + "claim '_sd' is a number, not an array of digest strings"),
            (dict(issue, claims={"_sd": 5, "given_name": "Ada"}),
             failed + "claim '_sd' is a number, not an array of digest strings"),
            (dict(issue, claims={"_sd": ["d"], "given_name": "Ada"}, disclosable=["_sd"]),
             failed + "disclosable path '_sd' names the reserved claim '_sd'"),
            (dict(issue, claims={"list": [{"...": 1}]}, disclosable=[]),
             failed + 'claim \'list[0]\' holds "..." as a number, not a digest string'),
            (dict(issue, disclosable=["nationalities[1]", "nationalities[+1]"]),
             failed + "array element 1 of 'nationalities' is disclosable more than once"),
            (dict(issue, holderJwk=42), failed + "holder JWK is a number, not a JWK object"),
            # A private key bound to the token, given as the holder key or in the claims.
            (dict(issue, holderJwk=self.holder),
             failed + "holder JWK holds the private member 'd': give the holder's public key"),
            (dict(issue, claims=dict(self.claims, cnf={"jwk": self.holder})),
             failed + "claim 'cnf.jwk' holds the private member 'd': give the holder's public key"),
            (dict(issue, claims=dict(self.claims, cnf={"jwk": self.holder}), disclosable=["cnf"]),
             failed + "claim 'cnf.jwk' holds the private member 'd': give the holder's public key"),
            (dict(issue, claims={"deep": deep}, disclosable=["deep" + ".a" * 125 + ".leaf"]),
             failed + "claim 'deep' nests deeper than 127 levels in the issuer JWT"),
        ]
        for payload, text in cases:
            with self.subTest(payload=payload):
                self.assertEqual(HOST.error("sd_jwt_issue", payload), "error: " + text)
        # Null claims count as given: the operation refuses them.
        self.assertTrue(HOST.error("sd_jwt_issue", dict(base, claims=None, alg="ES256"))
                        .startswith("error: sd_jwt_issue failed: SD-JWT "))

    def test_present_and_verify(self):
        issued = self.issue(holderJwk=public(self.holder)).json()
        reveal = [issued["disclosures"][1]["encoded"]]
        pres = HOST.ok("sd_jwt_present", {
            "sdJwt": issued["sd_jwt"], "disclosuresToReveal": reveal, "kbJwk": self.holder,
            "kbAlg": "ES256", "audience": "https://verifier", "nonce": "n-1",
        })
        self.assertTrue(pres.text.startswith('{"presentation":"'))
        presentation = pres.json()["presentation"]
        self.assertFalse(presentation.endswith("~"))  # a key-binding JWT ends it

        out = HOST.ok("sd_jwt_verify", {
            "presentation": presentation, "issuerJwk": public(self.issuer),
            "holderJwk": public(self.holder), "audience": "https://verifier", "nonce": "n-1",
        })
        result = out.json()
        self.assertEqual(list(result), ["verified", "claims"])
        self.assertTrue(result["verified"])
        self.assertEqual(result["claims"]["family_name"], "Lovelace")
        self.assertNotIn("given_name", result["claims"])

        # A nonce mismatch is an outcome, with the error as third member.
        out = HOST.ok("sd_jwt_verify", {
            "presentation": presentation, "issuerJwk": public(self.issuer),
            "holderJwk": public(self.holder), "nonce": "other",
        })
        self.assertTrue(out.text.startswith('{"verified":false,"claims":'))
        self.assertEqual(list(out.json()), ["verified", "claims", "error"])
        self.assertEqual(out.json()["error"], "KB-JWT nonce mismatch: expected 'other', got 'n-1'")

        # A check asked for with a value of another type is refused, never skipped.
        for name, value in (("audience", 5), ("nonce", 12345), ("nonce", ["n-1"])):
            with self.subTest(name=name, value=value):
                self.assertEqual(HOST.error("sd_jwt_verify", {
                    "presentation": presentation, "issuerJwk": public(self.issuer),
                    "holderJwk": public(self.holder), name: value,
                }), f"error: invalid '{name}': expected a string")
        # Null is the same as absent.
        self.assertTrue(HOST.ok("sd_jwt_verify", {
            "presentation": presentation, "issuerJwk": public(self.issuer), "audience": None,
            "nonce": None}).json()["verified"])

    def test_present_without_key_binding(self):
        issued = self.issue().json()
        for extra in ({}, {"kbJwk": self.holder}, {"kbAlg": "ES256"}):
            with self.subTest(extra=extra):
                pres = HOST.ok("sd_jwt_present", dict(
                    extra, sdJwt=issued["sd_jwt"], disclosuresToReveal=[])).json()["presentation"]
                self.assertTrue(pres.endswith("~"))
                self.assertEqual(pres.count("~"), 1)
        self.assertEqual(HOST.error("sd_jwt_present", {"sdJwt": issued["sd_jwt"],
                                                      "disclosuresToReveal": ["nope"]}),
                         "error: sd_jwt_present failed: SD-JWT present: disclosure not found in "
                         "SD-JWT: nope")

    def test_present_and_verify_errors(self):
        self.assertEqual(HOST.error("sd_jwt_present", {}), "error: missing 'sdJwt'")
        self.assertEqual(HOST.error("sd_jwt_present", {"sdJwt": "x", "disclosuresToReveal": {}}),
                         "error: missing 'disclosuresToReveal' array")
        self.assertEqual(HOST.error("sd_jwt_verify", {"presentation": 1}),
                         "error: missing 'presentation'")
        self.assertTrue(HOST.error("sd_jwt_verify", {"presentation": "x", "issuerJwk": {}})
                        .startswith("error: sd_jwt_verify failed: SD-JWT verify: "))


class ClaimRules(unittest.TestCase):
    """What the issuer signed is refused when a disclosure would replace a clear claim or take a
    name that carries digests, or when the token is outside its exp / nbf window (60 s leeway)."""

    def test_claim_rules(self):
        issuer = key()

        def presentation(payload, disclosures):
            texts = [base64.urlsafe_b64encode(json.dumps(d).encode()).rstrip(b"=").decode()
                     for d in disclosures]
            digests = [base64.urlsafe_b64encode(hashlib.sha256(t.encode()).digest()).rstrip(b"=")
                       .decode() for t in texts]
            payload = json.loads(re.sub(r'"#(\d)"', lambda m: '"%s"' % digests[int(m.group(1))],
                                        json.dumps(payload)))
            jwt = HOST.ok("jose_compact_sign_json", {"alg": 0, "payload": payload, "jwk": issuer}).text
            return jwt + "~" + "".join(t + "~" for t in texts)

        now = int(time.time())
        failed = "error: sd_jwt_verify failed: "
        cases = [
            ({"iss": "https://issuer", "_sd": ["#0"]}, [["s0", "iss", "MALLORY"]],
             failed + "SD-JWT verify: disclosed claim name already present: iss"),
            ({"_sd": ["#0"]}, [["s0", "_sd", ["x"]]], failed + "SD-JWT disclosure: claim name is reserved: _sd"),
            ({"_sd": ["#0"]}, [["s0", "...", "x"]], failed + "SD-JWT disclosure: claim name is reserved: ..."),
            # Digests stand only in arrays of strings and in {"...": string} elements.
            ({"_sd": ["#0", 7]}, [["s0", "age", 30]],
             failed + "SD-JWT verify: _sd element 1 is a number, not a digest string"),
            ({"_sd": "#0"}, [["s0", "age", 30]],
             failed + "SD-JWT verify: _sd is a string, not an array of digest strings"),
            ({"a": {"_sd": [["#0"]]}}, [["s0", "age", 30]],
             failed + "SD-JWT verify: _sd element 0 is an array, not a digest string"),
            ({"list": [{"...": 7}]}, [], failed + 'SD-JWT verify: array element digest "..." is a number, '
             "not a string"),
            ({"list": [{"...": "#0", "x": 1}]}, [["s0", 1]],
             failed + 'SD-JWT verify: array element digest object has members besides "..."'),
            ({"_sd": [], "list": [{"...": "#0"}]}, [["s0", 1]], None),
            ({"exp": now - 120}, [], "issuer JWT exp is in the past"),
            ({"exp": str(now + 3600)}, [], "issuer JWT exp is not a number"),
            ({"nbf": now + 120}, [], "issuer JWT nbf is in the future"),
            ({"exp": now - 30, "nbf": now + 30, "_sd": ["#0"]}, [["s0", "name", "Ann"]], None),
        ]
        for payload, disclosures, refused in cases:
            with self.subTest(payload=payload):
                out = HOST.call("sd_jwt_verify", {"presentation": presentation(payload, disclosures),
                                                  "issuerJwk": public(issuer)})
                if refused is None:
                    self.assertEqual(out.code, 0, out.error_text)
                    self.assertEqual(out.json()["verified"], True)
                elif refused.startswith("error: "):
                    self.assertEqual(out.error_text, refused)
                else:
                    self.assertEqual(out.code, 0, out.error_text)
                    self.assertEqual((out.json()["verified"], out.json()["error"]), (False, refused))


def thread_cases(host):
    issuer = key()
    issued = host.ok("sd_jwt_issue", {"claims": {"a": 1, "b": 2}, "disclosable": ["a"],
                                      "jwk": issuer, "alg": "ES256"}).json()
    presentation = issued["sd_jwt"]

    def verifies(out):
        assert out.code == 0, out
        result = out.json()
        assert result["verified"] is True and result["claims"].get("a") == 1, result

    return [("sd_jwt_verify", {"presentation": presentation, "issuerJwk": public(issuer)},
             verifies)]


if __name__ == "__main__":
    unittest.main()
