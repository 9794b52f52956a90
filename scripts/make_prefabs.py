#!/usr/bin/env python3
"""Makes the template pool's templates, assets/resources/Prefabs/<key>.template.json,
one for every key the game requests, and the pool's own object tree
(Prefabs/Core/BulletManager: the pool and its "effect" parent).

Keys: the pool's 30 key texts, the weapon projectiles "Green" + (weapon
secondId - 1) for every weapon of data/AmmoList, "Green" + (character
secondId - 1) for every character of data/NewCharacterList (what development
scenes fire), "Green12" (their overflow copies),
"GreenSBD", "BulletBoom" and the special projectiles of three character
models ("Green_mod16", "Green_mod08", "Green_mod21"), shaped by
scripts/content/shots.py (with body_mod_37's skill shell, the shots'
controller and materials). "CubeHp" is a floating
damage number (a text with EffectPool), the other effect keys plain particle
effects. It also writes the asset registry's
object tree (Prefabs/Core/UIRewads) with lists as long as the tables' ids
need: sprites, models, materials and controllers by character and weapon id
(make_art.py makes the art those lists name), the road's segment
templates (Libs) and the flying dropper's small blocks (SmallPlanLibs), from
scripts/content/road.py, and the coin levels' small blocks and grids
(LowPrefabLibs, levelEditorConfigs, from scripts/content/levels.py).
The output is committed;
run again to regenerate:

  python3 scripts/make_prefabs.py [--resources assets/resources]
"""
import argparse
import json
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.road import segment_paths, dropper_block_paths  # noqa: E402
from content.levels import grid_paths, small_block_paths  # noqa: E402
from content import shots  # noqa: E402

# The pool's key texts (BulletManager), "Green" first.
POOL_KEYS = [
    "Green", "Boom_E", "PickUp", "BlickBoom", "PickUpMoney", "Disappear_B", "Boom_D", "weightlessness",
    "BlueBarrier", "PickUpBlue", "Telekinesis_03", "Telekinesis_02", "Telekinesis_01", "Gold_boom_3",
    "CubeHp", "Boom_YinMIE", "LittleMoneyPile", "LittleMoneyPile1", "LittleMoneyPile2", "sbd",
    "zhuixing1", "zhuixing2", "Psyesis", "Goldbrick", "ValueLvEff1", "ValueLvEff2", "BoomObj", "PutEff",
    "BossJumpBoll", "Gold_boom_2",
]
SPECIAL_PROJECTILES = ["GreenSBD", "BulletBoom", "Green_mod16", "Green_mod08", "Green_mod21"]


def colour(key):
    h = zlib.crc32(key.encode())
    return "#%02X%02X%02XFF" % (64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F))


def effect(key):
    # `EffectPool` hands the copy back to the pool (hides it) 1 s after it is shown.
    return {"name": key,
            "components": [{"type": "ParticleSystem", "duration": 1, "loop": False, "playOnAwake": True,
                            "startLifetime": 0.6, "startColor": colour(key), "startSize": 0.5},
                           {"type": "EffectPool", "DestroyBulletTime": 1.0}]}


def damage_number(key):
    """A floating damage number: a text the run controller places under the
    canvas's SpownText, which rises, fades and hides itself (EffectPool)."""
    return {"name": key,
            "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                            "anchoredPosition": [0, 0], "sizeDelta": [260, 90]},
                           {"type": "Text", "text": "", "fontSize": 56, "alignment": 4, "color": "#FF4030"},
                           {"type": "EffectPool", "DestroyBulletTime": 0.55}]}  # just past its 0.5 s rise


def money_pile(key):
    coins = [{"name": "Coin%d" % i, "tag": "MoneyPre", "position": [0.4 * (i - 1), 0.2, 0], "scale": [0.3, 0.3, 0.05],
              "components": [{"type": "MeshRenderer", "mesh": "cylinder"}]} for i in range(3)]
    return {"name": key, "children": coins}


def second_ids(resources, table, column):
    """The secondId column of a table file (empty when the file is missing)."""
    path = os.path.join(resources, "data", table + ".csv")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        lines = [l for l in f.read().splitlines() if l.strip()][1:]
    ids = []
    for line in lines:
        cells = line.split(",")
        if len(cells) > column and cells[column].strip().isdigit():
            ids.append(int(cells[column]))
    return ids


def weapon_keys(resources):
    numbers = {12}
    numbers.update(n - 1 for n in second_ids(resources, "AmmoList", 1))
    numbers.update(n - 1 for n in second_ids(resources, "NewCharacterList", 2))
    return ["Green%d" % n for n in sorted(numbers) if n >= 0]


def column_max(resources, table, column, default=0):
    path = os.path.join(resources, "data", table + ".csv")
    if not os.path.exists(path):
        return default
    with open(path, encoding="utf-8") as f:
        lines = [l for l in f.read().splitlines() if l.strip()]
    names = lines[0].split(",")
    if column not in names:
        return default
    at = names.index(column)
    values = [int(l.split(",")[at]) for l in lines[1:] if l.split(",")[at].strip().lstrip("-").isdigit()]
    return max(values + [default])


def registry_object(resources):
    """The asset registry: every list indexed by an id is as long as the tables' largest id."""
    chars = column_max(resources, "NewCharacterList", "secondId", 1)
    weapons = column_max(resources, "AmmoList", "secondId", 1)
    motions = column_max(resources, "NewCharacterList", "motion_bangding", 1)
    sectors = max(8, column_max(resources, "PrizeWheel", "id", 8))
    bosses = 8  # the stored boss numbers 0 to 7
    fields = {
        "type": "UIRewads",
        "ammoSprites": ["ammo_%d" % n for n in range(1, weapons + 1)],
        "claimSprites": ["claim_x3", "claim_x5", "claim_x10"],
        "characterSprites": ["character_%d" % n for n in range(1, chars + 1)],
        "coins": ["Prefabs/LittleMoneyPile"],
        "characters": ["Prefabs/AllPLayerPrefabs/AllMan/body_%d" % n for n in range(1, chars + 1)],
        "materials": ["Materials/Characters/body_%d" % n for n in range(1, chars + 1)],
        "runtimeAnimatorControllers": ["Animators/Motion%d" % n for n in range(1, motions + 1)],
        "levelProgressBg": ["level_progress_%d" % n for n in range(3)],
        "levelBgSmall": ["level_small_%d" % n for n in range(2)],
        "GameBossIcon": ["boss_icon_%d" % n for n in range(bosses)],
        "Libs": segment_paths(),  # the road's segments (scripts/content/road.py), segment id - 1
        "LowPrefabLibs": small_block_paths(),  # the coin levels' small blocks (scripts/content/levels.py)
        "levelEditorConfigs": grid_paths(),    # the coin levels' grids, level id 20000 + n
        "SmallPlanLibs": dropper_block_paths(),  # the flying dropper's small blocks (scripts/content/road.py)
        "NotUnlockModleMaterial": "Materials/Characters/NotUnlocked",
        "PrizeWheelSprites": ["wheel_sector_%d" % n for n in range(sectors)],
        "CharSelectSprites": ["character_head_%d" % n for n in range(1, chars + 1)],
        "CoinSprite": "icon_coin",
        "StoneSprite": "icon_stone",
    }
    return {"name": "UIRewads", "components": [fields]}


def pool_object():
    return {"name": "BulletManager",
            "components": [{"type": "BulletManager", "effect": {"ref": "effect"}}],
            "children": [{"name": "effect"}]}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    folder = os.path.join(opts.resources, "Prefabs")
    os.makedirs(os.path.join(folder, "Core"), exist_ok=True)
    made = {}
    for key in POOL_KEYS[1:]:
        if key.startswith("LittleMoneyPile"):
            made[key] = money_pile(key)
        elif key == "CubeHp":
            made[key] = damage_number(key)
        else:
            made[key] = effect(key)
    for key in ["Green"] + weapon_keys(opts.resources) + SPECIAL_PROJECTILES:
        made[key] = shots.projectile(key)
    made[shots.SBD_SHELL[len("Prefabs/"):]] = shots.sbd_shell()
    for key, tree in sorted(made.items()):
        os.makedirs(os.path.dirname(os.path.join(folder, key)), exist_ok=True)
        with open(os.path.join(folder, key + ".template.json"), "w", encoding="utf-8") as f:
            json.dump(tree, f)
            f.write("\n")
    for path, value, ext in ([(shots.CONTROLLER, shots.controller(), ".controller.json")] +
                             [(p, {"color": c}, ".material.json") for p, c in sorted(shots.MATERIALS.items())]):
        os.makedirs(os.path.dirname(os.path.join(opts.resources, path)), exist_ok=True)
        with open(os.path.join(opts.resources, path + ext), "w", encoding="utf-8") as f:
            json.dump(value, f)
            f.write("\n")
    with open(os.path.join(folder, "Core", "BulletManager.template.json"), "w", encoding="utf-8") as f:
        json.dump(pool_object(), f, indent=1)
        f.write("\n")
    with open(os.path.join(folder, "Core", "UIRewads.template.json"), "w", encoding="utf-8") as f:
        json.dump(registry_object(opts.resources), f, indent=1)
        f.write("\n")
    print(f"{len(made)} templates in {folder}")


if __name__ == "__main__":
    main()
