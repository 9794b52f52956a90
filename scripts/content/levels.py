"""The levels' content: the level files of every stage list (hand-made levels,
and boss or reward levels in their own format), the nineteen prepared
levels, the two generated-level tables, the five plan files, the coin
levels' level-editor grids with their small blocks, and the templates the
level builders and the scenery place (the goal, the block set of boss
levels, the coin levels' board, the landscapes, the camera scenery).
make_levels.py writes them; make_prefabs.py puts small_block_paths() and
grid_paths() into the registry; the game scene's part (scenes/game_levels.py)
names the templates.

Every file follows the formats the game reads (LevelFiles, the grid reader);
the trees are deterministic (one seeded generator per file). Hand-made levels
keep the rules that give every road its goal: the last row is a plain
segment (never an arena, a moving road or the dropper), and a pull-list
segment always follows another row."""
import csv
import io
import os
import random

from content import road
from content.layers import LAYER
from content.tree import obj

# --- where things are -----------------------------------------------------------

STAGE_LISTS = [  # (folder of the level files, stage list)
    ("", "StageJson/StageList"),
    ("AB/StageList/version1/", "AB/StageList/version1/StageList"),
    ("AB/StageList/version2/", "AB/StageList/version2/StageList"),
    ("AB/StageList/version3/", "AB/StageList/version3/StageList"),
]
PREPARED = range(10001, 10020)
RANDOM_TABLES = {"RandomLevel/RandomLevel": 18, "130RandomSurface/130RandomSurface": 22}  # path: L0
PLANS = ["AB/EndLessList/130LvListJson%d" % n for n in range(1, 6)]
COIN_BASE = 20000
GRIDS = 3  # level ids 20001 .. 20003

PREFABS = "Prefabs/Run/Levels"
END = PREFABS + "/End"
VALUE_OBJ = PREFABS + "/ValueObj"
BOARD = PREFABS + "/Board"
FINALE_ROAD = PREFABS + "/BossdiejiaRoad"
MODELS = "Models/Levels"
MATERIALS = "Materials/Levels"
HP_CAN_MOVE = "Materials/NewUseMaterial/HaveHpCanMove"
HP_NO_MOVE = "Materials/NewUseMaterial/HaveHpNoMove"
IMMOVABLE = MATERIALS + "/Immovable"
HP_EFFECT = "Prefabs/ValueLvEff1"
GROUND = "Prefabs/AllPLayerPrefabs/AllGround/Scenario_%d"
VISION = "Prefabs/AllPLayerPrefabs/AllVision/lv0%d_sf_body"
# Landscape numbers (ID) and camera-scenery numbers (visionID above 0) of the eleven scene looks.
LANDSCAPES = [0, 1, 2, 4, 5, 7, 8, 9, 10]
VISIONS = [2, 3, 5]

BOARD_LENGTH = 30.0
BOARD_WIDTH = 16.0
GROUND_LENGTH = 600.0
VALUE_COLUMNS = road.COLUMNS  # the block set's seven blocks across the road
PALETTES = 6

# --- segment ids by use -----------------------------------------------------------

SPECIAL = set(road.PULL_LIST) | set(road.DESTROY_LIST)
NORMAL_IDS = [i for i in range(1, road.SEGMENT_COUNT + 1) if i not in SPECIAL]
FEATURE = {i: i % 7 for i in NORMAL_IDS}  # the feature road.py gives a plain segment
EASY = [i for i in NORMAL_IDS if FEATURE[i] in (3, 4)]           # bags, coin blocks
MIDDLE = [i for i in NORMAL_IDS if FEATURE[i] in (0, 1, 2, 6)]   # hit points, walls, held blocks, stacks
HARD = [i for i in NORMAL_IDS if FEATURE[i] == 5]                # hazards
HP_HEAVY = [i for i in NORMAL_IDS if FEATURE[i] == 0]


def small_block_paths():
    return ["%s/Small/%d" % (PREFABS, n) for n in range(1, len(SMALL_BLOCKS) + 1)]


def grid_paths():
    return ["LevelEditor/CoinLevel%d" % n for n in range(1, GRIDS + 1)]


def ground_paths():
    return [GROUND % n for n in LANDSCAPES]


def vision_paths():
    return [VISION % n for n in VISIONS]


def palette(k):
    return ["%s/Palette%d_%d" % (MATERIALS, k, j) for j in range(4)]


# --- tables -------------------------------------------------------------------------

def read_table(resources, path):
    with open(os.path.join(resources, path + ".csv"), encoding="utf-8") as f:
        return list(csv.DictReader(f))


def csv_text(header, rows):
    out = io.StringIO()
    out.write(",".join(header) + "\n")
    for r in rows:
        out.write(",".join(str(c) for c in r) + "\n")
    return out.getvalue()


LEVEL_HEADER = ["color", "library_id", "level_id", "area_id", "distance"]
REWARD_HEADER = ["id", "number", "distance", "hp", "reward_gold", "levelcolor", "colorone", "colortwo",
                 "colorthree", "colorfour"]
RANDOM_HEADER = ["Number", "library_id", "weight", "MinDistance", "MaxDistance", "length", "hard"]
PLAN_HEADER = ["ID", "LibHard", "Distance_1", "Distance_2", "Distance_3"]
ROW_COUNTS = [5, 6, 7, 9, 11, 13, 15, 17, 19, 22, 24, 26, 28, 30]


def level_rows(rng, level_id, n):
    """A hand-made level's rows: plain segments with now and then a pull-list
    piece right behind its predecessor, a moving road, the dropper, a rising
    platform or an arena; the last row plain."""
    rows = []
    for k in range(n):
        last = k == n - 1
        roll = rng.random()
        if last or k == 0:
            lib = rng.choice(NORMAL_IDS)
        elif roll < 0.10:
            lib = rng.choice(road.PULL_LIST)
        elif roll < 0.14:
            lib = rng.choice(road.MOVE_ROADS)
        elif roll < 0.17:
            lib = road.DROPPER
        elif roll < 0.20:
            lib = rng.choice(road.PLATFORMS)
        elif roll < 0.22:
            lib = road.ARENA
        elif roll < 0.25:
            lib = rng.choice([4, 106, 182])
        else:
            lib = rng.choice(NORMAL_IDS)
        gap = rng.randint(4, 8) if lib in road.PULL_LIST else rng.randint(12, 30)
        rows.append((rng.randint(1, 4), lib, level_id, 1 + k // 10, gap))
    return rows


def hand_made(level_id, folder_index, level_num):
    rng = random.Random(100000 * folder_index + level_id)
    n = 6 if level_num == 1 else ROW_COUNTS[(level_id * 5 + folder_index) % len(ROW_COUNTS)]
    return csv_text(LEVEL_HEADER, level_rows(rng, level_id, n))


def reward_level(level_id, folder_index, boss):
    """A boss or reward level: block sets of hit-point blocks between
    segments heavy with hit-point blocks (a reward level has more sets)."""
    rng = random.Random(200000 * folder_index + level_id)
    n = rng.choice([5, 6, 9, 10, 12, 14])
    colour = 1 + level_id % PALETTES
    bands = ["1-10", "10-20", "20-35", "35-60"]
    rows = []
    # A boss level's arena (its boss trigger): the first row from the middle
    # on that is neither a block set nor the last.
    arena = next((k for k in range(n // 2, n - 1) if k % 3 != 0), None) if boss else None
    for k in range(n):
        block_set = (k % 3 == 0) if boss else (k % 2 == 0)
        if block_set and k != n - 1:
            hp = [0 if rng.random() < 0.25 else rng.choice([10, 15, 20, 30, 40, 55]) for _ in VALUE_COLUMNS]
            if not any(hp):
                hp[3] = 20
            gold = [0 if h == 0 else max(1, h // 10) for h in hp]
            rows.append((k + 1, 0, rng.randint(15, 30), "-".join(map(str, hp)), "-".join(map(str, gold)), colour,
                         *bands))
        else:
            lib = road.ARENA if k == arena else rng.choice(HP_HEAVY + MIDDLE)
            rows.append((k + 1, lib, rng.randint(15, 30), "0", "0", colour, "0-0", "0-0", "0-0", "0-0"))
    return csv_text(REWARD_HEADER, rows)


def prepared(n):
    rng = random.Random(300000 + n)
    return csv_text(LEVEL_HEADER, level_rows(rng, n, rng.randint(10, 24)))


def random_table(path, l0):
    """The generated levels' segments by difficulty class (1 easy, 2 middle,
    3 hard), with weights and gap ranges. The give-up table is gentler."""
    rng = random.Random(sum(map(ord, path)))
    give_up = path.startswith("RandomLevel/")
    rows = []
    picks = [(1, EASY[:10]), (2, MIDDLE[:14]), (3, HARD[:6] if give_up else HARD[:8])]
    if not give_up:
        picks[2][1].extend(road.MOVE_ROADS[:2] + [road.DROPPER, road.PLATFORMS[0]])
        picks[0][1].extend([49, 59])
    number = 0
    for hard, ids in picks:
        for lib in ids:
            number += 1
            lo = rng.randint(12, 18) if hard == 1 else rng.randint(15, 22)
            rows.append((number, lib, rng.randint(1, 3), lo, lo + rng.randint(5, 12), l0, hard))
    # A row of weight 0 enters no pool.
    rows.append((number + 1, NORMAL_IDS[-1], 0, 15, 25, l0, 2))
    return csv_text(RANDOM_HEADER, rows)


def plan(n):
    rng = random.Random(400000 + n)
    rows = []
    for k in range(rng.randint(15, 25)):
        hard = 1 if k < 3 else rng.choice([1, 2, 2, 3])
        rows.append((k + 1, hard, "12-20", "15-25", "18-30"))
    return csv_text(PLAN_HEADER, rows)


# --- level-editor grids -----------------------------------------------------------

# The coin levels' small blocks (registry LowPrefabs, block n = element n - 1).
SMALL_BLOCKS = ["Cube", "TallCube", "CirBarrier", "Crate", "GlassPane", "CoinBlock"]
SMALL = len(SMALL_BLOCKS)


def grid(n):
    """A coin level's grid: rows of coin blocks and plain blocks with now and
    then blocks of hit points or immovable ones, stacks, a whole segment row
    or two, and an empty row. Rows 0 to 4 spread their cells from x -7 by
    column, so they use columns 0 to 8 (x below 7); row 5 is the middle row
    (every cell at x 0), so it holds one cell; later rows spread around the
    middle column and use columns 1 to 9."""
    rng = random.Random(500000 + n)
    rows = []
    count = 22 + 4 * n
    segment_rows = {9: "%d" % (SMALL + rng.choice(NORMAL_IDS[:40])), 16 + n: "%db" % (SMALL + 39 - 40)}
    for r in range(count):
        cells = [""] * 11
        if r in segment_rows:
            cells[0] = segment_rows[r]
        elif r == 12:
            pass  # an empty row: no group, the next row keeps its place
        elif r == 5:
            cells[5] = "3"
        else:
            columns = range(0, 9) if r < 5 else range(1, 10)
            for c in columns:
                roll = rng.random()
                if roll < 0.35:
                    # A coin block; never in column 0, where block SMALL names neither blocks nor a segment.
                    cells[c] = "6" if c > 0 else "1"
                elif roll < 0.55:
                    cells[c] = "1"
                elif roll < 0.62:
                    cells[c] = "1!0"  # hit points, pushable
                elif roll < 0.67:
                    cells[c] = "2-2"
                elif roll < 0.71:
                    cells[c] = "1-3!2"
                elif roll < 0.74:
                    cells[c] = "4#1.2"
                elif roll < 0.77:
                    cells[c] = "1!1*2"
                elif roll < 0.79:
                    cells[c] = "5"
                elif roll < 0.80 and c > 0:
                    cells[c] = "6-2.7"
            if cells[0] == "" and r not in (0, 12):
                cells[0] = "1" if r < 5 else ""
        rows.append([str(r)] + cells)
    out = io.StringIO()
    out.write(",".join(["row"] + ["c%d" % c for c in range(11)]) + "\n")
    for r in rows:
        out.write(",".join(r) + "\n")
    return out.getvalue()


# --- templates ------------------------------------------------------------------------

def _mesh(mesh, mat, **fields):
    c = {"type": "MeshRenderer", "mesh": mesh, "materials": [mat]}
    c.update(fields)
    return c


def small_block(n):
    """Small block n of the coin levels (1 to SMALL)."""
    name = SMALL_BLOCKS[n - 1]
    cubes = LAYER["cubes"]
    if name == "Cube":
        return obj("Cube", [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 1},
                            _mesh("box", road.material("Block"))], tag="Enemy", layer=cubes)
    if name == "TallCube":
        return obj("TallCube", [{"type": "Rigidbody", "mass": 2}], [
            obj("Body", [{"type": "BoxCollider"}, _mesh("box", road.material("Block"))], position=(0, 0.5, 0),
                scale=(1, 2, 1))], tag="Enemy", layer=cubes)
    if name == "CirBarrier":
        return obj("CirBarrier", [{"type": "CapsuleCollider"}, {"type": "Rigidbody", "isKinematic": True},
                                  _mesh("cylinder", road.material("Hazard"))], tag="Wall", layer=cubes,
                   position=(0, 1.0, 0), scale=(1, 1, 1))
    if name == "Crate":
        return obj("Crate", [{"type": "BoxCollider", "size": [1.5, 1.5, 1.5]}, {"type": "Rigidbody", "mass": 1},
                             _mesh("box", road.material("Block"), enabled=False)], [
            obj("Look", [_mesh("box", road.material("HpBlock"))], scale=(1.5, 1.5, 1.5))], tag="Spcial", layer=cubes)
    if name == "GlassPane":
        return obj("GlassPane", [{"type": "BoxCollider", "size": [2, 2, 0.25]}, {"type": "Rigidbody", "isKinematic": True}], [
            obj("Frame", None, [obj("Pane", [_mesh("box", road.material("Glass"))], scale=(0.25, 2, 2))],
                rotation=(0, 90, 0))], tag="SpecialGlass", layer=LAYER["Water"])
    return obj("CoinBlock", [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 1},
                             _mesh("box", road.material("CoinBlock"))], tag="BlowFly", layer=LAYER["MoneyLib"])


def end_marker():
    """The goal: a trigger across the road (tag "EndSuccess") under an arch;
    its copy is "End(Clone)"."""
    return obj("End", [{"type": "BoxCollider", "isTrigger": True, "center": [0, 3, 0], "size": [road.ROAD_WIDTH, 6, 2]}], [
        obj("Arch", [_mesh("box", MATERIALS + "/Goal")], position=(0, 7, 0), scale=(road.ROAD_WIDTH + 1, 1, 1)),
        obj("PostLeft", [_mesh("box", MATERIALS + "/Goal")], position=(-6.5, 3.5, 0), scale=(1, 7, 1)),
        obj("PostRight", [_mesh("box", MATERIALS + "/Goal")], position=(6.5, 3.5, 0), scale=(1, 7, 1)),
        obj("Line", [_mesh("box", MATERIALS + "/GoalLine")], position=(0, 0.02, 0), scale=(road.ROAD_WIDTH, 0.04, 1.5)),
    ], tag="EndSuccess")


def value_obj():
    """The block set of a boss or reward row: seven blocks with hit points
    across the road (child 1 of each is its gold, hidden once it is paid)."""
    blocks = []
    for k, x in enumerate(VALUE_COLUMNS):
        name = "HpBlock%d" % k
        # HpText: the hit points' label (a world-space text over the block, HaveHpEnemy.TitleHptext_2)
        label = obj("HpText", [{"type": "Canvas", "renderMode": 2}, {"type": "RectTransform", "sizeDelta": [200, 60]},
                               {"type": "Text", "text": "", "fontSize": 40}],
                    position=(0, 1.2, 0), scale=(0.01, 0.01, 0.01))
        blocks.append(obj(name, [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 1},
                                 _mesh("box", road.material("HpBlock")),
                                 {"type": "HaveHpEnemy", "TitleHptext_2": {"ref": name + "/HpText"}}], [
            label,
            obj("Gold", [_mesh("box", road.material("Coin"))], position=(0, 0, 0), scale=(0.5, 0.5, 0.5)),
        ], tag="Enemy", layer=LAYER["cubes"], position=(x, road.BLOCK_EDGE * 0.5, 0), scale=(road.BLOCK_EDGE,) * 3))
    return obj("ValueObj", None, blocks)


def board():
    """A coin level's road board: 16 wide, BOARD_LENGTH long from its origin along +z."""
    return obj("Board", [{"type": "BoxCollider", "center": [0, -0.5, BOARD_LENGTH / 2], "size": [BOARD_WIDTH, 1, BOARD_LENGTH]},
                         {"type": "MeshRenderer", "mesh": MODELS + "/Board",
                          "materials": [road.material("Road"), road.material("Road")]}], tag="Road")


def board_model():
    return {"parts": [
        {"mesh": "box", "position": [0, -0.5, BOARD_LENGTH / 2], "scale": [BOARD_WIDTH, 1, BOARD_LENGTH], "material": 0},
        {"mesh": "box", "position": [0, 0.01, BOARD_LENGTH / 2], "scale": [0.3, 0.02, BOARD_LENGTH], "material": 1}]}


def finale_road():
    """The road of the plane-boss finale: one long surface ahead of the boss."""
    return obj("BossdiejiaRoad", [{"type": "BoxCollider", "center": [0, -0.5, 150], "size": [road.ROAD_WIDTH, 1, 300]},
                                  _mesh(MODELS + "/FinaleRoad", road.material("Road"))], tag="Road")


def finale_road_model():
    return {"parts": [{"mesh": "box", "position": [0, -0.5, 150], "scale": [road.ROAD_WIDTH, 1, 300], "material": 0}]}


GROUND_COLOURS = ["#4C8C4A", "#C8B070", "#E8F0F8", "#3A7A3A", "#7A3A2A", "#E0D090", "#A07050", "#404870", "#80B050",
                  "#B0D8F0", "#203060"]


def ground(n):
    """Landscape n: ground beside the road and a few hills, GROUND_LENGTH long."""
    return obj("Scenario_%d" % n, [_mesh(MODELS + "/Ground%d" % n, MATERIALS + "/Ground%d" % n)])


def ground_model(n):
    rng = random.Random(600000 + n)
    half = GROUND_LENGTH / 2
    parts = [{"mesh": "box", "position": [-60, 0, 0], "scale": [100, 2, GROUND_LENGTH], "material": 0},
             {"mesh": "box", "position": [60, 0, 0], "scale": [100, 2, GROUND_LENGTH], "material": 0}]
    for k in range(8):
        side = -1 if k % 2 == 0 else 1
        z = -half + 40 + k * (GROUND_LENGTH - 80) / 7
        size = rng.choice([20, 30, 45])
        parts.append({"mesh": rng.choice(["sphere", "box"]), "position": [side * rng.randint(40, 90), size / 3, round(z, 2)],
                      "scale": [size, size * 0.7, size], "material": 0})
    return {"parts": parts}


def vision(n):
    """Camera scenery n: clouds carried ahead of the camera."""
    clouds = [obj("Cloud%d" % k, [_mesh("sphere", MATERIALS + "/Cloud")],
                  position=(-40 + 40 * k, 30 + 6 * ((k + n) % 2), 180 + 20 * k), scale=(30, 10, 12)) for k in range(3)]
    return obj("lv0%d_sf_body" % n, None, clouds)


def materials():
    out = {MATERIALS + "/Goal": "#FFFFFF", MATERIALS + "/GoalLine": "#202020", MATERIALS + "/Cloud": "#FFFFFFC0",
           HP_CAN_MOVE: "#E06060", HP_NO_MOVE: "#8040A0", IMMOVABLE: "#505860"}
    for n in LANDSCAPES:
        out[MATERIALS + "/Ground%d" % n] = GROUND_COLOURS[n % len(GROUND_COLOURS)]
    shades = ["#40C040", "#F0D040", "#F08030", "#E03030"]  # weak to strong
    tints = ["", "#3060F0", "#30C0F0", "#F050C0", "#C0C0C0", "#F0F060"]
    for k in range(1, PALETTES + 1):
        for j, path in enumerate(palette(k)):
            out[path] = shades[j] if k == 1 else _mix(shades[j], tints[k - 1])
    return out


def _mix(a, b):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % ((x * 2 + y) // 3) for x, y in zip(ca, cb))
