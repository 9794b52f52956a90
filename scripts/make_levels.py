#!/usr/bin/env python3
"""Writes the levels' content under assets/resources/ (from scripts/content/levels.py):

  LevelJson<id>.csv, AB/StageList/version1..3/LevelJson<id>.csv
      a level file for every level id of the four stage lists (written by
      make_tables.py, so this runs after it): hand-made levels (colour,
      library id, level id, area, distance), and for the rows of stage_type 4
      boss or reward levels (id, number, distance, hp, reward_gold,
      levelcolor, colorone .. colorfour); coin levels (ids 20001..) play a grid
  LevelJson10001..10019.csv                         the prepared random levels
  RandomLevel/RandomLevel.csv, 130RandomSurface/130RandomSurface.csv  the generated-level tables
  AB/EndLessList/130LvListJson1..5.csv              the generated-level plans
  LevelEditor/CoinLevel1..3.txt                     the coin levels' grids
  Prefabs/Run/Levels/*                              goal, block set, board, small blocks, finale road
  Prefabs/AllPLayerPrefabs/AllGround/Scenario_<n>   the landscapes
  Prefabs/AllPLayerPrefabs/AllVision/lv0<n>_sf_body the camera scenery
  Models/Levels/*, Materials/Levels/*, Materials/NewUseMaterial/HaveHp*

Every level file is checked before it is written: every segment id is one
of the road's, the last row of a hand-made level is a plain segment, and a
boss row's block-set cells have one part per block. The output is committed;
run again to regenerate:

  python3 scripts/make_levels.py [--resources assets/resources]
"""
import argparse
import csv
import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import levels, road  # noqa: E402
from content.jsonout import write_json  # noqa: E402


def check_level(path, text):
    rows = list(csv.reader(io.StringIO(text)))[1:]
    if not rows:
        sys.exit("%s: a level needs a row" % path)
    for r in rows:
        if not 1 <= int(r[1]) <= road.SEGMENT_COUNT:
            sys.exit("%s: segment %s is not one of the road's" % (path, r[1]))
    if int(rows[-1][1]) in levels.SPECIAL:
        sys.exit("%s: the last row must be a plain segment" % path)


def check_reward(path, text):
    rows = list(csv.reader(io.StringIO(text)))[1:]
    for r in rows:
        number = int(r[1])
        if number == 0:
            if len(r[3].split("-")) != len(levels.VALUE_COLUMNS) or len(r[4].split("-")) != len(levels.VALUE_COLUMNS):
                sys.exit("%s: row %s needs a part per block of the block set" % (path, r[0]))
        elif not 1 <= number <= road.SEGMENT_COUNT:
            sys.exit("%s: segment %d is not one of the road's" % (path, number))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    res = opts.resources

    def text(path, ext, value):
        full = os.path.join(res, path + ext)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(value)

    def out(path, value, ext):
        write_json(os.path.join(res, path + ext), value)

    files = 0
    for index, (folder, stage_list) in enumerate(levels.STAGE_LISTS):
        for n, row in enumerate(levels.read_table(res, stage_list), start=1):
            level_id, builder = int(row["level_id"]), int(row["stage_type"])
            if builder == 2:
                continue  # a coin level plays its grid
            path = "%sLevelJson%d" % (folder, level_id)
            if builder == 4:
                body = levels.reward_level(level_id, index, boss=int(row["type"]) == 4)
                check_reward(path, body)
            else:
                body = levels.hand_made(level_id, index, n)
                check_level(path, body)
            text(path, ".csv", body)
            files += 1
    for n in levels.PREPARED:
        body = levels.prepared(n)
        check_level("LevelJson%d" % n, body)
        text("LevelJson%d" % n, ".csv", body)
    for path, l0 in sorted(levels.RANDOM_TABLES.items()):
        text(path, ".csv", levels.random_table(path, l0))
    for n, path in enumerate(levels.PLANS, start=1):
        text(path, ".csv", levels.plan(n))
    for n, path in enumerate(levels.grid_paths(), start=1):
        text(path, ".txt", levels.grid(n))

    for n, path in enumerate(levels.small_block_paths(), start=1):
        out(path, levels.small_block(n), ".template.json")
    out(levels.END, levels.end_marker(), ".template.json")
    out(levels.VALUE_OBJ, levels.value_obj(), ".template.json")
    out(levels.BOARD, levels.board(), ".template.json")
    out(levels.MODELS + "/Board", levels.board_model(), ".model.json")
    out(levels.FINALE_ROAD, levels.finale_road(), ".template.json")
    out(levels.MODELS + "/FinaleRoad", levels.finale_road_model(), ".model.json")
    for n, path in zip(levels.LANDSCAPES, levels.ground_paths()):
        out(path, levels.ground(n), ".template.json")
        out(levels.MODELS + "/Ground%d" % n, levels.ground_model(n), ".model.json")
    for n, path in zip(levels.VISIONS, levels.vision_paths()):
        out(path, levels.vision(n), ".template.json")
    for path, colour in sorted(levels.materials().items()):
        out(path, {"color": colour}, ".material.json")
    print("%d level files, %d prepared levels, %d grids in %s" % (files, len(levels.PREPARED), levels.GRIDS, res))


if __name__ == "__main__":
    main()
