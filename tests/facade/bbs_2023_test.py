"""bbs-2023 actions through the C door: round trips, results and error texts byte for byte."""

import base64
import json
import re
import unittest

from quorv_host import Host

HOST = Host()
SK = "66d36e118832af4c5e28b2dfe1b9577857e57b042a33e06bdea37b811ed09ee0"
PK = ("a4ef1afa3da575496f122b9b78b8c24761531a8a093206ae7c45b80759c168ba4f7a260f9c3367b6c019b4677841"
      "104b10665edbe70ba3ebe7d9cfbffbf71eb016f70abfbb163317f372697dc63efd21fc55764f63926a8f02eaea32"
      "5a2a888f")
CREDENTIAL = {
    "@context": ["https://www.w3.org/2018/credentials/v1", {"@vocab": "https://ex.org/v#"}],
    "type": ["VerifiableCredential"],
    "issuer": "did:example:issuer",
    "issuanceDate": "2024-01-01T00:00:00Z",
    "credentialSubject": {"id": "did:example:holder", "name": "Alice", "age": 30,
                          "address": {"city": "Utopia", "street": "Main"}},
}


def sign(mandatory=("/issuer",), created="2024-01-01T00:00:00Z", document=CREDENTIAL):
    payload = {"document": document, "secretKey": SK, "publicKey": PK,
               "mandatoryPointers": list(mandatory), "created": created}
    return HOST.ok("bbs_2023_sign", payload)


def derive(signed, selective=(), header=None):
    payload = {"document": signed, "selectivePointers": list(selective)}
    if header is not None:
        payload["presentationHeader"] = header
    return HOST.ok("bbs_2023_derive", payload)


def verify(document, key=PK):
    payload = {"document": document}
    if key is not None:
        payload["publicKey"] = key
    return HOST.call("bbs_2023_verify", payload)


class RoundTrip(unittest.TestCase):
    def test_sign_derive_verify(self):
        signed = sign().json()
        self.assertEqual(list(signed), list(CREDENTIAL) + ["proof"])
        proof = signed["proof"]
        self.assertEqual(list(proof), ["type", "cryptosuite", "proofPurpose", "verificationMethod",
                                       "created", "proofValue"])
        self.assertEqual(proof["verificationMethod"], "did:example:issuer#bbs-key")
        self.assertTrue(proof["proofValue"].startswith("u2V0C"))
        out = verify(signed)
        self.assertEqual((out.code, out.text), (0, '{"verified":true}'))

        derived = derive(signed, ["/credentialSubject/name"], "0a0b")
        self.assertNotIn(" ", derived.text)
        doc = derived.json()
        self.assertEqual(doc["credentialSubject"], {"id": "did:example:holder", "name": "Alice"})
        self.assertNotIn("issuanceDate", doc)
        self.assertTrue(doc["proof"]["proofValue"].startswith("u2V0D"))
        self.assertEqual(verify(doc).text, '{"verified":true}')

        doc["credentialSubject"]["name"] = "Bob"
        self.assertEqual(verify(doc).text,
                         '{"verified":false,"error":"BBS proof verification failed"}')

        # A mandatory statement removed: the proof's indexes no longer fit the document.
        undated = derive(sign(("/issuer", "/issuanceDate")).json(), ["/credentialSubject/name"]).json()
        del undated["issuanceDate"]
        out = verify(undated)
        self.assertEqual((out.code, out.text),
                         (0, '{"verified":false,"error":"mandatory index 4 out of range"}'))

    def test_verified_false_is_a_result(self):
        signed = sign().json()
        cases = [
            (lambda p: p.update(cryptosuite="ecdsa-sd-2023"),
             '{"verified":false,"error":"unexpected cryptosuite: ecdsa-sd-2023"}'),
            (lambda p: p.update(type="Other"),
             '{"verified":false,"error":"unexpected proof type: Other"}'),
            (lambda p: p.update(proofValue="z123"),
             '{"verified":false,"error":"proofValue must start with multibase \'u\'"}'),
            (lambda p: p.update(proofValue="u2CoA"),
             '{"verified":false,"error":"unknown CBOR tag: 42"}'),
            (lambda p: p.update(created="2024-01-01T00:00:01Z"),
             '{"verified":false,"error":"BBS signature verification failed"}'),
            (lambda p: p.update(expires="2030-01-01T00:00:00Z", domain="example.org"),
             '{"verified":false,"error":"proof holds members no signature covers: expires, domain"}'),
        ]
        for change, text in cases:
            doc = json.loads(json.dumps(signed))
            change(doc["proof"])
            out = verify(doc)
            self.assertEqual((out.code, out.text), (0, text))


class UnsignedContent(unittest.TestCase):
    def test_dropped_or_unconverted_members_are_refused(self):
        # Signing refuses such a document; verifying answers false, as for any other change
        # made after signing, on the base proof and on a derived one.
        signed = sign().json()
        derived = derive(signed, ["/credentialSubject/name"]).json()
        uncovered = "canonicalization failed: document holds content no statement covers: "
        nick = {"@context": CREDENTIAL["@context"] + [{"nick": "https://ex.org/nick"}],
                "nick": {"@value": "x", "@language": "e"}}
        cases = [
            ({"friend": {"@id": "relative/iri"}}, "/friend/@id"),
            ({"credentialSubject": dict(CREDENTIAL["credentialSubject"], **{"@index": "i"})},
             "/credentialSubject/@index"),
            ({"issuer": {"id": "issuer", "name": "Relative"}}, "/issuer/id"),
            # A claim of a term of its own with an ill-formed language tag.
            (nick, "/nick/@language"),
        ]
        for extra, pointer in cases:
            for made in (signed, derived):
                doc = dict(json.loads(json.dumps(made)), **extra)
                out = verify(doc)
                self.assertEqual((out.code, out.json()),
                                 (0, {"verified": False, "error": uncovered + pointer}))
            unsigned = dict(CREDENTIAL, **extra)
            self.assertEqual(HOST.error("bbs_2023_sign", {"document": unsigned, "secretKey": SK,
                                                          "publicKey": PK}),
                             "error: bbs_2023_sign failed: " + uncovered + pointer)


class OneSignedForm(unittest.TestCase):
    def test_other_encodings_and_refused_content(self):
        # A proof value that does not decode is a failed call; a document JSON-LD refuses is
        # no document that was signed: false, with why.
        signed = sign().json()
        derived = derive(signed, ["/credentialSubject/name"]).json()
        set_error = ("canonicalization failed: to_rdf failed: Invalid JSON-LD syntax; if an element "
                     "has the property @set or @list, then it can have at most one other property "
                     "that is @index: jsonld.SyntaxError")
        for doc in (signed, derived):
            padded = doc["proof"]["proofValue"][1:] + "=" * (-len(doc["proof"]["proofValue"][1:]) % 4)
            raw = base64.urlsafe_b64decode(padded)
            changed = json.loads(json.dumps(doc))
            changed["proof"].update(proofValue="u" + base64.urlsafe_b64encode(raw + b"\0")
                                    .decode().rstrip("="))
            self.assertEqual(HOST.error("bbs_2023_verify", {"document": changed, "publicKey": PK}),
                             "error: bbs_2023_verify failed: CBOR error: failed to read CBOR tag: "
                             "trailing bytes after the item: 1")
            changed = dict(json.loads(json.dumps(doc)), **{"@set": {"nationality": "X",
                                                                     "http://ex.org/p": "v"}})
            out = verify(changed)
            self.assertEqual((out.code, out.json()), (0, {"verified": False, "error": set_error}))


class Derivation(unittest.TestCase):
    def test_base_proof_must_verify(self):
        signed = sign().json()
        changes = [
            lambda d: d["credentialSubject"].update(name="Mallory"),
            lambda d: d["proof"].update(created="2024-01-01T00:00:01Z"),
            lambda d: d.update(issuer="did:example:other"),
        ]
        for change in changes:
            doc = json.loads(json.dumps(signed))
            change(doc)
            self.assertEqual(HOST.error("bbs_2023_derive", {"document": doc,
                                                            "selectivePointers": ["/credentialSubject/name"]}),
                             "error: bbs_2023_derive failed: derivation failed: base proof does not verify")


class BlindIssuance(unittest.TestCase):
    def test_commit_blind_sign_derive_verify(self):
        held = HOST.ok("bbs_2023_holder_commit", {
            "document": CREDENTIAL, "publicKey": PK, "mandatoryPointers": ["/issuer"],
            "committedPointers": ["/credentialSubject/age"]})
        self.assertRegex(held.text, r'^\{"commitment":"[0-9a-f]+","blindFactor":"[0-9a-f]{64}",'
                                    r'"hmacKey":"[0-9a-f]{64}","committedIndices":\[[0-9,]+\],'
                                    r'"totalNonMandatory":[0-9]+\}$')
        h = held.json()
        signer_blind = "00" * 31 + "07"
        payload = {"document": CREDENTIAL, "secretKey": SK, "publicKey": PK,
                   "commitment": h["commitment"], "hmacKey": h["hmacKey"],
                   "committedIndices": h["committedIndices"], "mandatoryPointers": ["/issuer"],
                   "signerBlind": signer_blind}
        signed = HOST.ok("bbs_2023_blind_sign", payload).json()
        derived = derive_blind = HOST.ok("bbs_2023_derive", {
            "document": signed, "selectivePointers": ["/credentialSubject/name"],
            "blindFactor": h["blindFactor"], "signerBlind": signer_blind}).json()
        self.assertEqual(verify(derived).text, '{"verified":true}')
        self.assertNotIn("age", derive_blind["credentialSubject"])
        # Another index set for the same commitment is refused.
        payload["committedIndices"] = [i + 1 for i in h["committedIndices"]]
        self.assertTrue(HOST.error("bbs_2023_blind_sign", payload).startswith(
            "error: bbs_2023_blind_sign failed: signing failed: blind_sign failed: "))


class Errors(unittest.TestCase):
    def test_payload_and_operation_errors(self):
        signed = sign().json()
        cases = [
            ("bbs_2023_sign", "", "bbs_2023_sign parse options: EOF while parsing a value at line 1 column "),
            ("bbs_2023_sign", {"document": {}, "publicKey": PK},
             "bbs_2023_sign parse options: missing field `secretKey` at line 1 column "),
            ("bbs_2023_sign", '{"document":{},"document":{}}',
             "bbs_2023_sign parse options: duplicate field `document` at line 1 column "),
            ("bbs_2023_blind_sign", {"document": {}},
             "bbs_2023_blind_sign parse options: missing field `secretKey` at line 1 column "),
            ("bbs_2023_sign", {"document": CREDENTIAL, "secretKey": "abc", "publicKey": PK},
             "bbs_2023_sign failed: signing failed: invalid secretKey hex: Odd number of digits"),
            ("bbs_2023_sign", {"document": CREDENTIAL, "secretKey": SK, "publicKey": PK[:-2]},
             "bbs_2023_sign failed: signing failed: invalid public key: deserialization error: "
             "expected 96 bytes for G2 point, got 95"),
            ("bbs_2023_sign", {"document": "text", "secretKey": SK, "publicKey": PK},
             "bbs_2023_sign failed: invalid document: document must be a JSON object"),
            ("bbs_2023_verify", {"document": {}}, "bbs_2023_verify failed: missing field: proof"),
            ("bbs_2023_verify", {"document": {"proof": {"type": "DataIntegrityProof",
                                                        "cryptosuite": "bbs-2023"}}},
             "bbs_2023_verify failed: missing field: proofValue"),
            ("bbs_2023_verify", {"document": signed},
             "bbs_2023_verify failed: verification failed: public key required for base proof "
             "verification"),
            ("bbs_2023_derive", {"document": {"proof": {"proofValue": "u"}}},
             "bbs_2023_derive failed: invalid proofValue: expected cryptosuite 'bbs-2023', got ''"),
            ("bbs_2023_derive", {"document": signed, "presentationHeader": "0g"},
             "bbs_2023_derive failed: derivation failed: invalid presentation_header hex: "
             "Invalid character 'g' at position 1"),
            ("bbs_2023_holder_commit", {"document": CREDENTIAL, "publicKey": "zz",
                                        "committedPointers": []},
             "bbs_2023_holder_commit failed: signing failed: invalid publicKey hex: Invalid "
             "character 'z' at position 0"),
        ]
        for action, payload, text in cases:
            with self.subTest(action=action, payload=str(payload)[:60]):
                got = HOST.error(action, payload)
                if text.endswith("column "):
                    self.assertTrue(got.startswith("error: " + text), got)
                else:
                    self.assertEqual(got, "error: " + text)
        del cases

    def test_hostile_proof_values(self):
        signed = sign().json()
        for value in ["u", "u2V0C", "u2V0CmgD_____", "u" + "n" * 400, "u2V0Dn" + "5_" * 300, "uAA=="]:
            doc = json.loads(json.dumps(signed))
            doc["proof"]["proofValue"] = value
            out = HOST.call("bbs_2023_verify", {"document": doc, "publicKey": PK})
            self.assertIn(out.code, (0, 1), value)
            if out.code == 1:
                self.assertRegex(out.error_text, r"^error: bbs_2023_verify failed: (CBOR error|invalid proofValue): ")
            out = HOST.call("bbs_2023_derive", {"document": doc})
            self.assertEqual(out.code, 1, value)


def thread_cases(host):
    signed = sign().json()
    derived = derive(signed, ["/credentialSubject/age"]).json()

    def is_signed(out):
        assert out.code == 0 and verify(out.json()).text == '{"verified":true}', out

    def is_true(out):
        assert out.code == 0 and out.text == '{"verified":true}', out

    def is_derived(out):
        assert out.code == 0 and verify(out.json()).text == '{"verified":true}', out

    return [
        ("bbs_2023_sign", {"document": CREDENTIAL, "secretKey": SK, "publicKey": PK,
                           "mandatoryPointers": ["/issuer"]}, is_signed),
        ("bbs_2023_verify", {"document": derived, "publicKey": PK}, is_true),
        ("bbs_2023_derive", {"document": signed, "selectivePointers": ["/credentialSubject/name"]},
         is_derived),
    ]


if __name__ == "__main__":
    unittest.main()
