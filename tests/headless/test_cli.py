"""The command line and the exit statuses of `game`."""
import os
import sqlite3
import subprocess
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
        out_of_range = self.write("range.json", '{"sdk": {"ab_delay": 1e400}}')  # no double holds it
        folder = self.path("data")
        os.makedirs(folder, exist_ok=True)
        for path in (missing, malformed, wrong_type, out_of_range, folder):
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
        # A record of another version is refused; one without the header line reads as ours.
        for header in ("# runner input record 2", "# runner input record", "\ufeff# runner input record 1.5"):
            with self.subTest(header=header):
                other = self.write("other.rec", header + "\n0 down 0 1 2\n1 up 0 1 2\n")
                self.assertBadInput(self.run_game("--replay", other, "--frames", "2"), other + ":1:", "version")
        for text in ("# runner input record 1\n0 down 0 1 2\n", "0 down 0 1 2\n"):
            with self.subTest(text=text):
                self.run_ok("--replay", self.write("ours.rec", text), "--frames", "2")

    def test_long_text_is_quoted_short(self):
        # A 10 MiB word in an error line is quoted as a short prefix and "...".
        huge = "x" * (10 << 20)
        for step, status in (("tap " + huge, 3), ("wait " + huge, 2), ("frobnicate" + huge, 2)):
            with self.subTest(step=step[:12]):
                script = self.write("long.txt", step + "\n")
                run = self.run_game("--script", script, "--frames", "5")
                self.assertEqual(run.status, status, run.stderr[:300])
                lines = run.stderr_lines()
                self.assertEqual(len([l for l in lines if script + ":1:" in l]), 1, run.stderr[:300])
                self.assertLess(max(len(l) for l in lines), 600, "error lines quote at most a short prefix")
                self.assertIn("x" * 60 + "...", run.stderr)
        rec = self.write("long.rec", "0 " + huge + " 0 1 2\n")
        run = self.run_game("--replay", rec, "--frames", "2")
        self.assertBadInput(run, rec + ":1:", "...")
        self.assertLess(len(run.stderr), 600)

    def test_unusable_data_folder_and_record_file(self):
        # An empty path names no folder: not the default one.
        env = dict(os.environ, XDG_DATA_HOME=self.path("xdg"))
        self.assertBadInput(self.run_game("--data-dir", "", "--frames", "1", data_dir=None, env=env), "--data-dir")
        self.assertFalse(os.path.exists(self.path("xdg")), "the default folder is left alone")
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

    def test_the_game_ships_no_demo_components(self):
        # The fixtures' demo components live in the test-only game_demo: the
        # real executable cannot build the demo scene.
        proc = subprocess.run([harness.GAME, "--headless", "--data-dir", self.path("data"), "--assets", DEMO,
                               "--frames", "1"], capture_output=True, text=True, timeout=60)
        self.assertEqual(proc.returncode, 1, proc.stderr)
        self.assertRegex(proc.stderr, r"Demo(Spinner|Spawner|Tweener|Pointer|Activator|SceneSwitch|Keep)")
        self.assertEqual(self.run_ok("--frames", "1", assets=DEMO).status, 0, "game_demo has them")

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
