#!/usr/bin/env python3
"""Benchmark figures as data: appends the JSON ratio rows a benchmark prints to its results file
in bench/results/, and makes (--readme) or verifies (--check) the README's table from the latest
row of each file."""

import argparse
import datetime
import json
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RESULTS = ROOT / "bench" / "results"
README = ROOT / "README.md"
BEGIN = "<!-- benchmark-table:begin -->"
END = "<!-- benchmark-table:end -->"
COLUMNS = ["date", "commit", "machine", "load", "row", "ratio", "target", "note"]
# A results row without a figure of its own: only the note of a run, never shown in the README.
NO_ROW = "—"
# The benchmark's name links its results file.
README_HEADER = ["| benchmark | row | latest ratio | target |", "|---|---|---|---|"]


def cell(text):
    """A table cell's text on one line, its pipes escaped."""
    return " ".join(str(text).split()).replace("|", "\\|")


def split_row(line):
    """The cells of a markdown table line, escaped pipes kept inside their cell."""
    inner = line.strip()
    if inner.startswith("|"):
        inner = inner[1:]
    if inner.endswith("|") and not inner.endswith("\\|"):
        inner = inner[:-1]
    return [part.strip() for part in re.split(r"(?<!\\)\|", inner)]


def format_ratio(value):
    if isinstance(value, str):
        return value
    return f"{value:.4g}" if abs(value) < 0.1 else f"{value:.2f}"


def results_path(benchmark, folder=RESULTS):
    return Path(folder) / f"{benchmark}.md"


def read_results(path):
    """The runs of a results file as dictionaries of COLUMNS, oldest first."""
    runs = []
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if not line.startswith("|"):
            continue
        cells = split_row(line)
        if cells == COLUMNS or all(set(c) <= set("-: ") for c in cells):
            continue
        if len(cells) != len(COLUMNS):
            raise ValueError(f"{path}: a row of {len(cells)} cells, not {len(COLUMNS)}: {line}")
        runs.append(dict(zip(COLUMNS, cells)))
    return runs


def new_results_text(benchmark):
    return (f"# {benchmark}\n\n"
            f"The runs of `{benchmark}`, oldest first; `bench/record.py` appends each run's rows "
            "(bench/results/README.md).\n\n"
            "| " + " | ".join(COLUMNS) + " |\n" + "|" + "---|" * len(COLUMNS) + "\n")


def append_runs(rows, folder=RESULTS, note=""):
    """Appends each JSON row to its benchmark's results file, made when missing; the files written."""
    written = []
    for row in rows:
        path = results_path(row["benchmark"], folder)
        if not path.exists():
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(new_results_text(row["benchmark"]), encoding="utf-8")
        cores = row.get("cores")
        load = row.get("load")
        values = [row.get("date") or datetime.date.today().isoformat(), row.get("commit") or "unknown",
                  f"{cores} cores" if cores else "unknown",
                  "unknown" if load is None or float(load) < 0 else f"{float(load):.2f}",
                  row["row"], format_ratio(row["ratio"]), row.get("target") or "none", note]
        text = path.read_text(encoding="utf-8")
        if not text.endswith("\n"):
            text += "\n"
        path.write_text(text + "| " + " | ".join(cell(v) for v in values) + " |\n", encoding="utf-8")
        if path not in written:
            written.append(path)
    return written


def parse_rows(lines):
    """The ratio rows among a benchmark's output lines; every other line is skipped."""
    rows = []
    for line in lines:
        line = line.strip()
        if not line.startswith("{"):
            continue
        try:
            row = json.loads(line)
        except json.JSONDecodeError:
            continue
        if isinstance(row, dict) and {"benchmark", "row", "ratio"} <= row.keys():
            rows.append(row)
    return rows


def latest_rows(path):
    """Each row of a results file with its latest figure, in the order the rows first appear."""
    latest = {}
    for run in read_results(path):
        if run["row"] != NO_ROW:
            latest.pop(run["row"], None)
            latest[run["row"]] = run
    order = []
    for run in read_results(path):
        if run["row"] in latest and run["row"] not in order:
            order.append(run["row"])
    return [latest[name] for name in order]


def readme_link(path, readme):
    return os.path.relpath(Path(path).resolve(), Path(readme).resolve().parent)


def table_lines(readme, folder=RESULTS):
    lines = list(README_HEADER)
    for path in sorted(Path(folder).glob("*.md")):
        if path.name == "README.md":
            continue
        # The name and its link on the benchmark's first row only: the table stays short.
        name = f"[`{path.stem}`]({readme_link(path, readme)})"
        for run in latest_rows(path):
            lines.append(f"| {name} | {run['row']} | {run['ratio']} | {run['target']} |")
            name = ""
    return lines


def marker_region(text, readme):
    lines = text.split("\n")
    try:
        begin = lines.index(BEGIN)
        end = lines.index(END, begin)
    except ValueError:
        raise SystemExit(f"{readme}: the lines {BEGIN} and {END} are missing")
    return lines, begin, end


def rewrite_readme(readme=README, folder=RESULTS):
    text = Path(readme).read_text(encoding="utf-8")
    lines, begin, end = marker_region(text, readme)
    new = lines[:begin + 1] + table_lines(readme, folder) + lines[end:]
    Path(readme).write_text("\n".join(new), encoding="utf-8")


def check_readme(readme=README, folder=RESULTS):
    """What differs between the README's table and the results files; empty when they agree."""
    text = Path(readme).read_text(encoding="utf-8")
    lines, begin, end = marker_region(text, readme)
    problems = []
    shown = set()
    link = None
    for line in lines[begin + 1:end]:
        if not line.startswith("|") or line in README_HEADER:
            continue
        cells = split_row(line)
        # An empty first cell continues the benchmark of the row above.
        if len(cells) != 4:
            link = None
        elif cells[0] or link is None:
            link = re.fullmatch(r"\[`([^`]*)`\]\(([^)]*)\)", cells[0])
        if link is None:
            problems.append(f"not a benchmark row: {line}")
            continue
        path = (Path(readme).resolve().parent / link.group(2)).resolve()
        if not path.is_file():
            problems.append(f"no results file {link.group(2)}: {line}")
            continue
        benchmark, row, ratio, target = link.group(1), cells[1], cells[2], cells[3]
        latest = {run["row"]: run for run in latest_rows(path)}
        shown.add((path, row))
        if row not in latest:
            problems.append(f"{path.name} has no row \"{row}\"")
        elif (benchmark, ratio, target) != (path.stem, latest[row]["ratio"], latest[row]["target"]):
            problems.append(f"{benchmark} \"{row}\": the README says {ratio} ({target}), the latest run of "
                            f"{path.name} {latest[row]['ratio']} ({latest[row]['target']})")
    for path in sorted(Path(folder).resolve().glob("*.md")):
        if path.name != "README.md":
            problems += [f"{path.name}: the row \"{run['row']}\" is missing from the README's table"
                         for run in latest_rows(path) if (path, run["row"]) not in shown]
    return problems


def emit(benchmark, row, ratio, target, load):
    """One JSON row as the C++ benchmarks print it, for the shell benchmarks."""
    try:
        commit = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"], capture_output=True,
                                text=True, check=True).stdout.strip() or "unknown"
    except (OSError, subprocess.CalledProcessError):
        commit = "unknown"
    return json.dumps({"benchmark": benchmark, "row": row, "ratio": float(ratio), "target": target,
                       "commit": commit, "date": datetime.datetime.now(datetime.timezone.utc).date().isoformat(),
                       "cores": os.cpu_count(), "load": float(load)}, ensure_ascii=False)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("input", nargs="?", help="a benchmark's output (standard input when left out)")
    parser.add_argument("--note", default="", help="the note of this run, one line")
    parser.add_argument("--readme", action="store_true", help="rewrite the README's table from the results")
    parser.add_argument("--check", action="store_true", help="fail when the README's table and the results differ")
    parser.add_argument("--emit", nargs=4, metavar=("BENCHMARK", "ROW", "RATIO", "TARGET"),
                        help="print one JSON row (the shell benchmarks' form) instead of recording")
    parser.add_argument("--load", default="-1", help="with --emit: the load average at the benchmark's start")
    parser.add_argument("--results", default=str(RESULTS), help=argparse.SUPPRESS)
    parser.add_argument("--readme-file", default=str(README), help=argparse.SUPPRESS)
    args = parser.parse_args(argv)
    if args.emit:
        print(emit(*args.emit, args.load))
        return 0
    if args.readme:
        rewrite_readme(args.readme_file, args.results)
        return 0
    if args.check:
        problems = check_readme(args.readme_file, args.results)
        for problem in problems:
            print(f"bench/record.py --check: {problem}", file=sys.stderr)
        return 1 if problems else 0
    if args.input:
        with open(args.input, encoding="utf-8") as handle:
            rows = parse_rows(handle)
    else:
        rows = parse_rows(sys.stdin)
    if not rows:
        print("no ratio rows in the input", file=sys.stderr)
        return 1
    for path in append_runs(rows, args.results, args.note):
        print(f"recorded in {os.path.relpath(path)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
