"""Scene 2: the daily panel (Canvas/UIMenu/DailyPanel, inactive) with its three
tabs, the menu's buttons that open it, and the notification dots.

The panel's object carries the tab container UIDailyAchTaskControl and the
three tab components UIDaily (sign-in), UIDailyTask (daily tasks) and
UIAchievement (achievements). Under it: TitleLocal, BtnClose, the tab buttons
signButton, dailyTaskButton, achButton (child 0 Selected, the highlight;
child 1 Text, the caption; calling BtnClick 1, 2, 3) and Content with the
pages SignPage, TaskPage, AchievementPage (children 0, 1, 2).

  SignPage         seven slots Day0..Day6 (each the slot's background, with
                   DaysLocal, RewardImage, RewardAmount, Selected, Signed),
                   the claim button btnGet (moved onto today's slot) and the
                   video button DoubleBtnGet
  TaskPage         six rows DailyTask0..5 with TaskLocal, ProgressBar,
                   ProgressText, RewardText, GetIcon and the buttons
                   getButtonLocal<i> (claim) and goButtonLocal<i> (go)
  AchievementPage  the scroll view List whose Content gets the rows
                   Achievement<i> (Prefabs/Meta/AchievementItem), and the
                   video button OnBtnDouble

The menu's buttons onBtnDAT1, onBtnDAT2, onBtnDAT3 (a row on MenuUI below
the level strip) open the panel on tabs 1, 2 and 3; the main view's gated
TaskButton opens it on tab 2 (part `menu_entries`, after the main view).
The dots (RedDotTips on Canvas/UIMenu), each an object named after its
field: dailyTips on onBtnDAT1, the three tab dots on the tab buttons,
selectionTips on the main view's CharacterStoreButton, selectionAmmoTips on
its ExchangeAmmo (the weapon list's button), the shop's four tab dots on its
tabs OnBtnType0..3 and selectionBuyTips, selectionDiscountTips on its
btnRandom."""
from content.scene_sprites import ACHIEVEMENT_MODE_SPRITES, DAILY_SLOT_SPRITES
from content.tree import btn, calls, comp, image, label, obj, rect, ref, stretch, text

MENU = "Canvas/UIMenu"
UI = MENU + "/MenuUI"
PANEL = MENU + "/DailyPanel"
PAGES = PANEL + "/Content"
SIGN = PAGES + "/SignPage"
TASKS = PAGES + "/TaskPage"
ACH = PAGES + "/AchievementPage"
DARK = "#402000"
SLOTS = 7
TASK_ROWS = 6
# Slot centres: four on the first line, three on the second.
SLOT_PLACES = [(-360, 330), (-120, 330), (120, 330), (360, 330), (-240, 0), (0, 0), (240, 0)]
TABS = [("signButton", 1, "taskViewdailyTips"), ("dailyTaskButton", 2, "taskViewdailyTaskTips"),
        ("achButton", 3, "taskViewachievementTips")]
MENU_BUTTONS = [("onBtnDAT1", 1, "签到"), ("onBtnDAT2", 2, "任务"), ("onBtnDAT3", 3, "成就")]
# The character shop's dots on its own objects (shop_screens.character_shop):
# (object under the shop, dot field); its tabs 0..3 are the stone,
# achievement, wheel and sign-in lists.
SHOP = MENU + "/UICharacterList"
SHOP_DOTS = [("OnBtnType0", "selectionStoneTips"), ("OnBtnType1", "selectionAchiTips"),
             ("OnBtnType2", "selectionWheelTips"), ("OnBtnType3", "selectionDailyTips"),
             ("btnRandom", "selectionBuyTips")]
# Dots on the main view's buttons: (button under MenuUI, dot field).
MAIN_VIEW_DOTS = [("CharacterStoreButton", "selectionTips"), ("ExchangeAmmo", "selectionAmmoTips")]


def dot(name):
    """A dot at the top-right corner of its parent, off until its refresh lights it."""
    return obj(name, [rect((1, 1), None, (-8, -8), (34, 34)), image("#F03030", raycast=False)], active=False)


def caption(name, size=40, colour=DARK):
    return obj(name, [stretch(), text("", size, colour)])


def slot(i):
    return obj("Day%d" % i, [rect((0.5, 0.5), None, SLOT_PLACES[i], (220, 300)),
                             image("#FFFFFF", DAILY_SLOT_SPRITES[0], raycast=False)], [
        obj("DaysLocal", [rect((0.5, 1), None, (0, -30), (200, 50)), text("", 34, DARK)]),
        obj("RewardImage", [rect((0.5, 0.5), None, (0, 15), (120, 96)), image("#FFFFFF", raycast=False)]),
        obj("RewardAmount", [rect((0.5, 0.5), None, (0, -55), (200, 44)), text("", 32, "#2070C0")], active=False),
        obj("Selected", [rect((0, 0), (1, 1), (0, 0), (-6, -6)), image("#FFB02040", raycast=False)],
            active=False),
        obj("Signed", [rect((0.5, 0), None, (0, 50), (200, 80)), image("#00000060", raycast=False)], [
            obj("Text", [stretch(), text("已领取", 32, "#FFFFFF")]),
        ], active=False),
    ])


def sign_page():
    slots = [slot(i) for i in range(SLOTS)]
    claim = btn("btnGet", "", (0, 0), (200, 80), children=[caption("GetLocal", 36)], active=False)
    video = btn("DoubleBtnGet", "", (0, -330), (440, 130), color="#60C060", children=[
        caption("DoubleLocal"),
        obj("VideoIcon", [rect((0, 0.5), None, (40, 0), (56, 40)), image("#FFFFFF", raycast=False)]),
    ])
    return obj("SignPage", [stretch()], slots + [calls(claim, PANEL, "BtnGet"), calls(video, PANEL, "DoubleBtnGet")],
               active=False)


def task_row(i):
    fill = dict(raycast=False, imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)
    return obj("DailyTask%d" % i, [rect((0.5, 0.5), None, (0, 520 - 190 * i), (960, 170)),
                                   image("#FBF6EA", raycast=False)], [
        obj("TaskLocal", [rect((0, 0.5), None, (260, 35), (480, 60)), text("", 38, DARK, 3)]),
        obj("ProgressBg", [rect((0, 0.5), None, (260, -35), (480, 36)), image("#D8D0C0", raycast=False)]),
        obj("ProgressBar", [rect((0, 0.5), None, (260, -35), (480, 36)), image("#60C060", **fill)]),
        obj("ProgressText", [rect((0, 0.5), None, (260, -35), (480, 36)), text("", 28, DARK)]),
        obj("RewardIcon", [rect((1, 0.5), None, (-350, 0), (60, 60)), image("#FFFFFF", "icon_stone", raycast=False)]),
        obj("RewardText", [rect((1, 0.5), None, (-270, 0), (100, 60)), text("", 36, "#2070C0", 3)]),
        btn("getButtonLocal%d" % i, "", (-120, 0), (200, 90), anchor=(1, 0.5), children=[caption("Text", 36)],
            active=False),
        btn("goButtonLocal%d" % i, "", (-120, 0), (200, 90), color="#60A0F0", anchor=(1, 0.5),
            children=[caption("Text", 36, "#FFFFFF")]),
        obj("GetIcon", [rect((1, 0.5), None, (-120, 0), (200, 90)), image("#B0B0B0", raycast=False)], [
            obj("Text", [stretch(), text("已领取", 32, "#FFFFFF")]),
        ], active=False),
    ])


def task_page():
    return obj("TaskPage", [stretch()], [task_row(i) for i in range(TASK_ROWS)], active=False)


def achievement_page():
    content = obj("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))])
    scroll = obj("List", [rect((0.5, 0.5), None, (0, 80), (980, 1100)), image("#00000000"), comp("RectMask2D"),
                          comp("ScrollRect", content=ref(ACH + "/List/Content"), horizontal=False, vertical=True)],
                 [content])
    video = btn("OnBtnDouble", "", (0, -560), (520, 130), color="#60C060", children=[
        obj("Text", [stretch(), text("双倍领取全部", 40, DARK)]),
        obj("VideoIcon", [rect((0, 0.5), None, (40, 0), (56, 40)), image("#FFFFFF", raycast=False)]),
    ])
    return obj("AchievementPage", [stretch()], [scroll, calls(video, PANEL, "OnBtnDouble")], active=False)


def tab_button(name, tab, dot_name, x):
    return calls(obj(name, [rect((0.5, 0.5), None, (x, 590), (310, 100)), image("#E0D0B0"),
                            comp("Button")], [
        obj("Selected", [rect((0.5, 0), None, (0, 6), (280, 12)), image("#F06020", raycast=False)], active=False),
        caption("Text", 40),
        dot(dot_name),
    ]), PANEL, "BtnClick", str(tab))


def panel():
    slots = ["%s/Day%d" % (SIGN, i) for i in range(SLOTS)]
    rows = ["%s/DailyTask%d" % (TASKS, i) for i in range(TASK_ROWS)]
    return obj("DailyPanel", [
        stretch(), image("#000000A0"),
        comp("UIDailyAchTaskControl", content=ref(PAGES), signButton=ref(PANEL + "/signButton"),
             dailyTaskButton=ref(PANEL + "/dailyTaskButton"), achButton=ref(PANEL + "/achButton"),
             titleLocal=ref(PANEL + "/TitleLocal")),
        comp("UIDaily", btnGet=ref(SIGN + "/btnGet"), getLocal=ref(SIGN + "/btnGet/GetLocal"),
             getDoubleLocal=ref(SIGN + "/DoubleBtnGet/DoubleLocal"),
             rewardImages=[ref(s + "/RewardImage") for s in slots], daysLocal=[ref(s + "/DaysLocal") for s in slots],
             selected=[ref(s + "/Selected") for s in slots], signed=[ref(s + "/Signed") for s in slots],
             days=[ref(s) for s in slots], rewardAmounts=[ref(s + "/RewardAmount") for s in slots],
             bgSprites=DAILY_SLOT_SPRITES),
        comp("UIDailyTask", taskLocal=[ref(r + "/TaskLocal") for r in rows],
             progressLocal=[ref(r + "/ProgressBar") for r in rows],
             progressTextLocal=[ref(r + "/ProgressText") for r in rows],
             taskRewardTextLocal=[ref(r + "/RewardText") for r in rows],
             getButtonLocal=[ref("%s/getButtonLocal%d" % (r, i)) for i, r in enumerate(rows)],
             goButtonLocal=[ref("%s/goButtonLocal%d" % (r, i)) for i, r in enumerate(rows)],
             getIconLocal=[ref(r + "/GetIcon") for r in rows],
             getButtonTextLocal=[ref("%s/getButtonLocal%d/Text" % (r, i)) for i, r in enumerate(rows)],
             goButtonTextLocal=[ref("%s/goButtonLocal%d/Text" % (r, i)) for i, r in enumerate(rows)]),
        comp("UIAchievement", achievementItem="Prefabs/Meta/AchievementItem", scrollParent=ref(ACH + "/List/Content"),
             Textures=ACHIEVEMENT_MODE_SPRITES),
    ], [
        obj("Box", [rect((0.5, 0.5), None, (0, 0), (1030, 1580)), image("#F4F0E6", raycast=False)]),
        label("TitleLocal", "", (0, 710), (700, 90), 56, DARK),
        calls(btn("BtnClose", "×", (460, 710), (100, 100), color="#E08080", caption_color="#FFFFFF"), PANEL,
              "BtnClose"),
    ] + [tab_button(name, tab, d, x) for (name, tab, d), x in zip(TABS, (-330, 0, 330))] + [
        obj("Content", [rect((0.5, 0.5), None, (0, -110), (1000, 1300))],
            [sign_page(), task_page(), achievement_page()]),
    ], active=False)


def menu_buttons():
    out = []
    for k, (name, tab, caption_text) in enumerate(MENU_BUTTONS):
        kids = [dot("dailyTips")] if tab == 1 else []
        b = btn(name, caption_text, (150 * (k - 1), 465), (140, 64), color="#F0A040", font=34,
                caption_color="#FFFFFF", children=kids)
        out.append(calls(b, PANEL, "onBtnDAT", str(tab)))
    return out


def daily_panel(scene):
    for b in menu_buttons():
        scene.add(UI, b)
    scene.add(MENU, panel())
    dots = {"dailyTips": UI + "/onBtnDAT1/dailyTips"}
    dots.update({d: "%s/%s/%s" % (PANEL, name, d) for name, _, d in TABS})
    scene.component(MENU, "RedDotTips").update({field: ref(path) for field, path in dots.items()})


def menu_entries(scene):
    """After the main view and the shop: the main view's TaskButton opens the
    panel; the main view's two buttons and the shop's tabs and random buy
    carry their dots (the discount's on the random buy's other corner)."""
    calls(scene.find(UI + "/TaskButton"), PANEL, "onBtnDAT", "2")
    places = [(UI + "/" + button, field) for button, field in MAIN_VIEW_DOTS]
    places += [(SHOP + "/" + o, field) for o, field in SHOP_DOTS]
    for path, field in places:
        scene.add(path, dot(field))
    discount = dot("selectionDiscountTips")
    discount["components"][0].update(anchorMin=[0, 1], anchorMax=[0, 1], anchoredPosition=[8, -8])
    scene.add(SHOP + "/btnRandom", discount)
    places.append((SHOP + "/btnRandom", "selectionDiscountTips"))
    scene.component(MENU, "RedDotTips").update({field: ref(path + "/" + field) for path, field in places})
