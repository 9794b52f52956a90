"""Scene 0: the splash screen."""
from content.tree import obj, comp, stretch, rect, image, text


def part(scene):
    scene.root(obj("Main Camera", [comp("Camera", clearFlags=2, backgroundColor="#FFFFFF")], tag="MainCamera"))
    scene.root(obj("SPManager", [comp("SPManager")]))
    scene.root(obj("Canvas", [comp("Canvas")], [
        obj("Background", [stretch(), image("#FFFFFF", raycast=False)]),
        obj("Logo", [rect((0.5, 0.5), None, (0, 120), (900, 200)), text("方块快跑", 120, "#F06020")]),
        obj("Studio", [rect((0.5, 0), None, (0, 160), (900, 80)),
                       text("健康游戏忠告：适度游戏益脑，沉迷游戏伤身", 32, "#808080")]),
    ]))
