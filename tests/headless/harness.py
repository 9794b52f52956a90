"""Shared helpers for the headless end-to-end tests.

Each test file runs as `python3 FILE --game <bin/game> --assets <assets dir>`.
Runs always get a fresh temporary --data-dir. Runs on a fixture of the tests
(an assets folder below tests/, such as fixtures/demo) use the test-only
`game_demo`: the game with the engine's demo components, which the game does
not ship ($RUNNER_DEMO_GAME, else the `game_demo` beside the game).
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
TESTS = os.path.dirname(HERE)

GAME = None
DEMO_GAME = None
ASSETS = None


def fixture(name):
    """The assets folder of a fixture under fixtures/."""
    return os.path.join(FIXTURES, name)


class Run:
    def __init__(self, proc, data_dir):
        self.status = proc.returncode
        self.stdout = proc.stdout
        self.stderr = proc.stderr
        self.data_dir = data_dir

    def stderr_lines(self):
        return [l for l in self.stderr.splitlines() if l.strip()]


class HeadlessCase(unittest.TestCase):
    """A test case with a temporary folder and a way to run the game."""

    maxDiff = None

    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="headless-")
        self.tmp = self._tmp.name

    def tearDown(self):
        self._tmp.cleanup()

    def path(self, name):
        return os.path.join(self.tmp, name)

    def write(self, name, text):
        p = self.path(name)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(text)
        return p

    def run_game(self, *args, assets=None, data_dir="data", headless=True, env=None, timeout=120, cwd=None):
        """Runs the game; `data_dir` is a name below the temp folder, or None to pass none."""
        assets = os.path.abspath(assets or ASSETS)
        cmd = [DEMO_GAME if assets.startswith(TESTS + os.sep) else GAME]
        if headless:
            cmd.append("--headless")
        if data_dir is not None:
            data_dir = self.path(data_dir)
            cmd += ["--data-dir", data_dir]
        cmd += ["--assets", assets]
        cmd += [str(a) for a in args]
        proc = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, env=env,
                              cwd=cwd or self.tmp)
        return Run(proc, data_dir)

    def run_ok(self, *args, **kw):
        run = self.run_game(*args, **kw)
        self.assertEqual(run.status, 0, "exit %d, stderr:\n%s" % (run.status, run.stderr))
        return run

    def dump_of(self, *args, name="dump.json", **kw):
        """Runs with --dump and returns (parsed dump, dump text)."""
        out = self.path(name)
        self.run_ok("--dump", out, *args, **kw)
        with open(out, encoding="utf-8") as f:
            text = f.read()
        return json.loads(text), text

    def read_json(self, name):
        with open(self.path(name), encoding="utf-8") as f:
            return json.load(f)

    def assertBadInput(self, run, *needles):
        """Exit 2 with one line on stderr that names every needle."""
        self.assertEqual(run.status, 2, "exit %d, stderr:\n%s" % (run.status, run.stderr))
        lines = run.stderr_lines()
        self.assertEqual(len(lines), 1, "want one line on stderr, got:\n" + run.stderr)
        for n in needles:
            self.assertIn(n, lines[0])


def objects_by_path(dump):
    return {o["path"]: o for o in dump["objects"]}


def seed_prefs(data_dir, ints):
    """A save holding these stored integers, as a previous launch left it: a
    returning player's, the first-game gift taken (its pop-up would cover the
    menu) and the new-user guide done (its mask would) unless `ints` says
    otherwise."""
    ints = dict({"FirstGameGift": 1, "UserGuideDone": 1, "UserGuideStep": 11}, **ints)
    os.makedirs(data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
               "CHECK (kind IN ('int','float','text')), value NOT NULL)")
    db.executemany("INSERT INTO prefs VALUES (?, 'int', ?)", sorted(ints.items()))
    db.commit()
    db.close()


def main():
    global GAME, DEMO_GAME, ASSETS
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    args, rest = parser.parse_known_args()
    GAME, ASSETS = os.path.abspath(args.game), os.path.abspath(args.assets)
    DEMO_GAME = os.environ.get("RUNNER_DEMO_GAME") or os.path.join(os.path.dirname(GAME), "game_demo")
    module = sys.modules["__main__"]
    suite = unittest.defaultTestLoader.loadTestsFromModule(module)
    if rest:  # optional test name filters: -k style substrings
        filtered = unittest.TestSuite()
        for t in _flatten(suite):
            if any(r in t.id() for r in rest):
                filtered.addTest(t)
        suite = filtered
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors) + len(result.unexpectedSuccesses)
    passed = result.testsRun - failed - len(result.skipped)
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed else 0)


def _flatten(suite):
    for t in suite:
        if isinstance(t, unittest.TestSuite):
            yield from _flatten(t)
        else:
            yield t
