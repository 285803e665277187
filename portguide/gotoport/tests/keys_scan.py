#!/usr/bin/env python3
"""Independent scan of port names: for each text given on the command line
(after the names file), the names with a word that starts with the text
(case ignored) and the keys that continue the text in them, in keyboard
order. One line a text: the count of names, a tab, the keys."""
import sys

KEYS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-,. 1234567890"


def first_word_start(name, text):
    upper, t = name.upper(), text.upper()
    at = upper.find(t)
    while at > 0 and name[at - 1] != " ":
        at = upper.find(t, at + 1)
    return at


names = [line.rstrip("\n") for line in open(sys.argv[1], encoding="latin-1") if line.strip()]
for text in sys.argv[2:]:
    text = text.replace("_", " ")
    found, keys = 0, set()
    for name in names:
        at = 0 if text == "" else first_word_start(name, text)
        if at < 0:
            continue
        found += 1
        if at + len(text) < len(name) and name[at + len(text)] in KEYS:
            keys.add(name[at + len(text)])
    print("%d\t%s" % (found, "".join(k for k in KEYS if k in keys)))
