#!/usr/bin/env python3
"""The committed table files equal a fresh run of scripts/make_tables.py."""
import argparse
import filecmp
import os
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game")
    ap.add_argument("--assets", required=True)
    args = ap.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    script = os.path.join(root, "scripts", "make_tables.py")
    shipped = os.path.join(args.assets, "resources")
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, script, "--out", out], check=True)
        problems = []
        count = 0
        for folder, _, files in os.walk(out):
            for name in files:
                made = os.path.join(folder, name)
                rel = os.path.relpath(made, out)
                count += 1
                committed = os.path.join(shipped, rel)
                if not os.path.exists(committed):
                    problems.append(f"{rel}: not committed")
                elif not filecmp.cmp(made, committed, shallow=False):
                    problems.append(f"{rel}: differs from a fresh run")
        if problems:
            print("\n".join(problems))
            print("run: python3 scripts/make_tables.py")
            return 1
        print(f"{count} generated table files match")
    return 0


if __name__ == "__main__":
    sys.exit(main())
