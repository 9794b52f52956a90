"""Start-up killed (SIGKILL) at random moments, again and again on one data
folder, while the server's day moves on: after every kill the store is intact
and its log-in dates are those of a whole processed reply or of none, and the
next complete start opens the game scene with consistent dates."""
import datetime
import os
import random
import signal
import subprocess
import time

import startup_util as su
from startup_util import StartupCase, TimeServer, harness, read_prefs

KILLS = 36
DATE_KEYS = ("userRegisterTime", "lastSignInTime", "lastLoginTime", "continuousLoginDays", "loginDays")


def day_text(day):
    return day.strftime("%Y-%m-%d") + " 00:00:00"


class KillLoop(StartupCase):
    def expected_after(self, before, day):
        """The login values after a processed reply on `day`, from those before it."""
        after = dict(before)
        today = day_text(day)
        if "userRegisterTime" not in before:
            after.update(userRegisterTime=today, lastSignInTime=today, lastLoginTime=today)
        last = datetime.datetime.strptime(after["lastLoginTime"], "%Y-%m-%d %H:%M:%S").date()
        d = (day - last).days
        if d >= 1:
            after["continuousLoginDays"] = after.get("continuousLoginDays", 0) + 1 if d == 1 else 1
            after["lastLoginTime"] = today
        reg = datetime.datetime.strptime(after["userRegisterTime"], "%Y-%m-%d %H:%M:%S").date()
        if (day - reg).days + 1 > 1:
            after["loginDays"] = (day - reg).days + 1
        return after

    def login_values(self, prefs):
        return {k: prefs[k] for k in DATE_KEYS if k in prefs}

    def check_store(self, data_dir, before, day, where):
        if not os.path.exists(os.path.join(data_dir, "prefs.db")):
            self.assertEqual(before, {}, where)
            return before
        now = self.login_values(read_prefs(data_dir))  # raises when the file is damaged
        if now == before:
            return now
        self.assertEqual(now, self.expected_after(before, day), where)
        return now

    def test_kills_at_random_moments(self):
        rng = random.Random(20261226)
        data_dir = self.path("data")
        os.makedirs(data_dir)
        body = self.path("now.txt")
        with TimeServer("--body-file", body) as server:
            settings = self.settings(server=server.url, ab_delay=0.2)
            cmd = [harness.GAME, "--headless", "--data-dir", data_dir, "--assets", harness.ASSETS,
                   "--settings", settings, "--seconds", "30", "--log-level", "warn"]
            day = datetime.date(2026, 12, 30)  # across a year end
            values = {}
            for i in range(KILLS):
                day += datetime.timedelta(days=rng.choice([0, 1, 1, 2]))
                with open(body, "w", encoding="utf-8") as f:
                    f.write(day_text(day)[:10] + " 12:00:00")
                proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(rng.uniform(0.0, 0.15))
                proc.send_signal(signal.SIGKILL)
                proc.wait()
                values = self.check_store(data_dir, values, day, "after kill %d on %s" % (i, day))

            # Every start that follows opens the game scene, with the dates of its day.
            for extra in (0, 1):
                day += datetime.timedelta(days=extra)
                with open(body, "w", encoding="utf-8") as f:
                    f.write(day_text(day)[:10] + " 12:00:00")
                s = self.start(data="data", server=server.url, ab_delay=0.2)
                self.assertEqual(s.scene(), 2)
                self.assertTrue(s.log.has(su.REPLY))
                now = self.login_values(s.prefs())
                self.assertEqual(now, self.expected_after(values, day))
                self.assertEqual(now["lastLoginTime"], day_text(day))
                values = now


if __name__ == "__main__":
    su.main()
