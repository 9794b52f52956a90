"""The revive offer through the real executable: a returning player on level
2 runs into the level's first obstacle; the revive panel opens a second
later; every ending of the stand-in SDK's video revives or fails as the run
screen says, a heart revives without a video, and a countdown left alone
gives up and brings the menu back. Read from the dump, prefs.db and
sdk.jsonl."""
import json
import os
import sqlite3
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402

PANEL = "Canvas/UIManager/gameover"
REVIVE = PANEL + "/BtnResurgence"
RIG = "PLayerNow(Clone)"
MENU = "Canvas/UIMenu/MenuUI"
TO_DEATH = "wait-scene 2 30\nframes 3\ntap Play\nwait-object %s 15\ndump dead.json\n" % PANEL


def prefs(data_dir):
    db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    rows = dict(db.execute("SELECT key, value FROM prefs"))
    db.close()
    return rows


def calls(data_dir):
    with open(os.path.join(data_dir, "sdk.jsonl"), encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def events(data_dir, name):
    return [c for c in calls(data_dir) if c.get("event") == name]


class ReviveRuns(HeadlessCase):
    def play(self, name, script, hearts=0, video="reward"):
        harness.seed_prefs(self.path(name), {"levelGuideCount": 5, "LevelNum_Key": 2, "TrialCount": hearts})
        settings = self.write(name + ".settings.json", json.dumps({"sdk": {"video": video}}))
        run = self.run_game("--settings", settings, "--script", self.write(name + ".txt", TO_DEATH + script),
                            "--now", "2026-12-25 10:00:00", data_dir=name)
        self.assertEqual(run.status, 0, run.stderr)
        dead = harness.objects_by_path(self.read_json("dead.json"))
        self.assertFalse(dead[RIG]["active"], "the player died")
        self.assertEqual([e["params"]["ad_position"] for e in events(run.data_dir, "gt_ad_button_show")],
                         ["普通模式复活"])
        return run, dead

    def test_each_video_ending_revives_or_fails(self):
        for video, revived in (("reward", True), ("close", True), ("fail", False)):
            with self.subTest(video=video):
                run, dead = self.play(video, "tap %s\nwait 4\ndump after.json\nquit\n" % REVIVE, video=video)
                self.assertTrue(dead[REVIVE + "/LookTvUI"]["active"], "no hearts: the video revive")
                after = harness.objects_by_path(self.read_json("after.json"))
                saved = prefs(run.data_dir)
                self.assertEqual([e["params"]["ad_position"] for e in events(run.data_dir, "gt_ad_request")],
                                 ["看视频复活"])
                self.assertEqual([c["args"] for c in calls(run.data_dir) if c["call"] == "ShowRewardAd"], [["101"]])
                if revived:
                    self.assertTrue(after[RIG]["active"])
                    self.assertFalse(after[PANEL]["active"])
                    self.assertEqual(saved.get("reviveTimes"), 2)
                    self.assertEqual(saved.get("videoAdsAmount"), 1)
                    self.assertEqual([e["params"]["method"] for e in events(run.data_dir, "gt_revive")],
                                     ["观看激励视频复活"])
                    self.assertEqual(len(events(run.data_dir, "levelRevive")), 1)
                    self.assertEqual(len(events(run.data_dir, "gt_ad_send")), 1)
                else:
                    self.assertTrue(after[MENU]["active"], "the failed video reloads the game scene")
                    self.assertEqual(saved.get("LevelFailedTimes"), 1)
                    self.assertEqual(events(run.data_dir, "gt_revive"), [])

    def test_a_heart_revives_without_a_video(self):
        run, dead = self.play("heart", "tap %s\nwait 4\ndump after.json\nquit\n" % REVIVE, hearts=2)
        self.assertTrue(dead[REVIVE + "/LittleHeart"]["active"])
        after = harness.objects_by_path(self.read_json("after.json"))
        self.assertTrue(after[RIG]["active"])
        saved = prefs(run.data_dir)
        self.assertEqual(saved.get("TrialCount"), 1)
        self.assertEqual(saved.get("reviveTimes"), 1)
        self.assertEqual([e["params"]["method"] for e in events(run.data_dir, "gt_revive")], ["用复活道具复活"])
        self.assertEqual([e["params"]["item_name"] for e in events(run.data_dir, "gt_cost_item")], ["小心心"])
        self.assertEqual([c for c in calls(run.data_dir) if c["call"] == "ShowRewardAd"], [])

    def test_the_countdown_left_alone_gives_up_and_reloads(self):
        run, dead = self.play("alone", "dump count.json\nwait 5\ndump after.json\nquit\n")
        self.assertEqual(harness.objects_by_path(self.read_json("count.json"))[
            PANEL + "/Rotateimage/ReadSecondText"]["text"], "4")
        after = harness.objects_by_path(self.read_json("after.json"))
        self.assertTrue(after[MENU]["active"], "the menu of a fresh game scene")
        saved = prefs(run.data_dir)
        self.assertEqual(saved.get("LEVELLOSEPASS"), 1)
        self.assertEqual(saved.get("LevelFailedTimes"), 1)
        self.assertEqual([e["params"]["method"] for e in events(run.data_dir, "gt_revive")], ["放弃复活"])
        self.assertEqual([e["params"]["result"] for e in events(run.data_dir, "gt_end_play")], ["失败"])


if __name__ == "__main__":
    harness.main()
