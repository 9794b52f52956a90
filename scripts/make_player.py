#!/usr/bin/env python3
"""Makes the player's templates (from scripts/content/player.py):

- the rig Prefabs/AllPLayerPrefabs/PLayerNow (the game scene builds the same
  tree with the character models under its holder; the development scene
  spawns this template with one model);
- the break-apart copy PlayerBoom, the special model QVR and its win pose
  QVR_Win, the shared run controller AllAnimator/Body_Ani (the run bools of
  every model, as make_art.py's controllers);
- the trigger volumes Prefabs/Run/Triggers/<name> (kill volume "Die", hole
  "Dong", jump stage, jump pads "Jump1..3", rising board "BroadUp",
  "BackMoveRoad"), the super mode's props Prefabs/Run/Props/<tag> and their banner PropHint, the pads' controller
  Animators/Player/Jump and the materials Materials/Player/*;
- the win camera's templates Prefabs/Player/GameOverCamera and
  PerfectGameOverCamera and the results' grade controller
  Animators/Player/Evaluate (from scripts/content/shots.py).

The output is committed; run again to regenerate:

  python3 scripts/make_player.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import player, shots  # noqa: E402
from content.jsonout import write_json  # noqa: E402
from make_art import controller  # noqa: E402


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    res = ap.parse_args().resources
    made = 0

    def out(path, value):
        nonlocal made
        write_json(os.path.join(res, path), value)
        made += 1

    out(player.RIG + ".template.json", player.rig("."))
    out(player.BOOM + ".template.json", player.boom())
    out(player.QVR + ".template.json", player.qvr_model(player.BODY_ANI))
    out(player.QVR_WIN + ".template.json", player.qvr_win())
    out(player.BODY_ANI + ".controller.json", controller("Body_Ani"))
    out(player.JUMP_ANIMATOR + ".controller.json", player.jump_controller())
    for name, tree in player.triggers().items():
        out("%s/%s.template.json" % (player.TRIGGERS, name), tree)
    for tag, tree in player.props().items():
        out("%s/%s.template.json" % (player.PROPS, tag), tree)
    out(player.PROP_HINT + ".template.json", player.prop_hint())
    out(shots.GAME_OVER_CAMERA + ".template.json", shots.win_camera("GameOverCamera"))
    out(shots.EVALUATE_CONTROLLER + ".controller.json", shots.evaluate_controller())
    out(shots.PERFECT_GAME_OVER_CAMERA + ".template.json", shots.win_camera("PerfectGameOverCamera"))
    for path, colour in sorted(player.MATERIALS.items()):
        out(path + ".material.json", {"color": colour})
    print("%d player files in %s" % (made, res))


if __name__ == "__main__":
    main()
