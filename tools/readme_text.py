"""What the README names and the recipes it gives, read once for the tools
that check it (tools/check-readme: the names exist; tools/readme-recipes:
the recipes work).

A recipe is a key script of the section "Reaching every page", run as the
README says: tools/plotter-script tools/scripts/SCRIPT OUTDIR [SETUP]. A
bullet's SETUP named before its first script is the setup of every script
of the bullet; one named right after a script ("`x.keys` with SETUP `y`",
"`x.keys` (SETUP `y`)") is that script's only.
"""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
README = os.path.join(ROOT, "README.md")
SCRIPT_RE = re.compile(r"`([a-z0-9-]+\.keys)`")
SETUP_RE = re.compile(r"SETUP\s+`([^`]+)`")
# A script, then its own setup: "with SETUP `y`" or "(SETUP `y`".
OWN_SETUP_RE = re.compile(r"`([a-z0-9-]+\.keys)`\s+(?:with\s+SETUP|\(SETUP)\s+`([^`]+)`")


def read(path=README):
    with open(path, encoding="utf-8") as f:
        return f.read()


def section(text, title):
    """The body of the "## title" section ("" when there is none)."""
    m = re.search(r"^## " + re.escape(title) + r"\s*$(.*?)(?=^## |\Z)", text, re.M | re.S)
    return m.group(1) if m else ""


def bullets(body):
    """The top-level "- " items of a section, each joined into one line."""
    items = []
    for line in body.split("\n"):
        if line.startswith("- "):
            items.append(line[2:])
        elif items and items[-1] is not None and line.startswith("  "):
            items[-1] += " " + line.strip()
        elif line.strip() and not line.startswith(" "):
            items.append(None)  # a paragraph ends the list item
    return [" ".join(i.split()) for i in items if i]


def built_programs(text):
    """Programs run from the build folder: build/NAME and the targets of
    every "cmake --build build ... --target" line."""
    named = {m.group(1) for m in re.finditer(r"\bbuild/([A-Za-z0-9_-]+)(/?)", text) if not m.group(2)}
    for block in re.findall(r"cmake --build build[^\n]*(?:\\\n[^\n]*)*", text):
        if "--target" in block:
            named.update(re.findall(r"[a-z0-9_-]+", block.split("--target", 1)[1]))
    return named


def tool_paths(text):
    return set(re.findall(r"\btools/[A-Za-z0-9_./-]*[A-Za-z0-9_-]", text))


def key_scripts(text):
    return set(SCRIPT_RE.findall(text))


class Recipe:
    def __init__(self, script, setup, page):
        self.script = script          # file name in tools/scripts
        self.setup = setup            # as the README writes it, or None
        self.page = page              # the bullet's bold title
        self.name = script[:-len(".keys")]

    def script_path(self):
        return os.path.join(ROOT, "tools", "scripts", self.script)


def recipes(text):
    """The key-script recipes of "Reaching every page", in README order."""
    found = []
    for item in bullets(section(text, "Reaching every page")):
        title = re.match(r"\*\*(.*?)\*\*", item)
        page = title.group(1).rstrip(".") if title else item[:40]
        first = SCRIPT_RE.search(item)
        before = SETUP_RE.search(item[:first.start()]) if first else None
        default = before.group(1) if before else None
        own = dict(OWN_SETUP_RE.findall(item))
        for script in SCRIPT_RE.findall(item):
            if all(r.script != script for r in found):
                found.append(Recipe(script, own.get(script, default), page))
    return found


def usage_setups(script_path):
    """The setups the script's own usage lines give it ("" for none)."""
    name = os.path.basename(script_path)
    setups = set()
    with open(script_path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"#\s+tools/plotter-script tools/scripts/" + re.escape(name) + r"\s+(\S+)(?:\s+(\S+))?",
                         line)
            if m:
                setups.add(m.group(2) or "")
    return setups
