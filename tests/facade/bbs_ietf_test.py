"""IETF BBS actions through the C door, and the payload rules they share."""

import re
import unittest

from quorv_host import Host

HOST = Host()
IKM = "00" * 16 + "11" * 16
KEY_INFO = "6b6579"


def keys(suite=None):
    payload = {"ikm": IKM, "keyInfo": KEY_INFO}
    if suite:
        payload["ciphersuite"] = suite
    return HOST.ok("bbs_ietf_keygen", payload).json()


def sign(k, messages, header="abcd", suite=None):
    payload = {"secretKey": k["secretKey"], "publicKey": k["publicKey"], "header": header,
               "messages": messages}
    if suite is not None:
        payload["ciphersuite"] = suite
    return HOST.ok("bbs_ietf_sign", payload).text


def verify(k, signature, messages, header="abcd", suite=None):
    payload = {"publicKey": k["publicKey"], "signature": signature, "header": header,
               "messages": messages}
    if suite is not None:
        payload["ciphersuite"] = suite
    return HOST.ok("bbs_ietf_verify", payload).text


class KeyGen(unittest.TestCase):
    def test_random_and_deterministic(self):
        a = HOST.ok("bbs_ietf_keygen", {}).text
        b = HOST.ok("bbs_ietf_keygen", {}).text
        self.assertRegex(a, r'^\{"secretKey":"[0-9a-f]{64}","publicKey":"[0-9a-f]{192}"\}$')
        self.assertNotEqual(a, b)
        self.assertEqual(keys(), keys())
        self.assertNotEqual(keys(), keys("SHAKE-256"))
        # A payload that is no object has no members: a random pair.
        self.assertRegex(HOST.ok("bbs_ietf_keygen", "[]").text, r'^\{"secretKey":')

    def test_errors(self):
        cases = [
            ({"ikm": "00" * 31}, "bbs_ietf_keygen failed: keygen error: IKM must be at least 32 bytes"),
            ({"ikm": "abc"}, "failed to decode ikm hex: Odd number of digits"),
            ({"ikm": "zz"}, "failed to decode ikm hex: Invalid character 'z' at position 0"),
            ({"ikm": IKM, "keyInfo": "0g"},
             "failed to decode keyInfo hex: Invalid character 'g' at position 1"),
        ]
        for payload, text in cases:
            with self.subTest(payload=payload):
                self.assertEqual(HOST.error("bbs_ietf_keygen", payload), "error: " + text)


class SignVerify(unittest.TestCase):
    def test_round_trip_and_suites(self):
        for suite in (None, "SHAKE-256"):
            with self.subTest(suite=suite):
                k = keys(suite)
                msgs = ["alpha", "beta", ""]
                sig = sign(k, msgs, suite=suite)
                self.assertRegex(sig, r"^[0-9a-f]{160}$")
                self.assertEqual(verify(k, sig, msgs, suite=suite), "true")
                self.assertEqual(verify(k, sig, ["alpha", "beta", "x"], suite=suite), "false")
                self.assertEqual(verify(k, sig, msgs, header="abce", suite=suite), "false")
                self.assertEqual(verify(k, sig.upper(), msgs, suite=suite), "true")

    def test_suite_selection_is_exact(self):
        k = keys("SHAKE-256")
        sig = sign(k, ["m"], suite="SHAKE-256")
        for other in ("shake-256", "SHAKE256", 5, "SHA-256", None):
            with self.subTest(suite=other):
                self.assertEqual(verify(k, sig, ["m"], suite=other), "false")

    def test_a_message_is_a_string(self):
        # A value of another kind is refused naming its index, never read as the empty message
        # that index 1 holds here.
        k = keys()
        sig = sign(k, ["a", ""])
        proof = HOST.ok("bbs_ietf_proof_gen", {"publicKey": k["publicKey"], "signature": sig, "header": "abcd",
                                               "messages": ["a", ""], "disclosedIndices": [1]}).text
        com = commit({"1": "m1"}, 2)
        payloads = {
            "bbs_ietf_sign": lambda m: {"secretKey": k["secretKey"], "publicKey": k["publicKey"],
                                        "messages": ["a", m]},
            "bbs_ietf_verify": lambda m: {"publicKey": k["publicKey"], "signature": sig, "header": "abcd",
                                          "messages": ["a", m]},
            "bbs_ietf_proof_gen": lambda m: {"publicKey": k["publicKey"], "signature": sig, "header": "abcd",
                                             "messages": ["a", m], "disclosedIndices": [1]},
            "bbs_ietf_proof_verify": lambda m, i="1": {"publicKey": k["publicKey"], "proof": proof,
                                                       "header": "abcd", "totalMessageCount": 2,
                                                       "disclosedMessages": {i: m}},
            "bbs_ietf_commit": lambda m, i="1": {"totalMessageCount": 2, "messages": {"0": "m0", i: m}},
            "bbs_ietf_blind_sign": lambda m, i="1": {"secretKey": k["secretKey"], "publicKey": k["publicKey"],
                                                     "commitment": com["commitment"], "committedIndices": [1],
                                                     "nonce": "0a0b", "totalMessageCount": 2,
                                                     "messages": {i: m}},
        }
        self.assertEqual(HOST.ok("bbs_ietf_proof_verify", payloads["bbs_ietf_proof_verify"]("")).text, "true")
        for action, payload in payloads.items():
            for wrong in (5, None, False, {}, [], 1.5):
                with self.subTest(action=action, message=wrong):
                    self.assertEqual(HOST.error(action, payload(wrong)),
                                     "error: message at index 1 is not a string")
        # An index is named one way, in canonical decimal: "01" or "+1" would be a second name
        # of message 1 (committed twice, or disclosed under another name).
        refused = {"01": "leading zero not allowed", "00": "leading zero not allowed",
                   "+1": "invalid digit found in string", "+0": "invalid digit found in string",
                   "-0": "invalid digit found in string", " 1": "invalid digit found in string",
                   "1 ": "invalid digit found in string", "1.0": "invalid digit found in string",
                   "1e0": "invalid digit found in string"}
        for action, payload in payloads.items():
            if action in ("bbs_ietf_sign", "bbs_ietf_verify", "bbs_ietf_proof_gen"):
                continue
            for key, reason in refused.items():
                with self.subTest(action=action, key=key):
                    self.assertEqual(HOST.error(action, payload("m", key)),
                                     f"error: invalid index '{key}': {reason}")

    def test_header_of_other_type_is_not_given(self):
        k = keys()
        sig = sign(k, ["a"], header=7)
        self.assertEqual(verify(k, sig, ["a"], header=""), "true")

    def test_sign_errors_in_order(self):
        k = keys()
        sk, pk = k["secretKey"], k["publicKey"]
        cases = [
            ({}, "missing 'secretKey'"),
            ("[]", "missing 'secretKey'"),
            ("42", "missing 'secretKey'"),
            ({"secretKey": None}, "missing 'secretKey'"),
            ({"secretKey": 12}, "missing 'secretKey'"),
            ({"secretKey": {}}, "missing 'secretKey'"),
            ({"secretKey": sk}, "missing 'publicKey'"),
            ({"secretKey": "abc", "publicKey": pk}, "failed to decode secretKey hex: Odd number of digits"),
            # The header is read before the key sizes are checked.
            ({"secretKey": "00", "publicKey": pk, "header": "x"},
             "failed to decode header hex: Odd number of digits"),
            ({"secretKey": "00" * 31, "publicKey": pk, "messages": []},
             "invalid secretKey: deserialization error: expected 32 bytes for scalar, got 31"),
            ({"secretKey": sk, "publicKey": "00" * 95, "messages": []},
             "invalid publicKey: deserialization error: expected 96 bytes for G2 point, got 95"),
            ({"secretKey": sk, "publicKey": pk}, "missing 'messages' array"),
            ({"secretKey": sk, "publicKey": pk, "messages": {"0": "a"}}, "missing 'messages' array"),
        ]
        for payload, text in cases:
            with self.subTest(payload=payload):
                self.assertEqual(HOST.error("bbs_ietf_sign", payload), "error: " + text)

    def test_verify_errors(self):
        k = keys()
        sig = sign(k, ["a"])
        cases = [
            ("[]", "missing 'publicKey'"),
            ({"publicKey": k["publicKey"]}, "missing 'signature'"),
            ({"publicKey": k["publicKey"], "signature": sig[:-2], "messages": []},
             "invalid signature: deserialization error: expected 80 bytes for signature, got 79"),
            ({"publicKey": k["publicKey"], "signature": sig}, "missing 'messages' array"),
        ]
        for payload, text in cases:
            with self.subTest(payload=payload):
                self.assertEqual(HOST.error("bbs_ietf_verify", payload), "error: " + text)


class Proofs(unittest.TestCase):
    def setUp(self):
        self.k = keys()
        self.msgs = ["m0", "m1", "m2", "m3"]
        self.sig = sign(self.k, self.msgs)

    def proof(self, disclosed, ph="0102"):
        return HOST.ok("bbs_ietf_proof_gen", {
            "publicKey": self.k["publicKey"], "signature": self.sig, "header": "abcd",
            "presentationHeader": ph, "messages": self.msgs, "disclosedIndices": disclosed,
        }).text

    def verify(self, proof, disclosed, total=4, ph="0102"):
        return HOST.ok("bbs_ietf_proof_verify", {
            "publicKey": self.k["publicKey"], "proof": proof, "header": "abcd",
            "presentationHeader": ph, "totalMessageCount": total, "disclosedMessages": disclosed,
        }).text

    def test_round_trip(self):
        proof = self.proof([0, 2])
        self.assertRegex(proof, r"^[0-9a-f]+$")
        self.assertNotEqual(proof, self.proof([0, 2]))  # fresh randomness each time
        self.assertEqual(self.verify(proof, {"0": "m0", "2": "m2"}), "true")
        self.assertEqual(self.verify(proof, {"0": "m0", "2": "mX"}), "false")
        self.assertEqual(self.verify(proof, {"0": "m0", "2": "m2"}, ph="0103"), "false")
        # Index 2 has no other name.
        for other in ("+2", "02"):
            self.assertEqual(
                HOST.error("bbs_ietf_proof_verify", {
                    "publicKey": self.k["publicKey"], "proof": proof, "header": "abcd",
                    "presentationHeader": "0102", "totalMessageCount": 4,
                    "disclosedMessages": {other: "m2", "0": "m0"}}).split(": ")[1],
                f"invalid index '{other}'")

    def test_disclosed_order_does_not_matter_and_repeats_are_refused(self):
        proof = self.proof([2, 0])
        self.assertEqual(self.verify(proof, {"2": "m2", "0": "m0"}), "true")
        self.assertEqual(self.verify(proof, {"0": "m0", "2": "m2"}), "true")
        base = {"publicKey": self.k["publicKey"], "signature": self.sig, "messages": self.msgs}
        self.assertEqual(
            HOST.error("bbs_ietf_proof_gen", dict(base, disclosedIndices=[0, 2, 0])),
            "error: bbs_ietf_proof_gen failed: proof error: disclosed index 0 given more than once")
        self.assertEqual(
            HOST.error("bbs_ietf_proof_verify", {
                "publicKey": self.k["publicKey"], "proof": proof, "totalMessageCount": 4,
                "disclosedMessages": {"0": "m0", "2": "m2", "00": "m0"}}),
            "error: invalid index '00': leading zero not allowed")

    def test_an_index_is_a_whole_number_in_range(self):
        # An element that is no index is refused, never skipped; the largest index reaches the core.
        com = commit({"1": "m1"}, 4)
        payloads = {
            ("bbs_ietf_proof_gen", "disclosedIndices"): {
                "publicKey": self.k["publicKey"], "signature": self.sig, "messages": self.msgs},
            ("bbs_ietf_blind_sign", "committedIndices"): {
                "secretKey": self.k["secretKey"], "publicKey": self.k["publicKey"], "commitment": com["commitment"],
                "nonce": "0a0b", "totalMessageCount": 4, "messages": {"0": "m0", "2": "m2", "3": "m3"}},
        }
        wrong = [(-1, "integer `-1`"), (1.5, "floating point `1.5`"), (1.0, "floating point `1.0`"),
                 (2 ** 64, "floating point `1.8446744073709552e19`"), (1e300, "floating point `1e300`"),
                 ("1", 'string "1"'), (None, "null"), (True, "boolean `true`")]
        for (action, name), payload in payloads.items():
            for value, shown in wrong:
                with self.subTest(action=action, index=value):
                    self.assertEqual(
                        HOST.error(action, dict(payload, **{name: [0, value]})),
                        "error: invalid '%s' item 1: %s, expected an index (a whole number from 0 to "
                        "18446744073709551615)" % (name, shown))
            out = HOST.call(action, dict(payload, **{name: [2 ** 64 - 1]}))
            self.assertIn("18446744073709551615 out of range", out.error_text)

    def test_proof_gen_errors(self):
        base = {"publicKey": self.k["publicKey"], "signature": self.sig, "messages": self.msgs}
        self.assertEqual(HOST.error("bbs_ietf_proof_gen", base),
                         "error: missing 'disclosedIndices' array")
        self.assertEqual(
            HOST.error("bbs_ietf_proof_gen", dict(base, disclosedIndices=[9])),
            "error: bbs_ietf_proof_gen failed: proof error: disclosed index 9 out of range "
            "(message count: 4)")
        self.assertEqual(
            HOST.error("bbs_ietf_proof_gen", dict(base, presentationHeader="1")),
            "error: failed to decode presentationHeader hex: Odd number of digits")

    def test_proof_verify_errors(self):
        proof = self.proof([0])
        base = {"publicKey": self.k["publicKey"], "proof": proof}
        cases = [
            (dict(base), "missing 'totalMessageCount'"),
            (dict(base, totalMessageCount=4.0), "missing 'totalMessageCount'"),
            (dict(base, totalMessageCount=-1), "missing 'totalMessageCount'"),
            (dict(base, totalMessageCount="4"), "missing 'totalMessageCount'"),
            (dict(base, totalMessageCount=4), "missing 'disclosedMessages' object"),
            (dict(base, totalMessageCount=4, disclosedMessages=["m0"]),
             "missing 'disclosedMessages' object"),
            (dict(base, totalMessageCount=4, disclosedMessages={"-1": "m"}),
             "invalid index '-1': invalid digit found in string"),
            (dict(base, totalMessageCount=4, disclosedMessages={"": "m"}),
             "invalid index '': cannot parse integer from empty string"),
            (dict(base, totalMessageCount=4, disclosedMessages={"+": "m"}),
             "invalid index '+': invalid digit found in string"),
            (dict(base, totalMessageCount=4, disclosedMessages={"18446744073709551616": "m"}),
             "invalid index '18446744073709551616': number too large to fit in target type"),
        ]
        for payload, text in cases:
            with self.subTest(payload=payload):
                self.assertEqual(HOST.error("bbs_ietf_proof_verify", payload), "error: " + text)
        text = HOST.error("bbs_ietf_proof_verify", dict(base, totalMessageCount=5,
                                                         disclosedMessages={"0": "m0"}))
        self.assertTrue(text.startswith(
            "error: bbs_ietf_proof_verify failed: proof error: proof length mismatch: expected "),
            text)
        # 2^64-1 reads as a count; the core decides.
        out = HOST.call("bbs_ietf_proof_verify", dict(
            base, totalMessageCount=18446744073709551615, disclosedMessages={"0": "m0"}))
        self.assertNotIn("missing", out.error_text or "")


R = 0x73EDA753299D7D483339D80809A1D80553BDA402FFFE5BFEFFFFFFFF00000001


def plus_r(hex_text, at):
    """The 32-byte scalar at byte `at` raised by r: the same value, another encoding."""
    start, end = 2 * at, 2 * at + 64
    return hex_text[:start] + "%064x" % (int(hex_text[start:end], 16) + R) + hex_text[end:]


def flip_bit(hex_text, at):
    """The byte at `at` with its lowest bit flipped: always another value, and a scalar ending
    there stays below r."""
    start = 2 * at
    return hex_text[:start] + "%02x" % (int(hex_text[start:start + 2], 16) ^ 1) + hex_text[start + 2:]


class OneEncoding(unittest.TestCase):
    def test_second_encodings_are_refused(self):
        k = keys()
        msgs = ["m0", "m1", "m2"]
        sig = sign(k, msgs)
        self.assertEqual(
            HOST.error("bbs_ietf_verify", {"publicKey": k["publicKey"], "signature": plus_r(sig, 48),
                                           "header": "abcd", "messages": msgs}),
            "error: invalid signature: deserialization error: invalid scalar bytes")
        identity = "c0" + "00" * 47 + sig[96:]
        self.assertEqual(
            HOST.error("bbs_ietf_proof_gen", {"publicKey": k["publicKey"], "signature": identity,
                                              "header": "abcd", "messages": msgs,
                                              "disclosedIndices": [0]}),
            "error: invalid signature: deserialization error: identity point for A")
        proof = HOST.ok("bbs_ietf_proof_gen", {
            "publicKey": k["publicKey"], "signature": sig, "header": "abcd", "messages": msgs,
            "disclosedIndices": [0]}).text
        verify_payload = {"publicKey": k["publicKey"], "header": "abcd", "totalMessageCount": 3,
                          "disclosedMessages": {"0": "m0"}}
        self.assertEqual(HOST.ok("bbs_ietf_proof_verify", dict(verify_payload, proof=proof)).text,
                         "true")
        last = len(proof) // 2 - 32
        self.assertEqual(
            HOST.error("bbs_ietf_proof_verify", dict(verify_payload, proof=plus_r(proof, last))),
            "error: bbs_ietf_proof_verify failed: deserialization error: invalid scalar bytes")


def commit(messages, total, nonce="0a0b", suite=None):
    payload = {"messages": messages, "totalMessageCount": total, "nonce": nonce}
    if suite is not None:
        payload["ciphersuite"] = suite
    return HOST.ok("bbs_ietf_commit", payload).json()


def add_scalars(a, b):
    r = 0x73EDA753299D7D483339D80809A1D80553BDA402FFFE5BFEFFFFFFFF00000001
    return "%064x" % ((int(a, 16) + int(b, 16)) % r)


class BlindSign(unittest.TestCase):
    MSGS = ["m0", "m1", "m2", "m3"]

    def request(self, k, com, known, total=4, **extra):
        payload = {"secretKey": k["secretKey"], "publicKey": k["publicKey"],
                   "commitment": com["commitment"], "committedIndices": com["committedIndices"],
                   "nonce": "0a0b", "header": "abcd", "totalMessageCount": total,
                   "messages": known}
        payload.update(extra)
        return payload

    def test_round_trip_in_both_suites(self):
        for suite in (None, "SHAKE-256"):
            with self.subTest(suite=suite):
                k = keys(suite)
                com = commit({"3": "m3", "1": "m1"}, 4, suite=suite)
                self.assertRegex(com["commitment"], r"^[0-9a-f]{352}$")
                self.assertRegex(com["proverBlind"], r"^[0-9a-f]{64}$")
                self.assertEqual(com["committedIndices"], [1, 3])
                extra = {"ciphersuite": suite} if suite else {}
                signer_blind = "00" * 31 + "07"
                sig = HOST.ok("bbs_ietf_blind_sign", self.request(
                    k, com, {"0": "m0", "2": "m2"}, signerBlind=signer_blind, **extra)).text
                self.assertRegex(sig, r"^[0-9a-f]{160}$")
                blind = add_scalars(com["proverBlind"], signer_blind)
                check = {"publicKey": k["publicKey"], "signature": sig, "header": "abcd",
                         "messages": self.MSGS, **extra}
                self.assertEqual(HOST.ok("bbs_ietf_verify", dict(check, blind=blind)).text, "true")
                self.assertEqual(HOST.ok("bbs_ietf_verify", dict(
                    check, blind=com["proverBlind"])).text, "false")
                self.assertEqual(HOST.ok("bbs_ietf_verify", check).text, "false")
                proof = HOST.ok("bbs_ietf_proof_gen", {
                    "publicKey": k["publicKey"], "signature": sig, "header": "abcd",
                    "messages": self.MSGS, "disclosedIndices": [2, 0], "blind": blind,
                    **extra}).text
                self.assertEqual(len(proof), 2 * (304 + 32 * 2))
                verify_payload = {"publicKey": k["publicKey"], "proof": proof,
                                  "header": "abcd", "totalMessageCount": 4, **extra}
                for disclosed in ({"0": "m0", "2": "m2"}, {"2": "m2", "0": "m0"}):
                    self.assertEqual(HOST.ok("bbs_ietf_proof_verify", dict(
                        verify_payload, disclosedMessages=disclosed)).text, "true")
                self.assertEqual(HOST.ok("bbs_ietf_proof_verify", dict(
                    verify_payload, header="abce",
                    disclosedMessages={"0": "m0", "2": "m2"})).text, "false")

    def test_commitments_are_checked(self):
        k = keys()
        com = commit({"1": "m1"}, 4)
        known = {"0": "m0", "2": "m2", "3": "m3"}
        self.assertRegex(HOST.ok("bbs_ietf_blind_sign", self.request(k, com, known)).text,
                         r"^[0-9a-f]{160}$")
        refused = "error: bbs_ietf_blind_sign failed: sign error: commitment proof does not verify"
        self.assertEqual(HOST.error("bbs_ietf_blind_sign", self.request(
            k, com, known, nonce="0a0c")), refused)
        self.assertEqual(HOST.error("bbs_ietf_blind_sign", self.request(
            k, dict(com, commitment=flip_bit(com["commitment"], 143)), known)), refused)
        # A bare point, as a commitment without its proof.
        self.assertEqual(
            HOST.error("bbs_ietf_blind_sign", self.request(
                k, dict(com, commitment=com["commitment"][:96]), known)),
            "error: bbs_ietf_blind_sign failed: sign error: commitment must carry a proof of "
            "knowledge: expected 144 bytes, got 48")

    def test_errors_and_order(self):
        k = keys()
        com = commit({"1": "m1"}, 4)
        base = {"secretKey": k["secretKey"], "publicKey": k["publicKey"]}
        full = self.request(k, com, {"0": "m0", "2": "m2", "3": "m3"})
        cases = [
            (base, "missing 'commitment'"),
            (dict(base, commitment="0"), "failed to decode commitment hex: Odd number of digits"),
            (dict(base, commitment="00", nonce="x"),
             "failed to decode nonce hex: Odd number of digits"),
            (dict(base, commitment="00", signerBlind="0"),
             "failed to decode signerBlind hex: Odd number of digits"),
            (dict(base, commitment="00", signerBlind="00" * 31),
             "invalid signerBlind: deserialization error: expected 32 bytes for scalar, got 31"),
            (dict(base, commitment="00", signerBlind=5), "missing 'totalMessageCount'"),
            (dict(base, commitment="00", totalMessageCount=2),
             "missing 'committedIndices' array"),
            (dict(base, commitment="00", totalMessageCount=2, committedIndices=[]),
             "missing 'messages' object"),
            (dict(base, commitment="00", totalMessageCount=2, committedIndices=[],
                  messages={"x": "m"}), "invalid index 'x': invalid digit found in string"),
            (dict(full, messages={"7": "x"}),
             "bbs_ietf_blind_sign failed: sign error: known message index 7 out of range "
             "(max: 3)"),
            (dict(full, committedIndices=[4]),
             "bbs_ietf_blind_sign failed: sign error: committed index 4 out of range (max: 3)"),
            (dict(full, totalMessageCount=4294967294),
             "bbs_ietf_blind_sign failed: sign error: message count 4294967294 does not equal "
             "3 known plus 1 committed messages"),
            (dict(full, committedIndices=[2]),
             "bbs_ietf_blind_sign failed: sign error: message index 2 given more than once"),
        ]
        for payload, text in cases:
            with self.subTest(payload=payload):
                self.assertEqual(HOST.error("bbs_ietf_blind_sign", payload), "error: " + text)

    def test_commit_errors(self):
        cases = [
            ({}, "missing 'totalMessageCount'"),
            ({"nonce": "zz"}, "failed to decode nonce hex: Invalid character 'z' at position 0"),
            ({"totalMessageCount": 2}, "missing 'messages' object"),
            ({"totalMessageCount": 2, "messages": {"2": "m"}},
             "bbs_ietf_commit failed: commit error: committed index 2 out of range (max: 1)"),
            ({"totalMessageCount": 3, "messages": {"1": "a", "01": "b"}},
             "invalid index '01': leading zero not allowed"),
            ({"totalMessageCount": 65536, "messages": {}},
             "bbs_ietf_commit failed: commit error: message count 65536 exceeds the maximum "
             "of 65535"),
        ]
        for payload, text in cases:
            with self.subTest(payload=payload):
                self.assertEqual(HOST.error("bbs_ietf_commit", payload), "error: " + text)


class PayloadRules(unittest.TestCase):
    def test_reader_failures(self):
        self.assertEqual(HOST.error("bbs_ietf_sign", "{"),
                         "error: failed to parse options: EOF while parsing an object at line 1 column 1")
        self.assertEqual(HOST.error("bbs_ietf_sign", "{} x"),
                         "error: failed to parse options: trailing characters at line 1 column 4")
        self.assertTrue(HOST.error("bbs_ietf_sign", "").startswith(
            "error: failed to parse options: EOF while parsing a value"))
        deep = "[" * 200 + "]" * 200
        self.assertIn("recursion limit exceeded", HOST.error("bbs_ietf_sign", deep))
        # Trailing blanks of the four kinds are fine.
        self.assertEqual(HOST.error("bbs_ietf_sign", "{} \t\r\n"), "error: missing 'secretKey'")

    def test_repeated_member_is_refused(self):
        k = keys()
        text = ('{"secretKey":"00","publicKey":"%s","secretKey":"%s","messages":["a"]}'
                % (k["publicKey"], k["secretKey"]))
        self.assertEqual(HOST.error("bbs_ietf_sign", text),
                         'error: failed to parse options: invalid JSON: duplicate member '
                         '"secretKey" at byte %d' % text.rindex('"secretKey"'))

    def test_success_leaves_status_as_set(self):
        import ctypes
        from quorv_host import FfiBuffer, FfiCallStatus
        sentinel = FfiBuffer(0, 0, 0x1234)
        status = FfiCallStatus(0, sentinel)
        result = HOST.lib.quorv_facade(HOST.buffer(b"bbs_ietf_keygen"), HOST.buffer(b"{}"),
                                       ctypes.byref(status))
        self.assertEqual(status.code, 0)
        self.assertEqual((status.error_buf.capacity, status.error_buf.length,
                          status.error_buf.data), (0, 0, 0x1234))
        self.assertTrue(HOST.take(result).startswith(b'{"secretKey":"'))


def thread_cases(host):
    k = keys()
    msgs = ["t0", "t1", "t2"]
    sig = sign(k, msgs)

    def is_sig(out):
        assert out.code == 0 and re.fullmatch(r"[0-9a-f]{160}", out.text), out
        assert verify(k, out.text, msgs) == "true"

    def is_true(out):
        assert out.code == 0 and out.text == "true", out

    def is_keys(out):
        assert out.code == 0 and out.json() == k, out

    com = commit({"1": "t1"}, 3)
    blind_request = {"secretKey": k["secretKey"], "publicKey": k["publicKey"],
                     "commitment": com["commitment"], "committedIndices": [1], "nonce": "0a0b",
                     "header": "abcd", "totalMessageCount": 3, "messages": {"0": "t0", "2": "t2"}}
    proof = HOST.ok("bbs_ietf_proof_gen", {"publicKey": k["publicKey"], "signature": sig,
                                           "header": "abcd", "messages": msgs,
                                           "disclosedIndices": [2]}).text

    def is_blind_sig(out):
        assert out.code == 0 and re.fullmatch(r"[0-9a-f]{160}", out.text), out
        payload = {"publicKey": k["publicKey"], "signature": out.text, "header": "abcd",
                   "messages": msgs, "blind": com["proverBlind"]}
        assert HOST.ok("bbs_ietf_verify", payload).text == "true"

    def is_commitment(out):
        assert out.code == 0 and out.json()["committedIndices"] == [1], out
        assert re.fullmatch(r"[0-9a-f]{288}", out.json()["commitment"]), out

    def is_proof(out):
        assert out.code == 0 and len(out.text) == 2 * (272 + 64), out

    return [
        ("bbs_ietf_commit", {"messages": {"1": "t1"}, "totalMessageCount": 3}, is_commitment),
        ("bbs_ietf_blind_sign", blind_request, is_blind_sig),
        ("bbs_ietf_proof_gen", {"publicKey": k["publicKey"], "signature": sig, "header": "abcd",
                                "messages": msgs, "disclosedIndices": [2]}, is_proof),
        ("bbs_ietf_proof_verify", {"publicKey": k["publicKey"], "proof": proof, "header": "abcd",
                                   "totalMessageCount": 3, "disclosedMessages": {"2": "t2"}},
         is_true),
        ("bbs_ietf_sign", {"secretKey": k["secretKey"], "publicKey": k["publicKey"],
                           "header": "abcd", "messages": msgs}, is_sig),
        ("bbs_ietf_verify", {"publicKey": k["publicKey"], "signature": sig, "header": "abcd",
                             "messages": msgs}, is_true),
        ("bbs_ietf_keygen", {"ikm": IKM, "keyInfo": KEY_INFO}, is_keys),
    ]


if __name__ == "__main__":
    unittest.main()
