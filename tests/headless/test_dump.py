"""The state dump: its shape, its fields, and repeatable runs."""
import json
import math

import harness
from harness import HeadlessCase, fixture, objects_by_path

DEMO = fixture("demo")
OBJECT_KEYS = ["path", "name", "active", "tag", "layer", "position", "components"]


class Shape(HeadlessCase):
    def test_top_level(self):
        dump, text = self.dump_of("--frames", "12", assets=DEMO)
        self.assertEqual(list(dump), ["frame", "time", "unscaled_time", "time_scale", "scene", "objects"])
        self.assertEqual(dump["frame"], 12)
        self.assertAlmostEqual(dump["time"], 12 / 60, places=5)
        self.assertAlmostEqual(dump["unscaled_time"], 12 / 60, places=5)
        self.assertEqual(dump["time_scale"], 1)
        self.assertEqual(dump["scene"], {"index": 0, "name": "Demo"})
        self.assertTrue(text.endswith("\n"))

    def test_objects(self):
        dump, _ = self.dump_of("--frames", "10", assets=DEMO)
        for o in dump["objects"]:
            self.assertEqual(list(o)[:7], OBJECT_KEYS)
            self.assertTrue(set(o) <= set(OBJECT_KEYS) | {"text", "fill", "interactable", "rect"}, o)
            self.assertEqual(o["components"][0], "Transform")
            self.assertEqual(o["path"].split("/")[-1], o["name"])
            self.assertEqual(len(o["position"]), 3)
        paths = [o["path"] for o in dump["objects"]]
        # Depth first, children in order, inactive ones too; the scene's roots,
        # then the survivors' (Keeper marks itself to survive loads).
        self.assertEqual(paths, ["Demo", "Demo/Spinner", "Demo/Spawner", "Demo/Tweener", "Demo/Pointer",
                                 "Demo/Hidden", "Demo/Hidden/Deep", "Demo/Switch", "Keeper", "Keeper/Badge"])
        by = objects_by_path(dump)
        badge = by["Keeper/Badge"]
        self.assertEqual((badge["tag"], badge["layer"], badge["position"]), ("Player", 5, [1, 2, 3]))
        self.assertEqual(by["Demo"]["tag"], "Untagged")
        self.assertFalse(by["Demo/Hidden"]["active"])
        self.assertFalse(by["Demo/Hidden/Deep"]["active"], "active means active in the hierarchy")
        self.assertEqual(by["Demo/Switch"]["components"], ["Transform", "DemoActivator", "DemoSceneSwitch"])
        # World positions: the spinner starts at -2 below a root at +10.
        self.assertAlmostEqual(by["Demo/Spinner"]["position"][1], 0)
        self.assertTrue(6 <= by["Demo/Spinner"]["position"][0] <= 10, by["Demo/Spinner"])

    def test_widget_fields_and_copies(self):
        dump, _ = self.dump_of("--frames", "25", assets=DEMO)
        by = objects_by_path(dump)
        spawner = by["Demo/Spawner"]
        self.assertEqual(spawner["text"], "spawned 2")  # every 0.2 s from 0.2 s on
        self.assertAlmostEqual(spawner["fill"], 2 / 3, places=6)
        self.assertIs(spawner["interactable"], True)
        self.assertEqual(by["Demo/Pointer"]["text"], "presses 0")
        self.assertNotIn("text", by["Demo"])
        sparks = [o["path"] for o in dump["objects"] if o["path"].startswith("Demo/Spawner/")]
        self.assertEqual(sparks, ["Demo/Spawner/Spark(Clone)", "Demo/Spawner/Spark(Clone)/Glow"] * 2)

    def test_survivors_of_a_scene_load(self):
        dump, _ = self.dump_of("--seconds", "2", assets=DEMO)
        self.assertEqual(dump["scene"], {"index": 1, "name": "Next"})
        paths = [o["path"] for o in dump["objects"]]
        self.assertEqual(sorted(paths), ["Keeper", "Keeper/Badge", "NextRoot"])

    def test_limits(self):
        for args, frame in ((["--frames", "0"], 0), (["--frames", "7"], 7), (["--seconds", "0.5"], 30),
                            (["--seconds", "1"], 60)):
            with self.subTest(args=args):
                dump, _ = self.dump_of(*args)
                self.assertEqual(dump["frame"], frame)
                self.assertTrue(math.isclose(dump["time"], frame / 60, abs_tol=1e-4), dump["time"])

    def test_project_assets_run(self):
        # Half a second in, the splash still shows: its 1 s wait has not run out.
        dump, _ = self.dump_of("--frames", "30")
        self.assertEqual(dump["scene"], {"index": 0, "name": "Splash"})
        by = objects_by_path(dump)
        self.assertIn("SPManager", by.get("SPManager", {}).get("components", []))
        self.assertTrue(any(o.get("text") for o in dump["objects"]), "the splash shows its title")


class WhatTheFingerSees(HeadlessCase):
    """`interactable` is what the hit test sees, groups included; `rect` is the
    screen rectangle in pixels, origin bottom-left."""

    UI = fixture("ui")

    def test_interactable_and_rect_agree_with_the_hit_test(self):
        dump, _ = self.dump_of("--frames", "2", assets=self.UI)
        by = objects_by_path(dump)
        # Play: 300 x 100 centred 200 px below the middle of the 1080 x 1920 screen.
        self.assertEqual(by["Canvas"]["rect"], [0, 0, 1080, 1920])
        self.assertEqual(by["Canvas/Play"]["rect"], [390, 710, 300, 100])
        self.assertEqual(by["Canvas/Locked/LockedButton"]["rect"], [140, 310, 200, 100])
        self.assertNotIn("rect", by.get("Keeper", {}))
        expected = {
            "Canvas/Play": True,
            "Canvas/Covered": True,                # its own flag and groups allow it (a cover is another matter)
            "Canvas/Locked/LockedButton": False,   # under a group that is not interactable
            "Canvas/Through/ThroughButton": False,  # under a group that lets the pointer through
            "Canvas/Off": False,                   # inactive: not in the hit test at all
        }
        self.assertEqual({p: by[p]["interactable"] for p in expected}, expected)
        # A press at the centre of each rectangle does what the dump said.
        for path, pressable in expected.items():
            if path == "Canvas/Covered" or path == "Canvas/Off":
                continue
            with self.subTest(path=path):
                x, y, w, h = by[path]["rect"]
                script = self.write("press.txt", "down %g %g\nup\nframes 2\ndump after.json\n" % (x + w / 2, y + h / 2))
                self.run_ok("--script", script, assets=self.UI)
                self.assertIs(objects_by_path(self.read_json("after.json"))["Canvas/Played"]["active"], pressable)


class Repeatable(HeadlessCase):
    SCRIPT = "frames 20\ndrag 100 100 900 1500 0.3\ndown 540 960\nwait 0.3\nup\nwait 0.5\n"

    def run_dump(self, name, *args):
        return self.dump_of(*args, name=name, assets=DEMO, data_dir=name + "-data")[1]

    def test_same_seed_same_dump_other_seed_other_dump(self):
        script = self.write("s.txt", self.SCRIPT)
        a = self.run_dump("a", "--seed", "7", "--script", script)
        b = self.run_dump("b", "--seed", "7", "--script", script)
        c = self.run_dump("c", "--seed", "8", "--script", script)
        self.assertEqual(a, b)
        self.assertNotEqual(a, c)
        # The input reached the game: two presses, and the pointer follows the finger.
        by = objects_by_path(json.loads(a))
        self.assertEqual(by["Demo/Pointer"]["text"], "presses 2")

    def test_replay_gives_the_recorded_run(self):
        script = self.write("s.txt", self.SCRIPT)
        rec = self.path("input.rec")
        recorded = self.run_dump("rec", "--seed", "3", "--script", script, "--record", rec)
        frames = json.loads(recorded)["frame"]
        # Replayed without the script: the same input at the same frames.
        replayed = self.run_dump("rep", "--seed", "3", "--replay", rec, "--frames", str(frames))
        self.assertEqual(recorded, replayed)
        # With the script too, the replay replaces the scripted input (no double presses).
        again = self.run_dump("again", "--seed", "3", "--replay", rec, "--script", script)
        self.assertEqual(recorded, again)


if __name__ == "__main__":
    harness.main()
