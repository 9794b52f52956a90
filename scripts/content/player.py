"""The player's content, read by make_player.py (the templates) and by the
game scene's part (scenes/game_player.py), which builds the rig in the scene
from the same tree with the character models under its holder.

The rig "PLayerNow" (tag "PlayerReal", Car) has the player object "Player"
(CarMove, body, box collider, tag "PlayerChild") as child 0 and the dark
mode's three lights after it. The player's children by index:

   0 Models          the model holder (the character models; one active)
   1 Trails          each child carries a trail on its own child 0
   2 YinYing         the shadow
   3 InvincibleEff   the jump stage's invincibility (and the revive's shield)
   4..9 BulletPos, BulletPos_1..5   the muzzles
  10 SprintEffect   11 ShieldEffect   12 Fireworks_1   13 Fireworks_2
  14 ZhiZhuSi (body_mod_39's thread)
  15 SkillHintAni   16 SkillUIthunder  17 GestureSkillEff
  18, 19, 20 skill effects   21 SkillFullEff   22 FollowPosOne   23 FollowPosTwo
  24, 25, 26 skill effects

The trigger volumes the player reacts to are templates of their own, placed
by the levels and the tests: Prefabs/Run/Triggers/<name> (the goal with its
"EndSuccess" trigger is the level builders' Prefabs/Run/Levels/End)."""
from content.layers import LAYER
from content.shots import SBD_SHELL
from content.road import ROAD_WIDTH
from content.skills import RIG_CHILD_COMPONENTS

FOLDER = "Prefabs/AllPLayerPrefabs"
RIG = FOLDER + "/PLayerNow"
RIG_NAME = "PLayerNow(Clone)"  # the rig's name in the game scene, as the other subsystems find it
BOOM = FOLDER + "/PlayerBoom"
QVR = FOLDER + "/QVR"
QVR_WIN = FOLDER + "/QVR_Win"
BODY_ANI = FOLDER + "/AllAnimator/Body_Ani"
JUMP_ANIMATOR = "Animators/Player/Jump"
EFFECTS_MATERIAL = "Materials/Player/Effect"
TRIGGERS = "Prefabs/Run/Triggers"
PROPS = "Prefabs/Run/Props"

# The prop tags of the super mode, in the order the player tests them.
PROP_TAGS = ["SprintProp", "Bulltlargen", "ShrinkProp", "InvincibleProp", "FireBombProp"]
# The trigger volumes by name, with their tag.
TRIGGER_NAMES = ["Die", "Dong", "JumpStage", "Jump1", "Jump2", "Jump3", "BroadUp", "BackMoveRoad"]

# The player object's prop settings (seconds, speeds) and box.
PROP_SETTINGS = {"SprintCarMoveSpeed": 70, "SprintCarMoveSpeedTime": 5, "SprintdecreaseTime": 1,
                 "SprintInvionMoveTime": 1, "BulletlargenTime": 5, "PLayerShrinkMultiple": 2,
                 "PLayerShrinkMultipleTime": 5, "PLayerInvincibleTime": 5, "BulletBoomTime": 5}
PLAYER_BOX = {"center": [0, 1.5, 0], "size": [2.3, 3, 2.3]}  # at x 7 it still rests on a road 12 wide
# Every axis frozen: the rig moves the player by hand and the road under it is
# only seen. A moving road frees the y position ("MoveRoad", mask -5: the
# player rides it and can fall, into a hole or off the world) and
# "BackMoveRoad" freezes it again; the boss fights set their own.
PLAYER_CONSTRAINTS = 126


def _obj(name, components=None, children=None, **kw):
    o = {"name": name}
    for k in ("tag", "layer", "active", "position", "rotation", "scale"):
        if kw.get(k) is not None:
            o[k] = list(kw[k]) if isinstance(kw[k], tuple) else kw[k]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def _mesh(mesh, material=EFFECTS_MATERIAL):
    return {"type": "MeshRenderer", "mesh": mesh, "materials": [material]}


def _burst(colour, loop=True):
    return {"type": "ParticleSystem", "duration": 1, "loop": loop, "playOnAwake": True, "startLifetime": 0.6,
            "startColor": colour, "startSize": 0.8}


def _effect(name, colour, position=(0, 1.5, 0)):
    return _obj(name, [_burst(colour)], active=False, position=position)


def _muzzle(name, x):
    return _obj(name, position=(x, 1.3, 1.4))


def rig(prefix, models=None):
    """The rig's tree. `prefix` is the path of the rig's root for references
    ("." inside the template, the rig's name in the scene); `models` the
    objects under the model holder."""
    def ref(path):
        return {"ref": path if prefix == "." else prefix + "/" + path}

    trails = _obj("Trails", children=[
        _obj("Trail%d" % i, position=(x, 0.3, -0.8), children=[
            _obj("Trail", [{"type": "TrailRenderer", "time": 0.4, "widthMultiplier": 3}])])
        for i, x in ((0, -0.5), (1, 0.5))])
    children = [
        _obj("Models", children=models or []),
        trails,
        _obj("YinYing", [_mesh("cylinder", "Materials/Player/Shadow")], position=(0, 0.02, 0), scale=(1.6, 0.01, 1.6)),
        _effect("InvincibleEff", "#60C0FFC0"),
        _muzzle("BulletPos", 0),
        _muzzle("BulletPos_1", 0.45),
        _muzzle("BulletPos_2", -0.45),
        _muzzle("BulletPos_3", 0),
        _muzzle("BulletPos_4", 0.7),
        _muzzle("BulletPos_5", -0.7),
        _effect("SprintEffect", "#FFB040C0", position=(0, 1, -1)),
        _effect("ShieldEffect", "#40A0FFC0"),
        _effect("Fireworks_1", "#FF4060FF", position=(-4, 6, 6)),
        _effect("Fireworks_2", "#FFE040FF", position=(4, 6, 6)),
        _obj("ZhiZhuSi", [_mesh("cylinder", "Materials/Player/Thread")], active=False, position=(0, 8, 0),
             scale=(0.05, 8, 0.05)),
        _effect("SkillHintAni", "#FFFFFFC0"),
        _effect("SkillUIthunder", "#A0E0FFC0"),
        _effect("GestureSkillEff", "#FFFFA0C0"),
        _effect("SkillEff_18", "#FF8040C0"),
        _effect("SkillEff_19", "#FF4040C0"),
        _effect("SkillEff_20", "#40FF80C0"),
        _effect("SkillFullEff", "#FFE080C0"),
        _obj("FollowPosOne", position=(-3, 0, -2)),
        _obj("FollowPosTwo", position=(3, 0, -2)),
        _effect("SkillEff_24", "#8040FFC0"),
        _effect("SkillEff_25", "#40C0FFC0"),
        _effect("SkillEff_26", "#FF40C0C0"),
    ]
    for index, comps in RIG_CHILD_COMPONENTS.items():  # the skills' bodies and fields
        children[index]["components"] = children[index].get("components", []) + comps
    carmove = {"type": "CarMove"}  # LibParents is found by name
    p = "Player/"
    carmove.update({
        "ZhiZhuSi": ref(p + "ZhiZhuSi"), "YinYing": ref(p + "YinYing"),
        "SkillHintAni": ref(p + "SkillHintAni"), "SkillUIthunder": ref(p + "SkillUIthunder"),
        "GestureSkillEff": ref(p + "GestureSkillEff"), "SkillFullEff": ref(p + "SkillFullEff"),
        "BulletPos": ref(p + "BulletPos"),
        "BulletPos_1": ref(p + "BulletPos_1"), "BulletPos_2": ref(p + "BulletPos_2"),
        "BulletPos_3": ref(p + "BulletPos_3"), "BulletPos_4": ref(p + "BulletPos_4"),
        "BulletPos_5": ref(p + "BulletPos_5"),
        "GreenModleBulletMaterial": "Materials/Player/GreenShot", "SBDSkillbullet": SBD_SHELL,
        "QVR_Win": QVR_WIN, "Fireworks_1": ref(p + "Fireworks_1"), "Fireworks_2": ref(p + "Fireworks_2"),
        "SprintEffect": ref(p + "SprintEffect"), "ShieldEffect": ref(p + "ShieldEffect"), "boom": BOOM,
    })
    carmove.update(PROP_SETTINGS)
    player = _obj("Player", [
        carmove,
        {"type": "Rigidbody", "mass": 10, "constraints": PLAYER_CONSTRAINTS},
        dict({"type": "BoxCollider"}, **PLAYER_BOX),
    ], children, tag="PlayerChild", layer=LAYER["Player"])
    lights = [
        _obj("Spot", [{"type": "Light", "lightType": 0, "intensity": 2, "range": 40, "spotAngle": 50}], active=False,
             position=(0, 12, -4), rotation=(60, 0, 0)),
        _obj("HumanPoint", [{"type": "Light", "lightType": 2, "intensity": 1, "range": 8}], active=False,
             position=(0, 3, 0)),
        _obj("LandscapePoint", [{"type": "Light", "lightType": 2, "intensity": 0.6, "range": 30}],
             position=(0, 10, 20)),
    ]
    car = {"type": "Car", "Spot": ref("Spot"), "HumanPoint": ref("HumanPoint"),
           "LandscapePoint": ref("LandscapePoint")}
    return _obj("PLayerNow", [car], [player] + lights, tag="PlayerReal", layer=LAYER["PlayerReal"])


def boom():
    """The break-apart copy left where the player died: pieces the death colours."""
    pieces = []
    for i, (x, y, z) in enumerate([(-0.4, 0.4, -0.4), (0.4, 0.4, -0.4), (-0.4, 0.4, 0.4), (0.4, 0.4, 0.4),
                                   (-0.3, 1.2, 0), (0.3, 1.2, 0), (0, 2.0, 0), (0, 1.6, 0.4)]):
        pieces.append(_obj("Piece%d" % i, [_mesh("box"), {"type": "Rigidbody", "mass": 1},
                                            {"type": "BoxCollider"}],
                           layer=LAYER["BoomResidual"], position=(x, y, z), scale=(0.6, 0.6, 0.6)))
    return _obj("PlayerBoom", children=pieces)


def qvr_model(controller):
    """The special model QVR: it keeps its own controller (no shared run
    controller), and its child 3 (the hat) has an animator of its own."""
    mat = "Materials/Player/QVR"
    return _obj("QVR", [{"type": "Animator", "controller": controller}, {"type": "PlayerSkill"},
                        {"type": "PLayerModleAnimator", "modletype": 0, "PLayerModleAni": {"ref": "."}}], [
        _obj("Body", [_mesh("capsule", mat)], position=(0, 1, 0), scale=(0.9, 0.55, 0.7)),
        _obj("Head", [_mesh("sphere", mat)], position=(0, 1.9, 0), scale=(0.7, 0.7, 0.7)),
        _obj("Gun", [_mesh("box", "Materials/Characters/Parts")], active=False, position=(0.5, 1.1, 0.45),
             scale=(0.15, 0.15, 0.7)),
        _obj("Hat", [_mesh("cylinder", mat), {"type": "Animator", "controller": controller, "enabled": False}],
             position=(0, 2.4, 0), scale=(0.5, 0.2, 0.5)),
    ])


def qvr_win():
    mat = "Materials/Player/QVR"
    return _obj("QVR_Win", children=[
        _obj("Body", [_mesh("capsule", mat)], position=(0, 1, 0), scale=(0.9, 0.55, 0.7)),
        _obj("Head", [_mesh("sphere", mat)], position=(0, 1.9, 0), scale=(0.7, 0.7, 0.7)),
        _obj("ArmUp", [_mesh("capsule", mat)], position=(0.6, 2.2, 0), rotation=(0, 0, -30), scale=(0.2, 0.4, 0.2)),
    ])


def jump_controller():
    """The jump stage's and the pads' spring: "ToJump" plays the jump."""
    return {"name": "Jump", "parameters": [{"name": "ToJump", "type": "bool"}],
            "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Jump", "length": 0.5, "loop": False}],
            "default": "Idle",
            "transitions": [{"from": "Idle", "to": "Jump", "conditions": [["ToJump", "if"]]},
                            {"from": "Jump", "to": "Idle", "conditions": [["ToJump", "ifnot"]]}]}


def _trigger(size, center):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}


def triggers():
    """Trigger volumes (and the jump stage, a solid ramp) by name: each root
    stands at its place on the road (origin on the road's top, its front at z 0)."""
    w = ROAD_WIDTH
    jump = {"type": "Animator", "controller": JUMP_ANIMATOR}
    pad = "Materials/Player/JumpPad"
    # The player knows these volumes by their object names, so each named
    # volume is the child of its template's root (a copy's root is named
    # "<template>(Clone)").
    out = {
        # The kill volume under the road.
        "Die": _obj("KillVolume", children=[_obj("Die", [_trigger((200, 4, 2000), (0, 0, 0))])],
                    position=(0, -30, 0)),
        # A hole: the gap's trigger sits below the road's top, so only a fall enters it.
        "Dong": _obj("Hole", children=[_obj("Dong", [_trigger((w, 3, 10), (0, -2, 5))])]),
        "JumpStage": _obj("JumpStage", [{"type": "BoxCollider", "size": [w, 1, 4], "center": [0, 0.5, 2]},
                                        _mesh("box", pad), jump], tag="JumpStage"),
        "BackMoveRoad": _obj("BackMoveRoad", [_trigger((w, 4, 2), (0, 2, 1))], tag="BackMoveRoad"),
        # A board that rises (kinematic: it carries the player up) once its front trigger is entered.
        "BroadUp": _obj("Broad", [{"type": "BoxCollider", "size": [w, 0.5, 10], "center": [0, -0.25, 5]},
                                  {"type": "Rigidbody", "isKinematic": True}, _mesh("box", pad)],
                        [_obj("BroadUpLine", [_trigger((w, 3, 1), (0, 1.5, 0.5))], tag="BroadUp")]),
    }
    for name in ("Jump1", "Jump2", "Jump3"):
        out[name] = _obj("JumpPad", children=[_obj(name, [_trigger((w, 1, 3), (0, 0.5, 1.5)), jump])])
    return out


PROP_HINT = PROPS + "/PropHint"


def prop_hint():
    """The prop banner: the background image and, on child 0, the prop's name."""
    return _obj("PropHint", [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                              "anchoredPosition": [0, 300], "sizeDelta": [700, 160]},
                             {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}], [
        _obj("Name", [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                       "anchoredPosition": [0, 0], "sizeDelta": [400, 80]},
                      {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}])])


def props():
    colours = ["#FFA030", "#FF5050", "#50D0FF", "#60FF90", "#FF7020"]
    return {tag: _obj(tag, [_trigger((2, 2, 2), (0, 1, 0)), _mesh("sphere", "Materials/Player/Prop%d" % i)],
                      tag=tag, position=(0, 0.5, 0))
            for i, tag in enumerate(PROP_TAGS)}


# Materials by path: flat colours.
MATERIALS = {
    EFFECTS_MATERIAL: "#FFFFFF80",
    "Materials/Player/Shadow": "#00000060",
    "Materials/Player/Thread": "#E0E0E0",
    "Materials/Player/GreenShot": "#40F060",
    "Materials/Player/QVR": "#B080F0",
    "Materials/Player/JumpPad": "#30C8A0",
}
MATERIALS.update({"Materials/Player/Prop%d" % i: c
                  for i, c in enumerate(["#FFA030", "#FF5050", "#50D0FF", "#60FF90", "#FF7020"])})
