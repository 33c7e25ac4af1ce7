#!/usr/bin/env python3
"""Fails when a file includes a header of a layer above its own.

The layers, bottom to top, are the folders below. A file may include headers of its own layer
and of the layers under it; a test folder counts as its library's layer. bench/ and fuzz/ sit
on top of everything.
"""
import pathlib
import re
import sys

LAYERS = [
    ("core/text", "core/util"),  # ground floor: text, errors, messages, byte stream
    ("core/model",),
    ("core/ui",),
    ("core/app",),
    ("core/resources",),
    ("graphics/device",),  # the drawing device stands on core alone
    ("sql",),
    ("model",),
    ("database",),
    ("catalogues",),
    ("query",),
    ("objects",),
    ("graphics",),
    ("drawings",),
    ("charts",),
    ("maps",),
    ("exchange",),
    ("analyses",),
    ("service",),
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path: str):
    for rank, prefixes in enumerate(LAYERS):
        for prefix in prefixes:
            if path.startswith(prefix + "/"):
                return rank
    if path.startswith("core/tests/"):
        return len(LAYERS)  # core's tests use every floor of core
    return None


def own_rank(path: str):
    if path.startswith("core/tests/"):
        return layer_of("core/resources/x")
    top = path.split("/", 1)[0]
    if top != "core" and "/tests/" in path:
        return layer_of(top + "/x")
    return layer_of(path)


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    faults = []
    for file in sorted(root.rglob("*")):
        relative = file.relative_to(root).as_posix()
        if file.suffix not in (".h", ".cpp") or relative.startswith(("build", ".")):
            continue
        rank = own_rank(relative)
        if rank is None:
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            target_rank = own_rank(target)
            if target_rank is not None and target_rank > rank:
                faults.append(f"{relative}:{number}: includes {target}, a layer above")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} upward include(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
