"""A run's road through the real executable: a save at a level, the start
button tapped, and the dump shows the road the level's builder laid: the
placed segments under "LibParents", the goal "End(Clone)", the road pieces
under "AllRoad", and on a coin level the groups of small blocks over the
board ring; a save on an A/B stage list plays that list's level."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402

SCRIPT = "wait-scene 2 30\nframes 3\ntap Play\nframes 3\ndump run.json\nquit\n"


def level_file_rows(assets, folder, level_id):
    with open(os.path.join(assets, "resources", folder + "LevelJson%d.csv" % level_id), encoding="utf-8") as f:
        return [line.split(",") for line in f.read().splitlines()[1:] if line]


class LevelStart(HeadlessCase):
    def start(self, stored):
        harness.seed_prefs(self.path("data"), stored)
        run = self.run_game("--script", self.write("script.txt", SCRIPT), "--now", "2026-12-25 10:00:00",
                            "--seed", "5")
        self.assertEqual(run.status, 0, run.stderr)
        return self.read_json("run.json")["objects"]

    @staticmethod
    def segments(objects):
        return [o for o in objects if o["active"] and o["path"].startswith("LibParents/")
                and o["path"].count("/") == 1]

    def test_a_hand_made_level_is_laid_whole_with_its_goal(self):
        objects = self.start({"LevelNum_Key": 1})
        rows = level_file_rows(harness.ASSETS, "", 1)
        segs = sorted(self.segments(objects), key=lambda o: o["position"][2])
        self.assertEqual([int(o["name"].split("(")[0]) for o in segs], [int(r[1]) for r in rows])
        self.assertEqual(segs[0]["position"][2], int(rows[0][4]) + 30)
        goals = [o for o in objects if o["name"] == "End(Clone)"]
        self.assertEqual(len(goals), 1)
        self.assertEqual(goals[0]["tag"], "EndSuccess")
        self.assertGreater(goals[0]["position"][2], segs[-1]["position"][2])
        pieces = [o for o in objects if o["path"].startswith("AllRoad/Bumo_road(Clone)")]
        self.assertEqual(len(pieces), len(rows) + 2)  # the first surface, one a segment, the long road

    def test_a_boss_level_lays_its_block_sets_and_segments_at_once(self):
        objects = self.start({"LevelNum_Key": 10})
        rows = level_file_rows(harness.ASSETS, "", 10)
        sets = [o for o in objects if o["name"] == "ValueObj(Clone)"]
        self.assertEqual(len(sets), sum(1 for r in rows if r[1] == "0"))
        self.assertEqual(len(self.segments(objects)), sum(1 for r in rows if r[1] != "0"))
        self.assertEqual(len([o for o in objects if o["name"] == "End(Clone)"]), 1)
        self.assertEqual(len([o for o in objects if o["name"] == "GoldBox(Clone)"]), 1)

    def test_a_coin_level_lays_its_grid_over_the_board_ring(self):
        objects = self.start({"LevelNum_Key": 7})
        groups = [o for o in objects if o["tag"] == "SmallLibs" and o["active"]]
        self.assertGreater(len(groups), 15)
        self.assertEqual(len([o for o in objects if o["name"] == "Board(Clone)"]), 8)
        self.assertEqual(len([o for o in objects if o["tag"] == "BigLibs"]), 2)
        self.assertEqual(len([o for o in objects if o["name"] == "End(Clone)"]), 1)
        self.assertFalse([o for o in objects if o["name"].startswith("MoneyLV")], "a coin level has no money piles")

    def test_a_save_on_an_ab_stage_list_plays_its_own_level_file(self):
        objects = self.start({"LevelNum_Key": 2, "stagelistversion": 2})
        rows = level_file_rows(harness.ASSETS, "AB/StageList/version3/", 2)
        segs = sorted(self.segments(objects), key=lambda o: o["position"][2])
        placed = [int(o["name"].split("(")[0]) for o in segs]
        self.assertEqual(placed, [int(r[1]) for r in rows][:len(placed)])
        self.assertGreaterEqual(len(placed), min(7, len(rows)))


if __name__ == "__main__":
    harness.main()
