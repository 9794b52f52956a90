"""Scene 2: the boss fights' display and the player's boss phase.

`display` adds, under the run controller's HpManager (Canvas/UIManager/
HpManager, whose player bar is the run controller's part): the boss bar
`BossHpImage` (background, child 0 the fill, its child 0 the trailing fill,
the portrait `BossHead`, the text `BossHP`), the player's health text
`PLayerHp`, the versus mark `VStip`, the monkey's eating bar
`BossSkillProgress` (centre-anchored in the full-screen HpManager, which the
monkey's reference-canvas placement needs) and the gold pig's three countdown
texts; the player's shield `PLayerHuDun` goes on the player object. It wires
every field of HpManager to them.

`win_panel` adds the boss-win pieces under the settlement's boss part
(child 2 of GameSuccess, shown by the boss win): the title image
`BossTitleImage`, the diamond image `BossDiamond` and the animated diamond
whose clip calls its hooks.

`arena` adds the warning banner `BossComeWarming` (bosswaning; its clip
brings the boss and hides the banner), the hint banner `BossCoupletText`, the
boss-end reward object `BossEndPig` (inactive; the run controller copies it)
and gives the player object its boss templates and the run blackboard the
rabbits' pipe."""
from content import bosses
from content.tree import obj, comp, ref, template, rect, stretch, image, text, label

HP = "Canvas/UIManager/HpManager"
PLAYER = "PLayerNow(Clone)/Player"


def display(scene):
    fill = dict(raycast=False, imageType=3, fillMethod=0, fillOrigin=0, fillAmount=1)
    bar = HP + "/BossHpImage"
    scene.add(HP, obj("BossHpImage", [rect((0.5, 1), None, (0, -180), (700, 50)), image("#202020", raycast=False)], [
        obj("Current", [stretch(), image("#D03030", **fill)], [obj("Gradient", [stretch(), image("#FFB040", **fill)])]),
        obj("BossHead", [rect((1, 0.5), None, (60, 0), (100, 100)), image("#FFFFFF", raycast=False)]),
        obj("BossHP", [stretch(), text("", 34, "#FFFFFF", raycastTarget=False)]),
    ], active=False))
    scene.add(HP + "/PLayerHpImage", obj("PLayerHp", [stretch(), text("", 30, "#FFFFFF", raycastTarget=False)]))
    scene.add(HP, dict(label("VStip", "VS", pos=(0, -220), size=(120, 70), font=48, color="#FFE070",
                             anchor=(0.5, 1)), active=False))
    scene.add(HP, obj("BossSkillProgress", [rect((0.5, 0.5), None, (0, 0), (200, 24)),
                                            image("#60E060", **dict(fill, fillAmount=1))], active=False))
    scene.add(HP, dict(label("BossRunAwayCountDownText", "00:30", pos=(0, -300), size=(300, 80), font=56,
                             anchor=(0.5, 1)), active=False))
    scene.add(HP, dict(label("BossRunAwayTipText", "金猪即将逃跑", pos=(0, -370), size=(500, 60), font=34,
                             color="#FFE070", anchor=(0.5, 1)), active=False))
    scene.add(HP, dict(label("BossRunAwayCountDownAnimationText", "", pos=(0, 0), size=(600, 200), font=40,
                             color="#FFE070", resizeTextForBestFit=True, resizeTextMaxSize=40), active=False))
    scene.add(PLAYER, obj("PLayerHuDun", [comp("MeshRenderer", mesh="sphere", materials=[bosses.material("Effect")]),
                                          comp("Animator", controller=bosses.ANIMATORS + "/PlayerShield",
                                               enabled=False)],
                          active=False, position=(0, 1.5, 0), scale=(4, 4, 4)))
    scene.component(HP, "HpManager").update({
        "BossHpImage": ref(bar),
        "MoneyIcon": ref("Canvas/UIManager/CommonUIManager/MoneyBadge"),  # the run display's coin count
        "VStip": ref(HP + "/VStip"),
        "BossSkillProgress": ref(HP + "/BossSkillProgress"),
        "BossHead": ref(bar + "/BossHead"),
        "hpBg": ref(HP + "/PLayerHpImage"),
        "hpCurrent": ref(HP + "/PLayerHpImage/Current"),
        "hpGradient": ref(HP + "/PLayerHpImage/Current/Gradient"),
        "PLayerHp": ref(HP + "/PLayerHpImage/PLayerHp"),
        "BossHP": ref(bar + "/BossHP"),
        "PLayerHuDun": ref(PLAYER + "/PLayerHuDun"),
        "BossRunAwayCountDownText": ref(HP + "/BossRunAwayCountDownText"),
        "BossRunAwayTipText": ref(HP + "/BossRunAwayTipText"),
        "BossRunAwayCountDownAnimationText": ref(HP + "/BossRunAwayCountDownAnimationText"),
    })


def arena(scene):
    ui = "Canvas/UIManager"
    scene.add(ui, obj("BossComeWarming", [stretch(), image("#80000060", raycast=False),
                                          comp("Animator", controller=bosses.ANIMATORS + "/BossWarning"),
                                          comp("bosswaning")], [
        obj("Title", [rect((0.5, 0.5), None, (0, 200), (900, 160)), text("BOSS来袭", 96, "#FF4040",
                                                                          raycastTarget=False)]),
    ], active=False))
    scene.add(ui, obj("BossCoupletText", [rect((0.5, 1), None, (0, -420), (800, 80)), image("#00000080", raycast=False)], [
        obj("Text", [stretch(), text("", 36, "#FFFFFF", raycastTarget=False)]),
    ], active=False))
    scene.root(template(bosses.BOSS_END_PIG, name="BossEndPig", active=False))
    scene.component("GameManager", "GameManager").update({"BossEndPig": ref("BossEndPig")})
    scene.component("GameManager", "UIManager").update({"BossPipeline": bosses.PIPELINE})
    scene.component(PLAYER, "CarMove").update({
        "TankBoss": bosses.TANK, "PigBoss": bosses.PIG, "MonkeyBoss": bosses.MONKEY,
        "BossEffect": bosses.ARRIVAL, "Bump_Boom": bosses.BUMP_BOOM,
        "BossComeWarming": ref(ui + "/BossComeWarming"),
        "BossCoupletText": ref(ui + "/BossCoupletText"),
    })


def win_panel(scene):
    boss_part = "Canvas/UIManager/GameSuccess/BossTitle"  # the settlement's child 2
    scene.add(boss_part, obj("BossTitleImage", [rect((0.5, 0.5), None, (0, 90), (420, 60)),
                                                image("#FF80C0", raycast=False)], active=False))
    scene.add(boss_part, obj("BossDiamond", [rect((0.5, 0.5), None, (0, -90), (90, 90)),
                                             image("#80E0FF", raycast=False)], active=False))
    scene.add(boss_part, obj("BossDiamondAni", [rect((0.5, 0.5), None, (0, -90), (90, 90)),
                                                comp("Animator", controller=bosses.ANIMATORS + "/BossDiamond"),
                                                comp("BossDiamond")]))
    scene.component(PLAYER, "CarMove").update({
        "BossDiamond": ref(boss_part + "/BossDiamond"),
        "BossTitleImage": ref(boss_part + "/BossTitleImage"),
    })
