"""Key and token helpers shared by the JOSE host tests."""

import base64
import json

from quorv_host import Host

HOST = Host()


def b64url_json(part):
    return json.loads(base64.urlsafe_b64decode(part + "=" * (-len(part) % 4)))


def jwk(curve=0, kid=None):
    key = HOST.ok("jose_generate_jwk", {"namedCurve": curve}).json()
    if kid:
        key["kid"] = kid
    return key


def public(key):
    return {k: v for k, v in key.items() if k != "d"}
