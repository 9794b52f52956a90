"""Scene 2: the player rig and what the run's objects reference of it.

`rig` builds "PLayerNow(Clone)" (the tree of Prefabs/AllPLayerPrefabs/PLayerNow,
scripts/content/player.py) with every character model under its holder
"Player/Models" (the run controller's AllMan: secondId n is child n - 1, all
hidden until the menu shows the selected one) and the parent of break-apart
copies; it wires the run controller (AllMan, PLayerModle, CarMoveObj, the
wingman slots), the run blackboard and the menu's character to them."""
from content import player
from content.tree import obj, ref, template

CHARACTERS = 12  # the character rows of data/NewCharacterList (secondId 1..12)
MODELS = "Prefabs/AllPLayerPrefabs/AllMan/body_%d"
# The models' object names by secondId (make_art.py's MODEL_NAMES).
MODEL_NAMES = ["body_mod_01", "body_mod_05", "body_mod_03", "body_mod_08", "body_mod_11", "body_mod_12",
               "body_mod_16", "body_mod_21", "body_mod_04", "body_mod_37", "body_mod_38", "body_mod_39"]


def rig(scene):
    models = [template(MODELS % n, active=False) for n in range(1, CHARACTERS + 1)]
    tree = player.rig(player.RIG_NAME, models)
    tree["name"] = player.RIG_NAME
    scene.root(tree)
    scene.root(obj("ResidueBoom"))
    body = player.RIG_NAME + "/Player"
    holder = body + "/Models"
    scene.component("GameManager", "GameManager").update({
        "AllMan": ref(holder), "PLayerModle": ref(player.RIG_NAME), "CarMoveObj": ref(body),
        "FollowPosOne": ref(body + "/FollowPosOne"), "FollowPosTwo": ref(body + "/FollowPosTwo")})
    scene.component("GameManager", "UIManager").update({
        "ResurgenceCount": 0, "MainCamera": ref("Main Camera"), "ParentObj": ref(player.RIG_NAME),
        "ResidueBoom": ref("ResidueBoom")})
    scene.component("UtilsCtrl", "UtilsCtrl").update({
        "charParent": ref(holder), "charObject": [ref(holder + "/" + name) for name in MODEL_NAMES]})

