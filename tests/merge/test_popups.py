"""The merge board's pop-ups driven through the executable: stored boards,
scripts tapping the real buttons, the SDK stand-in's videos ending as
"reward", "close" or "fail", and what prefs.db, sdk.jsonl and the dumps hold
afterwards."""
import merge_util as mu
from merge_util import BoardCase, guide_done, read_prefs, slot_codes, sdk_events

B = mu.BOARD
NEW = B + "/MergeNewLevel"
DROP = B + "/MergeDrop"
STORE = B + "/MergeStore"
UFO = B + "/MergeUFODrop"
SPEED = B + "/MergeSpeedup"
AUTO = B + "/MergeAuto"
NOCOINS = B + "/MergeNoMoreCoins"
STONES = 20  # a first start's stones


def row(level):
    return STORE + "/CharList/Content/Item%d" % level


def card(name):
    return STORE + "/BuffList/Content/" + name


def ad_stones(assets, level):
    import csv
    import os
    with open(os.path.join(assets, "resources", "data", "MergeBase.csv"), encoding="utf-8") as f:
        rows = list(csv.reader(f))[1:]
    return int(rows[level - 1][10])


def open_board(max_level, slots=None, **prefs):
    """A stored board: guide done, the four middle slots open unless `slots` says otherwise."""
    ints, texts = guide_done(max_level, slots)
    for k, v in prefs.items():
        (texts if isinstance(v, str) else ints)[k] = v
    return ints, texts


class NewLevel(BoardCase):
    def test_collect_and_the_double(self):
        s = self.slots()["slot"]
        guide = ({"UserGuideStep": 2, "MergeMaxLevel": 1, "MergePosObj1": 1, "MergePosObj2": 1}, {})
        lifted = "Canvas/UIMenu/MenuUI/UserGuide"  # the new-user guide lifts the double above its mask
        cases = [
            ("collect at M = 4", open_board(3, {1: 3, 2: 3}), "BtnGet", "reward", 4, 1, False),
            ("the free double at M = 2", guide, "BtnDouble", "reward", 2, 2, False),
            ("the double's video rewarded", open_board(3, {1: 3, 2: 3}), "BtnDouble", "reward", 4, 2, True),
            ("the double's video closed after showing", open_board(3, {1: 3, 2: 3}), "BtnDouble", "close", 4, 2, True),
            ("the double's video failed", open_board(3, {1: 3, 2: 3}), "BtnDouble", "fail", 4, 0, True),
        ]
        for i, (name, (ints, texts), button, video, m, times, ad) in enumerate(cases):
            with self.subTest(name):
                target = "%s/%s" % (lifted if ints is guide[0] else NEW, button)
                run, end, named = self.board_run([self.drag(s[1], s[2]), "dump shown", "tap " + target,
                                                  "frames 10"], ints, texts, data="new%d" % i, dumps=["shown"],
                                                 sdk={"video": video})
                self.assertTrue(mu.active(named["shown"], NEW))
                self.assertEqual(mu.text_of(named["shown"], NEW + "/Box/StoneText"),
                                 "+%d" % ad_stones(mu.harness.ASSETS, m))
                prefs = read_prefs(run.data_dir)
                self.assertEqual(prefs["MergeMaxLevel"], m)
                self.assertEqual(prefs.get("stonesAmountMerge", STONES), STONES + times * ad_stones(mu.harness.ASSETS, m))
                self.assertEqual(mu.active(end, NEW), times == 0)
                requests = sdk_events(run.data_dir, "gt_ad_request")
                if ad:
                    self.assertEqual([(e["ad_position"], e["ad_reason"]) for e in requests],
                                     [("钻石翻倍", "合成获得新角色")])
                    self.assertEqual(len(sdk_events(run.data_dir, "gt_ad_show")), 0 if video == "fail" else 1)
                else:
                    self.assertEqual(requests, [])
                if m == 2:
                    self.assertEqual(prefs["UserGuideStep"], 4)

    def test_automatic_merging_pays_once_without_the_pop_up(self):
        ints, texts = open_board(3, {1: 3, 2: 3})
        run, end, _ = self.board_run(["tap " + B + "/BtnAutoMerge", "tap " + AUTO + "/BtnFreeBuy", "wait 3"],
                                     ints, texts, data="auto")
        prefs = read_prefs(run.data_dir)
        self.assertEqual(prefs["MergeMaxLevel"], 4)
        self.assertEqual(prefs["stonesAmountMerge"], STONES + ad_stones(mu.harness.ASSETS, 4))
        self.assertFalse(mu.active(end, NEW))


class BigBox(BoardCase):
    def test_collect_and_the_video(self):
        every_slot_open = {i: 0 for i in range(12)}
        cases = [
            ("collect", {5: -1004}, "BtnGet", 1),
            ("the video, three empty slots", {5: -1004}, "BtnDouble", 4),
            ("the video, eleven empty slots", {**every_slot_open, 5: -1004}, "BtnDouble", 5),
        ]
        for i, (name, slots, button, weapons) in enumerate(cases):
            with self.subTest(name):
                ints, texts = open_board(6, slots)
                run, end, _ = self.board_run(["tap " + B + "/MergePositions/MergePos5", "tap %s/%s" % (DROP, button),
                                              "frames 10"], ints, texts, data="box%d" % i)
                codes = slot_codes(read_prefs(run.data_dir))
                self.assertEqual(codes[5], 4)
                self.assertEqual(codes.count(4), weapons)
                self.assertFalse(mu.active(end, DROP))


class Shop(BoardCase):
    def open_shop(self):
        return ["tap " + B + "/BtnStore", "frames 20"]

    def test_rows_charge_what_they_show(self):
        ints, texts = open_board(3, {i: 0 for i in range(12)}, stonesAmountMerge=100)
        steps = self.open_shop()
        for i in range(4):
            steps += ["dump price%d" % i, "tap %s/BtnCoins" % row(1)]
        steps += ["dump stones", "tap %s/BtnStones" % row(2)]
        run, _, named = self.board_run(steps, ints, texts, data="shop", dumps=["price%d" % i for i in range(4)] + ["stones"])
        labels = [mu.text_of(named["price%d" % i], row(1) + "/BtnCoins/Text") for i in range(4)]
        self.assertEqual(labels, ["100", "115", "132", "152"])
        stone_price = mu.text_of(named["stones"], row(2) + "/BtnStones/Text")
        self.assertEqual(stone_price, "20")
        prefs = read_prefs(run.data_dir)
        self.assertEqual(prefs["MergeBuyTimes1"], 4)
        self.assertEqual(prefs["coinsAmountMerge"], str(2000 - 499))
        self.assertEqual(prefs["stonesAmountMerge"], 100 - int(stone_price))
        codes = slot_codes(prefs)
        self.assertEqual((codes.count(1), codes.count(2)), (4, 1))
        spent = sdk_events(run.data_dir, "gt_cost_coins")
        self.assertEqual([(e["coin_type"], e["method"], e["coin_num"]) for e in spent],
                         [("金币", "商店购买", p) for p in labels] + [("钻石", "商店购买", "20")])

    def test_a_full_board_keeps_both_balances(self):
        ints, texts = open_board(3, {i: 2 for i in range(12)}, stonesAmountMerge=100)
        run, end, _ = self.board_run(self.open_shop() + ["tap %s/BtnCoins" % row(1), "tap %s/BtnStones" % row(2)],
                                     ints, texts, data="full")
        prefs = read_prefs(run.data_dir)
        self.assertNotIn("coinsAmountMerge", prefs)
        self.assertEqual(prefs["stonesAmountMerge"], 100)
        self.assertNotIn("MergeBuyTimes1", prefs)
        self.assertEqual(mu.text_of(end, "Canvas/AllUIspecial/Msg/MsgText"), "没有空位了")

    def test_an_income_card(self):
        # A level-5 weapon pays 64 coins a cycle; with the card 70, from the first payout on.
        ints, texts = open_board(5, {1: 5}, stonesAmountMerge=100)
        steps = self.open_shop() + ["tap " + STORE + "/BtnDiscount", "frames 12", "dump cards",
                                    "tap %s/BtnCoins" % card("Income1"), "wait 12"]
        run, end, named = self.board_run(steps, ints, texts, data="card", dumps=["cards"])
        self.assertEqual(mu.text_of(named["cards"], card("Income1") + "/BtnCoins/Text"), "20")
        self.assertFalse(mu.active(named["cards"], card("Income2") + "/BtnCoins"))
        prefs = read_prefs(run.data_dir)
        self.assertEqual(prefs["stonesAmountMerge"], 80)
        self.assertEqual(prefs["MergeBuffIncomeLevel"], 1)
        self.assertNotIn(card("Income1"), [o["path"] for o in end["objects"]])
        self.assertTrue(mu.active(end, card("Income2") + "/BtnCoins"))
        self.assertEqual(mu.text_of(end, card("Income2") + "/BtnCoins/Text"), "40")
        self.assertEqual(mu.text_of(end, B + "/BuffIncomeText"), "收益110%")
        earned = int(prefs["coinsAmountMerge"]) - 2000
        self.assertGreater(earned, 0)
        self.assertEqual(earned % 70, 0, earned)


class Airdrop(BoardCase):
    def test_it_flies_at_45_seconds_then_every_60(self):
        ints, texts = open_board(5)
        steps = ["wait 44", "dump a", "wait 2", "dump b", "tap " + B + "/UFO", "dump c", "tap " + UFO + "/BtnClose",
                 "wait 58", "dump d", "wait 2", "dump e"]
        _, _, n = self.board_run(steps, ints, texts, data="fly", dumps=list("abcde"))
        self.assertEqual([mu.active(n[k], B + "/UFO") for k in "abcde"], [False, True, False, False, True])
        self.assertTrue(mu.active(n["c"], UFO))

    def test_the_two_offers(self):
        """The draw is the game's random: seeds are tried until both offers were seen."""
        seen = {}
        for seed in range(1, 30):
            if len(seen) == 2:
                break
            ints, texts = open_board(5, stonesAmountMerge=40)
            steps = ["wait 46", "dump before", "tap " + B + "/UFO", "dump offer", "tap " + UFO + "/BtnBuy", "frames 2",
                     "dump after", "wait 61", "dump over"]
            run, _, n = self.board_run(steps, ints, texts, data="offer%d" % seed,
                                       dumps=["before", "offer", "after", "over"], args=["--seed", seed])
            rate = mu.text_of(n["offer"], UFO + "/Box/RateText")
            kind = "income" if rate.startswith("x") else "discount"
            if kind in seen:
                continue
            seen[kind] = seed
            prefs = read_prefs(run.data_dir)
            with self.subTest(kind):
                self.assertEqual(prefs["stonesAmountMerge"], 20)
                spent = sdk_events(run.data_dir, "gt_cost_coins")
                self.assertEqual([e["method"] for e in spent], ["60秒5倍收益空投" if kind == "income" else "七折空投"])
                if kind == "income":
                    self.assertEqual(rate, "x2")
                    self.assertEqual(mu.text_of(n["after"], B + "/BuffIncomeText"), "收益200%")
                    self.assertTrue(mu.active(n["after"], B + "/IncomeSpeedUpText"))
                    self.assertEqual(mu.text_of(n["over"], B + "/BuffIncomeText"), "收益100%")
                else:
                    self.assertEqual(rate, "折扣\n30%")
                    before = int(mu.text_of(n["before"], mu.QUICK_COST))
                    self.assertEqual(int(mu.text_of(n["after"], mu.QUICK_COST)), before * 70 // 100)
                    self.assertEqual(mu.text_of(n["after"], B + "/BuffDiscountText"), "折扣70%")
                    self.assertEqual(int(mu.text_of(n["over"], mu.QUICK_COST)), before)
        self.assertEqual(sorted(seen), ["discount", "income"])


class Speedup(BoardCase):
    def test_stones_buy_the_offer_in_force(self):
        ints, texts = open_board(3, stonesAmountMerge=100)
        steps = ["tap " + B + "/BtnSpeedUp", "dump normal", "tap " + SPEED + "/BtnBuy", "frames 2", "dump bought",
                 "wait 121", "tap " + B + "/BtnSpeedUp", "wait 118", "dump open", "wait 4", "dump extra",
                 "tap " + SPEED + "/BtnBuy"]
        run, _, n = self.board_run(steps, ints, texts, data="speed", dumps=["normal", "bought", "open", "extra"])
        self.assertEqual(mu.text_of(n["normal"], SPEED + "/Box/RateText"), "x2")
        self.assertEqual(mu.text_of(n["normal"], SPEED + "/BtnBuy/Text"), "30")
        self.assertEqual(mu.text_of(n["bought"], B + "/BtnSpeedUp/SpeedUpText"), "02:00")
        self.assertEqual(mu.text_of(n["bought"], B + "/BuffSpeedUpText"), "加速200%")
        # The limited offer comes 120 s after the speed-up ended, the open pop-up switching in place.
        self.assertEqual(mu.text_of(n["open"], SPEED + "/Box/RateText"), "x2")
        self.assertEqual(mu.text_of(n["extra"], SPEED + "/Box/RateText"), "x5")
        self.assertEqual(mu.text_of(n["extra"], SPEED + "/BtnBuy/Text"), "50")
        self.assertTrue(mu.active(n["extra"], SPEED + "/Box/Particle"))
        prefs = read_prefs(run.data_dir)
        self.assertEqual(prefs["stonesAmountMerge"], 100 - 30 - 50)
        self.assertEqual([e["coin_num"] for e in sdk_events(run.data_dir, "gt_cost_coins")], ["30", "50"])

    def test_two_auto_merge_videos(self):
        ints, texts = open_board(3, {1: 2, 2: 2, 5: -10002, 6: 0})
        steps = ["tap " + B + "/BtnAutoMerge", "tap " + AUTO + "/BtnFreeBuy", "frames 5",
                 "tap " + B + "/BtnAutoMerge", "tap " + AUTO + "/BtnFreeBuy", "frames 5", "dump bought", "wait 3"]
        run, _, n = self.board_run(steps, ints, texts, data="auto2", dumps=["bought"])
        self.assertIn(mu.text_of(n["bought"], B + "/BtnAutoMerge/AutoMergeTimeText"), ("10:00", "09:59"))
        codes = slot_codes(read_prefs(run.data_dir))
        self.assertEqual(codes.count(3), 1)  # the pair merged
        self.assertNotIn(-10002, codes)       # the small box opened
        prefs = read_prefs(run.data_dir)
        self.assertGreaterEqual(prefs.get("MergeBuyTimes1", 0), 1)  # and a quick buy
        self.assertEqual([e["ad_position"] for e in sdk_events(run.data_dir, "gt_ad_request")], ["加速收益"] * 2)


class NoCoins(BoardCase):
    def test_stones_buy_the_item(self):
        ints, texts = open_board(3, coinsAmountMerge="10", stonesAmountMerge=40)
        run, end, _ = self.board_run(["tap " + B + "/BtnQuickBuy", "dump shown", "tap " + NOCOINS + "/ItemObject/BtnBuy"],
                                     ints, texts, data="item", dumps=["shown"])
        prefs = read_prefs(run.data_dir)
        self.assertEqual(prefs["stonesAmountMerge"], 25)
        self.assertEqual(slot_codes(prefs).count(1), 1)
        self.assertEqual(prefs["coinsAmountMerge"], "10")
        self.assertFalse(mu.active(end, NOCOINS))

    def test_a_board_filled_meanwhile_keeps_the_stones(self):
        # The last empty slot takes a gift box 30 s after the start.
        ints, texts = open_board(3, {1: 3, 2: 3, 5: 3, 6: 0}, coinsAmountMerge="10", stonesAmountMerge=40)
        run, end, _ = self.board_run(["tap " + B + "/BtnQuickBuy", "wait 31", "tap " + NOCOINS + "/ItemObject/BtnBuy"],
                                     ints, texts, data="filled")
        prefs = read_prefs(run.data_dir)
        self.assertEqual(prefs["stonesAmountMerge"], 40)
        self.assertLess(slot_codes(prefs)[6], -1000)
        self.assertTrue(mu.active(end, NOCOINS))
        self.assertEqual(mu.text_of(end, "Canvas/AllUIspecial/Msg/MsgText"), "没有空位了")


if __name__ == "__main__":
    mu.main()
