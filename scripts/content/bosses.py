"""The boss fights' content, read by make_bosses.py (the templates,
controllers, models and materials) and by the game scene's part
(scenes/game_bosses.py, which names the templates).

Ground bosses (the boss root is what keeps its distance ahead of the player):

  TankBoss   root > TankParent (the entrance's animator, "StartShow") >
             Tank (BossTank, tag "BossTank", kinematic body and box, its own
             animator); the tank's children: BulletShootPos, LibPos,
             XuliEffect, ShootEffect, Laser (the laser's hit box, a trigger
             tagged "BossTankBullet", off until the laser fires) > SkillEffect,
             DeadEffect, ShootTips, Hiteff
  PigBoss    root > Pig (BossPig, tag "BossTank") > Model (child 0, its mesh
             gives the targets' margin), BulletShootPos, Hiteff
  MonkeyBoss root > Monkey (BossMonkey, tag "BossTank", turned to face the
             player) > Model, ShootRightPos, ShootLeftPos, BucketShootPos,
             SkillProgressPos, ShootTipPEL, ShootTipPER, Hiteff

Their shots and props, oriented so that their motion along their own axes
points the way the fights need: the shell (turned half a turn about the
vertical: its aim has its vertical part negated), the coin block "FuDai"
(turned half a turn: it flies along its forward axis at the player), the
coin burst, the banana, the bucket and the banana pile (not turned: they move
along their negative forward axis). The tank's road pieces are road segments
(PrefabLib with detailed meshes, hazards with PropObj).

The clips raise every event the fights listen to, at the times below."""
from content import road
from content.layers import LAYER
from content.tree import obj

FOLDER = "Prefabs/Bosses"
ANIMATORS = "Animators/Bosses"
MODELS = "Models/Bosses"
MATERIALS = "Materials/Bosses"

TANK = FOLDER + "/TankBoss"
PIG = FOLDER + "/PigBoss"
MONKEY = FOLDER + "/MonkeyBoss"
SHELL = FOLDER + "/TankBullet"
TANK_LIBS = [FOLDER + "/TankLib%d" % i for i in (1, 2, 3)]
COIN_BLOCK = FOLDER + "/PigBullet"
COIN_BURST = FOLDER + "/PigHitEffect"
BANANA = FOLDER + "/MonkeyBullet"
BUCKET = FOLDER + "/MonkeyBucket"
BANANA_PILE = FOLDER + "/MonkeyBananaLib"
# The arena's pieces the player's entrances place.
PIPELINE = FOLDER + "/BossPipeline"
ARRIVAL = FOLDER + "/BossEffect"
BUMP_BOOM = FOLDER + "/Bump_Boom"
BOSS_END_PIG = FOLDER + "/BossEndPig"

COLOURS = {
    "Tank": "#607040", "TankHit": "#FFFFFF", "Laser": "#FF3030", "Shell": "#303030",
    "Pig": "#F0A0B0", "PigHit": "#FFFFFF", "Gold": "#FFD040",
    "Monkey": "#9A6A40", "Banana": "#F0E040", "Bucket": "#4080C0",
    "Pipe": "#40A040", "Effect": "#FFB060", "Reward": "#FFD040", "Hazard": "#D04040",
}


def material(name):
    return "%s/%s" % (MATERIALS, name)


def _ref(path):
    return {"ref": path}


def _mesh(colour, mesh="box"):
    return {"type": "MeshRenderer", "mesh": mesh, "materials": [material(colour)]}


def _particles(colour, loop=False, size=1.0):
    return {"type": "ParticleSystem", "duration": 1, "loop": loop, "playOnAwake": False, "startLifetime": 0.8,
            "startColor": COLOURS[colour], "startSize": size}


def _kinematic():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


# --- models (mesh bounds the fights measure) ---------------------------------

def models():
    """Model files of primitives: the bounds of their parts are the meshes' bounds."""
    def box(size, y=0.0):
        return {"parts": [{"mesh": "box", "position": [0, y, 0], "scale": list(size), "material": 0}]}
    return {
        MODELS + "/Tank": {"parts": [
            {"mesh": "box", "position": [0, 1.5, 0], "scale": [7, 3, 9], "material": 0},
            {"mesh": "box", "position": [0, 3.75, 0.5], "scale": [4, 1.5, 4], "material": 0},
            {"mesh": "cylinder", "position": [0, 3.75, -3.5], "rotation": [90, 0, 0], "scale": [0.8, 2.5, 0.8],
             "material": 0}]},
        MODELS + "/Pig": box((6, 5, 5), 2.5),
        MODELS + "/FuDai": box((2.5, 2.5, 2.5), 1.25),
        MODELS + "/Monkey": box((5, 7, 4), 3.5),
    }


# --- controllers -------------------------------------------------------------

def _state(name, length, events=(), loop=False):
    s = {"name": name, "length": length, "loop": loop}
    if events:
        s["events"] = [{"time": t, "function": f} for t, f in events]
    return s


def _trigger(name):
    return {"name": name, "type": "trigger"}


def _go(src, dst, trigger=None, exit_time=None):
    t = {"from": src, "to": dst, "conditions": [[trigger, "if"]] if trigger else []}
    if exit_time is not None:
        t["exitTime"] = exit_time
    return t


def tank_controller():
    """The tank: "Shoot" fires at 0.4 s and ends at 0.8 s; the laser clip
    ends its skill at 3.1 s (when the hit box goes off); "BeHit" waits for
    the "Idle" trigger its end asks for; "Die" ends the tank at 1.5 s."""
    return {"parameters": [_trigger(p) for p in ("Shoot", "Skill", "BeHit", "Idle", "Die")],
            "default": "Idle",
            "states": [_state("Idle", 1.0, loop=True),
                       _state("Shoot", 0.8, [(0.4, "ShootCallBack"), (0.8, "ShootCompleteCallBack")]),
                       _state("Skill", 3.2, [(3.1, "SkillCallBack")]),
                       _state("BeHit", 0.5, [(0.5, "BeHitCallBack")]),
                       _state("Die", 1.5, [(1.5, "DieCallBack")])],
            "transitions": [{"from": "any", "to": "Die", "conditions": [["Die", "if"]], "canTransitionToSelf": False},
                            _go("Idle", "Shoot", "Shoot"), _go("Shoot", "Idle", exit_time=1),
                            _go("Idle", "Skill", "Skill"), _go("Skill", "Idle", exit_time=1),
                            _go("Idle", "BeHit", "BeHit"), _go("BeHit", "Idle", "Idle")]}


def tank_entrance_controller():
    return {"parameters": [_trigger("StartShow")], "default": "Wait",
            "states": [_state("Wait", 1.0, loop=True), _state("StartShow", 3.0), _state("Shown", 1.0, loop=True)],
            "transitions": [_go("Wait", "StartShow", "StartShow"), _go("StartShow", "Shown", exit_time=1)]}


def pig_controller():
    """The pig: "Hit" throws at 0.3 s and 0.5 s and ends at 0.8 s; "Behit"
    ends with its call and goes back to "Idle" by itself; "Die" at 1.5 s."""
    return {"parameters": [_trigger(p) for p in ("Hit", "Behit", "Die")],
            "default": "Idle",
            "states": [_state("Idle", 1.0, loop=True),
                       _state("Hit", 0.8, [(0.3, "ShootCallBack"), (0.5, "ShootPigCallBack"),
                                           (0.8, "ShootCompleteCallBack")]),
                       _state("Behit", 0.5, [(0.5, "BeHitCallBack")]),
                       _state("Die", 1.5, [(1.5, "DieCallBack")])],
            "transitions": [{"from": "any", "to": "Die", "conditions": [["Die", "if"]], "canTransitionToSelf": False},
                            _go("Idle", "Hit", "Hit"), _go("Hit", "Idle", exit_time=1),
                            _go("Idle", "Behit", "Behit"), _go("Behit", "Idle", exit_time=1)]}


def monkey_controller():
    """The monkey: "HitR" (side 0) releases a banana from the left hand
    toward the left, "Hit" (side 1) from the right hand toward the right;
    "Hit Intro" places, throws and ends the bucket wall; "DropLib" drops and
    ends the pile; "WuLa" starts the wind-up and holds until "Eat" or
    "BeHit"; "Retreat" climbs away."""
    return {"parameters": [_trigger(p) for p in ("HitR", "Hit", "Hit Intro", "DropLib", "WuLa", "Eat", "BeHit",
                                                  "Retreat")],
            "default": "Idle",
            "states": [_state("Idle", 1.0, loop=True),
                       _state("HitR", 0.8, [(0.35, "ShootBananaRight"), (0.8, "BananaShootCallBack")]),
                       _state("Hit", 0.8, [(0.35, "ShootBananaLeft"), (0.8, "BananaShootCallBack")]),
                       _state("Hit Intro", 1.4, [(0.5, "BucketCreate"), (0.9, "BucketShoot"),
                                                 (1.4, "BucketShootCallBack")]),
                       _state("DropLib", 0.9, [(0.4, "DropLib"), (0.9, "DropBananaLibCallBack")]),
                       _state("WuLa", 0.4, [(0.2, "WulaCallBack")]),
                       _state("Eat", 0.8, [(0.5, "EatCallBack")]),
                       _state("BeHit", 0.6, [(0.6, "BeHitCallBack")]),
                       _state("Retreat", 1.0, [(0.1, "FailedRun")])],
            "transitions": [{"from": "any", "to": "Retreat", "conditions": [["Retreat", "if"]],
                             "canTransitionToSelf": False},
                            _go("Idle", "HitR", "HitR"), _go("HitR", "Idle", exit_time=1),
                            _go("Idle", "Hit", "Hit"), _go("Hit", "Idle", exit_time=1),
                            _go("Idle", "Hit Intro", "Hit Intro"), _go("Hit Intro", "Idle", exit_time=1),
                            _go("Idle", "DropLib", "DropLib"), _go("DropLib", "Idle", exit_time=1),
                            _go("Idle", "WuLa", "WuLa"), _go("WuLa", "Eat", "Eat"), _go("WuLa", "BeHit", "BeHit"),
                            _go("Eat", "Idle", exit_time=1), _go("BeHit", "Idle", exit_time=1)]}


def warning_controller():
    """The boss warning banner: the boss comes at 1.5 s, the banner goes at 2 s."""
    return {"parameters": [], "default": "Warn",
            "states": [_state("Warn", 2.0, [(1.5, "BossInstance"), (2.0, "CloseGameObj")])], "transitions": []}


def diamond_controller():
    """The boss-win diamond: its image at 0.3 s, the count-up at 0.9 s."""
    return {"parameters": [], "default": "Show",
            "states": [_state("Show", 1.2, [(0.3, "ShowMoneyImg"), (0.9, "ShowAddNum")])], "transitions": []}


def shield_controller():
    return {"parameters": [], "default": "Pulse", "states": [_state("Pulse", 0.5, loop=True)], "transitions": []}


def controllers():
    return {ANIMATORS + "/Tank": tank_controller(), ANIMATORS + "/TankEntrance": tank_entrance_controller(),
            ANIMATORS + "/Pig": pig_controller(), ANIMATORS + "/Monkey": monkey_controller(),
            ANIMATORS + "/BossWarning": warning_controller(), ANIMATORS + "/BossDiamond": diamond_controller(),
            ANIMATORS + "/PlayerShield": shield_controller()}


# --- the bosses --------------------------------------------------------------

# Behaviour weights (the tank: pause, shell, laser, drop; the pig: pause,
# shot; the monkey: pause, banana, buckets, pile, eat) and full-health
# references (the first rows of their tables).
TANK_WEIGHTS = [0.3, 0.4, 0.15, 0.15]
TANK_BLOODS_STAGE = 300
PIG_WEIGHTS = [0.4, 0.6]
PIG_BLOODS_STAGE = 400
MONKEY_WEIGHTS = [0.2, 0.3, 0.2, 0.15, 0.15]
MONKEY_LOW_WEIGHTS = [0.1, 0.3, 0.25, 0.15, 0.2]


def tank():
    t = "TankParent/Tank"  # references inside a template are paths from its root
    tank_obj = obj("Tank", [
        {"type": "MeshRenderer", "mesh": MODELS + "/Tank", "materials": [material("Tank")]},
        {"type": "BoxCollider", "center": [0, 2.25, 0], "size": [7, 4.5, 9]},
        _kinematic(),
        {"type": "Animator", "controller": ANIMATORS + "/Tank"},
        {"type": "BossTank", "meshRenderer": _ref(t), "BulletPrefab": SHELL, "LibPrefabs": TANK_LIBS,
         "BulletShootPos": _ref(t + "/BulletShootPos"), "LibPos": _ref(t + "/LibPos"),
         "animator": _ref(t), "HitMat": material("TankHit"), "OriginMat": material("Tank"),
         "xuliEffect": _ref(t + "/XuliEffect"), "shootEffect": _ref(t + "/ShootEffect"),
         "skillEffect": _ref(t + "/Laser/SkillEffect"), "deadEffect": _ref(t + "/DeadEffect"),
         "ShootTips": _ref(t + "/ShootTips"), "BehavioursPro": TANK_WEIGHTS, "BloodsStage": TANK_BLOODS_STAGE,
         "Hiteff": _ref(t + "/Hiteff")},
    ], [
        obj("BulletShootPos", position=(0, 3.75, -5)),
        obj("LibPos", position=(0, 10, -12)),
        obj("XuliEffect", [_particles("Laser", loop=True, size=2)], position=(0, 3.75, -5)),
        obj("ShootEffect", [_particles("Effect", size=1.5)], position=(0, 3.75, -5)),
        # The laser's hit box reaches along the road toward the player.
        obj("Laser", [{"type": "BoxCollider", "isTrigger": True, "enabled": False, "center": [0, 0, -30],
                        "size": [3, 3, 60]}, _kinematic()], [
            obj("SkillEffect", [_particles("Laser", loop=True, size=3)]),
        ], tag="BossTankBullet", position=(0, 2, -5)),
        obj("DeadEffect", [_particles("Effect", size=4)], active=False, position=(0, 3, 0)),
        obj("ShootTips", [_mesh("Laser", "cylinder")], active=False, position=(0, 0.05, -30),
             scale=(3, 0.05, 60)),
        obj("Hiteff", [_particles("Effect", loop=True, size=2)], active=False, position=(0, 4, 0)),
    ], tag="BossTank", layer=LAYER["Boss"])
    return obj("TankBoss", None, [
        obj("TankParent", [{"type": "Animator", "controller": ANIMATORS + "/TankEntrance"}], [tank_obj]),
    ])


def pig():
    p = "Pig"
    return obj("PigBoss", None, [
        obj("Pig", [
            {"type": "BoxCollider", "center": [0, 2.5, 0], "size": [6, 5, 5]},
            _kinematic(),
            {"type": "Animator", "controller": ANIMATORS + "/Pig"},
            {"type": "BossPig", "meshRenderer": _ref(p + "/Model"), "BulletPrefab": COIN_BLOCK,
             "HitEffectPrefab": COIN_BURST, "BulletShootPos": _ref(p + "/BulletShootPos"), "animator": _ref(p),
             "HitMat": material("PigHit"), "OriginMat": material("Pig"), "BehavioursPro": PIG_WEIGHTS,
             "BloodsStage": PIG_BLOODS_STAGE, "Hiteff": _ref(p + "/Hiteff")},
        ], [
            obj("Model", [{"type": "MeshRenderer", "mesh": MODELS + "/Pig", "materials": [material("Pig")]}]),
            obj("BulletShootPos", position=(0, 1.5, -3)),
            obj("Hiteff", [_particles("Gold", loop=True, size=2)], active=False, position=(0, 5, 0)),
        ], tag="BossTank", layer=LAYER["Boss"]),
    ])


def monkey():
    m = "Monkey"
    return obj("MonkeyBoss", None, [
        obj("Monkey", [
            {"type": "BoxCollider", "center": [0, 3.5, 0], "size": [5, 7, 4]},
            _kinematic(),
            {"type": "Animator", "controller": ANIMATORS + "/Monkey"},
            {"type": "BossMonkey", "BananaPrefab": BANANA, "BucketPrefab": BUCKET, "BananaLibPrefab": BANANA_PILE,
             "ShootRightPos": _ref(m + "/ShootRightPos"), "ShootLeftPos": _ref(m + "/ShootLeftPos"),
             "BucketShootPos": _ref(m + "/BucketShootPos"), "SkillProgressPos": _ref(m + "/SkillProgressPos"),
             "animator": _ref(m), "ShootTipPEL": _ref(m + "/ShootTipPEL"), "ShootTipPER": _ref(m + "/ShootTipPER"),
             "Hiteff": _ref(m + "/Hiteff"), "BehavioursPro": MONKEY_WEIGHTS,
             "LowBloodBehavioursPro": MONKEY_LOW_WEIGHTS},
        ], [
            obj("Model", [{"type": "MeshRenderer", "mesh": MODELS + "/Monkey", "materials": [material("Monkey")]}]),
            # The monkey faces the player (turned half a turn): its right hand is on the road's left.
            obj("ShootRightPos", position=(3, 4, 0)),
            obj("ShootLeftPos", position=(-3, 4, 0)),
            obj("BucketShootPos", position=(0, 0, 4)),
            obj("SkillProgressPos", position=(0, 9, 0)),
            obj("ShootTipPEL", [_particles("Banana", size=2)], position=(3, 4, 0)),
            obj("ShootTipPER", [_particles("Banana", size=2)], position=(-3, 4, 0)),
            obj("Hiteff", [_particles("Effect", loop=True, size=2)], active=False, position=(0, 6, 0)),
        ], tag="BossTank", layer=LAYER["Boss"], rotation=(0, 180, 0)),
    ])


# --- shots and props ---------------------------------------------------------

def shell():
    return obj("TankBullet", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.8}, _kinematic(),
                               {"type": "BossTankBullet"}], [
        obj("Model", [_mesh("Shell", "sphere")], scale=(1.2, 1.2, 1.2)),
    ], tag="BossTankBullet", rotation=(0, 180, 0))


def coin_block():
    """The coin block: a solid lucky bag ("FuDai") the player's shots break."""
    return obj("PigBullet", [{"type": "MeshRenderer", "mesh": MODELS + "/FuDai", "materials": [material("Gold")]},
                              {"type": "BoxCollider", "center": [0, 1.25, 0], "size": [2.5, 2.5, 2.5]}, _kinematic(),
                              {"type": "BossPigBullet", "hpText": _ref("HpText")}], [
        obj("HpText", [{"type": "Text", "text": "", "fontSize": 30, "color": "#FFFFFF"}], position=(0, 3.2, 0)),
    ], tag="FuDai", layer=LAYER["FuDai"], rotation=(0, 180, 0))


def coin_burst():
    return obj("PigHitEffect", [_particles("Gold", size=1.5), {"type": "BossPigHitEffect"}])


def banana():
    return obj("MonkeyBullet", [{"type": "SphereCollider", "isTrigger": True, "radius": 1.0}, _kinematic(),
                                 {"type": "BossMonkeyBullet", "mode": _ref("Model")}], [
        obj("Model", [_mesh("Banana", "capsule")], rotation=(0, 0, 90), scale=(0.8, 1.0, 0.8)),
    ], tag="BossMonkeyBullet")


def bucket():
    """A bucket: its solid shell is a lucky bag ("FuDai") the shots break, its
    child "Harm" the trigger that hurts the player (the monkey's row)."""
    return obj("MonkeyBucket", [{"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 2]}, _kinematic(),
                                 {"type": "MoneyLib"},
                                 {"type": "BossMonkeyBucket", "mode": _ref("Model"), "moveSpeed": 25,
                                  "hpText": _ref("HpText")}], [
        obj("Model", [_mesh("Bucket", "cylinder")], position=(0, 1, 0)),
        obj("Harm", [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [2, 2, 2]}],
             tag="BossMonkeyBullet"),
        obj("HpText", [{"type": "Text", "text": "", "fontSize": 30, "color": "#FFFFFF"}], position=(0, 2.8, 0)),
    ], tag="FuDai", layer=LAYER["FuDai"])


def banana_pile():
    return obj("MonkeyBananaLib", [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.75, 0],
                                     "size": [4, 1.5, 3]}, _kinematic(), {"type": "BossMonkeyBananaLib"}], [
        obj("Model", [_mesh("Banana", "sphere")], position=(0, 0.5, 0), scale=(4, 1, 3)),
    ], tag="BossMonkeyBullet")


# --- the arena's pieces --------------------------------------------------------

def pipeline():
    return obj("BossPipeline", [_mesh("Pipe", "cylinder")], scale=(8, 6, 8))


def arrival():
    return obj("BossEffect", [_particles("Effect", size=6)])


def bump_boom():
    return obj("Bump_Boom", [_particles("Effect", size=5)])


def boss_end_pig():
    """The reward that rises out of the road after a boss's death."""
    return obj("BossEndPig", [_mesh("Reward", "sphere")], scale=(6, 6, 6))


def templates():
    made = {TANK: tank(), PIG: pig(), MONKEY: monkey(), SHELL: shell(), COIN_BLOCK: coin_block(),
            COIN_BURST: coin_burst(), BANANA: banana(), BUCKET: bucket(), BANANA_PILE: banana_pile(),
            PIPELINE: pipeline(), ARRIVAL: arrival(), BUMP_BOOM: bump_boom(), BOSS_END_PIG: boss_end_pig()}
    made.update(tank_libs())
    return made


def tank_libs():
    """The road pieces the tank drops in front of the player: road segments
    whose hazards (PropObj) wake once the piece has landed; blocks and a
    wall row, a spinning bar, falling blocks."""
    recipes = [
        lambda: [road.block("Block%d" % k, x, 0, 0.0) for k, x in enumerate((-4.5, -1.5, 1.5, 4.5))],
        lambda: [road.side_bob("SideBob", 0.0)],
        lambda: [road.falling_block("FallingBlock%d" % k, x, 0.0) for k, x in enumerate((-3.0, 3.0))],
    ]
    libs = {}
    for path, children in zip(TANK_LIBS, recipes):
        kids = children()
        libs[path] = obj(path.rsplit("/", 1)[1], [
            {"type": "MeshRenderer", "mesh": "box", "materials": [material("Hazard")]},
            road.descriptor(kids, road.NORMAL),
        ], kids)
    return libs


def materials():
    return {material(name): {"color": colour} for name, colour in COLOURS.items()}
