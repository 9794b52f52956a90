"""The way into a run through the real executable: the game scene opens in
normal mode whatever mode was stored, the menu shows the start button "Play",
a tap on it hides the menu, shows the run display with its score line and
the level's clean-screen button, and sends one start-play event with its
payload; the hidden button cannot be pressed a second time."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402

MENU = "Canvas/UIMenu/MenuUI"


def sdk_events(data_dir, name):
    with open(os.path.join(data_dir, "sdk.jsonl"), encoding="utf-8") as f:
        calls = [json.loads(line) for line in f if line.strip()]
    return [c for c in calls if c.get("event") == name]


class RunStart(HeadlessCase):
    def start(self, script, stored):
        harness.seed_prefs(self.path("data"), stored)
        return self.run_game("--script", self.write("script.txt", script), "--now", "2026-12-25 10:00:00")

    def test_the_start_button_begins_a_normal_run_in_normal_mode(self):
        run = self.start("wait-scene 2 30\nframes 3\ndump menu.json\ntap Play\nframes 2\ndump run.json\nquit\n",
                         {"currentMode": 1, "LevelNum_Key": 3})
        self.assertEqual(run.status, 0, run.stderr)
        menu = harness.objects_by_path(self.read_json("menu.json"))
        self.assertTrue(menu[MENU + "/Play"]["active"])
        self.assertTrue(menu[MENU + "/Play"]["interactable"])
        self.assertEqual(menu[MENU + "/Play/Text"]["text"], "闯关模式")
        for other in ("RewardLevel", "BossLevel", "SuperMode", "DarkMode"):
            self.assertFalse(menu[MENU + "/" + other]["active"], other)
        self.assertFalse(menu["EndLessManager"]["active"], "the stored dark mode is not taken")
        self.assertFalse(menu["SuperManager"]["active"])

        played = harness.objects_by_path(self.read_json("run.json"))
        self.assertFalse(played[MENU]["active"])
        self.assertTrue(played["Canvas/UIManager/CommonUIManager"]["active"])
        self.assertEqual(played["Canvas/UIManager/CommonUIManager/PassLVrecord"]["text"], "得分：0")
        self.assertTrue(played["Canvas/UIManager/CommonUIManager/CleanScreenButtonNormal"]["active"])
        self.assertFalse(played["mound"]["active"])
        # The free character (secondId 1) carries no skill: no highlight.
        self.assertFalse(played["Canvas/UIManager/CommonUIManager/SkillChargeBGBlick"]["active"])
        self.assertTrue(played["PLayerNow(Clone)/Player/Models/body_mod_01"]["active"])  # the rig's model holder

        events = sdk_events(run.data_dir, "gt_start_play")
        self.assertEqual(len(events), 1, events)
        self.assertEqual(events[0]["params"], {"lev": "3", "ectype_type": "普通模式", "ectype_id": "3",
                                               "skin_id": "1"})

    def test_the_hidden_start_button_cannot_start_a_second_run(self):
        run = self.start("wait-scene 2 30\nframes 3\ntap Play\nframes 2\ntap Play\nquit\n",
                         {"LevelNum_Key": 1, "levelGuideCount": 1})
        self.assertEqual(run.status, 3, run.stderr)
        self.assertIn("Play", run.stderr)
        self.assertEqual(len(sdk_events(run.data_dir, "gt_start_play")), 1)


if __name__ == "__main__":
    harness.main()
