#!/usr/bin/env python3
"""Writes the list items of the character shop and of the weapon list:

  Prefabs/Shop/CharacterItem.template.json  a character of the shop (a button; the
                                            shop names each copy Character<secondId>).
                                            Children by index, as the shop reads them:
                                            0 Selected (marker), 1 Lock (cover),
                                            2 Portrait, 3 BtnVideo (video unlock; its
                                            child 0 the count), 4 NewDot, 5 Frame and
                                            6 Shine (decoration), 7 TrialTag, 8 Level
                                            (badge; child 0 its text)
  Prefabs/Shop/AmmoItem.template.json       a weapon of the weapon list (a button whose
                                            image is the weapon's icon; copies are
                                            Ammo<secondId>): 0 Lock, 1 Selected, 2 NewDot

Items carry no anchored position: the lists lay them out from the top of their
content (anchors at the top centre). The output is committed; run again to
regenerate:

  python3 scripts/make_shop.py [--resources assets/resources]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.jsonout import write_all  # noqa: E402
from content.tree import obj, rect, stretch, image, text, button  # noqa: E402

CHARACTER_ITEM = (240, 280)
AMMO_ITEM = (220, 220)


def _item_rect(size):
    r = rect((0.5, 1), None, (0, 0), size, pivot=(0.5, 1))
    del r["anchoredPosition"]
    return r


def _picture(name, pos, size, colour, active=None, children=None, components=None):
    return obj(name, [rect((0.5, 0.5), None, pos, size), image(colour, raycast=False)] + list(components or []),
               children, active=active)


def _caption(value, size, colour="#FFFFFF"):
    return obj("Text", [stretch(), text(value, size, colour, raycastTarget=False)])


def character_item():
    w, h = CHARACTER_ITEM
    return obj("CharacterItem", [_item_rect(CHARACTER_ITEM), image("#FBF6EA"), button()], [
        _picture("Selected", (0, 0), (w + 10, h + 10), "#40D060", active=False),
        _picture("Lock", (0, 20), (190, 190), "#606070", active=False, children=[_caption("?", 90, "#C0C0D0")]),
        _picture("Portrait", (0, 20), (190, 190), "#FFFFFF"),
        obj("BtnVideo", [rect((0.5, 0), None, (0, 40), (170, 64)), image("#60C060"), button()],
            [_caption("X0", 34)], active=False),
        _picture("NewDot", (w / 2 - 20, h / 2 - 20), (30, 30), "#FF3030", active=False),
        _picture("Frame", (0, -h / 2 + 20), (w - 20, 8), "#E0D8C8"),
        _picture("Shine", (-w / 2 + 30, h / 2 - 30), (24, 24), "#FFFFFF80"),
        _picture("TrialTag", (-w / 2 + 50, h / 2 - 30), (90, 40), "#F08030", active=False,
                 children=[_caption("试用", 26)]),
        _picture("Level", (w / 2 - 40, -h / 2 + 60), (70, 44), "#203050", active=False,
                 children=[_caption("0", 28)]),
    ])


def ammo_item():
    w, h = AMMO_ITEM
    return obj("AmmoItem", [_item_rect(AMMO_ITEM), image("#FFFFFF"), button()], [
        _picture("Lock", (0, 0), (w - 40, h - 40), "#60607080", active=False, children=[_caption("?", 80, "#C0C0D0")]),
        _picture("Selected", (0, -h / 2 + 12), (w - 20, 16), "#40D060", active=False),
        _picture("NewDot", (w / 2 - 20, h / 2 - 20), (30, 30), "#FF3030", active=False),
    ])


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--resources", default=os.path.join(root, "assets", "resources"))
    opts = ap.parse_args()
    out = {
        "Prefabs/Shop/CharacterItem.template.json": character_item(),
        "Prefabs/Shop/AmmoItem.template.json": ammo_item(),
    }
    write_all(opts.resources, out)
    print("%d shop files in %s" % (len(out), opts.resources))


if __name__ == "__main__":
    main()
