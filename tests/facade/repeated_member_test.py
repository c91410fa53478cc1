"""A member name repeated in one object of any JSON text the library reads is refused.

Each case was accepted before with the last value kept (a signed value placed after a changed
one verified); now every door names the repeated member and its byte.
"""

import base64
import hashlib
import hmac
import json
import unittest

from quorv_host import Host
from test_data import own_json

HOST = Host()
KEY_ID = "did:example:issuer#key-1"
CONTROLLER = "did:example:issuer"
BOUND_CONTEXT = "https://schema.quorv.example/bbsBoundv1.json"
B58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz"


def compact(value) -> str:
    return json.dumps(value, separators=(",", ":"))


def b58(data: bytes) -> str:
    n = int.from_bytes(data, "big")
    out = ""
    while n:
        n, r = divmod(n, 58)
        out = B58[r] + out
    return "1" * (len(data) - len(data.lstrip(b"\0"))) + out


def b58d(text: str) -> bytes:
    n = 0
    for c in text:
        n = n * 58 + B58.index(c)
    body = n.to_bytes((n.bit_length() + 7) // 8, "big") if n else b""
    return b"\0" * (len(text) - len(text.lstrip("1"))) + body


def b64u(data: bytes) -> str:
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode()


HMAC_KEY = bytes(range(32))
HMAC_JWK = {"kty": "oct", "k": b64u(HMAC_KEY), "kid": "b"}


def hs256(header_text: str, payload_text: str) -> str:
    """A compact JWS over exactly these texts."""
    signing_input = b64u(header_text.encode()) + "." + b64u(payload_text.encode())
    sig = hmac.new(HMAC_KEY, signing_input.encode(), hashlib.sha256).digest()
    return signing_input + "." + b64u(sig)


def credential():
    return own_json("credential.jsonld")


def repeated(text: str, signed: str, changed: str) -> str:
    """`text` with the member `signed` preceded by the same name holding `changed`."""
    name = signed.split(":", 1)[0]
    assert text.count(signed) == 1, signed
    return text.replace(signed, name + ":" + changed + "," + signed)


def duplicate_error(prefix: str, text: str, name: str) -> str:
    """The refusal of the second `"name":` in `text`, after the door's prefix."""
    quoted = '"%s":' % name
    at = text.index(quoted, text.index(quoted) + 1)
    return 'error: %sinvalid JSON: duplicate member "%s" at byte %d' % (prefix, name, at)


class Verifiers(unittest.TestCase):
    def test_signed_credentials_with_a_repeated_member(self):
        keys = HOST.ok("bls_generate_g2_key", {"seed": b58(bytes(range(32)))}).json()
        contexts = {
            KEY_ID: {"@context": "https://w3id.org/security/v2", "id": KEY_ID,
                     "type": "Bls12381G2Key2020", "controller": CONTROLLER,
                     "publicKeyBase58": keys["publicKey"]},
            CONTROLLER: {"@context": "https://www.w3.org/ns/did/v1", "id": CONTROLLER,
                         "assertionMethod": [KEY_ID]},
        }
        key_pair = {"id": KEY_ID, "controller": CONTROLLER, "privateKeyBase58": keys["secretKey"],
                    "publicKeyBase58": keys["publicKey"]}
        doc = credential()
        signed = HOST.ok("ld_sign", {"document": doc, "keyPair": key_pair, "contexts": contexts}).json()
        frame = {"@context": signed["@context"], "type": signed["type"],
                 "credentialSubject": {"@explicit": True, "type": doc["credentialSubject"]["type"],
                                       "givenName": {}}}
        derived = HOST.ok("ld_derive_proof", {"document": signed, "revealDocument": frame,
                                              "contexts": contexts}).json()
        bbs_sk = "66d36e118832af4c5e28b2dfe1b9577857e57b042a33e06bdea37b811ed09ee0"
        bbs_pk = ("a4ef1afa3da575496f122b9b78b8c24761531a8a093206ae7c45b80759c168ba4f7a260f9c3367b6c0"
                  "19b4677841104b10665edbe70ba3ebe7d9cfbffbf71eb016f70abfbb163317f372697dc63efd21fc"
                  "55764f63926a8f02eaea325a2a888f")
        # Holder-bound: the holder commits to one hidden message, the issuer signs blind.
        bound = dict(doc, **{"@context": doc["@context"] + [BOUND_CONTEXT]})
        blind = HOST.ok("create_blind_sign_commitment_context",
                        {"document": bound, "keyPair": key_pair, "contexts": contexts}).json()
        hidden = [base64.b64encode(b"holder secret").decode()]
        commitment = HOST.ok("create_commitment", {
            "publicKey": base64.b64encode(b58d(keys["publicKey"])).decode(),
            "messages": {"0": hidden[0]}, "nonce": blind["nonce"],
            "totalMessageCount": 1 + blind["knownMessageCount"]}).json()
        bound_signed = HOST.ok("ld_holder_bound_sign", {
            "document": bound, "keyPair": key_pair, "commitment": commitment["commitment"],
            "blinded": [0], "challengeHash": commitment["challengeHash"],
            "proofOfHiddenMessages": commitment["proofOfHiddenMessages"], "nonce": blind["nonce"],
            "contexts": contexts}).json()
        holder = {"blindingFactor": commitment["blindingFactor"], "blindedMessages": hidden,
                  "contexts": contexts}
        bound_frame = dict(frame, **{"@context": bound_signed["@context"]})
        bound_derived = HOST.ok("ld_holder_bound_derive_proof", dict(
            holder, document=bound_signed, revealDocument=bound_frame)).json()
        based = HOST.ok("bbs_2023_sign", {"document": doc, "secretKey": bbs_sk, "publicKey": bbs_pk,
                                          "mandatoryPointers": ["/issuer"]}).json()
        selective = ["/credentialSubject/givenName"]
        based_derived = HOST.ok("bbs_2023_derive", {"document": based,
                                                    "selectivePointers": selective}).json()
        held = HOST.ok("bbs_2023_holder_commit", {
            "document": doc, "publicKey": bbs_pk, "mandatoryPointers": ["/issuer"],
            "committedPointers": ["/credentialSubject/birthDate"]}).json()
        blind_based = HOST.ok("bbs_2023_blind_sign", {
            "document": doc, "secretKey": bbs_sk, "publicKey": bbs_pk,
            "commitment": held["commitment"], "hmacKey": held["hmacKey"],
            "committedIndices": held["committedIndices"], "mandatoryPointers": ["/issuer"]}).json()
        blind_derived = HOST.ok("bbs_2023_derive", {"document": blind_based,
                                                    "selectivePointers": selective,
                                                    "blindFactor": held["blindFactor"]}).json()
        signed_name = '"givenName":"MARA"'
        cases = [
            ("ld_verify signed", "ld_verify", {"document": signed, "contexts": contexts},
             "failed to parse options: "),
            ("ld_verify derived", "ld_verify", {"document": derived, "contexts": contexts},
             "failed to parse options: "),
            ("ld_holder_bound_verify signed", "ld_holder_bound_verify",
             dict(holder, document=bound_signed), "failed to parse options: "),
            ("ld_verify holder-bound derived", "ld_verify",
             {"document": bound_derived, "contexts": contexts}, "failed to parse options: "),
            ("bbs_2023_verify base", "bbs_2023_verify", {"document": based, "publicKey": bbs_pk},
             "bbs_2023_verify parse options: "),
            ("bbs_2023_verify derived", "bbs_2023_verify",
             {"document": based_derived, "publicKey": bbs_pk}, "bbs_2023_verify parse options: "),
            ("bbs_2023_verify blind derived", "bbs_2023_verify",
             {"document": blind_derived, "publicKey": bbs_pk}, "bbs_2023_verify parse options: "),
        ]
        for name, action, payload, prefix in cases:
            with self.subTest(name):
                text = compact(payload)
                self.assertEqual(HOST.ok(action, text).json()["verified"], True)
                tampered = repeated(text, signed_name, '"MALLORY"')
                self.assertEqual(HOST.error(action, tampered),
                                 duplicate_error(prefix, tampered, "givenName"))

    def test_payloads_read_into_their_records(self):
        # A member the record does not define: once it is skipped, twice it is refused.
        seed = b58(bytes(range(32)))
        keys = HOST.ok("bls_generate_g2_key", {"seed": seed}).json()
        message = b58(b"m")
        signature = HOST.ok("bls_sign", {"keyPair": keys, "messages": [message]}).text
        bbs_pk = ("a4ef1afa3da575496f122b9b78b8c24761531a8a093206ae7c45b80759c168ba4f7a260f9c3367b6c0"
                  "19b4677841104b10665edbe70ba3ebe7d9cfbffbf71eb016f70abfbb163317f372697dc63efd21fc"
                  "55764f63926a8f02eaea325a2a888f")
        verify = {"publicKey": keys["publicKey"], "signature": signature, "messages": [message]}
        cases = [  # action, payload, members put before `anchor`, the name, the door's prefix
            ("bls_generate_g2_key", {"seed": seed}, '"seed":', ('"x1":1', '"x1":2'), "x1",
             "failed to decode BlsGenerateG2KeyPairRequestDto from JSON string. error: "),
            ("bls_sign", {"keyPair": keys, "messages": [message]}, '"publicKey":',
             ('"id":"a"', '"id":"b"'), "id",
             "failed to decode BlsBbsSignRequestDto from JSON string. error: "),
            ("bls_verify", verify, '"messages":', ('"x":[]', '"\\u0078":[]'), "x",
             "failed to decode BlsBbsVerifyRequestDto from JSON string. error: "),
            ("bbs_2023_verify", {"document": {"a": 1}, "publicKey": bbs_pk}, '"publicKey":',
             ('"domain":"a"', '"domain":"b"'), "domain", "bbs_2023_verify parse options: "),
        ]
        for action, payload, anchor, (first, second), name, prefix in cases:
            with self.subTest(action):
                text = compact(payload)
                at = text.index(anchor)
                once = text[:at] + first + "," + text[at:]
                self.assertNotIn("duplicate", HOST.call(action, once).error_text or "")
                twice = text[:at] + first + "," + second + "," + text[at:]
                self.assertEqual(HOST.error(action, twice),
                                 'error: %sinvalid JSON: duplicate member "%s" at byte %d'
                                 % (prefix, name, at + len(first) + 1))

    def test_jose_header(self):
        # The same key id twice: the first names another key. The header's record
        # (alg, typ, enc) is read first and refuses it.
        header = '{"alg":"HS256","kid":"a","kid":"b"}'
        jws = hs256(header, '{"sub":"x"}')
        self.assertEqual(
            HOST.error("jose_compact_verify_json", {"jws": jws, "jwk": HMAC_JWK}),
            duplicate_error("jose_compact_verify_json failed: Jose decrypt json: Protected from "
                            "Bytes. error: ", header, "kid") + " ")
        jws = hs256('{"alg":"HS256","kid":"b"}', '{"sub":"x"}')
        self.assertEqual(HOST.ok("jose_compact_verify_json", {"jws": jws, "jwk": HMAC_JWK}).text,
                         '{"sub":"x"}')

    def test_verified_payloads_and_plaintexts(self):
        # The door hands the text on to a host whose reader keeps one of the two values: a
        # repeated name is refused, a payload that is no JSON passes as signed.
        protected = b64u(b'{"alg":"HS256"}')

        def signature(payload):
            return b64u(hmac.new(HMAC_KEY, (protected + "." + payload).encode(),
                                 hashlib.sha256).digest())

        def flattened(text):
            payload = b64u(text.encode())
            return {"protected": protected, "header": {"kid": "b"}, "payload": payload,
                    "signature": signature(payload)}

        def general(text):
            payload = b64u(text.encode())
            return {"payload": payload, "signatures": [
                {"protected": protected, "header": {"kid": "b"}, "signature": signature(payload)}]}

        key, iv = bytes(range(16)), bytes(range(12))
        dir_header = b64u(b'{"alg":"dir","enc":"A128GCM"}')

        def encrypted(text):
            out = HOST.ok("jose_encrypt", {"enc": 0, "key": key.hex(), "iv": iv.hex(),
                                           "message": base64.b64encode(text.encode()).decode(),
                                           "aad": dir_header}).json()
            return {"protected": dir_header, "recipients": [{}], "iv": b64u(iv),
                    "ciphertext": b64u(base64.b64decode(out["ciphertext"])),
                    "tag": b64u(base64.b64decode(out["tag"]))}

        doors = [
            ("jose_compact_verify_json",
             lambda t: {"jws": hs256('{"alg":"HS256","kid":"b"}', t), "jwk": HMAC_JWK}),
            ("jose_verify_json", lambda t: {"jws": flattened(t), "jwk": HMAC_JWK}),
            ("jose_verify_json", lambda t: {"jws": general(t), "jwk": HMAC_JWK}),
            ("jose_decrypt_json", lambda t: {"jwe": encrypted(t), "jwk": {"kty": "oct", "k": b64u(key)}}),
        ]
        # Text the reader stops at before a repeat (lenient readers take it and keep one
        # of the values) is scanned for one; without a repeat it passes as signed.
        digits = "9" * 900
        texts = [  # the payload, the repeated name or None, its byte when not written plainly
            ('{"sub":"MALLORY","sub":"x"}', "sub"),
            ('[1,{"c":{"b":2,"b":3}}]', "b"),
            ('{"b":1,"c":{"b":2}}', None),
            ("It is a dangerous business", None),
            ('{"a":1,"a":', "a"),
            ('{"a":, "a":1}', "a"),
            ('{"n":NaN,"sub":"MALLORY","sub":"alice"}', "sub"),
            ('{"n":NaN,"sub":"alice"}', None),
            ('{"n":-Infinity,"sub":"MALLORY","sub":"alice"}', "sub"),
            ('{"n":1e400,"sub":"MALLORY","sub":"alice"}', "sub"),
            ('{"n":%s,"sub":"MALLORY","sub":"alice"}' % digits, "sub"),
            ('{"n":%s,"sub":"alice"}' % digits, None),
            ('{"n":"\\ud800","sub":"MALLORY","sub":"alice"}', "sub"),
            ('{"\\ud800":"MALLORY","\\ud800":"alice"}', "\\ud800", 20),
            ("\ufeff" + '{"sub":"MALLORY","sub":"alice"}', "sub", 20),
            ("\ufeff" + '{"sub":"alice"}', None),
            ('{"n":NaN,"sub":"MALLORY","s\\u0075b":"alice"}', "sub", 25),
            ('{"n":NaN,"a":[{"sub":1},{"b":{"c":[{"sub":2,"sub":3}]}}]}', "sub", 44),
            ('{"n":NaN,"a":[{"sub":1},{"b":{"c":[{"sub":2}]}}],"sub":3}', None),
            ('[' * 300 + '{"n":NaN,"sub":1,"sub":2}' + ']' * 300, "sub"),
            ('{"n":NaN,"t":"{\\"sub\\":1,\\"sub\\":2}"}', None),
            # Comments, JSON5 white space and JSON5 spellings of a name.
            ('{"sub"/*c*/:"MALLORY","sub":"alice"}', "sub", 22),
            ('{"sub"//c\n:"MALLORY","sub":"alice"}', "sub", 21),
            ('{"s\\\nub":"MALLORY","sub":"alice"}', "sub", 19),
            ('{sub:"MALLORY",\u00a0\\u0073ub\u00a0:"alice"}', "sub", 17),
            ('{"sub":"MALLORY",\'\\x73ub\'\u2028:"alice"}', "sub", 17),
            ('{0x10:"MALLORY",16:"alice"}', "16", 16),
            ('{"sub"/*c*/:"alice",\'n\':0x1F,}', None),
            # A reader that ends a comment at NUL; one that reads a lone surrogate as U+FFFD.
            ('{"sub":"MALLORY" //c\0,"sub":"alice"}', "sub"),
            ('{"sub":"MALLORY" /*c\0,"sub":"alice" */}', "sub"),
            ('{"sub":"alice" //c\0\n}', None),
            ('{"sub\\ud800":"MALLORY","sub\\udbff":"alice"}', "sub\ufffd", 23),
            ('{"sub\\ud800":"MALLORY","sub\ufffd":"alice"}', "sub\ufffd", 23),
            ('{"sub\\ud800":"MALLORY","sub\\ud800\\udc00":"alice"}', None),
        ]
        for action, payload in doors:
            for text, name, *at in texts:
                with self.subTest(action=action, text=text[:60]):
                    if name is None:
                        self.assertEqual(HOST.ok(action, payload(text)).text, text)
                    elif at:
                        self.assertEqual(HOST.error(action, payload(text)),
                                         'error: %s failed: payload: invalid JSON: duplicate member '
                                         '"%s" at byte %d' % (action, name, at[0]))
                    else:
                        self.assertEqual(HOST.error(action, payload(text)),
                                         duplicate_error(action + " failed: payload: ", text, name))

    def test_sd_jwt_payloads_and_disclosures(self):
        def presentation(payload, disclosures):
            digests = [b64u(hashlib.sha256(d.encode()).digest()) for d in disclosures]
            text = payload.replace('"_sd":[]', '"_sd":' + compact(digests))
            jwt = hs256('{"alg":"HS256","typ":"JWT","kid":"b"}', text)
            return jwt + "~" + "".join(d + "~" for d in disclosures)

        def verify(pres):
            return HOST.call("sd_jwt_verify", {"presentation": pres, "issuerJwk": HMAC_JWK})

        address = '["s1","address",{"city":"MALLORY","city":"JOHN"}]'
        payload = '{"iss":"MALLORY","iss":"did:example:issuer","_sd":[]}'
        cases = [  # issuer payload, disclosures, what fails, the text read
            (payload, [], "SD-JWT JSON: parse issuer JWT payload: ", payload, "iss"),
            ('{"iss":"did:example:issuer","_sd":[]}', [b64u(address.encode())],
             "SD-JWT disclosure: JSON parse: ", address, "city"),
        ]
        for issued, disclosures, prefix, read, name in cases:
            with self.subTest(name):
                self.assertEqual(verify(presentation(issued, disclosures)).error_text,
                                 duplicate_error("sd_jwt_verify failed: " + prefix, read, name))
        plain = presentation('{"iss":"did:example:issuer","_sd":[]}',
                             [b64u(b'["s1","address",{"city":"JOHN"}]')])
        self.assertEqual(verify(plain).json()["claims"], {"iss": "did:example:issuer",
                                                         "address": {"city": "JOHN"}})
        # What stops the reader before a repeat is refused itself, in the issuer JWT and
        # in the KB-JWT: the verifier reads both, nothing is handed on unread.
        failed = "error: sd_jwt_verify failed: SD-JWT JSON: parse "
        early = presentation('{"n":NaN,"iss":"MALLORY","iss":"did:example:issuer","_sd":[]}', [])
        self.assertEqual(verify(early).error_text,
                         failed + "issuer JWT payload: expected value at line 1 column 6")
        kb = hs256('{"alg":"HS256","typ":"kb+jwt","kid":"b"}', '{"n":1e400,"nonce":"M","nonce":"n"}')
        out = HOST.call("sd_jwt_verify", {"presentation": plain + kb, "issuerJwk": HMAC_JWK,
                                          "holderJwk": HMAC_JWK})
        self.assertEqual(out.error_text, failed + "KB-JWT payload: number out of range at line 1 column 10")


if __name__ == "__main__":
    unittest.main()
