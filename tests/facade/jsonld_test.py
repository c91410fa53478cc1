"""The JSON-LD actions through the C door."""

import json
import unittest

from quorv_host import Host
from test_data import own_json

HOST = Host()

# Under the maker's prefix: never fetched, so a missing caller document fails at once.
CTX_URL = "https://schema.quorv.example/host-test/v1"
CONTEXTS = {CTX_URL: {"@context": {"name": "http://schema.org/name", "knows": {"@id": "http://schema.org/knows", "@type": "@id"}}}}
DOC = {"@context": CTX_URL, "@id": "http://example.org/a", "name": "Ada", "knows": "http://example.org/b"}
EXPANDED = [{"@id": "http://example.org/a", "http://schema.org/knows": [{"@id": "http://example.org/b"}],
             "http://schema.org/name": [{"@value": "Ada"}]}]
NQUADS = ('<http://example.org/a> <http://schema.org/knows> <http://example.org/b> .\n'
          '<http://example.org/a> <http://schema.org/name> "Ada" .\n')


def credential():
    return own_json("credential.jsonld")


class Members(unittest.TestCase):
    def test_missing_members(self):
        cases = [
            ("jsonld_expand", {}, "missing 'document' in options"),
            ("jsonld_expand", [1], "missing 'document' in options"),
            ("jsonld_compact", 7, "missing 'document' in options"),
            ("jsonld_compact", {"document": None}, "missing 'context' in options"),
            ("jsonld_flatten", {"context": {}}, "missing 'document' in options"),
            ("jsonld_frame", {"document": {}}, "missing 'frame' in options"),
            ("jsonld_frame", {"frame": {}}, "missing 'document' in options"),
            ("jsonld_to_rdf", {"dataset": ""}, "missing 'document' in options"),
            ("jsonld_canonize", {}, "missing 'document' in options"),
            ("jsonld_from_rdf", {"document": ""}, "missing 'dataset' in options"),
            ("jsonld_from_rdf", [], "missing 'dataset' in options"),
        ]
        for action, payload, text in cases:
            with self.subTest(action=action, payload=payload):
                self.assertEqual(HOST.error(action, payload), "error: " + text)

    def test_null_members_are_given_and_contexts_of_other_kinds_ignored(self):
        self.assertEqual(HOST.ok("jsonld_expand", {"document": None}).text, "[]")
        for contexts in ("x", [], None):
            with self.subTest(contexts=contexts):
                err = HOST.error("jsonld_expand", {"document": DOC, "contexts": contexts})
                self.assertTrue(err.startswith(("error: jsonld_expand failed: ",
                                                "error: jsonld_expand (v2) failed: ")), err)


class Results(unittest.TestCase):
    def run_ok(self, action, **payload):
        return HOST.ok(action, dict(payload, contexts=CONTEXTS))

    def test_expand_flatten_and_rdf_round(self):
        self.assertEqual(self.run_ok("jsonld_expand", document=DOC).json(), EXPANDED)
        flat = self.run_ok("jsonld_flatten", document=DOC).json()
        # "b" is only referred to, so it is not listed.
        self.assertEqual(flat, EXPANDED)
        self.assertEqual(self.run_ok("jsonld_flatten", document=DOC, context=None).text,
                         self.run_ok("jsonld_flatten", document=DOC).text)
        nq = self.run_ok("jsonld_to_rdf", document=DOC, options={"format": "application/n-quads"})
        self.assertEqual(sorted(nq.json().splitlines()), NQUADS.splitlines())
        quads = self.run_ok("jsonld_to_rdf", document=DOC).json()
        self.assertEqual(len(quads), 2)
        self.assertEqual(HOST.ok("jsonld_from_rdf", {"dataset": NQUADS}).json(), EXPANDED)

    def test_from_rdf_takes_nquads_text_or_quads(self):
        refused = [(42, "a number"), (True, "a boolean"), (None, "null"), ({}, "an object"),
                   (DOC, "an object")]
        for dataset, kind in refused:
            with self.subTest(dataset=dataset):
                self.assertEqual(HOST.error("jsonld_from_rdf", {"dataset": dataset}),
                                 "error: jsonld_from_rdf failed: expected N-Quads text or an "
                                 "array of quads, found " + kind)
        quads = self.run_ok("jsonld_to_rdf", document=DOC).json()
        self.assertEqual(HOST.ok("jsonld_from_rdf", {"dataset": quads}).json(), EXPANDED)
        self.assertEqual(HOST.ok("jsonld_from_rdf", {"dataset": []}).text, "[]")

    def test_compact(self):
        ctx = {"@context": CONTEXTS[CTX_URL]["@context"]}
        out = self.run_ok("jsonld_compact", document=EXPANDED, context=ctx).json()
        self.assertEqual(out, {"@context": ctx["@context"], "@id": "http://example.org/a",
                               "knows": "http://example.org/b", "name": "Ada"})

    def test_flatten_with_context(self):
        flat = self.run_ok("jsonld_flatten", document=DOC, context=CTX_URL).json()
        self.assertEqual(list(flat)[0], "@context")
        # The second engine keeps a single node bare (compactArrays), the first under "@graph".
        node = flat["@graph"][0] if "@graph" in flat else flat
        self.assertEqual(node["name"], "Ada")

    def test_frame_credential(self):
        frame = {"@context": credential()["@context"], "type": "VerifiableCredential",
                 "credentialSubject": {}}
        out = HOST.ok("jsonld_frame", {"document": credential(), "frame": frame})
        framed = out.json()
        self.assertEqual(list(framed)[0], "@context")
        self.assertEqual(framed["credentialSubject"]["givenName"], "MARA")
        self.assertIn("VerifiableCredential", framed["type"])

    def test_frame_keeps_data_values(self):
        # Only framing's own defaults become null: a "@null" string and a JSON literal's nulls stay.
        ctx = {"@vocab": "http://ex.org/", "j": {"@id": "http://ex.org/j", "@type": "@json"}}
        doc = {"@context": ctx, "@id": "http://ex.org/s", "j": {"z": [1, True, None, "@null"], "s": "@null"},
               "name": "@null"}
        self.assertEqual(HOST.ok("jsonld_frame", {"document": doc, "frame": {"@context": ctx}}).json(), doc)
        frame = {"@context": ctx, "@id": "http://ex.org/s", "p": {"@default": "@null"}}
        out = HOST.ok("jsonld_frame", {"document": doc, "frame": frame}).json()
        self.assertEqual(out, dict(doc, p=None))

    def test_frame_failure_text(self):
        err = HOST.error("jsonld_frame", {"document": DOC, "frame": [{}, {}], "contexts": CONTEXTS})
        self.assertEqual(err, "error: jsonld_frame failed: jsonld.SyntaxError: Invalid JSON-LD syntax;"
                              " a JSON-LD frame must be a single object.")

    def test_canonize_literal_and_defaults(self):
        for options in (None, {}, {"algorithm": "RDFC-1.0"}):
            payload = {"document": DOC, "contexts": CONTEXTS}
            if options is not None:
                payload["options"] = options
            with self.subTest(options=options):
                out = HOST.ok("jsonld_canonize", payload)
                self.assertTrue(out.text.startswith('"') and out.text.endswith('"'))
                self.assertIn("\\n", out.text)
                self.assertEqual(out.json(), NQUADS)
        payload = {"document": DOC, "contexts": CONTEXTS, "options": None}
        self.assertEqual(HOST.ok("jsonld_canonize", payload).json(), NQUADS)
        err = HOST.error("jsonld_canonize", dict(payload, options={"algorithm": "md5"}))
        self.assertTrue(err.startswith(("error: jsonld_canonize failed: ",
                                        "error: jsonld_canonize (v2) failed: ")), err)

    def test_canonize_options_of_another_kind_is_a_fault(self):
        out = HOST.call("jsonld_canonize", {"document": DOC, "options": 7})
        self.assertEqual(out.code, 2)
        self.assertTrue(out.error_text)


def thread_cases(host):
    """(action, payload, check) cases for the eight-thread test."""
    def expect_json(value):
        def check(out):
            assert out.code == 0, out
            assert json.loads(out.result) == value, out.result
        return check

    def expect_error(text):
        def check(out):
            assert out.code == 1 and out.error_text == text, out
        return check

    def expect_lines(text):
        """N-Quads in any line order (the second engine keeps the document's)."""
        def check(out):
            assert out.code == 0, out
            assert sorted(json.loads(out.result).splitlines()) == sorted(text.splitlines()), out.result
        return check

    base = {"document": DOC, "contexts": CONTEXTS}
    return [
        ("jsonld_expand", base, expect_json(EXPANDED)),
        ("jsonld_to_rdf", dict(base, options={"format": "application/n-quads"}), expect_lines(NQUADS)),
        ("jsonld_canonize", base, expect_json(NQUADS)),
        ("jsonld_from_rdf", {"dataset": NQUADS}, expect_json(EXPANDED)),
        ("jsonld_flatten", base, expect_json(EXPANDED)),
        ("jsonld_frame", dict(base, frame={"@context": CONTEXTS[CTX_URL]["@context"], "name": {}}),
         expect_json({"@context": CONTEXTS[CTX_URL]["@context"], "@id": "http://example.org/a",
                      "knows": "http://example.org/b", "name": "Ada"})),
        ("jsonld_frame", dict(base, frame=[{}, {}]),
         expect_error("error: jsonld_frame failed: jsonld.SyntaxError: Invalid JSON-LD syntax;"
                      " a JSON-LD frame must be a single object.")),
    ]


if __name__ == "__main__":
    unittest.main()
