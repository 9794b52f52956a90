"""Scene 2: the wingman roster and its choice panel.

The root WingWanManager carries the roster (WingWanManager): the wingman
templates the run start draws from (character models until the wingmen have
templates of their own; the last one is never drawn), the choice panel
Canvas/UIManager/WingManUI and the shield WingManHudun (a root around the
player's start, hidden until a wingman is taken). The panel, hidden until a
guide opens it from level 6 on, offers BtnUse_left (the pair, a rewarded
video), BtnUse_Right (the circling wingman, a rewarded video) and Close (no
wingman); all three call the level guide (UIGuideLevel on "GameManager")."""
from content.scenes.game_player import MODELS as MODEL_PATH
from content.tree import calls, obj, comp, ref, rect, stretch, image, text, btn, label

PANEL = "Canvas/UIManager/WingManUI"
# Wingman templates by character secondId: body_mod_16, body_mod_08, body_mod_21, body_mod_01.
WINGMAN_MODELS = [7, 4, 8, 1]


def offer(name, caption, x, colour):
    b = btn(name, "", pos=(x, 60), size=(420, 560), color=colour, children=[
        obj("Title", [rect((0.5, 1), None, (0, -60), (400, 70)), text(caption, 48, "#FFFFFF", raycastTarget=False)]),
        obj("Portrait", [rect((0.5, 0.5), None, (0, 20), (200, 200)), image("#FFFFFF", raycast=False)]),
        obj("VideoIcon", [rect((0.5, 0), None, (-120, 70), (56, 40)), image("#FFFFFF", raycast=False)]),
        obj("Text", [rect((0.5, 0), None, (30, 70), (260, 60)), text("看视频使用", 36, "#FFFFFF", raycastTarget=False)]),
    ])
    return calls(b, "GameManager", name)


def wingman_choice(scene):
    scene.root(obj("WingWanManager", [comp("WingWanManager",
                                           AllMan=[MODEL_PATH % n for n in WINGMAN_MODELS],
                                           WingManUI=ref(PANEL), WingManHudun=ref("WingManHudun"))]))
    scene.root(obj("WingManHudun", [comp("MeshRenderer", mesh="sphere")], position=(0, 1, 0), scale=(7, 7, 7),
                   active=False))
    scene.add("Canvas/UIManager", obj("WingManUI", [stretch(), image("#000000B0")], [
        label("TitleText", "选择僚机", (0, 560), (800, 100), 64, "#FFE080"),
        offer("BtnUse_left", "双僚机", -240, "#4090F0"),
        offer("BtnUse_Right", "环绕僚机", 240, "#B060E0"),
        calls(btn("Close", "不用了", pos=(0, -420), size=(360, 120), color="#808890", caption_color="#FFFFFF"),
              "GameManager", "Close"),
    ], active=False))
