"""Scene 2: the chest pop-up (Canvas/UIMenu/ChestPopup, inactive), which
UtilsCtrl reaches through its chestObject, the pop-up's child Chest: the
UIChest component with its animator (Animators/Chest: "AnimState" 1 plays
Open, whose end calls ChestOpen). The chest's Body and Lid, and its two
buttons named after their fields: openBtn (the video; caption OpenLocal) and
skipBtn (caption SkipLocal). Nothing of the game opens it yet."""
from content.tree import btn, calls, comp, image, obj, rect, ref, stretch, text

PATH = "Canvas/UIMenu/ChestPopup"
CHEST = PATH + "/Chest"
DARK = "#402000"


def chest_popup(scene):
    caption = lambda name: obj(name, [stretch(), text("", 44, DARK)])  # noqa: E731
    scene.add("Canvas/UIMenu", obj("ChestPopup", [stretch(), image("#000000A0")], [
        obj("Chest", [
            stretch(),
            comp("Animator", controller="Animators/Chest"),
            comp("UIChest", openLocal=ref(CHEST + "/openBtn/OpenLocal"), skipLocal=ref(CHEST + "/skipBtn/SkipLocal"),
                 openBtn=ref(CHEST + "/openBtn"), skipBtn=ref(CHEST + "/skipBtn")),
        ], [
            obj("Body", [rect((0.5, 0.5), None, (0, 40), (460, 300)), image("#A06030", raycast=False)]),
            obj("Lid", [rect((0.5, 0.5), None, (0, 230), (500, 110)), image("#C08040", raycast=False)]),
            calls(btn("openBtn", "", (0, -300), (420, 140), color="#60C060", children=[
                caption("OpenLocal"),
                obj("VideoIcon", [rect((0, 0.5), None, (40, 0), (56, 40)), image("#FFFFFF", raycast=False)]),
            ]), CHEST, "OnBtnChestOpen"),
            calls(btn("skipBtn", "", (0, -480), (300, 110), color="#B0B0B0", children=[caption("SkipLocal")]),
                  CHEST, "OnBtnSkip"),
        ]),
    ], active=False))
    scene.component("UtilsCtrl", "UtilsCtrl")["chestObject"] = ref(CHEST)
