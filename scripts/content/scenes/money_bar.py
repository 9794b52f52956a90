"""Scene 2: the money bar at the top of the menu (Canvas/UIMenu/UIMoney),
UtilsCtrl's moneyObject: coins, diamonds and hearts, each with its video
button AddMoney0, AddMoney1, AddMoney2 (AddMoney with 0, 1, 2), the
coin-gain label CoinAdd (CoinAddScirpt) under the coins, and the bar's ad
panel AD_Image (hidden; its close button CloseAD_Image)."""
from content.tree import calls, obj, comp, ref, rect, stretch, image, text, btn, label

PATH = "Canvas/UIMenu/UIMoney"
WIDTH, HEIGHT = 700, 100
GROUPS = [  # name, icon sprite or colour, label, x
    ("Coins", "icon_coin", "CoinsText", -235),
    ("Stones", "icon_stone", "StonesText", 0),
    ("Life", None, "LifeText", 235),
]




def _group(i, name, sprite, label_name, x):
    icon = image("#FFFFFF", sprite, raycast=False) if sprite else image("#F05060", raycast=False)
    return obj(name, [rect((0.5, 0.5), None, (x, 0), (225, HEIGHT - 10)), image("#00000040", raycast=False)], [
        obj("Icon", [rect((0, 0.5), None, (34, 0), (56, 56)), icon]),
        obj(label_name, [rect((0.5, 0.5), None, (0, 0), (110, 70)), text("", 34, "#FFFFFF")]),
        calls(btn("AddMoney%d" % i, "+", (-32, 0), (60, 60), color="#60C060", caption_color="#FFFFFF",
                    anchor=(1, 0.5), font=44), PATH, "AddMoney", str(i)),
    ])


def money_bar(scene):
    groups = [_group(i, *g) for i, g in enumerate(GROUPS)]
    panel = obj("AD_Image", [rect((0.5, 0), None, (0, -330), (640, 440), pivot=(0.5, 1)),
                             image("#F4F0E6")], [
        label("CountText", "", (0, 140), (560, 70), 40, "#402000"),
        obj("ThreeIcon", [rect((0.5, 0.5), None, (0, 40), (360, 100)), image("#FFFFFF20", raycast=False)]),
        obj("Image_obj", [rect((0.5, 0.5), None, (0, 40), (100, 100)), image("#FFFFFF", "icon_coin", raycast=False)]),
        btn("BtnFreeBtn", "免费领取", (0, -130), (320, 110)),
        calls(btn("CloseAD_Image", "×", (-40, -40), (70, 70), anchor=(1, 1), font=48), PATH, "OnClickCloseAD_Image"),
    ], active=False)
    coin_add = obj("CoinAdd", [rect((0, 1), None, (78, -110), (220, 60)),
                               text("", 36, "#FFE040", raycastTarget=False),
                               comp("CoinAddScirpt", AddShowText=ref(PATH + "/CoinAdd"), startPos=[78, -110],
                                    endPos=[78, -65], defaultColor="#FFE040FF", endColor="#FFE04000")])
    scene.add("Canvas/UIMenu", obj("UIMoney", [
        rect((0.5, 1), None, (20, -80), (WIDTH, HEIGHT)), image("#00000060", raycast=False),
        comp("UIMoney", coinsText=ref(PATH + "/Coins/CoinsText"), stonesText=ref(PATH + "/Stones/StonesText"),
             lifeText=ref(PATH + "/Life/LifeText"), AD_Image=ref(PATH + "/AD_Image"),
             BtnFreeBtn=ref(PATH + "/AD_Image/BtnFreeBtn"), ThreeIcon=ref(PATH + "/AD_Image/ThreeIcon"),
             Image_obj=ref(PATH + "/AD_Image/Image_obj"), CountText=ref(PATH + "/AD_Image/CountText"),
             CloseAD_Image=ref(PATH + "/AD_Image/CloseAD_Image")),
    ], groups + [coin_add, panel]))
    scene.component("UtilsCtrl", "UtilsCtrl")["moneyObject"] = ref(PATH)
