#!/usr/bin/env python3
"""Makes the art that the asset registry (Prefabs/Core/UIRewads, written by
make_prefabs.py) names, so that every path and sprite in it resolves:

- character models, Prefabs/AllPLayerPrefabs/AllMan/body_<id>.template.json:
  a few primitives with renderers under a root named after the model
  ("body_mod_NN", see MODEL_NAMES) that carries an Animator on the controller
  of its character row (motion_bangding), a skill component (PlayerSkill)
  and its kind (PLayerModleAnimator); child 0 "Body" holds the character's
  material, child 2 "Gun" and child 3 "FirePart" start hidden;
- materials (<path>.material.json): one flat colour per character, the
  not-unlocked material and the shared parts' material;
- animation controllers Animators/Motion<N>.controller.json: states "Idle",
  "Run", "Show" (showcase) and "MoTuo" (riding), with every bool the models'
  run and showcase switches set (RUN_PARAMETERS, SHOW_PARAMETERS);
- sprites: sprites.json (a colour and a size per sprite; the registry's, the
  merge pop-ups' of content/merge_art.py and the guides' of
  content/scene_sprites.py) and a few 16x16 grey-scale BMP pictures under
  Sprites/, tinted by each sprite's colour.

Run it after make_prefabs.py (it reads the registry and data/NewCharacterList).
The output is committed; run again to regenerate:

  python3 scripts/make_art.py [--resources assets/resources]
"""
import argparse
import colorsys
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.jsonout import write_json  # noqa: E402
from content.merge_art import SPRITES as MERGE_SPRITES  # noqa: E402
from content.scene_sprites import SCENE_SPRITES  # noqa: E402

# Model object names by character secondId; the name picks the model's rules
# in the run, the showcase and the shop (parts shown while firing, height,
# riding, special shots). Ids beyond the table are "body_<id>", which no rule
# names.
MODEL_NAMES = {
    1: "body_mod_01", 2: "body_mod_05", 3: "body_mod_03", 4: "body_mod_08", 5: "body_mod_11", 6: "body_mod_12",
    7: "body_mod_16", 8: "body_mod_21", 9: "body_mod_04", 10: "body_mod_37", 11: "body_mod_38", 12: "body_mod_39",
}

# Character colours by secondId (materials, portraits and heads).
CHARACTER_COLOURS = {
    1: "#3C8CE6", 2: "#F08C28", 3: "#8C7864", 4: "#E63C3C", 5: "#E6C828", 6: "#F0E65A",
    7: "#5A3C8C", 8: "#28C8DC", 9: "#3CB450", 10: "#F078B4", 11: "#F0F0E6", 12: "#28A08C",
}

# The bools that put a model into its run animation: "Run", the named ones,
# and "Run" + the model number for the models with a run bool of their own.
OWN_RUN_MODELS = ["10", "16", "08", "36", "28", "13", "04", "39", "40", "26", "06", "07", "17", "45", "55", "57", "59"]
RUN_PARAMETERS = (["Run", "RenZhe", "NiuTou", "QingWa", "JuXie", "PinkKongLong", "Fenwo", "BuOu", "NanGuaTou",
                   "NaiChaRen"] + ["Run" + n for n in OWN_RUN_MODELS])
# The showcase bools (UIRewads' animation switch; body_mod_12 uses "Fenwo").
SHOW_PARAMETERS = ["Show" + n for n in ["10", "16", "11", "32", "33", "31", "05", "08", "36", "28", "13", "04", "39",
                                         "19", "40", "20", "26", "06", "07", "17"]]

PARTS_MATERIAL = "Materials/Characters/Parts"
NOT_UNLOCKED_COLOUR = "#303038"

# ---- pictures ----------------------------------------------------------------

SIZE = 16
GREY = {0: (110, 110, 110), 1: (255, 255, 255), 2: (40, 40, 40)}  # background, face, outline


def _inside_circle(x, y, r):
    return (x - 7.5) ** 2 + (y - 7.5) ** 2 <= r * r


def _weapon(x, y):
    barrel = 4 <= y <= 7 and 1 <= x <= 14
    grip = 8 <= y <= 13 and 3 <= x <= 6
    edge = (y in (4, 7) and 1 <= x <= 14) or (x in (1, 14) and 4 <= y <= 7) or (x in (3, 6) and 8 <= y <= 13)
    return 2 if edge and (barrel or grip) else 1 if barrel or grip else 0


def _face(x, y):
    if not _inside_circle(x, y, 7.2):
        return 0
    if not _inside_circle(x, y, 6.2) or (y == 6 and x in (5, 10)) or (y == 10 and 6 <= x <= 9):
        return 2
    return 1


def _button(x, y):
    if (x in (0, 15) and y in (0, 15)):
        return 0
    return 2 if x in (0, 15) or y in (0, 15) else 1


def _bar(x, y):
    return 2 if y in (3, 12) else 1 if 4 <= y <= 11 else 0


def _boss(x, y):
    horn = y <= 4 and (x in (2, 3) or x in (12, 13))
    return 2 if horn else _face(x, y + 1 if y < 15 else y)


def _sector(x, y):
    # a wedge from the bottom centre to the top corners
    half = (15 - y) * 8 / 15
    inside = abs(x - 7.5) <= half + 0.5
    edge = inside and abs(x - 7.5) > half - 0.5
    return 2 if edge or (inside and y == 0) else 1 if inside else 0


def _coin(x, y):
    if not _inside_circle(x, y, 7.2):
        return 0
    return 2 if not _inside_circle(x, y, 6) or (x in (7, 8) and 4 <= y <= 11) else 1


def _stone(x, y):
    d = abs(x - 7.5) + abs(y - 7.5)
    return 2 if 6.5 < d <= 7.5 else 1 if d <= 6.5 else 0


def _finger(x, y):
    # a hand pointing up: the finger, then the fist
    finger = 6 <= x <= 9 and 1 <= y <= 8
    fist = 3 <= x <= 12 and 8 <= y <= 14
    finger_edge = finger and (x in (6, 9) or y == 1)
    fist_edge = fist and (x in (3, 12) or y in (8, 14)) and not (6 < x < 9 and y == 8)
    edge = finger_edge or fist_edge
    return 2 if edge else 1 if finger or fist else 0


PICTURES = {
    "weapon": _weapon, "face": _face, "button": _button, "bar": _bar, "boss": _boss, "sector": _sector,
    "coin": _coin, "stone": _stone, "finger": _finger,
}


def bmp(pattern):
    """A 16x16 24-bit BMP (rows bottom-up, BGR) of the pattern's grey levels."""
    rows = []
    for y in range(SIZE - 1, -1, -1):
        row = b"".join(bytes(reversed(GREY[pattern(x, y)])) for x in range(SIZE))
        rows.append(row + b"\0" * ((4 - len(row) % 4) % 4))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


# ---- colours -------------------------------------------------------------------

def hsv(h, s=0.6, v=0.95):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def hashed(text):
    return hsv((zlib.crc32(text.encode()) % 360) / 360.0)


def character_colour(n):
    return CHARACTER_COLOURS.get(n, hashed("character%d" % n))


FIXED = {
    "claimSprites": ["#40C060", "#4090F0", "#B060E0"],
    "levelProgressBg": ["#808890", "#50B060", "#E0B030"],
    "levelBgSmall": ["#4C7CC8", "#E08838"],
    "GameBossIcon": ["#708040", "#F0A0B0", "#9A6A40", "#F4F4F4", "#C0A8E8", "#909AA8", "#6A7A90", "#D04040"],
}

# Sprite fields of the registry: (picture, size in pixels, round, colour of element i).
SPRITE_FIELDS = {
    "ammoSprites": ("weapon", (160, 160), False, lambda i: hsv(i * 0.137)),
    "claimSprites": ("button", (360, 140), False, None),
    "characterSprites": ("face", (300, 300), False, lambda i: character_colour(i + 1)),
    "levelProgressBg": ("bar", (900, 60), False, None),
    "leveSpecialBg": ("bar", (900, 60), False, lambda i: hsv(0.08 + i * 0.3)),
    "levelBgSmall": ("bar", (420, 60), False, None),
    "levelBossIcon": ("boss", (120, 120), False, lambda i: hsv(i * 0.21, 0.5)),
    "GameBossIcon": ("boss", (120, 120), False, None),
    "PrizeWheelSprites": ("sector", (300, 300), False, lambda i: hsv(i / 8.0, 0.5)),
    "CharSelectSprites": ("face", (120, 120), True, lambda i: character_colour(i + 1)),
    "PrizeWheelCharacterWhoSprite": ("face", (300, 300), False, lambda i: "#FFFFFF"),
    "GameCharSprites": ("face", (120, 120), True, lambda i: character_colour(i + 1)),
    "CoinSprite": ("coin", (80, 80), True, lambda i: "#F0C020"),
    "StoneSprite": ("stone", (80, 80), False, lambda i: "#40D0F0"),
    "TaskCoinBGSprite": ("button", (200, 200), False, lambda i: "#F0D070"),
    "TaskStoneBGSprite": ("button", (200, 200), False, lambda i: "#80D8F0"),
}
MATERIAL_FIELDS = ["materials", "qvrMaterials", "WeaponMats", "NotUnlockModleMaterial"]
# The registry's other fields: templates (made by make_prefabs.py and the
# road's generators), controllers (made here from the character rows), grids.
OTHER_FIELDS = ["type", "coins", "tanksColor", "characters", "runtimeAnimatorControllers", "Libs", "LowPrefabLibs",
                "SmallPlanLibs", "LibsParet", "levelEditorConfigs"]


def sprite_list(registry):
    """sprites.json's entries for every sprite the registry names, and the pictures they use."""
    sprites, pictures = {}, set()
    for field, value in registry.items():
        if field in MATERIAL_FIELDS or field in OTHER_FIELDS:
            continue
        if field not in SPRITE_FIELDS:
            raise SystemExit("make_art.py: the registry's field %s has no art here (SPRITE_FIELDS)" % field)
        picture, size, rounded, colour = SPRITE_FIELDS[field]
        for i, name in enumerate(value if isinstance(value, list) else [value]):
            if not name:
                continue
            entry = {"color": colour(i) if colour else FIXED[field][i % len(FIXED[field])],
                     "size": list(size), "file": "Sprites/%s.bmp" % picture}
            if rounded:
                entry["shape"] = "circle"
            sprites[name] = entry
            pictures.add(picture)
    return sprites, pictures


# ---- models, materials, controllers ------------------------------------------

def character_rows(resources):
    """secondId -> motion_bangding of data/NewCharacterList."""
    path = os.path.join(resources, "data", "NewCharacterList.csv")
    with open(path, encoding="utf-8") as f:
        lines = [l for l in f.read().splitlines() if l.strip()]
    names = lines[0].split(",")
    sid, motion = names.index("secondId"), names.index("motion_bangding")
    rows = {}
    for line in lines[1:]:
        cells = line.split(",")
        rows[int(cells[sid])] = int(cells[motion])
    return rows


def part(name, mesh, position, scale, material, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    o["position"] = list(position)
    o["scale"] = list(scale)
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "materials": [material]}]
    return o


# A few models look a little different: (body mesh, body scale).
BODY_SHAPES = {"body_mod_03": ("box", (1.0, 1.1, 0.8)), "body_mod_08": ("sphere", (1.1, 1.1, 1.0)),
               "body_mod_38": ("capsule", (0.8, 0.5, 1.2))}


def model(name, material, controller):
    mesh, scale = BODY_SHAPES.get(name, ("capsule", (0.9, 0.55, 0.7)))
    children = [
        part("Body", mesh, (0, 1, 0), scale, material),
        part("Head", "sphere", (0, 1.9, 0), (0.7, 0.7, 0.7), material),
        part("Gun", "box", (0.5, 1.1, 0.45), (0.15, 0.15, 0.7), PARTS_MATERIAL, active=False),
        part("FirePart", "cylinder", (0, 1.1, 0.6), (0.3, 0.1, 0.3), PARTS_MATERIAL, active=False),
    ]
    if name == "body_mod_04":  # four firing parts (children 3 to 6)
        children += [part("Wing%d" % k, "box", (0.8 * (k - 2), 1.5, -0.4), (0.3, 0.05, 0.6), PARTS_MATERIAL,
                          active=False) for k in (1, 2, 3)]
    # Every model carries its skill component (the run reads the selected
    # one's) and its kind (every one here is "Ohter"; the special model QVR
    # comes from make_player.py).
    return {"name": name, "components": [{"type": "Animator", "controller": controller}, {"type": "PlayerSkill"},
                                         {"type": "PLayerModleAnimator", "modletype": 1, "PLayerModleAni": {"ref": "."}}],
            "children": children}


def controller(name):
    params = [{"name": p, "type": "bool"} for p in ["MoTuo"] + RUN_PARAMETERS + SHOW_PARAMETERS]
    states = [{"name": "Idle", "length": 1.2, "loop": True}, {"name": "Run", "length": 0.6, "loop": True},
              {"name": "Show", "length": 2.0, "loop": True}, {"name": "MoTuo", "length": 1.0, "loop": True}]
    # Riding holds over running; running over the showcase.
    transitions = [{"from": "any", "to": "MoTuo", "conditions": [["MoTuo", "if"]]},
                   {"from": "MoTuo", "to": "Idle", "conditions": [["MoTuo", "ifnot"]]}]
    transitions += [{"from": "any", "to": "Run", "conditions": [[p, "if"], ["MoTuo", "ifnot"]]}
                    for p in RUN_PARAMETERS]
    transitions.append({"from": "Run", "to": "Idle", "conditions": [[p, "ifnot"] for p in RUN_PARAMETERS]})
    transitions += [{"from": "Idle", "to": "Show", "conditions": [[p, "if"]]} for p in SHOW_PARAMETERS]
    return {"name": name, "parameters": params, "states": states, "default": "Idle", "transitions": transitions}


def material(colour):
    return {"color": colour}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    res = ap.parse_args().resources
    with open(os.path.join(res, "Prefabs", "Core", "UIRewads.template.json"), encoding="utf-8") as f:
        registry = json.load(f)["components"][0]
    motions = character_rows(res)

    def out(path, value):
        write_json(os.path.join(res, path), value)

    made = 0
    # Models: element i of `characters` is the character of secondId i + 1.
    for i, path in enumerate(registry.get("characters", [])):
        n = i + 1
        name = MODEL_NAMES.get(n, "body_%d" % n)
        mats = registry.get("materials", [])
        mat = mats[i] if i < len(mats) else PARTS_MATERIAL
        controllers = registry.get("runtimeAnimatorControllers", [])
        motion = motions.get(n, 1)
        ctrl = controllers[motion - 1] if 0 < motion <= len(controllers) else controllers[0]
        out(path + ".template.json", model(name, mat, ctrl))
        made += 1
    # Materials.
    paths = {PARTS_MATERIAL: "#C8C8D0"}
    for field in MATERIAL_FIELDS:
        value = registry.get(field, [])
        for i, path in enumerate(value if isinstance(value, list) else [value]):
            if field == "NotUnlockModleMaterial":
                paths[path] = NOT_UNLOCKED_COLOUR
            elif field == "materials":
                paths[path] = character_colour(i + 1)
            else:
                paths[path] = hashed(path)
    for path, colour in sorted(paths.items()):
        out(path + ".material.json", material(colour))
        made += 1
    # Controllers.
    for path in registry.get("runtimeAnimatorControllers", []):
        out(path + ".controller.json", controller(path.rsplit("/", 1)[-1]))
        made += 1
    # Sprites.
    sprites, pictures = sprite_list(registry)
    for name, (picture, size, colour) in {**MERGE_SPRITES, **SCENE_SPRITES}.items():  # the scene parts' own
        sprites[name] = {"color": colour, "size": list(size), "file": "Sprites/%s.bmp" % picture}
        pictures.add(picture)
    out("sprites.json", {"sprites": sprites})
    os.makedirs(os.path.join(res, "Sprites"), exist_ok=True)
    for picture in sorted(pictures):
        with open(os.path.join(res, "Sprites", picture + ".bmp"), "wb") as f:
            f.write(bmp(PICTURES[picture]))
        made += 1
    print("%d art files and %d sprites in %s" % (made, len(sprites), res))


if __name__ == "__main__":
    main()
