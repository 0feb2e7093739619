#!/usr/bin/python3
"""Prints the accessibility tree of one running program as a screen reader sees it, one JSON
object a line: the object's depth, role, name, description, the names of the objects it is
labelled by, and whether it is showing.

Usage: atspitree.py PID [ROOT_NAME]
Only the windows whose name is ROOT_NAME are printed when it is given."""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_application(pid, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            try:
                if application and application.get_process_id() == pid:
                    return application
            except gi.repository.GLib.Error:
                continue
        time.sleep(0.2)
    return None


def labels_of(accessible):
    names = []
    for relation in accessible.get_relation_set() or []:
        if relation.get_relation_type() != Atspi.RelationType.LABELLED_BY:
            continue
        for index in range(relation.get_n_targets()):
            names.append(relation.get_target(index).get_name() or "")
    return names


def walk(accessible, depth, out):
    states = accessible.get_state_set()
    out.append({
        "depth": depth,
        "role": accessible.get_role_name(),
        "name": accessible.get_name() or "",
        "description": accessible.get_description() or "",
        "labels": labels_of(accessible),
        "showing": states.contains(Atspi.StateType.SHOWING),
    })
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    pid = int(sys.argv[1])
    root_name = sys.argv[2] if len(sys.argv) > 2 else None
    application = find_application(pid)
    if application is None:
        print("no accessible application with process id %d" % pid, file=sys.stderr)
        return 1
    out = []
    for index in range(application.get_child_count()):
        window = application.get_child_at_index(index)
        if window is None or (root_name is not None and window.get_name() != root_name):
            continue
        walk(window, 0, out)
    for line in out:
        print(json.dumps(line, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
