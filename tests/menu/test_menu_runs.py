"""The main menu and the pre-run guides through the executable, tried as a
new user would: a fresh data folder (the gift, the labels, the first tip),
a player at level 6 (the wingman choice under each video ending), the mode
buttons and the dark guide, and --autoplay answering the prompts. What a run
leaves is read from prefs.db, sdk.jsonl and the dumps."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "merge"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
import merge_util as mu  # noqa: E402
from merge_util import read_prefs, sdk_events, write_prefs  # noqa: E402

MENU = "Canvas/UIMenu/MenuUI"
DROPS = "Canvas/UIMenu/UIDrops"
GUIDE = "Canvas/UIManager/GuideLevel"
DARK = "Canvas/UIManager/GuideEndless"
WINGMEN = "Canvas/UIManager/WingManUI"
NOW = "2026-12-25 10:00:00"
LEVEL_SIX = {"LevelNum_Key": 6, "UserGuideDone": 1, "UserGuideStep": 11, "levelGuideCount": 5}


def sdk_calls(data_dir, call):
    with open(os.path.join(data_dir, "sdk.jsonl"), encoding="utf-8") as f:
        return [c for c in (json.loads(line) for line in f if line.strip()) if c["call"] == call]


class MenuRuns(mu.BoardCase):
    def play(self, name, steps, ints=None, keep=False, **sdk):
        """A launch on a save written first (`keep`: the data folder as it is, a fresh one when
        absent), `steps` once the menu is up; `dump X` writes X. Returns (prefs, {dump name: objects
        by path, "end": the last frame's}, data folder)."""
        if not keep:  # a returning player's save: the new-user guide done unless `ints` says otherwise
            ints = dict({"UserGuideDone": 1, "UserGuideStep": 11}, **(ints or {}))
        dumps = [step.split(" ", 1)[1] for step in steps if step.startswith("dump ")]
        steps = ["dump %s-%s" % (name, step[5:]) if step.startswith("dump ") else step for step in steps]
        _, end, named = self.board_run(steps, ints or {}, data=name, dumps=[name + "-" + d for d in dumps],
                                       fresh=not keep, sdk=sdk, args=("--now", NOW))
        found = {d: harness.objects_by_path(named[name + "-" + d]) for d in dumps}
        found["end"] = harness.objects_by_path(end)
        return read_prefs(self.path(name)), found, self.path(name)

    def test_a_new_player_gets_the_gift_and_the_first_tip(self):
        prefs, dumps, data = self.play("fresh", [
            "dump menu", "tap " + DROPS + "/BtnGet", "frames 2", "tap Play", "frames 2", "dump tip",
            "tap " + GUIDE + "/OnBtnNext", "frames 2", "dump run"], keep=True)
        menu = dumps["menu"]
        self.assertTrue(menu[DROPS]["active"], "the gift's pop-up")
        self.assertFalse(menu["Canvas/UIMenu/UIOffline"]["active"], "no offline offer during the new-user guide")
        play = MENU + "/UserGuide/Play"  # the new-user guide lifts it above its mask
        self.assertTrue(menu[play]["active"])
        self.assertEqual(menu[play + "/Text"]["text"], "闯关模式")
        self.assertEqual(menu[MENU + "/ABVersionText"]["text"], "A/B -1 -1 -1")
        self.assertTrue(menu[MENU + "/LogoCn"]["active"])
        self.assertFalse(menu[MENU + "/LogoEn"]["active"])
        self.assertEqual(menu[MENU + "/LevelInfo/BestScoreText"]["text"], "最高分0")

        tip = dumps["tip"]
        self.assertTrue(tip[GUIDE]["active"])
        self.assertTrue(tip[GUIDE + "/Steps/Step0/TipImage"]["active"])
        self.assertEqual(tip[GUIDE + "/Steps/Step0/ContinueText"]["text"], "点击屏幕继续")
        self.assertEqual(sdk_events(data, "gt_guide"),
                         [{"lev": "1", "guide_id": "-1", "guide_name": "第一次开始游戏"},
                          {"lev": "1", "guide_id": "0", "guide_name": "关卡模式引导点击继续 提示0"}])
        self.assertFalse(dumps["run"][GUIDE]["active"])
        for key, value in (("FirstGameGift", 1), ("CleanScreenCount", 1), ("TrialCount", 1), ("levelGuideCount", 1)):
            self.assertEqual(prefs.get(key), value, key)
        self.assertEqual(len(sdk_events(data, "gt_start_play")), 1)

    def test_the_configured_ab_label_and_another_language(self):
        _, dumps, _ = self.play("ab", ["dump menu"],
                                ab_config='{"stagelistversion":"1","endlesslistversion":"2","adconfig":"3"}')
        self.assertEqual(dumps["menu"][MENU + "/ABVersionText"]["text"], "A/B 1 2 3")
        data = self.path("en")
        write_prefs(data, {})
        with open(os.path.join(data, "en-settings.json"), "w", encoding="utf-8") as f:
            json.dump({"sdk": {"ab_config": "non", "ab_delay": 0.1}, "language": "en-US"}, f)
        script = self.write("en-script.txt", "wait-scene 2 20\nframes 3\ndump %s\nquit\n" % self.path("en.json"))
        run = self.run_game("--settings", os.path.join(data, "en-settings.json"), "--script", script, data_dir="en")
        self.assertEqual(run.status, 0, run.stderr)
        menu = harness.objects_by_path(self.read_json("en.json"))
        self.assertTrue(menu[MENU + "/LogoEn"]["active"])
        self.assertFalse(menu[MENU + "/LogoCn"]["active"])

    def choice(self, name, button, video):
        return self.play(name, ["tap Play", "frames 2", "dump open", "tap %s/%s" % (WINGMEN, button), "wait 1"],
                         LEVEL_SIX, video=video)

    def test_level_six_offers_the_wingmen_for_a_video(self):
        for button, code, position, pair in (("BtnUse_left", "126", "使用第一种僚机", True),
                                             ("BtnUse_Right", "127", "使用第二种僚机", False)):
            with self.subTest(button):
                _, dumps, data = self.choice(button, button, "reward")
                self.assertTrue(dumps["open"][WINGMEN]["active"])
                self.assertEqual([c["args"] for c in sdk_calls(data, "ShowRewardAd")], [[code]])
                ad = {"lev": "6", "ad_type": "激励视频", "ad_position": position, "ad_reason": "游戏中界面",
                      "ad_reasonid": "6"}
                for event in ("gt_ad_request", "gt_ad_show", "gt_ad_send"):
                    self.assertEqual(sdk_events(data, event), [ad], event)
                end = dumps["end"]
                self.assertTrue(end["WingManHudun"]["active"])
                self.assertFalse(end[WINGMEN]["active"])
                objects = self.read_json(button + "-end.json")["objects"]  # the two of a pair share one path
                wingmen = [o["path"] for o in objects if "WingMan" in o["components"]]
                self.assertEqual(len(wingmen), 2 if pair else 1, wingmen)
                self.assertEqual(len(sdk_events(data, "gt_start_play")), 1)

    def test_without_a_watched_video_the_run_starts_alone(self):
        for name, button, video, asked in (("closed", "BtnUse_left", "close", 1), ("declined", "Close", "reward", 0)):
            with self.subTest(name):
                _, dumps, data = self.choice(name, button, video)
                self.assertEqual(len(sdk_calls(data, "ShowRewardAd")), asked)
                end = dumps["end"]
                self.assertFalse(end["WingManHudun"]["active"])
                self.assertFalse(end[WINGMEN]["active"])
                self.assertEqual([p for p, o in end.items() if "WingMan" in o["components"]], [])
                self.assertEqual(len(sdk_events(data, "gt_start_play")), 1)

    def test_the_mode_buttons_and_the_dark_guide(self):
        prefs, dumps, data = self.play("modes", [
            "tap BtnMode2", "frames 2", "dump super", "tap BtnMode0", "frames 2", "dump normal", "tap BtnMode1",
            "frames 2", "dump dark", "wait 1.5", "tap DarkMode", "frames 2", "dump guide",
            "tap " + DARK + "/OnBtnNext", "frames 2", "tap " + DARK + "/OnBtnNext", "frames 2",
            "tap " + DARK + "/OnBtnNext", "frames 2", "dump run"], {"bestDistance": 320, "bestDistanceSuper": 75})
        shown = {name: [v for v in ("Play", "RewardLevel", "BossLevel", "SuperMode", "DarkMode")
                        if dump[MENU + "/" + v]["active"]] for name, dump in dumps.items() if name != "run"}
        self.assertEqual(shown["super"], ["SuperMode"])
        self.assertEqual(shown["normal"], ["Play"])
        self.assertEqual(shown["dark"], ["DarkMode"])
        self.assertEqual(dumps["dark"][MENU + "/DarkMode/Text"]["text"], "探索模式")
        self.assertEqual(dumps["dark"][MENU + "/BestObj/BestDisText"]["text"], "探索模式\n最远距离320M")
        self.assertEqual(dumps["super"][MENU + "/BestObj/BestDisText"]["text"], "超级模式\n最高分75")
        self.assertTrue(dumps["normal"][MENU + "/LevelInfo"]["active"])
        self.assertFalse(dumps["dark"][MENU + "/LevelInfo"]["active"])
        self.assertEqual(prefs["currentMode"], 1)
        self.assertTrue(dumps["guide"][DARK + "/Steps/Step0"]["active"])
        self.assertEqual([e["guide_id"] for e in sdk_events(data, "gt_guide")], ["0", "1", "2"])
        self.assertEqual({e["guide_name"] for e in sdk_events(data, "gt_guide")}, {"黑夜模式引导点击继续"})
        self.assertEqual(prefs["endlessGuide"], 1)
        self.assertFalse(dumps["run"][DARK]["active"])

        # The next load of the game scene opens in normal mode.
        _, again, _ = self.play("modes", ["dump menu"], keep=True)
        self.assertTrue(again["menu"][MENU + "/Play"]["active"])
        self.assertFalse(again["menu"][MENU + "/DarkMode"]["active"])

    def autoplay(self, name, ints=None):
        data = self.path(name)
        if ints is not None:
            write_prefs(data, ints)
        run = self.run_game("--settings", self.settings(), "--autoplay", "--seconds", "16", "--now", NOW,
                            "--dump", self.path(name + ".json"), data_dir=name)
        self.assertEqual(run.status, 0, run.stderr)
        return read_prefs(data), harness.objects_by_path(self.read_json(name + ".json")), data

    def test_autoplay_answers_the_prompts(self):
        prefs, end, data = self.autoplay("auto")
        self.assertEqual(prefs.get("TrialCount"), 1, "the gift collected")
        self.assertFalse(end[DROPS]["active"])
        self.assertEqual(prefs.get("levelGuideCount"), 1, "the tip continued")
        self.assertFalse(end[GUIDE]["active"])
        self.assertOneStartPerRun(data)

        prefs, end, data = self.autoplay("auto6", LEVEL_SIX)
        self.assertFalse(end[WINGMEN]["active"], "the choice closed")
        self.assertEqual(sdk_calls(data, "ShowRewardAd"), [], "no video asked")
        self.assertOneStartPerRun(data)

    def assertOneStartPerRun(self, data):
        # A run lost meanwhile (its countdown given up) reloads the scene, and the next run starts.
        starts = sdk_events(data, "gt_start_play")
        self.assertGreaterEqual(len(starts), 1)
        self.assertEqual(len(starts), len(sdk_events(data, "gt_end_play")) + 1, "each lost run ended before the next")

if __name__ == "__main__":
    harness.main()
