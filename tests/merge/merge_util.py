"""Helpers of the merge board's runs of the executable: a save written into a
data folder before the launch (prefs.db as HEADLESS.md describes it), the
board's layout from a dump (slot centres and button rectangles), scripts that
drag and tap on the board, and readers of what a run leaves."""
import csv
import json
import os
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "headless"))
sys.path.insert(0, os.path.join(HERE, "..", "startup"))

import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402
from startup_util import read_prefs, TimeServer  # noqa: E402,F401

BOARD = "Canvas/UIMenu/MergeBase"
QUICK_COST = BOARD + "/BtnQuickBuy/QuickCostText"


def write_prefs(data_dir, ints=None, texts=None):
    """A save the next launch reads: the store's one table, ints and texts.
    A returning player's: the first-game gift was taken (its pop-up would
    cover the menu) unless `ints` says otherwise."""
    ints = dict({"FirstGameGift": 1}, **(ints or {}))
    os.makedirs(data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    try:
        db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, "
                   "kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value NOT NULL)")
        for k, v in (ints or {}).items():
            db.execute("INSERT OR REPLACE INTO prefs VALUES (?, 'int', ?)", (k, int(v)))
        for k, v in (texts or {}).items():
            db.execute("INSERT OR REPLACE INTO prefs VALUES (?, 'text', ?)", (k, str(v)))
        db.commit()
    finally:
        db.close()


def guide_done(max_level, slots=None, coins=None):
    """A player past the new-user guide at highest level `max_level`; slot codes by slot."""
    ints = {"UserGuideDone": 1, "UserGuideStep": 11, "MergeMaxLevel": max_level, "currentLevel": 3}
    for slot, code in (slots or {}).items():
        ints["MergePosObj%d" % slot] = code
    texts = {"coinsAmountMerge": coins} if coins is not None else {}
    return ints, texts


def slot_codes(prefs):
    """The twelve slot codes of a save (a first start's defaults where unset)."""
    default = {1: 0, 2: 0, 5: 0, 6: 0}
    return [prefs.get("MergePosObj%d" % s, default.get(s, -1)) for s in range(12)]


def weapon_value(codes):
    """The sum of 2^(L - 1) over the weapons: what merges, swaps and moves keep."""
    return sum(1 << (c - 1) for c in codes if c >= 1)


def ammo_second_ids(assets):
    with open(os.path.join(assets, "resources", "data", "AmmoList.csv"), encoding="utf-8") as f:
        rows = list(csv.reader(f))[1:]
    return [int(r[1]) for r in rows if r]


def sdk_events(data_dir, name):
    path = os.path.join(data_dir, "sdk.jsonl")
    if not os.path.exists(path):
        return []
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                call = json.loads(line)
                if call.get("event") == name:
                    out.append(call["params"])
    return out


def centre(rect):
    x, y, w, h = rect
    return (x + w / 2, y + h / 2)


class BoardCase(HeadlessCase):
    """Runs of the game on a stored board, driven by a script."""

    layout = None

    def settings(self, server=None, sdk=None):
        doc = {"sdk": {"available": True, "ab_config": "non", "ab_delay": 0.1}}
        doc["sdk"].update(sdk or {})
        if server is not None:
            doc["time_server"] = server
        return self.write("settings.json", json.dumps(doc))

    def board_run(self, steps, ints=None, texts=None, data="data", dumps=(), server=None, fresh=True, sdk=None,
                  args=()):
        """Writes the save (unless `fresh` is false), runs `steps` on the board once it shows, dumps
        at the end; returns (run, final dump, {name: dump} of the `dump NAME` steps). `sdk` adds
        stand-in settings ({"video": "close"}), `args` flags (["--seed", "3"])."""
        data_dir = self.path(data)
        if fresh:
            write_prefs(data_dir, ints, texts)
        lines = ["wait-scene 2 20", "frames 3"]
        for s in steps:
            if s.startswith("dump "):
                lines.append("dump " + self.path(s.split(" ", 1)[1] + ".json"))
            else:
                lines.append(s)
        lines += ["frames 2", "dump " + self.path(data + "-end.json"), "quit"]
        script = self.write(data + "-script.txt", "\n".join(lines) + "\n")
        run = self.run_game("--settings", self.settings(server, sdk), "--script", script, "--log-level", "warn",
                            *args, data_dir=data)
        self.assertEqual(run.status, 0, "exit %d, stderr:\n%s" % (run.status, run.stderr))
        named = {n: self.read_json(n + ".json") for n in dumps}
        return run, self.read_json(data + "-end.json"), named

    def slots(self):
        """Screen centres of the twelve slots and of the board's drop targets."""
        if BoardCase.layout is None:
            _, dump, _ = self.board_run([], *guide_done(3), data="layout")
            rects = {o["path"]: o["rect"] for o in dump["objects"] if "rect" in o}
            BoardCase.layout = {"slot": [centre(rects["%s/MergePositions/MergePos%d" % (BOARD, i)]) for i in range(12)],
                                "recycle": centre(rects[BOARD + "/Recycle"]),
                                "role": centre(rects[BOARD + "/Role"])}
        return BoardCase.layout

    def drag(self, a, b, seconds=0.25):
        """A drag step between two screen points."""
        return "drag %g %g %g %g %g" % (a[0], a[1], b[0], b[1], seconds)


def find(dump, path):
    for o in dump["objects"]:
        if o["path"] == path:
            return o
    raise KeyError(path)


def text_of(dump, path):
    return find(dump, path).get("text")


def active(dump, path):
    return find(dump, path)["active"]


main = harness.main
