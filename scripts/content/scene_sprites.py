"""Sprites that scene parts name outside the asset registry; make_art.py
writes them into sprites.json with the registry's.

TIP_SPRITES are the level guide's tip pictures: entry k is the tip of level
k + 1; an empty entry means that level has no tip (the guide uses it up
without a picture). Tip 1 is the level-2 skill tutorial's.

DAILY_SLOT_SPRITES are the sign-in board's slot backgrounds (UIDaily's
bgSprites): a plain slot, today's slot, a future character day.
ACHIEVEMENT_MODE_SPRITES are the achievement list's mode icons (UIAchievement's
Textures), by the data store's mode icon index 0..4."""

# The settings panel's two state pictures of a toggle: [0] on, [1] off.
SETTINGS_SPRITES = ["settings_on", "settings_off"]

TIP_SPRITES = ["guide_tip_0", "guide_tip_1", "guide_tip_2", "", "guide_tip_4"]

# The results panel's streak grades, lowest first, and its star and arrow.
GRADE_SPRITES = ["result_grade_%d" % i for i in range(6)]
GRADE_COLOURS = ["#A0A0A0", "#60C060", "#40A0F0", "#C060F0", "#F0A030", "#F04040"]

from content import skills

DAILY_SLOT_SPRITES = ["daily_slot", "daily_slot_today", "daily_slot_character"]
ACHIEVEMENT_MODE_SPRITES = ["achievement_mode_%d" % i for i in range(5)]

# name -> (picture, size in pixels, colour)
SCENE_SPRITES = dict(
    [(name, ("button", (600, 600), colour))
     for name, colour in zip(TIP_SPRITES, ["#60B0F0", "#F0A040", "#60D080", "", "#D070E0"]) if name] +
    [("guide_finger", ("finger", (120, 120), "#FFE0C0"))] +
    [(name, ("button", (150, 80), colour)) for name, colour in zip(SETTINGS_SPRITES, ["#60D080", "#909090"])] +
    [(name, ("button", (160, 160), colour)) for name, colour in zip(GRADE_SPRITES, GRADE_COLOURS)] +
    [("result_star", ("button", (140, 140), "#FFD040")), ("result_arrow", ("button", (60, 60), "#FFFFFF"))] +
    [(name, ("button", (220, 280), colour))
     for name, colour in zip(DAILY_SLOT_SPRITES, ["#E8E0D0", "#FFE080", "#C8A0F0"])] +
    [(name, ("bar", (100, 100), colour))
     for name, colour in zip(ACHIEVEMENT_MODE_SPRITES, ["#A0A0A0", "#F08040", "#60A0F0", "#A0A0A0", "#60C080"])])
SCENE_SPRITES.update(skills.sprites())  # the skill banner and icons
