"""BBS+ 2020 actions through the C door: keys, signatures, commitments, and the
linked-data proofs, with their error texts byte for byte."""

import base64
import json
import os
import unittest

from quorv_host import Host
from test_data import own_json

HOST = Host()
SEED = "3yZe7d"  # base58 of fewer than 32 bytes: refused
B58 = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz"


def b58(data: bytes) -> str:
    n = int.from_bytes(data, "big")
    out = ""
    while n:
        n, r = divmod(n, 58)
        out = B58[r] + out
    pad = len(data) - len(data.lstrip(b"\0"))
    return "1" * pad + out


def b58d(text: str) -> bytes:
    n = 0
    for c in text:
        n = n * 58 + B58.index(c)
    body = n.to_bytes((n.bit_length() + 7) // 8, "big") if n else b""
    pad = len(text) - len(text.lstrip("1"))
    return b"\0" * pad + body


def b64(data: bytes) -> str:
    return base64.b64encode(data).decode()


KEY_SEED = b58(bytes(range(32)))
KEYS = HOST.ok("bls_generate_g2_key", {"seed": KEY_SEED}).json()
MESSAGES = [b58(b"first"), b58(b"second"), b58(b"third")]


def bls_sign(messages=MESSAGES, keys=KEYS):
    return HOST.ok("bls_sign", {"keyPair": keys, "messages": messages}).text


class KeysAndSignatures(unittest.TestCase):
    def test_generate(self):
        again = HOST.ok("bls_generate_g2_key", {"seed": KEY_SEED}).text
        self.assertEqual(again, json.dumps(KEYS, separators=(",", ":")))
        self.assertEqual(list(KEYS), ["publicKey", "secretKey"])
        self.assertEqual((len(b58d(KEYS["publicKey"])), len(b58d(KEYS["secretKey"]))), (96, 32))
        a = HOST.ok("bls_generate_g2_key", {}).text
        self.assertNotEqual(a, HOST.ok("bls_generate_g2_key", {"seed": None}).text)
        self.assertEqual(HOST.error("bls_generate_g2_key", {"seed": SEED}),
                         "error: IKM must be at least 32 bytes")
        self.assertTrue(HOST.error("bls_generate_g2_key", "").startswith(
            "error: failed to decode BlsGenerateG2KeyPairRequestDto from JSON string. error: "))

    def test_sign_and_verify(self):
        sig = bls_sign()
        self.assertEqual(len(b58d(sig)), 112)
        verify = {"publicKey": KEYS["publicKey"], "signature": sig, "messages": MESSAGES}
        self.assertEqual(HOST.ok("bls_verify", verify).text, "true")
        self.assertEqual(HOST.ok("bls_verify", [KEYS["publicKey"], sig, MESSAGES]).text, "true")
        swapped = dict(verify, messages=[MESSAGES[1], MESSAGES[0], MESSAGES[2]])
        self.assertEqual(HOST.ok("bls_verify", swapped).text, "false")
        longer = b58(b58d(KEYS["publicKey"]) + b"\x01")
        self.assertEqual(HOST.ok("bls_verify", dict(verify, publicKey=longer)).text, "true")

    def test_errors_and_cases(self):
        def failure(action, payload):
            out = HOST.call(action, payload)
            self.assertEqual(out.code, 1)
            return out.error_case, out.error_text

        self.assertEqual(failure("bls_sign", {"keyPair": {}, "messages": MESSAGES}),
                         (2, "bls_sign error: key_pair.public_key missing"))
        self.assertEqual(failure("bls_sign", {"keyPair": {"publicKey": KEYS["publicKey"]},
                                              "messages": MESSAGES}),
                         (2, "bls_sign error: failed to sign. no secret key provided"))
        case, text = failure("bls_sign", {"keyPair": KEYS})
        self.assertEqual(case, 1)
        self.assertTrue(text.startswith("error: failed to decode BlsBbsSignRequestDto from JSON "
                                        "string. error: missing field `messages`"), text)
        self.assertEqual(failure("bls_verify", {"publicKey": KEYS["publicKey"],
                                                "signature": bls_sign(), "messages": []}),
                         (3, "bls_verify error: messages is empty"))
        case, text = failure("bls_sign", {"keyPair": KEYS, "messages": ["0OIl"]})
        self.assertEqual(case, 1)
        self.assertTrue(text.startswith("error: failed to decode bs58 string. error: "), text)
        case, text = failure("bls_sign", {"keyPair": KEYS, "messages": ["2" * 1_000_000]})
        self.assertEqual(case, 1)
        self.assertTrue(text.startswith("error: failed to decode bs58 string. error: "), text)
        case, text = failure("bls_verify", '{"publicKey":"a","publicKey":"b"}')
        self.assertIn("duplicate field `publicKey`", text)


class Commitments(unittest.TestCase):
    def test_chain(self):
        pk = b64(b58d(KEYS["publicKey"]))
        nonce = b64(b"issuer nonce")
        c = HOST.ok("create_commitment", {"publicKey": pk, "messages": {"1": b64(b"x"), "0": b64(b"secret")},
                                          "nonce": nonce, "totalMessageCount": 4}).json()
        self.assertEqual(list(c), ["commitment", "challengeHash", "blindingFactor",
                                   "proofOfHiddenMessages"])
        self.assertEqual([len(base64.b64decode(c[k])) for k in ("commitment", "challengeHash",
                                                                 "blindingFactor")], [48, 32, 32])
        check = dict(c, publicKey=pk, nonce=nonce, blinded=[1, 0], totalMessageCount=4)
        del check["blindingFactor"]
        self.assertEqual(HOST.ok("verify_commitment", check).text, "true")
        self.assertEqual(HOST.ok("verify_commitment", dict(check, nonce=b64(b"other"))).text, "false")

    def test_blinded_indexes_name_the_hidden_set(self):
        # Commitments to messages of 4 at {0}, {2} and {1, 3}: the hidden indexes verify in any
        # order; a repeat or an index past the count is refused, never answered for the set
        # the list names.
        pk = b64(b58d(KEYS["publicKey"]))
        nonce = b64(b"issuer nonce")
        checks = {}
        for hidden in ((0,), (2,), (1, 3)):
            c = HOST.ok("create_commitment", {"publicKey": pk, "messages": {str(i): b64(b"secret %d" % i) for i in hidden},
                                              "nonce": nonce, "totalMessageCount": 4}).json()
            del c["blindingFactor"]
            checks[hidden] = dict(c, publicKey=pk, nonce=nonce, totalMessageCount=4)
        refused = "error: bls_verify_blind_signature_proof: "
        twice = refused + "blinded index %d is given twice"
        past = refused + "blinded index %d out of range (message count: %d)"
        # An element that is no index is refused, never skipped.
        other = ("error: invalid 'blinded' item %d: %s, expected an index (a whole number from 0 to "
                 "18446744073709551615)")
        cases = [
            ((0,), [0], 4, "true"),
            ((0,), [0, -1], 4, other % (1, "integer `-1`")),
            ((0,), [0, 0.5], 4, other % (1, "floating point `0.5`")),
            ((0,), [0, 2 ** 64], 4, other % (1, "floating point `1.8446744073709552e19`")),
            ((0,), [0, 1e300], 4, other % (1, "floating point `1e300`")),
            ((0,), ["0"], 4, other % (0, 'string "0"')),
            ((0,), [0, None], 4, other % (1, "null")),
            ((0,), [], 4, "false"),
            ((0,), [0, 1], 4, "false"),
            ((0,), [0, 0], 4, twice % 0),
            ((0,), [0, 0, 0], 4, twice % 0),
            ((0,), [1], 4, "false"),
            ((0,), [1, 0], 4, "false"),
            ((0,), [0, 2], 4, "false"),
            ((0,), [0, 4], 4, past % (4, 4)),
            ((0,), [0, 1, 2, 3, 4], 4, past % (4, 4)),
            ((0,), [2 ** 64 - 1], 4, past % (2 ** 64 - 1, 4)),
            ((2,), [2], 4, "true"),
            ((2,), [2, -2], 4, other % (1, "integer `-2`")),
            ((2,), [0], 4, "false"),
            ((2,), [2, 3], 4, "false"),
            ((2,), [2], 5, "false"),
            ((2,), [2, 2], 4, twice % 2),
            ((1, 3), [1, 3], 4, "true"),
            ((1, 3), [3, 1], 4, "true"),
            ((1, 3), [3, 1.0], 4, other % (1, "floating point `1.0`")),
            ((1, 3), [1, 2], 4, "false"),
            ((1, 3), [1], 4, "false"),
            ((1, 3), [0, 1, 3], 4, "false"),
            ((1, 3), [1, 3], 5, "false"),
            ((1, 3), [1, 3], 3, past % (3, 3)),
            ((1, 3), [3, 1, 3], 4, twice % 3),
            ((1, 3), [1, 3, 9], 4, past % (9, 4)),
        ]
        for hidden, blinded, count, answer in cases:
            with self.subTest(hidden=hidden, blinded=blinded, count=count):
                out = HOST.call("verify_commitment", json.dumps(dict(checks[hidden], blinded=blinded,
                                                                     totalMessageCount=count)))
                text = out.text if out.code == 0 else out.error_raw[8:].decode()
                self.assertEqual(text, answer)

    def test_member_errors(self):
        pk = b64(b58d(KEYS["publicKey"]))
        base = {"publicKey": pk, "messages": {}, "nonce": "", "totalMessageCount": 3}
        cases = [
            (dict(base, messages={"-1": ""}), "error: invalid message index '-1': invalid digit found in string"),
            (dict(base, messages={"": ""}), "error: invalid message index '': cannot parse integer from empty string"),
            (dict(base, messages={"18446744073709551616": ""}),
             "error: invalid message index '18446744073709551616': number too large to fit in target type"),
            (dict(base, messages={"1": 5}), "error: message at index 1 is not a string"),
            # An index has one name, in canonical decimal: a second name of a message is
            # refused naming it, whatever the order, before its value is read.
            (dict(base, messages={"0": "QUFB", "01": "QUFB"}),
             "error: invalid message index '01': leading zero not allowed"),
            (dict(base, messages={"00": "QUFB", "0": "QkJC"}),
             "error: invalid message index '00': leading zero not allowed"),
            (dict(base, messages={"0": "QUFB", "+0": "QUFB"}),
             "error: invalid message index '+0': invalid digit found in string"),
            (dict(base, messages={"2": "", "1": "", "+2": 5}),
             "error: invalid message index '+2': invalid digit found in string"),
            (dict(base, messages={"1": "", " 2": ""}),
             "error: invalid message index ' 2': invalid digit found in string"),
            (dict(base, messages=[]), "error: missing 'messages' object"),
            (dict(base, totalMessageCount=1.5), "error: missing 'totalMessageCount'"),
            (dict(base, nonce="YQ"), "error: failed to decode nonce: Invalid padding"),
            ([], "error: missing 'publicKey'"),
            (dict(base, messages={"3": ""}),
             "error: bls_blind_signature_commitment: Prover::new_blind_signature_context failed: "
             "Error: Public key to message mismatch. Expected 3, found 3\nCaused by: \n"),
            (dict(base, totalMessageCount=2 ** 40),
             "error: bls_blind_signature_commitment: failed to convert public key: Error: message "
             "count 1099511627776 exceeds the maximum of 65535\nCaused by: \n"),
        ]
        for payload, text in cases:
            self.assertEqual(HOST.error("create_commitment", payload), text, payload)
        self.assertEqual(HOST.error("verify_commitment", {"publicKey": pk, "commitment": "", "challengeHash": "",
                                                          "proofOfHiddenMessages": "", "nonce": "",
                                                          "blinded": {}}),
                         "error: missing 'blinded' array")
        self.assertEqual(HOST.error("unblind_signature", []), "error: missing 'blindSignature'")
        self.assertEqual(HOST.error("unblind_signature", {"blindSignature": b64(bytes(111)),
                                                          "blindingFactor": b64(bytes(31))}),
                         "error: bls_unblind_signature: blind_signature size 111 < "
                         "SIGNATURE_COMPRESSED_SIZE (112)")

    def test_unblind(self):
        sig = b58d(bls_sign())
        out = HOST.ok("unblind_signature", {"blindSignature": b64(sig), "blindingFactor": b64(bytes(32))}).text
        self.assertEqual(out, b64(sig))
        self.assertEqual(len(out), 152)


# Linked-data proofs -------------------------------------------------------

KEY_ID = "did:example:issuer#key-1"
CONTROLLER = "did:example:issuer"


def credential():
    return own_json("credential.jsonld")


def ld_contexts():
    return {
        KEY_ID: {"@context": "https://w3id.org/security/v2", "id": KEY_ID, "type": "Bls12381G2Key2020",
                 "controller": CONTROLLER, "publicKeyBase58": KEYS["publicKey"]},
        CONTROLLER: {"@context": "https://www.w3.org/ns/did/v1", "id": CONTROLLER,
                     "assertionMethod": [KEY_ID]},
    }


def ld_key_pair():
    return {"id": KEY_ID, "controller": CONTROLLER, "privateKeyBase58": KEYS["secretKey"],
            "publicKeyBase58": KEYS["publicKey"]}


class LinkedData(unittest.TestCase):
    def test_sign_derive_verify(self):
        doc = credential()
        signed = HOST.ok("ld_sign", {"document": doc, "keyPair": ld_key_pair(), "contexts": ld_contexts()}).json()
        proof = signed["proof"]
        self.assertEqual(proof["proofPurpose"], "assertionMethod")
        self.assertEqual(proof["verificationMethod"], KEY_ID)
        self.assertRegex(proof["created"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
        self.assertEqual(HOST.ok("ld_verify", {"document": signed, "contexts": ld_contexts()}).text,
                         '{"verified":true,"error":null}')
        frame = {"@context": signed["@context"], "type": signed["type"],
                 "credentialSubject": {"@explicit": True, "type": doc["credentialSubject"]["type"],
                                       "givenName": {}}}
        derived = HOST.ok("ld_derive_proof", {"document": signed, "revealDocument": frame, "nonce": "AQID",
                                              "contexts": ld_contexts()}).json()
        self.assertEqual(derived["credentialSubject"]["givenName"], "MARA")
        self.assertNotIn("familyName", derived["credentialSubject"])
        self.assertEqual(derived["proof"]["nonce"], "AQID")
        self.assertEqual(list(derived)[-1], "proof")
        self.assertEqual(HOST.ok("ld_verify", {"document": derived, "contexts": ld_contexts()}).json(),
                         {"verified": True, "error": None})
        odd = HOST.ok("ld_derive_proof", {"document": signed, "revealDocument": frame, "nonce": "abc",
                                          "contexts": ld_contexts()}).json()
        self.assertEqual(odd["proof"]["nonce"], b64(b"abc"))
        derived["credentialSubject"]["givenName"] = "JANE"
        self.assertEqual(HOST.ok("ld_verify", {"document": derived, "contexts": ld_contexts()}).json(),
                         {"verified": False, "error": "No proof could be verified"})

    def test_a_graph_in_the_subject_is_derived_and_verifies(self):
        # Native framing (the switch unset) writes the revealed graph once, with
        # the name its statements give it.
        doc = credential()
        doc["@context"] = doc["@context"] + [{"held": {"@id": "https://ex.org/v#held", "@container": "@graph"},
                                              "nick": "https://ex.org/v#nick"}]
        doc["credentialSubject"]["held"] = {"nick": "m"}
        signed = HOST.ok("ld_sign", {"document": doc, "keyPair": ld_key_pair(), "contexts": ld_contexts()}).json()
        frame = {"@context": signed["@context"], "type": signed["type"],
                 "credentialSubject": {"@explicit": True, "type": doc["credentialSubject"]["type"], "held": {}}}
        derived = HOST.ok("ld_derive_proof", {"document": signed, "revealDocument": frame,
                                              "contexts": ld_contexts()}).json()
        self.assertEqual(HOST.ok("ld_verify", {"document": derived, "contexts": ld_contexts()}).json(),
                         {"verified": True, "error": None})
        subject = derived["credentialSubject"]
        self.assertEqual(subject["@included"]["@graph"]["nick"], "m")

    def test_json_literal_keeps_its_signed_text(self):
        doc = credential()
        literal = {"@value": '{"a": 1}', "@type": "http://www.w3.org/1999/02/22-rdf-syntax-ns#JSON"}
        doc["credentialSubject"]["https://ex.org/v#data"] = literal
        signed = HOST.ok("ld_sign", {"document": doc, "keyPair": ld_key_pair(), "contexts": ld_contexts()}).json()
        frame = {"@context": signed["@context"], "type": signed["type"], "credentialSubject": {}}
        derived = HOST.ok("ld_derive_proof", {"document": signed, "revealDocument": frame,
                                              "contexts": ld_contexts()}).json()
        self.assertEqual(derived["credentialSubject"]["https://ex.org/v#data"],
                         {"@value": '{"a": 1}', "type": literal["@type"]})
        self.assertEqual(HOST.ok("ld_verify", {"document": derived, "contexts": ld_contexts()}).json(),
                         {"verified": True, "error": None})

    def test_unsigned_content_and_empty_selections(self):
        doc = credential()
        signed = HOST.ok("ld_sign", {"document": doc, "keyPair": ld_key_pair(), "contexts": ld_contexts()}).json()
        for member, value, pointer in (("nationality", "X", "/credentialSubject/nationality"),
                                       ("@index", "i", "/credentialSubject/@index")):
            tampered = json.loads(json.dumps(signed))
            tampered["credentialSubject"][member] = value
            self.assertEqual(HOST.ok("ld_verify", {"document": tampered, "contexts": ld_contexts()}).json(),
                             {"verified": False, "error": "document holds content no statement covers: " + pointer})
        evidence = dict(doc, evidence="unsigned")
        self.assertEqual(HOST.error("ld_sign", {"document": evidence, "keyPair": ld_key_pair(),
                                                "contexts": ld_contexts()}),
                         "error: ld_sign failed: document holds content no statement covers: /evidence")
        untyped = {"@context": signed["@context"], "type": signed["type"],
                   "credentialSubject": {"@explicit": True, "givenName": {}, "birthCountry": {}}}
        self.assertEqual(HOST.error("ld_derive_proof", {"document": signed, "revealDocument": untyped,
                                                        "contexts": ld_contexts()}),
                         "error: ld_derive_proof failed: Other error: reveal frame selects nothing for: "
                         "givenName, birthCountry")

    def test_key_texts_are_bounded_and_sized(self):
        long_text = "z" * 100000
        short_secret = b58(bytes(range(1, 32)))
        cases = [
            ({"privateKeyBase58": long_text},
             "keyPair.privateKeyBase58 is 100000 characters long; a 32-byte key takes at most 44"),
            ({"publicKeyBase58": long_text},
             "keyPair.publicKeyBase58 is 100000 characters long; a 96-byte key takes at most 132"),
            ({"privateKeyBase58": short_secret}, "keyPair.privateKeyBase58 decodes to 31 bytes; a key has 32"),
            ({"publicKeyBase58": KEYS["secretKey"]}, "keyPair.publicKeyBase58 decodes to 32 bytes; a key has 96"),
        ]
        bound = {"commitment": b64(b"c" * 48), "blinded": [0], "challengeHash": b64(b"h" * 32),
                 "proofOfHiddenMessages": b64(b"p" * 84), "nonce": b64(b"n")}
        for change, text in cases:
            key = dict(ld_key_pair(), **change)
            for action, extra in (("ld_sign", {}), ("ld_holder_bound_sign", bound),
                                  ("create_blind_sign_commitment_context", {})):
                payload = dict({"document": credential(), "keyPair": key, "contexts": ld_contexts()}, **extra)
                self.assertEqual(HOST.error(action, payload), "error: " + text, action)
        signed = HOST.ok("ld_sign", {"document": credential(), "keyPair": ld_key_pair(),
                                     "contexts": ld_contexts()}).json()
        for public in (long_text, KEYS["secretKey"]):
            contexts = ld_contexts()
            contexts[KEY_ID]["publicKeyBase58"] = public
            self.assertEqual(HOST.ok("ld_verify", {"document": signed, "contexts": contexts}).json(),
                             {"verified": False, "error": "No proof could be verified"})

    def test_errors(self):
        for action in ("ld_sign", "ld_verify", "ld_derive_proof"):
            for payload in ("[]", "5", '"x"', "{}"):
                self.assertEqual(HOST.error(action, payload), "error: missing 'document' in options")
        self.assertEqual(HOST.error("ld_derive_proof", {"document": {}}),
                         "error: missing 'revealDocument' in options")
        self.assertTrue(HOST.error("ld_sign", {"document": {}}).startswith(
            "error: failed to parse keyPair: invalid type: null, expected struct KeyPairOptions"))
        self.assertEqual(HOST.error("ld_sign", {"document": {}, "keyPair": {"privateKeyBase58": "0OIl"}})[:47],
                         "error: failed to decode bs58 string. error: pro")
        self.assertEqual(HOST.error("ld_sign", {"document": [], "keyPair": ld_key_pair()}),
                         "error: ld_sign failed: Type error")
        self.assertEqual(HOST.ok("ld_verify", {"document": {"a": 1}}).text,
                         '{"verified":false,"error":"No proof found in document"}')
        self.assertEqual(HOST.ok("ld_verify", {"document": {"proof": {"type": "Other"}}}).text,
                         '{"verified":false,"error":"No proof could be verified"}')
        self.assertEqual(HOST.error("ld_derive_proof", {"document": {}, "revealDocument": {}}),
                         "error: ld_derive_proof failed: Other error: No BbsBlsSignature2020 proof found "
                         "for derivation")


R_ORDER = 0x73EDA753299D7D483339D80809A1D80553BDA402FFFE5BFEFFFFFFFF00000001


def statements(document):
    text = HOST.ok("jsonld_canonize", {"document": document, "contexts": ld_contexts()}).json()
    return [line for line in text.split("\n") if line]


def resign(signed, extra, hidden=(), blinding=0):
    """The proof of `signed` with `extra` among its members, signed again as
    another signer would: over the hidden messages, the proof's statements (read
    under the document's context, without its value) and the document's; for a
    holder-bound proof, s less the holder's blinding factor."""
    doc = {k: v for k, v in signed.items() if k != "proof"}
    proof = {k: v for k, v in signed["proof"].items() if k != "proofValue"}
    proof.update(extra)
    messages = list(hidden) + [
        b58(s.encode()) for s in statements(dict(proof, **{"@context": doc["@context"]})) + statements(doc)]
    sig = b58d(bls_sign(messages))
    s = (int.from_bytes(sig[80:], "big") - blinding) % R_ORDER
    return dict(doc, proof=dict(proof, proofValue=b64(sig[:80] + s.to_bytes(32, "big"))))


class SignedExactly(unittest.TestCase):
    """Verification answers true only for what was signed, in one encoding."""

    def verify(self, document):
        return HOST.ok("ld_verify", {"document": document, "contexts": ld_contexts()}).json()

    def test_bytes_after_a_proof_value(self):
        signed = HOST.ok("ld_sign", {"document": credential(), "keyPair": ld_key_pair(),
                                     "contexts": ld_contexts()}).json()
        frame = {"@context": signed["@context"], "type": signed["type"]}
        derived = HOST.ok("ld_derive_proof", {"document": signed, "revealDocument": frame,
                                              "contexts": ld_contexts()}).json()
        self.assertEqual(self.verify(derived), {"verified": True, "error": None})
        for doc in (signed, derived):
            longer = json.loads(json.dumps(doc))
            value = base64.b64decode(longer["proof"]["proofValue"]) + b"\0\0\0"
            longer["proof"]["proofValue"] = b64(value)
            self.assertEqual(self.verify(longer), {"verified": False, "error": "No proof could be verified"})
        sig = b58(b58d(bls_sign()) + b"\0\0\0")
        out = HOST.call("bls_verify", {"publicKey": KEYS["publicKey"], "signature": sig, "messages": MESSAGES})
        self.assertEqual((out.code, out.error_text),
                         (1, "bls_verify error: bls_verify: signature size 115 > SIGNATURE_COMPRESSED_SIZE (112)"))

    def test_derivations_verify_whatever_context_the_frame_has(self):
        signed = HOST.ok("ld_sign", {"document": credential(), "keyPair": ld_key_pair(),
                                     "contexts": ld_contexts()}).json()
        without_suite = signed["@context"][:2]
        frame = {"@context": without_suite, "type": signed["type"]}
        derived = HOST.ok("ld_derive_proof", {"document": signed, "revealDocument": frame,
                                              "contexts": ld_contexts()}).json()
        self.assertEqual(derived["@context"], without_suite + ["https://w3id.org/security/bbs/v1"])
        self.assertEqual(self.verify(derived), {"verified": True, "error": None})

    def test_what_expansion_refuses_is_refused_with_its_error(self):
        signed = HOST.ok("ld_sign", {"document": credential(), "keyPair": ld_key_pair(),
                                     "contexts": ld_contexts()}).json()
        tampered = dict(signed)
        tampered["@set"] = {"nationality": "X", "http://ex.org/p": "v"}
        error = ("JsonLD error: Invalid JSON-LD syntax; if an element has the property @set or @list, "
                 "then it can have at most one other property that is @index: jsonld.SyntaxError")
        before = os.environ.get("ZORVANEK_JSONLD_V2")
        try:
            for engine in ("0", "1"):
                os.environ["ZORVANEK_JSONLD_V2"] = engine
                with self.subTest(engine=engine):
                    self.assertEqual(self.verify(tampered), {"verified": False, "error": error})
        finally:
            if before is None:
                os.environ.pop("ZORVANEK_JSONLD_V2", None)
            else:
                os.environ["ZORVANEK_JSONLD_V2"] = before

    def test_proof_members_no_signature_covers(self):
        signed = HOST.ok("ld_sign", {"document": credential(), "keyPair": ld_key_pair(),
                                     "contexts": ld_contexts()}).json()
        cases = [
            ({"@context": "https://www.w3.org/2018/credentials/v1"}, "@context"),
            ({"jws": "x", "signatureValue": "y"}, "jws, signatureValue"),
        ]
        for members, names in cases:
            with self.subTest(members=members):
                tampered = json.loads(json.dumps(signed))
                tampered["proof"].update(members)
                self.assertEqual(self.verify(tampered), {
                    "verified": False, "error": "proof holds members no signature covers: " + names})
        # Without its own context the proof reads under the document's, as it was signed.
        bare = json.loads(json.dumps(signed))
        del bare["proof"]["@context"]
        self.assertEqual(self.verify(bare), {"verified": True, "error": None})


    def test_derivations_carry_every_signed_proof_member(self):
        signed = HOST.ok("ld_sign", {"document": credential(), "keyPair": ld_key_pair(),
                                     "contexts": ld_contexts()}).json()
        frame = {"@context": signed["@context"][:2], "type": signed["type"]}
        for extra in ({"domain": "verifier.example"}, {"challenge": "c-1", "domain": "verifier.example"}):
            with self.subTest(extra=extra):
                made = resign(signed, extra)
                self.assertEqual(self.verify(made), {"verified": True, "error": None})
                derived = HOST.ok("ld_derive_proof", {"document": made, "revealDocument": frame,
                                                      "contexts": ld_contexts()}).json()
                self.assertEqual({k: derived["proof"][k] for k in extra}, extra)
                self.assertEqual(self.verify(derived), {"verified": True, "error": None})
                derived["proof"]["jws"] = "x"
                self.assertEqual(self.verify(derived), {
                    "verified": False, "error": "proof holds members no signature covers: jws"})
        self.assertEqual(HOST.error("ld_derive_proof", {"document": resign(signed, {"nonce": "n-1"}),
                                                        "revealDocument": frame, "contexts": ld_contexts()}),
                         'error: ld_derive_proof failed: Other error: signed proof holds "nonce", the member '
                         'a derived proof keeps for its own nonce')


class HolderBound(unittest.TestCase):
    def exchange(self, k, with_bound_context=True, known_offset=0):
        doc = credential()
        if with_bound_context:
            doc["@context"] = doc["@context"] + ["https://schema.quorv.example/bbsBoundv1.json"]
        ctx = HOST.ok("create_blind_sign_commitment_context",
                      {"document": doc, "keyPair": ld_key_pair(), "contexts": ld_contexts()}).json()
        self.assertEqual(list(ctx), ["knownMessageCount", "nonce"])
        self.assertEqual(len(ctx["nonce"]), 68)
        hidden = {str(i): b64(bytes([65 + i]) * 3) for i in range(k)}
        pk = b64(b58d(KEYS["publicKey"]))
        total = k + ctx["knownMessageCount"] + known_offset
        c = HOST.ok("create_commitment", {"publicKey": pk, "messages": hidden, "nonce": ctx["nonce"],
                                          "totalMessageCount": total}).json()
        c["knownMessageCount"] = ctx["knownMessageCount"]
        check = {"publicKey": pk, "commitment": c["commitment"], "challengeHash": c["challengeHash"],
                 "proofOfHiddenMessages": c["proofOfHiddenMessages"], "nonce": ctx["nonce"],
                 "blinded": list(range(k)), "totalMessageCount": total}
        self.assertEqual(HOST.ok("verify_commitment", check).text, "true")
        sign = {"document": doc, "keyPair": ld_key_pair(), "commitment": c["commitment"],
                "blinded": list(range(k)), "challengeHash": c["challengeHash"],
                "proofOfHiddenMessages": c["proofOfHiddenMessages"], "nonce": ctx["nonce"],
                "contexts": ld_contexts()}
        return doc, c, sign, [hidden[str(i)] for i in range(k)]

    def test_exchange(self):
        for k, with_bound_context in ((1, True), (2, True), (5, True), (2, False)):
            doc, c, sign, blinded = self.exchange(k, with_bound_context)
            signed = HOST.ok("ld_holder_bound_sign", sign).json()
            hv = {"document": signed, "blindingFactor": c["blindingFactor"], "blindedMessages": blinded,
                  "contexts": ld_contexts()}
            self.assertEqual(HOST.ok("ld_holder_bound_verify", hv).text, '{"verified":true,"error":null}')
            typed = {"@explicit": True, "type": doc["credentialSubject"]["type"], "givenName": {}}
            for subject in ({"@explicit": True}, typed, {}):
                frame = {"@context": signed["@context"], "type": doc["type"], "credentialSubject": subject}
                derived = HOST.ok("ld_holder_bound_derive_proof", dict(hv, revealDocument=frame)).json()
                self.assertEqual(HOST.ok("ld_verify", {"document": derived, "contexts": ld_contexts()}).text,
                                 '{"verified":true,"error":null}')
                proof = base64.b64decode(derived["proof"]["proofValue"])
                count = int.from_bytes(proof[0:2], "big")
                bits = int.from_bytes(proof[2:2 + count // 8 + 1], "big")
                self.assertEqual(bits & ((1 << k) - 1), 0)  # no blinded message is revealed

    def test_commitment_for_another_count(self):
        # The count the holder committed for is named beside the one the document signs.
        for offset in (1, -1, 3):
            doc, c, sign, blinded = self.exchange(2, False, offset)
            known = c["knownMessageCount"]
            self.assertEqual(HOST.error("ld_holder_bound_sign", sign),
                             "error: ld_holder_bound_sign failed: Bls12381G2KeyPair error: commitment is "
                             "for %d messages, the document signs %d" % (known + offset, known))

    def test_unsigned_content(self):
        doc, c, sign, blinded = self.exchange(1, False)
        signed = HOST.ok("ld_holder_bound_sign", sign).json()
        signed["credentialSubject"]["nationality"] = "X"
        hv = {"document": signed, "blindingFactor": c["blindingFactor"], "blindedMessages": blinded,
              "contexts": ld_contexts()}
        self.assertEqual(HOST.ok("ld_holder_bound_verify", hv).json(),
                         {"verified": False,
                          "error": "document holds content no statement covers: /credentialSubject/nationality"})

    def test_proof_members_no_signature_covers(self):
        doc, c, sign, blinded = self.exchange(1, False)
        signed = HOST.ok("ld_holder_bound_sign", sign).json()
        hv = {"document": signed, "blindingFactor": c["blindingFactor"], "blindedMessages": blinded,
              "contexts": ld_contexts()}
        frame = {"@context": signed["@context"], "type": doc["type"]}
        derived = HOST.ok("ld_holder_bound_derive_proof", dict(hv, revealDocument=frame)).json()
        for made in (signed, derived):
            tampered = json.loads(json.dumps(made))
            tampered["proof"]["jws"] = "x"
            verify = (HOST.ok("ld_holder_bound_verify", dict(hv, document=tampered)) if made is signed
                      else HOST.ok("ld_verify", {"document": tampered, "contexts": ld_contexts()}))
            self.assertEqual(verify.json(), {"verified": False,
                                             "error": "proof holds members no signature covers: jws"})

    def test_derivation_from_the_credentials_own_context_verifies(self):
        doc, c, sign, blinded = self.exchange(1, False)
        signed = HOST.ok("ld_holder_bound_sign", sign).json()
        hv = {"document": signed, "blindingFactor": c["blindingFactor"], "blindedMessages": blinded,
              "contexts": ld_contexts()}
        frame = {"@context": credential()["@context"], "type": doc["type"]}
        derived = HOST.ok("ld_holder_bound_derive_proof", dict(hv, revealDocument=frame)).json()
        self.assertEqual(derived["@context"][-1], "https://schema.quorv.example/bbsBoundv1.json")
        self.assertEqual(HOST.ok("ld_verify", {"document": derived, "contexts": ld_contexts()}).json(),
                         {"verified": True, "error": None})

    def test_derivations_carry_every_signed_proof_member(self):
        doc, c, sign, blinded = self.exchange(1, False)
        signed = HOST.ok("ld_holder_bound_sign", sign).json()
        factor = int.from_bytes(base64.b64decode(c["blindingFactor"]), "big")
        hidden = [b58(base64.b64decode(m)) for m in blinded]
        frame = {"@context": credential()["@context"], "type": doc["type"]}
        for extra in ({"domain": "verifier.example"}, {"challenge": "c-1", "domain": "verifier.example"}):
            with self.subTest(extra=extra):
                made = resign(signed, extra, hidden, factor)
                hv = {"document": made, "blindingFactor": c["blindingFactor"], "blindedMessages": blinded,
                      "contexts": ld_contexts()}
                self.assertEqual(HOST.ok("ld_holder_bound_verify", hv).text, '{"verified":true,"error":null}')
                derived = HOST.ok("ld_holder_bound_derive_proof", dict(hv, revealDocument=frame)).json()
                self.assertEqual({k: derived["proof"][k] for k in extra}, extra)
                self.assertEqual(HOST.ok("ld_verify", {"document": derived, "contexts": ld_contexts()}).json(),
                                 {"verified": True, "error": None})

    def test_forgeries_and_texts(self):
        doc, c, sign, blinded = self.exchange(2)
        # The signer holds the holder to 0 .. k-1; the commitment check takes the hidden set in
        # any order and refuses only a repeat.
        check = {"publicKey": b64(b58d(KEYS["publicKey"])), "commitment": c["commitment"],
                 "challengeHash": c["challengeHash"], "proofOfHiddenMessages": c["proofOfHiddenMessages"],
                 "nonce": sign["nonce"], "totalMessageCount": 2 + c["knownMessageCount"]}
        twice = "error: bls_verify_blind_signature_proof: blinded index %d is given twice"
        for bad, last, checked in (([0, 0], 1, twice % 0), ([1], 0, "false"), ([0, 2], 1, "false"),
                                   ([1, 0], 1, "true"), ([0, 0, 0], 2, twice % 0), ([0, 1, 1], 2, twice % 1)):
            rule = "Blinded message indexes must be 0 to %d in order." % last
            self.assertEqual(HOST.error("ld_holder_bound_sign", dict(sign, blinded=bad)),
                             "error: ld_holder_bound_sign failed: Bls12381G2KeyPair error: " + rule)
            out = HOST.call("verify_commitment", json.dumps(dict(check, blinded=bad)))
            self.assertEqual(out.text if out.code == 0 else out.error_raw[8:].decode(), checked, bad)
        self.assertEqual(HOST.ok("verify_commitment", dict(check, blinded=[0, 1])).text, "true")
        self.assertEqual(HOST.error("ld_holder_bound_sign", dict(sign, nonce=b64(b"other"))),
                         "error: ld_holder_bound_sign failed: Bls12381G2KeyPair error: bls_blind_sign failed: "
                         "error: bls_blind_sign: blind commitment proof does not verify")
        cases = [
            ({k: v for k, v in sign.items() if k != "commitment"}, "error: missing 'commitment'"),
            (dict(sign, commitment=5), "error: missing 'commitment'"),
            (dict(sign, commitment="abcde"), "error: failed to decode commitment: Invalid input length: 5"),
            (dict(sign, blinded={}), "error: missing 'blinded' array"),
            (dict(sign, blinded=[0, -1]), "error: invalid 'blinded' item 1: integer `-1`, expected an index (a "
             "whole number from 0 to 18446744073709551615)"),
            ({k: v for k, v in sign.items() if k != "challengeHash"}, "error: missing 'challengeHash'"),
        ]
        for payload, text in cases:
            self.assertEqual(HOST.error("ld_holder_bound_sign", payload), text)
        signed = HOST.ok("ld_holder_bound_sign", sign).json()
        hv = {"document": signed, "blindingFactor": c["blindingFactor"], "blindedMessages": blinded,
              "contexts": ld_contexts()}
        self.assertEqual(HOST.ok("ld_holder_bound_verify", dict(hv, blindedMessages=blinded[::-1])).json(),
                         {"verified": False, "error": "Invalid signature"})
        self.assertEqual(HOST.error("ld_holder_bound_verify", dict(hv, blindedMessages=["AAAA", "A"])),
                         "error: failed to decode blinded message: Invalid input length: 1")
        self.assertEqual(HOST.error("ld_holder_bound_verify", dict(hv, blindedMessages="x")),
                         "error: missing 'blindedMessages' array")
        # A blinded message that is no string is refused, never read as the empty one.
        for action in ("ld_holder_bound_verify", "ld_holder_bound_derive_proof"):
            for wrong in (5, None, False, {}, []):
                self.assertEqual(HOST.error(action, dict(hv, revealDocument={}, blindedMessages=[blinded[0], wrong])),
                                 "error: blinded message at index 1 is not a string", (action, wrong))
        self.assertEqual(HOST.ok("ld_holder_bound_verify", dict(hv, document={})).json(),
                         {"verified": False, "error": "No proof found in document"})
        self.assertEqual(HOST.error("ld_holder_bound_derive_proof", dict(hv)),
                         "error: missing 'revealDocument' in options")

    def test_derivation_inputs_and_proof_types(self):
        # The payload's factor and messages are read first; the document must
        # hold a proof of the signature type, a derived one is none.
        doc, c, sign, blinded = self.exchange(1, False)
        signed = HOST.ok("ld_holder_bound_sign", sign).json()
        hv = {"document": signed, "revealDocument": {"@context": signed["@context"], "type": doc["type"]},
              "blindingFactor": c["blindingFactor"], "blindedMessages": blinded, "contexts": ld_contexts()}
        derived = HOST.ok("ld_holder_bound_derive_proof", hv).json()
        self.assertEqual(derived["proof"]["type"], "BbsBlsHolderBoundSignatureProof2022")
        without = lambda name: {k: v for k, v in hv.items() if k != name}
        cases = [
            (without("blindingFactor"), "error: missing 'blindingFactor'"),
            (dict(hv, blindingFactor=None), "error: missing 'blindingFactor'"),
            (without("blindedMessages"), "error: missing 'blindedMessages' array"),
            (dict(hv, blindedMessages=None), "error: missing 'blindedMessages' array"),
            (dict(hv, document=derived), "error: ld_holder_bound_derive_proof failed: Other error: "
                                         "No BbsBlsHolderBoundSignature2022 proof found for derivation"),
            (dict(hv, document=dict(signed, proof=dict(signed["proof"], type="BbsBlsSignature2020"))),
             "error: ld_holder_bound_derive_proof failed: Other error: "
             "No BbsBlsHolderBoundSignature2022 proof found for derivation"),
        ]
        for payload, text in cases:
            self.assertEqual(HOST.error("ld_holder_bound_derive_proof", payload), text)


def thread_cases(host):
    sig = bls_sign()
    payload = {"publicKey": KEYS["publicKey"], "signature": sig, "messages": MESSAGES}

    def verified(out):
        assert out.code == 0 and out.text == "true", out

    cases = [("bls_verify", json.dumps(payload), verified)]
    doc = credential()
    if doc is not None:
        sign_payload = json.dumps({"document": doc, "keyPair": ld_key_pair(), "contexts": ld_contexts()})
        signed = host.ok("ld_sign", sign_payload).json()

        def signed_ok(out):
            assert out.code == 0 and out.json()["proof"]["type"] == "BbsBlsSignature2020", out

        def ld_verified(out):
            assert out.code == 0 and out.text == '{"verified":true,"error":null}', out

        cases.append(("ld_sign", sign_payload, signed_ok))
        cases.append(("ld_verify", json.dumps({"document": signed, "contexts": ld_contexts()}), ld_verified))
    return cases


if __name__ == "__main__":
    unittest.main()
