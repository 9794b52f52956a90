"""The player in the real game through the executable: the start button on
the menu's placeholder starts a run, the rig runs and leads the camera, a
scripted finger (`drag`) steers it to the road's bounds and no further, and
the shots it fires on its cadence are in flight (the last dump comes before
the blocks the shots knock about can reach the rig at the road's edge)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402

RIG = "PLayerNow(Clone)"
PLAYER = RIG + "/Player"
FRAME = 1 / 60.0
# The first weapon (secondId 101): a shot every 0.22 s of the fire timer, which
# gains two frame times a frame in Run (a volley every 7 frames), each shot
# living 1.2 s.
VOLLEY_FRAMES = 7
LIFETIME = 1.2


class PlayerRun(HeadlessCase):
    def run_script(self, steps):
        # A returning player past the level tips: the start goes straight into the run.
        harness.seed_prefs(self.path("data"), {"levelGuideCount": 5})
        script = self.write("script.txt", "wait-scene 2 30\nwait 1\ntap Play\n" + steps + "quit\n")
        self.run_ok("--script", script, "--seed", "3", "--now", "2026-12-25 10:00:00")

    def test_the_finger_steers_to_the_bounds_and_the_rig_fires_on_its_cadence(self):
        self.run_script("wait 0.5\n"
                        "drag 540 600 1000 600 0.5\ndump right.json\n"
                        "drag 1000 600 60 600 0.8\ndump left.json\n"
                        "wait 0.5\ndump later.json\n")
        right = harness.objects_by_path(self.read_json("right.json"))
        left = harness.objects_by_path(self.read_json("left.json"))
        later = self.read_json("later.json")
        objects = harness.objects_by_path(later)
        self.assertAlmostEqual(right[PLAYER]["position"][0], 7, places=4, msg="steered right to x 7, not past it")
        self.assertAlmostEqual(left[PLAYER]["position"][0], -7, places=4, msg="and left to -7")
        self.assertAlmostEqual(objects[PLAYER]["position"][1], 0, places=2, msg="on the road")
        # The rig runs at the first character's speed and the camera follows 25 behind it.
        rig_z = objects[RIG]["position"][2]
        self.assertGreater(rig_z, 22 * 2.0)
        self.assertAlmostEqual(rig_z - objects["Main Camera"]["position"][2], 25, delta=0.4)
        # Shots in flight: the volleys of the last 1.2 s.
        flying = [o for o in later["objects"] if o["name"] == "Green100(Clone)" and o["active"]]
        expected = LIFETIME / (VOLLEY_FRAMES * FRAME)
        self.assertLessEqual(abs(len(flying) - expected), 1.5, "%d shots in flight" % len(flying))
        for shot in flying:
            self.assertIn("bullet", shot["components"])
            self.assertGreater(shot["position"][2], rig_z - 1, "fired forward")

    def test_before_the_start_the_rig_waits_with_the_selected_model(self):
        script = self.write("script.txt", "wait-scene 2 30\nwait 2\ndump menu.json\nquit\n")
        self.run_ok("--script", script, "--seed", "3")
        objects = harness.objects_by_path(self.read_json("menu.json"))
        self.assertEqual(objects[RIG]["tag"], "PlayerReal")
        self.assertEqual(objects[RIG]["position"], [0, 0, 0])
        self.assertAlmostEqual(objects[PLAYER]["position"][1], 0, places=2)
        self.assertIn("CarMove", objects[PLAYER]["components"])
        self.assertIn("Car", objects[RIG]["components"])
        shown = [o["name"] for p, o in objects.items() if p.startswith(PLAYER + "/Models/") and p.count("/") == 3
                 and o["active"]]
        self.assertEqual(len(shown), 1, "the selected character's model only: %s" % shown)
        self.assertFalse(objects["Canvas/UIManager/gameover"]["active"])


if __name__ == "__main__":
    harness.main()
