#!/usr/bin/env python3
"""include_cycles.py: lists the circles in the include graph of the program's own files, and
every include that goes the wrong way between the layers.

usage: include_cycles.py [SOURCE_DIR]

A unit is a header and its source file together (windows/frame.h and windows/frame.cpp); unit A
leads to unit B when a file of A includes B's header by name. Every group of units that reach
each other is printed on one line. The board reaching the player label through the single main
window is the design's own circle (board frame and main window); any other fails the check
with exit status 1.

Each folder is a layer and may include only the folders its library links, as LINKS lists them
(docs/development.md draws the same arrows under "The layers"). An include outside them fails the check too.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
PRODUCT = ["game", "engine", "session", "platform", "controls", "windows", "screenreader", "program", "resources"]
ALLOWED = [{"windows/frame", "windows/mainWin"}]
# The folders each folder's library links publicly, and privately; platform/check is the one
# header the rules take from the platform layer.
LINKS = {
    "program": {"screenreader", "windows", "session"},
    "screenreader": {"windows", "controls", "game", "platform"},
    "windows": {"controls", "game", "platform", "resources"},
    "controls": {"platform"},
    "resources": {"platform"},
    "session": {"game"},
    "engine": {"game"},
    "game": {"platform/check"},
    "platform": {"platform/check"},
    "platform/check": set(),
}
PRIVATE_LINKS = {"session": {"engine"}}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def units():
    """{unit: [paths]} for every .h and .cpp of the product, and {header name: unit}."""
    files, headers = {}, {}
    for folder in PRODUCT:
        for dirpath, _, names in os.walk(os.path.join(ROOT, folder)):
            for name in names:
                base, ext = os.path.splitext(name)
                if ext not in (".h", ".cpp"):
                    continue
                unit = os.path.relpath(os.path.join(dirpath, base), ROOT)
                files.setdefault(unit, []).append(os.path.join(dirpath, name))
                if ext == ".h":
                    headers[name] = unit
    return files, headers


def graph():
    files, headers = units()
    edges = {unit: set() for unit in files}
    for unit, paths in files.items():
        for path in paths:
            with open(path, encoding="utf-8") as source:
                for included in INCLUDE.findall(source.read()):
                    target = headers.get(os.path.basename(included))
                    if target and target != unit:
                        edges[unit].add(target)
    return edges


def circles(edges):
    """The strongly connected groups of more than one unit (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(unit):
        index[unit] = low[unit] = counter[0]
        counter[0] += 1
        stack.append(unit)
        on_stack.add(unit)
        for target in sorted(edges[unit]):
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for unit in sorted(edges):
        if unit not in index:
            visit(unit)
    return sorted(found)


def layer(unit):
    return "platform/check" if unit.startswith("platform/check/") else unit.split("/")[0]


def reachable(folder):
    """The folders whose headers `folder` may include: itself and what it links, directly or
    through what those link publicly."""
    seen, todo = {folder}, list(LINKS[folder] | PRIVATE_LINKS.get(folder, set()))
    while todo:
        linked = todo.pop()
        if linked not in seen:
            seen.add(linked)
            todo.extend(LINKS[linked])
    return seen


def wrong_way(edges):
    """Each include of a header from a folder its library does not link, as (unit, header's unit)."""
    return sorted((unit, target) for unit, targets in edges.items() for target in targets
                  if layer(target) not in reachable(layer(unit)))


def main():
    edges = graph()
    backwards = wrong_way(edges)
    for unit, target in backwards:
        print(f"WRONG WAY: {unit} includes {target}")
    found = circles(edges)
    unexpected = [group for group in found if set(group) not in ALLOWED]
    for group in found:
        mark = "the design's own" if set(group) in ALLOWED else "NOT ALLOWED"
        print(f"{mark}: {' <-> '.join(group)}")
    if not found:
        print("no include circle")
    return 1 if unexpected or backwards else 0


if __name__ == "__main__":
    sys.exit(main())
