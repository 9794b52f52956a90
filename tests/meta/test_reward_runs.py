"""The reward funnel through the executable, on stored states: the offline
offer of the launch's first menu against a local time endpoint, the revive
character's drop that the menu's chain brings after it, the money bar's three videos, the
once-only rules with a delayed video, and a kill with a stone drop on show.
What each run leaves is read from prefs.db and sdk.jsonl."""
import datetime
import json
import os
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "merge"))

import merge_util as mu  # noqa: E402
from merge_util import TimeServer, read_prefs, sdk_events, text_of, write_prefs  # noqa: E402

MENU = "Canvas/UIMenu"
OFFLINE = MENU + "/UIOffline"
DROPS = MENU + "/UIDrops"
MONEY = MENU + "/UIMoney"
LOGIN = datetime.datetime(2026, 5, 1, 10, 0, 0)
FMT = "%Y-%m-%d %H:%M:%S"
# Offline coins at MergeMaxLevel 6 (33 coins a second over the levels):
# ((t x 33 x 60) div 100) x the band's percentage.
COINS_10_MIN = (10 * 33 * 60 // 100) * 50   # the 5-60 minutes band, 50 %
COINS_480_MIN = (480 * 33 * 60 // 100) * 30  # 480, the cap, in the 240+ band, 30 %


def stored_state():
    return {"UserGuideDone": 1, "UserGuideStep": 11, "MergeMaxLevel": 6, "reviveTimes": 5}, \
           {"loginTime": LOGIN.strftime(FMT)}


def event(position, reason):
    return {"lev": "1", "ad_type": "激励视频", "ad_position": position, "ad_reason": reason, "ad_reasonid": "1"}


def active(dump, path):
    return any(o["path"] == path and o["active"] for o in dump["objects"])


class RewardRuns(mu.harness.HeadlessCase):
    def settings(self, name, video="reward", delay=0.0, server=None):
        doc = {"sdk": {"available": True, "ab_config": "non", "ab_delay": 0.1, "video": video, "video_delay": delay}}
        if server is not None:
            doc["time_server"] = server
        return self.write(name + "-settings.json", json.dumps(doc))

    def run_steps(self, name, steps, ints=None, texts=None, video="reward", delay=0.0, server=None, now=None):
        """A launch on a save written first: `steps` once the game scene shows; `dump X` steps write
        X.json. Returns (prefs, {dump name: dump}, data folder)."""
        data = self.path(name)
        write_prefs(data, ints or {"UserGuideDone": 1, "UserGuideStep": 11}, texts or {})
        lines, dumps = ["wait-scene 2 20", "frames 3"], []
        for s in steps:
            if s.startswith("dump "):
                dumps.append(s.split(" ", 1)[1])
                lines.append("dump " + self.path(name + "-" + dumps[-1] + ".json"))
            else:
                lines.append(s)
        script = self.write(name + "-script.txt", "\n".join(lines + ["frames 2", "quit"]) + "\n")
        clock = ["--now", now] if now else []
        run = self.run_game("--settings", self.settings(name, video, delay, server), "--script", script,
                            "--log-level", "warn", *clock, data_dir=name)
        self.assertEqual(run.status, 0, "exit %d, stderr:\n%s" % (run.status, run.stderr))
        return read_prefs(data), {d: self.read_json(name + "-" + d + ".json") for d in dumps}, data

    def offline_run(self, name, away, steps, video="reward", delay=0.0):
        """The stored state, a server at LOGIN + `away` (the launch's first menu offers the time
        since LOGIN) and `steps` once the menu is up."""
        with TimeServer("--body", (LOGIN + away).strftime(FMT)) as server:
            return self.run_steps(name, ["dump offer"] + steps, *stored_state(),
                                  video=video, delay=delay, server=server.url, now=(LOGIN + away).strftime(FMT))

    # ---- offline income -------------------------------------------------------

    def test_nine_offline_minutes_offer_nothing(self):
        prefs, dumps, data = self.offline_run("nine", datetime.timedelta(minutes=9), [])
        self.assertFalse(active(dumps["offer"], OFFLINE))
        self.assertTrue(active(dumps["offer"], DROPS))  # the menu's chain goes on at once: the revive character
        self.assertNotIn("coinsAmountMerge", prefs)
        self.assertEqual(sdk_events(data, "gt_ad_button_show"), [])

    def test_ten_minutes_tripled_by_the_video_then_the_revive_character(self):
        away = datetime.timedelta(minutes=10)
        prefs, dumps, data = self.offline_run("ten", away, [
            "tap " + OFFLINE + "/OnBtnDouble", "frames 30", "dump drop", "tap " + DROPS + "/UseButton", "frames 5",
            "dump end"])
        offer = dumps["offer"]
        self.assertTrue(active(offer, OFFLINE))
        self.assertEqual(text_of(offer, OFFLINE + "/Box/CoinsText"), "X9.900K")
        self.assertEqual(text_of(offer, OFFLINE + "/Box/OfflineTimeText"), "离线0小时10分钟")
        self.assertEqual(prefs["coinsAmountMerge"], str(2000 + 3 * COINS_10_MIN))
        self.assertEqual(prefs["loginTime"], (LOGIN + away).strftime(FMT))
        self.assertEqual(prefs["doubleAdsAmount"], 1)
        ad = event("离线金币翻倍", "离线界面")
        for name in ("gt_ad_button_show", "gt_ad_request", "gt_ad_show", "gt_ad_send"):
            self.assertIn(ad, sdk_events(data, name), name)
        self.assertIn({"ad_position": "离线金币翻倍", "result": "观看广告"}, sdk_events(data, "gt_ad_show_result"))
        # The chain: the character whose revive count is met arrives; its use button selects it.
        drop = dumps["drop"]
        self.assertFalse(active(drop, OFFLINE))
        self.assertTrue(active(drop, DROPS))
        self.assertEqual(text_of(drop, DROPS + "/Box/RewardAmount"), "解锁新角色-复活次数达成")
        self.assertEqual(prefs["characterStateNew4"], 1)
        self.assertEqual(prefs["selectedCharacterId"], 4)
        self.assertFalse(active(dumps["end"], DROPS))
        self.assertIn({"skinID": "4"}, sdk_events(data, "skinUnlock"))

    def test_a_closed_video_leaves_the_offer_for_the_collect(self):
        prefs, dumps, data = self.offline_run("closed", datetime.timedelta(minutes=10), [
            "tap " + OFFLINE + "/OnBtnDouble", "frames 30", "dump after", "tap " + OFFLINE + "/OnBtnGet", "frames 5"],
            video="close")
        self.assertTrue(active(dumps["after"], OFFLINE))
        self.assertEqual(prefs["coinsAmountMerge"], str(2000 + COINS_10_MIN))
        self.assertNotIn("doubleAdsAmount", prefs)

    def test_thirty_hours_pay_the_capped_minutes(self):
        away = datetime.timedelta(hours=30)
        prefs, dumps, data = self.offline_run("thirty", away, [
            "tap " + OFFLINE + "/OnBtnGet", "frames 5", "dump drop", "tap " + DROPS + "/UseButton", "frames 5"])
        self.assertEqual(text_of(dumps["offer"], OFFLINE + "/Box/OfflineTimeText"), "离线30小时0分钟")
        self.assertEqual(prefs["coinsAmountMerge"], str(2000 + COINS_480_MIN))
        self.assertEqual(prefs["loginTime"], (LOGIN + away).strftime(FMT))
        self.assertIn({"ad_position": "离线金币翻倍", "result": "没有观看广告"}, sdk_events(data, "gt_ad_show_result"))
        self.assertTrue(active(dumps["drop"], DROPS))
        self.assertEqual(prefs["selectedCharacterId"], 4)

    def test_a_late_video_pays_nothing_after_the_collect(self):
        prefs, _, data = self.offline_run("late", datetime.timedelta(minutes=10), [
            "tap " + OFFLINE + "/OnBtnDouble", "tap " + OFFLINE + "/OnBtnGet", "wait 3"], delay=2)
        self.assertEqual(prefs["coinsAmountMerge"], str(2000 + COINS_10_MIN))
        self.assertEqual(len(sdk_events(data, "gt_ad_send")), 1)
        self.assertNotIn("doubleAdsAmount", prefs)

    # ---- the money bar ----------------------------------------------------------

    def bar_steps(self, collect=True):
        steps = []
        for i, group in enumerate(("Coins", "Stones", "Life")):
            steps += ["tap %s/%s/AddMoney%d" % (MONEY, group, i), "frames 20", "dump shown%d" % i]
            if collect:
                steps += ["tap " + DROPS + "/BtnGet", "frames 5"]
        return steps

    def test_the_bars_three_videos_pay_once_each(self):
        prefs, dumps, data = self.run_steps("bar", self.bar_steps())
        texts = [text_of(dumps["shown%d" % i], DROPS + "/Box/RewardAmount") for i in range(3)]
        self.assertEqual(texts, ["X2.000K", "X20", "复活次数 X1"])  # an empty board: the least 2000 coins
        self.assertEqual(prefs["coinsAmountMerge"], "4000")
        self.assertEqual(prefs["stonesAmountMerge"], 40)
        self.assertEqual(prefs["TrialCount"], 1)
        positions = ["增加金币", "增加钻石", "增加复活"]
        self.assertEqual(sdk_events(data, "gt_ad_request"), [event(p, "主界面") for p in positions])
        self.assertEqual(sdk_events(data, "gt_ad_send"), [event(p, "主界面") for p in positions])
        shown = [c["args"][0] for c in self.sdk_calls(data) if c["call"] == "ShowRewardAd"]
        self.assertEqual(shown, ["114", "115", "116"])
        self.assertEqual([e["coin_num"] for e in sdk_events(data, "gt_get_coins")], ["2000", "20"])

    def test_a_closed_bar_video_pays_nothing(self):
        prefs, dumps, data = self.run_steps("barclosed", self.bar_steps(collect=False), video="close")
        self.assertFalse(any(active(dumps["shown%d" % i], DROPS) for i in range(3)))
        for key in ("coinsAmountMerge", "stonesAmountMerge", "TrialCount"):
            self.assertNotIn(key, prefs)
        self.assertEqual(len(sdk_events(data, "gt_ad_request")), 3)
        self.assertEqual(sdk_events(data, "gt_ad_send"), [])

    def test_a_late_double_pays_once(self):
        # The bar's diamond video, then the pop-up's: collected while that one is pending.
        prefs, _, data = self.run_steps("latedouble", [
            "tap " + MONEY + "/Stones/AddMoney1", "wait 3", "tap " + DROPS + "/btnDouble", "tap " + DROPS + "/BtnGet",
            "wait 3"], delay=2)
        self.assertEqual(prefs["stonesAmountMerge"], 40)
        self.assertNotIn("doubleAdsAmount", prefs)
        self.assertEqual(len(sdk_events(data, "gt_ad_send")), 2)

    def sdk_calls(self, data):
        with open(os.path.join(data, "sdk.jsonl"), encoding="utf-8") as f:
            return [json.loads(l) for l in f if l.strip()]

    # ---- a kill with a drop on show ------------------------------------------------

    def test_a_kill_with_a_stone_drop_on_show_keeps_the_stones(self):
        data = self.path("kill")
        write_prefs(data, {"UserGuideDone": 1, "UserGuideStep": 11})
        marker = self.path("kill-shown.json")
        script = self.write("kill-script.txt", "\n".join([
            "wait-scene 2 20", "frames 3", "tap " + MONEY + "/Stones/AddMoney1", "wait-object " + DROPS + " 5",
            "dump " + marker, "wait 600"]) + "\n")
        cmd = [mu.harness.GAME, "--headless", "--data-dir", data, "--assets", mu.harness.ASSETS,
               "--settings", self.settings("kill"), "--script", script, "--realtime", "--log-level", "warn"]
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 30
            while not os.path.exists(marker) and time.monotonic() < deadline and proc.poll() is None:
                time.sleep(0.05)
            self.assertTrue(os.path.exists(marker), "the stone drop never showed")
            time.sleep(0.2)
        finally:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
        self.assertEqual(read_prefs(data)["stonesAmountMerge"], 40)
        # The next launch: the stones are there, and nothing is shown or paid again.
        again = self.write("kill-again.txt", "wait-scene 2 20\nframes 3\ndump %s\nquit\n" % self.path("next.json"))
        run = self.run_game("--settings", self.settings("kill"), "--script", again, data_dir="kill")
        self.assertEqual(run.status, 0, run.stderr)
        dump = self.read_json("next.json")
        self.assertFalse(active(dump, DROPS))
        self.assertEqual(text_of(dump, MONEY + "/Stones/StonesText"), "40")
        self.assertEqual(read_prefs(data)["stonesAmountMerge"], 40)


if __name__ == "__main__":
    mu.main()
