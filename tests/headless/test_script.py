"""The script steps of a headless run."""
import json
import os

import harness
from harness import HeadlessCase, fixture, objects_by_path

DEMO = fixture("demo")


class Malformed(HeadlessCase):
    """A malformed line stops the run before it starts: exit 2, FILE:LINE: why."""

    def test_malformed_lines(self):
        cases = [
            "jump 3", "wait", "wait x", "wait -1", "wait 1 2", "frames 1.5", "frames -2", "down 1",
            "down 1 y", "move", "up 3", "drag 1 2 3 4", "drag 1 2 3 4 five", "tap", "pause now",
            "resume 1", "wait-scene a 1", "wait-scene 1", "wait-scene -1 2", "wait-object Foo",
            "wait-object Foo soon", "dump", "quit now", "Wait 1",
            # Seconds have the bound of --seconds.
            "wait 1e9", "wait 1e300", "drag 1 2 3 4 1e12", "wait-scene 1 1e9", "wait-object Foo 2e9",
        ]
        for line in cases:
            with self.subTest(line=line):
                # Two good lines (and a comment) first: the bad one is line 4.
                script = self.write("bad.txt", "# a comment\nframes 1\n\n%s\nframes 100000\n" % line)
                self.assertBadInput(self.run_game("--script", script, timeout=20), script + ":4:")

    def test_reason_is_given(self):
        script = self.write("bad.txt", "hop 1\n")
        self.assertBadInput(self.run_game("--script", script), script + ":1:", "hop")


class Steps(HeadlessCase):
    def script(self, text):
        return self.write("script.txt", text)

    def test_frames_wait_and_dump(self):
        script = self.script("frames 10\ndump a.json\nwait 0.5\n  # indented comment\ndump b.json # trailing\n"
                             "wait 0.001\n")
        dump, _ = self.dump_of("--script", script, assets=DEMO)
        self.assertEqual(self.read_json("a.json")["frame"], 10)
        self.assertEqual(self.read_json("b.json")["frame"], 40)
        # The run ends with its script; `wait 0.001` rounds to no frame.
        self.assertEqual(dump["frame"], 40)

    def test_dump_path_is_relative_to_the_current_folder(self):
        script = self.script("frames 2\ndump sub dump.json\n")
        os.makedirs(self.path("here/sub"), exist_ok=True)
        self.run_ok("--script", script, cwd=self.path("here"))
        self.assertTrue(os.path.exists(self.path("here/sub dump.json")))

    def test_limit_cuts_the_script_short_and_outlasts_it(self):
        script = self.script("frames 100\ndump never.json\n")
        dump, _ = self.dump_of("--script", script, "--frames", "20")
        self.assertEqual(dump["frame"], 20)
        self.assertFalse(os.path.exists(self.path("never.json")))
        script = self.script("frames 10\n")
        dump, _ = self.dump_of("--script", script, "--frames", "25")
        self.assertEqual(dump["frame"], 25)
        # Steps that need no frame still run once the limit is reached.
        script = self.script("frames 10\ndump last.json\nframes 1\ndump not.json\n")
        self.run_ok("--script", script, "--frames", "10")
        self.assertEqual(self.read_json("last.json")["frame"], 10)
        self.assertFalse(os.path.exists(self.path("not.json")))

    def test_quit_ends_the_run(self):
        script = self.script("frames 5\nquit\nframes 100\n")
        dump, _ = self.dump_of("--script", script)
        self.assertEqual(dump["frame"], 5)

    def test_pause_and_resume(self):
        script = self.script("frames 3\npause\nframes 5\ndump paused.json\nresume\nframes 4\n")
        dump, _ = self.dump_of("--script", script, assets=DEMO)
        self.assertEqual(dump["frame"], 12)
        # The game hears each: Keeper counts OnApplicationPause calls.
        self.assertEqual(objects_by_path(self.read_json("paused.json"))["Keeper"]["text"], "pauses 1 resumes 0")
        self.assertEqual(objects_by_path(dump)["Keeper"]["text"], "pauses 1 resumes 1")

    def test_pointer_steps_each_run_a_frame(self):
        script = self.script("down 100 200\nmove 150 250.5\nup\ndrag 10 10 500 500 0.5\n")
        rec = self.path("rec.txt")
        dump, _ = self.dump_of("--script", script, "--record", rec, assets=DEMO)
        # down, move, up: a frame each; drag: down, 30 moves over 0.5 s, up.
        self.assertEqual(dump["frame"], 3 + 1 + 30 + 1)
        with open(rec) as f:
            events = [l.split() for l in f if l.strip() and not l.startswith("#")]
        self.assertEqual(events[:4], [["0", "down", "0", "100", "200"], ["1", "move", "0", "150", "250.5"],
                                      ["2", "up", "0", "150", "250.5"], ["3", "down", "0", "10", "10"]])
        self.assertEqual(events[-2], ["33", "move", "0", "500", "500"])
        self.assertEqual(events[-1], ["34", "up", "0", "500", "500"])
        self.assertEqual(len(events), 35)
        self.assertEqual([e[1] for e in events[4:-1]], ["move"] * 30)

    def test_wait_scene(self):
        # The demo scene loads scene 1 after 1.5 s.
        script = self.script("wait-scene 0 0\nwait-scene 1 3\ndump at.json\n")
        self.run_ok("--script", script, assets=DEMO)
        at = self.read_json("at.json")
        self.assertEqual(at["scene"], {"index": 1, "name": "Next"})
        self.assertGreaterEqual(at["frame"], 89)
        self.assertLessEqual(at["frame"], 92)

    def test_wait_object(self):
        # Demo/Hidden is switched on after 0.5 s.
        script = self.script("wait-object Demo/Hidden 2\ndump at.json\nwait-object Deep 0\n")
        self.run_ok("--script", script, assets=DEMO)
        at = self.read_json("at.json")
        self.assertTrue(objects_by_path(at)["Demo/Hidden"]["active"])
        self.assertGreaterEqual(at["frame"], 29)
        self.assertLessEqual(at["frame"], 32)


class Tap(HeadlessCase):
    """Fingers on a menu: the Play button switches Canvas/Played on."""

    UI = fixture("ui")

    def played(self, script_text):
        script = self.write("tap.txt", script_text + "frames 2\ndump d.json\n")
        self.run_ok("--script", script, assets=self.UI)
        by = objects_by_path(self.read_json("d.json"))
        return by["Canvas/Played"]["active"], by["Canvas/CoveredHit"]["active"]

    def test_tap_by_name_and_path(self):
        self.assertEqual(self.played("tap Play\n"), (True, False))
        self.assertEqual(self.played("tap Canvas/Play\n"), (True, False))

    def test_covered_target_is_not_pressed(self):
        self.assertEqual(self.played("tap Covered\n"), (False, False))

    def test_fingers_by_coordinates(self):
        # Play is 300 x 100 at 200 px below the centre of the 1080 x 1920 screen.
        self.assertEqual(self.played("down 540 760\nup\n"), (True, False))
        self.assertEqual(self.played("down 100 100\nup\n"), (False, False))
        self.assertEqual(self.played("drag 530 760 545 765 0.2\n"), (True, False))

    def test_inactive_target_fails(self):
        script = self.write("tap.txt", "tap Canvas/Off\n")
        run = self.run_game("--script", script, assets=self.UI)
        self.assertEqual(run.status, 3, run.stderr)
        self.assertIn(script + ":1:", run.stderr)


class Failing(HeadlessCase):
    """A step that fails at run time: exit 3 with its line and why."""

    def test_failing_steps(self):
        cases = [
            ("wait-scene 1 0.5", "scene 1"),
            ("wait-scene 7 1", "7"),
            ("wait-object Nobody 0.2", "Nobody"),
            ("wait-object Hidden 0.1", "Hidden"),  # exists, but not active yet
            ("tap Nobody", "Nobody"),
            ("tap Demo/Spinner", "rectangle"),
            ("dump no/such/folder/d.json", "no/such/folder/d.json"),
        ]
        for step, why in cases:
            with self.subTest(step=step):
                script = self.write("fail.txt", "frames 2\n# next\n%s\nframes 5\n" % step)
                dump = self.path("final.json")
                run = self.run_game("--script", script, "--dump", dump, assets=DEMO)
                self.assertEqual(run.status, 3, run.stderr)
                lines = [l for l in run.stderr_lines() if script + ":3:" in l]
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertIn(why, lines[0])
                # The dump at the end still shows where the run stopped.
                with open(dump) as f:
                    self.assertLess(json.load(f)["frame"], 2 + 60)


if __name__ == "__main__":
    harness.main()
