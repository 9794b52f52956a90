"""The player's projectiles and the win camera (read by make_prefabs.py, make_player.py
and the game scene's parts).

A shot template ("Green", "Green<n>", the special shots) is a small sphere
tagged "Bullet" on layer "Bullet" with a body (no gravity, continuous
collision detection: a shot moves well over its own length in a physics
step), a box collider, the shots' controller (states "Fly" and "Scattering",
the bool "ScatteringFire") and `bullet`, and nine effect children, hidden:
0 and 2 the Annihilate looks, 1 the ScatteringFire look, 3 and 4 the
RapidFire looks, 5 and 6 the BulletLargen looks, 7 and 8 the triple-shot
looks. body_mod_16's shot has no mesh: a particle system on itself and on its
children 0 and 1. body_mod_37's lobbed shot ("GreenSBD") is larger.

The skill shell of body_mod_37 (SBD_SHELL) is not pooled: `sbdSkillBullet`
destroys it 4 s after it is made.

The win camera's templates carry `GameOverCamera` and its preset virtual
cameras camera1..camera5 (inactive; poses relative to the template, which
the sequence puts 7 behind the player on the player's line)."""
from content.layers import LAYER

FOLDER = "Prefabs/Weapons"
CONTROLLER = "Animators/Weapons/Shot"
SBD_SHELL = FOLDER + "/SBDSkillBullet"
SBD_EFFECT = "sbd"
EVALUATE_CONTROLLER = "Animators/Player/Evaluate"  # the results' grade display
GAME_OVER_CAMERA = "Prefabs/Player/GameOverCamera"
PERFECT_GAME_OVER_CAMERA = "Prefabs/Player/PerfectGameOverCamera"

# The blackboard's shot materials (UIManager) and body_mod_21's boss-fight
# material (CommonEndManager.BulletmATERIAL), flat colours.
PLAIN = "Materials/Weapons/ThreeBulletSelf"
MATERIALS = {
    PLAIN: "#40E0FF",
    "Materials/Weapons/ThreeBullet": "#FFD040",
    "Materials/Weapons/RapidBulletSelf": "#FF6040",
    "Materials/Weapons/ScatteringBullet": "#C060FF",
    "Materials/Weapons/PBox_02_A": "#00FF00",
    "Materials/Weapons/Mod21Boss": "#FF40A0",
    "Materials/Weapons/SbdShell": "#F0A0D0",
}
BLACKBOARD_MATERIALS = {
    "ThreeBulletMaterial": "Materials/Weapons/ThreeBullet",
    "ThreeBulletMaterialSelf": PLAIN,
    "RapidBulletMaterialSelf": "Materials/Weapons/RapidBulletSelf",
    "ScatteringBullt": "Materials/Weapons/ScatteringBullet",
    "PBox_02_A": "Materials/Weapons/PBox_02_A",
}
MOD21_BOSS_MATERIAL = "Materials/Weapons/Mod21Boss"

SHOT_MASS = 450  # the firer sets 450 or 900 per volley
EFFECT_COLOURS = ["#FF2080", "#A040FF", "#FF2040", "#FF8020", "#FFC020", "#40FF80", "#20FFC0", "#4080FF", "#80C0FF"]


def _burst(colour, size=0.8):
    return {"type": "ParticleSystem", "duration": 1, "loop": True, "playOnAwake": True, "startLifetime": 0.4,
            "startColor": colour, "startSize": size}


def _body():
    return {"type": "Rigidbody", "mass": SHOT_MASS, "useGravity": False, "collisionDetectionMode": 1}


def projectile(key):
    """The pooled shot of `key`."""
    mod16 = key == "Green_mod16"
    size = [0.6, 0.6, 1.0] if key == "GreenSBD" else [0.3, 0.3, 0.6]
    components = [] if mod16 else [{"type": "MeshRenderer", "mesh": "sphere", "materials": [PLAIN]}]
    if mod16:
        components.append(_burst("#FFE060"))
    components += [_body(), {"type": "BoxCollider", "size": [1, 1, 1]},
                   {"type": "Animator", "controller": CONTROLLER}, {"type": "bullet"}]
    if mod16:
        children = [{"name": "Spark%d" % i, "components": [_burst("#FFA020", 0.5)]} for i in range(2)]
    else:
        children = [{"name": "Eff%d" % i, "active": False, "components": [_burst(c)]}
                    for i, c in enumerate(EFFECT_COLOURS)]
    return {"name": key, "tag": "Bullet", "layer": LAYER["Bullet"], "scale": size, "components": components,
            "children": children}


def sbd_shell():
    """body_mod_37's skill shell: a big lobbed shell that blasts the road's blocks where it lands."""
    return {"name": "SBDSkillBullet", "tag": "Bullet", "layer": LAYER["Bullet"], "scale": [1, 1, 1],
            "components": [{"type": "MeshRenderer", "mesh": "sphere", "materials": ["Materials/Weapons/SbdShell"]},
                           _body(), {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "sbdSkillBullet"}]}


def controller():
    return {"name": "Shot", "parameters": [{"name": "ScatteringFire", "type": "bool"}],
            "states": [{"name": "Fly", "length": 1, "loop": True}, {"name": "Scattering", "length": 0.5, "loop": True}],
            "default": "Fly", "transitions": []}


# The win camera's preset poses: (name, position, rotation), relative to the
# template at 7 behind the player; the player faces the camera at the finish.
WIN_POSES = [
    ("camera1", (0, 4.5, 15), (12, 180, 0)),   # the last shot: in front of the player, looking back at it
    ("camera2", (0, 9, -4), (28, 0, 0)),       # above and behind
    ("camera3", (7, 5, 5), (15, -60, 0)),      # from the side
    ("camera4", (-7, 5, 5), (15, 60, 0)),      # the other side (no sequence switches it on)
    ("camera5", (0, 3, 11), (8, 180, 0)),      # close in front
]


def win_camera(name):
    cameras = [{"name": n, "active": False, "position": list(p), "rotation": list(r),
                "components": [{"type": "VirtualCamera"}]} for n, p, r in WIN_POSES]
    sequence = {"type": "GameOverCamera"}
    sequence.update({n: {"ref": n} for n, _, _ in WIN_POSES})
    return {"name": name, "components": [sequence], "children": cameras}


def evaluate_controller():
    """The grade display's pop, played once its controller is switched on."""
    return {"name": "Evaluate", "states": [{"name": "Pop", "length": 0.4, "loop": False}], "default": "Pop",
            "transitions": []}
