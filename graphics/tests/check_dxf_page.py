#!/usr/bin/env python3
"""Reads a DXF file with ezdxf, a reader that shares no code with the writer, and prints what it
holds: the version, then one line per entity of the model space as "TYPE layer colour"."""
import sys

import ezdxf


def main(path):
    document = ezdxf.readfile(path)
    print(getattr(document, "loaded_dxfversion", None) or document.dxfversion)
    for entity in document.modelspace():
        print(entity.dxftype(), entity.dxf.layer, entity.dxf.color)
        if entity.dxftype() == "INSERT":
            for inner in document.blocks.get(entity.dxf.name):
                print(" ", inner.dxftype(), inner.dxf.layer, inner.dxf.color)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
