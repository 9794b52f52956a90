"""Scene 2: the pre-run guides, full-screen overlays on the run screen
(Canvas/UIManager), hidden until a run start opens them:

- GuideLevel, the level guide (UIGuideLevel beside the run controller on
  "GameManager"): one step, Steps/Step0, with the tip picture TipImage (its
  second holder TipImageIos stays hidden), the captions Step1Text..Step3Text,
  the pointing finger Finger and the tap-to-continue ContinueText (both
  FingerMove hints); TipsSprites holds the tips of levels 1 to 5 (entry 3
  empty: level 4 has none).
- GuideEndless, the dark guide (UIGuideEndless on the dark-mode manager
  "EndLessManager"): three steps Steps/Step0..Step2, each with its caption
  and a ContinueText.

Each overlay's first child is its continue button OnBtnNext, covering the
whole screen under the step's pictures and texts (which take no touches), so
a tap anywhere goes on."""
from content.scene_sprites import TIP_SPRITES
from content.tree import calls, obj, comp, ref, rect, stretch, image, text, button

RUN = "Canvas/UIManager"
LEVEL = RUN + "/GuideLevel"
DARK = RUN + "/GuideEndless"
DARK_STEPS = 3


def continue_button(target):
    """The whole screen, transparent: a tap anywhere goes on."""
    return calls(obj("OnBtnNext", [stretch(), image("#00000000"), button()]), target, "OnBtnNext")


def caption(name, y, size=44, colour="#FFFFFF"):
    return obj(name, [rect((0.5, 0.5), None, (0, y), (960, 70)), text("", size, colour, raycastTarget=False)])


def hint(name, kind, pos, size, component):
    return obj(name, [rect((0.5, 0.5), None, pos, size)] + component + [comp("FingerMove", guideType=kind)])


def continue_text():
    return hint("ContinueText", 1, (0, -720), (700, 70), [text("", 40, "#FFFFFF", raycastTarget=False)])


def level_guide(scene):
    step = obj("Step0", [stretch()], [
        obj("TipImage", [rect((0.5, 0.5), None, (0, 220), (600, 600)), image("#FFFFFF", raycast=False)]),
        obj("TipImageIos", [rect((0.5, 0.5), None, (0, 220), (600, 600)), image("#FFFFFF", raycast=False)],
            active=False),
        caption("Step1Text", -200),
        caption("Step2Text", -290),
        caption("Step3Text", -380),
        hint("Finger", 0, (260, 80), (120, 120), [image("#FFFFFF", "guide_finger", raycast=False)]),
        continue_text(),
    ], active=False)
    scene.add(RUN, obj("GuideLevel", [stretch(), image("#000000B0", raycast=False)], [
        continue_button("GameManager"),
        obj("Steps", [stretch()], [step]),
    ], active=False))
    s = LEVEL + "/Steps/Step0"
    scene.component("GameManager", "UIGuideLevel").update({
        "guide": ref(LEVEL),
        "steps": [ref(s)],
        "androidObj": [ref(s + "/TipImage")],
        "iosObj": [ref(s + "/TipImageIos")],
        "step1Text": ref(s + "/Step1Text"),
        "step2Text": ref(s + "/Step2Text"),
        "step3Text": ref(s + "/Step3Text"),
        "continueText": [ref(s + "/ContinueText")],
        "TipsSprites": list(TIP_SPRITES),
    })


def dark_guide(scene):
    steps = [obj("Step%d" % i, [stretch()], [
        obj("Moon", [rect((0.5, 0.5), None, (0, 260), (360, 360)), image("#3040A0", raycast=False)]),
        caption("Step%dText" % (i + 1), -120, 52, "#FFE080"),
        continue_text(),
    ], active=False) for i in range(DARK_STEPS)]
    scene.add(RUN, obj("GuideEndless", [stretch(), image("#000010C0", raycast=False)], [
        continue_button("EndLessManager"),
        obj("Steps", [stretch()], steps),
    ], active=False))
    paths = [DARK + "/Steps/Step%d" % i for i in range(DARK_STEPS)]
    fields = {
        "guide": ref(DARK),
        "steps": [ref(p) for p in paths],
        "continueText": [ref(p + "/ContinueText") for p in paths],
    }
    fields.update({"step%dText" % (i + 1): ref(p + "/Step%dText" % (i + 1)) for i, p in enumerate(paths)})
    scene.component("EndLessManager", "UIGuideEndless").update(fields)
