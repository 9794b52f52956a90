#!/usr/bin/env python3
"""Writes the merge board's tile templates, the shop's row and card templates
and the animation controllers of the tiles, the airdrop and the new-level
pop-up:

  Prefabs/Merge/MergeItem.template.json          the weapon tile (MergeItem)
  Prefabs/Merge/MergeSmallBoxItem.template.json  the small gift box (MergeDropItem)
  Prefabs/Merge/MergeBigBoxItem.template.json    the big gift box (MergeDropItem)
  Prefabs/Merge/MergeStoreItem.template.json     a weapon row of the shop (MergeStoreItem):
                                                 BtnCoins, BtnStones, BtnAds (label first)
                                                 and LockedImage in one place
  Prefabs/Merge/MergeStoreBuffItem.template.json a buff card of the shop (MergeStoreBuffItem)
  Animators/MergeItem.controller.json            "CreateTrigger" appears; "AnimTrigger"
                                                 with "AnimState" 1 pays, its clip hiding
                                                 the payout label at its end
  Animators/MergeUFO.controller.json             the airdrop's flight: "AnimTrigger" with
                                                 "AnimState" 0 (re)starts it; it loops
  Animators/MergeNewLevel.controller.json        the new-level pop-up's entrance, whose
                                                 event FuncCallback plays its sound

Tiles are 200 x 200 and carry no anchored position: the board places them at
its slots' local positions; the shop lays its rows and cards out from the top
of its lists (anchors at the top centre). The output is committed; run again
to regenerate:

  python3 scripts/make_merge.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.jsonout import write_all  # noqa: E402
from content.tree import obj, comp, ref, rect, stretch, image, text, btn  # noqa: E402

TILE = (200, 200)
CONTROLLER = "Animators/MergeItem"


def tile_rect():
    r = rect((0.5, 0.5), None, (0, 0), TILE)
    del r["anchoredPosition"]
    return r


def weapon_tile():
    # The root takes the finger (a clear image); the picture and the label do not.
    return obj("MergeItem", [
        tile_rect(),
        image("#FFFFFF00"),
        comp("Animator", controller=CONTROLLER),
        comp("MergeItem", itemImage=ref("Item"), coinsImage=ref("Coins"), coins=ref("Coins/Text")),
    ], [
        obj("Item", [stretch((30, 30)), image("#FFFFFF", raycast=False)]),
        obj("Coins", [rect((0.5, 1), None, (0, 20), (190, 56)), image("#00000000", "icon_coin", raycast=False)], [
            obj("Text", [stretch(), text("+0", 36, "#FFFFFF00")]),
        ]),
    ])


def box_tile(name, colour, caption):
    return obj(name, [tile_rect(), image("#FFFFFF00"), comp("MergeDropItem")], [
        obj("Box", [stretch((50, 50)), image(colour, raycast=False)]),
        obj("Bow", [rect((0.5, 0.5), None, (0, 0), (150, 24)), image("#F0D040", raycast=False)]),
        obj("Text", [rect((0.5, 0), None, (0, 36), (200, 50)), text(caption, 32, "#FFFFFF")]),
    ])


def controller():
    return {
        "name": "MergeItem",
        "parameters": [{"name": "CreateTrigger", "type": "trigger"}, {"name": "AnimTrigger", "type": "trigger"},
                       {"name": "AnimState", "type": "int", "default": 0}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Create", "length": 0.3},
            {"name": "Pay", "length": 0.8, "events": [{"time": 0.75, "function": "ResetCoinsColor", "arg": ""}]},
        ],
        "transitions": [
            {"from": "any", "to": "Create", "conditions": [["CreateTrigger", "if"]]},
            {"from": "any", "to": "Pay", "conditions": [["AnimTrigger", "if"], ["AnimState", "equals", 1]]},
            {"from": "Create", "to": "Idle", "exitTime": 1},
            {"from": "Pay", "to": "Idle", "exitTime": 1},
        ],
    }


def _buy_button(name, caption, pos, size, colour, icon=None):
    """A row's or card's buy button: label first, an optional icon; it calls the root's BtnBuy."""
    b = btn(name, caption or " ", pos, size, colour, font=38)
    b["children"][0]["components"][1]["text"] = caption
    if icon:
        b["children"].append(obj("Icon", [rect((0, 0.5), None, (36, 0), (52, 52)), image("#FFFFFF", icon, raycast=False)]))
    for c in b["components"]:
        if c["type"] == "Button":
            c.update(onClickTarget=[ref(".")], onClickMethod=["BtnBuy"], onClickArg=[""])
    return b


def _list_rect(size):
    return rect((0.5, 1), None, (0, 0), size, pivot=(0.5, 1))


def store_row():
    place, size = (300, 0), (260, 110)
    return obj("MergeStoreItem", [
        _list_rect((960, 170)),
        image("#FBF6EA"),
        comp("MergeStoreItem", itemImage=ref("ItemImage"), descText=ref("DescText"), incomeText=ref("IncomeText"),
             btnCoins=ref("BtnCoins"), btnStones=ref("BtnStones"), btnAds=ref("BtnAds"),
             lockedImage=ref("LockedImage"), defaultIcon="merge_unknown_weapon"),
    ], [
        obj("ItemImage", [rect((0, 0.5), None, (95, 0), (140, 140)), image("#FFFFFF", raycast=False)]),
        obj("DescText", [rect((0.5, 0.5), None, (-80, 32), (440, 60)), text("", 40, "#402000", 3)]),
        obj("IncomeText", [rect((0.5, 0.5), None, (-80, -34), (440, 56)), text("", 34, "#A06010", 3)]),
        _buy_button("BtnCoins", "", place, size, "#FFC040", "icon_coin"),
        _buy_button("BtnStones", "", place, size, "#60C8F0", "icon_stone"),
        _buy_button("BtnAds", "", place, size, "#60D080"),
        obj("LockedImage", [rect((0.5, 0.5), None, place, size), image("#A0A0A8", raycast=False)], [
            obj("Text", [stretch(), text("未解锁", 36, "#FFFFFF")]),
        ]),
    ])


def store_buff_card():
    return obj("MergeStoreBuffItem", [
        _list_rect((300, 400)),
        image("#FBF6EA"),
        comp("MergeStoreBuffItem", buffImage=ref("BuffImage"), lvText=ref("LvText"), descText=ref("DescText"),
             btnCoins=ref("BtnCoins"), lockedImage=ref("LockedImage"), buffIncomeSprite="merge_buff_income",
             buffDiscountSprite="merge_buff_discount", buffSpeedSprite="merge_buff_speed"),
    ], [
        obj("BuffImage", [rect((0.5, 0.5), None, (0, 100), (140, 140)), image("#FFFFFF", raycast=False)]),
        obj("LvText", [rect((0.5, 0.5), None, (0, -10), (290, 56)), text("", 32, "#402000")]),
        obj("DescText", [rect((0.5, 0.5), None, (0, -66), (290, 50)), text("", 28, "#A06010")]),
        _buy_button("BtnCoins", "", (0, -148), (240, 84), "#60C8F0", "icon_stone"),
        obj("LockedImage", [rect((0.5, 0.5), None, (0, -148), (240, 84)), image("#A0A0A8", raycast=False)], [
            obj("Text", [stretch(), text("未解锁", 32, "#FFFFFF")]),
        ]),
    ])


def ufo_controller():
    return {
        "name": "MergeUFO",
        "parameters": [{"name": "AnimTrigger", "type": "trigger"}, {"name": "AnimState", "type": "int", "default": 0}],
        "default": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Fly", "length": 12, "loop": True}],
        "transitions": [{"from": "any", "to": "Fly", "conditions": [["AnimTrigger", "if"], ["AnimState", "equals", 0]]}],
    }


def new_level_controller():
    return {
        "name": "MergeNewLevel",
        "parameters": [{"name": "AnimTrigger", "type": "trigger"}, {"name": "AnimState", "type": "int", "default": 0}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Show", "length": 0.5, "events": [{"time": 0.1, "function": "FuncCallback", "arg": ""}]},
        ],
        "transitions": [
            {"from": "any", "to": "Show", "conditions": [["AnimTrigger", "if"], ["AnimState", "equals", 0]]},
            {"from": "Show", "to": "Idle", "exitTime": 1},
        ],
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    out = {
        "Prefabs/Merge/MergeItem.template.json": weapon_tile(),
        "Prefabs/Merge/MergeSmallBoxItem.template.json": box_tile("MergeSmallBoxItem", "#60A0E0", "礼盒"),
        "Prefabs/Merge/MergeBigBoxItem.template.json": box_tile("MergeBigBoxItem", "#E06080", "大礼盒"),
        "Prefabs/Merge/MergeStoreItem.template.json": store_row(),
        "Prefabs/Merge/MergeStoreBuffItem.template.json": store_buff_card(),
        CONTROLLER + ".controller.json": controller(),
        "Animators/MergeUFO.controller.json": ufo_controller(),
        "Animators/MergeNewLevel.controller.json": new_level_controller(),
    }
    write_all(opts.resources, out)
    print("%d merge files in %s" % (len(out), opts.resources))


if __name__ == "__main__":
    main()
