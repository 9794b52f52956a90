"""The daily panel through the executable, on stored states, with a local time
endpoint whose reply and --now move alike between launches (the sign-in
counts server days, the daily tasks' reset device days): the sign-in across
a month end, its video, a day without server time, the once-only rules with a
delayed video, a daily task's claim and the next day's reset, achievements
one by one and by the claim-all video, and the daily panel's dots over
stored states. What each run leaves is read from prefs.db, sdk.jsonl and
the dumps."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "merge"))

import merge_util as mu  # noqa: E402
from merge_util import TimeServer, read_prefs, sdk_events, write_prefs  # noqa: E402

MENU = "Canvas/UIMenu"
UI = MENU + "/MenuUI"
PANEL = MENU + "/DailyPanel"
SIGN = PANEL + "/Content/SignPage"
TASKS = PANEL + "/Content/TaskPage"
ROWS = PANEL + "/Content/AchievementPage/List/Content"
DROPS = MENU + "/UIDrops"
OFFLINE = MENU + "/UIOffline"
SHOP = MENU + "/UICharacterList"
DOTS = {"dailyTips": UI + "/onBtnDAT1/dailyTips",
        "taskViewdailyTips": PANEL + "/signButton/taskViewdailyTips",
        "taskViewdailyTaskTips": PANEL + "/dailyTaskButton/taskViewdailyTaskTips",
        "taskViewachievementTips": PANEL + "/achButton/taskViewachievementTips",
        "selectionTips": UI + "/CharacterStoreButton/selectionTips",
        "selectionAmmoTips": UI + "/ExchangeAmmo/selectionAmmoTips"}
# The shop's own dots, seen with the shop open.
SHOP_DOTS = {"selectionStoneTips": SHOP + "/OnBtnType0/selectionStoneTips",
             "selectionAchiTips": SHOP + "/OnBtnType1/selectionAchiTips",
             "selectionWheelTips": SHOP + "/OnBtnType2/selectionWheelTips",
             "selectionDailyTips": SHOP + "/OnBtnType3/selectionDailyTips",
             "selectionBuyTips": SHOP + "/btnRandom/selectionBuyTips",
             "selectionDiscountTips": SHOP + "/btnRandom/selectionDiscountTips"}
# A returning player past the guide, registered before the cases' days, whose
# sign-in character (day 3) is already unlocked (else the menu's chain would
# bring it first) and looked at in the shop (it shows the shop's button).
BASE_INTS = {"UserGuideDone": 1, "UserGuideStep": 11, "levelGuideCount": 5, "characterStateNew2": 1,
             "charSelectedDone2": 1}
BASE_TEXTS = {"userRegisterTime": "2026-01-01 00:00:00"}
START_STONES = 20  # a fresh store's stones


def objects(dump):
    return {o["path"]: o for o in dump["objects"]}


class DailyRuns(mu.harness.HeadlessCase):
    def launch(self, name, steps, ints=None, texts=None, server_day=None, now=None, video="reward", delay=0.0,
               fresh=True):
        """A launch on the save `name` (written first unless `fresh` is false), a local endpoint
        answering `server_day` (none: no endpoint), --now `now` (default the server's time);
        `steps` once the menu is up, `dump X` steps writing X. Returns (prefs, {X: dump}, folder)."""
        data = self.path(name)
        if fresh:
            write_prefs(data, dict(BASE_INTS, **(ints or {})), dict(BASE_TEXTS, **(texts or {})))
        lines, dumps = ["wait-scene 2 20", "frames 3"], []
        for s in steps:
            if s.startswith("dump "):
                dumps.append(s.split(" ", 1)[1])
                lines.append("dump " + self.path("%s-%s.json" % (name, dumps[-1])))
            else:
                lines.append(s)
        script = self.write(name + "-script.txt", "\n".join(lines + ["frames 2", "quit"]) + "\n")
        doc = {"sdk": {"available": True, "ab_config": "non", "ab_delay": 0.1, "video": video, "video_delay": delay}}
        server = TimeServer("--body", server_day) if server_day else None
        try:
            if server:
                doc["time_server"] = server.url
            settings = self.write(name + "-settings.json", json.dumps(doc))
            clock = now or server_day
            run = self.run_game("--settings", settings, "--script", script, "--log-level", "warn",
                                *(["--now", clock] if clock else []), data_dir=name)
        finally:
            if server:
                server.close()
        self.assertEqual(run.status, 0, "exit %d, stderr:\n%s" % (run.status, run.stderr))
        return read_prefs(data), {d: self.read_json("%s-%s.json" % (name, d)) for d in dumps}, data

    def assertBoard(self, dump, first_day, claimed, today):
        o = objects(dump)
        for i in range(7):
            slot = "%s/Day%d" % (SIGN, i)
            self.assertEqual(o[slot + "/DaysLocal"]["text"], "第%d天" % (first_day + i))
            self.assertEqual(o[slot + "/Signed"]["active"], i < claimed, slot)
            self.assertEqual(o[slot + "/Selected"]["active"], i == today, slot)
        self.assertEqual(o[SIGN + "/btnGet"]["active"], today >= 0)

    # ---- sign-in --------------------------------------------------------------

    def test_day_seven_across_a_month_end_then_day_eight(self):
        prefs, dumps, data = self.launch("month", [
            "tap onBtnDAT1", "dump before", "tap " + SIGN + "/btnGet", "frames 3", "dump after"],
            ints={"dailyReward": 6}, texts={"lastSignInTime": "2026-01-31 00:00:00"},
            server_day="2026-02-01 09:00:00")
        self.assertBoard(dumps["before"], 1, 6, 6)
        self.assertEqual(objects(dumps["before"])[SIGN + "/Day6/RewardAmount"]["text"], "X100")
        self.assertEqual(prefs["dailyReward"], 7)
        self.assertEqual(prefs["lastSignInTime"], "2026-02-01 00:00:00")
        self.assertEqual(prefs["stonesAmountMerge"], START_STONES + 100)
        # The board turned over: days 8 to 14, none claimed, no claim button; the pop-up shows the stones.
        self.assertBoard(dumps["after"], 8, 0, -1)
        self.assertTrue(objects(dumps["after"])[DROPS]["active"])
        self.assertFalse(objects(dumps["after"])[DOTS["taskViewdailyTips"]]["active"])
        # The next server day: claim 8 pays row 5 (n - 2) of the seven rows. The launch's first menu
        # offers the day offline first.
        prefs, dumps, _ = self.launch("month", [
            "tap " + OFFLINE + "/OnBtnGet", "frames 3", "tap onBtnDAT1", "dump before", "tap " + SIGN + "/btnGet",
            "frames 3"], server_day="2026-02-02 09:00:00", fresh=False)
        self.assertBoard(dumps["before"], 8, 0, 0)
        self.assertEqual(objects(dumps["before"])[SIGN + "/Day0/RewardAmount"]["text"], "X60")
        self.assertEqual(prefs["dailyReward"], 8)
        self.assertEqual(prefs["lastSignInTime"], "2026-02-02 00:00:00")
        self.assertEqual(prefs["stonesAmountMerge"], START_STONES + 100 + 60)

    def test_the_video_triples_the_day_and_a_closed_video_claims_nothing(self):
        for video, paid, claims in (("reward", 90, 2), ("close", 0, 1)):
            prefs, _, data = self.launch("video-" + video, [
                "tap onBtnDAT1", "tap " + SIGN + "/DoubleBtnGet", "frames 30"],
                ints={"dailyReward": 1}, texts={"lastSignInTime": "2026-03-09 00:00:00"},
                server_day="2026-03-10 09:00:00", video=video)
            self.assertEqual(prefs.get("stonesAmountMerge", START_STONES), START_STONES + paid, video)
            self.assertEqual(prefs["dailyReward"], claims, video)
            ad = {"lev": "1", "ad_type": "激励视频", "ad_position": "每日签到钻石翻倍", "ad_reason": "每日签到",
                  "ad_reasonid": "1"}
            self.assertEqual(sdk_events(data, "gt_ad_request"), [ad], video)
            self.assertEqual(len(sdk_events(data, "gt_ad_send")), 1, video)

    def test_without_the_server_time_nothing_can_be_claimed(self):
        prefs, dumps, _ = self.launch("offline", ["tap onBtnDAT1", "dump panel"], ints={"dailyReward": 3},
                                      texts={"lastSignInTime": "2026-03-09 00:00:00"}, now="2026-03-10 09:00:00")
        self.assertBoard(dumps["panel"], 1, 3, -1)
        self.assertFalse(objects(dumps["panel"])[DOTS["taskViewdailyTips"]]["active"])
        self.assertEqual(prefs["dailyReward"], 3)

    def test_a_plain_claim_while_the_video_is_pending_pays_and_advances_once(self):
        prefs, _, data = self.launch("once", [
            "tap onBtnDAT1", "tap " + SIGN + "/DoubleBtnGet", "tap " + SIGN + "/btnGet", "wait 3"],
            ints={"dailyReward": 1}, texts={"lastSignInTime": "2026-03-09 00:00:00"},
            server_day="2026-03-10 09:00:00", delay=2)
        self.assertEqual(prefs["dailyReward"], 2)
        self.assertEqual(prefs["stonesAmountMerge"], START_STONES + 30)
        self.assertEqual(len(sdk_events(data, "gt_ad_send")), 1)
        self.assertNotIn("doubleAdsAmount", prefs)

    # ---- daily tasks and achievements -----------------------------------------

    def test_a_task_claim_is_stored_at_once_and_the_next_device_day_resets_it(self):
        today = {"localLastLoginTime": "2026-03-10 00:00:00"}
        prefs, dumps, _ = self.launch("task", [
            "tap onBtnDAT2", "dump tasks", "tap " + TASKS + "/DailyTask5/getButtonLocal5", "frames 2"],
            ints={"dayRelive": 5}, texts=today, now="2026-03-10 09:00:00")
        o = objects(dumps["tasks"])
        self.assertEqual(o[TASKS + "/DailyTask5/ProgressText"]["text"], "5/2")
        self.assertEqual(o[TASKS + "/DailyTask5/ProgressBar"]["fill"], 1)
        self.assertTrue(o[TASKS + "/DailyTask5/getButtonLocal5"]["active"])
        self.assertTrue(o[DOTS["taskViewdailyTaskTips"]]["active"])
        self.assertEqual(prefs["daySixGet"], 1)
        self.assertEqual(prefs["stonesAmountMerge"], START_STONES + 30)
        prefs, dumps, _ = self.launch("task", ["tap onBtnDAT2", "dump tasks"], now="2026-03-11 08:00:00",
                                      fresh=False)
        self.assertEqual(prefs["dayRelive"], 0)
        self.assertEqual(prefs["daySixGet"], 0)
        self.assertEqual(objects(dumps["tasks"])[TASKS + "/DailyTask5/ProgressText"]["text"], "0/2")

    def test_tiers_one_by_one_then_the_claim_all_at_twice_their_sum(self):
        prefs, dumps, data = self.launch("tiers", [
            "tap onBtnDAT3", "tap " + ROWS + "/Achievement0/BtnGet", "tap " + DROPS + "/BtnGet",
            "tap " + ROWS + "/Achievement4/BtnGet", "tap " + DROPS + "/BtnGet", "dump rows",
            "tap " + PANEL + "/Content/AchievementPage/OnBtnDouble", "frames 30", "dump all"],
            ints={"currentLevel": 6, "achievement5": 1})
        self.assertEqual(len(sdk_events(data, "achievementRewardGet")), 4)  # two by hand, two by the video
        self.assertEqual(prefs["achievement0"], 1)
        self.assertEqual(prefs["achievement4"], 2)  # the tank chain (always ready): by hand, then by the video
        self.assertEqual(prefs["achievement6"], 1)
        # 10 + 10 by hand, then 2 x (20 + 10) in one drop.
        self.assertEqual(prefs["stonesAmountMerge"], START_STONES + 10 + 10 + 60)
        self.assertEqual(objects(dumps["all"])[DROPS + "/Box/RewardAmount"]["text"], "X60")
        self.assertTrue(objects(dumps["rows"])[ROWS + "/Achievement0/BtnGo"]["active"])

    # ---- dots ---------------------------------------------------------------------

    def test_the_dots_over_stored_states(self):
        # The always-ready chains done, the characters' chain past the sign-in character, the
        # login days' chain finished (with a server time the days since the registration count).
        finished = {"achievement4": 2, "achievement5": 1, "achievement6": 2, "achievement7": 3}
        today = {"lastSignInTime": "2026-03-09 00:00:00", "localLastLoginTime": "2026-03-10 00:00:00",
                 "CharacterTipsDatetime": "2026-03-10 00:00:00"}
        new_day = {"CharacterTipsDatetime": "2026-03-09 00:00:00"}
        shop = {"selectionTips", "selectionStoneTips"}
        # (case, stored ints, server time, stored texts, dots lit on the menu and the panel, in the shop)
        cases = [
            ("nothing ready", dict(finished), None, {}, set(), set()),
            ("a spent-stones task complete", dict(finished, dayCostStone=20), None, {},
             {"dailyTips", "taskViewdailyTaskTips"}, set()),
            ("a claimed task", dict(finished, dayCostStone=20, dayFourGet=1), None, {}, set(), set()),
            ("a sign-in open", dict(finished), "2026-03-10 09:00:00", {}, {"dailyTips", "taskViewdailyTips"}, set()),
            ("an achievement ready", {"achievement4": 2, "achievement5": 1, "achievement7": 3}, None, {},
             {"dailyTips", "taskViewachievementTips"}, set()),
            ("a new weapon", dict(finished, ammoState102=1), None, {}, {"selectionAmmoTips"}, set()),
            ("a weapon looked at", dict(finished, ammoState102=1, AMMOSelectedDone102=1), None, {}, set(), set()),
            # The shop opens on its achievement tab, which clears the new day's dots (the cases look at
            # its stone tab, where the random buy shows).
            ("a new local day", dict(finished), None, new_day, {"selectionTips"}, set()),
            ("stones for the random buy", dict(finished, stonesAmountMerge=150), None, {}, shop,
             shop | {"selectionBuyTips", "selectionDiscountTips"}),
            ("the discount used", dict(finished, stonesAmountMerge=300, CharacterDiscountBuyTimes=1), None, {}, shop,
             shop | {"selectionBuyTips"}),
            ("a new wheel character", dict(finished, characterStateNew11=1), None, {}, {"selectionTips"},
             {"selectionTips", "selectionWheelTips"}),
        ]
        for k, (name, ints, server, texts, lit, lit_in_shop) in enumerate(cases):
            _, dumps, _ = self.launch("dots%d" % k, [
                "tap onBtnDAT1", "dump panel", "tap " + PANEL + "/BtnClose", "tap Exchange", "frames 5",
                "tap " + SHOP + "/OnBtnType0",
                "dump shop"], ints=ints, texts=dict(today, **texts), server_day=server, now="2026-03-10 09:00:00")
            panel, in_shop = objects(dumps["panel"]), objects(dumps["shop"])
            self.assertEqual({d for d, path in DOTS.items() if panel[path]["active"]}, lit - {"selectionStoneTips"},
                             name)
            shown = {d for d, path in SHOP_DOTS.items() if in_shop[path]["active"]}
            shown |= {"selectionTips"} if in_shop[DOTS["selectionTips"]]["active"] else set()
            self.assertEqual(shown, lit_in_shop, name)


if __name__ == "__main__":
    mu.harness.main()
