#!/usr/bin/env python3
"""Writes the daily panel's achievement row template and the chest pop-up's
animation controller:

  Prefabs/Meta/AchievementItem.template.json  a row of the achievement list
        (UIAchievement makes one per chain, named Achievement<i>); children by
        index: 0 Frame, 1 CondText, 2 BarBg, 3 Bar (filled; child 0 Text),
        4 ModeIcon, 5 Reward (child 0 Text, 1 Icon), 6 BtnGet (child 0 Text),
        7 Finished, 8 BtnGo (child 0 Text)
  Animators/Chest.controller.json             the chest: Idle until "AnimState"
        is 1, then Open, whose event at the clip's end calls ChestOpen

The row is 960 x 180, anchored at the top centre of its list (the list lays
its rows out from the top). The output is committed; run again to regenerate:

  python3 scripts/make_meta.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.jsonout import write_all  # noqa: E402
from content.tree import obj, rect, image, text, button  # noqa: E402

DARK = "#402000"
ROW = (960, 180)
CHEST_OPEN_SECONDS = 1.0


def _caption(value="", size=36, colour=DARK):
    return obj("Text", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text(value, size, colour)])


def _row_button(name, pos, colour):
    return obj(name, [rect((1, 0.5), None, pos, (200, 90)), image(colour), button()], [_caption()])


def achievement_item():
    bar = dict(raycast=False, imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)
    return obj("AchievementItem", [rect((0.5, 1), None, (0, 0), ROW, pivot=(0.5, 1)), image("#FBF6EA", raycast=False)], [
        obj("Frame", [rect((0, 0.5), None, (8, 0), (16, 160)), image("#F0A040", raycast=False)]),
        obj("CondText", [rect((0, 0.5), None, (420, 40), (560, 60)), text("", 36, DARK, 3)]),
        obj("BarBg", [rect((0, 0.5), None, (420, -30), (560, 40)), image("#D8D0C0", raycast=False)]),
        obj("Bar", [rect((0, 0.5), None, (420, -30), (560, 40)), image("#60C060", **bar)], [
            obj("Text", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("", 28, DARK)]),
        ]),
        obj("ModeIcon", [rect((0, 0.5), None, (80, 0), (100, 100)), image("#FFFFFF", raycast=False)]),
        obj("Reward", [rect((1, 0.5), None, (-300, 0), (140, 70))], [
            obj("Text", [rect((1, 0.5), None, (-40, 0), (80, 60)), text("", 32, "#2070C0", 3)]),
            obj("Icon", [rect((0, 0.5), None, (30, 0), (56, 56)), image("#FFFFFF", "icon_stone", raycast=False)]),
        ]),
        _row_button("BtnGet", (-120, 0), "#FFC040"),
        obj("Finished", [rect((1, 0.5), None, (-120, 0), (200, 90)), image("#B0B0B0", raycast=False)], [
            obj("Text", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("完成", 36, "#FFFFFF")]),
        ], active=False),
        _row_button("BtnGo", (-120, 0), "#60A0F0"),
    ])


def chest_controller():
    return {
        "name": "Chest",
        "parameters": [{"name": "AnimState", "type": "int", "default": 0}],
        "default": "Idle",
        "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Open", "length": CHEST_OPEN_SECONDS,
             "events": [{"time": CHEST_OPEN_SECONDS, "function": "ChestOpen", "arg": ""}]},
        ],
        "transitions": [{"from": "Idle", "to": "Open", "conditions": [["AnimState", "equals", 1]]}],
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    out = {
        "Prefabs/Meta/AchievementItem.template.json": achievement_item(),
        "Animators/Chest.controller.json": chest_controller(),
    }
    write_all(opts.resources, out)
    print("%d meta files in %s" % (len(out), opts.resources))


if __name__ == "__main__":
    main()
