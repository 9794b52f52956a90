"""Scene 2: the least toast (Canvas/AllUIspecial/Msg) that the merge board
and the main view call into, until its own screen takes it over."""
from content.tree import obj, comp, ref, rect, stretch, image, text


def toast(scene):
    scene.add("Canvas/AllUIspecial", obj("Msg", [
        rect((0.5, 0.5), None, (0, 300), (820, 110)), image("#00000000", raycast=False),
        comp("Msg", msgText=ref("Canvas/AllUIspecial/Msg/MsgText")),
    ], [obj("MsgText", [stretch(), text("", 44, "#FFFFFF")])]))
