"""A credential whose "@context" names one context twice signs, verifies and
canonizes through the C door as the same credential naming it once."""

import copy
import os
import unittest

from quorv_host import Host
import bbs_ld_test
import bbs_2023_test

HOST = Host()
V1 = "https://www.w3.org/2018/credentials/v1"
ENGINE = "ZORVANEK_JSONLD_V2"


def repeated(document):
    doc = copy.deepcopy(document)
    contexts = doc["@context"]
    doc["@context"] = [V1] + (contexts if isinstance(contexts, list) else [contexts])
    return doc


class EngineSetting:
    def __init__(self, value):
        self.value = value

    def __enter__(self):
        self.old = os.environ.get(ENGINE)
        os.environ[ENGINE] = self.value

    def __exit__(self, *_):
        if self.old is None:
            os.environ.pop(ENGINE, None)
        else:
            os.environ[ENGINE] = self.old


class RepeatedCredentialsContext(unittest.TestCase):
    def test_bbs_2020_sign_and_verify(self):
        doc = repeated(bbs_ld_test.credential())
        self.assertEqual(doc["@context"][:2], [V1, V1])
        contexts = bbs_ld_test.ld_contexts()
        signed = HOST.ok("ld_sign", {"document": doc, "keyPair": bbs_ld_test.ld_key_pair(),
                                     "contexts": contexts}).json()
        self.assertEqual(HOST.ok("ld_verify", {"document": signed, "contexts": contexts}).json(),
                         {"verified": True, "error": None})
        # Signed over the statements of the credential naming the context once.
        once = copy.deepcopy(signed)
        once["@context"] = once["@context"][1:]
        self.assertEqual(HOST.ok("ld_verify", {"document": once, "contexts": contexts}).json(),
                         {"verified": True, "error": None})
        signed["credentialSubject"]["givenName"] = "JANE"
        self.assertEqual(HOST.ok("ld_verify", {"document": signed, "contexts": contexts}).json(),
                         {"verified": False, "error": "No proof could be verified"})

    def test_bbs_2023_sign_derive_verify(self):
        doc = repeated(bbs_2023_test.CREDENTIAL)
        signed = bbs_2023_test.sign(document=doc).json()
        self.assertEqual(bbs_2023_test.verify(signed).text, '{"verified":true}')
        derived = bbs_2023_test.derive(signed, ["/credentialSubject/name"]).json()
        self.assertEqual(derived["@context"][:2], [V1, V1])
        self.assertEqual(bbs_2023_test.verify(derived).text, '{"verified":true}')

    def test_canonize_on_both_engines(self):
        doc = bbs_2023_test.CREDENTIAL
        for engine in ("0", "1"):
            with EngineSetting(engine):
                once = HOST.ok("jsonld_canonize", {"document": doc}).text
                twice = HOST.ok("jsonld_canonize", {"document": repeated(doc)}).text
                self.assertEqual(twice, once, "engine switch " + engine)
                self.assertIn("https://www.w3.org/2018/credentials#VerifiableCredential", once)


if __name__ == "__main__":
    unittest.main()
