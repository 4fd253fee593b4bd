#!/usr/bin/env python3
"""Checks that the folders of src/ are layered: a file includes only its own folder's files and
those of the folders below it.

The layers, lowest first; folders on one line are peers and include none of each other:

    platform                 the run-time stand-in (rt::); every platform folder may include the
                             others, but no two of them may include each other (no circle)
    core/strings             the string tables and message helpers the start-up and the
                             application share; nothing of the rest of core
    core                     the application core (its folders use one another as one layer)
    forms                    form bases and toolbars
    controls                 controls library, dialogs, wizard bases
    analysis, admin          the safety-benefit analysis; users, rights, filters
    housing                  the housing extensions, which build on the administration
    menus, progs             the main menu; the start-up and main: the application reaches the
                             menu only by the procedure name it registers, never by an include

Every quoted include is written from the src root ("core/app/capplication.h"); one written
relative to its own folder would hide an include from this check, and is refused. A folder that
is in no layer is refused too, so that a new one is placed here before it is used.

    check_layers.py SRC        prints every break and answers 1, else answers 0
"""
import os
import re
import sys

LAYERS = [
    ["platform"],
    ["core/strings"],
    ["core"],
    ["forms"],
    ["controls"],
    ["analysis", "admin"],
    ["housing"],
    ["menus", "progs"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def unit_of(path):
    """The layer folder a src-relative path belongs to (the longest one that holds it)."""
    best = None
    for units in LAYERS:
        for unit in units:
            if path == unit or path.startswith(unit + "/"):
                if best is None or len(unit) > len(best):
                    best = unit
    return best


def rank_of(unit):
    for rank, units in enumerate(LAYERS):
        if unit in units:
            return rank
    raise KeyError(unit)


def generated(include):
    name = os.path.basename(include)
    return name.endswith(".moc") or name.startswith(("moc_", "ui_", "qrc_"))


def sources(src):
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")


def includes(src, path):
    with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def platform_folder(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def circles(edges):
    """The groups of folders that include one another in a circle (the strongly connected
    components of more than one folder), each sorted."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


def check(src):
    breaks = []
    platform_edges = {}
    for path in sources(src):
        unit = unit_of(path)
        if unit is None:
            breaks.append(f"{path}: its folder is in no layer of {os.path.basename(__file__)}")
            continue
        for line, target in includes(src, path):
            if generated(target):
                continue
            where = f"{path}:{line}: \"{target}\""
            if not os.path.isfile(os.path.join(src, target)):
                breaks.append(f"{where} is not written from the src root")
                continue
            to = unit_of(target)
            if to is None:
                breaks.append(f"{where} is in a folder that is in no layer")
            elif to != unit and rank_of(to) >= rank_of(unit):
                kind = "a peer" if rank_of(to) == rank_of(unit) else "a layer above"
                breaks.append(f"{where}: {unit} includes {to}, {kind}")
            elif unit == "platform" == to:
                a, b = platform_folder(path), platform_folder(target)
                if a != b:
                    platform_edges.setdefault(a, set()).add(b)
    for circle in circles(platform_edges):
        breaks.append("platform folders include one another in a circle: " + ", ".join(circle))
    return breaks


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    breaks = check(argv[1])
    for b in breaks:
        print(b)
    if breaks:
        print(f"{len(breaks)} include(s) break the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
