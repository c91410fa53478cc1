"""Eight threads call the facade at once with mixed actions; every result is checked."""

import threading
import unittest

from quorv_host import Host

HOST = Host()
THREADS = 8
ROUNDS = 40


def mixed_cases():
    """(action, payload, check) triples; check(outcome) raises on a wrong result."""
    cases = []

    def unknown(name):
        def check(out):
            assert out.code == 1, out
            assert out.error_text == "error: unknown action: " + name, out.error_text
        return (name, "{}", check)

    cases.append(unknown("LD_SIGN"))
    cases.append(unknown("no_such_action_here"))
    for extra in extra_cases():
        cases.append(extra)
    return cases


def extra_cases():
    """Cases of the actions in the library, added by the action test modules.

    Each module is beside this one and gives its cases: one that cannot be read, or gives none,
    fails here rather than leaving its actions out unsaid."""
    found = []
    for module in ("bbs_ietf_test", "bbs_2023_test", "jose_test", "sd_jwt_test", "bbs_ld_test",
                   "jsonld_test"):
        cases = __import__(module).thread_cases(HOST)
        assert cases, f"{module} gives no thread cases"
        found.extend(cases)
    return found


class Threads(unittest.TestCase):
    def test_eight_threads_of_mixed_actions(self):
        cases = mixed_cases()
        failures = []
        lock = threading.Lock()
        start = threading.Barrier(THREADS)

        def worker(offset):
            start.wait()
            for i in range(ROUNDS):
                action, payload, check = cases[(offset + i) % len(cases)]
                try:
                    check(HOST.call(action, payload))
                except Exception as e:  # collected, reported below
                    with lock:
                        failures.append(f"{action}: {e!r}")

        threads = [threading.Thread(target=worker, args=(k,)) for k in range(THREADS)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(failures, [])
        self.assertGreater(len(cases), 1)


if __name__ == "__main__":
    unittest.main()
