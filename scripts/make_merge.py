#!/usr/bin/env python3
"""Writes the merge board's tile templates and the tiles' animation controller:

  Prefabs/Merge/MergeItem.template.json          the weapon tile (MergeItem)
  Prefabs/Merge/MergeSmallBoxItem.template.json  the small gift box (MergeDropItem)
  Prefabs/Merge/MergeBigBoxItem.template.json    the big gift box (MergeDropItem)
  Animators/MergeItem.controller.json            "CreateTrigger" appears; "AnimTrigger"
                                                 with "AnimState" 1 pays, its clip hiding
                                                 the payout label at its end

Tiles are 200 x 200 and carry no anchored position: the board places them at
its slots' local positions. The output is committed; run again to regenerate:

  python3 scripts/make_merge.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.jsonout import write_json  # noqa: E402
from content.tree import obj, comp, ref, rect, stretch, image, text  # noqa: E402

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


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    out = {
        "Prefabs/Merge/MergeItem.template.json": weapon_tile(),
        "Prefabs/Merge/MergeSmallBoxItem.template.json": box_tile("MergeSmallBoxItem", "#60A0E0", "礼盒"),
        "Prefabs/Merge/MergeBigBoxItem.template.json": box_tile("MergeBigBoxItem", "#E06080", "大礼盒"),
        CONTROLLER + ".controller.json": controller(),
    }
    for path, tree in out.items():
        full = os.path.join(opts.resources, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        write_json(full, tree)
    print("%d merge files in %s" % (len(out), opts.resources))


if __name__ == "__main__":
    main()
