#!/usr/bin/env python3
"""Writes the materials that the scene looks name (the run controller's
presets, GameDefaultDataManager), under assets/resources/:

  RoadMaterials/Scenario_<n>_road_1, _road_2   the road boards of look material n
  Materials/Lv<n>/1                             the blocks of block set n
  Materials/Looks/SuperRoad, NightBoad          the first board in super and dark mode
  Materials/Looks/SkyBoxDefault                 the sky of normal and super mode

One flat colour each. The numbers are those the eleven presets use
(BOARD_SETS, BLOCK_SETS below, kept equal to game/run/GameDefaultDataManager.cpp;
tests/runctl checks every preset's materials exist). The output is committed;
run again to regenerate:

  python3 scripts/make_looks.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.jsonout import write_json  # noqa: E402

# Road material n: the first board's colour and the second board's, a shade apart.
# 0 is the super look's, which normal levels of scene combination 11 wear.
BOARD_SETS = {
    0: ("#3A5AA8", "#344F94"),
    1: ("#5A6C8C", "#50617E"),
    2: ("#6E7FA0", "#63728F"),
    3: ("#7A6A8E", "#6D5F7F"),
    4: ("#8C6070", "#7E5664"),
    5: ("#8E7258", "#80664F"),
    6: ("#4E7E8A", "#46717C"),
}
# Block set n of "Materials/Lv<n>/1".
BLOCK_SETS = {
    2: "#F0A040", 5: "#F06848", 6: "#FFC040", 7: "#60D0A0", 8: "#E070C0", 9: "#70A0FF", 11: "#A0E060",
}
LOOKS = {
    "Materials/Looks/SuperRoad": "#3050A0",
    "Materials/Looks/NightBoad": "#202040",
    "Materials/Looks/SkyBoxDefault": "#8CC8F0",
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    made = {}
    for n, (first, second) in BOARD_SETS.items():
        made["RoadMaterials/Scenario_%d_road_1" % n] = first
        made["RoadMaterials/Scenario_%d_road_2" % n] = second
    for n, colour in BLOCK_SETS.items():
        made["Materials/Lv%d/1" % n] = colour
    made.update(LOOKS)
    for path, colour in sorted(made.items()):
        write_json(os.path.join(opts.resources, path + ".material.json"), {"color": colour})
    print("%d look materials in %s" % (len(made), opts.resources))


if __name__ == "__main__":
    main()
