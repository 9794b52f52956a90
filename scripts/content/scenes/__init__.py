"""The scene parts: one module per screen, rig or manager group. Each module
has functions `part(scene)` that add objects to a `tree.Scene`; make_scenes.py
lists the parts of each scene in order (the order of the roots is the order
in which the objects wake)."""
