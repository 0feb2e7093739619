#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when the folders of src/ include each other in a circle, or a floor includes a floor
above it (core < platform < widgets < features < window < main.cpp).

Usage: check-include-cycles.py [src folder]"""
import os
import re
import sys

FLOORS = ['core', 'platform', 'widgets', 'features', 'window']
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def floor_of(folder):
    top = folder.split('/')[0]
    return FLOORS.index(top) if top in FLOORS else len(FLOORS)


def folder_graph(src):
    graph = {}
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(root, name)
            folder = os.path.relpath(root, src).replace(os.sep, '/')
            with open(path, encoding='utf-8') as f:
                for included in INCLUDE.findall(f.read()):
                    if not os.path.exists(os.path.join(src, included)):
                        continue  # a file beside the includer, or not ours
                    target = os.path.dirname(included) or '.'
                    if target != folder:
                        graph.setdefault(folder, {}).setdefault(target, path)
    return graph


def find_cycle(graph):
    state, stack = {}, []

    def visit(node):
        state[node] = 'open'
        stack.append(node)
        for nxt in sorted(graph.get(node, {})):
            if state.get(nxt) == 'open':
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 'done'
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')
    graph = folder_graph(src)
    failed = False
    cycle = find_cycle(graph)
    if cycle:
        print('include cycle between folders: ' + ' -> '.join(cycle))
        for a, b in zip(cycle, cycle[1:]):
            print('  %s includes %s' % (graph[a][b], b))
        failed = True
    for folder, targets in sorted(graph.items()):
        for target, path in sorted(targets.items()):
            if floor_of(target) > floor_of(folder):
                print('%s (%s) includes the floor above it: %s' % (path, folder, target))
                failed = True
    if not failed:
        print('%d folders, no include cycle, every include points down' % len(graph))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
