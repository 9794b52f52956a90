"""Scene 1: the loading screen, the SDK start-up object and the bridge."""
from content.tree import obj, comp, ref, template, stretch, rect, image, text


def part(scene):
    scene.root(obj("Main Camera", [comp("Camera", clearFlags=2, backgroundColor="#1E2A44")], tag="MainCamera"))
    scene.root(obj("QuarlyADManager", [comp("QuarlyADManager")]))
    scene.root(obj("SdkCtrl", [comp("SdkCtrl", loadingLocal=ref("Canvas/LoadingLocal"), tipsText=ref("Canvas/Tips"))]))
    # ReadHandData reads the level-editor grids from the registry while the tables load.
    scene.root(template("Prefabs/Core/UIRewads"))
    scene.root(obj("Canvas", [comp("Canvas")], [
        obj("Background", [stretch(), image("#1E2A44", raycast=False)]),
        obj("Title", [rect((0.5, 0.5), None, (0, 300), (900, 200)), text("方块快跑", 120, "#FFC040")]),
        obj("Loading", [comp("Loading", SliderValue=ref("Canvas/Bar/Fill"), loadtext=ref("Canvas/Bar/Percent"))]),
        obj("Bar", [rect((0.5, 0), None, (0, 420), (860, 48)), image("#0C1222", raycast=False)], [
            obj("Fill", [stretch((8, 8)), image("#40C060", raycast=False, imageType=3, fillMethod=0, fillOrigin=0,
                                                 fillAmount=0)]),
            obj("Percent", [stretch(), text("", 32, "#FFFFFF")]),
        ]),
        obj("LoadingLocal", [rect((0.5, 0), None, (0, 500), (900, 70)), text("", 40, "#FFFFFF")]),
        obj("Tips", [rect((0.5, 0), None, (0, 300), (960, 140)), text("", 34, "#C0C8E0")]),
    ]))
