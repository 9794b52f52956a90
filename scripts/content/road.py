"""The road's content: the segment templates (library ids 1 to SEGMENT_COUNT,
"CreatPrefab/Library/NewLibrary/<id>"), the money piles, the road piece, the
gold box and the boss-enchantment object, with their materials, models and
animation controllers. make_road.py writes them; make_prefabs.py puts
segment_paths() into the registry's Libs; the game scene's AllLibraryNum
carries self_length() of every segment.

A segment's root sits at the origin with a PrefabLib descriptor and a plain
mesh (a model of its blocks); every block, prop and marker is a direct child,
the first row at z 0 and the rest along +z. The blocks' own meshes are
switched off until the player comes near (childMeshRenderArray). Tags and
layers are those the road objects, the projectiles and the player look for:

  "Enemy"        a pushable block               layer cubes, dynamic body
  "CubeBarrier"  a block with hit points        layer cubes, dynamic body
  "DropBarrier"  a block held until passed      layer cubes, kinematic body
  "Wall"         a frozen block                 layer cubes, body frozen in every axis
  "SpecialGlass" a glass wall: children 0-4 the intact wall, child 5 the
                 shards (kinematic, layer Water); a box collider, "BL_Break"
  "FuDai", "BigFuDai"  lucky bags               layer FuDai, dynamic body
  "BlowFly"      a coin block                   layer MoneyLib, dynamic body
  "MoneyPre"     a coin (money piles)           layer MoneyLib, dynamic body
  "Road"         a road surface (arena floor, moving road, road piece)
  "SideBob", "MissileBarrier", "hammer"  harmful trigger hazards, kinematic
  "GoldBox"      the gold box; "BossOrigin" the boss-enchantment trigger

The road objects' components ride in these templates: every block carries
SpecialPrefabLib (walls that slide or spin are its movers), "CubeBarrier"
blocks their CubeBarrier, glass walls Glass, bombs BoomRed, coin blocks and
lucky bags MoneyLib, the hazards PropObj, BarrierMove with BarrierRotate, and
HammerRound with Hammer. road_object_templates() are the other road objects'
templates: the lucky-bag blast, the lifter, the gold box's dropped items and
the dropper's small blocks.

Positions are multiples of 0.25, so every length is exact in single precision.
Standard library only; the trees are deterministic (one seeded random
generator per id)."""
import random

from content.layers import LAYER
from content.tree import obj as _obj

SEGMENT_COUNT = 185
FOLDER = "CreatPrefab/Library/NewLibrary"
PREFABS = "Prefabs/Run"
MODELS = "Models/Road"
MATERIALS = "Materials/Road"
NORMAL_MATERIAL = "Materials/NewUseMaterial/Nomalcube"

# Ids the level builders and the pool treat specially.
PULL_LIST = [49, 50, 55, 56, 57, 59, 60, 108, 109, 110]
DESTROY_LIST = [4, 106, 111, 112, 113, 114, 165, 166, 167, 180, 181, 182]
ARENA = 180
DROPPER = 181
MOVE_ROADS = [111, 112, 113, 114]
PLATFORMS = [165, 166, 167]

# PrefabLibType
NORMAL, SPECIAL, ARENA_FORM, MOVE_ROAD, FLY_PLANE = 0, 1, 2, 3, 4

BLOCK = 1.5                # the blocks' pitch: rows and columns lie this far apart
BLOCK_EDGE = 1.4           # a block's edge: neighbours do not touch, so a standing row has few contacts
COLUMNS = [-4.5, -3.0, -1.5, 0.0, 1.5, 3.0, 4.5]
ROAD_WIDTH = 12.0
ROAD_PIECE_LENGTH = 10.0   # Bumo_road: origin at its start, 10 along +z
DROPPER_FLY_DISTANCE = 102
MONEY_PILES = [5, 8, 12]   # coins of MoneyLV1..3

MATERIAL_COLOURS = {
    "Block": "#F0A030", "HpBlock": "#D04040", "Wall": "#707880", "DropBarrier": "#8050C0",
    "Glass": "#A0E0FFA0", "Bag": "#E03050", "BigBag": "#FFD040", "CoinBlock": "#F0D050", "Bomb": "#C02020",
    "Hazard": "#404048", "Marker": "#FF6020", "Coin": "#FFD700", "Road": "#5A5F6A", "Arena": "#3C7A50",
    "MoveRoad": "#4070B0", "Platform": "#60A0A0", "GoldBox": "#FFC020", "Boss": "#B040FF", "Dropper": "#909AA8",
}


def material(name):
    return "%s/%s" % (MATERIALS, name)


def segment_path(lib_id):
    return "%s/%d" % (FOLDER, lib_id)


def segment_paths():
    return [segment_path(i) for i in range(1, SEGMENT_COUNT + 1)]


def money_pile_paths():
    return ["%s/MoneyLV%d" % (PREFABS, k + 1) for k in range(len(MONEY_PILES))]


ROAD_PIECE = PREFABS + "/Bumo_road"
GOLD_BOX = PREFABS + "/RoadSurface"
BOSS_ENCHANTMENT = PREFABS + "/BossEnchantment"


# --- pieces -----------------------------------------------------------------

def _mesh(mat, mesh="box", enabled=False):
    m = {"type": "MeshRenderer", "mesh": mesh, "materials": [material(mat)]}
    if not enabled:
        m["enabled"] = False
    return m


def _body(kind):
    if kind == "dynamic":
        return {"type": "Rigidbody", "mass": 1}
    if kind == "kinematic":
        return {"type": "Rigidbody", "isKinematic": True}
    if kind == "frozen":
        return {"type": "Rigidbody", "mass": 1, "constraints": 126}
    if kind == "mover":  # a wall that slides or spins: kinematic, so it pushes what it meets
        return {"type": "Rigidbody", "isKinematic": True, "constraints": 126}
    raise ValueError(kind)


def _block_behaviour(**fields):
    """SpecialPrefabLib of a block, with the materials of the authoring steps."""
    c = {"type": "SpecialPrefabLib", "DefaulMateril": material("Block"), "RigibodyMaterial": material("Wall"),
         "RigibodyHavehpMaterial": material("HpBlock"), "HaveHpEffect": "Prefabs/CubeHp"}
    c.update(fields)
    return c


BLOCK_HP = 10          # hit points of a "CubeBarrier" block
BOMB = {"radius": 8.0, "power": 3000.0}


FUDAI_BOOM = PREFABS + "/FuDaiBoom"

# The pieces every segment repeats, one template each (Prefabs/Run/Blocks/<kind>):
# tag, layer, collider, body and mesh, and the road objects' components. A
# segment's child is an instance of one, named and placed.
# kind -> (tag, layer, collider, body, mesh, material, edge)
PIECES = {
    "Enemy": ("Enemy", "cubes", "BoxCollider", "dynamic", "box", "Block", BLOCK_EDGE),
    "CubeBarrier": ("CubeBarrier", "cubes", "BoxCollider", "dynamic", "box", "HpBlock", BLOCK_EDGE),
    "HaveHpBarrier": ("CubeBarrier", "cubes", "BoxCollider", "dynamic", "box", "HpBlock", BLOCK_EDGE),
    "DropBarrier": ("DropBarrier", "cubes", "BoxCollider", "kinematic", "box", "DropBarrier", BLOCK_EDGE),
    "Wall": ("Wall", "cubes", "BoxCollider", "frozen", "box", "Wall", BLOCK_EDGE),
    "WallSlider": ("Wall", "cubes", "BoxCollider", "mover", "box", "Wall", BLOCK_EDGE),
    "WallSpinner": ("Wall", "cubes", "BoxCollider", "mover", "box", "Wall", BLOCK_EDGE),
    "BlowFly": ("BlowFly", "MoneyLib", "BoxCollider", "dynamic", "box", "CoinBlock", BLOCK_EDGE),
    "FuDai": ("FuDai", "FuDai", "SphereCollider", "dynamic", "sphere", "Bag", 1.0),
    "BigFuDai": ("BigFuDai", "FuDai", "SphereCollider", "dynamic", "sphere", "BigBag", 1.5),
    "BoomRed": (None, "Boom", "SphereCollider", "dynamic", "sphere", "Bomb", 1.5),
}
# kind -> the road objects' components of its template.
PIECE_COMPONENTS = {
    "Enemy": [_block_behaviour()],
    "CubeBarrier": [_block_behaviour(isHaveHp=True, HP=BLOCK_HP), {"type": "CubeBarrier", "HP": BLOCK_HP}],
    # the block whose hits flash (its object name), with the flash's controller
    "HaveHpBarrier": [_block_behaviour(isHaveHp=True, HP=BLOCK_HP), {"type": "CubeBarrier", "HP": BLOCK_HP},
                      {"type": "Animator", "controller": "Animators/Road/HaveHpBarrier"}],
    "DropBarrier": [_block_behaviour(isUseRig=True)],
    "Wall": [_block_behaviour()],
    "WallSlider": [_block_behaviour(isRigidbodys=True, types=0, MoveSpeed=4.0, Left_UP_Dic=4.5, Right_DownDic=4.5)],
    "WallSpinner": [_block_behaviour(isRigidbodys=True, types=2, RotateSpeed=120.0)],
    "BlowFly": [{"type": "MoneyLib"}],
    "FuDai": [{"type": "MoneyLib"}],  # the bags' hit points, which the shots wear down
    "BigFuDai": [{"type": "MoneyLib"}],
    "BoomRed": [dict({"type": "BoomRed", "FuDaiBoom": FUDAI_BOOM}, **BOMB)],
}
BLOCKS_FOLDER = PREFABS + "/Blocks"


def piece_path(kind):
    return "%s/%s" % (BLOCKS_FOLDER, kind)


def piece_template(kind):
    tag, layer, collider, body, mesh, mat, edge = PIECES[kind]
    comps = [{"type": collider}, _body(body), _mesh(mat, mesh)] + PIECE_COMPONENTS.get(kind, [])
    return _obj(kind, comps, tag=tag, layer=LAYER[layer], scale=(edge, edge, edge))


def piece(kind, name, x, z, level=0):
    """An instance of a piece, standing on the road (`level` pieces up)."""
    edge = PIECES[kind][6]
    return {"template": piece_path(kind), "name": name, "position": [x, edge * 0.5 + level * edge, z]}


def block(name, x, level, z, kind="Enemy"):
    return piece(kind, name, x, z, level)


def bag(name, x, z, big=False):
    return piece("BigFuDai" if big else "FuDai", name, x, z)


def bomb(name, x, z):
    return piece("BoomRed", name, x, z)


GLASS_HP = 20


def glass(name, z):
    """A glass wall across the road: four frame parts and a pane (children 0 to
    4), the shards under child 5 (shrunk until the wall shatters)."""
    parts = [
        _obj("FrameLeft", [_mesh("Wall")], position=(-5.0, 0, 0), scale=(0.5, 4.0, 0.5)),
        _obj("FrameRight", [_mesh("Wall")], position=(5.0, 0, 0), scale=(0.5, 4.0, 0.5)),
        _obj("FrameTop", [_mesh("Wall")], position=(0, 2.0, 0), scale=(10.5, 0.5, 0.5)),
        _obj("FrameBottom", [_mesh("Wall")], position=(0, -2.0, 0), scale=(10.5, 0.5, 0.5)),
        _obj("Pane", [_mesh("Glass")], scale=(9.5, 3.5, 0.25)),
    ]
    shards = [_obj("Shard%d" % i, [{"type": "BoxCollider"}, _body("kinematic"), _mesh("Glass")],
                   layer=LAYER["Water"], position=(-3.75 + 2.5 * (i % 4), -0.75 + 1.5 * (i // 4), 0),
                   scale=(2.25, 1.5, 0.25)) for i in range(8)]
    parts.append(_obj("Shards", None, shards, scale=(0.25, 0.25, 0.25)))
    return _obj(name, [{"type": "BoxCollider", "size": [10.5, 4.5, 0.5]},
                       {"type": "Animator", "controller": "Animators/Road/Glass", "speed": 0},
                       {"type": "Glass", "GlassHp": GLASS_HP}],
                parts, tag="SpecialGlass", position=(0, 2.25, z))


def _alert(clip="sfx_ALERT"):
    return {"type": "AudioSource", "clip": clip}


def _solid():
    """The solid core of a trigger hazard that moves: the part of its kinematic
    body that knocks the blocks it meets."""
    return _obj("Solid", [{"type": "BoxCollider"}], scale=(0.95, 0.95, 0.95))


def side_bob(name, z):
    """A bar spinning about the up axis."""
    return _obj(name, [{"type": "BoxCollider", "isTrigger": True}, _body("kinematic"), _mesh("Hazard"),
                       {"type": "PropObj", "Type": 1, "SideBobRotateSpeed": 90.0}],
                [_solid()], tag="SideBob", position=(0, 1.0, z), scale=(8.0, 1.0, 0.75))


def slide_barrier(name, z, broad):
    """A gear (sliding along its forward axis) or a broad barrier (along its
    right axis) that starts when the player is near; its own local x bounds
    the slide, and its child Spinner turns with it."""
    scale = (6.0, 2.0, 0.75) if broad else (2.0, 2.0, 2.0)
    spinner = _obj("Spinner", [_mesh("Marker", "cylinder"),
                               {"type": "BarrierRotate", "rotate": 1, "RotateSpeed": 180.0, "move": {"ref": name}}],
                   position=(0, 0.75, 0), scale=(0.25, 0.1, 0.25))
    return _obj(name, [{"type": "BoxCollider", "isTrigger": True}, _body("kinematic"),
                       _mesh("Hazard", "box" if broad else "cylinder"),
                       {"type": "BarrierMove", "barrierTypes": 1 if broad else 0, "MoveSpeed": 4.0,
                        "LeftDic": 3.0, "RightDic": 3.0, "Parent": {"ref": name}, "StartGearDic": 60.0}],
                [spinner, _solid()], tag="SideBob", position=(0, 1.0, z), scale=scale,
                rotation=None if broad else (0, 90, 0))


def hammer(name, z):
    """An arm (a kinematic body) swinging about its pivot Cir across the road;
    its head's trigger meets the two end stops, which reverse the swing, and
    stops projectiles. The stick and a block at the head knock what they sweep."""
    return _obj(name, None, [
        _obj("Cir", None, position=(0, 9.0, 0)),
        _obj("Arm", [_body("kinematic"),
                     {"type": "HammerRound", "RoundSpeed": 60.0, "Cir": {"ref": name + "/Cir"}}], [
            _obj("Stick", [{"type": "BoxCollider"}, _mesh("Hazard")], position=(0, -3.5, 0), scale=(0.5, 7.0, 0.5)),
            _obj("Head", [{"type": "BoxCollider", "isTrigger": True}, _mesh("Hazard"), {"type": "Hammer"}],
                 tag="hammer", layer=LAYER["hammer"], position=(0, -7.5, 0), scale=(3.0, 2.0, 2.0)),
            _obj("HeadBlock", [{"type": "BoxCollider"}], layer=LAYER["hammer"], position=(0, -7.5, 0),
                 scale=(2.75, 1.75, 1.75)),
        ], position=(0, 9.0, 0)),
        _obj("LeftStop", [{"type": "BoxCollider", "isTrigger": True}], tag="HammerLeftRound",
             position=(-5.5, 3.0, 0), scale=(1.0, 2.0, 2.0)),
        _obj("RightStop", [{"type": "BoxCollider", "isTrigger": True}], tag="HammerRightRound",
             position=(5.5, 3.0, 0), scale=(1.0, 2.0, 2.0)),
    ], position=(0, 0, z))


# A falling block is held again once its local y is 3.5 or below. The
# assembly stands this far below the road, so that the block is held just as
# it comes down on the road, not high in the air: within the last physics
# step before it would touch (it falls up to 0.65 a step by then), so it does
# not sink into the road either.
FALLING_BLOCK_LAST_STEP = 0.65
FALLING_BLOCK_DROP = 3.5 - BLOCK / 2 - FALLING_BLOCK_LAST_STEP


def falling_block(name, x, z):
    """A block held high that drops in front of the player; child 1 of the
    assembly is its warning marker on the road."""
    return _obj(name, None, [
        _obj("Block", [{"type": "BoxCollider"}, _body("kinematic"), _mesh("DropBarrier"), _alert(),
                       {"type": "PropObj", "Type": 0, "DropObjDic": 80.0, "DropDownDic": 40.0}],
             tag="DropBarrier", layer=LAYER["cubes"], position=(0, 12.0, 0), scale=(BLOCK, BLOCK, BLOCK)),
        _obj("Warning", [_mesh("Marker", "cylinder")], position=(0, FALLING_BLOCK_DROP + 0.05, 0),
             scale=(2.0, 0.05, 2.0), active=False),
    ], position=(x, -FALLING_BLOCK_DROP, z))


def _flying_hazard(name, x, y, z, tag, kind, body, fields):
    """A flying hazard (PropObj of `kind`): child 0 spins once it flies,
    children 1 and 2 are shown while it flies."""
    return _obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.0, 3.0]}, body, _alert(),
                       dict({"type": "PropObj", "Type": kind}, **fields)], [
        _obj("Body", [_mesh("Hazard", "capsule"), {"type": "MissileRotate", "RotateSpeed": 360.0}],
             rotation=(90, 0, 0), scale=(0.75, 1.5, 0.75)),
        _obj("Flame", [{"type": "ParticleSystem", "startColor": "#FF8020", "startSize": 0.5}], position=(0, 0, 1.75),
             active=False),
        _obj("Trail", [{"type": "ParticleSystem", "startColor": "#C0C0C0", "startSize": 0.25}],
             position=(0, 0, 2.5), active=False),
    ], tag=tag, position=(x, y, z))


def missile(name, x, z):
    """A missile that flies back towards the player in range."""
    return _flying_hazard(name, x, 1.0, z, "MissileBarrier", 2, _body("kinematic"),
                          {"MissileBarrierSpeed": 25.0, "MissileBarrierDic": 70.0})


def marker(name, z, x=0.0):
    """An empty marker (the extent of a platform or a dropper's flight)."""
    return _obj(name, None, position=(x, 0, z))


# --- segments ---------------------------------------------------------------

class Builder:
    """One segment's children, named uniquely (references are by name)."""

    def __init__(self, lib_id):
        self.lib_id = lib_id
        self.rng = random.Random(1000 + lib_id)
        self.children = []
        self.counts = {}

    def name(self, stem):
        n = self.counts.get(stem, 0)
        self.counts[stem] = n + 1
        return "%s%d" % (stem, n)

    def add(self, child):
        self.children.append(child)
        return child

    def rows(self, z0, rows, pitch=BLOCK, kind="Enemy", stack=1, holes=0):
        """`rows` rows of blocks across the road, `stack` high, `holes` columns left out per row."""
        for r in range(rows):
            z = z0 + r * pitch
            skip = set(self.rng.sample(range(len(COLUMNS)), holes)) if holes else set()
            for c, x in enumerate(COLUMNS):
                if c in skip:
                    continue
                for level in range(stack):
                    self.add(block(self.name(kind), x, level, z, kind))
        return z0 + (rows - 1) * pitch


def _normal(b):
    """Rows of blocks with a feature chosen by the id: hit-point blocks, a
    wall, held blocks, lucky bags and a bomb, coin blocks, or a hazard."""
    rng = b.rng
    z = b.rows(0.0, rng.randint(2, 4), stack=rng.randint(1, 2), holes=rng.randint(0, 3))
    feature = b.lib_id % 7
    z += rng.choice([6.0, 7.5, 9.0])
    if feature == 0:
        z = b.rows(z, 2, kind="CubeBarrier", holes=3)
    elif feature == 1:
        z = b.rows(z, 1, kind="Wall", holes=2)
        z += 4.5
        b.add(block(b.name("WallSlider"), 0.0, 0, z, "WallSlider"))
        if b.lib_id % 2 == 0:
            b.add(block(b.name("WallSpinner"), rng.choice([-3.0, 3.0]), 0, z + 3.0, "WallSpinner"))
            z += 3.0
    elif feature == 2:
        z = b.rows(z, 2, kind="DropBarrier", holes=4)
    elif feature == 3:
        for k, x in enumerate([-3.0, 0.0, 3.0]):
            b.add(bag(b.name("FuDai"), x, z, big=(k == 1 and b.lib_id % 2 == 0)))
        b.add(bomb(b.name("BoomRed"), rng.choice([-4.5, 4.5]), z + 3.0))
        z += 3.0
    elif feature == 4:
        for x in [-3.0, 0.0, 3.0]:
            b.add(block(b.name("BlowFly"), x, 0, z, "BlowFly"))
    elif feature == 5:
        hazard = rng.randint(0, 4)
        if hazard == 0:
            b.add(side_bob(b.name("SideBob"), z))
        elif hazard == 1:
            b.add(slide_barrier(b.name("Barrier"), z, broad=b.lib_id % 2 == 0))
        elif hazard == 2:
            b.add(hammer(b.name("Hammer"), z))
        elif hazard == 3:
            b.add(falling_block(b.name("DropObj"), rng.choice([-3.0, 0.0, 3.0]), z))
        else:
            b.add(missile(b.name("Missile"), rng.choice([-3.0, 0.0, 3.0]), z))
    else:
        z = b.rows(z, rng.randint(1, 3), stack=rng.randint(2, 3), holes=rng.randint(2, 4))
    z += rng.choice([6.0, 7.5])
    b.rows(z, rng.randint(1, 3), holes=rng.randint(1, 4))
    return NORMAL


def _pull(b):
    """Short pieces placed right behind the segment before them: glass walls
    (49, 50, 108-110), pillars of hit-point blocks (55-57), bags (59, 60)."""
    i = b.lib_id
    if i in (49, 50, 108, 109, 110):
        b.add(glass(b.name("Glass"), 0.0))
        if i >= 108:
            for x in [-3.0, 3.0]:
                b.add(bag(b.name("FuDai"), x, 3.0))
    elif i in (55, 56, 57):
        for x in [-4.5, 0.0, 4.5]:
            for level in range(i - 53):
                b.add(block(b.name("CubeBarrier"), x, level, 0.0, "CubeBarrier"))
        b.add(block("HaveHpBarrier", 0.0, i - 53, 0.0, "HaveHpBarrier"))
    else:
        for k, x in enumerate([-4.5, -1.5, 1.5, 4.5]):
            b.add(bag(b.name("FuDai"), x, 0.0 if k % 2 == 0 else 1.5, big=(i == 60 and k == 1)))
    return SPECIAL


def _kept(b):
    """Pieces destroyed after their pass instead of recycled: two glass walls
    (4), a bomb field (106), a pyramid of hit-point blocks (182)."""
    i = b.lib_id
    if i == 4:
        b.add(glass(b.name("Glass"), 0.0))
        b.rows(4.5, 2, holes=2)
        b.add(glass(b.name("Glass"), 12.0))
    elif i == 106:
        for r in range(3):
            for x in [-4.5, 0.0, 4.5]:
                b.add(bomb(b.name("BoomRed"), x + (1.5 if r % 2 else 0.0), 3.0 * r))
        b.rows(10.5, 2)
    else:
        for level in range(4):
            for c in range(level, len(COLUMNS) - level):
                b.add(block(b.name("CubeBarrier"), COLUMNS[c], level, 0.0, "CubeBarrier"))
        b.rows(6.0, 2, holes=1)
    return SPECIAL


def _move_road(b):
    """A moving road carrying its own surface (tagged "Road", with the
    "MoveRoad" trigger the player rides) and blocks on it."""
    length = 24.0 + 6.0 * (b.lib_id - MOVE_ROADS[0])
    b.add(_obj("MoveRoad", [{"type": "BoxCollider"}, _body("kinematic"), _mesh("MoveRoad")], [
        _obj("MoveRoadTrigger", [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0],
                                  "size": [1, 2, 1]}], tag="MoveRoad"),
    ], tag="Road", position=(0, -0.5, length * 0.5), scale=(ROAD_WIDTH, 1.0, length)))
    b.add(marker(b.name("Start"), 0.0))
    b.rows(3.0, 2, holes=3)
    b.add(marker(b.name("End"), length))
    return MOVE_ROAD


def _platform(b):
    """A rising platform (first child) below the road, which builds its own
    segments on itself and rises when the player comes near; markers at its
    two ends."""
    length = 40.0
    b.add(_obj("Platform", [{"type": "MeshRenderer", "mesh": PLATFORM_MODEL, "materials": [material("Platform")]},
                            {"type": "BoxCollider", "center": [0, -0.5, 0.5]}, _body("kinematic"),
                            {"type": "DynamicStage", "showDistance": 120, "alphaMat": material("Glass"),
                             "effect": {"ref": "Platform/Effect"}}], [
        _obj("Effect", [{"type": "ParticleSystem", "startColor": "#80FFFF", "startSize": 0.5}], [
            _obj("EffectMesh", [_mesh("Platform")], scale=(1.0, 1.0, 1.0)),
        ]),
    ], position=(0, -20.0, 0), scale=(ROAD_WIDTH, 1.0, length)))
    b.add(marker(b.name("Start"), 0.0))
    # The far end lies beyond the longest pair of segments the platform can
    # build, so the next segment never stands on its content.
    b.add(marker(b.name("End"), PLATFORM_REACH))
    return SPECIAL


# How far a platform segment reaches: two of the longest segments a platform builds.
PLATFORM_REACH = 90.0

# The platform's model: a slab whose top is at the object's origin and which
# runs from it along +z, so the segments it builds (from its origin on) lie on it.
PLATFORM_MODEL = MODELS + "/Platform"


def platform_model():
    return {"parts": [{"mesh": "box", "position": [0, -0.5, 0.5], "scale": [1, 1, 1], "material": 0}]}


def _arena(b):
    """The arena: a floor of its own (first child, 60 long), blocks with
    hit points on it, and the boss trigger "BossOrigin" (last child), which
    a boss level switches on."""
    length = 60.0
    b.add(_obj("ArenaFloor", [{"type": "BoxCollider"}, _mesh("Arena", enabled=True)], tag="Road",
               position=(0, -0.5, length * 0.5), scale=(16.0, 1.0, length)))
    for r, z in enumerate([12.0, 24.0, 36.0, 48.0]):
        for x in [-4.5, -1.5, 1.5, 4.5]:
            b.add(block(b.name("CubeBarrier"), x + (0.75 if r % 2 else 0.0), 0, z, "CubeBarrier"))
    # The boss trigger at the first row of blocks (within the cells' spread,
    # so the arena's lengths stay), off until a boss level places the arena.
    origin = boss_enchantment()
    origin.update(name="BossOrigin", position=[0, 0, 12.0], active=False)
    b.add(origin)
    return ARENA_FORM


def _dropper(b):
    """The flying dropper (first child, at local (0, 5, 0)): it flies 102
    ahead over the road dropping blocks from its fall point."""
    b.add(_obj("FallObs", [_mesh("Dropper", enabled=True), {"type": "BoxCollider"}, _body("kinematic"),
                           {"type": "FallObsController", "FlyTime": 5, "FlyDistance": DROPPER_FLY_DISTANCE,
                            "showDistance": 150, "boardHalfWidth": 6, "fallPoint": {"ref": "FallObs/FallPoint"}}],
               [_obj("FallPoint", None, position=(0, -1.0, 0))],
               position=(0, 5.0, 0), scale=(4.0, 1.0, 3.0)))
    b.add(marker(b.name("FlyEnd"), float(DROPPER_FLY_DISTANCE)))
    return FLY_PLANE


def _recipe(lib_id):
    if lib_id == ARENA:
        return _arena
    if lib_id == DROPPER:
        return _dropper
    if lib_id in MOVE_ROADS:
        return _move_road
    if lib_id in PLATFORMS:
        return _platform
    if lib_id in (4, 106, 182):
        return _kept
    if lib_id in PULL_LIST:
        return _pull
    return _normal


def _walk(o, path, out):
    """Every object below `o` (depth first) as (path, object)."""
    for c in o.get("children", []):
        p = c["name"] if not path else path + "/" + c["name"]
        out.append((p, c))
        _walk(c, p, out)
    return out


def _scale(o):
    """An object's local scale: its own, or its piece template's."""
    if "scale" in o:
        return o["scale"]
    if "template" in o:
        edge = PIECES[o["template"].rsplit("/", 1)[1]][6]
        return [edge, edge, edge]
    return [1, 1, 1]


def _has_mesh(o):
    """A detailed mesh switched off until the player is near (a piece's, or one of the object's own)."""
    if "template" in o:
        return True
    return any(c.get("type") == "MeshRenderer" and c.get("enabled") is False for c in o.get("components", []))


def descriptor(children, kind, not_recycle=False):
    """The segment descriptor (PrefabLib) of a root holding `children`: its
    cells, detailed meshes and every object the track reset puts back."""
    everything = _walk({"children": children}, "", [])
    meshes = [p for p, o in everything if _has_mesh(o)]
    return {
        "type": "PrefabLib",
        "prefabLibType": kind,
        "Chileds": [{"ref": c["name"]} for c in children],
        "childMeshRenderArray": [{"ref": p} for p in meshes],
        "AllChilds": [{"ref": p} for p, _ in everything],
        "AllChildsOriginPos": [o.get("position", [0, 0, 0]) for _, o in everything],
        "AllChildsOriginRotate": [o.get("rotation", [0, 0, 0]) for _, o in everything],
        "AllChildsOriginScale": [_scale(o) for _, o in everything],
        "notRecycle": not_recycle,
        "NowManPos": [0, 40, 300],
    }


def segment(lib_id):
    """The template tree of segment `lib_id`."""
    b = Builder(lib_id)
    kind = _recipe(lib_id)(b)
    children = b.children
    plain = {"type": "MeshRenderer", "mesh": model_path(lib_id), "materials": [NORMAL_MATERIAL]}
    return {"name": str(lib_id), "components": [plain, descriptor(children, kind, lib_id in DESTROY_LIST)],
            "children": children}


def model_path(lib_id):
    return "%s/Lib%d" % (MODELS, lib_id)


def plain_model(tree):
    """The segment's far look: one box or ball per piece."""
    parts = []
    for c in tree.get("children", []):
        if "template" in c:
            kind = c["template"].rsplit("/", 1)[1]
            edge = PIECES[kind][6]
            parts.append({"mesh": PIECES[kind][4], "position": c["position"], "scale": [edge, edge, edge], "material": 0})
    if not parts:  # a segment without blocks shows a flat slab over its extent
        zs = [c.get("position", [0, 0, 0])[2] for c in tree.get("children", [])] or [0]
        parts.append({"mesh": "box", "position": [0, 0.125, (min(zs) + max(zs)) / 2],
                      "scale": [ROAD_WIDTH - 2, 0.25, max(max(zs) - min(zs), 1.0)], "material": 0})
    return {"parts": parts}


def self_length(tree):
    """PrefabLib.ShowNum over the template: the cells' spread along z."""
    by_name = {c["name"]: c for c in tree.get("children", [])}
    desc = next(c for c in tree["components"] if c["type"] == "PrefabLib")
    zs = [by_name[r["ref"]].get("position", [0, 0, 0])[2] for r in desc["Chileds"]]
    return max(zs) - min(zs) if zs else 0.0


def lib_length(tree):
    """getLibLength of a copy: the direct children's spread along z, plus 3."""
    zs = [c.get("position", [0, 0, 0])[2] for c in tree.get("children", [])]
    return max(zs) - min(zs) + 3 if zs else 3.0


# --- the other road templates ------------------------------------------------

def money_pile(k):
    coins = []
    n = MONEY_PILES[k]
    for i in range(n):
        x = -1.5 + 0.75 * (i % 5)
        z = 0.75 * (i // 5)
        coins.append(_obj("Coin%d" % i, [{"type": "BoxCollider"}, _body("dynamic"), _mesh("Coin", "cylinder", True)],
                          tag="MoneyPre", layer=LAYER["MoneyLib"], position=(x, 0.25 * (i % 2), z),
                          scale=(0.6, 0.1, 0.6)))
    return {"name": "MoneyLV%d" % (k + 1), "children": coins}


def road_piece():
    return {"name": "Bumo_road", "tag": "Road", "components": [
        {"type": "BoxCollider", "center": [0, -0.5, ROAD_PIECE_LENGTH / 2], "size": [ROAD_WIDTH, 1, ROAD_PIECE_LENGTH]},
        {"type": "MeshRenderer", "mesh": MODELS + "/RoadPiece", "materials": [material("Road")]}]}


def road_piece_model():
    return {"parts": [{"mesh": "box", "position": [0, -0.5, ROAD_PIECE_LENGTH / 2],
                       "scale": [ROAD_WIDTH, 1, ROAD_PIECE_LENGTH], "material": 0}]}


def gold_box():
    return {"name": "GoldBox", "tag": "GoldBox", "components": [
        {"type": "BoxCollider", "size": [2, 2, 2]},
        {"type": "Animator", "controller": "Animators/Road/GoldBox"},
        {"type": "GoldBox", "BoxHp": 3, "DropObj": box_drop_paths()}],
        "children": [
            {"name": "Body", "scale": [2, 1.5, 2], "position": [0, -0.25, 0],
             "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [material("GoldBox")]}]},
            {"name": "Lid", "scale": [2.1, 0.5, 2.1], "position": [0, 0.75, 0],
             "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [material("GoldBox")]}]}]}


def boss_enchantment():
    return {"name": "BossEnchantment", "tag": "BossOrigin", "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 3, 0], "size": [ROAD_WIDTH, 6, 2]}],
        "children": [
            {"name": "Arch", "position": [0, 6, 0], "scale": [ROAD_WIDTH, 0.5, 0.5],
             "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [material("Boss")]}]}]}


GLASS_CONTROLLER = {
    "parameters": [],
    "default": "BL_Break",
    "states": [{"name": "BL_Break", "length": 1}],
}
GOLD_BOX_CONTROLLER = {
    "parameters": [{"name": "AnimState", "type": "int", "default": 0}],
    "default": "Idle",
    "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Open", "length": 0.6}],
    "transitions": [{"from": "Idle", "to": "Open", "conditions": [["AnimState", "equals", 1]]}],
}


# --- the road objects' other templates ----------------------------------------

BLOW_FLY = PREFABS + "/BlowFly"
BOX_DROPS = PREFABS + "/BoxDrops"
SMALL_BLOCKS = PREFABS + "/SmallBlocks"

# The gold box's items by sequence id (entry id - 1): tag and look.
BOX_DROPS_BY_ID = [
    ("JinBiTicket", "BoxJinBi", "#FFD040"),
    ("ZuanShiTicket", "BoxZuanShi", "#60C0FF"),
    ("ShiYongTicket", "BoxShiYong", "#80E080"),
    ("HeiYeTicket", "BoxHeiYe", "#303048"),
    ("ChaoJiTicket", "BoxChaoJi", "#FF60C0"),
    ("TenMultipleTicket", "TenMustipleTicket", "#FF8030"),
]
# The dropper's small blocks: name and edge.
SMALL_BLOCK_EDGES = [("SmallBlock1", 2.5), ("SmallBlock2", 3.0)]


def box_drop_paths():
    return ["%s/%s" % (BOX_DROPS, name) for name, _, _ in BOX_DROPS_BY_ID]


def dropper_block_paths():
    return ["%s/%s" % (SMALL_BLOCKS, name) for name, _ in SMALL_BLOCK_EDGES]


def fudai_boom():
    """The lucky-bag blast a bomb leaves: a trigger ball (with a kinematic
    body, so it meets walls too) that lives one second."""
    return _obj("FuDaiBoom", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.5}, _body("kinematic"),
                              {"type": "FuDaiBoom"}],
                [_obj("Flash", [{"type": "ParticleSystem", "startColor": "#FFB020", "startSize": 2.0, "loop": False,
                                 "duration": 1}])], scale=(12.0, 12.0, 12.0))


def blow_fly():
    """The lifter a broken coin block leaves: a trigger box that throws the blocks it touches."""
    return _obj("BlowFly", [{"type": "BoxCollider", "isTrigger": True}, _body("kinematic"), {"type": "BlowFly"}],
                scale=(6.0, 3.0, 6.0))


def box_drop(k):
    name, tag, colour = BOX_DROPS_BY_ID[k]
    return _obj(name, [{"type": "MeshRenderer", "mesh": "box", "materials": [material("Drop" + name)]},
                       {"type": "ObjMove"}], tag=tag, scale=(0.5, 0.5, 0.1))


def small_block(k):
    """A block the flying dropper lets fall: a pushable "Enemy" block."""
    name, edge = SMALL_BLOCK_EDGES[k]
    return _obj(name, [{"type": "BoxCollider"}, _body("dynamic"), _mesh("Block", enabled=True), _block_behaviour()],
                tag="Enemy", layer=LAYER["cubes"], scale=(edge, edge, edge))


def road_object_templates():
    """(resource path, tree) of every road object's template beside the segments' pieces."""
    out = [(FUDAI_BOOM, fudai_boom()), (BLOW_FLY, blow_fly())]
    out += [(p, box_drop(k)) for k, p in enumerate(box_drop_paths())]
    out += [(p, small_block(k)) for k, p in enumerate(dropper_block_paths())]
    return out


HAVE_HP_BARRIER_CONTROLLER = {
    "parameters": [{"name": "isHit", "type": "bool"}],
    "default": "Idle",
    "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Hit", "length": 0.25, "loop": True}],
    "transitions": [{"from": "Idle", "to": "Hit", "conditions": [["isHit", "if"]]},
                    {"from": "Hit", "to": "Idle", "conditions": [["isHit", "ifnot"]]}],
}


def all_material_colours():
    """Every road material: the pieces' and the dropped items'."""
    out = dict(MATERIAL_COLOURS)
    out.update({"Drop" + name: colour for name, _, colour in BOX_DROPS_BY_ID})
    return out
