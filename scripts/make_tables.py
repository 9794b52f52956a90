#!/usr/bin/env python3
"""Generates the game's table files under assets/resources/.

Run from anywhere:  python3 scripts/make_tables.py [--out RESOURCES_DIR]
The output is committed; rerun after changing anything here (a test checks
that the committed files equal a fresh run). Standard library
only. Table files are headered comma-separated text (a text cell never holds a
comma), the JSON records are UTF-8 objects.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def table(path, header, rows):
    lines = [",".join(header)]
    for row in rows:
        cells = [fmt(c) for c in row]
        for c in cells:
            if "," in c or "\n" in c or "\r" in c:
                sys.exit(f"{path}: a cell holds a comma or a line end: {c!r}")
        if len(cells) < len(header):
            sys.exit(f"{path}: short row {row!r}")
        lines.append(",".join(cells))
    write(path + ".csv", "\n".join(lines) + "\n")


def fmt(c):
    if isinstance(c, float):
        s = repr(c)
        return s
    return str(c)


def jsonfile(path, obj):
    write(path + ".json", json.dumps(obj, ensure_ascii=False, indent=1) + "\n")


# ---------------------------------------------------------------- texts

TIPS_CN = [
    "按住屏幕左右拖动，角色会跟着手指移动",
    "击飞的方块越多，技能条充得越快",
    "技能条充满后松开手指即可释放技能",
    "玻璃墙要多打几发才会碎",
    "金色宝箱里可能藏着钻石和门票",
    "合成两把相同的武器可以得到更强的武器",
    "离线时合成台也会为你赚取金币",
    "每天签到可以领取丰厚奖励",
    "完成每日任务可以获得钻石",
    "探索模式中记得收集电池保持光亮",
    "超级模式得分越高，奖励的宝箱越多",
    "福袋爆炸会把周围的方块一起炸飞",
]
TIPS_EN = [
    "Drag left and right to steer your runner",
    "The more blocks you knock off the faster your skill charges",
    "Lift your finger when the skill bar is full to release the skill",
    "Glass walls take several shots to break",
    "Gold boxes may hold diamonds and mode tickets",
    "Merge two equal weapons into a stronger one",
    "The merge board earns coins while you are away",
    "Sign in every day for big rewards",
    "Finish daily tasks to earn diamonds",
    "Collect batteries in the dark to keep your light on",
    "Higher super mode scores bring more chests",
    "A lucky bag blast sends nearby blocks flying",
]

# The interface texts, every key of the localization record, in its order.
# "@", "#" and "*" are the placeholders the text routines fill.
LOCALIZATION = [
    ("autoMerge", "自动合成"),
    ("autoMergeTitle", "自动合成开启"),
    ("autoMergeDesc", "每@秒自动合成一次，持续#秒"),
    ("income", "收益"),
    ("speedup", "加速"),
    ("speeding", "加速中"),
    ("second", "秒"),
    ("buyNoMorePos", "没有空位了"),
    ("buyNoMoreCoins", "金币不足"),
    ("incomeSpeedup", "收益加速"),
    ("speedupDesc", "收益速度×@"),
    ("speedupExtraDesc", "限时收益速度×@"),
    ("speedupTime", "持续@秒"),
    ("bigDropDesc", "观看视频获得5把武器"),
    ("discount", "折扣"),
    ("quickBuy", "快速购买"),
    ("times5Collect", "5倍领取"),
    ("limitedTime", "限时×@"),
    ("superReward", "超级奖励"),
    ("superRewardDesc", "观看视频领取大量金币"),
    ("incomeCard", "收益卡"),
    ("discountCard", "折扣卡"),
    ("speedCard", "速度卡"),
    ("storeItem", "道具"),
    ("storeBuff", "增益"),
    ("ufoIncome", "收益×@ 持续#秒"),
    ("ufoDiscount", "价格@折 持续#秒"),
    ("ammoFight", "战斗力"),
    ("ammoHp", "生命"),
    ("ammoPower", "威力"),
    ("ammoSpeed", "射速"),
    ("ammoDistance", "射程"),
    ("ammoSelection", "武器选择"),
    ("ammoTips", "合成更高级的武器来解锁"),
    ("ammoUnlock", "合成解锁"),
    ("charater", "角色"),
    ("motion", "动作"),
    ("tank", "战车"),
    ("backMenu", "返回主菜单"),
    ("startGame", "开始游戏"),
    ("settings", "设置"),
    ("vibrate", "震动"),
    ("sound", "音乐"),
    ("sfx", "音效"),
    ("on", "开"),
    ("off", "关"),
    ("currentLevel", "当前关卡"),
    ("characterSelect", "角色选择"),
    ("motionSelect", "动作选择"),
    ("skinSelect", "皮肤选择"),
    ("randomUnlock", "随机解锁"),
    ("randomCoinsUnlock", "金币随机解锁"),
    ("watchAdsUnlock", "看视频解锁"),
    ("tryout", "试用"),
    ("trying", "试用中"),
    ("freeTrial", "免费试用"),
    ("max", "已满级"),
    ("loading", "加载中"),
    ("offlineReward", "离线奖励"),
    ("offlineTime", "离线@小时#分钟"),
    ("collect", "领取"),
    ("go", "前往"),
    ("collected", "已领取"),
    ("doubleCoins", "双倍金币"),
    ("doubleGet", "双倍领取"),
    ("coins", "金币"),
    ("free", "免费"),
    ("sign", "签到"),
    ("coinsNotEnough", "金币不足"),
    ("stonesNotEnough", "钻石不足"),
    ("offlineTips", "离线收益最多累计@分钟"),
    ("bestDistance", "最远距离"),
    ("startShooting", "开始射击"),
    ("upgrade", "升级"),
    ("offline", "离线"),
    ("up", "提升"),
    ("achievementReward", "成就奖励"),
    ("freeCoins", "免费金币"),
    ("dailyReward", "每日奖励"),
    ("signDays", "已签到@天"),
    ("continuousSignDays", "连续签到@天"),
    ("daily", "每日"),
    ("dailyTask", "每日任务"),
    ("days", "第@天"),
    ("score", "得分"),
    ("bestScore", "最高分"),
    ("tapContinue", "点击继续"),
    ("revive", "复活"),
    ("watchads", "观看视频"),
    ("watchadsFree", "看视频免费领取"),
    ("home", "主页"),
    ("nextLevel", "下一关"),
    ("nothanks", "不用了"),
    ("congratulations", "恭喜获得"),
    ("levelUp", "升级成功"),
    ("levelFailed", "闯关失败"),
    ("coinsCost", "花费@金币"),
    ("levelModeLevels", "闯关模式通过@关"),
    ("endlessModeScores", "探索模式距离达到@"),
    ("superModeScores", "超级模式得分达到@"),
    ("signInDay", "累计签到@天"),
    ("continuousLoginDay", "连续登录@天"),
    ("reviveTimes", "累计复活@次"),
    ("doubleCoinsTimes", "双倍领取@次"),
    ("videoAdsTimes", "观看视频@次"),
    ("getPointsPerGame", "单局得分@"),
    ("modeEndless", "探索模式"),
    ("modeLevel", "闯关模式"),
    ("modeSuper", "超级模式"),
    ("modeAny", "任意模式"),
    ("level", "关卡"),
    ("modeUnlock", "通过第@关解锁"),
    ("open", "打开"),
    ("skip", "跳过"),
    ("gift", "礼物"),
    ("restored", "已恢复购买"),
    ("condDescLevelClear", "通过@个关卡"),
    ("condDescLevelFailed", "闯关失败@次"),
    ("condDescDestroyAmount", "击碎@个方块"),
    ("condDescBoomAmount", "引爆@个炸弹"),
    ("condDescTankAmount", "收集@辆战车"),
    ("condDescCharAmount", "解锁@个角色"),
    ("condDescMotionAmount", "收集@个动作"),
    ("condDescLoginDays", "累计登录@天"),
    ("completed", "已完成"),
    ("chipUnlock", "碎片解锁"),
    ("newCharacter", "新角色"),
    ("newScene", "新场景"),
    ("newChip", "新碎片"),
    ("newMotion", "新动作"),
    ("newTank", "新战车"),
    ("boss", "首领"),
    ("bossLevel", "首领关"),
    ("store", "商店"),
    ("chariot", "战车"),
    ("lowBattery", "小电池"),
    ("highBattery", "大电池"),
    ("stone", "钻石"),
    ("rewardLevel", "奖励关"),
    ("currentDistance", "当前距离"),
    ("challengeReward", "挑战奖励"),
    ("skipLevel", "跳过本关"),
    ("skipYes", "跳过"),
    ("skipNo", "再试一次"),
    ("skipTips", "观看视频跳过本关"),
    ("comingSoon", "敬请期待"),
    ("clickContinue", "点击屏幕继续"),
    ("endlessStep1", "黑暗中光亮会慢慢减少"),
    ("endlessStep2", "收集电池可以补充光亮"),
    ("endlessStep3", "跑得越远奖励越多"),
    ("levelStep1", "拖动手指控制角色移动"),
    ("levelStep2", "角色会自动射击前方的方块"),
    ("levelStep3", "把方块击飞出跑道得分"),
    ("useEarphone", "戴上耳机体验更佳"),
    ("ticketLeft", "剩余门票@张"),
    ("ticketOut", "门票已用完"),
    ("ticketNotEnough", "门票不足"),
    ("sprinttext", "冲刺"),
    ("bullettext", "子弹变大"),
    ("shrinktext", "缩小"),
    ("invincibletext", "无敌"),
    ("firebombtext", "火焰炸弹"),
    ("gamePause", "游戏暂停"),
    ("againGame", "重新开始"),
    ("doublebullet", "双倍子弹"),
    ("boomself", "自爆"),
    ("ThreeBullet", "三连发"),
    ("normal", "普通"),
    ("legend", "传说"),
    ("epic", "史诗"),
    ("noSkills", "无技能"),
    ("extraCoin", "额外获得@%金币"),
    ("extraStone", "额外获得@%钻石"),
    ("extraScore", "得分提高@倍"),
    ("skillShield", "护盾持续@秒"),
    ("skillDouble", "双倍子弹持续@秒"),
    ("skillBombSelf", "自爆范围@米"),
    ("skillSpeedUp", "速度提升@倍 持续#秒"),
    ("skillSmall", "缩小持续@秒"),
    ("skillBig", "变大持续@秒"),
    ("skillBomb", "炸弹持续@秒"),
    ("skillTriple", "三连发持续@秒"),
    ("skillLight", "光亮提升@%"),
    ("youGetMoney", "你获得了@金币"),
    ("challengeAward", "挑战奖励"),
    ("leaderboard", "排行榜"),
    ("unreachedLevel", "未达到关卡"),
    ("reachLevelUnlock", "到达第@关解锁"),
    ("stonesUnlock", "@钻石解锁"),
    ("levelScoreUnlock", "闯关总分达到@"),
    ("pressanattack", "松开手指释放技能"),
    ("Morebullets", "子弹变大"),
    ("RapidFire", "急速射击"),
    ("Scatteringbullets", "散射子弹"),
    ("Psyesis", "念力"),
    ("Annihilate", "歼灭"),
    ("flashBeforeOne", "闪现"),
    ("Implosion", "内爆"),
    ("Task1", "击飞@个方块"),
    ("Task2", "通过@个关卡"),
    ("Task3", "观看@次视频"),
    ("Task4", "消耗@颗钻石"),
    ("Task5", "游玩@次特殊模式"),
    ("Task6", "复活@次"),
    ("ISGoOn", "是否继续"),
    ("DialTitle", "幸运转盘"),
    ("DialLottery", "免费抽奖"),
    ("DialADLottery", "视频抽奖"),
    ("BulletThrowFoce", "射程"),
    ("BulletSkill", "技能"),
    ("BulletGeneration", "射速"),
    ("BulletMoveSpeed", "移速"),
    ("MoneyLVLosetext", "金币关失败，直接进入下一关"),
    ("NomalLVLosetext", "再接再厉"),
    ("SceneOne", "城市"),
    ("SceneTwo", "沙漠"),
    ("SceneThree", "雪地"),
    ("SceneFour", "森林"),
    ("SceneFive", "火山"),
    ("PerfectPASSLV", "完美通关"),
    ("LockTip", "尚未解锁"),
    ("UpGradeAD", "看视频升级"),
    ("Level", "等级"),
    ("Use", "使用"),
    ("helloword", "你好"),
    ("Merge", "合成"),
    ("MergeGamble", "合成转盘"),
    ("GambleUnlock", "转盘中抽取解锁"),
    ("MergeUnlock", "合成等级达到@"),
    ("Pass5LevelsUnlock", "连续通过5关@次"),
    ("Achi", "成就"),
    ("noMoreCharacters", "已经没有可解锁的角色了"),
]

# ---------------------------------------------------------------- start-up tables


def tips():
    header = ["id", "tips"]
    table("language/tipsScn", header, [(i + 1, t) for i, t in enumerate(TIPS_CN)])
    table("language/tipsEn", header, [(i + 1, t) for i, t in enumerate(TIPS_EN)])


def common():
    jsonfile("data/Common", {
        "storeItemAddAmount": [2000, 20, 1, 5],
        "modeUnlockLevels": [1, 21, 11],
        "menuIndicatorWidths": ["120", "160", "120"],
        "menuIndicatorPositions": ["-300", "0", "300"],
        "dailyCoinsSize": [120, 96],
        "sceneSmallSize": [160, 90],
        "sceneLargeSize": [320, 180],
        "sceneChipSize": [110, 110],
        "dailyOhterSize": [130, 130],
        "offlineRewardSpeed": "1.0",
        "onlineRewardSpeed": "1.0",
        "freeCoins": [500, 1000, 2000],
        "offlineTimeCountMax": 480,
        "reviveTimeCount": 5,
        "reviveFreeLevel": 3,
        "endlessLimit": 3,
        "superLimit": 3,
        "addTickets": 1,
        "addTicketsTimesLimit": 5,
        "chestSceneChips": [1, 4],
        "superRewardChest1": [1000, 50],
        "superRewardChest2": [3000, 70],
        "superRewardChest3": [6000, 90],
        "superRewardCoins1": [100, 10],
        "superRewardCoins2": [500, 20],
        "superRewardCoins3": [1000, 50],
    })


def localization():
    if len(LOCALIZATION) != 232 or len({k for k, _ in LOCALIZATION}) != 232:
        sys.exit("the localization record needs 232 distinct keys")
    jsonfile("language/scn", dict(LOCALIZATION))


def sign_award():
    # type: 1 stones (any value other than 2..5 pays stones too, without a
    # picture), 2 tank, 3 character, 4 motion, 5 scene; award: the stones or the
    # item's secondId. Day 3 gives the sign-in character (secondId 2).
    rows = [(1, 1, 20), (2, 1, 30), (3, 3, 2), (4, 1, 40), (5, 6, 50), (6, 1, 60), (7, 1, 100)]
    table("data/SignAward", ["id", "type", "award"], rows)


def achievements():
    # conditionType 1 levels cleared, 2 levels failed, 4 blocks broken, 5 bombs
    # broken, 6 tanks, 7 characters unlocked, 8 motions, 9 login days.
    chains = [
        (1, 1, [5, 10, 20, 50, 100]),
        (2, 1, [5, 20, 50]),
        (4, 3, [100, 500, 2000, 10000]),
        (5, 3, [10, 50, 200]),
        (6, 2, [1, 3]),
        (7, 3, [1, 3, 6]),
        (8, 2, [1, 3]),
        (9, 3, [2, 7, 30]),
    ]
    rows = []
    for cond, mode, targets in chains:
        for tier, target in enumerate(targets):
            # The achievement screen pays `rewardParm` stones.
            rows.append((len(rows) + 1, cond, target, mode, 1, 10 * (tier + 1)))
    table("data/AchievementList", ["id", "conditionType", "conditionParm", "mode", "rewardType", "rewardParm"], rows)


def bosses():
    n = 10
    table("data/BossTank", ["id", "beHitCount", "sumHP", "reduceNum"],
          [(i, 20 + 5 * i, 300 + 150 * i, 10 + i) for i in range(n)])
    table("data/BossPig", ["id", "beHitCount", "sumHP", "reduceNum", "pigBulletHP", "bulletSpeed"],
          [(i, 20 + 5 * i, 400 + 180 * i, 10 + i, 20 + 4 * i, 18 + i) for i in range(n)])
    table("data/BossMonkey", ["id", "beHitCount", "sumHP", "reduceNum", "bucketHP", "hitEatBananaHP",
                              "eatBananaTime", "eatBananaAddHP"],
          [(i, 20 + 5 * i, 500 + 200 * i, 10 + i, 30 + 5 * i, 100 + 20 * i, 3, 50 + 10 * i) for i in range(n)])


def daily_tasks():
    # One task per day counter; the keyword of taskName picks the counter.
    tasks = [
        ("击飞方块", "50", "50"),
        ("过关", "3", "30"),
        ("观看广告", "3", "40"),
        ("消耗钻石", "20", "30"),
        ("游玩特殊模式", "2", "40"),
        ("复活", "2", "30"),
    ]
    rows = []
    for i, (name, target, reward) in enumerate(tasks):
        rows.append((i + 1, "日常任务", name, i, target, f"Task{i + 1}", "钻石", reward, "每日", "00:00:00"))
    # A row of another tab (not a daily task).
    rows.append((7, "成长任务", "过关", 1, "100", "Task2", "钻石", "100", "不刷新", "-"))
    table("data/DailyTask", ["id", "questType", "taskName", "questCondition", "questTarget", "questDesc",
                             "questReward", "questRewardAmount", "refresh", "refreshTime"], rows)


# Characters: (type, unlockedType, parm, skillId, unlockLevel, rank, name, desc, rankEn, nameEn, descEn,
# chargerate, powertime, throwforce, fadetime, generation, speed, bgm, merge type, skill_se)
CHARACTERS = [
    (1, 1, 0, 0, 1, "普通", "小蓝", "跑道上的新手", "Normal", "Blue", "A rookie of the road", 60, 6.0, 80.0, 1.2, 0.20, 22.0, -1, 1, 1),
    (1, 3, 3, 1, 1, "普通", "阿橙", "签到三天的朋友", "Normal", "Orange", "Friend of three sign-ins", 58, 6.0, 82.0, 1.2, 0.20, 22.5, -1, 3, 2),
    (1, 12, 300, 2, 3, "普通", "石头哥", "用钻石请来的帮手", "Normal", "Rocky", "Hired with diamonds", 56, 6.5, 84.0, 1.25, 0.19, 23.0, -1, 12, 3),
    (2, 2, 5, 3, 5, "传说", "复活鸟", "倒下五次也不放弃", "Legend", "Phoenix", "Never gives up", 55, 7.0, 86.0, 1.25, 0.18, 23.0, 0, 2, 4),
    (2, 13, 3000, 4, 8, "传说", "分数王", "闯关分数的收藏家", "Legend", "Scorer", "Collector of points", 54, 7.0, 88.0, 1.3, 0.18, 23.5, -1, 13, 5),
    (2, 14, 3, 5, 10, "传说", "五连星", "连续通关的达人", "Legend", "Streak", "Master of streaks", 52, 7.5, 90.0, 1.3, 0.17, 24.0, 1, 14, 6),
    (2, 15, 800, 6, 12, "传说", "夜行者", "在黑暗中跑得最远", "Legend", "Nightwalker", "Runs far in the dark", 50, 7.5, 92.0, 1.35, 0.17, 24.0, -1, 15, 7),
    (3, 16, 5000, 7, 15, "史诗", "超能侠", "超级模式的高手", "Epic", "Superhero", "Ace of super mode", 48, 8.0, 94.0, 1.35, 0.16, 24.5, 2, 16, 8),
    (3, 17, 8, 8, 18, "史诗", "合成师", "合成台上的大师", "Epic", "Merger", "Master of the board", 46, 8.0, 96.0, 1.4, 0.16, 25.0, -1, 17, 9),
    (3, 18, 5, 9, 20, "史诗", "小明星", "看视频认识的朋友", "Epic", "Star", "Met through videos", 45, 8.5, 98.0, 1.4, 0.15, 25.0, -1, 18, 10),
    (3, 19, 1, 10, 22, "史诗", "幸运猫", "转盘转出来的好运", "Epic", "Lucky Cat", "Luck from the wheel", 44, 8.5, 100.0, 1.45, 0.15, 25.5, 3, 19, 11),
    (3, 12, 600, 11, 25, "史诗", "钻石龙", "最贵的伙伴", "Epic", "Gem Dragon", "The priciest friend", 42, 9.0, 102.0, 1.45, 0.14, 26.0, -1, 12, 12),
    # The menu's gift at level 2 (secondId 49); three videos in the shop unlock it too.
    (2, 18, 3, 3, 2, "传说", "小礼物", "第二关送给你的伙伴", "Legend", "Little Gift", "A friend for level two", 56, 6.5, 84.0, 1.25, 0.19, 23.0, -1, 13, 4),
    # The prize wheel's second character: the wheel offers its set by row, Lucky Cat first.
    (3, 19, 1, 10, 24, "史诗", "幸运兔", "转盘里跳出来的伙伴", "Epic", "Lucky Rabbit", "Hopped out of the wheel", 43, 8.5, 101.0, 1.45, 0.15, 25.5, -1, 19, 13),
]
# Upgrades: every character has 10 levels and gains 3 a purchase (the last one 1).
LEVEL_MAX, LEVELS_PER_UPGRADE = 10, 3
# Characters whose secondId is not their position + 1 (the wheel's second
# character takes the free 13, so that secondIds 1..13 are one run).
SECOND_IDS = {12: 49, 13: 13}


def second_ids():
    """The characters' secondIds in row order (the game scene's part reads them)."""
    return [SECOND_IDS.get(i, i + 1) for i in range(len(CHARACTERS))]


def characters():
    header = ["id", "type", "secondId", "unlockedType", "parm", "skillId", "unlockLevel", "rankCn", "nameCn",
              "descCn", "rankEn", "nameEn", "descEn", "chargerate", "chargerate_ex", "powertime",
              "bullet_throwforce", "bullet_force_ex", "Bullet_fadetime", "Bullet_generation",
              "shoot_frenquency_ex", "move_speed", "move_speed_ex", "follow_speed", "follow_speed_ex",
              "bullet_range", "bullet_range_ex", "hit_range", "hit_range_ex", "ATK", "ATK_ex", "level_max",
              "lvup_price", "lvuprate", "motion_bangding", "weapon_name", "ammo_id", "bgm",
              "Merge_unlockedType", "Merge_id", "skill_se"]
    rows = []
    for i, c in enumerate(CHARACTERS):
        (kind, unlock, parm, skill, level, rank, name, desc, rank_en, name_en, desc_en, charge, power,
         force, fade, gen, speed, bgm, merge_type, se) = c
        rows.append((i, kind, second_ids()[i], unlock, parm, skill, level, rank, name, desc, rank_en, name_en, desc_en,
                     charge, 2, power, force, 2.0, fade, gen, 0.005, speed, 0.5, 8.0, 0.2, 30.0, 1.0,
                     1.5, 0.05, 10.0 + i, 1.0, LEVEL_MAX, 200 + 50 * i, LEVELS_PER_UPGRADE, i + 1, "武器" + str(i + 1),
                     i % 5, bgm,
                     merge_type, i + 1, (se - 1) % 3 + 1))  # skill effect variants 1 to 3
    table("data/NewCharacterList", header, rows)


WEAPON_LEVELS = 30
WEAPON_NAMES = ["水枪", "弹弓", "玩具枪", "手枪", "双枪", "冲锋枪", "霰弹枪", "步枪", "机枪", "狙击枪",
                "激光枪", "电磁枪", "冰冻枪", "火焰枪", "雷电枪", "等离子枪", "光子炮", "黑洞枪", "星辰炮", "彗星炮",
                "银河炮", "太阳炮", "月光炮", "极光炮", "风暴炮", "地震炮", "海啸炮", "火山炮", "宇宙炮", "终极炮"]


def ammo():
    rows = []
    for i in range(WEAPON_LEVELS):
        rows.append((i, 101 + i, WEAPON_NAMES[i], f"第{i + 1}级武器", 10 + 6 * i,
                     round(0.22 - 0.004 * i, 3), round(1.2 + 0.01 * i, 3), round(80.0 + 1.5 * i, 2), 100 + 20 * i))
    table("data/AmmoList", ["id", "secondId", "nameCn", "descCn", "ATK", "Bullet_generation", "Bullet_fadetime",
                            "bullet_throwforce", "character_hp"], rows)


def batteries():
    table("data/SmallBatteryList", ["id", "power", "cost", "distanceone"],
          [(i, round(5.0 + i, 1), 20 * (i + 1), round(30.0 - i, 1)) for i in range(10)])
    table("data/BigBatteryList", ["id", "power", "cost", "distancetwo"],
          [(i, round(15.0 + 2 * i, 1), 40 * (i + 1), round(90.0 - 3 * i, 1)) for i in range(10)])
    table("data/MeteoritesRewardList", ["id", "ratio", "cost"],
          [(i, round(1.0 + 0.1 * i, 2), 50 * (i + 1)) for i in range(5)])


def box_rewards():
    # type 1 coins (parm the amount), 2 scene chips (parm a row of the scene list).
    rows = [(1, 1, 200, 40), (2, 1, 500, 30), (3, 1, 1000, 20), (4, 1, 3000, 8), (5, 2, 0, 2)]
    table("data/BoxRewardList", ["id", "type", "parm", "weight"], rows)


def skills():
    # One row per description kind 1..12 (quality 1 normal, 2 legend, 3 epic).
    rows = []
    parms = [20.0, 10.0, 2.0, 5.0, 6.0, 3.0, 1.5, 5.0, 5.0, 6.0, 6.0, 30.0]
    for i in range(12):
        quality = 1 if i < 3 else (2 if i < 7 else 3)
        rows.append((i, quality, i + 1, parms[i], 1, 50, round(5.0 + 0.5 * i, 1), 8 + i))
    table("data/CharacterSkillList", ["id", "quality", "type", "parm", "perEnergy", "fullEnergy", "skillTime",
                                      "skillRange"], rows)


def prize_wheel():
    # Rows 0..5: the six segments (0 and 4 coin multipliers); rows 5.. the
    # character share ladder in `weight`. At the first step (b 0.1) the bag
    # holds 28, 18, 18, 9, 18 and 10 copies: single precision makes
    # (0.9 x 0.3) x 100 a little more than 27.
    rows = [
        (1, "金币", 10, 0.3, "金币×10"),
        (2, "钻石", 20, 0.2, "钻石×20"),
        (3, "复活心", 1, 0.2, "复活心×1"),
        (4, "模式门票", 2, 0.1, "门票×2"),
        (5, "金币", 30, 0.2, "金币×30"),
        (6, "角色", 1, 0.1, "神秘角色"),
        (7, "角色", 1, 0.2, "角色概率提升"),
        (8, "角色", 1, 0.3, "角色概率提升"),
    ]
    table("data/PrizeWheel", ["id", "desc", "num", "weight", "tip"], rows)


# ---------------------------------------------------------------- merge tables


def merge():
    base, drop, item = [], [], []
    for lv in range(1, WEAPON_LEVELS + 1):
        ui_income = 4 * 2 ** (lv - 1)
        exact = ui_income * 2 // 15 if lv > 1 else 1
        first_cost = 100 * 3 ** (lv - 1)
        coins_unlock = max(1, lv - 2)
        ad_unlock = max(1, lv - 1)
        stone_unlock = max(1, lv - 1)
        base.append((lv, ui_income, 5000, exact, first_cost, 1.15, coins_unlock, ad_unlock, stone_unlock,
                     10 + 5 * lv, 5 + lv, first_cost // 4))
        # Gift boxes from level 3 on: mostly one level below the highest, now
        # and then two below.
        if lv < 3:
            drop.append((lv, 0, 0, 0, 0))
        else:
            drop.append((lv, max(1, lv - 2), 70, max(1, lv - 3), 30))
        item.append((lv, max(1, lv - 1), 80, max(1, lv - 2), 20))
    table("data/MergeBase", ["level", "uiIncome", "uiIncomeDuration", "exactIncome", "firstCost", "costRate",
                             "coinsUnlockLevel", "adUnlockLevel", "stoneUnlockLevel", "stoneCost", "adStones",
                             "recycleCoins"], base)
    table("data/MergeDrop", ["level", "randLevel1", "randRate1", "randLevel2", "randRate2"], drop)
    table("data/MergeUFODropItemList", ["level", "randLevel1", "randRate1", "randLevel2", "randRate2"], item)
    buffs = []
    for kind, name, step in ((1, "收益提升", 10), (2, "价格折扣", 3), (3, "速度提升", 5)):
        for level in range(1, 11):
            buffs.append((name, level, step * level, 20 * level, kind, 1))  # the card shows the rate after it
    table("data/MergeBuff", ["buffDesc", "buffLevel", "buffRate", "buffCost", "buffId", "costType"], buffs)
    table("data/MergeUFODropList", ["id", "type", "parm", "desc", "costStones"],
          [(1, 1, "2|60", "收益×@ 持续#秒", 20), (2, 2, "7|60", "价格@折 持续#秒", 20)])
    table("data/OfflineList", ["leftTime", "rightTime", "rate"],
          [(0, 5, 0.0), (5, 60, 0.5), (60, 240, 0.4), (240, 100000, 0.3)])


# ---------------------------------------------------------------- stage tables

SCENES = 11


def stage_rows(count, boss_every, coin_every, reward_at, hold_at):
    """One row per level. Boss levels (type 4, stage_type 4) every `boss_every`
    levels, coin levels (type 2, stage_type 2, grids 20001..) every
    `coin_every`, reward levels (stage_type 4 without the boss type) at
    `reward_at`, and rows of stage_type 3 at `hold_at`."""
    rows = []
    grid = 0
    for n in range(1, count + 1):
        kind, builder, level_id = 1, 1, n
        if n % boss_every == 0:
            kind, builder = 4, 4
        elif n % coin_every == 0:
            kind, builder = 2, 2
            grid += 1
            level_id = 20000 + (grid - 1) % 3 + 1
        elif n in reward_at:
            kind, builder = 3, 4
        elif n in hold_at:
            builder = 3
        combination = (n - 1) % SCENES + 1
        rows.append((n, kind, n, level_id, combination, builder, 10 + n // 10, 5, 20 + n // 10, 50,
                     round(1.0 + (n % 5) * 0.1, 1)))
    return rows


def stage_tables():
    header = ["stage_id", "type", "real_stage", "level_id", "combination_id", "stage_type", "score_normal",
              "score_coin", "score_dazhao", "score_box", "pingfenxishu"]
    reward = {6, 17, 33, 48, 66, 88, 111, 126}
    hold = {24, 52, 77, 99, 135}
    table("StageJson/StageList", header, stage_rows(150, 10, 7, reward, hold))
    table("AB/StageList/version1/StageList", header, stage_rows(145, 10, 7, reward, hold))
    table("AB/StageList/version2/StageList", header, stage_rows(142, 8, 6, reward, hold))
    table("AB/StageList/version3/StageList", header, stage_rows(140, 12, 5, reward, hold))

    looks = ["城市", "沙漠", "雪地", "森林", "火山", "海滩", "峡谷", "夜城", "草原", "冰川", "星空"]
    jsonfile("StageJson/SceneCombiniationListJson", {"SceneCombiniationList": [
        {"combination_id": i + 1, "color_combiniation": i + 1, "background": looks[i], "fog": f"fog{i + 1}"}
        for i in range(SCENES)]})

    jsonfile("SuperModle/SuperPropList", {"SuperPropList": [
        {"phase_id": p + 1, "number": 10 + 5 * p, "interval_high": 30 - 2 * p, "interval_low": 15 - p,
         "prop_distance": 40, "prop_1": 20.0, "prop_2": 15.0, "prop_3": 10.0, "prop_4": 5.0 + p,
         "prop_5": 5.0, "prop_none": 45.0 - p} for p in range(5)]})
    jsonfile("SuperLibJson/SuperLibraryList", {"SuperLibraryList": [
        {"endlessid": i + 1, "libraryid": 1 + i, "weight": (i % 3) + 1} for i in range(12)]})
    jsonfile("SuperBoxJson/BoxRewardList", {"BoxRewardList": [
        {"reward_id": 1, "type": 1, "parm": 500, "weight": 60},
        {"reward_id": 2, "type": 1, "parm": 2000, "weight": 30},
        {"reward_id": 3, "type": 2, "parm": 0, "weight": 10}]})

    # Gold-box drops: object ID - 1 of the gold box; 3 the trial character, 4
    # the dark-mode ticket and 5 the super-mode ticket are the gated kinds.
    table("BoxJson/BoxList", ["ID", "Name", "Weight", "MustDrop"], [
        (1, "金币", 40, 0), (2, "钻石", 20, 0), (3, "试用角色", 10, 0), (4, "探索门票", 10, 0),
        (5, "超级门票", 10, 0), (6, "十倍金币", 10, 0)])
    # Skill coefficients, read by position: 0 BulletLargen, 1 RapidFire, 2 ScatBullet, 3 ScatteringFire,
    # 4 Sprint, 5 Psyesis, 6 flashBeforeOne, 7 Annihilate, 8 SiBaDa, 9 body_mod_21's own shot.
    table("SkillValue/SkillValueJson", ["id", "skillname", "attackcoefficient", "BossAttack"], [
        (1, "子弹变大", 1.5, 1.2), (2, "急速射击", 1.2, 1.0), (3, "散射", 0.8, 0.8), (4, "散射火力", 1.0, 0.9),
        (5, "冲刺", 3.0, 2.0), (6, "念力", 2.0, 1.5), (7, "闪现", 1.5, 1.2), (8, "歼灭", 5.0, 3.0),
        (9, "内爆", 2.5, 1.8), (10, "特殊子弹", 1.0, 1.0)])
    # The fixed drop sequence walked by HypocrisyBoxNum.
    sequence = [1, 2, 1, 3, 1, 4, 2, 1, 5, 1, 6, 2]
    table("BoxJson/hypocrisyBox", ["ID"], [(k,) for k in sequence])


def legacy_tasks():
    # The legacy task board: kinds 1 to 9, each a ladder of tiers with rising
    # targets (parm1) and stone rewards (parm2), as many tiers as the board's
    # row of that kind uses.
    ladders = [
        (1, [5, 10, 20, 50, 100, 200]),
        (2, [3, 5, 10, 20, 50, 80, 100]),
        (3, [10, 30, 60, 100, 200, 500, 1000]),
        (4, [100, 300, 600, 1000, 2000, 5000, 10000]),
        (5, [20, 50, 100, 200, 500, 1000, 2000, 5000]),
        (6, [1, 3, 5, 8, 12]),
        (7, [3, 5, 8, 10, 12]),
        (8, [1, 2, 3, 5, 8]),
        (9, [7, 14, 30, 60, 100, 365]),
    ]
    jsonfile("TaskDataJson/AchievementJson", {"AchievementList": [
        {"type": kind, "parm1": target, "pattern": 1, "reward_type": 1, "parm2": 10 * kind * (tier + 1)}
        for kind, targets in ladders for tier, target in enumerate(targets)]})


def main():
    global ROOT
    args = sys.argv[1:]
    if args[:1] == ["--out"] and len(args) == 2:
        ROOT = args[1]
    elif args:
        sys.exit("usage: make_tables.py [--out RESOURCES_DIR]")
    tips()
    common()
    localization()
    sign_award()
    achievements()
    bosses()
    daily_tasks()
    characters()
    ammo()
    batteries()
    box_rewards()
    skills()
    prize_wheel()
    merge()
    stage_tables()
    legacy_tasks()


if __name__ == "__main__":
    main()
