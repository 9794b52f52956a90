"""Scene 2: the results of a won normal level, on the run screens' panels.

`results` adds to the settlement "Canvas/UIManager/GameSuccess" (run_screens.py)
the stars, the win titles the player's animation events show, the coin and
diamond amounts and the result lines the count-up fills (blocks, box score,
coins, skill kills; the level score, the streak with its multiplier, the
streak total and the best with the new-best mark and the grade, each group
hidden until its step of the count), and to the revive panel "gameover" the
distance display (progress bar, arrow, remaining-distance line); it wires
them to CommonEndManager and the player's win titles, and gives the run
blackboard the shots' materials and the win camera's templates."""
from content import player, shots
from content.scene_sprites import GRADE_SPRITES
from content.tree import obj, comp, ref, rect, image, label

WIN = "Canvas/UIManager/GameSuccess"
REVIVE = "Canvas/UIManager/gameover"
LINES = WIN + "/Results"


def _line(name, caption, pos, value_name, value="0", active=None):
    """A result line: a caption and its value (object `value_name`), 480 wide."""
    return obj(name, [rect((0.5, 0.5), None, pos, (480, 46))], [
        label("Caption", caption, pos=(-100, 0), size=(280, 46), font=30, color="#D0D0D0"),
        label(value_name, value, pos=(150, 0), size=(180, 46), font=34, color="#FFE060"),
    ], active=active)


def results(scene):
    left, right = -260, 260
    stars = [obj("Star%d" % i, [rect((0.5, 0.5), None, (-120 + 120 * i, 760), (100, 100)),
                                image("#FFD040", sprite="result_star", raycast=False)], active=False)
             for i in range(3)]
    lines = obj("Results", [rect((0.5, 0.5), None, (0, -640), (1040, 520))], [
        _line("BlowUpCube", "击落方块", (left, 200), "BlowUpCubeText"),
        _line("BoxAdd", "宝箱加分", (left, 150), "BoxAddText", "+0"),
        _line("GetMoney", "获得金币", (left, 100), "GetMoneyText"),
        _line("UseSkill", "技能击落", (left, 50), "UseSkillText"),
        obj("NowLvScore", [rect((0.5, 0.5), None, (right, 200), (480, 46))], [
            _line("Level", "本关得分", (0, 0), "CurrentLVText")], active=False),
        obj("LXPasslv", [rect((0.5, 0.5), None, (right, 150), (480, 46))], [
            _line("Streak", "连续通关", (0, 0), "ContinuousLVText", "0关"),
            label("ScorePower", "×1.00", pos=(200, 0), size=(100, 46), font=30, color="#80FF80")], active=False),
        obj("LjScoreUI", [rect((0.5, 0.5), None, (right, 0), (480, 240))], [
            _line("BuDuan", "累计得分", (0, 100), "BuDuanLVText"),
            _line("Sum", "最高得分", (0, 50), "SumLVText"),
            obj("NewScore", [rect((0.5, 0.5), None, (180, 0), (120, 40)), image("#FF4040", raycast=False)],
                [label("Text", "新纪录", size=(120, 40), font=26)], active=False),
            obj("ShowEvaluate", [rect((0.5, 0.5), None, (-150, -40), (110, 110)),
                                 comp("Animator", controller=shots.EVALUATE_CONTROLLER, enabled=False)], [
                obj("Evaluate", [rect((0.5, 0.5), None, (0, 0), (110, 110)),
                                 image("#FFFFFF", sprite=GRADE_SPRITES[0], raycast=False)])]),
        ], active=False),
    ])
    for child in [
        dict(label("GameWin_Title_prefae", "完美通关！", pos=(0, 880), size=(800, 80), font=56, color="#FFE040"),
             active=False),
        dict(label("GameWin_Title_normal", "通关成功！", pos=(0, 880), size=(800, 80), font=56), active=False),
        obj("Stars", [rect((0.5, 0.5), None, (0, 0), (600, 200))], stars),
        label("Money", "0", pos=(-200, 540), size=(360, 70), font=44, color="#FFE060"),
        label("ZuanShi", "+2", pos=(200, 540), size=(360, 70), font=44, color="#80E0FF"),
        lines,
    ]:
        scene.add(WIN, child)
    scene.add("Canvas/UIManager", obj("ShowUIModle", [rect((0.5, 0.5), None, (0, 0), (10, 10))], active=False))
    # The revive panel's distance display.
    scene.add(REVIVE, obj("JinDuTiao", [rect((0.5, 0.5), None, (0, 800), (800, 120))], [
        obj("LevelSlider", [rect((0.5, 0.5), None, (0, 0), (700, 40)), image("#404040", raycast=False),
                            comp("Slider", fillRect=ref(REVIVE + "/JinDuTiao/LevelSlider/Fill"), interactable=False)],
            [obj("Fill", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image("#40E060", raycast=False)])]),
        obj("JianTou", [rect((0.5, 0.5), None, (0, 50), (60, 60)), image("#FFFFFF", sprite="result_arrow",
                                                                         raycast=False)]),
        dict(label("CurrentPercent", "", pos=(0, -70), size=(800, 60), font=36), active=False),
    ]))

    board = scene.component("GameManager", "UIManager")
    board.update({"ShowUIModle": ref("Canvas/UIManager/ShowUIModle"),
                  "GameOverCamera": shots.GAME_OVER_CAMERA, "PerfectGameOverCamera": shots.PERFECT_GAME_OVER_CAMERA})
    board.update(shots.BLACKBOARD_MATERIALS)
    scene.component(player.RIG_NAME + "/Player", "CarMove").update({
        "GameWin_Title_prefae": ref(WIN + "/GameWin_Title_prefae"),
        "GameWin_Title_normal": ref(WIN + "/GameWin_Title_normal")})
    at = LINES + "/"
    scene.component("CommonEndManager", "CommonEndManager").update({
        "BlowUpCubeText": ref(at + "BlowUpCube/BlowUpCubeText"),
        "GetMoneyText": ref(at + "GetMoney/GetMoneyText"),
        "UseSkillText": ref(at + "UseSkill/UseSkillText"),
        "BoxAddText": ref(at + "BoxAdd/BoxAddText"),
        "ContinuousLVText": ref(at + "LXPasslv/Streak/ContinuousLVText"),
        "CurrentLVText": ref(at + "NowLvScore/Level/CurrentLVText"),
        "BuDuanLVText": ref(at + "LjScoreUI/BuDuan/BuDuanLVText"),
        "SumLVText": ref(at + "LjScoreUI/Sum/SumLVText"),
        "Evaluate": ref(at + "LjScoreUI/ShowEvaluate/Evaluate"),
        "AllStar": [ref(WIN + "/Stars/Star%d" % i) for i in range(3)],
        "Money": ref(WIN + "/Money"), "ZuanShi": ref(WIN + "/ZuanShi"),
        "AllPingJia": GRADE_SPRITES,
        "NewScore": ref(at + "LjScoreUI/NewScore"),
        "ShowEvaluate": ref(at + "LjScoreUI/ShowEvaluate"),
        "AllBtn": [ref(WIN + "/BtnGetMoney")],
        "LXPasslv": ref(at + "LXPasslv"), "LjScoreUI": ref(at + "LjScoreUI"),
        "NowLvScore": ref(at + "NowLvScore"),
        "ScorePower": ref(at + "LXPasslv/ScorePower"),
        "CurrentPercent": ref(REVIVE + "/JinDuTiao/CurrentPercent"),
        "LevelSlider": ref(REVIVE + "/JinDuTiao/LevelSlider"),
        "JinDuTiao": ref(REVIVE + "/JinDuTiao"),
        "JianTou": ref(REVIVE + "/JinDuTiao/JianTou"),
        "BulletmATERIAL": shots.MOD21_BOSS_MATERIAL,
    })
