"""Start-up against a silent or confused SDK, odd time replies and a broken table."""
import glob
import json
import os

import startup_util as su
from startup_util import StartupCase, TimeServer, first_frame_after, run_parallel

REPLY = "2026-12-25 10:00:00"
NO_ANSWER = "no answer from the SDK after 10 s"


class SilentSdk(StartupCase):
    def fetch_frame(self, s):
        fetches = [c["frame"] for c in s.sdk_calls() if c["call"] == "FetchABConfig"]
        self.assertEqual(len(fetches), 1)
        return fetches[0]

    def test_no_answer_goes_on_after_ten_seconds_and_a_late_answer_is_ignored(self):
        with TimeServer("--body", REPLY) as server:
            silent, late, absent = run_parallel([
                lambda: self.start(data="silent", ab=None, server=server.url, realtime=False),
                lambda: self.start(data="late", ab=json.dumps({"stagelistversion": "1"}), ab_delay=12,
                                   server=server.url, realtime=False, then_wait=4),
                lambda: self.start(data="absent", available=False, server=server.url, realtime=False),
            ])
        for s in (silent, late):
            self.assertEqual(s.log.first(NO_ANSWER), first_frame_after(self.fetch_frame(s), 10.0))
        self.assertTrue(absent.log.has(NO_ANSWER))
        for s in (silent, late, absent):
            self.assertEqual(s.scene(), 2)
            self.assertEqual(s.log.texts(su.AB_ANSWER), [su.AB_ANSWER + "non"])
            p = s.prefs()
            self.assertNotIn("isGetABConfig", p)
            self.assertNotIn("stagelistversion", p)
        self.assertTrue(late.log.has("ABConfigFetched: a later answer is ignored"))


class BadAnswers(StartupCase):
    def test_answers_that_are_no_configuration(self):
        answers = ["[1, 2]", '{"stagelistversion": 1}', "garbage", '"non"', "", '{"a": "1"'] 
        with TimeServer("--body", REPLY) as server:
            runs = run_parallel([
                (lambda i=i, a=a: self.start(data="d%d" % i, ab=a, server=server.url, realtime=False))
                for i, a in enumerate(answers)])
        for answer, s in zip(answers, runs):
            with self.subTest(answer=answer):
                self.assertEqual(s.scene(), 2)
                self.assertTrue(s.log.has("neither \"non\" nor a JSON object of texts"))
                p = s.prefs()
                self.assertNotIn("isGetABConfig", p)
                self.assertNotIn("stagelistversion", p)

    def test_versions_that_are_not_decimal_integers(self):
        bad = {"stagelistversion": "abc", "endlesslistversion": "4294967297", "adconfig": "2147483648"}
        spaced = {"stagelistversion": " 2 ", "endlesslistversion": "-1", "adconfig": "0x10"}
        with TimeServer("--body", REPLY) as server:
            b, s = run_parallel([
                lambda: self.start(data="bad", ab=json.dumps(bad), server=server.url, realtime=False),
                lambda: self.start(data="spaced", ab=json.dumps(spaced), server=server.url, realtime=False)])
        self.assertEqual(b.scene(), 2)
        p = b.prefs()
        self.assertNotIn("stagelistversion", p)
        self.assertNotIn("endlesslistversion", p)
        self.assertEqual(p.get("isGetABConfig"), 1)
        self.assertEqual(len(b.log.texts("is not a decimal integer")), 3)
        p = s.prefs()
        self.assertEqual(p.get("stagelistversion"), 2)
        self.assertEqual(p.get("endlesslistversion"), -1)  # taken, and stored as it came
        self.assertEqual(len(s.log.texts("is not a decimal integer")), 1)


class OddReplies(StartupCase):
    def test_replies_that_are_not_dates_count_as_empty(self):
        bodies = ["2026-12", "hello world, it is late", "2026-02-30 10:00:00", "2026-12-25T10:00:00", "   "]

        def one(i, body):
            with TimeServer("--body", body) as server:
                return self.start(data="r%d" % i, server=server.url)

        runs = run_parallel([(lambda i=i, b=b: one(i, b)) for i, b in enumerate(bodies)])
        for body, s in zip(bodies, runs):
            with self.subTest(body=body):
                init = s.log.first(su.AB_ANSWER)
                reply = s.log.first(su.REPLY)
                self.assertIsNotNone(reply)
                # Processed like an empty reply: it counts for condition A.
                self.assertGateAt(s, max(reply + 1, first_frame_after(init, 1.0)))
                p = s.prefs()
                for key in ("loginTime", "userRegisterTime", "lastLoginTime", "lastSignInTime"):
                    self.assertNotIn(key, p)
        self.assertTrue(runs[-1].log.has("服务器数据为空"))

    def test_reply_with_a_line_end(self):
        with TimeServer("--body", REPLY + "\r\n") as server:
            s = self.start(data="data", server=server.url)
        self.assertEqual(s.prefs().get("loginTime"), REPLY)


class BrokenTable(StartupCase):
    def test_data_error_on_the_loading_screen(self):
        def break_a_table(folder):
            files = sorted(glob.glob(os.path.join(folder, "resources", "data", "AmmoList.*")))
            self.assertTrue(files, "no weapon table in the assets")
            with open(files[0], "a", encoding="utf-8") as f:
                f.write("\n99,99,坏,坏,not-a-number,0.2,1,1,1\n")

        broken = self.assets_variant("broken-assets", break_a_table)
        with TimeServer("--body", REPLY) as server:
            s = self.start(data="data", server=server.url, until_scene=None, wait=8, realtime=False,
                           assets=broken)
        self.assertEqual(s.scene(), 1)
        self.assertFalse(s.log.has(su.GATE))
        self.assertEqual(s.text_of("Canvas/LoadingLocal"), su.DATA_ERROR_TEXT)
        self.assertTrue(s.log.has("data/AmmoList"))
        # Start-up stopped before the time request.
        self.assertFalse(s.log.has(su.REPLY))


if __name__ == "__main__":
    su.main()
