#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the accessibility tree of one running program as a screen reader sees it, one JSON
object a line: the object's role, name, description, the names of the objects it is labelled by,
the name a screen reader says for it, the names of its ancestors, its parent's role, and
whether it is showing.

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
    labels = []
    for relation in accessible.get_relation_set() or []:
        if relation.get_relation_type() != Atspi.RelationType.LABELLED_BY:
            continue
        labels += [relation.get_target(i) for i in range(relation.get_n_targets())]
    return labels


def spoken_name(accessible, labels, ancestors):
    """As Orca says it: the labels that are not an ancestor (a group box is said as the group),
    else the object's own name."""
    own = [label for label in labels if label not in ancestors]
    if own:
        return " ".join(label.get_name() or "" for label in own)
    return accessible.get_name() or ""


def walk(accessible, ancestors, out):
    states = accessible.get_state_set()
    labels = labels_of(accessible)
    out.append({
        "role": accessible.get_role_name(),
        "name": accessible.get_name() or "",
        "description": accessible.get_description() or "",
        "labels": [label.get_name() or "" for label in labels],
        "spoken": spoken_name(accessible, labels, ancestors),
        "ancestors": [a.get_name() for a in ancestors if a.get_name()],
        "parentRole": ancestors[-1].get_role_name() if ancestors else "",
        "showing": states.contains(Atspi.StateType.SHOWING),
    })
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            walk(child, ancestors + [accessible], out)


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
        walk(window, [], out)
    for line in out:
        print(json.dumps(line, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
