"""Mutated payloads over every action: a seeded, bounded run.

Whatever the payload, a call ends with status 0 or 1 (never a fault), and every
error text is valid UTF-8 and bounded, also when the input repeated in it is
huge or not UTF-8.
"""

import json
import os
import random
import sys
import unittest

# No mutated document may reach the network: any fetch goes to a closed local port.
for proxy in ("http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"):
    os.environ[proxy] = "http://127.0.0.1:9"
os.environ.pop("no_proxy", None)
os.environ.pop("NO_PROXY", None)

from quorv_host import Host  # noqa: E402  (after the environment is set)

HOST = Host()
SEED = int(os.environ.get("QUORV_MUTATION_SEED", "20261217"))
ROUNDS = int(os.environ.get("QUORV_MUTATION_ROUNDS", "24"))
MAX_ERROR_TEXT = 1024  # bytes of the whole text, "…" of a cut included

ACTIONS = """ld_sign bls_sign ld_verify bls_verify jose_decrypt jose_encrypt jsonld_frame
sd_jwt_issue bbs_2023_sign bbs_ietf_sign jsonld_expand jsonld_to_rdf sd_jwt_verify jsonld_compact
jsonld_flatten sd_jwt_present bbs_2023_derive bbs_2023_verify bbs_ietf_keygen bbs_ietf_verify
jsonld_canonize jsonld_from_rdf ld_derive_proof jose_verify_json create_commitment
unblind_signature verify_commitment jose_decrypt_json jose_generate_jwk bbs_ietf_proof_gen
bbs_2023_blind_sign bbs_ietf_blind_sign bls_generate_g2_key ld_holder_bound_sign
bbs_ietf_proof_verify bbs_2023_holder_commit jose_compact_sign_json jose_general_sign_json
jose_generate_key_pair ld_holder_bound_verify jose_compact_verify_json jose_flattened_sign_json
jose_general_encrypt_json ld_holder_bound_derive_proof create_blind_sign_commitment_context
""".split()

# Values put in place of a member: other types, odd numbers, huge, deep, not UTF-8.
ODD_VALUES = [None, True, 0, -1, 1.5, 1e308, "", "\udcff", [], {}, "x" * 5000, [[[[[]]]]],
              {"@context": None}, "AAAA", "~~~", "a.b.c", "00" * 48]


def credential():
    # No URL to fetch: a byte flip in a context URL could name a document that is not embedded.
    return {"@context": [{"@vocab": "urn:example:"}], "type": ["VerifiableCredential"],
            "issuer": "did:example:issuer", "issuanceDate": "2026-01-01T00:00:00Z",
            "credentialSubject": {"id": "did:example:subject", "name": "Ada"}}


def base_payloads():
    """One payload per action that gets past its first checks where we can build one."""
    ec = HOST.ok("jose_generate_jwk", {"namedCurve": 0}).json()
    ec_pub = {k: v for k, v in ec.items() if k != "d"}
    ec_kid = dict(ec, kid="k1", alg="ES256")
    x25519 = dict(HOST.ok("jose_generate_jwk", {"namedCurve": 6}).json(), kid="x1")
    jws = HOST.ok("jose_flattened_sign_json", {"alg": 0, "payload": "hi", "jwk": ec_kid}).json()
    compact = HOST.ok("jose_compact_sign_json", {"alg": 0, "payload": "hi", "jwk": ec}).text
    jwe = HOST.ok("jose_general_encrypt_json", {
        "alg": 4, "enc": 2, "payload": "secret",
        "recipients": [{k: v for k, v in x25519.items() if k != "d"}]}).json()
    issued = HOST.ok("sd_jwt_issue", {"claims": {"a": 1, "b": [1, 2]}, "disclosable": ["a", "b[0]"],
                                      "jwk": ec, "alg": "ES256", "holderJwk": ec_pub}).json()
    presentation = HOST.ok("sd_jwt_present", {
        "sdJwt": issued["sd_jwt"], "disclosuresToReveal": [d["encoded"] for d in issued["disclosures"]],
        "kbJwk": ec, "kbAlg": "ES256", "audience": "v", "nonce": "n"}).json()["presentation"]
    bbs = HOST.ok("bbs_ietf_keygen", {}).json()
    doc = credential()
    payloads = {
        "jose_encrypt": {"enc": 0, "key": "00" * 16, "iv": "00" * 12, "message": "aGk="},
        "jose_decrypt": {"enc": 0, "key": "00" * 16, "iv": "00" * 12, "ciphertext": "aGk=",
                         "tag": "AAAAAAAAAAAAAAAAAAAAAA"},
        "jose_generate_jwk": {"namedCurve": 4},
        "jose_generate_key_pair": {"namedCurve": 0},
        "jose_compact_sign_json": {"alg": 0, "payload": "hi", "jwk": ec},
        "jose_flattened_sign_json": {"alg": 0, "payload": "hi", "jwk": ec_kid},
        "jose_general_sign_json": {"payload": "hi", "jwks": [ec_kid]},
        "jose_general_encrypt_json": {"alg": 4, "enc": 2, "payload": "secret",
                                      "recipients": [{k: v for k, v in x25519.items() if k != "d"}]},
        "jose_verify_json": {"jws": jws, "jwk": ec_kid},
        "jose_compact_verify_json": {"jws": compact, "jwk": ec_pub},
        "jose_decrypt_json": {"jwe": jwe, "jwk": x25519},
        "sd_jwt_issue": {"claims": {"a": 1, "b": [1, 2]}, "disclosable": ["a", "b[1]"], "jwk": ec,
                         "alg": "ES256", "decoyCount": 2},
        "sd_jwt_present": {"sdJwt": issued["sd_jwt"],
                           "disclosuresToReveal": [issued["disclosures"][0]["encoded"]],
                           "kbJwk": ec, "kbAlg": "ES256", "audience": "v", "nonce": "n"},
        "sd_jwt_verify": {"presentation": presentation, "issuerJwk": ec_pub, "holderJwk": ec_pub,
                          "audience": "v", "nonce": "n"},
        "bbs_ietf_sign": {"secretKey": bbs["secretKey"], "publicKey": bbs["publicKey"],
                          "header": "00", "messages": ["01", "02"]},
        "bbs_ietf_verify": {"publicKey": bbs["publicKey"], "signature": "00" * 80, "header": "00",
                            "messages": ["01", "02"]},
    }
    # Actions of other subsystems: a plausible document with the usual members.
    generic = {"document": doc, "input": doc, "credential": doc, "options": {}, "contexts": {},
               "frame": {"@context": doc["@context"]}, "context": doc["@context"],
               "keyPair": {}, "messages": ["01"], "proofOptions": {}}
    for action in ACTIONS:
        payloads.setdefault(action, generic)
    return payloads


def text_mutations(rng, text):
    data = bytearray(text.encode("utf-8"))
    kind = rng.randrange(5)
    if kind == 0 and data:  # flip a few bytes
        for _ in range(rng.randint(1, 4)):
            i = rng.randrange(len(data))
            data[i] = rng.randrange(256)
    elif kind == 1 and data:  # cut
        del data[rng.randrange(len(data)):]
    elif kind == 2:  # insert bytes that are no UTF-8
        i = rng.randrange(len(data) + 1)
        data[i:i] = bytes(rng.choice([0xff, 0xfe, 0xc0, 0x80, 0xed, 0xa0]) for _ in range(3))
    elif kind == 3:  # repeat a slice
        i = rng.randrange(len(data) + 1)
        j = min(len(data), i + rng.randint(1, 64))
        data[i:i] = data[i:j] * rng.randint(2, 20)
    else:  # deep nesting in front
        data = bytearray(b"[" * rng.randint(100, 400)) + data
    return bytes(data)


def value_mutation(rng, payload):
    """A member (at any depth) replaced by an odd value, or removed."""
    payload = json.loads(json.dumps(payload))
    holders = []

    def walk(v):
        if isinstance(v, dict):
            for k in v:
                holders.append((v, k))
                walk(v[k])
        elif isinstance(v, list):
            for i in range(len(v)):
                holders.append((v, i))
                walk(v[i])

    walk(payload)
    if not holders:
        return payload
    owner, key = rng.choice(holders)
    if isinstance(owner, dict) and rng.random() < 0.25:
        del owner[key]
    else:
        owner[key] = rng.choice(ODD_VALUES)
    return payload


def encode(payload):
    return json.dumps(payload, separators=(",", ":"), ensure_ascii=False).encode("utf-8",
                                                                                 "surrogateescape")


class Mutations(unittest.TestCase):
    def check(self, action, payload):
        out = HOST.call(action, payload)
        where = f"{action!r} with {payload[:200]!r}"
        self.assertIn(out.code, (0, 1), f"{where}: status {out.code}: {out.error_raw[:300]!r}")
        if out.code == 1:
            raw = out.error_raw[8:]
            raw.decode("utf-8")  # strict: raises on anything but UTF-8
            self.assertLessEqual(len(raw), MAX_ERROR_TEXT, where)

    def test_every_action(self):
        rng = random.Random(SEED)
        for action, base in base_payloads().items():
            with self.subTest(action=action):
                self.check(action.encode(), encode(base))
                for _ in range(ROUNDS):
                    if rng.random() < 0.5:
                        payload = text_mutations(rng, encode(base).decode("utf-8", "surrogateescape"))
                    else:
                        payload = encode(value_mutation(rng, base))
                    self.check(action.encode(), payload)

    def test_action_names(self):
        for name in (b"\xff\xfe", b"ld_sign\xff", b"x" * (1 << 20), "jose_déchiffrer".encode(),
                     b"sd_jwt_verify\x00", b""):
            with self.subTest(name=name[:40]):
                out = HOST.call(name, b"{}")
                self.assertEqual((out.code, out.error_case), (1, 1))
                text = out.error_raw[8:].decode("utf-8")
                self.assertTrue(text.startswith("error: unknown action: "), text[:80])
                self.assertLessEqual(len(out.error_raw[8:]), len("error: unknown action: ") + 256)
        # The name is repeated in 256 bytes at most, the closing "…" included.
        long_name = HOST.call(b"y" * 1000, b"{}").error_raw[8:].decode("utf-8")
        self.assertEqual(long_name, "error: unknown action: " + "y" * 253 + "…")
        self.assertEqual(HOST.call(b"a\xffb", b"{}").error_raw[8:].decode("utf-8"),
                         "error: unknown action: a\ufffdb")


class LoneSurrogates(unittest.TestCase):
    """A lone surrogate escape anywhere in a payload: refused, saying what and where."""

    ACTIONS = ("jsonld_expand", "jsonld_canonize", "bls_sign", "bbs_2023_verify", "ld_verify",
               "jose_verify_json", "sd_jwt_verify")

    def test_high_and_low_halves_alone(self):
        cases = [
            (rb'{"document": {"a": "\ud800"}}', r"\ud800", 20),
            (rb'{"document": {"a": ["x", "\uDC00"]}}', r"\udc00", 26),
            (rb'{"\ud800\u0041": 1}', r"\ud800", 2),
            (rb'{"options": {}, "document": "\ud83d\ude00\udfff"}', r"\udfff", 41),
        ]
        for payload, escape, at in cases:
            for action in self.ACTIONS:
                with self.subTest(payload=payload, action=action):
                    out = HOST.call(action.encode(), payload)
                    self.assertEqual(out.code, 1)
                    self.assertEqual(out.error_raw[8:].decode("utf-8"),
                                     f"error: invalid JSON: lone surrogate {escape} at byte {at}")

    def test_pairs_and_escaped_backslashes_read(self):
        for payload in (rb'{"document": {"http://ex.org/p": "\ud83d\ude00"}}',
                        rb'{"document": {"http://ex.org/p": "\\ud800"}}'):
            with self.subTest(payload=payload):
                out = HOST.call(b"jsonld_expand", payload)
                self.assertEqual(out.code, 0, out.error_raw[8:])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
