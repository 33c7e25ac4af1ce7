#!/usr/bin/env python3
"""Writes the HTTP interface table into docs/http.md, between its two marker lines.

The table comes from the service executable (`VarnikService --print-interface`), which prints it
from the code's own tables; ServiceTests fails while the document holds another text.
Usage: python3 scripts/http-doc.py [path of VarnikService, default build/service/VarnikService]
"""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DOC = ROOT / "docs" / "http.md"
# Whole lines only: the document may quote the markers in its text.
BEGIN = "\n<!-- http-interface:begin -->\n"
END = "\n<!-- http-interface:end -->\n"


def main() -> int:
    executable = sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build" / "service" / "VarnikService")
    table = subprocess.run([executable, "--print-interface"], check=True, capture_output=True,
                           text=True).stdout
    text = DOC.read_text(encoding="utf-8")
    begin = text.find(BEGIN)
    end = text.find(END, begin + 1)
    if begin < 0 or end < 0:
        sys.exit(f"{DOC}: the marker lines are missing")
    DOC.write_text(text[:begin + 1] + table + text[end + len(END):], encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
