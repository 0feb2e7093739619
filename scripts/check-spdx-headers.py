#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a file under src/, tests/, bench/ or scripts/ does not start with its licence line
(after the "#!" line of a script), written in that file's comment syntax.

Usage: check-spdx-headers.py [ROOT]   (ROOT defaults to the folder above this script)
"""
import os
import sys

TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
FOLDERS = ("src", "tests", "bench", "scripts")


def expected_line(name):
    """The licence line in the comment syntax of a file named `name`, None when unknown."""
    extension = os.path.splitext(name)[1]
    if extension in (".cpp", ".h"):
        return "// " + TAG
    if extension in (".sh", ".py", ".cmake", ".txt"):
        return "# " + TAG
    if extension == ".md":
        return "<!-- " + TAG + " -->"
    return None


def problem(path):
    """What is wrong with the file's header, or None."""
    line = expected_line(os.path.basename(path))
    if line is None:
        return "no known comment syntax for this kind of file"
    try:
        with open(path, encoding="utf-8") as file:
            lines = file.read(4096).split("\n")
    except (OSError, UnicodeDecodeError) as error:
        return "cannot be read as text ({})".format(error)
    first = 1 if lines[0].startswith("#!") else 0
    if len(lines) <= first or lines[first].rstrip("\r") != line:
        return 'line {} is not "{}"'.format(first + 1, line)
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    failures = []
    for folder in FOLDERS:
        for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
            subdirectories[:] = sorted(d for d in subdirectories if d != "__pycache__")
            for name in sorted(files):
                path = os.path.join(directory, name)
                reason = problem(path)
                if reason:
                    failures.append("{}: {}".format(os.path.relpath(path, root), reason))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
