"""The main view through the executable, tried as a new user would: a fresh
data folder (the guide's mask with the start button lifted, a covered button
that presses nothing, the start), launches on a stored step, the settings
toggles stored across launches, the leaderboard's toast, the main view's
buttons at several levels, and --autoplay through the guide's merge step.
What a run leaves is read from prefs.db, sdk.jsonl and the dumps."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "merge"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
import merge_util as mu  # noqa: E402
from merge_util import read_prefs, sdk_events  # noqa: E402

UI = "Canvas/UIMenu/MenuUI"
GUIDE = UI + "/UserGuide"
SETTINGS = "Canvas/UIMenu/UISettings/Box"
NOW = "2026-12-25 10:00:00"
DONE = {"UserGuideDone": 1, "UserGuideStep": 11}


class MainViewRuns(mu.BoardCase):
    def launch(self, name, steps, ints=None, keep=False, extra=()):
        """A launch on the data folder `name` (a save of `ints` written first unless `keep`; none
        at all when `ints` is None), `steps` once the game scene is up; `dump X` writes X. Returns
        (prefs, {dump name: objects by path, "end": the last frame's}, data folder)."""
        data = self.path(name)
        if not keep and ints is not None:
            harness.seed_prefs(data, ints)
        lines = ["wait-scene 2 20", "frames 3"]
        dumps = []
        for step in steps:
            if step.startswith("dump "):
                dumps.append(step[5:])
                lines.append("dump " + self.path("%s-%s.json" % (name, step[5:])))
            else:
                lines.append(step)
        lines += ["frames 2", "dump " + self.path(name + "-end.json"), "quit"]
        script = self.write(name + "-script.txt", "\n".join(lines) + "\n")
        run = self.run_game("--settings", self.settings(), "--script", script, "--now", NOW, *extra, data_dir=name)
        self.assertEqual(run.status, 0, run.stderr)
        found = {d: harness.objects_by_path(self.read_json("%s-%s.json" % (name, d))) for d in dumps}
        found["end"] = harness.objects_by_path(self.read_json(name + "-end.json"))
        return read_prefs(data), found, data

    def test_a_new_player_meets_the_guide(self):
        prefs, dumps, data = self.launch("fresh", [
            "dump menu", "tap " + UI + "/BtnMode1", "frames 2", "tap Canvas/UIMenu/UIDrops/BtnGet", "frames 2",
            "dump gift", "tap Play", "frames 3"])
        menu = dumps["menu"]
        self.assertTrue(menu[GUIDE + "/Mask"]["active"])
        self.assertTrue(menu[GUIDE + "/Play"]["active"], "the start button lifted above the mask")
        self.assertTrue(menu[GUIDE + "/Play"]["interactable"])
        self.assertNotIn(UI + "/Play", menu)
        self.assertEqual(menu[GUIDE + "/TipText"]["text"], "点击这里开始游戏")
        self.assertTrue(menu[GUIDE + "/HandClick"]["active"])
        self.assertTrue(menu["Canvas/UIMenu/UIDrops"]["active"], "the gift's pop-up above the mask")
        self.assertEqual(sdk_events(data, "gt_guide")[0], {"lev": "1", "guide_id": "-1", "guide_name": "第一次开始游戏"})
        self.assertEqual(prefs.get("currentMode", 0), 0, "the covered mode button pressed nothing")
        self.assertFalse(dumps["gift"][UI + "/DarkMode"]["active"])
        self.assertEqual(prefs["UserGuideStep"], 0, "the start")
        self.assertFalse(dumps["end"][GUIDE]["active"], "hidden with the menu at the start")

    def test_a_launch_on_step_zero(self):
        lost, dumps, _ = self.launch("lost", ["dump menu"], {"UserGuideDone": 0, "UserGuideStep": 0, "currentLevel": 1})
        self.assertEqual(lost["UserGuideStep"], -1)
        self.assertTrue(dumps["menu"][GUIDE + "/Play"]["active"])
        won, dumps, data = self.launch("won", ["dump menu"], {"UserGuideDone": 0, "UserGuideStep": 0, "currentLevel": 2})
        self.assertEqual(won["UserGuideStep"], 0)
        self.assertTrue(dumps["menu"][GUIDE + "/BtnQuickBuy"]["active"])
        self.assertEqual(dumps["menu"][GUIDE + "/TipText"]["text"], "点击这里购买武器")
        self.assertEqual(sdk_events(data, "gt_guide"), [{"lev": "2", "guide_id": "0", "guide_name": "第一次购买武器"}])

    def test_each_setting_twice_across_two_launches(self):
        toggles = (("sound", "soundOff"), ("sfx", "sfxOff"), ("vibrate", "vibrate"))
        steps = ["tap " + UI + "/BtnSettings", "frames 2", "dump open"]
        for row, _ in toggles:
            steps += ["tap %s/%sOn" % (SETTINGS, row), "frames 2"]
        steps.append("dump flipped")
        prefs, dumps, _ = self.launch("settings", steps, dict(DONE))
        for row, key in toggles:
            caption = "%s/%sOn/%sOnLocal" % (SETTINGS, row, row)
            self.assertEqual(dumps["open"][caption]["text"], "开", row)
            self.assertEqual(dumps["flipped"][caption]["text"], "关", row)
            self.assertEqual(prefs[key], 1, key)
        prefs, dumps, _ = self.launch("settings", steps, keep=True)
        for row, key in toggles:
            caption = "%s/%sOn/%sOnLocal" % (SETTINGS, row, row)
            self.assertEqual(dumps["open"][caption]["text"], "关", "read back at the next launch")
            self.assertEqual(dumps["flipped"][caption]["text"], "开", row)
            self.assertEqual(prefs[key], 0, key)

    def test_the_leaderboard_is_coming_soon(self):
        _, dumps, _ = self.launch("rank", ["tap SortBoardButton", "frames 2", "dump toast"],
                                  dict(DONE, LevelNum_Key=15))
        self.assertEqual(dumps["toast"][UI + "/SortBoardButton/Text"]["text"], "排行榜")
        self.assertEqual(dumps["toast"]["Canvas/AllUIspecial/Msg/MsgText"]["text"], "敬请期待")

    def test_the_main_views_buttons_by_level(self):
        names = ("TaskButton", "SortBoardButton", "AutoMergeButton", "CleanScreenButton", "DialButton",
                 "DialTipButton", "DialTimeText")
        expected = {1: (0, 0, 0, 0, 0, 1, 1), 3: (0, 0, 0, 1, 0, 1, 1), 10: (1, 0, 0, 1, 1, 0, 0),
                    11: (1, 0, 1, 1, 1, 0, 0), 15: (1, 1, 1, 1, 1, 0, 0)}
        for level, shown in expected.items():
            with self.subTest(level=level):
                _, dumps, _ = self.launch("level%d" % level, ["dump menu"], dict(DONE, LevelNum_Key=level))
                menu = dumps["menu"]
                self.assertEqual(tuple(int(menu[UI + "/" + n]["active"]) for n in names), shown)
                if shown[4]:
                    self.assertTrue(menu[UI + "/DialButton"]["interactable"])
                if shown[3]:
                    self.assertEqual(menu[UI + "/CleanScreenButton/Amount"]["text"], "0", "no charge yet")

    def test_autoplay_through_the_guide(self):
        ints = {"UserGuideStep": 2, "MergeMaxLevel": 1, "currentLevel": 2, "MergePosObj1": 1, "MergePosObj2": 1}
        harness.seed_prefs(self.path("auto"), dict(ints, UserGuideDone=0))
        run = self.run_game("--settings", self.settings(), "--autoplay", "--seconds", "12", "--now", NOW,
                            "--dump", self.path("auto.json"), data_dir="auto")
        self.assertEqual(run.status, 0, run.stderr)
        prefs = read_prefs(self.path("auto"))
        self.assertEqual(prefs["MergeMaxLevel"], 2, "the lifted tiles dragged together")
        # Then the claim, the character list, the weapon list and the second run's start.
        self.assertEqual(prefs["UserGuideStep"], 11)
        self.assertEqual(prefs["UserGuideDone"], 1)
        self.assertEqual(prefs["selectedAmmoSecondId"], 102, "the new weapon picked in the weapon list")
        end = harness.objects_by_path(self.read_json("auto.json"))
        self.assertFalse(end["Canvas/UIMenu/UICharacterList"]["active"])
        self.assertFalse(end["Canvas/UIMenu/AmmoSelection"]["active"])

if __name__ == "__main__":
    harness.main()
