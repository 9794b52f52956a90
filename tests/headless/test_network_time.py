"""Headless runs wait for the network as a phone does: while the time request is
in flight the frames follow the wall clock, so a local reply lands a few frames
after the request, before the loading screen's 5 s fallback, and the server
day's log-in counters move (runs without --realtime)."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startup"))

import startup_util as su  # noqa: E402
from startup_util import StartupCase, TimeServer, first_frame_after  # noqa: E402


class NetworkPacing(StartupCase):
    def test_consecutive_server_days_move_the_login_counters(self):
        body = self.path("now.txt")
        days = [("2026-02-27 08:00:00", "2026-02-27 00:00:00", (0, 0)),
                ("2026-02-28 07:00:00", "2026-02-28 00:00:00", (1, 2)),
                ("2026-03-01 23:59:59", "2026-03-01 00:00:00", (2, 3))]
        with TimeServer("--body-file", body) as server:
            for reply, day, counts in days:
                with self.subTest(reply=reply):
                    with open(body, "w", encoding="utf-8") as f:
                        f.write(reply)
                    s = self.start(server=server.url, realtime=False)
                    self.assertEqual(s.scene(), 2)
                    request = s.log.first(su.AB_ANSWER)  # the time request goes out in this frame
                    answered = s.log.first(su.REPLY + reply)
                    self.assertIsNotNone(answered, "the reply was not processed")
                    self.assertLess(answered, s.log.first(su.GATE), "the reply came after the gate")
                    self.assertLess(answered - request, 60, "a local reply takes frames, not seconds")
                    prefs = s.prefs()
                    self.assertEqual((prefs.get("continuousLoginDays", 0), prefs.get("loginDays", 0)), counts)
                    self.assertEqual(prefs["lastLoginTime"], day)

    def test_an_endpoint_that_never_answers_opens_the_game_after_five_seconds(self):
        with TimeServer("--never") as server:
            began = time.monotonic()
            s = self.start(server=server.url, realtime=False, wait=20)
            took = time.monotonic() - began
        self.assertEqual(s.scene(), 2)
        self.assertGateAt(s, first_frame_after(s.log.first(su.AB_ANSWER), 5.0))
        self.assertFalse(s.log.has(su.REPLY))
        # Five seconds of game time in flight are five seconds of wall time.
        self.assertGreater(took, 4.5)

    def test_nothing_in_flight_runs_as_fast_as_the_cpu_allows(self):
        # No time_server: the request fails on the next frame, and the 5 s gate
        # and two more seconds of game time take far less wall time.
        began = time.monotonic()
        s = self.start(realtime=False, then_wait=2)
        self.assertEqual(s.scene(), 2)
        self.assertLess(time.monotonic() - began, 4.0)


if __name__ == "__main__":
    su.main()
