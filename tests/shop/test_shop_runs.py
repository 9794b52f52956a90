"""The character shop, the weapon list, the trial offer and the prize wheel
through the executable, on stored states: buttons tapped by name through the
hit test, what the runs leave read from prefs.db, sdk.jsonl and game.log.

Content used (scripts/make_tables.py): secondId 1 is the free character
(lvup_price 200, level_max 10, lvuprate 3); 3 and 12 are the stone set
(parm 300 and 600: the random buy costs 150 the first time, then 300); 49 is
a video character (type 18, three videos); 11 and 13 are the wheel's set."""
import datetime
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "merge"))

import merge_util as mu  # noqa: E402
from merge_util import active, find, read_prefs, sdk_events, text_of as text, write_prefs  # noqa: E402

MENU = "Canvas/UIMenu"
SHOP = MENU + "/UICharacterList"
ACHI = SHOP + "/ScrollAchi/Content/"
STONE = SHOP + "/ScrollStone/Content/"
DAILY = SHOP + "/ScrollDaily/Content/"
AMMO = MENU + "/AmmoSelection"
DIAL = MENU + "/Dial"
TRIAL = MENU + "/UITrial"
DROPS = MENU + "/UIDrops"
TOAST = "Canvas/AllUIspecial/Msg/MsgText"
GUIDE_DONE = {"UserGuideDone": 1, "UserGuideStep": 11}
NOW = datetime.datetime(2026, 5, 2, 10, 0, 0)
FMT = "%Y-%m-%d %H:%M:%S"
SHOP_STEPS = ["tap Exchange", "frames 10"]  # the list is built three items a frame


def number_in(s):
    return int(re.search(r"<size=20>(-?\d+)</size>", s).group(1))


class ShopRuns(mu.harness.HeadlessCase):
    def run_steps(self, name, steps, ints=None, texts=None, video="reward", delay=0.0, now=None, level="warn",
                  fresh=True):
        """A launch on a save written first (a player past the new-user guide):
        `steps` once the menu shows; `dump X` steps write dump X. Returns
        (prefs, {dump name: dump}, data folder)."""
        data = self.path(name)
        if fresh:
            write_prefs(data, dict(GUIDE_DONE, **(ints or {})), texts or {})
        lines, dumps = ["wait-scene 2 20", "frames 5"], []
        for s in steps:
            if s.startswith("dump "):
                dumps.append(s.split(" ", 1)[1])
                lines.append("dump " + self.path(name + "-" + dumps[-1] + ".json"))
            else:
                lines.append(s)
        script = self.write(name + "-script.txt", "\n".join(lines + ["frames 2", "quit"]) + "\n")
        settings = self.write(name + "-settings.json", json.dumps(
            {"sdk": {"available": True, "ab_config": "non", "ab_delay": 0.1, "video": video, "video_delay": delay}}))
        clock = ["--now", now.strftime(FMT)] if now else []
        run = self.run_game("--settings", settings, "--script", script, "--log-level", level, *clock, data_dir=name)
        self.assertEqual(run.status, 0, "exit %d, stderr:\n%s" % (run.status, run.stderr))
        return read_prefs(data), {d: self.read_json(name + "-" + d + ".json") for d in dumps}, data

    def log_lines(self, data, needle):
        with open(os.path.join(data, "game.log"), encoding="utf-8") as f:
            return [l for l in f if needle in l]

    # ---- upgrades -------------------------------------------------------------------

    def test_the_last_upgrade_spends_once_stores_the_maximum_and_hides_both_buttons(self):
        prefs, dumps, data = self.run_steps("upgrade", SHOP_STEPS + [
            "dump before", "tap " + SHOP + "/btnUpgrade", "frames 3", "dump after"],
            ints={"stonesAmountMerge": 500, "CharacterLvUp1": 9})
        self.assertEqual(text(dumps["before"], SHOP + "/btnUpgrade/Label/Text"), "X300")  # 200 + 10 x 9 + 10
        self.assertTrue(active(dumps["before"], SHOP + "/btnUpgradeAD"))
        self.assertEqual(prefs["CharacterLvUp1"], 10)
        self.assertEqual(prefs["stonesAmountMerge"], 200)
        self.assertEqual(sdk_events(data, "gt_cost_coins"), [
            {"lev": "1", "coin_type": "钻石", "method": "商店界面升级角色", "coin_num": "300", "coin_left": "500"}])
        for b in ("btnUpgrade", "btnUpgradeAD"):
            self.assertFalse(active(dumps["after"], SHOP + "/" + b), b)

    def test_the_video_upgrade_raises_three_levels_free_on_a_reward_only(self):
        for video, level in (("reward", 3), ("close", None)):
            with self.subTest(video=video):
                prefs, _, data = self.run_steps("video-" + video, SHOP_STEPS + [
                    "tap " + SHOP + "/btnUpgradeAD", "frames 30"], ints={"stonesAmountMerge": 500}, video=video)
                self.assertEqual(prefs.get("CharacterLvUp1"), level)
                self.assertEqual(prefs["stonesAmountMerge"], 500)
                self.assertEqual(sdk_events(data, "gt_cost_coins"), [])

    # ---- the video unlock --------------------------------------------------------------

    def test_three_counted_videos_unlock_the_video_character_through_the_pop_up(self):
        button = ACHI + "Character49/BtnVideo"
        prefs, dumps, _ = self.run_steps("videos", SHOP_STEPS + [
            "dump v0", "tap " + button, "frames 20", "dump v1", "tap " + button, "frames 20", "dump v2",
            "tap " + button, "frames 20", "dump v3"])
        self.assertEqual([text(dumps[d], button + "/Text") for d in ("v0", "v1", "v2")], ["X3", "X2", "X1"])
        self.assertEqual(prefs["CharacterVideoAds49"], 3)
        self.assertEqual(prefs["characterStateNew49"], 1)
        last = dumps["v3"]
        self.assertTrue(active(last, DROPS))
        self.assertEqual(text(last, DROPS + "/Box/RewardAmount"), "解锁新角色-视频广告购买")
        self.assertFalse(active(last, button))
        self.assertFalse(active(last, ACHI + "Character49/Lock"))
        self.assertEqual(prefs["selectedCharacterId"], 49)

    def test_a_failed_video_counts_nothing(self):
        button = ACHI + "Character49/BtnVideo"
        prefs, dumps, _ = self.run_steps("fail", SHOP_STEPS + ["tap " + button, "frames 20", "dump after"],
                                         video="fail")
        self.assertNotIn("CharacterVideoAds49", prefs)
        self.assertEqual(text(dumps["after"], button + "/Text"), "X3")

    # ---- the random buy and the selection ----------------------------------------------

    def test_the_random_buy_is_half_price_once_then_full_also_after_a_relaunch(self):
        buy = ["tap " + SHOP + "/btnRandom", "frames 10", "tap " + DROPS + "/BtnGet", "frames 5"]
        prefs, dumps, _ = self.run_steps("random", SHOP_STEPS + ["tap " + SHOP + "/OnBtnType0", "frames 2",
                                                                 "dump first"] + buy + ["dump second"],
                                         ints={"stonesAmountMerge": 1000})
        self.assertEqual(text(dumps["first"], SHOP + "/btnRandom/randomCost"), "150")
        self.assertEqual(text(dumps["second"], SHOP + "/btnRandom/randomCost"), "300")
        self.assertEqual(prefs["stonesAmountMerge"], 850)
        self.assertEqual(prefs["CharacterDiscountBuyTimes"], 1)
        bought = [s for s in (3, 12) if prefs.get("characterStateNew%d" % s) == 1]
        self.assertEqual(len(bought), 1)
        self.assertEqual(prefs["selectedCharacterId"], bought[0])  # the new character is put into use
        # The next launch prices it in full; the last one is bought, then none is left.
        prefs, dumps, _ = self.run_steps("random", SHOP_STEPS + ["tap " + SHOP + "/OnBtnType0", "frames 2",
                                                                 "dump relaunch"] + buy + [
            "tap " + SHOP + "/btnRandom", "frames 2", "dump none"],
                                         fresh=False)
        self.assertEqual(text(dumps["relaunch"], SHOP + "/btnRandom/randomCost"), "300")
        self.assertEqual(prefs["stonesAmountMerge"], 550)
        self.assertEqual(prefs["characterStateNew3"], 1)
        self.assertEqual(prefs["characterStateNew12"], 1)
        self.assertEqual(prefs["CharacterDiscountBuyTimes"], 2)
        self.assertEqual(text(dumps["none"], TOAST), "已经没有可解锁的角色了")
        self.assertFalse(active(dumps["none"], DROPS))

    def test_an_owned_tap_stores_the_selection_and_a_locked_one_only_previews(self):
        prefs, dumps, _ = self.run_steps("select", SHOP_STEPS + [
            "tap " + ACHI + "Character4", "frames 2", "dump preview",
            "tap " + SHOP + "/OnBtnType3", "frames 2", "tap " + DAILY + "Character2", "frames 2", "dump owned"],
            ints={"characterStateNew2": 1})
        preview = dumps["preview"]
        self.assertEqual(text(preview, SHOP + "/Desc/CName"), "???")
        self.assertTrue(active(preview, SHOP + "/conditionObj"))
        self.assertFalse(active(preview, ACHI + "Character4/Selected"))
        self.assertEqual(text(dumps["owned"], SHOP + "/Desc/CName"), "阿橙")
        self.assertTrue(active(dumps["owned"], DAILY + "Character2/Selected"))
        self.assertEqual(prefs["selectedCharacterId"], 2)

    # ---- the trial offer and the weapon list -------------------------------------------

    def test_a_stored_trial_box_ends_the_chain_with_the_offer_and_its_video_grants_it(self):
        prefs, dumps, _ = self.run_steps("trial", ["frames 5", "dump offer", "tap " + TRIAL + "/OnBtnTrial",
                                                   "frames 30", "dump after"], ints={"BoxDropShiYong": 1})
        self.assertTrue(active(dumps["offer"], TRIAL))
        offered = text(dumps["offer"], TRIAL + "/Box/CName")
        self.assertNotEqual(offered, "")
        self.assertFalse(active(dumps["after"], TRIAL))
        self.assertEqual(prefs["BoxDropShiYong"], 0)
        self.assertIn("TrialCharId", prefs)
        self.assertEqual(prefs["CharacterTrialListIntList0"], prefs["TrialCharId"])
        self.assertEqual(prefs["selectedCharacterId"], 1)  # the trial's selection is not stored

    def test_a_weapon_tap_stores_its_second_id(self):
        prefs, dumps, _ = self.run_steps("ammo", ["tap ExchangeAmmo", "frames 15", "tap " + AMMO +
                                                  "/AmmoList/Content/Ammo102", "frames 2", "dump after"],
                                         ints={"ammoState102": 1})
        self.assertEqual(prefs["selectedAmmoSecondId"], 102)
        self.assertEqual(text(dumps["after"], AMMO + "/lvText"), "LV:2  弹弓")
        self.assertTrue(active(dumps["after"], AMMO + "/AmmoList/Content/Ammo102/Selected"))
        self.assertFalse(active(dumps["after"], AMMO + "/AmmoList/Content/Ammo101/Selected"))

    # ---- the prize wheel ----------------------------------------------------------------

    def test_the_main_view_wheel_counts_the_spins_of_four_hours_and_records_a_video_spin(self):
        slots = {"LastOpenMainViewDialTime": NOW - datetime.timedelta(hours=26),
                 "LastOpenMainViewDialTime1": NOW - datetime.timedelta(hours=3),
                 "LastOpenMainViewDialTime2": NOW - datetime.timedelta(hours=1)}
        prefs, dumps, data = self.run_steps("wheel", [
            "tap DialButton", "frames 5", "dump open", "tap " + DIAL + "/Double", "frames 20", "dump spinning",
            "wait 7", "dump prize"], ints={"LevelNum_Key": 5}, texts={k: v.strftime(FMT) for k, v in slots.items()},
            now=NOW, level="info")
        opened = dumps["open"]
        self.assertEqual(number_in(text(opened, DIAL + "/TipTwo")), 3)  # 5 less the two spins of the last 4 hours
        self.assertEqual(number_in(text(opened, DIAL + "/TipOne")), 1)  # a fresh wheel: the first spin is a hero
        self.assertFalse(find(dumps["spinning"], DIAL + "/Double")["interactable"])
        self.assertFalse(active(dumps["spinning"], DIAL + "/Skiped"))
        # The spin: the slots move down past the expired one and the spin's time follows the 1 h one.
        self.assertEqual(prefs["LastOpenMainViewDialTime"], slots["LastOpenMainViewDialTime1"].strftime(FMT))
        self.assertEqual(prefs["LastOpenMainViewDialTime1"], slots["LastOpenMainViewDialTime2"].strftime(FMT))
        spun = datetime.datetime.strptime(prefs["LastOpenMainViewDialTime2"], FMT)
        self.assertTrue(NOW <= spun <= NOW + datetime.timedelta(seconds=15), spun)
        self.assertEqual(prefs["mainViewOpenDialRotateAmount"], 3)
        # Unset wheel keys: the wheel character (Lucky Cat, the set's first row) on the first spin.
        self.assertEqual(prefs["GetCharDialNum"], 3)
        self.assertEqual(prefs["DialNums"], 0)
        self.assertEqual(prefs["characterStateNew11"], 1)
        self.assertTrue(active(dumps["prize"], DROPS))
        angles = [int(m.group(1)) for l in self.log_lines(data, "Dial: spin onto segment")
                  for m in [re.search(r"segment 5, (\d+) degrees", l)] if m]
        self.assertEqual(len(angles), 1)
        self.assertEqual(angles[0] % 360, 300)
        self.assertTrue(10 <= angles[0] // 360 <= 19, angles)
        self.assertEqual(len([c for c in sdk_events_calls(data) if c == ["107"]]), 1)  # Double mid-spin asked nothing

    def test_a_close_while_a_video_is_pending_pays_nothing(self):
        # The wheel's skip, then the video ends.
        prefs, dumps, data = self.run_steps("skip", [
            "tap DialButton", "wait 1", "tap " + DIAL + "/Double", "frames 2", "tap " + DIAL + "/Skiped", "wait 3",
            "dump after"], ints={"LevelNum_Key": 5}, delay=2.0, now=NOW)
        self.assertFalse(active(dumps["after"], DIAL))
        self.assertFalse(active(dumps["after"], DROPS))
        self.assertNotIn("DialNums", prefs)
        self.assertNotIn("characterStateNew11", prefs)
        self.assertEqual(prefs.get("mainViewOpenDialRotateAmount", 0), 0)
        # The trial's refusal, then the video ends.
        prefs, dumps, data = self.run_steps("refuse", [
            "frames 5", "tap " + TRIAL + "/OnBtnTrial", "frames 2", "tap " + TRIAL + "/OnBtnClose", "wait 3",
            "dump after"], ints={"BoxDropShiYong": 1}, delay=2.0)
        self.assertFalse(active(dumps["after"], TRIAL))
        self.assertNotIn("TrialCharId", prefs)
        self.assertNotIn("CharacterTrialListIntList0", prefs)
        self.assertEqual(prefs["BoxDropShiYong"], 0)  # refused
        self.assertIn({"ad_position": "试用皮肤", "result": "拉起广告"}, sdk_events(data, "gt_ad_show_result"))


def sdk_events_calls(data_dir):
    """The arguments of every ShowRewardAd call of the SDK log."""
    out = []
    with open(os.path.join(data_dir, "sdk.jsonl"), encoding="utf-8") as f:
        for line in f:
            if line.strip():
                call = json.loads(line)
                if call.get("call") == "ShowRewardAd":
                    out.append(call["args"])
    return out


if __name__ == "__main__":
    mu.harness.main()
