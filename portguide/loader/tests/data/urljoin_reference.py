# Reference resolution of page names for the loader's differential test:
# each input line is "base<TAB>name"; each output line the name resolved
# against the base by urllib.parse.urljoin, its path normalised by
# posixpath.normpath, rebuilt as scheme "://" host path ["#" fragment].
#
# Rule for empty segments: where the name's path holds "//", a file system
# reads it as "/" before any "..", so the path is the name's path joined to
# the base's folder and normalised by posixpath.normpath alone (urljoin would
# let a ".." remove the empty segment).
import posixpath
import sys
from urllib.parse import urljoin, urlsplit

for line in sys.stdin.read().split("\n"):
    if not line:
        continue
    base, name = line.split("\t", 1)
    b = urlsplit(base)
    j = urlsplit(urljoin(base, name))
    name_path = name.split("#", 1)[0]
    scheme, netloc = j.scheme, j.netloc
    if "//" in name_path and ":" not in name_path:
        joined = name_path if name_path.startswith("/") else posixpath.join(posixpath.dirname(b.path), name_path)
        path = posixpath.normpath(joined)
        scheme, netloc = b.scheme, b.netloc
    else:
        path = posixpath.normpath(j.path) if j.path else "/"
    if path.startswith("//"):
        path = path[1:]
    out = scheme + "://" + netloc + path
    if j.fragment:
        out += "#" + j.fragment
    print(out)
