"""Scene 2: the legacy task board (Canvas/UIMenu/TaskUIManager); its counters
holder GameMessage is a root of the loading scene (main_view.game_message).

The board's object carries TaslAnalysis (it loads the tier table on the first
frame, before the board sorts it) and TaskUIManager. Its open button ToTask
stays hidden: the board is not reachable from the menu. TaskBG (inactive) is
the board: nine rows LegacyTask0..8 under Content (children by index: 0 Icon,
1 Label, 2 Progress, 3 RewardIcon, 4 Reward, 5 BtnGet, hidden until a tier
can be claimed), BtnCloseTask and BtnDoubleGetTask."""
from content.tree import btn, comp, image, label, obj, rect, ref, stretch, text

PATH = "Canvas/UIMenu/TaskUIManager"
BG = PATH + "/TaskBG"
CONTENT = BG + "/Content"
DARK = "#402000"
ROWS = 9


def row(r):
    return obj("LegacyTask%d" % r, [rect((0.5, 1), None, (0, -70 - 135 * r), (960, 120)),
                                    image("#FBF6EA", raycast=False)], [
        obj("Icon", [rect((0, 0.5), None, (60, 0), (80, 80)), image("#F0A040", raycast=False)]),
        obj("Label", [rect((0, 0.5), None, (330, 22), (420, 50)), text("", 34, DARK, 3)]),
        obj("Progress", [rect((0, 0.5), None, (330, -28), (420, 44)), text("", 30, "#606060", 3)]),
        obj("RewardIcon", [rect((1, 0.5), None, (-330, 0), (60, 60)), image("#FFFFFF", "icon_coin", raycast=False)]),
        obj("Reward", [rect((1, 0.5), None, (-250, 0), (100, 60)), text("", 34, "#E08020", 3)]),
        btn("BtnGet", "领取", (-100, 0), (170, 80), anchor=(1, 0.5), font=34, active=False),
    ])


def task_board(scene):
    scene.add("Canvas/UIMenu", obj("TaskUIManager", [
        stretch(),
        comp("TaslAnalysis"),
        comp("TaskUIManager", TaskBG=ref(BG), ToTask=ref(PATH + "/ToTask"), BtnCloseTask=ref(BG + "/BtnCloseTask"),
             BtnDoubleGetTask=ref(BG + "/BtnDoubleGetTask"),
             TaskItems=[ref("%s/LegacyTask%d" % (CONTENT, r)) for r in range(ROWS)], TaskContent=ref(CONTENT)),
    ], [
        btn("ToTask", "任务", (0, 0), (160, 90), active=False),
        obj("TaskBG", [stretch(), image("#000000A0")], [
            obj("Box", [rect((0.5, 0.5), None, (0, 0), (1030, 1580)), image("#F4F0E6", raycast=False)]),
            label("Title", "任务", (0, 710), (700, 90), 56, DARK),
            obj("Content", [rect((0.5, 0.5), None, (0, 30), (1000, 1300))], [row(r) for r in range(ROWS)]),
            btn("BtnCloseTask", "×", (460, 710), (100, 100), color="#E08080", caption_color="#FFFFFF"),
            btn("BtnDoubleGetTask", "双倍领取", (0, -690), (420, 120), color="#60C060"),
        ], active=False),
    ]))
