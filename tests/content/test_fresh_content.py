#!/usr/bin/env python3
"""The committed generated content equals a fresh run of its generators: every
generator below runs, in order, on one copy of the shipped assets folder, and
the copy must come out unchanged (files made, changed or removed by a fresh run
are listed). Add a row when a generator is added; later rows may read what
earlier rows write (the tables first)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from generated_files import differences  # noqa: E402

# (generator in scripts/, its arguments); {resources}, {audio}, {scenes} name the copy's folders.
GENERATORS = [
    ("make_tables.py", ["--out", "{resources}"]),
    ("make_road.py", ["--resources", "{resources}"]),
    ("make_levels.py", ["--resources", "{resources}"]),
    ("make_prefabs.py", ["--resources", "{resources}"]),
    ("make_art.py", ["--resources", "{resources}"]),
    ("make_player.py", ["--resources", "{resources}"]),
    ("make_looks.py", ["--resources", "{resources}"]),
    ("make_clips.py", ["--out", "{audio}", "--resources", "{resources}"]),
    ("make_merge.py", ["--resources", "{resources}"]),
    ("make_screens.py", ["--resources", "{resources}"]),
    ("make_bosses.py", ["--resources", "{resources}"]),
    ("make_shop.py", ["--resources", "{resources}"]),
    ("make_skills.py", ["--resources", "{resources}"]),
    ("make_meta.py", ["--resources", "{resources}"]),
    ("make_scenes.py", ["--scenes", "{scenes}"]),
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game")
    ap.add_argument("--assets", required=True)
    args = ap.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "assets")
        shutil.copytree(args.assets, copy)
        folders = {k: os.path.join(copy, k) for k in ("resources", "audio", "scenes")}
        for script, argv in GENERATORS:
            cmd = [sys.executable, os.path.join(root, "scripts", script)] + [a.format(**folders) for a in argv]
            run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                print("%s failed (exit %d):\n%s" % (script, run.returncode, run.stderr))
                return 1
        problems = differences(args.assets, copy)
    if problems:
        print("\n".join(sorted(problems)))
        print("regenerate: " + "; ".join("python3 scripts/" + s for s, _ in GENERATORS))
        return 1
    print("generated content matches a fresh run of %d generators" % len(GENERATORS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
