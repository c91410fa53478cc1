"""The JSON-LD actions under both settings of the engine switch."""

import json
import os
import unittest

from quorv_host import Host
from jsonld_test import CONTEXTS, CTX_URL, DOC, EXPANDED, NQUADS

HOST = Host()
SWITCH = "ZORVANEK_JSONLD_V2"
SECOND, FIRST = None, "0"


def switch(value):
    """The library reads the variable at each call."""
    if value is None:
        os.environ.pop(SWITCH, None)
    else:
        os.environ[SWITCH] = value


class Engines(unittest.TestCase):
    def tearDown(self):
        switch(SECOND)

    def test_same_results_on_both_engines(self):
        base = {"document": DOC, "contexts": CONTEXTS}
        for setting in (SECOND, FIRST, " OFF\t", "offline"):
            switch(setting)
            with self.subTest(setting=setting):
                self.assertEqual(HOST.ok("jsonld_expand", base).json(), EXPANDED)
                self.assertEqual(HOST.ok("jsonld_flatten", base).json(), EXPANDED)
                # The first engine sorts its lines, the second keeps the document's order.
                nq = dict(base, options={"format": "application/n-quads"})
                self.assertEqual(sorted(HOST.ok("jsonld_to_rdf", nq).json().splitlines()),
                                 NQUADS.splitlines())
                self.assertEqual(HOST.ok("jsonld_canonize", base).json(), NQUADS)
                # Without "format" toRdf stays on the first engine: quad objects.
                self.assertEqual(len(HOST.ok("jsonld_to_rdf", base).json()), 2)

    def test_error_bytes_name_the_engine(self):
        missing = {"document": DOC}
        conflicting = {"document": [{"@id": "http://example.org/a", "@index": "a"},
                                    {"@id": "http://example.org/a", "@index": "b"}]}
        cases = [
            ("jsonld_expand", missing,
             "error: jsonld_expand (v2) failed: expand: Expansion failed: Context processing "
             "failed: loading document `" + CTX_URL + "` failed: document not found",
             "error: jsonld_expand failed: "),
            ("jsonld_flatten", conflicting,
             "error: jsonld_flatten (v2) failed: flatten: Conflicting indexes: Index `a` "
             "conflicts with index `b`",
             "error: jsonld_flatten failed: "),
            ("jsonld_to_rdf", dict(missing, options={"format": "application/n-quads"}),
             "error: jsonld_to_rdf (v2) failed: to_rdf: Expansion failed: Expansion failed: "
             "Context processing failed: loading document `" + CTX_URL + "` failed: document not found",
             None),
            ("jsonld_to_rdf", {"document": {}, "options": {"format": "application/n-quads",
                                                           "rdfDirection": "ltr"}},
             "error: jsonld_to_rdf (v2) failed: unknown rdfDirection: ltr", None),
            ("jsonld_canonize", {"document": DOC, "contexts": CONTEXTS,
                                 "options": {"algorithm": "md5"}},
             "error: jsonld_canonize (v2) failed: rdfc-1.0 canonize: Invalid RDF Dataset "
             "Canonicalization algorithm: md5: jsonld.InvalidCanonicalizationAlgorithm",
             "error: jsonld_canonize failed: "),
        ]
        for action, payload, second, first in cases:
            with self.subTest(action=action, engine="second"):
                switch(SECOND)
                self.assertEqual(HOST.error(action, payload), second)
            if first is None:
                continue
            with self.subTest(action=action, engine="first"):
                switch(FIRST)
                self.assertTrue(HOST.error(action, payload).startswith(first))

    def test_first_engine_paths_whatever_the_switch(self):
        switch(SECOND)
        # N-Quads input is canonicalized by the first engine.
        out = HOST.ok("jsonld_canonize", {"document": NQUADS,
                                          "options": {"inputFormat": "application/n-quads"}})
        self.assertEqual(out.json(), NQUADS)
        err = HOST.error("jsonld_frame", {"document": DOC, "frame": [{}, {}], "contexts": CONTEXTS})
        self.assertTrue(err.startswith("error: jsonld_frame failed: "), err)
        self.assertEqual(HOST.ok("jsonld_from_rdf", {"dataset": NQUADS}).json(), EXPANDED)

    def test_frame_answers_alike_under_both_settings(self):
        # The first engine frames the merged graph, whichever the switch; framing's
        # null marker under a JSON literal term is the IRI with null, no statement.
        x = "http://ex.org/"
        graph = {"@context": {"@vocab": x, "g": {"@id": x + "g", "@container": "@graph"}},
                 "@id": x + "s", "g": {"p": "v"}}
        ctx = {"@vocab": x, "q": {"@id": x + "q", "@type": "@json"}}
        typed = {"@context": ctx, "@id": x + "s", "@type": "T"}
        cases = [(graph, {"@context": graph["@context"]}),
                 (typed, {"@context": ctx, "@type": "T", "q": {"@default": "@null"}})]
        for document, frame in cases:
            answers = []
            for setting in (SECOND, FIRST):
                switch(setting)
                answers.append(HOST.ok("jsonld_frame", {"document": document, "frame": frame}).json())
            self.assertEqual(answers[0], answers[1])
        self.assertEqual(answers[0], dict(typed, **{x + "q": None}))
        self.assertEqual(HOST.ok("jsonld_canonize", {"document": answers[0]}).json(),
                         HOST.ok("jsonld_canonize", {"document": typed}).json())

    def test_a_string_document_is_the_url_of_one(self):
        not_loaded = "jsonld.LoadDocumentError: Could not retrieve a JSON-LD document from the URL."
        # The first engine answers frame, and toRdf without "format".
        actions = [("jsonld_expand", {}, True), ("jsonld_compact", {"context": {}}, True),
                   ("jsonld_flatten", {}, True), ("jsonld_frame", {"frame": {}}, False),
                   ("jsonld_to_rdf", {"options": {"format": "application/n-quads"}}, True),
                   ("jsonld_to_rdf", {}, False), ("jsonld_canonize", {}, True)]
        null = "jsonld.NullRemoteDocument: No remote document found at the given URL."
        # Caller documents that name no JSON-LD document: JSON text of null or
        # of a scalar, or a scalar itself.
        no_document = {"https://ex.org/docs/null-text": ("null", null),
                       "https://ex.org/docs/number-text": ("42", not_loaded),
                       "https://ex.org/docs/string-text": ('"x"', not_loaded),
                       "https://ex.org/docs/number": (42, not_loaded)}
        url = "https://ex.org/docs/a"
        given = dict(CONTEXTS, **{url: DOC})
        given.update({name: held for name, (held, _) in no_document.items()})
        for action, members, on_switch in actions:
            answers = []
            for setting in (SECOND, FIRST):
                switch(setting)
                engine = " (v2)" if on_switch and setting == SECOND else ""
                for text in (json.dumps(DOC), NQUADS):
                    with self.subTest(action=action, setting=setting, document=text[:12]):
                        payload = dict(members, document=text, contexts=CONTEXTS)
                        self.assertEqual(HOST.error(action, payload),
                                         f"error: {action}{engine} failed: {not_loaded}")
                for name, (held, refusal) in no_document.items():
                    with self.subTest(action=action, setting=setting, document=held):
                        payload = dict(members, document=name, contexts=given)
                        self.assertEqual(HOST.error(action, payload),
                                         f"error: {action}{engine} failed: {refusal}")
                loaded = HOST.ok(action, dict(members, document=url, contexts=given)).json()
                self.assertEqual(loaded,
                                 HOST.ok(action, dict(members, document=DOC, contexts=given)).json())
                answers.append(loaded)
            if action in ("jsonld_expand", "jsonld_canonize"):
                self.assertEqual(answers[0], answers[1], action)


if __name__ == "__main__":
    unittest.main()
