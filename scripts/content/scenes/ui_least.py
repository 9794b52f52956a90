"""Scene 2: the least of two interface objects the merge board calls into,
until their own screens take them over: the toast (Canvas/AllUIspecial/Msg)
and the new-user guide (Canvas/UIMenu/UserGuide), whose fields name the board
objects it lifts."""
from content.tree import obj, comp, ref, rect, stretch, image, text

BOARD = "Canvas/UIMenu/MergeBase"


def toast(scene):
    scene.add("Canvas/AllUIspecial", obj("Msg", [
        rect((0.5, 0.5), None, (0, 300), (820, 110)), image("#00000000", raycast=False),
        comp("Msg", msgText=ref("Canvas/AllUIspecial/Msg/MsgText")),
    ], [obj("MsgText", [stretch(), text("", 44, "#FFFFFF")])]))


def user_guide(scene):
    scene.add("Canvas/UIMenu", obj("UserGuide", [stretch(), comp(
        "UserGuideCtrl",
        QuickBuy=ref(BOARD + "/BtnQuickBuy"), QuickBuyParent=ref(BOARD),
        MergeItemParent=ref(BOARD + "/MergeItemPool"),
        MergePos1=ref(BOARD + "/MergePositions/MergePos1"), MergePos2=ref(BOARD + "/MergePositions/MergePos2"),
        MergePosParent=ref(BOARD + "/MergePositions"),
        GetNewChar=ref(BOARD + "/MergeNewLevel/BtnDouble"), GetNewCharParent=ref(BOARD + "/MergeNewLevel"))]))
