#!/usr/bin/env python3
"""Fails when a file includes a header, or a library links a library, that its layer may not reach.

The layers form a small tree, not a tower: the ground (core), the data road on it, the drawing
branch beside the data road, exchange on the data road, the drawing floors above both, and the
service on top. A layer may reach the layers it stands on and, through them, everything they
reach; it never reaches a sibling branch. `TREE` below is the one place that says so; the
README's layout drawing shows the same tree.

A file belongs to the layer of the longest folder prefix that names it; a test folder counts as
its library's layer (core's tests as the whole of core). bench/ and fuzz/ sit on top of
everything and are not checked. CMake's `target_link_libraries` of the `varnik_*` libraries are
checked against the same tree.
"""
import pathlib
import re
import sys

# name: (folders, layers it stands on, floors of other branches it may reach without what lies
# under them). Bottom to top.
TREE = {
    "core/ground": (("core/text", "core/util"), (), ()),
    "core/model": (("core/model",), ("core/ground",), ()),
    "core/ui": (("core/ui",), ("core/model",), ()),
    "core/net": (("core/net",), ("core/ui",), ()),
    "core/app": (("core/app",), ("core/net",), ()),
    "core": (("core/resources",), ("core/app",), ()),
    # The data road.
    "sql": (("sql",), ("core",), ()),
    "model": (("model",), ("sql",), ()),
    "database": (("database",), ("model",), ()),
    "catalogues": (("catalogues",), ("database",), ()),
    "query": (("query",), ("catalogues",), ()),
    "objects": (("objects",), ("query",), ()),
    # The drawing branch: on core alone, and the document model's items and texts.
    "graphics/device": (("graphics/device",), ("core",), ()),
    "graphics": (("graphics",), ("graphics/device",), ("model/documents",)),
    # Publications, exports and imports on the data road.
    "exchange": (("exchange",), ("objects",), ()),
    # Above the data road and the drawing branch together: first the bridges that lend the data
    # road to the drawing branch, which reach nothing else of the drawings.
    "drawings/data": (("drawings/data",), ("objects", "graphics"), ()),
    "drawings": (("drawings",), ("drawings/data",), ()),
    "charts": (("charts",), ("drawings",), ()),
    "maps": (("maps",), ("charts",), ()),
    "analyses": (("analyses",), ("maps", "exchange"), ()),
    "legacy": (("legacy",), ("analyses",), ()),
    # On top: the host and pipeline, which call everything they serve.
    "service": (("service",), ("legacy",), ()),
}
# Folders inside one layer that may not include another: the data producers are handed what
# they need and never reach back into the page producers.
NEVER = (("service/data", "service/http"),)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
LINK = re.compile(r"target_link_libraries\(\s*(varnik_\w+)([^)]*)\)", re.S)


def reach(tree=TREE):
    """Each layer with the layers its files may include, and the extra floors they may include."""
    layers, floors = {}, {}
    for name, (_, stands_on, extra) in tree.items():  # bottom to top: lower layers come first
        layers[name] = {name}.union(*(layers[lower] for lower in stands_on))
        floors[name] = set(extra).union(*(floors[lower] for lower in stands_on))
    return layers, floors


def folder_map(tree=TREE):
    """(prefix, layer) pairs, longest prefix first."""
    pairs = [(folder, name) for name, (folders, _, _) in tree.items() for folder in folders]
    return sorted(pairs, key=lambda pair: -len(pair[0]))


def layer_of(path: str, folders):
    if path.startswith("core/tests/"):
        return "core"
    if "/tests/" in path:
        path = path.split("/", 1)[0] + "/x"  # a test folder counts as its library's layer
    for prefix, name in folders:
        if path.startswith(prefix + "/"):
            return name
    return None


def include_faults(root: pathlib.Path, tree=TREE):
    (layers, floors), folders = reach(tree), folder_map(tree)
    faults = []
    for file in sorted(root.rglob("*")):
        relative = file.relative_to(root).as_posix()
        if file.suffix not in (".h", ".cpp") or relative.startswith(("build", ".")):
            continue
        own = layer_of(relative, folders)
        if own is None:
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            if any(relative.startswith(low + "/") and header.startswith(high + "/") for low, high in NEVER):
                faults.append(f"{relative}:{number}: includes {header}, which it never reaches")
                continue
            target = layer_of(header, folders)
            if target is None or target in layers[own]:
                continue
            if any(header.startswith(floor + "/") for floor in floors[own]):
                continue
            faults.append(f"{relative}:{number}: includes {header}, which {own} may not reach")
    return faults


def link_faults(root: pathlib.Path, tree=TREE):
    """Each varnik_* library may link only the libraries of layers it reaches or of its extra floors."""
    (layers, floors), folders = reach(tree), folder_map(tree)
    special = {"varnik_messages": "core", "varnik_test_support": "core"}

    def library_layer(library):
        return special.get(library) or layer_of(library[len("varnik_"):] + "/x", folders)

    faults = []
    for cmake in sorted(root.rglob("CMakeLists.txt")):
        relative = cmake.relative_to(root).as_posix()
        if relative.startswith(("build", ".")):
            continue
        for match in LINK.finditer(cmake.read_text()):
            own = library_layer(match.group(1))
            if own is None:
                continue
            for linked in re.findall(r"\bvarnik_\w+", match.group(2)):
                target = library_layer(linked)
                if target is None or target in layers[own]:
                    continue
                if any(layer_of(floor + "/x", folders) == target for floor in floors[own]):
                    continue
                faults.append(f"{relative}: {match.group(1)} links {linked}, which {own} may not reach")
    return faults


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    faults = include_faults(root) + link_faults(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) or link(s) across the layer tree", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
