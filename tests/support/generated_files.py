"""Comparing committed generated content with a fresh run of its generator:
the generator runs on a copy of the shipped folder, and the copy must come out
unchanged."""
import filecmp
import os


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
