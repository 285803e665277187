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

The programs are checked too: a test program of a module below the shell
(<module>_tests, of the module's subsystem) and the network daemon's
starter (vklstarter) may hold no code of the shell's libraries. A program
holds the shell when it defines a symbol that only a shell library defines
(the shell's table filling, its controller); the check names the program
and some of those symbols. A test that needs the shell lives in the
shell's tests; one that needs a few slots of a table of calls up fills
them itself. The programs not yet built are passed over, and so are those
the build's test-programs.txt (written by CMakeLists.txt) does not name.

Usage: tools/link_layers.py [-v] [--uses] BUILD
  -v      names every reference that runs up (library, symbol, definer)
  --uses  prints, for each module library, the module libraries whose
          definitions it takes (its link dependencies, upward or not)
Exit status 1 when a reference runs up, or a program below the shell holds
code of the shell.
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


# Programs that are not <module>_tests, with the subsystem they belong to.
PROGRAMS = {"vklstarter": "starter"}
TOP = ORDER[-1]
# The shell's symbols named for each program that holds them (-v: all).
SHOWN = 5


def program_subsystem(program):
    if program in PROGRAMS:
        return PROGRAMS[program]
    m = re.fullmatch(r"(\w+)_tests", program)
    return subsystem(m.group(1)) if m else None


def defined(path):
    """The global symbols a program defines."""
    out = subprocess.run(["nm", "-P", "--defined-only", "--no-sort", path], check=True,
                         capture_output=True, text=True).stdout
    return {f[0] for f in (line.split() for line in out.splitlines())
            if len(f) >= 2 and (f[1].isupper() and f[1] not in "VW")}


def shell_links(build, tables):
    """The built programs below the shell: (program, symbols only a shell
    library defines that it holds), one for each."""
    top, below = set(), set()
    for library, (strong, _, _) in tables.items():
        (top if subsystem(library) == TOP else below).update(strong)
    only_top = top - below
    # The module test programs of the build's own tree (CMakeLists.txt
    # writes them), so that one left from an older tree is passed over.
    current = os.path.join(build, "test-programs.txt")
    known = set(PROGRAMS)
    if os.path.exists(current):
        with open(current) as f:
            known.update(line.strip() for line in f if line.strip())
    else:
        known = None
    programs = []
    for entry in sorted(os.listdir(build)):
        if known is not None and entry not in known:
            continue
        path = os.path.join(build, entry)
        owner = program_subsystem(entry)
        if owner is None or owner == TOP or not os.path.isfile(path) or not os.access(path, os.X_OK):
            continue
        programs.append((entry, path))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        found = pool.map(lambda p: sorted(defined(p[1]) & only_top), programs)
    return [(name, names) for (name, _), names in zip(programs, found)]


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

    built = shell_links(rest[0], tables)
    linked = [(p, names) for p, names in built if names]
    print(f"programs below the {TOP} holding its code: {len(linked)} of {len(built)} built")
    for program, names in linked:
        shown = demangle(names if verbose else names[:SHOWN])
        more = "" if len(shown) == len(names) else f", ... ({len(names) - len(shown)} more, -v names all)"
        print(f"  {program} holds code of the {TOP}: {len(names)} symbol(s) only the {TOP} defines: "
              f"{', '.join(shown)}{more}")
    if linked:
        print(f"  a test that needs the {TOP} belongs in its tests ({TOP}/*/tests); one that needs a few "
              f"slots of a table of calls up fills them itself")
    return 1 if upward or linked else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
