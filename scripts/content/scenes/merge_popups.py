"""Scene 2: the merge board's pop-ups, inactive panels under the board
(Canvas/UIMenu/MergeBase/<Name>), each a dark layer over the board with its
box and buttons, and the board's buttons that open them:

  MergeNewLevel     BtnGet (collect), BtnDouble (the double; the new-user guide's GetNewChar)
  MergeDrop         BtnGet (one weapon), BtnDouble (five, for a video)
  MergeStore        BtnChar, BtnDiscount (tabs), BtnClose; the lists CharList and BuffList,
                    whose rows (Item<L>) and cards (Income<n>, Discount<n>, Speed<n>) the shop
                    builds from Prefabs/Merge/MergeStoreItem and MergeStoreBuffItem
  MergeUFODrop      BtnBuy (stones), BtnDouble (video), BtnClose
  MergeSpeedup      BtnBuy (stones), BtnFreeBuy (video), BtnClose
  MergeAuto         BtnFreeBuy (video), BtnClose
  MergeNoMoreCoins  ItemObject/BtnBuy (stones, item mode), BtnFreeBuy (video), BtnClose

BtnStore, BtnSpeedUp and BtnAutoMerge of the board open the shop, the
speed-up and the auto-merge pop-ups; the flying UFO button (Animators/MergeUFO)
opens the airdrop pop-up."""
from content.scenes.merge_board import BOARD
from content.scenes.shop_screens import ammo_attr
from content.tree import obj, comp, ref, rect, stretch, image, text, btn, label

DARK = "#402000"


def _calls(o, target, method):
    for c in o["components"]:
        if c["type"] == "Button":
            c.update(onClickTarget=[ref(target)], onClickMethod=[method], onClickArg=[""])
    return o


def _button(path, method, name, caption, pos, size=(340, 130), colour="#FFC040", children=None):
    """A pop-up's button calling `method` of the pop-up at `path`; its first child "Text" is the label."""
    b = btn(name, caption or " ", pos, size, colour, children=children)
    b["children"][0]["components"][1]["text"] = caption
    return _calls(b, path, method)


def _close(path):
    return _button(path, "OnBtnClose", "BtnClose", "×", (430, 560), (100, 100), "#E08080")


def _icon(name, sprite, pos, size=(80, 80)):
    return obj(name, [rect((0.5, 0.5), None, pos, size), image("#FFFFFF", sprite, raycast=False)])


def _picture(name, pos, size):
    return obj(name, [rect((0.5, 0.5), None, pos, size), image("#FFFFFF", raycast=False)])


def _stats(path, pos):
    """The weapon stats panel (AmmoAttr) at `path`."""
    return ammo_attr(path, pos, (700, 130))


def _popup(name, components, box_children, buttons, box=(860, 1200), box_colour="#F4F0E6"):
    return obj(name, [stretch(), image("#000000A0")] + components, [
        obj("Box", [rect((0.5, 0.5), None, (0, 0), box), image(box_colour, raycast=False)], box_children),
    ] + buttons, active=False)


def new_level(p):
    return _popup("MergeNewLevel", [
        comp("MergeNewLevel", leftImage=ref(p + "/Box/LeftImage"), rightImage=ref(p + "/Box/RightImage"),
             newMaxImage=ref(p + "/Box/NewMaxImage"), titleText=ref(p + "/Box/TitleText"),
             getText=ref(p + "/BtnGet/Text"), stoneText=ref(p + "/Box/StoneText"), descText=ref(p + "/Box/DescText"),
             ammoAttrObj=ref(p + "/Box/AmmoAttr")),
        comp("Animator", controller="Animators/MergeNewLevel"),
    ], [
        label("TitleText", "", (0, 480), (760, 100), 56, DARK),
        _picture("LeftImage", (-290, 270), (150, 150)),
        label("Plus", "+", (-170, 270), (80, 80), 60, DARK),
        _picture("RightImage", (-50, 270), (150, 150)),
        label("Arrow", "→", (80, 270), (80, 80), 60, DARK),
        _picture("NewMaxImage", (250, 270), (210, 210)),
        label("DescText", "", (0, 110), (760, 70), 44, DARK),
        _stats(p + "/Box/AmmoAttr", (0, -40)),
        _icon("Stone", "icon_stone", (-90, -190)),
        label("StoneText", "", (70, -190), (200, 80), 48, "#2090C0", alignment=3),
    ], [
        _button(p, "OnBtnGet", "BtnGet", "", (-200, -440)),
        _button(p, "OnBtnDouble", "BtnDouble", "双倍领取", (200, -440), colour="#60D080"),
    ])


def big_drop(p):
    return _popup("MergeDrop", [
        comp("MergeDrop", titleText=ref(p + "/Box/TitleText"), getText=ref(p + "/BtnGet/Text"),
             doubleText=ref(p + "/BtnDouble/Text"), dropDesc=ref(p + "/Box/DropDesc"),
             dropImage=ref(p + "/Box/DropImage"), ammoAttrObj=ref(p + "/Box/AmmoAttr")),
    ], [
        label("TitleText", "", (0, 480), (760, 100), 56, DARK),
        _picture("DropImage", (0, 260), (240, 240)),
        _stats(p + "/Box/AmmoAttr", (0, 50)),
        label("DropDesc", "", (0, -130), (760, 70), 40, "#606060"),
    ], [
        _button(p, "OnBtnGet", "BtnGet", "", (-200, -440)),
        _button(p, "OnBtnDouble", "BtnDouble", "", (200, -440), colour="#60D080"),
    ])


def _list(p, name, active):
    """A scroll view: its RectMask2D clips the rows of its Content, laid out from the top."""
    content = obj("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))])
    return obj(name, [rect((0.5, 0.5), None, (0, -90), (980, 1400)), image("#00000000"), comp("RectMask2D"),
                      comp("ScrollRect", content=ref(p + "/" + name + "/Content"), horizontal=False, vertical=True)],
               [content], active=active)


def store(p):
    return _popup("MergeStore", [
        comp("MergeStore", titleText=ref(p + "/Box/TitleText"), charText=ref(p + "/BtnChar/Text"),
             discountText=ref(p + "/BtnDiscount/Text"), storeItem="Prefabs/Merge/MergeStoreItem",
             storeBuffItem="Prefabs/Merge/MergeStoreBuffItem", scrollCharParent=ref(p + "/CharList/Content"),
             scrollBuffParent=ref(p + "/BuffList/Content"), btnItemSelected=ref(p + "/BtnChar/Selected"),
             btnBuffSelected=ref(p + "/BtnDiscount/Selected")),
    ], [
        label("TitleText", "", (0, 790), (760, 100), 56, DARK),
    ], [
        _button(p, "OnBtnChar", "BtnChar", "", (-245, 680), (470, 110), "#E0D0B0", children=[
            obj("Selected", [rect((0.5, 0), None, (0, 6), (440, 12)), image("#F06020", raycast=False)]),
        ]),
        _button(p, "OnBtnDiscount", "BtnDiscount", "", (245, 680), (470, 110), "#E0D0B0", children=[
            obj("Selected", [rect((0.5, 0), None, (0, 6), (440, 12)), image("#F06020", raycast=False)],
                active=False),
        ]),
        _list(p, "CharList", True),
        _list(p, "BuffList", False),
        _button(p, "OnBtnClose", "BtnClose", "×", (470, 790), (100, 100), "#E08080"),
    ], box=(1040, 1720))


def ufo_drop(p):
    return _popup("MergeUFODrop", [
        comp("MergeUFODrop", titleText=ref(p + "/Box/TitleText"), stonesText=ref(p + "/BtnBuy/Text"),
             freeText=ref(p + "/BtnDouble/Text"), descText=ref(p + "/Box/DescText"), rateText=ref(p + "/Box/RateText"),
             imageReward=ref(p + "/Box/ImageReward"), rewardSprites=["merge_reward_income", "merge_reward_discount"]),
    ], [
        label("TitleText", "", (0, 480), (760, 100), 56, DARK),
        _picture("ImageReward", (0, 250), (220, 220)),
        label("RateText", "", (0, 40), (700, 140), 52, "#E04020"),
        label("DescText", "", (0, -120), (760, 70), 40, "#606060"),
    ], [
        _button(p, "OnBtnBuy", "BtnBuy", "", (-200, -440), colour="#60C8F0",
                children=[_icon("Icon", "icon_stone", (-120, 0), (60, 60))]),
        _button(p, "OnBtnDouble", "BtnDouble", "", (200, -440), colour="#60D080"),
        _close(p),
    ])


def speedup(p):
    return _popup("MergeSpeedup", [
        comp("MergeSpeedup", bg=ref(p + "/Box"), titleText=ref(p + "/Box/TitleText"), descText=ref(p + "/Box/DescText"),
             rateText=ref(p + "/Box/RateText"), timeText=ref(p + "/Box/TimeText"), stonesText=ref(p + "/BtnBuy/Text"),
             freeText=ref(p + "/BtnFreeBuy/Text"), particle=ref(p + "/Box/Particle")),
    ], [
        label("TitleText", "", (0, 480), (760, 100), 56, DARK),
        label("RateText", "", (0, 250), (500, 160), 110, "#E04020"),
        label("DescText", "", (0, 60), (760, 70), 44, DARK),
        label("TimeText", "", (0, -60), (760, 70), 40, "#606060"),
        obj("Particle", [rect((0.5, 0.5), None, (0, 250), (400, 300)),
                         comp("ParticleSystem", duration=1.0, loop=True, playOnAwake=True, startLifetime=0.8)],
            active=False),
    ], [
        _button(p, "OnBtnBuy", "BtnBuy", "", (-200, -440), colour="#60C8F0",
                children=[_icon("Icon", "icon_stone", (-120, 0), (60, 60))]),
        _button(p, "OnBtnFreeBuy", "BtnFreeBuy", "", (200, -440), colour="#60D080"),
        _close(p),
    ], box_colour="#FFFFFF")


def auto_merge(p):
    return _popup("MergeAuto", [
        comp("MergeAuto", title=ref(p + "/Box/Title"), titleText=ref(p + "/Box/TitleText"), desc=ref(p + "/Box/Desc")),
    ], [
        label("Title", "", (0, 480), (760, 100), 56, DARK),
        label("TitleText", "", (0, 200), (760, 90), 50, "#E04020"),
        label("Desc", "", (0, 20), (760, 140), 40, "#606060"),
    ], [
        _button(p, "OnBtnAutoMerge", "BtnFreeBuy", "看视频开启", (0, -440), colour="#60D080"),
        _close(p),
    ])


def no_more_coins(p):
    return _popup("MergeNoMoreCoins", [
        comp("MergeNoMoreCoins", titleText=ref(p + "/Box/TitleText"), descText=ref(p + "/Box/DescText"),
             charDescText=ref(p + "/ItemObject/CharDescText"), stonesText=ref(p + "/ItemObject/BtnBuy/Text"),
             freeText=ref(p + "/BtnFreeBuy/Text"), itemImage=ref(p + "/ItemObject/ItemImage"),
             ammoAttrObj=ref(p + "/ItemObject/AmmoAttr"), itemObject=ref(p + "/ItemObject"),
             coinsObject=ref(p + "/CoinsObject"), amountText=ref(p + "/CoinsObject/AmountText"), useItem=True),
    ], [
        label("TitleText", "", (0, 480), (760, 100), 56, DARK),
        label("DescText", "", (0, 380), (760, 70), 40, "#606060"),
    ], [
        obj("ItemObject", [stretch()], [
            _picture("ItemImage", (0, 180), (220, 220)),
            label("CharDescText", "", (0, 20), (760, 70), 44, DARK),
            _stats(p + "/ItemObject/AmmoAttr", (0, -120)),
            _button(p, "OnBtnBuy", "BtnBuy", "", (-200, -440), colour="#60C8F0",
                    children=[_icon("Icon", "icon_stone", (-120, 0), (60, 60))]),
        ]),
        obj("CoinsObject", [stretch()], [
            _icon("Coin", "icon_coin", (0, 180), (200, 200)),
            label("AmountText", "", (0, -20), (760, 110), 72, "#E08020"),
        ], active=False),
        _button(p, "OnBtnFreeBuy", "BtnFreeBuy", "", (200, -440), colour="#60D080"),
        _close(p),
    ])


POPUPS = (("MergeNewLevel", new_level), ("MergeDrop", big_drop), ("MergeStore", store), ("MergeUFODrop", ufo_drop),
          ("MergeSpeedup", speedup), ("MergeAuto", auto_merge), ("MergeNoMoreCoins", no_more_coins))


def popups(scene):
    for name, make in POPUPS:
        scene.add(BOARD, make(BOARD + "/" + name))
    # The board's buttons open their pop-ups.
    for button, popup, method in (("BtnStore", "MergeStore", "OnBtnStore"), ("BtnSpeedUp", "MergeSpeedup", "OnBtnSpeedUp"),
                                  ("BtnAutoMerge", "MergeAuto", "ShowAutoMerge")):
        _calls(scene.find(BOARD + "/" + button), BOARD + "/" + popup, method)
    # The airdrop: a flying button that opens its pop-up.
    ufo = scene.find(BOARD + "/UFO")
    ufo["components"] = [c for c in ufo["components"] if c["type"] != "MergeUFO"]
    for c in ufo["components"]:
        if c["type"] == "Image":
            c["raycastTarget"] = True
    ufo["components"] += [comp("Button", onClickTarget=[ref(BOARD + "/UFO")], onClickMethod=["OnBtnUFO"], onClickArg=[""]),
                          comp("Animator", controller="Animators/MergeUFO"),
                          comp("MergeUFO", ufoObj=ref(BOARD + "/MergeUFODrop"))]
