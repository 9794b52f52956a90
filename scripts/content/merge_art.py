"""The merge pop-ups' own sprites, by name: (picture under Sprites/, size in
pixels, colour). make_art.py writes them into sprites.json with the
registry's; the pop-ups' scene part and the shop's templates name them."""

SPRITES = {
    "merge_unknown_weapon": ("weapon", (160, 160), "#505868"),   # a shop row above the highest level
    "merge_reward_income": ("coin", (220, 220), "#F0C020"),      # the airdrop's income offer
    "merge_reward_discount": ("button", (220, 220), "#E05070"),  # the airdrop's discount offer
    "merge_buff_income": ("coin", (140, 140), "#F0A020"),
    "merge_buff_discount": ("button", (140, 140), "#E06090"),
    "merge_buff_speed": ("bar", (140, 140), "#40B0F0"),
}
