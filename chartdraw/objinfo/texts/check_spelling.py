#!/usr/bin/env python3
"""Spell-checks the translated object-description texts (class, layer,
attribute and value names) with hunspell and the French, Spanish, German and
Italian dictionaries. Chart terms and acronyms the dictionaries lack are
listed in accepted_words.txt. The phrase words are checked as written by the
plotter's own tables and are not part of this check.

Exit status: 0 clean, 1 unknown words (listed), 77 hunspell or a dictionary
missing.
"""
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import french_texts  # noqa: E402
import german_texts  # noqa: E402
import italian_texts  # noqa: E402
import spanish_texts  # noqa: E402

LANGUAGES = [("fr_FR", french_texts), ("es_ES", spanish_texts), ("de_DE", german_texts),
             ("it_IT", italian_texts)]


def texts(lang):
    out = list(lang.FIXED.values()) + list(lang.CLASSES.values()) + list(lang.LAYERS.values())
    out += list(lang.ATTRIBUTES.values())
    for names in lang.VALUES.values():
        out += [n for n in names if n]
    return out


def accepted():
    words = set()
    with open(os.path.join(HERE, "accepted_words.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                words.add(line)
    return words


def main():
    if shutil.which("hunspell") is None:
        print("hunspell not installed")
        return 77
    ok = accepted()
    failed = False
    for dictionary, lang in LANGUAGES:
        if not os.path.exists("/usr/share/hunspell/%s.dic" % dictionary):
            print("dictionary %s not installed" % dictionary)
            return 77
        run = subprocess.run(["hunspell", "-d", dictionary, "-i", "utf-8", "-l"],
                             input="\n".join(texts(lang)), capture_output=True, text=True,
                             check=False)
        unknown = sorted({w for w in run.stdout.split() if w not in ok})
        if unknown:
            failed = True
            print("%s: %s" % (dictionary, ", ".join(unknown)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
