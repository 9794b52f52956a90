"""The SDK bridge through the real executable: the bridge object of a scene,
its survival across scene loads, late SDK callbacks, an absent SDK, the log-in
event of the real start-up, and the leaderboard settings."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BRIDGE = os.path.join(HERE, "fixtures", "bridge")


def json_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [json.loads(l) for l in f if l.strip()]


class SdkBridge(harness.HeadlessCase):
    def settings(self, **sdk):
        base = {"sdk": {"available": True, "ab_config": "non", "ab_delay": 0.1, "video": "reward"}}
        base["sdk"].update(sdk)
        return self.write("settings.json", json.dumps(base))

    def sdk_lines(self, run):
        return json_lines(os.path.join(run.data_dir, "sdk.jsonl"))

    def log_text(self, run):
        with open(os.path.join(run.data_dir, "game.log"), encoding="utf-8") as f:
            return f.read()

    def test_the_first_bridge_survives_a_scene_load_and_a_later_one_removes_itself(self):
        out = self.path("dump.json")
        script = self.write("s.txt", "wait-scene 1 5\nframes 2\ndump %s\nquit\n" % out)
        self.run_ok("--settings", self.settings(), "--script", script, assets=BRIDGE)
        objects = harness.objects_by_path(self.read_json("dump.json"))
        self.assertIn("QuarlyADManager", objects["QuarlyADManager"]["components"])
        self.assertNotIn("QuarlyADManager", objects["BridgeCopy"]["components"])
        self.assertEqual(self.read_json("dump.json")["scene"]["index"], 1)

    def test_late_or_repeated_callbacks_with_nothing_pending_only_log(self):
        script = self.write("s.txt", "frames 2\ntap LateReward\ntap LateClose\ntap LateClose\nframes 2\nquit\n")
        run = self.run_ok("--settings", self.settings(), "--script", script, assets=BRIDGE)
        log = self.log_text(run)
        self.assertEqual(log.count("广告奖励发放 101"), 1, log)
        self.assertEqual(log.count("广告关闭 101"), 2, log)
        self.assertEqual([l["call"] for l in self.sdk_lines(run)], ["GetInstance"])

    def test_an_absent_sdk_leaves_only_the_instance_request(self):
        run = self.run_ok("--settings", self.settings(available=False), "--seconds", "1.5", assets=BRIDGE)
        self.assertEqual([l["call"] for l in self.sdk_lines(run)], ["GetInstance"])

    def test_bad_board_settings_are_a_clear_error(self):
        for value, needle in ((json.dumps("x"), "leaderboard.boards"),
                              (json.dumps({"level": ""}), "leaderboard.boards.level"),
                              (json.dumps({"super": 5}), "leaderboard.boards.super")):
            with self.subTest(value=value):
                s = self.write("bad.json", '{"leaderboard": {"boards": %s}}' % value)
                self.assertBadInput(self.run_game("--settings", s, "--frames", "1", assets=BRIDGE), needle)
        s = self.write("bad.json", '{"leaderboard": {"reject_first": 1.5}}')
        self.assertBadInput(self.run_game("--settings", s, "--frames", "1", assets=BRIDGE),
                            "leaderboard.reject_first")


class RealStartUp(harness.HeadlessCase):
    """The real scenes: start-up initialises analytics once the SDK has answered."""

    def setUp(self):
        super().setUp()
        scenes = os.path.join(harness.ASSETS, "scenes")
        found = False
        for name in os.listdir(scenes):
            with open(os.path.join(scenes, name), encoding="utf-8") as f:
                found |= '"QuarlyADManager"' in f.read()
        if not found:
            self.skipTest("no scene holds the bridge object yet")

    def run_start(self, **sdk):
        cfg = {"sdk": {"available": True, "ab_config": "non", "ab_delay": 0.2, "video": "reward"}}
        cfg["sdk"].update(sdk)
        settings = self.write("settings.json", json.dumps(cfg))
        run = self.run_ok("--settings", settings, "--seconds", "3")
        return json_lines(os.path.join(run.data_dir, "sdk.jsonl"))

    def test_the_log_in_event_has_a_single_member(self):
        lines = self.run_start()
        events = [l for l in lines if l["call"] == "SendEvent"]
        login = [l for l in events if l["event"] == "gt_log_in"]
        self.assertEqual(len(login), 1, lines)
        self.assertEqual(login[0]["args"][1], '{"lev":"1"}')
        self.assertEqual(login[0]["params"], {"lev": "1"})
        fetch = [i for i, l in enumerate(lines) if l["call"] == "FetchABConfig"]
        self.assertTrue(fetch and fetch[0] < lines.index(login[0]), "sent after the SDK was asked and answered")

    def test_an_sdk_that_never_answers_sends_no_event_before_start_up_goes_on(self):
        lines = self.run_start(ab_config=None)
        self.assertEqual([l for l in lines if l["call"] == "SendEvent"], [], lines)


if __name__ == "__main__":
    harness.main()
