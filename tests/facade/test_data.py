"""Where the facade tests find their documents: the project's own under data/
(always there), and the public suites in the shared folder beside the clone
(absent in a lone clone: the tests that read them skip, naming the folder)."""

import json
import os

SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SHARED = os.environ.get("QUORV_SHARED_DIR", os.path.join(SOURCE, "..", "shared"))


def own_json(name):
    """data/credential.jsonld, data/presentation-10.jsonld, data/payload-1k.json."""
    with open(os.path.join(SOURCE, "data", name), encoding="utf-8") as f:
        return json.load(f)


def suite(*parts):
    """A public suite's folder, e.g. suite("interop")."""
    return os.path.join(SHARED, "testsuites", *parts)


def not_found(folder):
    return f"{folder} not found"
