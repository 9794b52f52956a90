"""The command line and the exit statuses of `game`."""
import os
import sqlite3
import time

import harness
from harness import HeadlessCase, fixture

DEMO = fixture("demo")


class BadInput(HeadlessCase):
    """A bad flag or an unreadable input file: exit 2 with one clear line."""

    def test_bad_flags(self):
        cases = [
            (["--bogus"], ["--bogus"]),
            (["stray"], ["stray"]),
            (["--frames", "-1"], ["--frames"]),
            (["--frames", "ten"], ["--frames"]),
            (["--frames", "99999999999999999999"], ["--frames", "99999999999999999999"]),
            (["--frames", "1.5"], ["--frames"]),
            (["--seconds", "1", "--frames", "5"], ["--seconds", "--frames"]),
            (["--seconds", "nan"], ["--seconds"]),
            (["--seed", "-3"], ["--seed"]),
            (["--log-level", "loud"], ["--log-level"]),
            (["--now", "yesterday"], ["--now", "yesterday"]),
            (["--now", "2024-02-30 10:00:00"], ["--now"]),
            (["--now", "2024-01-01 24:00:00"], ["--now"]),
            (["--now", "9999-12-31 23:59:59"], ["--now", "9999"]),
            (["--frames"], ["--frames"]),
        ]
        for args, needles in cases:
            with self.subTest(args=args):
                # A flag taken by mistake would run for ever: keep the timeout short.
                self.assertBadInput(self.run_game(*args, timeout=20), *needles)

    def test_missing_assets_folder(self):
        self.assertBadInput(self.run_game("--frames", "1", assets=self.path("nowhere")), "--assets")

    def test_settings_files(self):
        missing = self.path("missing.json")
        malformed = self.write("malformed.json", '{"sdk": {"available": tru')
        wrong_type = self.write("wrong.json", '{"language": 5}')
        folder = self.path("data")
        os.makedirs(folder, exist_ok=True)
        for path in (missing, malformed, wrong_type, folder):
            with self.subTest(path=path):
                self.assertBadInput(self.run_game("--settings", path, "--frames", "1"), path)
        # An empty name is a file that cannot be read, not "no settings".
        self.assertBadInput(self.run_game("--settings", "", "--frames", "1"), "settings file")

    def test_settings_in_the_data_folder_are_read_by_default(self):
        path = self.write("data/settings.json", "not json")
        self.assertBadInput(self.run_game("--frames", "1"), path)

    def test_script_and_replay_files(self):
        for flag in ("--script", "--replay"):
            with self.subTest(flag=flag):
                missing = self.path("missing.txt")
                self.assertBadInput(self.run_game(flag, missing), missing)
        bad = self.write("bad.rec", "# header\n0 down 0 1 2\n3 jump 0 1 2\n")
        self.assertBadInput(self.run_game("--replay", bad), bad + ":3:")
        backwards = self.write("back.rec", "5 down 0 1 2\n4 up 0 1 2\n")
        self.assertBadInput(self.run_game("--replay", backwards), backwards + ":2:")

    def test_unusable_data_folder_and_record_file(self):
        self.write("afile", "x")
        self.assertBadInput(self.run_game("--frames", "1", data_dir="afile/sub"), "--data-dir")
        self.assertBadInput(self.run_game("--frames", "1", "--record", self.path("no/such/dir/rec.txt")),
                            "--record")


class OtherStatuses(HeadlessCase):
    def test_normal_end_is_zero(self):
        run = self.run_ok("--frames", "3")
        self.assertTrue(os.path.isdir(run.data_dir), "the data folder is created")

    def test_scene_that_cannot_load_is_one(self):
        run = self.run_game("--frames", "3", assets=fixture("broken"))
        self.assertEqual(run.status, 1, run.stderr)
        self.assertIn("NoSuchComponent", run.stderr)

    def test_assets_without_build_order_is_one(self):
        os.makedirs(self.path("empty-assets"))
        run = self.run_game("--frames", "3", assets=self.path("empty-assets"))
        self.assertEqual(run.status, 1, run.stderr)

    def test_game_quitting_ends_the_run_normally(self):
        # The scene quits after 0.5 s; without a limit the run would never end.
        dump, _ = self.dump_of(assets=fixture("quit"), timeout=30)
        self.assertGreaterEqual(dump["frame"], 29)
        self.assertLessEqual(dump["frame"], 32)
        # The game heard OnApplicationQuit once, and what it set then was saved.
        with sqlite3.connect(self.path("data/prefs.db")) as db:
            rows = db.execute("SELECT kind, value FROM prefs WHERE key = 'demo.quit_heard'").fetchall()
        self.assertEqual(rows, [("int", 1)])

    def test_help(self):
        run = self.run_ok("--help", headless=False, data_dir=None)
        for flag in ("--headless", "--data-dir", "--settings", "--seconds", "--frames", "--script", "--dump",
                     "--record", "--replay", "--seed", "--now", "--realtime", "--log-level"):
            self.assertIn(flag, run.stdout)


class Flags(HeadlessCase):
    def test_default_data_folder(self):
        env = dict(os.environ, XDG_DATA_HOME=self.path("xdg"), HOME=self.path("home"))
        self.run_ok("--frames", "1", data_dir=None, env=env)
        self.assertTrue(os.path.isdir(self.path("xdg/runner")))
        env.pop("XDG_DATA_HOME")
        self.run_ok("--frames", "1", data_dir=None, env=env)
        self.assertTrue(os.path.isdir(self.path("home/.local/share/runner")))

    def test_unknown_settings_key_is_a_warning(self):
        path = self.write("settings.json", '{"language": "en-US", "colour_of_sky": "blue"}')
        run = self.run_ok("--settings", path, "--frames", "1")
        self.assertIn("colour_of_sky", run.stderr)
        quiet = self.run_ok("--settings", path, "--frames", "1", "--log-level", "error")
        self.assertNotIn("colour_of_sky", quiet.stderr)

    def test_valid_now_and_extensions_are_accepted(self):
        self.run_ok("--now", "2024-02-29 23:59:59", "--frames", "2")
        self.run_ok("--autoplay", "--frames", "2")
        self.run_ok("--screenshot", self.path("shot.png"), "--frames", "2")
        for level in ("trace", "debug", "info", "warn", "error"):
            self.run_ok("--log-level", level, "--frames", "1")

    def test_without_display_runs_headless(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        dump, _ = self.dump_of("--frames", "5", headless=False, env=env)
        self.assertEqual(dump["frame"], 5)

    def test_realtime_paces_to_the_clock(self):
        start = time.monotonic()
        dump, _ = self.dump_of("--realtime", "--frames", "30", assets=DEMO)
        self.assertGreaterEqual(time.monotonic() - start, 0.45)
        self.assertEqual(dump["frame"], 30)


if __name__ == "__main__":
    harness.main()
