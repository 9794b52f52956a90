#!/usr/bin/env python3
"""The committed templates and clips of the services equal a fresh run of
scripts/make_prefabs.py and scripts/make_clips.py: both scripts run on a copy
of the shipped resources and audio, and the copy must come out unchanged."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from generated_files import differences  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game")
    ap.add_argument("--assets", required=True)
    args = ap.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        resources = os.path.join(tmp, "resources")
        audio = os.path.join(tmp, "audio")
        shutil.copytree(os.path.join(args.assets, "resources"), resources)
        shutil.copytree(os.path.join(args.assets, "audio"), audio)
        run = dict(check=True, stdout=subprocess.DEVNULL)
        subprocess.run([sys.executable, os.path.join(root, "scripts", "make_prefabs.py"), "--resources", resources],
                       **run)
        subprocess.run([sys.executable, os.path.join(root, "scripts", "make_clips.py"), "--out", audio,
                        "--resources", resources], **run)
        problems += ["resources/" + p for p in differences(os.path.join(args.assets, "resources"), resources)]
        problems += ["audio/" + p for p in differences(os.path.join(args.assets, "audio"), audio)]
    if problems:
        print("\n".join(sorted(problems)))
        print("run: python3 scripts/make_prefabs.py and python3 scripts/make_clips.py")
        return 1
    print("templates and clips match a fresh run")
    return 0


if __name__ == "__main__":
    sys.exit(main())
