"""A normal level played through the executable, from the menu's start to
the settlement: level 2 on a returning player's save, the finger keeping the
rig to the road's left edge after a moment in the middle (where its shots
knock the first rows about), the real road, blocks and drop zone.

Shots push blocks; those that fall off the road are counted by the drop zone,
each once: the distinct blocks seen taken away in the drop zone (dumps every
two seconds; a taken block stays where it fell until its segment is reset, 5 s
after the rig passed it) are the results' block count. The finish plays the
normal win camera, which ends on its camera1; the success panel shows the
run's numbers, the one star a small score earns, the diamonds and the video
multiplier, and the level, the streak and the streak score are stored."""
import os
import sqlite3
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402

PANEL = "Canvas/UIManager/GameSuccess"
LINES = PANEL + "/Results/"
BLOCK_TAGS = ("Enemy", "CubeBarrier")
DUMP_EVERY = 2  # seconds
RUN_SECONDS = 60  # the level's goal is 1230 ahead; the rig runs at 22 a second


class ShotsRun(HeadlessCase):
    def test_a_level_played_to_the_settlement_counts_each_block_once_and_shows_the_results(self):
        data = self.path("data")
        harness.seed_prefs(data, {"levelGuideCount": 5, "LevelNum_Key": 2, "currentLevel": 2})
        steps = ["wait-scene 2 30", "wait 1", "tap Play", "wait 0.2",
                 "down 540 600", "move 300 600"]  # to the left edge, finger held
        dumps = []
        for i in range(int(RUN_SECONDS / DUMP_EVERY)):
            steps += ["wait %d" % DUMP_EVERY, "dump d%02d.json" % i]
            dumps.append("d%02d.json" % i)
        steps += ["up", "wait 3", "dump end.json", "quit"]
        script = self.write("script.txt", "\n".join(steps) + "\n")
        self.run_ok("--script", script, "--seed", "3", "--now", "2026-12-25 10:00:00", timeout=300)

        # The blocks the drop zone took, each seen once at least, before the win.
        fallen = set()
        won_at = None
        for name in dumps:
            dump = self.read_json(name)
            objects = harness.objects_by_path(dump)
            if objects[PANEL]["active"] and won_at is None:
                won_at = name
            if won_at is not None:
                continue
            for o in dump["objects"]:
                x, y, _ = o["position"]
                # A segment's own block (the rising platforms' blocks wait below the road, out of play).
                if o["tag"] in BLOCK_TAGS and not o["active"] and o["path"].startswith("LibParents/") \
                        and o["path"].count("/") == 2 and y < -9 and abs(x) < 30:
                    fallen.add(o["path"])
        self.assertIsNotNone(won_at, "the level was won")
        end = harness.objects_by_path(self.read_json("end.json"))
        self.assertTrue(end[PANEL]["active"])
        self.assertFalse(end["Canvas/UIManager/gameover"]["active"])
        kills = int(end[LINES + "BlowUpCube/BlowUpCubeText"]["text"])
        self.assertGreater(kills, 0, "the shots knocked blocks off the road")
        self.assertEqual(kills, len(fallen), "one kill per block that fell: %s" % sorted(fallen))

        # The results: this level's score (10 a block, from level 3's row) times 1.2 for a streak of 1.
        level_score = int(kills * 10 * 1.2)
        self.assertEqual(end[LINES + "NowLvScore/Level/CurrentLVText"]["text"], str(level_score))
        self.assertEqual(end[LINES + "LXPasslv/Streak/ContinuousLVText"]["text"], "1关")
        self.assertEqual(end[LINES + "LXPasslv/ScorePower"]["text"], "×1.20")
        self.assertEqual(end[LINES + "LjScoreUI/BuDuan/BuDuanLVText"]["text"], str(level_score))
        self.assertEqual(end[LINES + "BoxAdd/BoxAddText"]["text"], "+50")
        self.assertEqual(end[PANEL + "/Money"]["text"], "0")
        self.assertEqual(end[PANEL + "/ZuanShi"]["text"], "+2")
        self.assertEqual(end[PANEL + "/BtnDoubleGetMoney/DoubleBtnGetMoney"]["text"], "×3")
        self.assertTrue(end[PANEL + "/BtnGetMoney"]["active"], "the claim shows at the end of the count")
        stars = [end[PANEL + "/Stars/Star%d" % i]["active"] for i in range(3)]
        self.assertEqual(stars, [True, False, False], "a score below 0.8 of the block count: one star")

        # The normal win camera ended on its camera1, and holds the camera there.
        camera = end["Main Camera"]["position"]
        shot = end["GameOverCamera(Clone)/camera1"]["position"]
        self.assertLess(max(abs(a - b) for a, b in zip(camera, shot)), 0.01)
        self.assertNotIn("PerfectGameOverCamera(Clone)", end)

        db = sqlite3.connect(os.path.join(data, "prefs.db"))
        stored = dict(db.execute("SELECT key, value FROM prefs WHERE key IN "
                                 "('LevelNum_Key', 'ContinuousPassLV', 'PassLVrecord', 'SumPassLVrecord', "
                                 "'currentLevel')"))
        db.close()
        self.assertEqual(stored, {"LevelNum_Key": 3, "ContinuousPassLV": 1, "PassLVrecord": level_score,
                                  "SumPassLVrecord": level_score, "currentLevel": 3})


if __name__ == "__main__":
    harness.main()
