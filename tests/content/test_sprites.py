#!/usr/bin/env python3
"""The sprite list's pictures are what the window can draw: every sprite of
resources/sprites.json that names a file names a BMP under the resources
(uncompressed 24-bit, as the generator writes them, small), and every picture
under resources/Sprites/ is used by some sprite."""
import argparse
import json
import os
import struct
import sys


def check_bmp(path):
    """None when `path` is a well-formed uncompressed 24-bit BMP, else what is wrong."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 54 or data[:2] != b"BM":
        return "not a BMP"
    size, offset = struct.unpack("<I", data[2:6])[0], struct.unpack("<I", data[10:14])[0]
    width, height, planes, bits, compression = struct.unpack("<iiHHI", data[18:34])
    if size != len(data):
        return "header says %d bytes, the file has %d" % (size, len(data))
    if planes != 1 or bits != 24 or compression != 0 or width <= 0 or height == 0:
        return "expected an uncompressed 24-bit picture"
    stride = (width * 3 + 3) // 4 * 4
    if offset + stride * abs(height) != len(data):
        return "pixel rows do not fill the file"
    if len(data) > 4096:
        return "%d bytes: sprite pictures stay tiny" % len(data)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game")
    ap.add_argument("--assets", required=True)
    args = ap.parse_args()
    resources = os.path.join(args.assets, "resources")
    with open(os.path.join(resources, "sprites.json"), encoding="utf-8") as f:
        sprites = json.load(f)["sprites"]
    problems, used = [], set()
    for name, sprite in sprites.items():
        if "file" not in sprite:
            continue
        used.add(os.path.normpath(sprite["file"]))
        path = os.path.join(resources, sprite["file"])
        if not os.path.isfile(path):
            problems.append("%s: %s is missing" % (name, sprite["file"]))
        elif check_bmp(path):
            problems.append("%s: %s: %s" % (name, sprite["file"], check_bmp(path)))
    folder = os.path.join(resources, "Sprites")
    for picture in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if os.path.normpath(os.path.join("Sprites", picture)) not in used:
            problems.append("Sprites/%s: no sprite uses it" % picture)
    if problems:
        print("\n".join(problems))
        return 1
    print("%d sprites, %d pictures" % (len(sprites), len(used)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
