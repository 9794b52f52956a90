"""Scene 2: what the road's objects need of the game scene.

- "DropZone": the drop zone (DestroyGame), a trigger under the whole road;
  every block pushed off the road falls into it and is counted there.
- "PassZones": two removers (DestroyPassOBJ) beside the drop zone, for
  blocks a blast throws clear of the road; they are not counted.
- the gold box's targets: the first two children of the main camera (the
  camera keeps them when it leaves its other children behind), where the
  dropped items fly to (GameManager.BoxTarget, BoxTarget_Two).
- the run blackboard's lifter template (UIManager.BlowFly)."""
from content import road
from content.layers import LAYER
from content.tree import obj, comp, ref

ROAD_LENGTH = 100000.0  # the zones run from just behind the start to beyond any level's end
DROP_ZONE = {"width": 60.0, "height": 4.0, "y": -12.0}
PASS_ZONE = {"x": 45.0, "width": 30.0, "height": 200.0}


def _zone(name, component, position, size):
    return obj(name, [comp("BoxCollider", isTrigger=True, size=list(size)), comp(component)],
               layer=LAYER["Default"], position=position)


def drop_zones(scene):
    centre_z = ROAD_LENGTH / 2 - 100
    scene.root(_zone("DropZone", "DestroyGame", (0, DROP_ZONE["y"], centre_z),
                     (DROP_ZONE["width"], DROP_ZONE["height"], ROAD_LENGTH)))
    scene.root(obj("PassZones", None, [
        _zone("PassLeft", "DestroyPassOBJ", (-PASS_ZONE["x"], 0, centre_z),
              (PASS_ZONE["width"], PASS_ZONE["height"], ROAD_LENGTH)),
        _zone("PassRight", "DestroyPassOBJ", (PASS_ZONE["x"], 0, centre_z),
              (PASS_ZONE["width"], PASS_ZONE["height"], ROAD_LENGTH)),
    ]))


def gold_box_targets(scene):
    scene.add("Main Camera", obj("BoxTarget", position=(-4.0, 4.0, 14.0)))
    scene.add("Main Camera", obj("BoxTarget_Two", position=(4.0, 4.0, 14.0)))
    gm = scene.component("GameManager", "GameManager")
    gm["BoxTarget"] = ref("Main Camera/BoxTarget")
    gm["BoxTarget_Two"] = ref("Main Camera/BoxTarget_Two")


def blackboard_templates(scene):
    scene.component("GameManager", "UIManager")["BlowFly"] = road.BLOW_FLY
