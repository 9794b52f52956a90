"""Scene 2: the main menu (UIMenu on "Canvas/UIMenu") and its overlay MenuUI.

MenuUI holds the start button in its five variants, all hidden until the
menu shows the one for the current mode or the next level's kind: "Play" (a
normal level), "RewardLevel", "BossLevel", "SuperMode" and "DarkMode". Child 1
of each variant is its caption; each press starts a run
(GameManager.GameStart). Around it, in the top band of the screen: the score
blocks (LevelInfo with BestScoreText and CurrScoreText for the normal mode,
BestObj with BestDisText for the extra modes), the two logos (LogoCn for a
Simplified Chinese system, LogoEn for the others) and the mode buttons
BtnMode0, BtnMode1, BtnMode2 (UIMenu.BtnMode with 0 normal, 1 dark, 2
super); at the bottom corners the A/B label ABVersionText and the testers'
DebugLevel input.

MenuUI comes before the merge board under Canvas/UIMenu, so that the board's
pop-ups cover it; everything on it stands clear of the board's own buttons.
The notification dots (RedDotTips) sit on the menu's root."""
from content.tree import calls, obj, comp, ref, rect, stretch, image, text, button, btn

MENU = "Canvas/UIMenu"
UI = MENU + "/MenuUI"

# modeBtns order of UIMenu: normal level, coin level, boss level, super mode, dark mode.
START_BUTTONS = [("Play", "#FFC040"), ("RewardLevel", "#FFD860"), ("BossLevel", "#FF7050"),
                 ("SuperMode", "#60A0FF"), ("DarkMode", "#7060C0")]
# The mode buttons, right to left from the top-right corner: (mode, caption, colour).
MODE_BUTTONS = [(0, "闯关", "#FFC040"), (1, "探索", "#7060C0"), (2, "超级", "#60A0FF")]
TOP_BAND = -185  # the start button's height below the top edge


def start_button(name, colour):
    return obj(name, [rect((0.5, 1), None, (0, TOP_BAND), (400, 100)), image(colour),
                      button(onClickTarget=[ref("GameManager")], onClickMethod=["GameStart"], onClickArg=[""])], [
        obj("Icon", [rect((0, 0.5), None, (55, 0), (70, 70)), image("#FFFFFF", raycast=False)]),
        obj("Text", [rect((0, 0), (1, 1), (30, 0), (-60, 0)), text("", 48, "#402000", raycastTarget=False)]),
    ], active=False)


def score_blocks():
    line = lambda name, y, colour: obj(name, [rect((0, 0.5), (1, 0.5), (0, y), (-20, 50)),  # noqa: E731
                                              text("", 34, colour, raycastTarget=False)])
    return [
        obj("LevelInfo", [rect((0, 1), None, (185, TOP_BAND), (330, 110)), image("#00000060", raycast=False)], [
            line("BestScoreText", 26, "#FFE080"),
            line("CurrScoreText", -26, "#FFFFFF"),
        ]),
        obj("BestObj", [rect((0, 1), None, (185, TOP_BAND), (330, 110)), image("#00000060", raycast=False)], [
            obj("BestDisText", [stretch((20, 10)), text("", 32, "#FFE080", raycastTarget=False)]),
        ], active=False),
    ]


def logos():
    logo = lambda name, caption, colour, active: obj(name, [  # noqa: E731
        rect((0.5, 1), None, (0, -80), (520, 110)), image(colour, raycast=False)], [
        obj("Text", [stretch(), text(caption, 64, "#FFFFFF", raycastTarget=False)]),
    ], active=active)
    return [logo("LogoCn", "方块快跑", "#F06020", True), logo("LogoEn", "BLOCK DASH", "#2080F0", False)]


def mode_buttons():
    buttons = []
    for i, (mode, caption, colour) in enumerate(MODE_BUTTONS):
        b = btn("BtnMode%d" % mode, caption, pos=(-60 - 105 * i, TOP_BAND), size=(96, 100), color=colour,
                anchor=(1, 1), font=30, caption_color="#FFFFFF")
        buttons.append(calls(b, MENU, "BtnMode", str(mode)))
    return buttons


def corner_widgets():
    debug = obj("DebugLevel", [rect((1, 0), None, (-130, 30), (220, 50)), image("#FFFFFF30"),
                               comp("InputField", text="", textComponent=ref(UI + "/DebugLevel/Text"),
                                    placeholder=ref(UI + "/DebugLevel/Placeholder"), contentType=1)], [
        obj("Placeholder", [stretch((10, 0)), text("关卡", 28, "#FFFFFF60", raycastTarget=False)]),
        obj("Text", [stretch((10, 0)), text("", 28, "#FFFFFF", raycastTarget=False)]),
    ])
    label = obj("ABVersionText", [rect((0, 0), None, (160, 24), (300, 40)),
                                  text("", 26, "#FFFFFF80", alignment=3, raycastTarget=False)])
    return [debug, label]


def menu(scene):
    scene.add(MENU, obj("MenuUI", [stretch()], [start_button(name, colour) for name, colour in START_BUTTONS] +
                        score_blocks() + logos() + mode_buttons() + corner_widgets()))
    scene.component(MENU, "UIMenu").update({
        "levelInfoObj": ref(UI + "/LevelInfo"),
        "bestObj": ref(UI + "/BestObj"),
        "bestScoreText": ref(UI + "/LevelInfo/BestScoreText"),
        "currScoreText": ref(UI + "/LevelInfo/CurrScoreText"),
        "bestDisText": ref(UI + "/BestObj/BestDisText"),
        "logos": [ref(UI + "/LogoCn"), ref(UI + "/LogoEn")],
        "modeBtns": [ref(UI + "/" + name) for name, _ in START_BUTTONS],
        "DebugLevel": ref(UI + "/DebugLevel"),
        "ABVersionText": ref(UI + "/ABVersionText"),
    })
    scene.component(MENU, "RedDotTips")
