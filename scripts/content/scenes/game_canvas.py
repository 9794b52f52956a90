"""Scene 2: the interface canvas. `canvas` makes the root and its screen
holders (UIMenu: the menu overlay; UIManager: the run screens; AllUIspecial:
texts and effects above both); each screen's own module adds to them."""
from content.tree import obj, comp, panel


def canvas(scene):
    scene.root(obj("Canvas", [comp("Canvas")], [
        panel("UIMenu"),
        panel("UIManager"),
        panel("AllUIspecial", [panel("SpownText")]),
    ]))

