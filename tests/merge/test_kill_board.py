"""The merge board killed (SIGKILL) at random moments, again and again on one
data folder: while a script merges, swaps and moves, and while it buys.
After every kill prefs.db is intact, each drag is whole or not begun (the sum
of 2^(L - 1) over the weapons never changes), and each quick buy stored its
coins, its count and its weapon together or not at all."""
import os
import random
import signal
import struct
import subprocess
import time

import merge_util as mu
from merge_util import BoardCase, TimeServer, guide_done, read_prefs, slot_codes, weapon_value, write_prefs

KILLS = 24


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def price(bought):
    """The level-1 price after `bought` purchases (firstCost 100, costRate 1.15):
    1.15^n in single precision, to two decimals, halves to even."""
    return round(f32(f32(1.15) ** bought) * 100.0)


class KillLoop(BoardCase):
    def launches(self, data, script_steps, server, check, rng):
        """Starts the game on `data` again and again, killing it at a random moment of its run."""
        lines = ["wait-scene 2 20", "frames 3"] + script_steps + ["quit"]
        script = self.write(data + "-kill.txt", "\n".join(lines) + "\n")
        cmd = [mu.harness.GAME, "--headless", "--data-dir", self.path(data), "--assets", mu.harness.ASSETS,
               "--settings", self.settings(server), "--script", script, "--log-level", "warn"]
        t0 = time.monotonic()
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        whole = time.monotonic() - t0
        check("after a whole run")
        for i in range(KILLS):
            proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.05, whole))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            check("after kill %d" % i)

    def test_drags_are_whole_or_not_begun(self):
        rng = random.Random(20261227)
        s = self.slots()["slot"]
        slots = {0: 1, 1: 1, 2: 2, 3: 2, 4: 1, 5: 3, 6: 1, 7: 0, 8: 2, 9: 0, 10: 1, 11: 0}
        ints, texts = guide_done(2, slots)
        write_prefs(self.path("drags"), ints, texts)
        value = weapon_value(slot_codes(ints))
        steps = []
        for a, b in [(0, 1), (2, 3), (4, 7), (5, 9), (6, 10), (1, 8), (3, 11), (8, 2), (7, 0), (10, 4)] * 2:
            steps.append(self.drag(s[a], s[b], 0.1))

        def check(where):
            prefs = read_prefs(self.path("drags"))
            self.assertEqual(weapon_value(slot_codes(prefs)), value, where)

        with TimeServer() as server:
            self.launches("drags", steps, server.url, check, rng)

    def test_a_quick_buy_stores_coins_and_weapon_together(self):
        rng = random.Random(20261228)
        ints, texts = guide_done(2, coins="5000")
        write_prefs(self.path("buys"), ints, texts)
        s = self.slots()["slot"]
        # Buys, and merges that make room for more (level 1 stays the quick-buy level below M 3).
        steps = ["tap BtnQuickBuy"] * 4 + [self.drag(s[1], s[2], 0.1), self.drag(s[5], s[6], 0.1)] + \
                ["tap BtnQuickBuy"] * 2
        state = {"bought": 0, "coins": 5000}

        def check(where):
            prefs = read_prefs(self.path("buys"))
            bought = prefs.get("MergeBuyTimes1", 0)
            coins = int(prefs.get("coinsAmountMerge", "5000"))
            # Every purchase adds one level-1 weapon; merges keep the sum.
            self.assertEqual(weapon_value(slot_codes(prefs)), bought, where)
            # A launch chooses the price at its opening and again after every
            # second buy: the coins paid follow from the purchases made.
            first = state["bought"]
            paid = sum(price(first + 2 * (j // 2)) for j in range(bought - first))
            self.assertEqual(state["coins"] - coins, paid, where)
            state.update(bought=bought, coins=coins)

        with TimeServer() as server:
            self.launches("buys", steps, server.url, check, rng)
        self.assertGreater(state["bought"], 4)


if __name__ == "__main__":
    mu.main()
