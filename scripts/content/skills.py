"""The skills' content, read by make_skills.py (templates and controllers),
by make_art.py through scene_sprites.py (the sprites), by player.py (the rig's
skill children) and by the game scene's part scenes/skill_bar.py.

- Prefabs/Weapons/PropHint: the skill banner (Image with PropBG, child 0
  "Name" with the name image, PropHint, an Animator on
  Animators/Weapons/PropHint whose one clip calls OnSkill, then
  DestroyPropHint).
- Prefabs/Weapons/QiangXiBoom: the jump-assault's landing blast, a trigger
  sphere with no behaviour of its own yet.
- Animators/Weapons/Leap: the boss leap's controller on the player object
  (enabled for the leap only); Animators/Weapons/PsyesisField: the
  telekinesis fields' (the bool "ScatteringFire").

Carriers: ChongCiCollor on rig child 18 (the sprint body, shown while a
sprint runs), PsyesisSkill on rig children 20 and 24 (the telekinesis fields
of effect variants 3 and 2)."""
from content.layers import LAYER

BANNER = "Prefabs/Weapons/PropHint"
BANNER_CONTROLLER = "Animators/Weapons/PropHint"
QIANGXI_BOOM = "Prefabs/Weapons/QiangXiBoom"
LEAP_CONTROLLER = "Animators/Weapons/Leap"
FIELD_CONTROLLER = "Animators/Weapons/PsyesisField"
# Seconds into the banner's clip: the skill starts, the banner goes.
BANNER_ON_SKILL = 0.5
BANNER_LENGTH = 1.5

# Sprites: banner backgrounds (3), banner names (9, Chinese and English), icons (9 and their blink).
PROP_BG = ["skill_banner_bg_%d" % i for i in range(3)]
PROP_NAMES = ["skill_banner_name_%d" % i for i in range(9)]
PROP_NAMES_EN = ["skill_banner_name_en_%d" % i for i in range(9)]
SKILL_ICONS = ["skill_icon_%d" % i for i in range(9)]
SKILL_ICONS_BLINK = ["skill_icon_blink_%d" % i for i in range(9)]


def sprites():
    """name -> (picture, size, colour) for scene_sprites.py."""
    out = {}
    for i, n in enumerate(PROP_BG):
        out[n] = ("button", (700, 160), ["#F0A030", "#4080F0", "#C050E0"][i])
    for i, n in enumerate(PROP_NAMES):
        out[n] = ("button", (400, 80), "#FFFFFF")
    for i, n in enumerate(PROP_NAMES_EN):
        out[n] = ("button", (420, 70), "#F0F0F0")
    for i, n in enumerate(SKILL_ICONS):
        out[n] = ("button", (120, 120), "#%02X%02XE0" % (60 + 20 * i, 200 - 15 * i))
    for i, n in enumerate(SKILL_ICONS_BLINK):
        out[n] = ("button", (120, 120), "#FFFFA0")
    return out


def _rect(pos, size):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def banner():
    return {"name": "PropHint", "components": [
        _rect((0, 300), (700, 160)), {"type": "Image", "color": "#FFFFFF", "raycastTarget": False},
        {"type": "PropHint"}, {"type": "Animator", "controller": BANNER_CONTROLLER}],
        "children": [{"name": "Name", "components": [
            _rect((0, 0), (400, 80)), {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}]}]}


def banner_controller():
    return {"parameters": [], "default": "Show",
            "states": [{"name": "Show", "length": BANNER_LENGTH, "loop": False,
                        "events": [{"time": BANNER_ON_SKILL, "function": "OnSkill", "arg": ""},
                                   {"time": BANNER_LENGTH, "function": "DestroyPropHint", "arg": ""}]}]}


def leap_controller():
    return {"parameters": [], "default": "Leap", "states": [{"name": "Leap", "length": 1.2, "loop": False}]}


def field_controller():
    return {"parameters": [{"name": "ScatteringFire", "type": "bool"}], "default": "Idle",
            "states": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Push", "length": 0.5, "loop": False}],
            "transitions": [{"from": "Idle", "to": "Push", "conditions": [["ScatteringFire", "if"]]}]}


def qiangxi_boom():
    return {"name": "QiangXiBoom", "layer": LAYER["Boom"], "components": [
        {"type": "SphereCollider", "radius": 8, "isTrigger": True}]}


# Components the rig's skill children carry, by child index.
def _body():
    return [{"type": "Rigidbody", "isKinematic": True, "useGravity": False}]


RIG_CHILD_COMPONENTS = {
    18: _body() + [{"type": "BoxCollider", "size": [3, 3, 3], "center": [0, 0, 1]}, {"type": "ChongCiCollor"}],
    20: _body() + [{"type": "SphereCollider", "radius": 6, "isTrigger": True}, {"type": "PsyesisSkill"},
                   {"type": "Animator", "controller": FIELD_CONTROLLER}],
    24: _body() + [{"type": "SphereCollider", "radius": 6, "isTrigger": True}, {"type": "PsyesisSkill"},
                   {"type": "Animator", "controller": FIELD_CONTROLLER}],
}
