#!/usr/bin/env python3
"""Writes the road's content under assets/resources/:

  CreatPrefab/Library/NewLibrary/<id>.template.json  the segments 1..185
  Models/Road/Lib<id>.model.json                      each segment's plain (far) mesh
  Prefabs/Run/Blocks/<kind>                          the pieces the segments repeat (blocks, bags, bombs)
  Prefabs/Run/MoneyLV1..3, Bumo_road, RoadSurface, BossEnchantment
  Prefabs/Run/FuDaiBoom, BlowFly, BoxDrops/*, SmallBlocks/*  the road objects' own
  Models/Road/RoadPiece, Models/Road/Platform, Materials/Road/*, Materials/NewUseMaterial/Nomalcube
  Animators/Road/Glass, Animators/Road/GoldBox, Animators/Road/HaveHpBarrier

The trees come from scripts/content/road.py, which make_prefabs.py (the
registry's Libs) and the game scene (AllLibraryNum) read too. Every template
is checked against the segment contract before it is written: a descriptor
with at least one cell, unique names among siblings, every reference found.
The output is committed; run again to regenerate:

  python3 scripts/make_road.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import road  # noqa: E402
from content.jsonout import write_json  # noqa: E402


def find(tree, path):
    node = tree
    for part in path.split("/"):
        node = next((c for c in node.get("children", []) if c["name"] == part), None)
        if node is None:
            return None
    return node


def refs(value):
    if isinstance(value, dict):
        if set(value) == {"ref"}:
            yield value["ref"]
        else:
            for v in value.values():
                yield from refs(v)
    elif isinstance(value, list):
        for v in value:
            yield from refs(v)


def check(name, tree):
    """The contract the game relies on; exits with the fault otherwise."""
    def siblings(o, where):
        names = [c["name"] for c in o.get("children", [])]
        dup = {n for n in names if names.count(n) > 1}
        if dup:
            sys.exit("%s: %s has children of the same name %s" % (name, where, sorted(dup)))
        for c in o.get("children", []):
            siblings(c, where + "/" + c["name"])
            for comp in c.get("components", []):
                for r in refs(comp):
                    # a reference inside a template is a path from the template's root
                    if find(tree, r) is None:
                        sys.exit("%s: %s refers to %s, which is not in the template" % (name, c["name"], r))
    siblings(tree, tree["name"])
    for comp in tree.get("components", []):
        for r in refs(comp):
            if find(tree, r) is None:
                sys.exit("%s: the root refers to %s, which is not in the template" % (name, r))
    desc = [c for c in tree.get("components", []) if c["type"] == "PrefabLib"]
    if desc and not desc[0]["Chileds"]:
        sys.exit("%s: a segment needs at least one cell" % name)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    res = opts.resources

    def out(path, value, ext):
        write_json(os.path.join(res, path + ext), value)

    for lib_id in range(1, road.SEGMENT_COUNT + 1):
        tree = road.segment(lib_id)
        check(road.segment_path(lib_id), tree)
        out(road.segment_path(lib_id), tree, ".template.json")
        out(road.model_path(lib_id), road.plain_model(tree), ".model.json")
    for kind in road.PIECES:
        out(road.piece_path(kind), road.piece_template(kind), ".template.json")
    for k, path in enumerate(road.money_pile_paths()):
        tree = road.money_pile(k)
        check(path, tree)
        out(path, tree, ".template.json")
    for path, tree in [(road.ROAD_PIECE, road.road_piece()), (road.GOLD_BOX, road.gold_box()),
                       (road.BOSS_ENCHANTMENT, road.boss_enchantment())] + road.road_object_templates():
        check(path, tree)
        out(path, tree, ".template.json")
    out(road.MODELS + "/RoadPiece", road.road_piece_model(), ".model.json")
    out(road.PLATFORM_MODEL, road.platform_model(), ".model.json")
    for name, colour in sorted(road.all_material_colours().items()):
        out(road.material(name), {"color": colour}, ".material.json")
    out(road.NORMAL_MATERIAL, {"color": "#D8D8D0"}, ".material.json")
    out("Animators/Road/Glass", road.GLASS_CONTROLLER, ".controller.json")
    out("Animators/Road/GoldBox", road.GOLD_BOX_CONTROLLER, ".controller.json")
    out("Animators/Road/HaveHpBarrier", road.HAVE_HP_BARRIER_CONTROLLER, ".controller.json")
    print("%d segments in %s" % (road.SEGMENT_COUNT, os.path.join(res, road.FOLDER)))


if __name__ == "__main__":
    main()
