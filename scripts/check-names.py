#!/usr/bin/env python3
"""Fails where a file gives a message ID or a class ID a number of its own instead of its name.

Message IDs take their names from core/resources/message-names.tsv (the build writes
core/util/MessageIds.h from it), class IDs from the class-ID table in core/model/ClassIdTable.cpp
(the build writes core/model/ClassIds.h from it). A constant `kMsg… = N`, a class-ID constant whose
ID the table lists, or a number as the class ID of ProvideVarnikClass is a second name for an ID
that has one place; each fault names the file and the name to use or the table line to add.
A class-ID constant of an ID the table does not list (an old stream's ID, a help topic, a test's
own class) is no class of the table and passes.
"""
import pathlib
import re
import sys

MESSAGE_NAMES = "core/resources/message-names.tsv"
CLASS_TABLE = "core/model/ClassIdTable.cpp"
# The table's entries, as core/model/ClassIds.cmake reads them.
TABLE_ENTRY = re.compile(r'^    \{(\d+), "(\w+)", \w+\},$', re.M)
DECLARATION = re.compile(r"\b(?:constexpr|const)\s+[\w:]+\s+([^;{}()]*);")
ENUM = re.compile(r"\benum\b[^{;()]*\{([^}]*)\}")
ITEM = re.compile(r"\b(k\w+)\s*=\s*(\d+)\b")
PROVIDE = re.compile(r"\bProvide(?:StandIn)?VarnikClass\((\d+)\s*,")
CLASS_ID_NAME = re.compile(r"Class_?I[Dd]")


def class_id_name(class_name: str) -> str:
    return "k" + re.sub(r"^TGC(lass|LASS)_", "", class_name) + "ClassID"


def read_tables(root: pathlib.Path):
    messages = {}
    for line in (root / MESSAGE_NAMES).read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            number, name = line.split("\t")
            messages[int(number)] = name
    table = {int(m.group(1)): m.group(2) for m in TABLE_ENTRY.finditer((root / CLASS_TABLE).read_text())}
    return messages, table


def message_fault(name: str, number: int, messages) -> str:
    if number in messages:
        return f"message ID {number} is {messages[number]} in core/util/MessageIds.h: use that name"
    return (f"message ID {number} has no name: add the line '{number}\\t{name}' to {MESSAGE_NAMES} "
            "and use the name from core/util/MessageIds.h")


def class_fault(number: int, table) -> str:
    if number in table:
        return (f"class ID {number} is {class_id_name(table[number])} in core/model/ClassIds.h "
                f"({CLASS_TABLE}: {{{number}, \"{table[number]}\", …}}): use that name")
    return (f"class ID {number} is not in the class-ID table: add its line "
            f"{{{number}, \"TGClass_…\", ClassRegistration}} to {CLASS_TABLE} and use its name from core/model/ClassIds.h")


def file_faults(relative: str, text: str, messages, table):
    faults = []

    def line_of(position: int) -> int:
        return text.count("\n", 0, position) + 1

    for block in [m for m in DECLARATION.finditer(text)] + [m for m in ENUM.finditer(text)]:
        for item in ITEM.finditer(block.group(1)):
            name, number = item.group(1), int(item.group(2))
            where = f"{relative}:{line_of(block.start(1) + item.start())}: {name} = {number}"
            # "kMsg…" and "k…Msg" both name a message ID.
            if name.startswith("kMsg") or name.endswith("Msg"):
                faults.append(f"{where}: {message_fault(name, number, messages)}")
            elif CLASS_ID_NAME.search(name) and number in table:
                faults.append(f"{where}: {class_fault(number, table)}")
    for call in PROVIDE.finditer(text):
        number = int(call.group(1))
        faults.append(f"{relative}:{line_of(call.start())}: {number} as a number: {class_fault(number, table)}")
    return sorted(faults, key=lambda fault: int(fault.split(":")[1]))


def name_faults(root: pathlib.Path):
    messages, table = read_tables(root)
    faults = []
    for file in sorted(root.rglob("*")):
        relative = file.relative_to(root).as_posix()
        if file.suffix not in (".h", ".cpp") or relative.startswith(("build", ".")):
            continue
        faults += file_faults(relative, file.read_text(errors="replace"), messages, table)
    return faults


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    faults = name_faults(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} message or class ID(s) given a number instead of their name", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
