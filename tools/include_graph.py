#!/usr/bin/env python3
"""Counts the includes of the product code that run from a lower subsystem up
to a higher one, finds the largest include circle, and finds the circles
between module folders.

Subsystems are numbered in their order of building (kernel 1 ... starter 15);
the shell, the composition root that starts them all, stands above them.
An include runs up when a file of subsystem a names a header of subsystem b
with b > a. A circle is a set of files that reach each other through their
includes; a header and the .cpp of the same name count as one there (the
.cpp's includes are the header's dependencies too), and the size of a circle
is the number of files in it. An include running up lands on a narrow header when
everything that header includes, directly or not, belongs to the including
subsystem or ones below it (the services headers, `*_services.h`, are made
so); else on a wide one. A module folder is the folder a file sits in
(`kernel/` for the kernel's top files, `kernel/tasks/` for the task kernel);
a folder circle is a set of two or more module folders that reach each other
through the includes of their files. Tests, benchmarks, fuzz harnesses and
tools are left out.

Usage: tools/include_graph.py [-v] [--check LIST | --write LIST]
                              [--check-folders LIST | --write-folders LIST] [ROOT]
  -v            lists the upward includes, the files of the largest circle,
                and the folder circles with the includes between their folders
  --check LIST  fails (status 1) on an upward include that LIST does not hold,
                and on a line of LIST that no longer runs up, so the list only
                shrinks; ./test.sh runs it with tools/upward-includes.txt
  --write LIST  writes the upward includes of today to LIST
  --check-folders LIST
                fails (status 1) on a folder circle that is not a line of LIST
                (its folders, one space apart), and on a line of LIST that is
                no longer a circle, so this list only shrinks too; ./test.sh
                runs it with tools/folder-circles.txt
  --write-folders LIST
                writes the folder circles of today to LIST
"""
import os
import re
import sys

ORDER = ["kernel", "gui", "chart", "chartdraw", "backend", "frontend",
         "userdata", "menus", "tides", "imaging", "view3d", "portguide",
         "fishfinder", "network", "starter", "shell"]
LEVEL = {"kernel": 1, "gui": 2, "chart": 3, "chartdraw": 4, "backend": 5,
         "frontend": 6, "userdata": 7, "menus": 8, "tides": 9, "imaging": 10,
         "view3d": 11, "portguide": 12, "fishfinder": 13, "network": 14,
         "starter": 15, "shell": 16}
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


def read_list(path):
    """The "FILE -> HEADER" lines of a list file (# starts a comment)."""
    pairs = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                left, _, right = line.partition("->")
                pairs.add((left.strip(), right.strip()))
    return pairs


def read_circles(path):
    """The lines of a folder-circle list, each a sorted tuple of folders."""
    circles = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            folders = line.split("#", 1)[0].split()
            if folders:
                circles.add(tuple(sorted(folders)))
    return circles


def folder_circles(files, headers):
    """The folder circles, largest first, and for each include edge between
    two folders the (file, header) pairs that make it."""
    edges, why = {}, {}
    for path, targets in headers.items():
        mine = os.path.dirname(path)
        for target in targets:
            theirs = os.path.dirname(target)
            if theirs != mine:
                edges.setdefault(mine, set()).add(theirs)
                why.setdefault((mine, theirs), []).append((path, target))
    nodes = sorted({os.path.dirname(p) for p in files})
    circles = [tuple(g) for g in strongly_connected(nodes, edges) if len(g) > 1]
    circles.sort(key=lambda g: (-len(g), g))
    return circles, edges, why


def main():
    argv = sys.argv[1:]
    opts = {"--check": None, "--write": None,
            "--check-folders": None, "--write-folders": None}
    args = []
    i = 0
    while i < len(argv):
        if argv[i] in opts and i + 1 < len(argv):
            opts[argv[i]] = argv[i + 1]
            i += 2
            continue
        if argv[i] != "-v":
            args.append(argv[i])
        i += 1
    check, write = opts["--check"], opts["--write"]
    verbose = "-v" in argv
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
    fcircles, fedges, fwhy = folder_circles(files, headers)
    print("folder circles: %d, largest: %d folders"
          % (len(fcircles), len(fcircles[0]) if fcircles else 0))
    if write:
        with open(write, "w", encoding="utf-8") as f:
            f.write("# Includes that still run from a lower subsystem up to a higher one.\n"
                    "# ./test.sh fails on one not listed here and on a line that no longer\n"
                    "# runs up: remove a line when its include goes, never add one.\n"
                    "# Made by tools/include_graph.py --write.\n")
            for path, target in sorted(upward):
                f.write("%s -> %s\n" % (path, target))
    status = 0
    if check:
        allowed = read_list(check)
        new = sorted(set(upward) - allowed)
        gone = sorted(allowed - set(upward))
        for path, target in new:
            print("new include running up: %s -> %s (call up through a table of functions "
                  "that the shell fills instead)" % (path, target))
        for path, target in gone:
            print("no longer runs up: %s -> %s (take its line out of %s)" % (path, target, check))
        status = 1 if new or gone else 0
    if opts["--write-folders"]:
        with open(opts["--write-folders"], "w", encoding="utf-8") as f:
            f.write("# Module folders that still reach each other through their includes,\n"
                    "# one circle a line. ./test.sh fails on a circle not listed here and\n"
                    "# on a line that is no longer a circle: when a circle loses a folder,\n"
                    "# write its smaller line; never add a line.\n"
                    "# Made by tools/include_graph.py --write-folders.\n")
            for circle in sorted(fcircles):
                f.write(" ".join(circle) + "\n")
    if opts["--check-folders"]:
        listed = read_circles(opts["--check-folders"])
        for circle in fcircles:
            if circle in listed:
                continue
            wider = [c for c in listed if set(circle) <= set(c)]
            if wider:
                print("folder circle shrank: %s (was %s; write the smaller line in %s)"
                      % (" ".join(circle), " ".join(wider[0]), opts["--check-folders"]))
            else:
                print("new folder circle: %s (include the narrow header the module "
                      "needs, or move the declaration down to the module that owns it)"
                      % " ".join(circle))
            status = 1
        for circle in sorted(listed - set(fcircles)):
            if not any(set(c) <= set(circle) for c in fcircles):
                print("no longer a folder circle: %s (take its line out of %s)"
                      % (" ".join(circle), opts["--check-folders"]))
                status = 1
    if verbose:
        print("\nincludes running up (* into a wide header):")
        for path, target in upward:
            print("  %s -> %s%s" % (path, target, " *" if (path, target) in wide else ""))
        print("\nlargest circle:")
        for n in largest:
            print("  " + n)
        print("\nfolder circles (each include between two of its folders, with one file):")
        for circle in fcircles:
            print("  " + " ".join(circle))
            members = set(circle)
            for mine in circle:
                for theirs in sorted(fedges.get(mine, ())):
                    if theirs in members:
                        pairs = sorted(fwhy[(mine, theirs)])
                        print("    %s -> %s: %d, e.g. %s -> %s"
                              % (mine, theirs, len(pairs), pairs[0][0], pairs[0][1]))
    return status


if __name__ == "__main__":
    sys.exit(main())
