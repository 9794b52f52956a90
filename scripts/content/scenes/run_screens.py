"""Scene 2: the run screens under Canvas/UIManager, and every reference of
the run blackboard (UIManager on "GameManager"), the panel texts (UILanguage
on "Canvas") and the super-mode result (SuperUIMsg on "SuperManager") to them.

`screens` adds, in drawing order: the run display's progress bar and coin
count (inside the run controller's CommonUIManager), the revive panel
`gameover` with its countdown ring, revive button and no-thanks button, the
skip-level panel, the settlement `GameSuccess` with its two claims and win
title, the dark and super result panels (their least), the menu's level strip
(UILevelInfo) and the toast's animator. Every button calls its method of the run blackboard by name, so a
script can `tap` it."""
from content.tree import obj, comp, ref, rect, stretch, image, text, panel, label, btn, calls

UI = "Canvas/UIManager"
BOARD = "GameManager"  # the object the run blackboard sits on
REVIVE = UI + "/gameover"
SKIP = UI + "/GameOverLosePassBG"
WIN = UI + "/GameSuccess"
DARK = UI + "/EndLessGameOverUI"
SUPER = UI + "/GameOver5"
MSG_CONTROLLER = "Animators/UI/Msg"  # scripts/make_screens.py
REVIVE_BLAST = "Prefabs/Boom_E"      # an effect of the template pool's set (make_prefabs.py)


def shade(name, children, active=False, color="#000000B0"):
    """A modal panel: a full-screen shade that takes the taps below it."""
    return panel(name, children, active=active, components=[image(color)])


def caption(path):
    return ref(path + "/Text")


def run_display(scene):
    fill = dict(raycast=False, imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)
    scene.add(UI + "/CommonUIManager", obj("ProgressBar", [rect((0.5, 1), None, (0, -90), (700, 36)),
                                                          image("#303040", raycast=False)], [
        obj("progress_bar", [stretch(), image("#60D060", **fill)]),
    ]))
    scene.add(UI + "/CommonUIManager", obj("MoneyBadge", [rect((0, 1), None, (150, -90), (220, 70)),
                                                         image("#00000060", raycast=False)], [
        obj("DropMoneyText", [stretch(), text("0", 44, "#FFE070", raycastTarget=False)]),
    ]))


def revive_panel(scene):
    ring = dict(raycast=False, imageType=3, fillMethod=4, fillOrigin=2, fillAmount=1)
    scene.add(UI, shade("gameover", [
        label("levelFailed", "", pos=(0, 620), size=(800, 110), font=72, color="#FFC0C0"),
        dict(label("NoMalLVLOST", "闯关失败", pos=(0, 520), size=(800, 80), font=48, color="#FFC0C0"), active=False),
        dict(label("NomalVLosetext", "", pos=(0, 440), size=(800, 70), font=40), active=False),
        dict(label("CoinLevelLoseText", "", pos=(0, 440), size=(800, 70), font=40), active=False),
        obj("Rotateimage", [rect((0.5, 0.5), None, (0, 180), (300, 300)), image("#FFB040", **ring)], [
            obj("ReadSecondText", [stretch(), text("5", 120, "#FFFFFF", raycastTarget=False)]),
        ]),
        label("GameOver2TipsText", "", pos=(0, -40), size=(900, 80), font=36, color="#D0D0FF"),
        dict(label("TryUseManText", "试用角色", pos=(0, -110), size=(600, 60), font=36, color="#FFE070"),
             active=False),
        btn("BtnResurgence", pos=(0, -260), size=(460, 150), children=[
            obj("LittleHeart", [rect((0, 0.5), None, (50, 0), (70, 70)), image("#FF5060", raycast=False)],
                active=False),
            obj("LookTvUI", [rect((0, 0.5), None, (50, 0), (70, 70)), image("#60A0FF", raycast=False)],
                active=False),
            label("revive", "复活", size=(300, 80), font=48, color="#402000", raycastTarget=False),
            dict(label("MFrevive", "免费复活", size=(300, 80), font=48, color="#206020", raycastTarget=False),
                 active=False),
        ]),
        dict(calls(btn("BtnNoThank", "不用了", pos=(0, -470), size=(300, 100), color="#606070",
                       caption_color="#FFFFFF", font=36), BOARD, "FHtoGameOver"), active=False),
    ]))


def skip_panel(scene):
    scene.add(UI, shade("GameOverLosePassBG", [
        label("IsGoOn", "", pos=(0, 300), size=(800, 100), font=56),
        calls(btn("BtnLookMVPassLevel", "跳过本关", pos=(0, 0), size=(460, 150)), BOARD,
              "BtnOnclickLookMVPassLevel"),
        calls(btn("BtnNoLookMVPassLevel", "不用了", pos=(0, -200), size=(300, 100), color="#606070",
                  caption_color="#FFFFFF", font=36), BOARD, "BtnOnClick_No_LookMvPassLevel"),
    ]))


def settlement(scene):
    scene.add(UI, shade("GameSuccess", [
        obj("WinTitle", [rect((0.5, 0.5), None, (0, 620), (800, 140)), image("#00000000", raycast=False),
                         comp("WinTitleAni", CurrentType=0, NomailLv=ref(WIN + "/WinTitle/NomailLv"),
                              BossLv=ref(WIN + "/WinTitle/BossLv"))], [
            label("challengeReward", "", size=(800, 110), font=72, color="#FFE070"),
            dict(label("NomailLv", "◆", pos=(0, -110), size=(200, 80), font=60, color="#80D0FF"), active=False),
            dict(label("BossLv", "◆◆", pos=(0, -110), size=(200, 80), font=60, color="#FF80C0"), active=False),
        ], scale=(0, 0, 1)),
        label("GameSuccessTipsText", "", pos=(0, -620), size=(900, 80), font=36, color="#D0D0FF"),
        dict(label("BossTitle", "首领击败", pos=(0, 460), size=(800, 90), font=56, color="#FF80C0"), active=False),
        label("PerfectPASSLV", "", pos=(0, 380), size=(800, 70), font=40, color="#FFE070"),
        label("YouGetMoney", "", pos=(0, 300), size=(800, 70), font=40),
        label("rewardLevel", "", pos=(0, 230), size=(800, 60), font=36),
        label("challengeAward", "", pos=(0, 160), size=(800, 60), font=36),
        label("BlickchallengeReward", "", pos=(0, 100), size=(800, 50), font=30, color="#A0A0A0"),
        label("DoubleGetMoneyAmountText", "", pos=(0, 20), size=(900, 70), font=40, color="#FFE070"),
        calls(btn("BtnDoubleGetMoney", pos=(0, -100), size=(520, 160), children=[
            label("MoneyDoubleGetMoney", "领取", pos=(-60, 0), size=(300, 90), font=48, color="#402000",
                  raycastTarget=False),
            label("DoubleBtnGetMoney", "×3", pos=(150, 0), size=(160, 90), font=48, color="#A02000",
                  raycastTarget=False),
            label("BlickDoubleGet", "", pos=(0, -60), size=(400, 40), font=26, color="#604000",
                  raycastTarget=False),
        ]), BOARD, "DoubleGetMoney"),
        label("GetMoneyAmountText", "", pos=(0, -260), size=(900, 60), font=36),
        calls(btn("BtnGetMoney", pos=(0, -360), size=(360, 110), color="#A0A0B0", children=[
            label("MoneyYouGetMoney", "领取", size=(300, 80), font=40, color="#202020", raycastTarget=False),
            label("BlickGet", "", pos=(0, -45), size=(300, 30), font=22, color="#404040", raycastTarget=False),
        ]), BOARD, "GetMoney"),
    ]))


def result_panels(scene):
    """The dark and super results at their least: the labels the failure
    fills and the way back to the menu."""
    scene.add(UI, shade("EndLessGameOverUI", [
        label("Title", "黑夜模式", pos=(0, 500), size=(800, 100), font=64),
        calls(btn("BtnAgainGame", "", pos=(0, -300), size=(400, 130), children=[
            label("AgainGame", "", size=(360, 90), font=44, color="#402000", raycastTarget=False)]),
              BOARD, "BtnAgainGame"),
    ]))
    scene.add(UI, shade("GameOver5", [
        label("Title", "超级模式", pos=(0, 500), size=(800, 100), font=64),
        label("MaxScore", "", pos=(-200, 300), size=(300, 60), font=36),
        label("SuperMaxDicText", "0", pos=(150, 300), size=(300, 60), font=44, color="#FFE070"),
        label("currentScore", "", pos=(-200, 200), size=(300, 60), font=36),
        label("SuperCurrentDicText", "0", pos=(150, 200), size=(300, 60), font=44, color="#FFE070"),
        label("GameOverMoneyText", "0", pos=(0, 60), size=(400, 80), font=52, color="#80D0FF"),
        calls(btn("BtnAgainGame", "", pos=(0, -300), size=(400, 130), children=[
            label("DieAgainGame", "", size=(360, 90), font=44, color="#402000", raycastTarget=False)]),
              BOARD, "BtnAgainGame"),
    ]))


def references(scene):
    scene.component(BOARD, "UIManager").update({
        "gameover": ref(REVIVE), "NoMalLVLOST": ref(REVIVE + "/NoMalLVLOST"), "CanvasPLaneDistance": ref("Canvas"),
        "BtnResurgence": ref(REVIVE + "/BtnResurgence"),
        "LittleHeart": ref(REVIVE + "/BtnResurgence/LittleHeart"),
        "LookTvUI": ref(REVIVE + "/BtnResurgence/LookTvUI"),
        "BtnNoThank": ref(REVIVE + "/BtnNoThank"),
        "ReadSecondText": ref(REVIVE + "/Rotateimage/ReadSecondText"),
        "Rotateimage": ref(REVIVE + "/Rotateimage"),
        "GameOver2TipsText": ref(REVIVE + "/GameOver2TipsText"),
        "TryUseManText": ref(REVIVE + "/TryUseManText"),
        "GameOverLosePassBG": ref(SKIP),
        "GameSuccess": ref(WIN),
        "GameSuccessTipsText": ref(WIN + "/GameSuccessTipsText"),
        "DoubleGetBtn": ref(WIN + "/BtnDoubleGetMoney"),
        "DoubleBtnGetMoney": ref(WIN + "/BtnDoubleGetMoney/DoubleBtnGetMoney"),
        "GetMoneyAmountText": ref(WIN + "/GetMoneyAmountText"),
        "DoubleGetMoneyAmountText": ref(WIN + "/DoubleGetMoneyAmountText"),
        "EndLessGameOverUI": ref(DARK),
        "endlessLevelManager": ref("EndLessManager"),
        "progress_bar": ref(UI + "/CommonUIManager/ProgressBar/progress_bar"),
        "DropMoneyText": ref(UI + "/CommonUIManager/MoneyBadge/DropMoneyText"),
        "FHboom": REVIVE_BLAST,
        "CarPos": ref("PLayerNow(Clone)"),
    })
    texts = {name: ref(path) for name, path in [
        ("revive", REVIVE + "/BtnResurgence/revive"), ("MFrevive", REVIVE + "/BtnResurgence/MFrevive"),
        ("nothanks", REVIVE + "/BtnNoThank/Text"), ("levelFailed", REVIVE + "/levelFailed"),
        ("NomalVLosetext", REVIVE + "/NomalVLosetext"), ("MoneyLVLosetext", REVIVE + "/CoinLevelLoseText"),
        ("IsGoOn", SKIP + "/IsGoOn"), ("NoThanks", SKIP + "/BtnNoLookMVPassLevel/Text"),
        ("challengeReward", WIN + "/WinTitle/challengeReward"), ("PerfectPASSLV", WIN + "/PerfectPASSLV"),
        ("YouGetMoney", WIN + "/YouGetMoney"), ("rewardLevel", WIN + "/rewardLevel"),
        ("challengeAward", WIN + "/challengeAward"), ("BlickchallengeReward", WIN + "/BlickchallengeReward"),
        ("MoneyDoubleGetMoney", WIN + "/BtnDoubleGetMoney/MoneyDoubleGetMoney"),
        ("BlickDoubleGet", WIN + "/BtnDoubleGetMoney/BlickDoubleGet"),
        ("MoneyYouGetMoney", WIN + "/BtnGetMoney/MoneyYouGetMoney"), ("BlickGet", WIN + "/BtnGetMoney/BlickGet"),
        ("AgainGame", DARK + "/BtnAgainGame/AgainGame"), ("DieAgainGame", SUPER + "/BtnAgainGame/DieAgainGame"),
        ("MaxScore", SUPER + "/MaxScore"), ("currentScore", SUPER + "/currentScore"),
    ]}
    scene.component("Canvas", "UILanguage").update(texts)
    scene.component("SuperManager", "SuperUIMsg").update({
        "GameOver5": ref(SUPER), "GameOverMoneyText": ref(SUPER + "/GameOverMoneyText"),
        "SuperMaxDicText": ref(SUPER + "/SuperMaxDicText"), "SuperCurrentDicText": ref(SUPER + "/SuperCurrentDicText")})


STRIP = "Canvas/UIMenu/MenuUI/LevelStrip"
STRIP_SLOTS = 5  # and the end marker after them


def level_strip(scene):
    """The menu's strip of the next levels (UILevelInfo): five slots and the end marker."""
    fill = dict(raycast=False, imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)
    slots, specials, descs = [], [], []
    for i in range(STRIP_SLOTS + 1):
        x = -375 + 150 * i
        slots.append(obj("Level%d" % i, [rect((0.5, 0.5), None, (x, 0), (110, 110)), image("#FFFFFF", raycast=False),
                                          comp("Animator")], [
            obj("Number", [stretch(), text("", 44, "#303030", raycastTarget=False)]),
        ]))
        specials.append(obj("Special%d" % i, [rect((0.5, 0.5), None, (x, 0), (120, 120))], [
            obj("Back", [rect((0.5, 0.5), None, (0, 0), (100, 100)), image("#FFFFFF", raycast=False)]),
            obj("Frame", [stretch(), image("#FFFFFF", raycast=False)]),
            obj("Name", [rect((0.5, 0), None, (0, -30), (200, 40))], [
                obj("Text", [stretch(), text("", 28, "#FFFFFF", raycastTarget=False)])]),
        ], active=False))
        descs.append(label("Desc%d" % i, "", pos=(x, -85), size=(140, 40), font=26))
    scene.add("Canvas/UIMenu/MenuUI", obj("LevelStrip", [
        rect((0.5, 1), None, (0, -330), (900, 200)),
        comp("UILevelInfo", progressBar=ref(STRIP + "/Bar/Fill"), cnt=STRIP_SLOTS,
             normalLevels=[ref(STRIP + "/Level%d" % i) for i in range(STRIP_SLOTS + 1)],
             specialLevels=[ref(STRIP + "/Special%d" % i) for i in range(STRIP_SLOTS + 1)],
             specialDesc=[ref(STRIP + "/Desc%d" % i) for i in range(STRIP_SLOTS + 1)]),
    ], [obj("Bar", [rect((0.5, 0.5), None, (0, 0), (760, 16)), image("#404050", raycast=False)], [
        obj("Fill", [stretch(), image("#60D060", **fill)])])] + slots + specials + descs))


def toast_clips(scene):
    """The toast (ui_least.toast's object) gets its animator."""
    scene.find("Canvas/AllUIspecial/Msg")["components"].append(
        comp("Animator", controller=MSG_CONTROLLER))


def screens(scene):
    run_display(scene)
    revive_panel(scene)
    skip_panel(scene)
    settlement(scene)
    result_panels(scene)
    references(scene)
    level_strip(scene)
    toast_clips(scene)
