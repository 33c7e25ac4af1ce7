#!/usr/bin/env python3
"""Header lines read per compiled unit: runs each compile command of compile_commands.json as a
dependency scan (-M -MG, no code generated) and counts the lines of the headers it reads, those
of the project (under the source folder) and all of them. A header counts once per unit, as
#pragma once reads it once.

  python3 scripts/header-lines.py [build/compile_commands.json] [--jobs N] [--top K]
"""
import argparse
import json
import os
import shlex
import statistics
import subprocess
import sys
from collections import Counter
from concurrent.futures import ThreadPoolExecutor

_line_counts = {}


def line_count(path):
    if path not in _line_counts:
        try:
            with open(path, 'rb') as f:
                _line_counts[path] = f.read().count(b'\n')
        except OSError:
            _line_counts[path] = 0  # a generated header not made yet (-MG)
    return _line_counts[path]


def scan_command(entry):
    """The compile command turned into a dependency scan printed on stdout."""
    args = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
    scan = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ('-o', '-MF', '-MT', '-MQ'):
            skip = True
            continue
        if arg in ('-c', '-MD', '-MMD') or arg.startswith('-o'):
            continue
        scan.append(arg)
    return scan + ['-M', '-MG', '-MF', '-']


def headers_of(entry):
    result = subprocess.run(scan_command(entry), cwd=entry['directory'], capture_output=True,
                            text=True)
    if result.returncode != 0:
        sys.stderr.write(f"scan failed: {entry['file']}\n{result.stderr[:2000]}\n")
        return entry['file'], []
    # "target: source header header \ ..." with line continuations.
    text = result.stdout.replace('\\\n', ' ')
    words = text.split(':', 1)[1].split() if ':' in text else []
    source = os.path.realpath(entry['file'])
    paths = []
    for word in words:
        path = os.path.realpath(os.path.join(entry['directory'], word))
        if path != source:
            paths.append(path)
    return entry['file'], sorted(set(paths))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('database', nargs='?', default='build/compile_commands.json')
    parser.add_argument('--jobs', type=int, default=6)
    parser.add_argument('--top', type=int, default=15,
                        help='list the project headers read by most units')
    options = parser.parse_args()

    with open(options.database) as f:
        entries = json.load(f)
    source_root = os.path.realpath(os.path.join(os.path.dirname(__file__), '..'))
    build_root = os.path.realpath(os.path.dirname(options.database))

    def in_project(path):
        return path.startswith(source_root + os.sep) and not path.startswith(build_root + os.sep)

    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        scans = list(pool.map(headers_of, entries))

    project_lines, all_lines, source_lines = [], [], []
    readers = Counter()
    for source, headers in scans:
        project = [h for h in headers if in_project(h)]
        readers.update(project)
        project_lines.append(sum(line_count(h) for h in project))
        all_lines.append(sum(line_count(h) for h in headers))
        source_lines.append(line_count(os.path.realpath(source)))

    print(f'compiled units: {len(scans)}')
    print(f'source lines per unit: median {statistics.median(source_lines):.0f}')
    print(f'project header lines per unit: median {statistics.median(project_lines):.0f}, '
          f'total {sum(project_lines)}')
    print(f'all header lines per unit: median {statistics.median(all_lines):.0f}, '
          f'total {sum(all_lines)}')
    if options.top:
        print(f'project headers read by most units (units, lines):')
        for path, units in readers.most_common(options.top):
            print(f'  {units:5d} {line_count(path):6d}  {os.path.relpath(path, source_root)}')


if __name__ == '__main__':
    main()
