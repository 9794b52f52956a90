"""Scene 2: the character shop, the weapon list, the prize wheel and the trial
offer (full-screen panels under Canvas/UIMenu, hidden until opened), the
menu's buttons that open them, the weapon showcase and the character models
that the table's rows beyond the rig's twelve need.

  UICharacterList  tabs OnBtnType0..3 (highlight child Selected, caption Text),
                   the lists ScrollStone, ScrollAchi, ScrollWheel, ScrollDaily
                   (items Character<secondId> under <list>/Content, made from
                   Prefabs/Shop/CharacterItem), Desc (CName, CQua, CDes, the
                   stat rows Power, Charge, Rate, Speed: Label, Bar with
                   Max/Next/Now fills, Value), conditionObj, btnUpgrade,
                   btnUpgradeAD (child 1 -> child 0 their text), btnRandom
                   (randomText, randomCost), btnClose (backLocal),
                   particleUpgrade, btnGuideStep (the new-user guide's target)
  AmmoSelection    titleText, lvText, descText, AmmoAttr (the stats panel),
                   unlockText, the list AmmoList (items Ammo<secondId> from
                   Prefabs/Shop/AmmoItem), OnBtnClose, btnAmmoStep (its
                   btnGuideStep, named as the new-user guide's field)
  Dial             Wheel (the turning wheel, Segment0..5 at k x 60 degrees),
                   Pointer, TitleLocal, ProgressBG/Progress, TipOne, TipTwo,
                   Double (video spin), Normal (free spin, hidden), Skiped
  UITrial          Box with titleLocal, CName, skillNameText, the stat rows,
                   RewardObject (the model's holder), Weapons/Models; OnBtnTrial,
                   OnBtnClose

The main view's buttons (main_view.py, on MenuUI) open them: Exchange and
CharacterStoreButton the shop, ExchangeAmmo the weapon list, DialButton the
wheel (a main-view opening). The new-user guide's targets inside the two lists are the lists'
own buttons: the shop's btnGuideStep and btnClose (CharBack), the weapon
list's btnAmmoStep and OnBtnClose (AmmoBack).

The panels come before the money bar under Canvas/UIMenu, so that the bar and
the reward pop-up (through which every unlock and prize arrives) cover them;
the trial offer keeps its place after the reward pop-up."""
import math
import os
import sys

from content.tree import calls, obj, comp, ref, rect, stretch, image, text, btn, label, template

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
import make_tables  # noqa: E402
from content.scenes.main_view import DROPS_ORDER  # noqa: E402

MENU = "Canvas/UIMenu"
SHOP = MENU + "/UICharacterList"
AMMO = MENU + "/AmmoSelection"
DIAL = MENU + "/Dial"
TRIAL = MENU + "/UITrial"
MENU_UI = MENU + "/MenuUI"
RIG_MODELS = "PLayerNow(Clone)/Player/Models"  # the rig's model holder (game_player.rig)
RIG_CHARACTERS = 12  # the models game_player.rig puts there, secondIds 1..12
MODEL = "Prefabs/AllPLayerPrefabs/AllMan/body_%d"
PARTS_MATERIAL = "Materials/Characters/Parts"
DARK = "#402000"
PANEL = "#1E2638"
ITEM = "Prefabs/Shop/CharacterItem"
AMMO_ITEM = "Prefabs/Shop/AmmoItem"
WHEEL_ORDER = DROPS_ORDER - 1  # the wheel's canvas layer, just under the reward pop-up's
# The stat rows of the shop and the trial offer: (row name, the field prefix of its texts and bars).
STATS = [("Power", "throwFoce", "throwFoceNum", "throwFoceImage"),
         ("Charge", "fadeTime", "skillNum", "skillImage"),
         ("Rate", "generation", "generationNum", "generationImage"),
         ("Speed", "speed", "speedNum", "speedNumImage")]


def _before(scene, parent_path, sibling, child):
    """Puts `child` under `parent_path` just before its child called `sibling`."""
    kids = scene.find(parent_path).setdefault("children", [])
    at = next(i for i, o in enumerate(kids) if o.get("name") == sibling)
    kids.insert(at, child)


def _fill(name, colour, fill=1.0, size=(420, 30)):
    return obj(name, [rect((0.5, 0.5), None, (0, 0), size),
                      image(colour, raycast=False, imageType=3, fillMethod=0, fillOrigin=0, fillAmount=fill)])


def _caption(name, value="", size=40, colour="#FFFFFF"):
    return obj(name, [stretch(), text(value, size, colour, raycastTarget=False)])


def _button(name, target, method, caption_name="Text", pos=(0, 0), size=(300, 110), colour="#FFC040", arg="",
            children=None, active=None):
    b = btn(name, "", pos, size, colour, children=[_caption(caption_name, "", 40, DARK)] + list(children or []),
            active=active)
    return calls(b, target, method, arg)


def _stat_rows(y0, step, with_levels):
    """The four stat rows at local heights y0, y0 - step, ...; the bars of
    the shop have a Max and a Next fill behind the current one."""
    rows = []
    for i, (name, _, _, _) in enumerate(STATS):
        fills = ([_fill("Max", "#405070"), _fill("Next", "#60C0F0")] if with_levels else []) + [_fill("Now", "#FFD040")]
        rows.append(obj(name, [rect((0.5, 0.5), None, (0, y0 - i * step), (900, step - 6))], [
            obj("Label", [rect((0, 0.5), None, (120, 0), (220, step - 6)), text("", 30, "#FFFFFF", 3)]),
            obj("Bar", [rect((0.5, 0.5), None, (30, 0), (420, 30)), image("#00000060", raycast=False)], fills),
            obj("Value", [rect((1, 0.5), None, (-90, 0), (160, step - 6)), text("", 30, "#FFE080", 5)]),
        ]))
    return rows


def _stat_fields(p, with_levels):
    f = {}
    for name, lab, value, bar in STATS:
        f[lab] = ref("%s/%s/Label" % (p, name))
        f[value] = ref("%s/%s/Value" % (p, name))
        f[bar] = ref("%s/%s/Bar/Now" % (p, name))
        if with_levels:
            f[bar + "Max"] = ref("%s/%s/Bar/Max" % (p, name))
            f[bar + "Next"] = ref("%s/%s/Bar/Next" % (p, name))
    return f


def _list(p, name, active):
    """A scroll view whose RectMask2D clips the items of its Content, laid out from the top."""
    content = obj("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))])
    return obj(name, [rect((0.5, 0.5), None, (0, -240), (1000, 920)), image("#00000030"), comp("RectMask2D"),
                      comp("ScrollRect", content=ref(p + "/" + name + "/Content"), horizontal=False, vertical=True)],
               [content], active=active)


def _icon(name, sprite, pos, size=(56, 56)):
    return obj(name, [rect((0, 0.5), None, pos, size), image("#FFFFFF", sprite, raycast=False)])


def _price_button(name, target, method, pos, colour, icon_sprite):
    """A button whose child 1 holds its text (child 0), after an icon (child 0)."""
    b = btn(name, "", pos, (380, 110), colour, children=[
        _icon("Icon", icon_sprite, (50, 0)),
        obj("Label", [rect((0, 0), (1, 1), (30, 0), (-60, 0))], [_caption("Text", "", 40, DARK)]),
    ])
    return calls(b, target, method)


# ---- the character shop -------------------------------------------------------------

TABS = [("stoneLocal", "btnStoneSelected", "ScrollStone", "scrollViewStone"),
        ("achiLocal", "btnAchiSelected", "ScrollAchi", "scrollViewAchi"),
        ("wheelLocal", "btnWheelSelected", "ScrollWheel", "scrollViewWheel"),
        ("signLocal", "btnDailySelected", "ScrollDaily", "scrollViewDaily")]


def character_shop(scene):
    p = SHOP
    fields = dict(item=ITEM, particleUpgrade=ref(p + "/particleUpgrade"), btnGuideStep=ref(p + "/btnGuideStep"),
                  backLocal=ref(p + "/btnClose/Text"), conditionObj=ref(p + "/conditionObj"),
                  conditionText=ref(p + "/conditionObj/Text"), btnUpgrade=ref(p + "/btnUpgrade"),
                  btnUpgradeAD=ref(p + "/btnUpgradeAD"), randomText=ref(p + "/btnRandom/randomText"),
                  randomCost=ref(p + "/btnRandom/randomCost"), btnRandom=ref(p + "/btnRandom"),
                  btnClose=ref(p + "/btnClose"), CName=ref(p + "/Desc/CName"), CQua=ref(p + "/Desc/CQua"),
                  CDes=ref(p + "/Desc/CDes"), skillNameText=ref(p + "/skillNameText"))
    tabs, lists = [], []
    for i, (caption, highlight, view, view_field) in enumerate(TABS):
        fields[caption] = ref("%s/OnBtnType%d/Text" % (p, i))
        fields[highlight] = ref("%s/OnBtnType%d/Selected" % (p, i))
        fields[view_field] = ref(p + "/" + view)
        tabs.append(_button("OnBtnType%d" % i, p, "OnBtnType", pos=(-375 + 250 * i, 280), size=(230, 90),
                            colour="#E8E0D0", arg=str(i), children=[
                                obj("Selected", [rect((0.5, 0), None, (0, 6), (200, 10)), image("#40D060", raycast=False)],
                                    active=False)]))
        lists.append(_list(p, view, active=False))
    desc = "%s/Desc" % p
    fields.update(_stat_fields(desc, True))
    children = [
        obj("Desc", [rect((0.5, 0.5), None, (0, 0), (1000, 0))], [
            label("CName", "", (0, 770), (900, 60), 48, "#FFFFFF"),
            label("CQua", "", (0, 715), (900, 44), 32, "#FFD040"),
            label("CDes", "", (0, 665), (900, 44), 30, "#C0C8D8"),
        ] + _stat_rows(600, 55, True)),
        obj("conditionObj", [rect((0.5, 0.5), None, (0, 370), (900, 60)), image("#00000080", raycast=False)],
            [_caption("Text", "", 32, "#FFC080")], active=False),
    ] + tabs + lists + [
        _price_button("btnUpgrade", p, "OnBtnUpgrade", (-220, -770), "#60C8F0", "icon_stone"),
        _price_button("btnUpgradeAD", p, "OnBtnUpgradeAD", (220, -770), "#60D080", None),
        calls(btn("btnRandom", "", (200, -890), (340, 100), "#FFC040", children=[
            obj("randomText", [rect((0, 0.5), None, (110, 0), (200, 90)), text("", 34, DARK, raycastTarget=False)]),
            _icon("Icon", "icon_stone", (230, 0), (44, 44)),
            obj("randomCost", [rect((1, 0.5), None, (-50, 0), (100, 90)), text("", 34, DARK, raycastTarget=False)]),
        ], active=False), p, "OnBtnRandom"),
        _button("btnClose", p, "OnBtnClose", pos=(0, -890), size=(260, 100), colour="#E8E0D0"),
        obj("particleUpgrade", [rect((0.5, 0.5), None, (0, 600), (10, 10))], [
            obj("Effect", [rect((0.5, 0.5), None, (0, 0), (300, 300)),
                           comp("ParticleSystem", duration=0.8, loop=False, playOnAwake=False, startLifetime=0.6)]),
        ]),
        obj("skillNameText", [rect((0.5, 0.5), None, (0, 0), (10, 10)), text("", 30, "#FFD040")]),
        # The new-user guide lifts this button over its mask when the new character is to be picked.
        obj("btnGuideStep", [rect((0.5, 0.5), None, (0, 20), (240, 280)), image("#FFFFFF20"), comp("Button")],
            active=False),
    ]
    _before(scene, MENU, "UIMoney", obj("UICharacterList", [stretch(), image(PANEL), comp("UICharacterList", **fields)],
                                        children, active=False))


# ---- the weapon list and the showcase -----------------------------------------------

def ammo_attr(p, pos, size):
    """The weapon stats panel at path `p`: its heading and combat power on the
    left, four columns (label, bar, value) to the right."""
    w, h = size
    col_w = (w - 220) / 4
    cols = []
    for i in range(4):
        x = -w / 2 + 220 + col_w * (i + 0.5)
        cols.append(obj("Attr%d" % i, [rect((0.5, 0.5), None, (x, 0), (col_w - 10, h - 10))], [
            obj("Desc", [rect((0.5, 1), None, (0, -18), (col_w - 10, 34)), text("", 24, DARK)]),
            obj("Bar", [rect((0.5, 0.5), None, (0, 0), (col_w - 30, 18)), image("#00000030", raycast=False)],
                [_fill("Fill", "#F08030", 0, (col_w - 30, 18))]),
            obj("Value", [rect((0.5, 0), None, (0, 18), (col_w - 10, 34)), text("", 24, "#A06010")]),
        ]))
    head = [obj("attrText", [rect((0, 0.5), None, (110, 22), (200, 40)), text("", 26, DARK)]),
            obj("attrValue", [rect((0, 0.5), None, (110, -22), (200, 44)), text("", 34, "#E04020")])]
    return obj(p.rsplit("/", 1)[-1], [rect((0.5, 0.5), None, pos, size), image("#E8E0D0", raycast=False), comp(
        "AmmoAttr", attrDescs=[ref("%s/Attr%d/Desc" % (p, i)) for i in range(4)],
        attrBars=[ref("%s/Attr%d/Bar/Fill" % (p, i)) for i in range(4)],
        attrValues=[ref("%s/Attr%d/Value" % (p, i)) for i in range(4)],
        attrText=ref(p + "/attrText"), attrValue=ref(p + "/attrValue"))], head + cols)


def weapon_list(scene):
    p = AMMO
    children = [
        label("titleText", "", (0, 760), (900, 70), 52, "#FFFFFF"),
        label("lvText", "", (0, 680), (900, 56), 40, "#FFE080"),
        label("descText", "", (0, 620), (900, 50), 32, "#C0C8D8"),
        ammo_attr(p + "/AmmoAttr", (0, 470), (1000, 200)),
        dict(label("unlockText", "", (0, 330), (900, 56), 34, "#FF9080"), active=False),
        obj("AmmoList", [rect((0.5, 0.5), None, (0, -300), (1000, 900)), image("#00000030"), comp("RectMask2D"),
                         comp("ScrollRect", content=ref(p + "/AmmoList/Content"), horizontal=False, vertical=True)],
            [obj("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))])]),
        calls(btn("OnBtnClose", "返回", (0, -860), (260, 100), "#E8E0D0", DARK), p, "OnBtnClose"),
        # The guide's btnAmmoStep (the list's btnGuideStep).
        obj("btnAmmoStep", [rect((0.5, 0.5), None, (0, 40), (220, 220)), image("#FFFFFF20"), comp("Button")],
            active=False),
    ]
    _before(scene, MENU, "UIMoney", obj("AmmoSelection", [stretch(), image(PANEL), comp(
        "AmmoSelection", titleText=ref(p + "/titleText"), unlockText=ref(p + "/unlockText"), lvText=ref(p + "/lvText"),
        descText=ref(p + "/descText"), ammoItem=AMMO_ITEM, ammoScrollParent=ref(p + "/AmmoList/Content"),
        ammoAttrObj=ref(p + "/AmmoAttr"), btnGuideStep=ref(p + "/btnAmmoStep"))], children, active=False))


def _weapon_models(count, prefix):
    """One small model per weapon row, hidden (child i = row i)."""
    shapes = ["cube", "capsule", "cylinder", "sphere"]
    return [obj("%s%d" % (prefix, 101 + i), [{"type": "MeshRenderer", "mesh": shapes[i % 4],
                                               "materials": [PARTS_MATERIAL]}],
                active=False, scale=(0.3, 0.3, 0.9 + 0.02 * i)) for i in range(count)]


def showcase(scene):
    scene.root(obj("AmmoMod", [comp("AmmoMod", weapons=ref("AmmoMod/Weapons"))], [
        obj("Weapons", children=_weapon_models(make_tables.WEAPON_LEVELS, "Weapon")),
    ], position=(1.6, 1.2, -1.6)))


# ---- the prize wheel ------------------------------------------------------------------

def prize_wheel(scene):
    p = DIAL
    radius = 270
    segments = []
    for k in range(6):
        a = math.radians(60 * k)  # clockwise from the top: turning the wheel by k x 60 brings it under the pointer
        segments.append(obj("Segment%d" % k, [
            rect((0.5, 0.5), None, (round(radius * math.sin(a), 2), round(radius * math.cos(a), 2)), (150, 150)),
            image("#FFFFFF", "wheel_sector_%d" % k if k < 5 else "character_head_11", raycast=False)],
            rotation=(0, 0, -60 * k)))
    caption = lambda name: _caption(name, "", 40, DARK)  # noqa: E731
    children = [
        label("TitleLocal", "", (0, 700), (900, 80), 56, "#FFFFFF"),
        obj("Wheel", [rect((0.5, 0.5), None, (0, 200), (800, 800)), image("#F4E0B0", raycast=False)], segments),
        obj("Pointer", [rect((0.5, 0.5), None, (0, 620), (60, 90)), image("#E03030", raycast=False)]),
        obj("ProgressBG", [rect((0.5, 0.5), None, (0, -265), (700, 40)), image("#00000060", raycast=False)],
            [_fill("Progress", "#FFD040", 1.0, (700, 40))]),
        label("TipOne", "", (0, -330), (900, 56), 32, "#FFFFFF"),
        label("TipTwo", "", (0, -420), (900, 56), 32, "#FFFFFF"),
        calls(btn("Double", "", (0, -560), (420, 130), "#60D080", children=[
            caption("DoubleTextLocal"), _icon("VideoIcon", None, (50, 0))]), p, "DoubleButtonClick"),
        calls(btn("Normal", "", (0, -710), (420, 130), "#FFC040", children=[caption("NormalTextLocal")],
                  active=False), p, "NormalButtonClick"),
        calls(btn("Skiped", "", (0, -850), (300, 100), "#E8E0D0", children=[caption("SkipTextLocal")],
                  active=False), p, "SkipButtonClick"),
    ]
    # Its own canvas layer: over the run screens (the wheel opens at a run's end, over the success
    # panel) and the guide, under the reward pop-up that pays its prizes and the toasts.
    layer = comp("Canvas", overrideSorting=True, sortingOrder=WHEEL_ORDER)
    _before(scene, MENU, "UIMoney", obj("Dial", [stretch(), layer, image("#000000C0"), comp(
        "Dial", Double=ref(p + "/Double"), Normal=ref(p + "/Normal"), Skiped=ref(p + "/Skiped"),
        Progress=ref(p + "/ProgressBG/Progress"), ProgressBG=ref(p + "/ProgressBG"),
        rewardImages=[ref("%s/Wheel/Segment%d" % (p, k)) for k in range(6)], dial=ref(p + "/Wheel"),
        TitleLocal=ref(p + "/TitleLocal"), DoubleTextLocal=ref(p + "/Double/DoubleTextLocal"),
        NormalTextLocal=ref(p + "/Normal/NormalTextLocal"), SkipTextLocal=ref(p + "/Skiped/SkipTextLocal"),
        TipOne=ref(p + "/TipOne"), TipTwo=ref(p + "/TipTwo"))], children, active=False))
    scene.component("GameManager", "GameManager")["DialObj"] = ref(p)


# ---- the trial offer ------------------------------------------------------------------

def trial_offer(scene):
    p = TRIAL
    box = p + "/Box"
    fields = dict(titleLocal=ref(box + "/titleLocal"), trialLocal=ref(p + "/OnBtnTrial/Text"),
                  noLocal=ref(p + "/OnBtnClose/Text"), rewardObject=ref(box + "/RewardObject"),
                  weapons=ref(box + "/Weapons"), CName=ref(box + "/CName"), skillNameText=ref(box + "/skillNameText"))
    fields.update(_stat_fields(box, False))
    scene.add(MENU, obj("UITrial", [stretch(), image("#000000A0"), comp("UITrial", **fields)], [
        obj("Box", [rect((0.5, 0.5), None, (0, 60), (860, 1200)), image("#F4F0E6", raycast=False)], [
            label("titleLocal", "", (0, 520), (760, 90), 56, DARK),
            obj("RewardObject", [rect((0.5, 0.5), None, (0, 200), (0, 0))], scale=(100, 100, 100)),
            obj("Weapons", children=[obj("Models", children=_weapon_models(make_tables.WEAPON_LEVELS, "Weapon"))]),
            label("CName", "", (0, -60), (760, 70), 48, DARK),
            label("skillNameText", "", (0, -120), (760, 50), 32, "#A06010"),
        ] + _stat_rows(-190, 60, False)),
        _button("OnBtnTrial", p, "OnBtnTrial", pos=(0, -650), size=(420, 130), colour="#60D080",
                children=[_icon("VideoIcon", None, (50, 0))]),
        _button("OnBtnClose", p, "OnBtnClose", pos=(0, -800), size=(300, 100), colour="#E8E0D0"),
    ], active=False))
    scene.component("UtilsCtrl", "UtilsCtrl")["trialObj"] = ref(p)


# ---- the menu's buttons and the rig's further models ----------------------------------

def menu_buttons(scene):
    """The main view's buttons to the screens (main_view's Exchange,
    CharacterStoreButton, ExchangeAmmo and DialButton), and the new-user
    guide's targets inside the shop and the weapon list."""
    ui = MENU_UI
    calls(scene.find(ui + "/Exchange"), SHOP, "OnBtnList")
    calls(scene.find(ui + "/CharacterStoreButton"), SHOP, "OnBtnList")
    calls(scene.find(ui + "/ExchangeAmmo"), AMMO, "OnBtnList")
    for c in scene.find(ui + "/DialButton")["components"]:
        if c["type"] == "Button":  # marks a main-view opening, then shows the wheel
            c.update(onClickTarget=[ref(ui), ref(DIAL)], onClickMethod=["DialButtonClick", "SetActive"],
                     onClickArg=["", "true"])
    scene.component(ui + "/UserGuide", "UserGuideCtrl").update(
        btnGuideStep=ref(SHOP + "/btnGuideStep"), CharBack=ref(SHOP + "/btnClose"), CharBackParent=ref(SHOP),
        btnAmmoStep=ref(AMMO + "/btnAmmoStep"), AmmoBack=ref(AMMO + "/OnBtnClose"), AmmoBackParent=ref(AMMO))


def character_models(scene):
    """Models of the rows past the rig's twelve: the run's model holder and the
    menu's models take secondId n at n - 1, so ids without a row get an empty
    place (no menu model)."""
    ids = set(make_tables.second_ids())
    utils = scene.component("UtilsCtrl", "UtilsCtrl")
    models = utils["charObject"]
    for n in range(RIG_CHARACTERS + 1, max(ids) + 1):
        if n in ids:
            scene.add(RIG_MODELS, template(MODEL % n, active=False))
            models.append(ref("%s/body_%d" % (RIG_MODELS, n)))
        else:
            scene.add(RIG_MODELS, obj("NoCharacter%d" % n, active=False))
            models.append(None)
