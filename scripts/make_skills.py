#!/usr/bin/env python3
"""Writes the skills' content under assets/resources/ (from scripts/content/skills.py):
the banner Prefabs/Weapons/PropHint and its controller, the landing blast
Prefabs/Weapons/QiangXiBoom, the boss leap's and the telekinesis fields'
controllers. The sprites are make_art.py's; the scene objects are
scripts/content/scenes/skill_bar.py's. The output is committed; run again to
regenerate:

  python3 scripts/make_skills.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import skills  # noqa: E402
from content.jsonout import write_json  # noqa: E402


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    res = ap.parse_args().resources
    files = {
        skills.BANNER + ".template.json": skills.banner(),
        skills.BANNER_CONTROLLER + ".controller.json": skills.banner_controller(),
        skills.QIANGXI_BOOM + ".template.json": skills.qiangxi_boom(),
        skills.LEAP_CONTROLLER + ".controller.json": skills.leap_controller(),
        skills.FIELD_CONTROLLER + ".controller.json": skills.field_controller(),
    }
    for path, value in files.items():
        write_json(os.path.join(res, path), value)
    print("%d skill files in %s" % (len(files), res))


if __name__ == "__main__":
    main()
