"""Scene 2: the skill display of the run screen (inside the run display
CommonUIManager, around the full-bar highlight SkillChargeBGBlick), the parked
landing blast, the boss leap's controller on the player object, and the run
blackboard's and run controller's references to them.

Under Canvas/UIManager/CommonUIManager/SkillBar: `Skill_bar` (its fill is the
bar), `SkillIcone` (hidden: `SkillCharge`, `SkillChargeBlick`), `UISkillIcon`,
`SkillFlicker`, `SkillShanShuo`, `SkillSkillFlicker0`/`1`, `SkillPassiveEff`,
`CoolingCD` (all hidden), `SkillDes` (the description) and `SkillPropParent`
(the banners' parent, under Canvas/UIManager so that it shows over the run)."""
from content import player, skills
from content.tree import obj, ref, rect, stretch, image, text, template

UI = "Canvas/UIManager"
BAR = UI + "/CommonUIManager/SkillBar"
PARKED = "SkillTemplates"


def hidden(name, colour, size=(200, 200), pos=(0, 0)):
    return obj(name, [rect((0.5, 0.5), None, pos, size), image(colour, raycast=False)], active=False)


def part(scene):
    fill = dict(raycast=False, imageType=3, fillMethod=4, fillOrigin=2, fillAmount=0)
    scene.add(UI + "/CommonUIManager", obj("SkillBar", [rect((0.5, 0), None, (0, 260), (200, 200))], [
        obj("Skill_bar", [stretch(), image("#60C0FF", **fill)]),
        obj("SkillIcone", [rect((0.5, 0.5), None, (0, 0), (140, 140))], [
            obj("SkillCharge", [rect((0.5, 0.5), None, (0, 0), (120, 120)), image("#FFFFFF", raycast=False)]),
            obj("SkillChargeBlick", [rect((0.5, 0.5), None, (0, 0), (120, 120)), image("#FFFFFF", raycast=False)]),
        ], active=False),
        hidden("UISkillIcon", "#FFFFFF60"),
        hidden("SkillFlicker", "#FFFFA060"),
        hidden("SkillShanShuo", "#FFE04060", size=(240, 240)),
        hidden("SkillSkillFlicker0", "#FF80FF60", size=(260, 260)),
        hidden("SkillSkillFlicker1", "#80FFFF60", size=(260, 260)),
        hidden("SkillPassiveEff", "#FFFFFF40", size=(300, 300)),
        obj("CoolingCD", [stretch(), image("#00000080", **dict(fill, fillAmount=1))], active=False),
        obj("SkillDes", [rect((0.5, 0.5), None, (0, 150), (600, 60)),
                         text("", 32, "#FFFFFF", raycastTarget=False)]),
    ]))
    scene.add(UI, obj("SkillPropParent", [rect((0.5, 0.5), None, (0, 0), (800, 800))]))
    scene.component("GameManager", "UIManager").update({
        "Skill_bar": ref(BAR + "/Skill_bar"), "SkillIcone": ref(BAR + "/SkillIcone"),
        "SkillCharge": ref(BAR + "/SkillIcone/SkillCharge"),
        "SkillChargeBlick": ref(BAR + "/SkillIcone/SkillChargeBlick"),
        "UISkillIcon": ref(BAR + "/UISkillIcon"), "SkillFlicker": ref(BAR + "/SkillFlicker"),
        "SkillShanShuo": ref(BAR + "/SkillShanShuo"),
        "SkillSkillFlicker": [ref(BAR + "/SkillSkillFlicker0"), ref(BAR + "/SkillSkillFlicker1")],
        "SkillPassiveEff": ref(BAR + "/SkillPassiveEff"), "CoolingCD": ref(BAR + "/CoolingCD"),
        "SkillDes": ref(BAR + "/SkillDes"), "SkillPropParent": ref(UI + "/SkillPropParent"),
        "PropHintPrefabs": skills.BANNER,
        "AllSkillSprite": list(skills.SKILL_ICONS), "AllSkilSpriteBlick": list(skills.SKILL_ICONS_BLINK),
        "PropBG": list(skills.PROP_BG), "PropNameImg": list(skills.PROP_NAMES),
        "EnglishPropNameImg": list(skills.PROP_NAMES_EN),
    })
    scene.root(obj(PARKED, children=[template(skills.QIANGXI_BOOM, active=False)]))
    scene.component("GameManager", "GameManager")["QiangXiBoom"] = ref(PARKED + "/QiangXiBoom")
    leap = scene.component(player.RIG_NAME + "/Player", "Animator")
    leap.update({"controller": skills.LEAP_CONTROLLER, "enabled": False})
