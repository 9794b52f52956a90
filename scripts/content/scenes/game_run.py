"""Scene 2: the road's objects. The run blackboard (UIManager) sits on the
"GameManager" object with the road's templates; the road pieces' parent
"AllRoad" and the money piles' parent "PigParent" are roots before it, since
the blackboard finds "AllRoad" by name when it is created. "AllGameobject"
carries the segment lengths (AllLibraryNum), measured here as the authoring
step CreateBoardCell measures them."""
from content import road
from content.tree import obj, comp, ref


def road_objects(scene):
    scene.root_before("GameManager", obj("AllRoad"))
    scene.root_before("GameManager", obj("PigParent"))
    scene.root_before("GameManager", obj("AllGameobject", [
        comp("AllLibraryNum", AllObj=road.segment_paths(),
             num=[road.self_length(road.segment(i)) for i in range(1, road.SEGMENT_COUNT + 1)])]))
    scene.component("GameManager", "GameManager")["PigParent"] = ref("PigParent")
    board = scene.component("GameManager", "UIManager")
    board.update({"MoneyLV": road.money_pile_paths(), "RoadSurface": road.GOLD_BOX,
                  "BossEnchantment": road.BOSS_ENCHANTMENT, "Bumo_road": road.ROAD_PIECE,
                  "AllGameobject": ref("AllGameobject")})
