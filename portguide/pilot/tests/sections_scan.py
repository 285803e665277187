#!/usr/bin/env python3
"""Counts a port's pilot-book sections in page files, independently of the
plotter's page loader: the comments of each file are read with Python's
html.parser; a section starts at a comment whose text (blanks trimmed)
begins with the port's name, ignoring case, and is counted when a later
comment begins with "END " and the name; the next start is looked for after
that end. Prints the total over the files of each group, one line a group
(groups of files are separated by "--").

usage: sections_scan.py NAME FILE... [-- FILE...]...
"""
import sys
from html.parser import HTMLParser


class Comments(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.comments = []

    def handle_comment(self, data):
        self.comments.append(data.strip(' '))


def matches(text, name):
    return text.lower().startswith(name.lower())


def sections(comments, name):
    end = "END " + name

    def after(i, wanted):
        for k in range(i + 1, len(comments)):
            if matches(comments[k], wanted):
                return k
        return None

    count = 0
    start = after(-1, name)
    while start is not None:
        stop = after(start, end)
        current = start
        if stop is not None:
            count += 1
            current = stop
        start = after(current, name)
    return count


def count(paths, name):
    total = 0
    for path in paths:
        parser = Comments()
        with open(path, encoding="latin-1") as f:
            parser.feed(f.read())
        parser.close()
        total += sections(parser.comments, name)
    return total


def main():
    name = sys.argv[1]
    group = []
    for arg in sys.argv[2:] + ["--"]:
        if arg == "--":
            print(count(group, name))
            group = []
        else:
            group.append(arg)


if __name__ == "__main__":
    main()
