"""Scene 2: the level builders' objects. The run blackboard (UIManager on
"GameManager") gets the goal, the coin levels' board and materials, and the
start count; the boss and reward builder "RewardManager" carries the block
set and the six palettes; "CommonEndManager" holds the plane-boss finale's
road, inactive until it is laid."""
from content import levels
from content.tree import obj, comp, ref, template


def level_builders(scene):
    board = scene.component("GameManager", "UIManager")
    board.update({"EndOBJ": levels.END, "OldBumo_road": levels.BOARD, "RigibodyMaterial": levels.IMMOVABLE,
                  "HaveHpEnemyEff": levels.HP_EFFECT, "StartNum": 7, "libHalfLength": 0})
    palettes = {"levelcolor%d" % k: levels.palette(k) for k in range(1, levels.PALETTES + 1)}
    scene.root(obj("RewardManager", [comp("RewardManager", ValueObj=levels.VALUE_OBJ, **palettes)]))
    scene.root(obj("CommonEndManager", [comp("CommonEndManager", BossdiejiaRoad=ref("CommonEndManager/BossdiejiaRoad"))],
                   [template(levels.FINALE_ROAD, name="BossdiejiaRoad", active=False)]))
