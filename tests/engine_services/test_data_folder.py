"""The data folder's files as the real game leaves them (run headless)."""
import os
import re
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402


HOLD_LOCK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hold_lock.py")


class LockHolder:
    """hold_lock.py: a second process holding the file's exclusive lock for `seconds`."""

    def __init__(self, path, seconds):
        self.proc = subprocess.Popen([sys.executable, HOLD_LOCK, path, str(seconds)], stdout=subprocess.PIPE,
                                     text=True)
        if self.proc.stdout.readline().strip() != "locked":
            raise AssertionError("the lock holder did not start")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.proc.wait(timeout=30)
        self.proc.stdout.close()


class DataFolder(HeadlessCase):
    def test_a_damaged_store_is_moved_aside_and_the_game_starts(self):
        damaged = b"SQLite format 3\x00" + b"\xff" * 5000
        os.makedirs(self.path("data"))
        with open(self.path("data/prefs.db"), "wb") as f:
            f.write(damaged)
        run = self.run_ok("--frames", "3")
        aside = [n for n in os.listdir(run.data_dir) if n.startswith("prefs.db.damaged-")]
        self.assertEqual(len(aside), 1, os.listdir(run.data_dir))
        with open(os.path.join(run.data_dir, aside[0]), "rb") as f:
            self.assertEqual(f.read(), damaged, "kept as it was")
        with sqlite3.connect(os.path.join(run.data_dir, "prefs.db")) as db:
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
            cols = [r[1] for r in db.execute("PRAGMA table_info(prefs)")]
            self.assertEqual(cols, ["key", "kind", "value"])
        with open(os.path.join(run.data_dir, "game.log"), encoding="utf-8") as f:
            log = f.read()
        self.assertRegex(log, r"\[frame [0-9-]+\] \[error\] prefs: .*moved aside to .*" + re.escape(aside[0]))
        self.assertIn("moved aside", run.stderr)

        # The next launch finds the new store and moves nothing.
        self.run_ok("--frames", "1")
        self.assertEqual(len([n for n in os.listdir(run.data_dir) if n.startswith("prefs.db.damaged-")]), 1)

    def test_a_store_locked_by_another_copy_stops_the_game_and_is_kept(self):
        # A healthy save held by a second process (another copy of the game
        # saving): the game waits the busy timeout, then stops with exit 1 and
        # a clear error; the file is never moved aside or emptied.
        self.run_ok("--frames", "1")
        db_path = self.path("data/prefs.db")
        with sqlite3.connect(db_path) as db:
            db.execute("INSERT OR REPLACE INTO prefs VALUES ('LevelNum_Key', 'int', 42)")
        with open(db_path, "rb") as f:
            before = f.read()
        with LockHolder(db_path, 4):
            run = self.run_game("--frames", "3")
        self.assertEqual(run.status, 1, run.stderr)
        self.assertIn("another copy of the game holds the save", run.stderr)
        with open(self.path("data/game.log"), encoding="utf-8") as f:
            self.assertIn("another copy of the game holds the save", f.read())
        self.assertEqual([n for n in os.listdir(run.data_dir) if ".damaged" in n], [])
        with open(db_path, "rb") as f:
            self.assertEqual(f.read(), before, "the save is untouched")
        # Released within the busy timeout: the game waits for it and starts on the save.
        with LockHolder(db_path, 0.5):
            self.run_ok("--frames", "3")
        with sqlite3.connect(db_path) as db:
            self.assertEqual(db.execute("SELECT value FROM prefs WHERE key = 'LevelNum_Key'").fetchall(), [(42,)])
        self.assertEqual([n for n in os.listdir(run.data_dir) if ".damaged" in n], [])

    def test_every_log_line_has_its_frame_and_level(self):
        settings = self.write("settings.json", '{"colour_of_sky": "blue"}')
        run = self.run_ok("--settings", settings, "--frames", "2")
        with open(os.path.join(run.data_dir, "game.log"), encoding="utf-8") as f:
            lines = [l for l in f.read().splitlines() if l]
        self.assertTrue(lines)
        for line in lines:
            self.assertRegex(line, r"^\[frame [0-9-]+\] \[(trace|debug|info|warn|error)\] ")
        self.assertTrue(any("colour_of_sky" in l and "[warn]" in l for l in lines), lines)


if __name__ == "__main__":
    harness.main()
