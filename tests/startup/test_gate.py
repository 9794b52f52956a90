"""The start-up gate's timing: condition A (1 s after the initialisation, the bar
full, one reply processed) and condition B (5 s after the time request).

The frames come from the log: the SDK's answer starts the initialisation and
the time request in frame I; a reply is processed after the Update of frame R,
so the gate (checked in Update) sees it from frame R + 1 on. These runs are
paced to the wall clock so that the server's delay is a delay in game time too;
the checks themselves are exact frame numbers.
"""
import json
import os

import startup_util as su
from startup_util import StartupCase, TimeServer, first_frame_after, run_parallel

REPLY = "2026-12-25 10:00:00"


class Gate(StartupCase):
    def start_with(self, data, *server_args, realtime=True, assets=None):
        with TimeServer("--body", REPLY, *server_args) as server:
            return self.start(data=data, server=server.url, realtime=realtime, assets=assets)

    def frames(self, s):
        init = s.log.first(su.AB_ANSWER)
        self.assertIsNotNone(init, "no A/B answer")
        return init, first_frame_after(init, 1.0), first_frame_after(init, 5.0)

    def test_reply_before_and_after_one_second(self):
        early, late = run_parallel([lambda: self.start_with("early", "--delay", "0.4"),
                                    lambda: self.start_with("late", "--delay", "1.2")])
        for s in (early, late):
            self.assertEqual(s.scene(), 2)
            init, after_1s, after_5s = self.frames(s)
            reply = s.log.first(su.REPLY)
            self.assertIsNotNone(reply)
            self.assertGateAt(s, min(max(reply + 1, after_1s), after_5s))
        # Which side of the 1 s mark each reply fell on depends on the machine
        # keeping up with the wall clock; the gate's frame above holds either way.
        init, after_1s, _ = self.frames(early)
        if early.log.first(su.REPLY) + 1 >= after_1s:
            self.skipTest("the 0.4 s reply was processed after 1 s of game time")
        init, after_1s, _ = self.frames(late)
        if late.log.first(su.REPLY) + 1 <= after_1s:
            self.skipTest("the 1.2 s reply was processed within 1 s of game time")

    def test_failing_endpoint_and_missing_bar_wait_five_seconds(self):
        def no_bar(folder):
            path = os.path.join(folder, "scenes", "Loading.json")
            with open(path, encoding="utf-8") as f:
                scene = json.load(f)
            for o in scene["objects"]:
                for child in o.get("children", []):
                    for c in child.get("components", []):
                        if c["type"] == "Loading":
                            del c["SliderValue"]
            with open(path, "w", encoding="utf-8") as f:
                json.dump(scene, f, ensure_ascii=False)

        bare = self.assets_variant("nobar-assets", no_bar)
        failing, unbarred, unset = run_parallel([
            lambda: self.start_with("failing", "--status", "500", "--delay", "0.3"),
            lambda: self.start_with("nobar", "--delay", "0.2", assets=bare),
            # No time_server: the request fails on the next frame.
            lambda: self.start(data="unset", realtime=False),
        ])
        for s in (failing, unbarred, unset):
            _, _, after_5s = self.frames(s)
            self.assertGateAt(s, after_5s)
            self.assertEqual(s.scene(), 2)
        self.assertTrue(failing.log.has(su.REPLY_FAILED))
        self.assertFalse(failing.log.has(su.REPLY))
        self.assertNotIn("loginTime", failing.prefs())
        self.assertTrue(unset.log.has(su.REPLY_FAILED))
        # A good reply while the bar is not full is processed, but only B opens the scene.
        self.assertIsNotNone(unbarred.log.first(su.REPLY))
        self.assertEqual(unbarred.prefs().get("loginTime"), REPLY)

    def test_one_request_to_the_time_endpoint(self):
        seen = self.path("requests.txt")
        with TimeServer("--body", REPLY, "--requests", seen) as server:
            s = self.start(data="data", server=server.url)
        self.assertEqual(s.scene(), 2)
        self.assertTrue(s.log.has(su.REPLY + REPLY), "the reply was processed before the gate")
        with open(seen, encoding="utf-8") as f:
            self.assertEqual(f.read().splitlines(), ["GET /time.php"])
        self.assertEqual(s.prefs().get("loginTime"), REPLY)

    def test_no_gate_before_the_sdk_answers(self):
        with TimeServer("--body", REPLY) as server:
            s = self.start(data="data", server=server.url, ab_delay=8, realtime=False)
        init = s.log.first(su.AB_ANSWER)
        self.assertGreater(init, 8 * 60)
        self.assertGreater(s.log.first(su.GATE), init)


if __name__ == "__main__":
    su.main()
