"""Scene 2: the merge board on the menu canvas (Canvas/UIMenu/MergeBase) and
the board's clocks (root objects MergeUtils, MergeDataCtrl, MergeIdle).

The board's root fills the screen; its slots MergePos0..MergePos11 stand in
MergePositions, four to a row from the top left, and the tile pool
(MergeItemPool) lies over MergePositions with the same rectangle, so a tile
placed at a slot's local position covers the slot. Buttons are named after
their operations (BtnQuickBuy, BtnStore, BtnSpeedUp, BtnAutoMerge, BtnClose,
BtnIdle). The board's pop-ups are the part merge_popups.popups, which also
makes the airdrop button (UFO) fly and wires BtnStore, BtnSpeedUp and
BtnAutoMerge."""
from content.tree import obj, comp, ref, rect, stretch, image, text, btn, label

BOARD = "Canvas/UIMenu/MergeBase"
SLOT = 220
COLUMNS = (-375, -125, 125, 375)
ROWS = (-20, -270, -520)


def slot_position(i):
    return (COLUMNS[i % 4], ROWS[i // 4])


def hidden(o):
    o["active"] = False
    return o


def _slot(i):
    return obj("MergePos%d" % i, [rect((0.5, 0.5), None, slot_position(i), (SLOT, SLOT)),
                                  image("#5A6A8A", raycast=False)], [
        obj("Level", [rect((0, 1), None, (34, -34), (60, 60)), image("#203050", raycast=False)], [
            obj("Text", [stretch(), text("", 34, "#FFFFFF")]),
        ], active=False),
    ])


def _effect(name, pos=(0, 0), active=None, loop=False):
    return obj(name, [rect((0.5, 0.5), None, pos, (200, 200)),
                      comp("ParticleSystem", duration=0.6, loop=loop, playOnAwake=loop, startLifetime=0.5)],
               active=active)


def _button_to(path, method, **kwargs):
    b = btn(**kwargs)
    for c in b["components"]:
        if c["type"] == "Button":
            c.update(onClickTarget=[ref(path)], onClickMethod=[method], onClickArg=[""])
    return b


def board(scene):
    p = BOARD
    children = [
        obj("Bg", [rect((0.5, 0.5), None, (0, -260), (1060, 1180)), image("#2E3A56", raycast=False)]),
        obj("Role", [rect((0.5, 0.5), None, (0, 560), (600, 320)), image("#FFFFFF20", raycast=False)]),
        label("IncomeText", "", (0, 250), (700, 80), 48, "#FFE080"),
        hidden(label("IncomeSpeedUpText", "", (-330, 250), (300, 60), 30, "#80FF80")),
        hidden(label("DiscountSpeedUpText", "", (330, 250), (300, 60), 30, "#80FF80")),
        label("BuffIncomeText", "", (-350, 170), (340, 56), 32),
        label("BuffSpeedUpText", "", (0, 170), (340, 56), 32),
        label("BuffDiscountText", "", (350, 170), (340, 56), 32),
        obj("MergePositions", [stretch()], [_slot(i) for i in range(12)]),
        obj("MergeParticles", [stretch()], [_effect("Effect%d" % i, slot_position(i)) for i in range(12)]),
        obj("MergeItemPool", [stretch(), comp("MergeItemPool", mergeItem="Prefabs/Merge/MergeItem",
                                                mergeSmallBoxItem="Prefabs/Merge/MergeSmallBoxItem",
                                                mergeBigBoxItem="Prefabs/Merge/MergeBigBoxItem",
                                                pooledAmount=12)]),
        obj("Hints", [stretch()], [
            obj("IdleMergeGuide", [rect((0.5, 0.5), None, (0, 0), (110, 110)), image("#FFFFFFC0", raycast=False)],
                active=False),
        ]),
        obj("Recycle", [rect((0.5, 0.5), None, (-375, -790), (220, 180)), image("#804848", raycast=False)], [
            obj("Text", [stretch(), text("回收", 40, "#FFFFFF")]),
        ]),
        _effect("ParticleRecycle", (-375, -790)),
        _button_to(p, "OnBtnQuickBuy", name="BtnQuickBuy", pos=(0, -790), size=(360, 180), children=[
            obj("QuickImage", [rect((0, 0.5), None, (80, 10), (120, 120)), image("#FFFFFF", raycast=False)]),
            obj("Text", [rect((0.5, 1), None, (40, -40), (220, 60)), text("", 36, "#402000")]),
            obj("QuickCostText", [rect((0.5, 0), None, (40, 44), (220, 60)), text("", 38, "#402000")]),
            obj("IdleQuickBuyGuide", [rect((0.5, 0.5), None, (0, 80), (110, 110)), image("#FFFFFFC0", raycast=False)],
                active=False),
        ]),
        btn("BtnStore", "", (375, -790), (220, 180), children=[]),
        btn("BtnSpeedUp", "", (-375, 330), (220, 110), color="#60C0F0", children=[
            hidden(label("SpeedUpText", "", (0, -80), (220, 50), 30, "#80FF80")),
            obj("SpeedUpExtra", [rect((1, 1), None, (-10, 10), (160, 56)), image("#F04040", raycast=False)], [
                obj("Text", [stretch(), text("", 30, "#FFFFFF")]),
            ], active=False),
        ]),
        btn("BtnAutoMerge", "", (375, 330), (220, 110), color="#A080F0", children=[
            hidden(label("AutoMergeTimeText", "", (0, -80), (220, 50), 30, "#80FF80")),
        ]),
        _button_to(p, "OnBtnClose", name="BtnClose", caption="×", pos=(480, 880), size=(100, 100), font=60),
        _effect("ParticleStage", (0, -260), loop=True),
        _effect("CoinsParticle", (0, 250), active=False, loop=True),
        _effect("AutoMergeParticle", (375, 330), active=False, loop=True),
        obj("UFO", [rect((0.5, 0.5), None, (0, 420), (160, 120)), image("#E0E0F0", raycast=False),
                    comp("MergeUFO")], active=False),
        obj("ImageDrag", [rect((0.5, 0.5), None, (0, 0), (SLOT - 20, SLOT - 20)), image("#FFFFFF", raycast=False)],
            active=False),
    ]

    texts = {
        "speedUpTextLocal": "BtnSpeedUp/Text", "quickBuyTextLocal": "BtnQuickBuy/Text",
        "storeTextLocal": "BtnStore/Text", "autoMergeText": "BtnAutoMerge/Text",
        "incomeText": "IncomeText", "buffIncomeText": "BuffIncomeText", "buffSpeedUpText": "BuffSpeedUpText",
        "buffDiscountText": "BuffDiscountText", "quickCostText": "BtnQuickBuy/QuickCostText",
        "speedUpText": "BtnSpeedUp/SpeedUpText", "incomeSpeedUpText": "IncomeSpeedUpText",
        "discountSpeedUpText": "DiscountSpeedUpText", "autoMergeTimeText": "BtnAutoMerge/AutoMergeTimeText",
    }
    for b in ("BtnStore", "BtnSpeedUp", "BtnAutoMerge"):  # captions filled by the board
        node = next(o for o in children if o["name"] == b)
        node.setdefault("children", []).insert(0, obj("Text", [rect((0.5, 0.5), None, (0, 0), (220, 80)), text("", 36, "#402000")]))
    fields = {k: ref(p + "/" + v) for k, v in texts.items()}
    fields.update(
        mergePositions=[ref("%s/MergePositions/MergePos%d" % (p, i)) for i in range(12)],
        mergePosObjs=[ref("%s/MergePositions/MergePos%d" % (p, i)) for i in range(12)],
        mergerParticleObjs=[ref("%s/MergeParticles/Effect%d" % (p, i)) for i in range(12)],
        quickImage=ref(p + "/BtnQuickBuy/QuickImage"), imageDrag=ref(p + "/ImageDrag"),
        recycleImage=ref(p + "/Recycle"), roleObj=ref(p + "/Role"),
        particleStage=ref(p + "/ParticleStage"), particleRecycle=ref(p + "/ParticleRecycle"),
        coinsParticle=ref(p + "/CoinsParticle"), autoMergeParticle=ref(p + "/AutoMergeParticle"),
        speedUpExtra=ref(p + "/BtnSpeedUp/SpeedUpExtra"),
        idleQuickBuyGuide=ref(p + "/BtnQuickBuy/IdleQuickBuyGuide"), idleMergeGuide=ref(p + "/Hints/IdleMergeGuide"),
        itemPoolObj=ref(p + "/MergeItemPool"),
        newMaxLevelObj=ref(p + "/MergeNewLevel"), bigDropObj=ref(p + "/MergeDrop"), storeObj=ref(p + "/MergeStore"),
        ufoObj=ref(p + "/UFO"), speedUpObj=ref(p + "/MergeSpeedup"), noMoreCoinsObj=ref(p + "/MergeNoMoreCoins"),
    )
    scene.add("Canvas/UIMenu", obj("MergeBase", [stretch(), comp("MergeBase", **fields)], children))
    # The menu's button that opens the board again after its close button.
    scene.add("Canvas/UIMenu", _button_to(p, "OnBtnIdle", name="BtnIdle", caption="合成", pos=(-440, 880),
                                          size=(160, 100)))


def clocks(scene):
    """The board's singleton and clocks: outside the canvas, so that they run while the menu is hidden."""
    scene.root(obj("MergeUtils", [comp("MergeUtils", mergeBaseObj=ref(BOARD))]))
    scene.root(obj("MergeDataCtrl", [comp("MergeDataCtrl")]))
    scene.root(obj("MergeIdle", [comp("MergeIdle")]))
