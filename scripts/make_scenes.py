#!/usr/bin/env python3
"""Writes the scenes, assets/scenes/<Name>.json, and their build order with the
project's physics layer names, assets/scenes/build.json.

Each scene is the list of its parts below, in order: functions of the modules
in scripts/content/scenes/ (one per screen, rig or manager group). A subsystem
adds its objects by adding a module and its parts here; nothing is edited by
hand in the scene files. The output is committed; run again to regenerate:

  python3 scripts/make_scenes.py [--scenes assets/scenes]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.jsonout import write_json  # noqa: E402
from content.layers import LAYER, IGNORED_PAIRS  # noqa: E402
from content.tree import Scene  # noqa: E402
from content.scenes import splash, loading, game_core, game_canvas, game_run, game_levels, game_runctl, game_menu, \
    merge_board, merge_popups, money_bar, offline_popup, reward_popup, ui_least, pre_run_guides, wingman_choice, game_player, \
    main_view, run_screens, game_results, shop_screens, daily_panel, chest_popup, task_board  # noqa: E402
from content.scenes import road_zones, game_bosses, skill_bar  # noqa: E402

# Build order: index = position.
SCENES = [
    ("Splash", [splash.part]),
    ("Loading", [loading.part, main_view.game_message]),
    ("Game", [
        game_core.camera_and_light,
        game_core.managers,
        game_run.road_objects,
        game_levels.level_builders,
        road_zones.drop_zones,
        road_zones.gold_box_targets,
        road_zones.blackboard_templates,
        game_core.services,
        game_player.rig,
        shop_screens.character_models,
        shop_screens.showcase,
        game_canvas.canvas,
        game_menu.menu,
        merge_board.board,
        merge_popups.popups,
        daily_panel.daily_panel,
        chest_popup.chest_popup,
        task_board.task_board,
        money_bar.money_bar,
        offline_popup.offline_popup,
        reward_popup.reward_popup,
        shop_screens.trial_offer,
        shop_screens.character_shop,
        shop_screens.weapon_list,
        shop_screens.prize_wheel,
        ui_least.toast,
        main_view.main_view,
        shop_screens.menu_buttons,
        main_view.settings_panel,
        main_view.legacy_panel,
        daily_panel.menu_entries,
        merge_board.clocks,
        game_runctl.run_controller,
        game_runctl.run_screen,
        pre_run_guides.level_guide,
        pre_run_guides.dark_guide,
        wingman_choice.wingman_choice,
        run_screens.screens,
        skill_bar.part,
        main_view.pause_overlay,
        game_results.results,
        game_bosses.display,
        game_bosses.arena,
        game_bosses.win_panel,
    ]),
]


def build_order():
    return {"scenes": [name for name, _ in SCENES],
            "layers": {str(n): name for name, n in sorted(LAYER.items(), key=lambda kv: kv[1])},
            "ignoreLayerCollisions": [list(p) for p in IGNORED_PAIRS]}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--scenes", default=os.path.join(root, "assets", "scenes"))
    opts = ap.parse_args()
    for name, parts in SCENES:
        scene = Scene(name)
        for part in parts:
            part(scene)
        write_json(os.path.join(opts.scenes, name + ".json"), scene.json())
    write_json(os.path.join(opts.scenes, "build.json"), build_order())
    print("%d scenes in %s" % (len(SCENES), opts.scenes))


if __name__ == "__main__":
    main()
