"""Scene 2: the main menu (UIMenu on "Canvas/UIMenu") and its overlay MenuUI
with the start button in its five variants, all hidden until the menu shows
the one for the current mode or the next level's kind: "Play" (a normal
level), "RewardLevel", "BossLevel", "SuperMode" and "DarkMode". Child 1 of
each variant is its caption; each press starts a run (GameManager.GameStart).

MenuUI comes before the merge board under Canvas/UIMenu, so that the board's
pop-ups cover the start button; the button stands at the top of the screen,
between the board's character area and its top buttons, clear of them all."""
from content.tree import obj, ref, rect, image, text, button

# modeBtns order of UIMenu: normal level, coin level, boss level, super mode, dark mode.
START_BUTTONS = [("Play", "#FFC040"), ("RewardLevel", "#FFD860"), ("BossLevel", "#FF7050"),
                 ("SuperMode", "#60A0FF"), ("DarkMode", "#7060C0")]


def start_button(name, colour):
    return obj(name, [rect((0.5, 1), None, (0, -185), (400, 100)), image(colour),
                      button(onClickTarget=[ref("GameManager")], onClickMethod=["GameStart"], onClickArg=[""])], [
        obj("Icon", [rect((0, 0.5), None, (55, 0), (70, 70)), image("#FFFFFF", raycast=False)]),
        obj("Text", [rect((0, 0), (1, 1), (30, 0), (-60, 0)), text("", 48, "#402000", raycastTarget=False)]),
    ], active=False)


def menu(scene):
    scene.add("Canvas/UIMenu", obj("MenuUI", [rect((0, 0), (1, 1), (0, 0), (0, 0))],
                                   [start_button(name, colour) for name, colour in START_BUTTONS]))
    scene.component("Canvas/UIMenu", "UIMenu").update({
        "modeBtns": [ref("Canvas/UIMenu/MenuUI/" + name) for name, _ in START_BUTTONS],
    })
