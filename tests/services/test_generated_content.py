#!/usr/bin/env python3
"""The committed templates and clips of the services equal a fresh run of
scripts/make_prefabs.py and scripts/make_clips.py: both scripts run on a copy
of the shipped resources and audio, and the copy must come out unchanged."""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile


def differences(shipped, made):
    """Files that a fresh run added, removed or changed, relative to `shipped`."""
    out = []
    cmp = filecmp.dircmp(shipped, made)
    stack = [("", cmp)]
    while stack:
        rel, c = stack.pop()
        out += [os.path.join(rel, n) + ": removed by a fresh run" for n in c.left_only]
        out += [os.path.join(rel, n) + ": not committed" for n in c.right_only]
        for name in c.common_files:
            if not filecmp.cmp(os.path.join(c.left, name), os.path.join(c.right, name), shallow=False):
                out.append(os.path.join(rel, name) + ": differs from a fresh run")
        stack += [(os.path.join(rel, n), sub) for n, sub in c.subdirs.items()]
    return out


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
