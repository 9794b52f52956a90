"""Scene 2: the run controller's objects. The mode managers (SuperManager,
EndLessManager with its three night lights, both switched off until their
mode is chosen), the first road board under the start, the mound beside it,
the boss fight's player bar (HpManager), the run screen's objects the run
start touches, and every reference of GameManager to them; the pre-run overlay
UIGuideLevel sits beside the run controller. The character models (the
run controller's AllMan) and the wingman slots are the player rig's
(scenes/game_player.py)."""
from content import road
from content.tree import obj, comp, ref, template, rect, stretch, image, panel, label, btn


def run_controller(scene):
    scene.root(obj("SuperManager", [comp("SuperUIMsg")], active=False))
    scene.root(obj("EndLessManager", [comp("EndLessLevel"), comp("UIGuideEndless")], tag="EndLessLevelControl",
                   active=False, children=[
                       obj("EndlessLigthSpot", [comp("Light", lightType=0, intensity=0, range=60, spotAngle=50)],
                           position=(0, 18, -6), rotation=(60, 0, 0)),
                       obj("EndlessLigthPoint1", [comp("Light", lightType=2, intensity=0, range=30)],
                           position=(-8, 6, 10)),
                       obj("EndlessLigthPoint2", [comp("Light", lightType=2, intensity=0, range=30)],
                           position=(8, 6, 10)),
                   ]))
    scene.root(template(road.ROAD_PIECE, name="FirstBoad", position=(0, 0, -5)))
    scene.root(obj("mound", [comp("MeshRenderer", mesh="sphere")], position=(16, -3, 14), scale=(10, 6, 10)))

    scene.component("GameManager", "UIGuideLevel")
    scene.component("GameManager", "GameManager").update({
        "SuperManager": ref("SuperManager"),
        "EndLessManager": ref("EndLessManager"),
        "cameras": ref("Main Camera"),
        "SuperRoad": "Materials/Looks/SuperRoad",
        "NightBoad": "Materials/Looks/NightBoad",
        "FirstBoad": ref("FirstBoad"),
        "SkyBoxDefaultMat": "Materials/Looks/SkyBoxDefault",
        "LightDefault": ref("Directional Light"),
        "EndlessLigthSpot": ref("EndLessManager/EndlessLigthSpot"),
        "EndlessLigthPoint1": ref("EndLessManager/EndlessLigthPoint1"),
        "EndlessLigthPoint2": ref("EndLessManager/EndlessLigthPoint2"),
        "SceneNames": ref("Canvas/UIMenu/SceneNames"),
        "CleanScreenButtonNormal": ref("Canvas/UIManager/CommonUIManager/CleanScreenButtonNormal"),
        "CleanScreenButtonEndless": ref("Canvas/UIManager/CleanScreenButtonEndless"),
    })


def run_screen(scene):
    """What the run start shows and hides on the run screen, and the boss
    fight's player bar that it fills (the revive panel and the other run
    screens are scenes/run_screens.py's)."""
    scene.add("Canvas/UIMenu", label("SceneNames", "", pos=(0, 520), size=(900, 90), font=52, color="#FFFFFF"))
    scene.add("Canvas/UIManager", panel("CommonUIManager", active=False, children=[
        label("PassLVrecord", "", anchor=(0.5, 1), pos=(0, -150), size=(600, 70), font=40),
        obj("SkillChargeBGBlick", [rect((0.5, 0), None, (0, 260), (220, 220)), image("#FFE070A0", raycast=False)],
            active=False),
        btn("CleanScreenButtonNormal", "清屏", anchor=(1, 0), pos=(-140, 260), size=(180, 180), font=40,
            active=False),
    ]))
    scene.add("Canvas/UIManager", btn("CleanScreenButtonEndless", "清屏", anchor=(1, 0), pos=(-140, 260),
                                      size=(180, 180), font=40, active=False))
    scene.add("Canvas/UIManager", obj("SceneNamePos", [rect((0.5, 1), None, (0, -300), (600, 90))]))
    scene.add("Canvas/UIManager", obj("FirestBroad", [rect((0.5, 0.5), None, (0, 0), (600, 90))]))
    hp = "Canvas/UIManager/HpManager"
    fill = dict(raycast=False, imageType=3, fillMethod=0, fillOrigin=0, fillAmount=1)
    bar = obj("PLayerHpImage", [rect((0.5, 1), None, (0, -260), (600, 40)), image("#402020", raycast=False)], [
        obj("Current", [stretch(), image("#E04040", **fill)], [obj("Gradient", [stretch(), image("#FFB0B0", **fill)])]),
        obj("Head", [rect((0, 0.5), None, (-50, 0), (90, 90)), image("#FFFFFF", raycast=False)]),
    ], active=False)
    scene.add("Canvas/UIManager", obj("HpManager", [stretch(), comp("HpManager", PLayerHpImage=ref(hp + "/PLayerHpImage"),
                                                                    Head=ref(hp + "/PLayerHpImage/Head"))], [bar]))
    scene.component("GameManager", "UIManager").update({
        "MenuUI": ref("Canvas/UIMenu/MenuUI"),
        "CommonUIManager": ref("Canvas/UIManager/CommonUIManager"),
        "SkillChargeBGBlick": ref("Canvas/UIManager/CommonUIManager/SkillChargeBGBlick"),
        "SceneNamePos": ref("Canvas/UIManager/SceneNamePos"),
        "FirestBroad": ref("Canvas/UIManager/FirestBroad"),
        "PassLVrecord": ref("Canvas/UIManager/CommonUIManager/PassLVrecord"),
        "mound": ref("mound"),
    })
