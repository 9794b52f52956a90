"""The road in the real game: once the game scene runs, the segment pool holds
one parked copy of every segment template (1 to 185) under LibParents, and
the copies carry the shape the road objects rely on: tags with their layers,
bodies and colliders, the glass walls' parts and shards."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402

SEGMENTS = 185
LAYERS = {"cubes": 8, "MoneyLib": 9, "FuDai": 14, "hammer": 16, "Water": 4}
# Tag of a direct child -> its layer and the components it needs.
BLOCKS = {
    "Enemy": ("cubes", ["BoxCollider", "Rigidbody", "MeshRenderer"]),
    "CubeBarrier": ("cubes", ["BoxCollider", "Rigidbody", "MeshRenderer"]),
    "DropBarrier": ("cubes", ["BoxCollider", "Rigidbody", "MeshRenderer"]),
    "Wall": ("cubes", ["BoxCollider", "Rigidbody", "MeshRenderer"]),
    "FuDai": ("FuDai", ["SphereCollider", "Rigidbody", "MeshRenderer"]),
    "BigFuDai": ("FuDai", ["SphereCollider", "Rigidbody", "MeshRenderer"]),
    "BlowFly": ("MoneyLib", ["BoxCollider", "Rigidbody", "MeshRenderer"]),
}
OTHER_TAGS = {"SpecialGlass", "SideBob", "MissileBarrier", "Road", "Untagged", "BossOrigin"}  # the arena's boss trigger


class RoadScene(HeadlessCase):
    def test_every_segment_is_parked_with_the_shape_the_road_objects_rely_on(self):
        script = self.write("script.txt", "wait-scene 2 30\nframes 2\ndump game.json\nquit\n")
        run = self.run_ok("--script", script, "--seed", "5")
        dump = self.read_json("game.json")
        self.assertEqual(dump["scene"]["index"], 2)
        self.assertNotIn("no template", run.stderr)
        objects = dump["objects"]
        by_path = harness.objects_by_path(dump)
        children = {}
        for o in objects:
            parent = o["path"].rsplit("/", 1)[0] if "/" in o["path"] else None
            children.setdefault(parent, []).append(o)

        segments = children.get("LibParents", [])
        self.assertEqual([o["name"] for o in segments], ["%d(Clone)" % i for i in range(1, SEGMENTS + 1)])
        tags_seen = set()
        for seg in segments:
            self.assertFalse(seg["active"], seg["path"])
            self.assertIn("PrefabLib", seg["components"], seg["path"])
            kids = children.get(seg["path"], [])
            self.assertTrue(kids, seg["path"] + " has no cells")
            for child in kids:
                tag = child["tag"]
                tags_seen.add(tag)
                where = child["path"]
                if tag in BLOCKS:
                    layer, needs = BLOCKS[tag]
                    self.assertEqual(child["layer"], LAYERS[layer], where)
                    for comp in needs:
                        self.assertIn(comp, child["components"], where)
                else:
                    self.assertIn(tag, OTHER_TAGS, where)
                if tag == "SpecialGlass":
                    parts = children[where]
                    self.assertGreaterEqual(len(parts), 6, where)
                    shards = children[parts[5]["path"]]
                    self.assertTrue(shards, where)
                    for s in shards:
                        self.assertEqual(s["layer"], LAYERS["Water"], s["path"])
                        self.assertIn("Rigidbody", s["components"], s["path"])
                    self.assertIn("Animator", child["components"], where)
        self.assertTrue({"Enemy", "CubeBarrier", "DropBarrier", "Wall", "SpecialGlass", "FuDai", "BlowFly", "Road"}
                        <= tags_seen, tags_seen)
        # The arena's first child is its floor; the dropper's carries the flight.
        self.assertEqual(children["LibParents/180(Clone)"][0]["tag"], "Road")
        self.assertIn("FallObsController", children["LibParents/181(Clone)"][0]["components"])
        for name in ("AllRoad", "PigParent", "AllGameobject"):
            self.assertIn(name, by_path)
        self.assertIn("UIManager", by_path["GameManager"]["components"])
        self.assertIn("AllLibraryNum", by_path["AllGameobject"]["components"])


if __name__ == "__main__":
    harness.main()
