"""The day change in the real game, headless, on the device clock (--now).

When the start-up gate opens the game scene, and when the application comes
back from a pause, the daily task counters and claims and the four mode play
counts start afresh on a new device day, and only then.
"""
import os
import sqlite3
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402

DAILY_KEYS = ["dayShootObs", "dayThroughLevel", "dayLookAd", "dayCostStone", "daySpecialModePlayTime",
              "dayRelive", "dayOneGet", "dayTwoGet", "dayThreeGet", "dayFourGet", "dayFiveGet", "daySixGet"]
PLAY_COUNT_KEYS = ["endlessPlayTimes", "superPlayTimes", "endlessAddTimes", "superAddTimes"]
DAY_KEY = "localLastLoginTime"

TO_GAME_SCENE = "wait-scene 2 30\nwait 1\nquit\n"


class DayChange(harness.HeadlessCase):
    def start(self, now, script=TO_GAME_SCENE):
        """One launch of the game that opens the game scene, on the device time `now`."""
        path = self.write("script-%d.txt" % len(os.listdir(self.tmp)), script)
        return self.run_ok("--now", now, "--script", path, "--seed", "3")

    def db(self):
        return sqlite3.connect(os.path.join(self.path("data"), "prefs.db"))

    def values(self):
        with self.db() as c:
            rows = dict(c.execute("SELECT key, value FROM prefs"))
        return {k: rows.get(k) for k in DAILY_KEYS + PLAY_COUNT_KEYS + [DAY_KEY]}

    def seed_yesterday(self, day):
        """The save of a player who played on `day`: counters, claims and play counts in use."""
        with self.db() as c:
            for i, key in enumerate(DAILY_KEYS + PLAY_COUNT_KEYS):
                c.execute("INSERT OR REPLACE INTO prefs VALUES (?, 'int', ?)", (key, i % 3 + 1))
            c.execute("INSERT OR REPLACE INTO prefs VALUES (?, 'text', ?)", (DAY_KEY, day))

    def assertReset(self, day):
        v = self.values()
        self.assertEqual(v[DAY_KEY], day)
        for key in DAILY_KEYS + PLAY_COUNT_KEYS:
            self.assertEqual(v[key], 0, key)

    def assertKept(self, day):
        v = self.values()
        self.assertEqual(v[DAY_KEY], day)
        for i, key in enumerate(DAILY_KEYS + PLAY_COUNT_KEYS):
            self.assertEqual(v[key], i % 3 + 1, key)

    def new_day_lines(self):
        with open(os.path.join(self.path("data"), "game.log"), encoding="utf-8") as f:
            return [l for l in f if "new day" in l]

    def test_first_start_stores_the_day(self):
        self.start("2026-12-25 10:00:00")
        self.assertReset("2026-12-25 00:00:00")

    def test_second_start_same_day_keeps_the_values_next_day_resets(self):
        self.start("2026-12-25 08:00:00")
        self.seed_yesterday("2026-12-25 00:00:00")
        self.start("2026-12-25 21:30:00")
        self.assertKept("2026-12-25 00:00:00")
        self.start("2026-12-26 07:15:00")
        self.assertReset("2026-12-26 00:00:00")
        self.assertEqual(len(self.new_day_lines()), 2)

    def test_resume_after_midnight_resets(self):
        self.start("2026-12-25 08:00:00")
        self.seed_yesterday("2026-12-25 00:00:00")
        # Without a pause the run ends before midnight: nothing changes.
        self.start("2026-12-25 23:57:00", "wait-scene 2 30\nwait 60\nquit\n")
        self.assertKept("2026-12-25 00:00:00")
        # Two minutes in the background across midnight, then back.
        self.start("2026-12-25 23:58:30", "wait-scene 2 30\npause\nwait 120\nresume\nwait 1\nquit\n")
        self.assertReset("2026-12-26 00:00:00")


if __name__ == "__main__":
    harness.main()
