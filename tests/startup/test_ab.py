"""The SDK's A/B answer across start-ups: what is stored, what is kept, what is only logged."""
import json
import os

import startup_util as su
from startup_util import StartupCase, TimeServer, harness, run_parallel

REPLY = "2026-12-25 10:00:00"


class ABAnswer(StartupCase):
    def setUp(self):
        super().setUp()
        self.server = TimeServer("--body", REPLY)
        self.addCleanup(self.server.close)

    def start_fast(self, data, ab, **kw):
        # Nothing here depends on when the time reply comes.
        return self.start(data=data, ab=ab, server=self.server.url, realtime=False, **kw)

    def test_non_and_empty_object(self):
        non, empty = run_parallel([lambda: self.start_fast("non", "non"),
                                   lambda: self.start_fast("empty", "{}")])
        for s in (non, empty):
            self.assertEqual(s.scene(), 2)
            self.assertTrue(s.log.has("ConfigABData 配置AB数据"))
            self.assertFalse(s.log.has("ConfigABData adconfig"))
        p = non.prefs()
        for key in ("isGetABConfig", "stagelistversion", "endlesslistversion", "adconfig"):
            self.assertNotIn(key, p)
        p = empty.prefs()
        self.assertEqual(p.get("isGetABConfig"), 1)
        for key in ("stagelistversion", "endlesslistversion", "adconfig"):
            self.assertNotIn(key, p)

    def test_versions_are_taken_once_and_adconfig_is_memory_only(self):
        first = self.start_fast("data", json.dumps({"stagelistversion": "1", "endlesslistversion": "0",
                                                    "adconfig": "3", "other": "x"}))
        p = first.prefs()
        self.assertEqual((p.get("stagelistversion"), p.get("endlesslistversion")), (1, 0))
        self.assertNotIn("adconfig", p)
        self.assertEqual(p.get("isGetABConfig"), 1)
        for key, value in (("stagelistversion", "1"), ("endlesslistversion", "0"), ("adconfig", "3"),
                           ("other", "x")):
            self.assertTrue(first.log.has("ABConfigFetched key: %s value: %s" % (key, value)), key)
        self.assertTrue(first.log.has("ConfigABData adconfig: 3"))

        second = self.start_fast("data", json.dumps({"stagelistversion": "2", "endlesslistversion": "2"}))
        self.assertEqual(second.scene(), 2)
        p = second.prefs()
        self.assertEqual((p.get("stagelistversion"), p.get("endlesslistversion")), (1, 0))

    def test_empty_value_changes_nothing(self):
        first = self.start_fast("data", json.dumps({"stagelistversion": "", "adconfig": "3"}))
        self.assertNotIn("stagelistversion", first.prefs())
        # Still unset, so a later answer is taken.
        second = self.start_fast("data", json.dumps({"stagelistversion": "2"}))
        self.assertEqual(second.prefs().get("stagelistversion"), 2)

    def test_the_request_goes_to_the_sdk_once(self):
        s = self.start_fast("data", "non")
        fetches = [c for c in s.sdk_calls() if c["call"] == "FetchABConfig"]
        self.assertEqual(len(fetches), 1)
        # The log-in event is the first analytics event, sent once the answer is in.
        events = [c for c in s.sdk_calls() if c["call"] == "SendEvent"]
        self.assertTrue(events, "no analytics event was sent")
        self.assertEqual(events[0]["event"], "gt_log_in")
        self.assertEqual(events[0]["frame"], s.log.first(su.AB_ANSWER))
        self.assertEqual([e["event"] for e in events].count("gt_log_in"), 1)



class LoadingScreen(StartupCase):
    """What the loading screen shows once the SDK has answered."""

    def tips(self, name):
        with open(os.path.join(harness.ASSETS, "resources", "language", name + ".csv"), encoding="utf-8") as f:
            return [line.split(",", 1)[1] for line in f.read().splitlines()[1:] if line]

    def test_caption_tip_and_bar(self):
        def shown(data, language):
            return self.start(data=data, ab_delay=0.2, realtime=False, until_scene=None, wait=1.8,
                              settings_extra={"language": language})

        zh, en = run_parallel([lambda: shown("zh", "zh-CN"), lambda: shown("en", "en-US")])
        for s, tips in ((zh, self.tips("tipsScn")), (en, self.tips("tipsEn"))):
            self.assertEqual(s.scene(), 1)
            self.assertEqual(s.text_of("Canvas/LoadingLocal"), "加载中")  # the caption is Chinese always
            self.assertIn(s.text_of("Canvas/Tips"), tips)
            self.assertEqual(s.text_of("Canvas/Bar/Percent"), "100%")
            fill = [o["fill"] for o in s.dump["objects"] if o["path"] == "Canvas/Bar/Fill"]
            self.assertEqual(fill, [1])


if __name__ == "__main__":
    su.main()
