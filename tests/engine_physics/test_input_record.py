"""Recorded input: a dragged finger records and replays exactly; bad record files are refused."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))

import harness  # noqa: E402
from harness import HeadlessCase, fixture  # noqa: E402

DEMO = fixture("demo")


def events(path):
    with open(path, encoding="utf-8") as f:
        return [l.split() for l in f if l.strip() and not l.startswith("#")]


class RecordAndReplay(HeadlessCase):
    # Fractional, uneven coordinates: every move of the drag is an inexact float.
    SCRIPT = "frames 3\ndrag 100.25 200.1 901.7 1500.3 0.25\nframes 2\ndown 7.5 1919.9\nmove 8 3\nup\nframes 5\n"

    def test_a_dragged_finger_replays_to_the_same_record_and_dump(self):
        script = self.write("s.txt", self.SCRIPT)
        first = self.path("first.rec")
        dump, recorded = self.dump_of("--seed", "5", "--script", script, "--record", first, name="a.json",
                                      assets=DEMO, data_dir="a")
        moves = [e for e in events(first) if e[1] == "move"]
        self.assertEqual(len(moves), 15 + 1)  # the drag's 15 frames, then one scripted move
        self.assertEqual(moves[14][3:], ["901.7", "1500.3"])  # the drag ends exactly on its end point
        # Replayed (and recorded again): the same events, byte for byte, and the same dump.
        second = self.path("second.rec")
        _, replayed = self.dump_of("--seed", "5", "--replay", first, "--record", second, "--frames",
                                   str(dump["frame"]), name="b.json", assets=DEMO, data_dir="b")
        with open(first, encoding="utf-8") as a, open(second, encoding="utf-8") as b:
            self.assertEqual(a.read(), b.read())
        self.assertEqual(recorded, replayed)

    def test_a_record_with_a_position_that_is_not_a_finite_number_is_refused(self):
        for bad in ("nan 5", "3 inf", "-inf 2", "1e40 2"):
            with self.subTest(position=bad):
                path = self.write("bad.rec", "0 down 0 1 2\n1 move 0 %s\n" % bad)
                self.assertBadInput(self.run_game("--replay", path, "--frames", "3"), path + ":2:")


if __name__ == "__main__":
    harness.main()
