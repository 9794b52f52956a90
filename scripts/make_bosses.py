#!/usr/bin/env python3
"""Makes the boss fights' content (from scripts/content/bosses.py):

- the ground bosses Prefabs/Bosses/TankBoss, PigBoss, MonkeyBoss;
- their shots and props: the shell TankBullet, the coin block PigBullet, the
  coin burst PigHitEffect, the banana MonkeyBullet, the bucket MonkeyBucket,
  the banana pile MonkeyBananaLib, and the tank's road pieces TankLib1..3;
- the arena's pieces the entrances place: BossPipeline, BossEffect,
  Bump_Boom, and the reward object BossEndPig;
- their controllers Animators/Bosses/* (with the banner's, the boss-win
  diamond's and the player's shield), models Models/Bosses/* and materials
  Materials/Bosses/*.

The output is committed; run again to regenerate:

  python3 scripts/make_bosses.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import bosses  # noqa: E402
from content.jsonout import write_json  # noqa: E402


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    res = ap.parse_args().resources
    made = 0

    def out(path, value):
        nonlocal made
        write_json(os.path.join(res, path), value)
        made += 1

    for path, tree in sorted(bosses.templates().items()):
        out(path + ".template.json", tree)
    for path, controller in sorted(bosses.controllers().items()):
        out(path + ".controller.json", controller)
    for path, model in sorted(bosses.models().items()):
        out(path + ".model.json", model)
    for path, mat in sorted(bosses.materials().items()):
        out(path + ".material.json", mat)
    print("%d boss files in %s" % (made, res))


if __name__ == "__main__":
    main()
