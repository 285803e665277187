#!/usr/bin/env python3
"""Checks the link layering of the built module libraries, as
tools/include_graph.py checks the includes: a module library may take a
symbol only from its own subsystem or one below it.

Each static library lib<name>.a of BUILD belongs to the subsystem its name
starts with (view3d_interface to view3d, network_vkld to network), in the
order of tools/include_graph.py's ORDER, the shell on top; libraries of no
subsystem (the tools' common pieces) are left out. A reference runs up when
a library leaves a symbol undefined that no library of its own subsystem or
a lower one defines, and a library of a higher subsystem does. nm reads the
libraries; symbols the system libraries give are never defined by a module
library and so never count.

Usage: tools/link_layers.py [-v] [--uses] BUILD
  -v      names every reference that runs up (library, symbol, definer)
  --uses  prints, for each module library, the module libraries whose
          definitions it takes (its link dependencies, upward or not)
Exit status 1 when a reference runs up.
"""
import concurrent.futures
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from include_graph import ORDER  # noqa: E402

LEVEL = {name: i for i, name in enumerate(ORDER)}
MEMBER = re.compile(r"^\S+\[.*\]:$")


def subsystem(library):
    for name in sorted(ORDER, key=len, reverse=True):
        if library == name or library.startswith(name + "_"):
            return name
    return None


def symbols(path):
    """The global symbols an archive defines (strong, weak) and leaves undefined."""
    out = subprocess.run(["nm", "-P", "--no-sort", path], check=True,
                         capture_output=True, text=True).stdout
    strong, weak, undefined = set(), set(), set()
    for line in out.splitlines():
        if not line or MEMBER.match(line):
            continue
        fields = line.split()
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            undefined.add(name)
        elif kind in "VWvw":
            weak.add(name)
        elif kind.isupper() or kind in "ui":
            strong.add(name)
    # A symbol one member defines and another takes is the library's own.
    return strong, weak, undefined - strong - weak


def load(build):
    libraries = {}
    for entry in sorted(os.listdir(build)):
        m = re.fullmatch(r"lib(\w+)\.a", entry)
        if m and subsystem(m.group(1)) is not None:
            libraries[m.group(1)] = os.path.join(build, entry)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        tables = dict(zip(libraries, pool.map(symbols, libraries.values())))
    return tables


def demangle(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                         text=True, check=True).stdout
    return out.splitlines()


def main(argv):
    verbose = "-v" in argv
    uses = "--uses" in argv
    rest = [a for a in argv if not a.startswith("-")]
    if len(rest) != 1:
        print(__doc__.strip().split("\n\n")[-1], file=sys.stderr)
        return 2
    tables = load(rest[0])
    if not tables:
        print(f"no module library in {rest[0]}", file=sys.stderr)
        return 2
    definers = {}
    for library, (strong, weak, _) in tables.items():
        for name in strong:
            definers.setdefault(name, []).append((0, library))
        for name in weak:
            definers.setdefault(name, []).append((1, library))

    upward = []
    for library, (_, _, undefined) in sorted(tables.items()):
        level = LEVEL[subsystem(library)]
        taken = set()
        for name in undefined:
            found = definers.get(name)
            if not found:
                continue
            below = [lib for _, lib in found if LEVEL[subsystem(lib)] <= level]
            if below:
                # A strong definition wins over the weak copies of an inline.
                taken.add(min((w, lib) for w, lib in found if lib in below)[1])
                continue
            definer = min(found)[1]
            taken.add(definer)
            upward.append((library, name, definer))
        if uses:
            print(f"{library}: {' '.join(sorted(taken, key=lambda l: (LEVEL[subsystem(l)], l)))}")

    print(f"link references running up: {len(upward)} "
          f"({len(tables)} module libraries, layers {' < '.join(ORDER)})")
    if upward and verbose:
        for (library, _, definer), text in zip(upward, demangle([u[1] for u in upward])):
            print(f"  {library} -> {definer}: {text}")
    elif upward:
        pairs = sorted({(library, definer) for library, _, definer in upward})
        for library, definer in pairs:
            count = sum(1 for u in upward if u[0] == library and u[2] == definer)
            print(f"  {library} -> {definer}: {count} symbol(s) (-v names them)")
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
