"""Builders of the object trees of scenes and templates, in the engine's JSON
form (see docs/ARCHITECTURE.md, "Fields, templates, scenes"):

    obj("Play", [rect(size=(400, 160)), image("#FFC040"), button()], children=[...])

A component is a dict with "type" and its fields; references are ref("A/B").
Scene(...) collects root objects, and `add(parent_path, child)` lets a later
scene part put objects under an earlier part's object (the run screen's
canvas, the rig...)."""


def ref(path):
    """A reference field: the object at `path` (names from a root, "A/B/C")."""
    return {"ref": path}


def obj(name, components=None, children=None, tag=None, layer=None, active=None,
        position=None, rotation=None, scale=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def template(path, name=None, **overrides):
    """An instance of the template at resource path `path` inside a scene or template."""
    o = {"template": path}
    if name is not None:
        o["name"] = name
    o.update(overrides)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


# --- UI widgets -------------------------------------------------------------

def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None):
    """A RectTransform. With only `anchor_min`, both anchors are that point."""
    r = {"type": "RectTransform", "anchorMin": list(anchor_min),
         "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=(0, 0)):
    """A RectTransform filling its parent, less `inset` (width, height) pixels."""
    return rect((0, 0), (1, 1), (0, 0), (-inset[0], -inset[1]))


def image(color="#FFFFFF", sprite=None, raycast=True, **fields):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite is not None:
        c["sprite"] = sprite
    c.update(fields)
    return c


def text(value="", size=40, color="#FFFFFF", alignment=4, **fields):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color}
    c.update(fields)
    return c


def button(**fields):
    c = {"type": "Button"}
    c.update(fields)
    return c


def panel(name, children=None, active=None, inset=(0, 0), components=None):
    """A full-screen (or inset) screen root."""
    return obj(name, [stretch(inset)] + list(components or []), children, active=active)


def label(name, value, pos=(0, 0), size=(600, 80), font=40, color="#FFFFFF",
          anchor=(0.5, 0.5), **fields):
    return obj(name, [rect(anchor, None, pos, size), text(value, font, color, **fields)])


def btn(name, caption="", pos=(0, 0), size=(360, 140), color="#FFC040", caption_color="#402000",
        anchor=(0.5, 0.5), font=44, children=None, active=None, components=None):
    """A button with an image and, when `caption` is given, a child "Text"."""
    kids = []
    if caption:
        kids.append(obj("Text", [stretch(), text(caption, font, caption_color, raycastTarget=False)]))
    kids += list(children or [])
    return obj(name, [rect(anchor, None, pos, size), image(color), button()] + list(components or []),
               kids, active=active)


def calls(b, target_path, method, arg=""):
    """Makes a click of button `b` (from `btn`) call `method` of the object at
    `target_path`, with the text argument `arg`; returns `b`."""
    for c in b["components"]:
        if c["type"] == "Button":
            c.update(onClickTarget=[ref(target_path)], onClickMethod=[method], onClickArg=[arg])
    return b


# --- scenes -----------------------------------------------------------------

class Scene:
    """A scene file being built: named root objects in order."""

    def __init__(self, name):
        self.name = name
        self.roots = []

    def root(self, o):
        self.roots.append(o)
        return o

    def root_before(self, name, o):
        """Puts root `o` just before the root called `name` (it wakes first)."""
        at = next(i for i, r in enumerate(self.roots) if r.get("name") == name)
        self.roots.insert(at, o)
        return o

    def find(self, path):
        """The object at `path` ("Canvas/UIManager"); KeyError when absent."""
        parts = path.split("/")
        level = self.roots
        found = None
        for p in parts:
            found = next((o for o in level if o.get("name") == p), None)
            if found is None:
                raise KeyError("%s: no object %r in scene %s" % (path, p, self.name))
            level = found.setdefault("children", [])
        return found

    def add(self, parent_path, child):
        """Puts `child` last under the object at `parent_path`."""
        self.find(parent_path).setdefault("children", []).append(child)
        return child

    def component(self, path, type_name):
        """The component of `type_name` on the object at `path` (added when missing)."""
        o = self.find(path)
        comps = o.setdefault("components", [])
        for c in comps:
            if c.get("type") == type_name:
                return c
        c = {"type": type_name}
        comps.append(c)
        return c

    def json(self):
        def clean(o):
            if isinstance(o, dict):
                return {k: clean(v) for k, v in o.items() if not (k == "children" and v == [])}
            if isinstance(o, list):
                return [clean(v) for v in o]
            return o
        return {"name": self.name, "objects": clean(self.roots)}
