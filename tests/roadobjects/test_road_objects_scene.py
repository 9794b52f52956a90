"""The road objects in the real game, through the executable: once the game
scene runs, the drop zone lies under the road with the removers beside it,
the gold box's targets ride on the camera, the palettes of the blocks with
hit points are there, and the parked segment copies carry the road objects'
components on the pieces that need them (blocks, glass walls, bombs, coin
blocks, hazards, hammers, the rising platforms with what they built, the
dropper)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402

ROAD_HALF_WIDTH = 6
# Name stem of a segment's direct child -> components it carries.
PIECES = {
    "Enemy": ["SpecialPrefabLib"],
    "CubeBarrier": ["SpecialPrefabLib", "CubeBarrier"],
    "HaveHpBarrier": ["SpecialPrefabLib", "CubeBarrier", "Animator"],
    "DropBarrier": ["SpecialPrefabLib"],
    "Wall": ["SpecialPrefabLib"],
    "WallSlider": ["SpecialPrefabLib"],
    "WallSpinner": ["SpecialPrefabLib"],
    "Glass": ["Glass", "Animator"],
    "BoomRed": ["BoomRed"],
    "BlowFly": ["MoneyLib"],
    "SideBob": ["PropObj"],
    "Barrier": ["BarrierMove"],
    "Missile": ["PropObj"],
}


def stem(name):
    return name.rstrip("0123456789")


class RoadObjectsScene(HeadlessCase):
    def test_the_scene_and_the_parked_segments_carry_the_road_objects(self):
        script = self.write("script.txt", "wait-scene 2 30\nframes 2\ndump game.json\nquit\n")
        run = self.run_ok("--script", script, "--seed", "3")
        self.assertNotIn("[error]", run.stderr)
        dump = self.read_json("game.json")
        by_path = harness.objects_by_path(dump)
        children = {}
        for o in dump["objects"]:
            if "/" in o["path"]:
                children.setdefault(o["path"].rsplit("/", 1)[0], []).append(o)

        zone = by_path["DropZone"]
        self.assertIn("DestroyGame", zone["components"])
        self.assertLess(zone["position"][1], -5)
        for side in ("PassZones/PassLeft", "PassZones/PassRight"):
            self.assertIn("DestroyPassOBJ", by_path[side]["components"])
            self.assertGreater(abs(by_path[side]["position"][0]), ROAD_HALF_WIDTH)
        self.assertEqual([c["name"] for c in children["Main Camera"]][:2], ["BoxTarget", "BoxTarget_Two"])
        self.assertIn("RewardManager", by_path["RewardManager"]["components"])

        seen = set()
        for seg in children["LibParents"]:
            for child in children.get(seg["path"], []):
                kind = stem(child["name"])
                if kind in PIECES:
                    seen.add(kind)
                    for comp in PIECES[kind]:
                        self.assertIn(comp, child["components"], child["path"])
                if kind == "Hammer":
                    seen.add(kind)
                    self.assertIn("HammerRound", by_path[child["path"] + "/Arm"]["components"])
                    self.assertIn("Hammer", by_path[child["path"] + "/Arm/Head"]["components"])
                if kind == "DropObj":
                    seen.add(kind)
                    self.assertIn("PropObj", by_path[child["path"] + "/Block"]["components"])
        self.assertEqual(seen, set(PIECES) | {"Hammer", "DropObj"})
        for lib in (165, 166, 167):
            platform = children["LibParents/%d(Clone)" % lib][0]
            self.assertIn("DynamicStage", platform["components"])
            built = [c for c in children.get(platform["path"], []) if c["name"].endswith("(Clone)")]
            self.assertIn(len(built), (1, 2), platform["path"])
            for b in built:
                self.assertFalse(b["active"], b["path"])
                self.assertIn("PrefabLib", b["components"])
        dropper = children["LibParents/181(Clone)"][0]
        self.assertIn("FallObsController", dropper["components"])
        self.assertIn("Rigidbody", dropper["components"])


if __name__ == "__main__":
    harness.main()
