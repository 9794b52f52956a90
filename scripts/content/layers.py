"""The project's physics layers (name -> number 0..31). The engine's built-in
names keep their numbers; the game's own start at 8. make_scenes.py writes
this table into assets/scenes/build.json, so LayerMask::NameToLayer knows the
names in every world; templates carry the numbers (LAYER["cubes"])."""

LAYER = {
    "Default": 0,
    "TransparentFX": 1,
    "Ignore Raycast": 2,
    "Water": 4,
    "UI": 5,
    # the game's own
    "cubes": 8,
    "MoneyLib": 9,
    "BoomResidual": 10,
    "EndCube": 11,
    "PLaneBoss": 12,
    "Boss": 13,
    "FuDai": 14,
    "Boom": 15,
    "hammer": 16,
    "PlayerReal": 17,
    "Bullet": 18,
    "Player": 19,
    # numbered by the boss fights' rules: hats flying at the player, and what is
    # knocked back at a boss ("HitPLaneBullet", "AttackBossBullet"...)
    "BossHat": 22,
    "HitBack": 24,
}

# Layer pairs that never collide (the collision matrix's unticked boxes), as
# pairs of names. Each subsystem adds the pairs its objects need.
IGNORED_PAIRS = [
    ("Player", "Bullet"),  # the player's own shots leave it from inside its box
    ("Bullet", "Bullet"),  # a volley's shots leave their muzzles side by side
]
