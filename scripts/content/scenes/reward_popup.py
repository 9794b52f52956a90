"""Scene 2: the reward pop-up (Canvas/UIMenu/UIDrops, inactive), which
UtilsCtrl reaches as its dropObject. The trial offer that the pop-up's chain
asks once no character unlock is due is shop_screens.trial_offer.

The pop-up's buttons carry the names of its fields or operations: the video
button btnDouble, the collect button BtnGet and the use button UseButton
(its first child is its caption). The drop's picture goes under
Box/RewardObject, scaled so that the pictures' own scales (2 for the coin
pile, 0.018 for an image) come out at a readable size."""
from content.tree import calls, obj, comp, ref, rect, stretch, image, text, btn, label

PATH = "Canvas/UIMenu/UIDrops"
HOLDER_SCALE = 100




def reward_popup(scene):
    caption = lambda name: obj(name, [stretch(), text("", 44, "#402000", raycastTarget=False)])  # noqa: E731
    scene.add("Canvas/UIMenu", obj("UIDrops", [
        stretch(), image("#000000A0"),
        comp("UIDrops", titleLocal=ref(PATH + "/Box/TitleLocal"), getLocal=ref(PATH + "/BtnGet/GetLocal"),
             doubleLocal=ref(PATH + "/btnDouble/DoubleLocal"), btnDouble=ref(PATH + "/btnDouble"),
             UseButton=ref(PATH + "/UseButton"), rewardObject=ref(PATH + "/Box/RewardObject"),
             rewardAmount=ref(PATH + "/Box/RewardAmount")),
    ], [
        obj("Box", [rect((0.5, 0.5), None, (0, 60), (820, 820)), image("#F4F0E6", raycast=False)], [
            label("TitleLocal", "", (0, 330), (700, 90), 56, "#402000"),
            obj("RewardObject", [rect((0.5, 0.5), None, (0, -40), (0, 0))],
                scale=(HOLDER_SCALE, HOLDER_SCALE, HOLDER_SCALE)),
            label("RewardAmount", "", (0, -260), (760, 90), 52, "#E08020"),
        ]),
        calls(btn("btnDouble", "", (-210, -500), (360, 140), color="#60C060", children=[
            caption("DoubleLocal"),
            obj("VideoIcon", [rect((0, 0.5), None, (40, 0), (56, 40)), image("#FFFFFF", raycast=False)]),
        ]), PATH, "BtnDouble"),
        calls(btn("BtnGet", "", (210, -500), (360, 140), children=[caption("GetLocal")]), PATH, "BtnGet"),
        calls(btn("UseButton", "", (0, -680), (360, 140), color="#60A0F0", children=[caption("Text")]), PATH, "UseGet"),
    ], active=False))
    scene.component("UtilsCtrl", "UtilsCtrl")["dropObject"] = ref(PATH)
