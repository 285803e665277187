#!/usr/bin/env python3
"""Counts the includes of the product code that run from a lower subsystem up
to a higher one, and finds the largest include circle.

Subsystems are numbered in their order of building (kernel 1 ... starter 15).
An include runs up when a file of subsystem a names a header of subsystem b
with b > a. A circle is a set of files that reach each other through their
includes; a header and the .cpp of the same name count as one there (the
.cpp's includes are the header's dependencies too), and the size of a circle
is the number of files in it. An include running up lands on a narrow header when
everything that header includes, directly or not, belongs to the including
subsystem or ones below it (the services headers, `*_services.h`, are made
so); else on a wide one. Tests, benchmarks, fuzz
harnesses and tools are left out.

Usage: tools/include_graph.py [-v] [ROOT]   (-v lists the upward includes and
the files of the largest circle)
"""
import os
import re
import sys

ORDER = ["kernel", "gui", "chart", "chartdraw", "backend", "frontend",
         "userdata", "menus", "tides", "imaging", "view3d", "portguide",
         "fishfinder", "src/vkld", "src/vklftp", "starter"]
LEVEL = {"kernel": 1, "gui": 2, "chart": 3, "chartdraw": 4, "backend": 5,
         "frontend": 6, "userdata": 7, "menus": 8, "tides": 9, "imaging": 10,
         "view3d": 11, "portguide": 12, "fishfinder": 13, "src/vkld": 14,
         "src/vklftp": 14, "starter": 15}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SKIP = re.compile(r'(^|/)(tests|bench|data|main)(/|$)')


def subsystem(path):
    for name in sorted(LEVEL, key=len, reverse=True):
        if path.startswith(name + "/"):
            return name
    return None


def product_files(root):
    files = []
    for top in ORDER:
        base = os.path.join(root, top)
        for folder, _, names in os.walk(base):
            rel_folder = os.path.relpath(folder, root)
            if SKIP.search(os.path.relpath(folder, base)):
                continue
            for name in names:
                if name.endswith((".cpp", ".h")):
                    files.append(os.path.join(rel_folder, name))
    return sorted(set(files))


def strongly_connected(nodes, edges):
    """Tarjan's algorithm, iterative."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                result.append(sorted(group))
    return result


def closure(header, headers):
    """The header and every header it includes, directly or not."""
    seen, todo = {header}, [header]
    while todo:
        for h in headers.get(todo.pop(), ()):
            if h not in seen:
                seen.add(h)
                todo.append(h)
    return seen


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    verbose = "-v" in sys.argv[1:]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    files = product_files(root)
    known = set(files)
    upward = []
    edges = {}
    headers = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        node = os.path.splitext(path)[0]
        for target in INCLUDE.findall(text):
            if target not in known:
                continue
            headers.setdefault(path, set()).add(target)
            mine, theirs = subsystem(path), subsystem(target)
            if LEVEL[theirs] > LEVEL[mine]:
                upward.append((path, target))
            other = os.path.splitext(target)[0]
            if other != node:
                edges.setdefault(node, set()).add(other)
    nodes = sorted({os.path.splitext(p)[0] for p in files})
    circles = [g for g in strongly_connected(nodes, edges) if len(g) > 1]
    circles.sort(key=len, reverse=True)
    largest = circles[0] if circles else []
    largest_files = [p for p in files if os.path.splitext(p)[0] in set(largest)]
    wide = [(p, t) for p, t in upward
            if any(LEVEL[subsystem(h)] > LEVEL[subsystem(p)]
                   for h in closure(t, headers) - {t})]
    print("product files: %d" % len(files))
    print("includes running up: %d, %d of them into a wide header"
          % (len(upward), len(wide)))
    print("  from subsystems 1-5 (kernel to backend): %d, %d into a wide header"
          % (sum(1 for p, _ in upward if LEVEL[subsystem(p)] <= 5),
             sum(1 for p, _ in wide if LEVEL[subsystem(p)] <= 5)))
    print("include circles: %d, largest: %d files (%d headers and sources of one name)"
          % (len(circles), len(largest_files), len(largest)))
    if largest:
        spread = sorted({subsystem(n + ".h") or subsystem(n + ".cpp") for n in largest})
        print("largest circle across: %s" % " ".join(s + "/" for s in spread))
    if verbose:
        print("\nincludes running up (* into a wide header):")
        for path, target in upward:
            print("  %s -> %s%s" % (path, target, " *" if (path, target) in wide else ""))
        print("\nlargest circle:")
        for n in largest:
            print("  " + n)


if __name__ == "__main__":
    main()
