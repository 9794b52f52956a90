"""Scene 2: the offline-income pop-up (Canvas/UIMenu/UIOffline, inactive),
which UtilsCtrl reaches as its offlineObj. Its buttons are named after their
operations: OnBtnDouble (the video, three times the coins) and OnBtnGet
(the plain collect)."""
from content.tree import calls, obj, comp, ref, rect, stretch, image, text, btn, label

PATH = "Canvas/UIMenu/UIOffline"




def offline_popup(scene):
    caption = lambda name: obj(name, [stretch(), text("", 44, "#402000", raycastTarget=False)])  # noqa: E731
    scene.add("Canvas/UIMenu", obj("UIOffline", [
        stretch(), image("#000000A0"),
        comp("UIOffline", titleLocal=ref(PATH + "/Box/TitleLocal"), getLocal=ref(PATH + "/OnBtnGet/GetLocal"),
             doubleLocal=ref(PATH + "/OnBtnDouble/DoubleLocal"),
             offlineTimeText=ref(PATH + "/Box/OfflineTimeText"), coinsText=ref(PATH + "/Box/CoinsText")),
    ], [
        obj("Box", [rect((0.5, 0.5), None, (0, 0), (820, 760)), image("#F4F0E6", raycast=False)], [
            label("TitleLocal", "", (0, 280), (700, 90), 56, "#402000"),
            label("OfflineTimeText", "", (0, 150), (700, 70), 40, "#606060"),
            obj("Coin", [rect((0.5, 0.5), None, (-160, 0), (100, 100)), image("#FFFFFF", "icon_coin", raycast=False)]),
            label("CoinsText", "", (60, 0), (400, 90), 56, "#E08020"),
        ]),
        calls(btn("OnBtnDouble", "", (-210, -260), color="#60C060", children=[
            caption("DoubleLocal"),
            obj("VideoIcon", [rect((0, 0.5), None, (40, 0), (56, 40)), image("#FFFFFF", raycast=False)]),
        ]), PATH, "OnBtnDouble"),
        calls(btn("OnBtnGet", "", (210, -260), children=[caption("GetLocal")]), PATH, "OnBtnGet"),
    ], active=False))
    scene.component("UtilsCtrl", "UtilsCtrl")["offlineObj"] = ref(PATH)
