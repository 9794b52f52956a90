"""The merge board driven through the executable: drags between slot centres
found in a dump, quick buys through the real button, and what prefs.db and
sdk.jsonl hold afterwards."""
import merge_util as mu
from merge_util import BoardCase, guide_done, read_prefs, slot_codes, sdk_events

SECOND_IDS = None


class Drags(BoardCase):
    def test_a_merge_to_a_new_highest_level(self):
        s = self.slots()["slot"]
        run, _, _ = self.board_run([self.drag(s[1], s[2])], *guide_done(3, {1: 3, 2: 3}))
        prefs = read_prefs(run.data_dir)
        second_id = mu.ammo_second_ids(mu.harness.ASSETS)[3]
        self.assertEqual(prefs["MergePosObj1"], 0)
        self.assertEqual(prefs["MergePosObj2"], 4)
        self.assertEqual(prefs["MergeMaxLevel"], 4)
        self.assertEqual(prefs["MergePosObj0"], 0)  # the lowest locked slot opened
        self.assertEqual(prefs["ammoState%d" % second_id], 1)
        self.assertEqual(sdk_events(run.data_dir, "merge_skin"), [{"skin_lev": "3", "aflev": "4"}])

    def test_drops_that_change_nothing(self):
        lay = self.slots()
        s = lay["slot"]
        cases = [
            ("onto a locked slot, a box, its own slot", 3, {1: 3, 5: -1002, 6: -10002},
             [self.drag(s[1], s[0]), self.drag(s[1], s[5]), self.drag(s[1], s[6]),
              self.drag(s[1], (s[1][0] + 40, s[1][1] - 30))]),
            ("move, swap and recycle at M = 1", 1, {1: 1, 2: 2},
             [self.drag(s[1], s[5]), self.drag(s[1], s[2]), self.drag(s[2], lay["recycle"])]),
        ]
        for name, m, slots, steps in cases:
            with self.subTest(name):
                ints, texts = guide_done(m, slots)
                run, _, _ = self.board_run(steps, ints, texts, data="nothing-%d" % m)
                prefs = read_prefs(run.data_dir)
                self.assertEqual(slot_codes(prefs), slot_codes(ints))
                self.assertEqual(prefs.get("MergeMaxLevel"), m)
                self.assertNotIn("coinsAmountMerge", prefs)
                self.assertEqual(sdk_events(run.data_dir, "merge_skin"), [])


class QuickBuy(BoardCase):
    def tap_and_dump(self, n):
        steps = []
        for i in range(n):
            steps += ["dump before%d" % i, "tap BtnQuickBuy"]
        return steps, ["before%d" % i for i in range(n)]

    def test_each_buy_takes_the_price_its_label_shows(self):
        steps, dumps = self.tap_and_dump(3)
        run, end, named = self.board_run(steps, *guide_done(3), dumps=dumps)
        labels = [mu.text_of(named[d], mu.QUICK_COST) for d in dumps]
        self.assertEqual(labels, ["100", "100", "132"])
        prefs = read_prefs(run.data_dir)
        self.assertEqual(prefs["coinsAmountMerge"], str(2000 - 332))
        self.assertEqual(prefs["MergeBuyTimes1"], 3)
        self.assertEqual(sum(1 for c in slot_codes(prefs) if c == 1), 3)
        spent = sdk_events(run.data_dir, "gt_cost_coins")
        self.assertEqual([e["coin_num"] for e in spent], labels)
        self.assertEqual([e["coin_left"] for e in spent], ["1900", "1800", "1668"])
        self.assertEqual({e["method"] for e in spent}, {"商店快捷购买"})
        self.assertEqual(mu.text_of(end, mu.QUICK_COST), "132")

    def test_balances(self):
        full = {s: 2 for s in range(12)}
        cases = [
            ("equal coins leave 0", guide_done(3, coins="100"), "0", 1),
            ("a 30-digit balance is spent exactly", guide_done(3, coins="9" * 30), "9" * 27 + "899", 1),
            ("a full board stores nothing", guide_done(3, full), None, 0),
            ("short coins store nothing", guide_done(3, coins="99"), "99", 0),
        ]
        for i, (name, (ints, texts), coins, bought) in enumerate(cases):
            with self.subTest(name):
                run, _, _ = self.board_run(["tap BtnQuickBuy"], ints, texts, data="balance%d" % i)
                prefs = read_prefs(run.data_dir)
                self.assertEqual(prefs.get("coinsAmountMerge"), coins)
                self.assertEqual(prefs.get("MergeBuyTimes1", 0), bought)
                self.assertEqual(len(sdk_events(run.data_dir, "gt_cost_coins")), bought)
                if not bought:
                    self.assertEqual(slot_codes(prefs), slot_codes(ints))


if __name__ == "__main__":
    mu.main()
