"""One way of writing generated JSON, so that every generator's output is
byte-for-byte repeatable (the freshness test compares it with a fresh run)
and reads well in a diff: one object member per line, short lists of numbers
or texts and small flat objects on one line."""
import json
import os


def _inline(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _depth(v):
    if isinstance(v, (list, dict)):
        vals = v.values() if isinstance(v, dict) else v
        return 1 + max((_depth(x) for x in vals), default=0)
    return 0


def _flat(v):
    """Short enough in structure to stand on one line: at most two levels deep."""
    return _depth(v) <= 2


def dumps(value, indent=1, width=110, _level=0):
    if indent is None:
        return json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    if _flat(value):
        s = _inline(value)
        if len(s) + _level * indent <= width or not isinstance(value, (list, dict)):
            return s
    pad = " " * (indent * (_level + 1))
    end = " " * (indent * _level)
    if isinstance(value, list):
        if not value:
            return "[]"
        items = [dumps(v, indent, width, _level + 1) for v in value]
        return "[\n" + ",\n".join(pad + i for i in items) + "\n" + end + "]"
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [_inline(k) + ": " + dumps(v, indent, width, _level + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(pad + i for i in items) + "\n" + end + "}"
    return _inline(value)


def write_json(path, value, indent=1):
    """Writes `value` as UTF-8 JSON (non-ASCII kept as is) with a final newline.
    indent=None writes one compact line."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dumps(value, indent))
        f.write("\n")


def write_all(folder, files):
    """Writes every {relative path: value} of `files` under `folder` (write_json)."""
    for path, value in files.items():
        write_json(os.path.join(folder, path), value)
