#!/usr/bin/env python3
"""The committed table files equal a fresh run of scripts/make_tables.py: the
script runs on a copy of the shipped resources, and the copy must come out
unchanged."""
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
    script = os.path.join(root, "scripts", "make_tables.py")
    shipped = os.path.join(args.assets, "resources")
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "resources")
        shutil.copytree(shipped, out)
        subprocess.run([sys.executable, script, "--out", out], check=True, stdout=subprocess.DEVNULL)
        problems = differences(shipped, out)
    if problems:
        print("\n".join(sorted(problems)))
        print("run: python3 scripts/make_tables.py")
        return 1
    print("generated table files match a fresh run")
    return 0


if __name__ == "__main__":
    sys.exit(main())
