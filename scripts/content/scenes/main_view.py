"""Scene 2: the main view around the menu, and the counters holder of scene 1.

On the menu overlay Canvas/UIMenu/MenuUI (which the run start hides):
- OpenNewUserContent (the feature gates) on MenuUI itself, and its gated
  buttons named as its fields, in four short columns in the top band (a
  column of the outer left and right edges, one inside each): BtnSettings,
  CharacterStoreButton, StoneButton | Exchange, ExchangeAmmo, TaskButton |
  SpeedEarnButton, ShopButton, AutoMergeButton | DialButton (DialTipButton
  over it, then DialTimeText), SortBoardButton (UIRank),
  CleanScreenButton (CleanScreenButton, its count in Amount). The entries
  whose screens exist open them (the merge speed-up, shop and automatic
  merging pop-ups, the leaderboard's toast, the wheel's tip; the character
  and weapon lists and the wheel are wired by shop_screens.menu_buttons).
- UserGuide (UserGuideCtrl), the new-user guide: its own canvas layer above
  the menu and the merge board (so it hides with the menu at a run start),
  holding Mask, then the lifted targets, TipText, HandClick and HandMerge.
  The reward pop-up UIDrops draws above it, and the toast layer
  Canvas/AllUIspecial above both.
The guide's targets inside the character and weapon lists (CharBack,
btnGuideStep, AmmoBack, btnAmmoStep) are those lists' own buttons
(shop_screens.menu_buttons).

Canvas/UIMenu/UISettings is the settings panel (inactive; UISettings on it,
opened by BtnSettings), Canvas/UIMenu/UserUIManager the legacy money panel
(inactive: nothing opens it), Canvas/UIManager/UIPause the pause overlay
(its flag down). The loading scene's root GameMessage (the legacy task
counters) survives scene loads with the bridge and the start-up object."""
from content.scene_sprites import SETTINGS_SPRITES
from content.tree import calls, obj, comp, ref, rect, stretch, image, text, btn, label

MENU = "Canvas/UIMenu"
UI = MENU + "/MenuUI"
BOARD = MENU + "/MergeBase"
GUIDE = UI + "/UserGuide"
SETTINGS = MENU + "/UISettings"
LEGACY = MENU + "/UserUIManager"
PAUSE = "Canvas/UIManager/UIPause"

SIDE = 80  # a gated button's side
COLUMNS = (-490, -395, 395, 490)
ROWS = (650, 560, 470)

# The guide's layer and the two above it.
GUIDE_ORDER, DROPS_ORDER, TOAST_ORDER = 1, 2, 3


def _layer(order):
    return comp("Canvas", overrideSorting=True, sortingOrder=order)


def _entry(name, caption, column, row, color, children=None):
    return btn(name, caption, (COLUMNS[column], ROWS[row]), (SIDE, SIDE), color=color, font=24,
               caption_color="#FFFFFF", children=children)


def _gated_buttons():
    # Beside the wheel button, not on it: below level 4 the countdown shows over the hidden button.
    dial_time = obj("DialTimeText", [rect((0.5, 0.5), None, (COLUMNS[3], ROWS[0] - 26), (SIDE + 20, 26)),
                                     text("", 20, "#FFFFFF", raycastTarget=False)], active=False)
    clean_amount = obj("Amount", [rect((1, 1), None, (-12, -12), (30, 30)), text("", 22, "#FFE080",
                                                                                 raycastTarget=False)])
    buttons = [
        calls(_entry("BtnSettings", "设置", 0, 0, "#808090"), SETTINGS, "OnBtnSettings"),
        _entry("CharacterStoreButton", "角色", 0, 1, "#F08060"),
        _entry("StoneButton", "钻石", 0, 2, "#60C0F0"),
        _entry("Exchange", "角色", 1, 0, "#F0A060"),
        _entry("ExchangeAmmo", "武器", 1, 1, "#F0C060"),
        _entry("TaskButton", "任务", 1, 2, "#80C060"),
        calls(_entry("SpeedEarnButton", "加速", 2, 0, "#60C0F0"), BOARD + "/MergeSpeedup", "OnBtnSpeedUp"),
        calls(_entry("ShopButton", "商店", 2, 1, "#F0C040"), BOARD + "/MergeStore", "OnBtnStore"),
        calls(_entry("AutoMergeButton", "自动", 2, 2, "#A080F0"), BOARD + "/MergeAuto", "ShowAutoMerge"),
        calls(_entry("DialButton", "转盘", 3, 0, "#F06080"), UI, "DialButtonClick"),
        calls(_entry("SortBoardButton", "", 3, 1, "#6080F0", [
            obj("Text", [stretch(), text("", 22, "#FFFFFF", raycastTarget=False)])]), UI + "/SortBoardButton",
            "OnBtnRank"),
        _entry("CleanScreenButton", "清屏", 3, 2, "#F0A040", [clean_amount]),
        # Over the locked wheel button.
        calls(btn("DialTipButton", "", (COLUMNS[3], ROWS[0]), (SIDE, SIDE), color="#00000080"), UI,
              "DialCantClickTip"),
        dial_time,
    ]
    for b in buttons:
        if b["name"] == "SortBoardButton":
            b["components"].append(comp("UIRank", rankText=ref(UI + "/SortBoardButton/Text")))
        if b["name"] == "CleanScreenButton":
            b["components"].append(comp("CleanScreenButton", Amount=ref(UI + "/CleanScreenButton/Amount"),
                                        isMainUI=True))
    return buttons


GATED = ("CharacterStoreButton", "SpeedEarnButton", "StoneButton", "ShopButton", "TaskButton", "SortBoardButton",
         "DialButton", "DialTipButton", "AutoMergeButton", "CleanScreenButton")


def _guide():
    hand = lambda name, pos: obj(name, [rect((0.5, 0.5), None, pos, (110, 110)),  # noqa: E731
                                        image("#FFE0C0", sprite="guide_finger", raycast=False)], active=False)
    return obj("UserGuide", [stretch(), _layer(GUIDE_ORDER)], [
        obj("Mask", [stretch(), image("#000000B0")], active=False),
        obj("TipText", [rect((0.5, 0.5), None, (0, 0), (900, 80)), text("", 42, "#FFFFFF", raycastTarget=False)],
            active=False),
        hand("HandClick", (0, 0)),
        # Between slots 1 and 2 of the board.
        hand("HandMerge", (0, -20)),
    ])


def main_view(scene):
    for b in _gated_buttons():
        scene.add(UI, b)
    scene.add(UI, _guide())
    scene.component(UI, "OpenNewUserContent").update(
        {name: ref(UI + "/" + name) for name in GATED}, DialTimeText=ref(UI + "/DialTimeText"))
    scene.component(UI + "/UserGuide", "UserGuideCtrl").update(
        tipText=ref(GUIDE + "/TipText"), maskObj=ref(GUIDE + "/Mask"), handClick=ref(GUIDE + "/HandClick"),
        handMerge=ref(GUIDE + "/HandMerge"),
        QuickBuy=ref(BOARD + "/BtnQuickBuy"), QuickBuyParent=ref(BOARD),
        MergeItemParent=ref(BOARD + "/MergeItemPool"),
        MergePos1=ref(BOARD + "/MergePositions/MergePos1"), MergePos2=ref(BOARD + "/MergePositions/MergePos2"),
        MergePosParent=ref(BOARD + "/MergePositions"),
        GetNewChar=ref(BOARD + "/MergeNewLevel/BtnDouble"), GetNewCharParent=ref(BOARD + "/MergeNewLevel"),
        Exchange=ref(UI + "/Exchange"), ExchangeParent=ref(UI),
        ExchangeAmmo=ref(UI + "/ExchangeAmmo"), ExchangeAmmoParent=ref(UI),
        Play=ref(UI + "/Play"))
    # The reward pop-up above the guide's mask, the toasts above both.
    scene.component(MENU + "/UIDrops", "Canvas").update(overrideSorting=True, sortingOrder=DROPS_ORDER)
    scene.component("Canvas/AllUIspecial", "Canvas").update(overrideSorting=True, sortingOrder=TOAST_ORDER)


def settings_panel(scene):
    p = SETTINGS

    def row(name, y, method):
        return [
            label(name + "Local", "", (-200, y), (300, 80), 44, "#402000"),
            calls(obj(name + "On", [rect((0.5, 0.5), None, (180, y), (150, 80)),
                                    image("#FFFFFF", sprite=SETTINGS_SPRITES[0]), comp("Button")], [
                obj(name + "OnLocal", [stretch(), text("", 36, "#FFFFFF", raycastTarget=False)]),
            ]), p, method),
        ]

    box = obj("Box", [rect((0.5, 0.5), None, (0, 0), (760, 760)), image("#F4F0E6")], [
        label("TitleLocal", "", (0, 300), (600, 90), 56, "#402000"),
        *row("sound", 140, "BtnSound"), *row("sfx", 0, "BtnSfx"), *row("vibrate", -140, "BtnVibrate"),
        calls(btn("BtnBack", "返回", (0, -290), (300, 110)), p, "OnBtnBack"),
    ])
    scene.add(MENU, obj("UISettings", [
        stretch(), image("#000000A0"),
        comp("UISettings", titleLocal=ref(p + "/Box/TitleLocal"),
             soundLocal=ref(p + "/Box/soundLocal"), sfxLocal=ref(p + "/Box/sfxLocal"),
             vibrateLocal=ref(p + "/Box/vibrateLocal"),
             soundOnLocal=ref(p + "/Box/soundOn/soundOnLocal"), sfxOnLocal=ref(p + "/Box/sfxOn/sfxOnLocal"),
             vibrateOnLocal=ref(p + "/Box/vibrateOn/vibrateOnLocal"),
             soundOn=ref(p + "/Box/soundOn"), sfxOn=ref(p + "/Box/sfxOn"), vibrateOn=ref(p + "/Box/vibrateOn"),
             stateSprites=SETTINGS_SPRITES),
    ], [box], active=False))


def legacy_panel(scene):
    p = LEGACY
    scene.add(MENU, obj("UserUIManager", [
        stretch(),
        comp("UserUIManager", MoneyText=ref(p + "/MoneyText"), BtnEarnText=ref(p + "/BtnNowEarnings/BtnEarnText"),
             EarningsText=ref(p + "/EarningsImg/EarningsText"), CurrentLevel=ref(p + "/CurrentLevel"),
             BtnNowEarnings=ref(p + "/BtnNowEarnings"), EarningsImg=ref(p + "/EarningsImg"),
             BtnGet=ref(p + "/EarningsImg/BtnGet"), BtnGet_3=ref(p + "/EarningsImg/BtnGet_3")),
    ], [
        label("MoneyText", "", (-300, 700), (300, 70), 40),
        label("CurrentLevel", "", (300, 700), (300, 70), 40),
        btn("BtnNowEarnings", "", (0, 560), (300, 100), children=[
            obj("BtnEarnText", [stretch(), text("", 40, "#402000", raycastTarget=False)])]),
        obj("EarningsImg", [stretch(), image("#000000A0")], [
            label("EarningsText", "", (0, 100), (600, 90), 56),
            btn("BtnGet", "领取", (-200, -150), (300, 120)),
            btn("BtnGet_3", "3倍领取", (200, -150), (300, 120)),
            calls(btn("BtnClose", "×", (400, 300), (100, 100)), p, "CloseEarningsBG"),
        ], active=False),
    ], active=False))


def pause_overlay(scene):
    p = PAUSE
    scene.add("Canvas/UIManager", obj("UIPause", [
        stretch(), image("#00000000"),
        comp("UIPause", pauseMask=ref(p), pauseObj=ref(p + "/PauseObj"), pauseLocal=ref(p + "/PauseObj/PauseLocal"),
             continueLocal=ref(p + "/PauseObj/ContinueLocal"), isPause=False, pauseTime=0),
    ], [
        obj("PauseObj", [stretch()], [
            label("PauseLocal", "", (0, 100), (700, 100), 64),
            label("ContinueLocal", "", (0, -60), (700, 80), 40),
        ], active=False),
    ]))


def game_message(scene):
    scene.root(obj("GameMessage", [comp("GameMessage")]))
