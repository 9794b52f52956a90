"""The log-in dates and counts that the server's time sets, over several
start-ups on one data folder, with the device clock set to other days."""
import os

import startup_util as su
from startup_util import StartupCase, TimeServer, run_parallel


class LoginDates(StartupCase):
    def days(self, data, replies):
        """Start-ups on `data`, one per (reply, --now) pair; the prefs after each."""
        body = self.path(data + "-now.txt")
        seen = []
        with TimeServer("--body-file", body) as server:
            for reply, now in replies:
                with open(body, "w", encoding="utf-8") as f:
                    f.write(reply)
                s = self.start(data=data, server=server.url, extra=("--now", now))
                self.assertEqual(s.scene(), 2)
                self.assertTrue(s.log.has(su.REPLY + reply), "reply %s not processed" % reply)
                seen.append(s.prefs())
        return seen

    def counts(self, prefs):
        return prefs.get("continuousLoginDays", 0), prefs.get("loginDays", 0)

    def test_days_in_a_row_a_gap_and_the_calendar(self):
        first_day = [
            ("2026-02-27 08:00:00", "2030-06-01 12:00:00"),
            ("2026-02-27 21:30:00", "2026-02-20 12:00:00"),  # the same server day
            ("2026-02-28 07:00:00", "2026-02-27 07:00:00"),  # the next day
            ("2026-03-01 23:59:59", "2026-03-01 23:59:59"),  # the day after (month end)
            ("2026-03-04 00:00:00", "2026-03-09 00:00:00"),  # three days later
        ]
        year_end = [
            ("2027-12-31 23:59:59", "2027-12-31 23:59:59"),
            ("2028-01-01 00:00:01", "2020-01-01 00:00:00"),  # next day across the year end
            ("2028-02-29 12:00:00", "2028-02-29 12:00:00"),  # 29 February of a leap year
            ("2028-03-01 00:00:00", "2028-03-01 00:00:00"),  # and the day after it
        ]
        a, b = run_parallel([lambda: self.days("a", first_day), lambda: self.days("b", year_end)])

        first = a[0]
        for key in ("userRegisterTime", "lastSignInTime", "lastLoginTime"):
            self.assertEqual(first[key], "2026-02-27 00:00:00", key)
        self.assertEqual(first["loginTime"], "2026-02-27 08:00:00")
        self.assertEqual(self.counts(first), (0, 0))
        self.assertEqual(self.counts(a[1]), (0, 0))
        self.assertEqual(a[1]["loginTime"], "2026-02-27 21:30:00")
        self.assertEqual(a[1]["lastLoginTime"], "2026-02-27 00:00:00")
        self.assertEqual(self.counts(a[2]), (1, 2))
        self.assertEqual(self.counts(a[3]), (2, 3))
        self.assertEqual(self.counts(a[4]), (1, 6))
        self.assertEqual(a[4]["lastLoginTime"], "2026-03-04 00:00:00")
        for p in a:  # registration and the sign-in date are written on the first run only
            self.assertEqual(p["userRegisterTime"], "2026-02-27 00:00:00")
            self.assertEqual(p["lastSignInTime"], "2026-02-27 00:00:00")

        self.assertEqual([self.counts(p) for p in b], [(0, 0), (1, 2), (1, 61), (2, 62)])
        self.assertEqual(b[-1]["lastLoginTime"], "2028-03-01 00:00:00")


if __name__ == "__main__":
    su.main()
