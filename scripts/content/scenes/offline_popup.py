"""Scene 2: the offline-income pop-up (Canvas/UIMenu/UIOffline, inactive),
which UtilsCtrl reaches as its offlineObj. Its collect button is BtnGet."""
from content.tree import obj, comp, ref, rect, stretch, image, text, btn, label

PATH = "Canvas/UIMenu/UIOffline"


def offline_popup(scene):
    get = btn("BtnGet", "", (0, -260), children=[obj("GetLocal", [stretch(), text("", 44, "#402000")])])
    for c in get["components"]:
        if c["type"] == "Button":
            c.update(onClickTarget=[ref(PATH)], onClickMethod=["OnBtnGet"], onClickArg=[""])
    scene.add("Canvas/UIMenu", obj("UIOffline", [
        stretch(), image("#000000A0"),
        comp("UIOffline", titleLocal=ref(PATH + "/Box/TitleLocal"), getLocal=ref(PATH + "/BtnGet/GetLocal"),
             offlineTimeText=ref(PATH + "/Box/OfflineTimeText"), coinsText=ref(PATH + "/Box/CoinsText")),
    ], [
        obj("Box", [rect((0.5, 0.5), None, (0, 0), (820, 760)), image("#F4F0E6", raycast=False)], [
            label("TitleLocal", "", (0, 280), (700, 90), 56, "#402000"),
            label("OfflineTimeText", "", (0, 150), (700, 70), 40, "#606060"),
            obj("Coin", [rect((0.5, 0.5), None, (-160, 0), (100, 100)), image("#FFFFFF", "icon_coin", raycast=False)]),
            label("CoinsText", "", (60, 0), (400, 90), 56, "#E08020"),
        ]),
        get,
    ], active=False))
    scene.component("UtilsCtrl", "UtilsCtrl")["offlineObj"] = ref(PATH)
