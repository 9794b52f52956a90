"""Scene 2: the interface canvas. `canvas` makes the root and its screen
holders (UIMenu: the menu overlay; UIManager: the run screens; AllUIspecial:
texts and effects above both); each screen's own module adds to them."""
from content.tree import obj, comp, stretch, rect, image, text, panel


def canvas(scene):
    scene.root(obj("Canvas", [comp("Canvas")], [
        panel("UIMenu"),
        panel("UIManager"),
        panel("AllUIspecial", [panel("SpownText")]),
    ]))


def menu_placeholder(scene):
    """Until the menu exists: a plain panel saying so."""
    scene.add("Canvas/UIMenu", obj("Placeholder", [stretch((120, 480)), image("#F4F0E6", raycast=False)], [
        obj("Title", [rect((0, 0.5), (1, 0.5), (0, 80), (0, 140)), text("方块快跑", 96, "#F06020")]),
        obj("Note", [rect((0, 0.5), (1, 0.5), (0, -80), (0, 80)), text("主菜单即将开放", 44, "#606060")]),
    ]))
