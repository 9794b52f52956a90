#!/usr/bin/env python3
"""Writes the run screens' content under assets/resources/:

  Animators/UI/Msg.controller.json   the toast's clips: "AnimTrigger" (with
                                     "AnimState" 0) plays Show, "AnimTrigger1"
                                     the delayed ShowDelay; each clip calls the
                                     toast's ScaleIn and ScaleOut at its times

The panels themselves are parts of the game scene
(scripts/content/scenes/run_screens.py). The output is committed; run again
to regenerate:

  python3 scripts/make_screens.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.jsonout import write_json  # noqa: E402

MSG_CONTROLLER = "Animators/UI/Msg"
# Seconds: when a clip scales the toast in and out, and its length.
SHOW = (0.01, 1.6, 2.0)
SHOW_DELAY = (0.6, 2.6, 3.0)


def clip(name, times):
    grow, shrink, length = times
    return {"name": name, "length": length, "loop": False,
            "events": [{"time": grow, "function": "ScaleIn", "arg": ""},
                       {"time": shrink, "function": "ScaleOut", "arg": ""}]}


def msg_controller():
    return {
        "parameters": [{"name": "AnimTrigger", "type": "trigger"}, {"name": "AnimTrigger1", "type": "trigger"},
                       {"name": "AnimState", "type": "int", "default": 0}],
        "default": "Hidden",
        "states": [{"name": "Hidden", "length": 1, "loop": True}, clip("Show", SHOW), clip("ShowDelay", SHOW_DELAY)],
        "transitions": [
            {"from": "any", "to": "Show", "conditions": [["AnimTrigger", "if"], ["AnimState", "equals", 0]]},
            {"from": "any", "to": "ShowDelay", "conditions": [["AnimTrigger1", "if"]]},
            {"from": "Show", "to": "Hidden", "exitTime": 1},
            {"from": "ShowDelay", "to": "Hidden", "exitTime": 1},
        ],
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    write_json(os.path.join(opts.resources, MSG_CONTROLLER + ".controller.json"), msg_controller())
    print("run screens' content in %s" % opts.resources)


if __name__ == "__main__":
    main()
