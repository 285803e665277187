# Reference events of pilot-book pages for the parser's differential test.
# Arguments: page files. For each page, a line "#PAGE" and then one event a
# line: "S:TAG NAME=value ..." (attributes sorted, names upper case), "E:TAG",
# "T:text" (white space runs as one blank, trimmed; empty texts left out) and
# "C:comment". Pages are read as ISO 8859-1; a no-break space counts as a
# blank.
import sys
from html.parser import HTMLParser


def norm(text):
    return " ".join(text.replace("\xa0", " ").split())


class Events(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.out = []
        self.text = ""

    def flush(self):
        t = norm(self.text)
        if t:
            self.out.append("T:" + t)
        self.text = ""

    def handle_starttag(self, tag, attrs):
        self.flush()
        parts = sorted(n.upper() + ("" if v is None else "=" + v) for n, v in attrs)
        self.out.append("S:" + tag.upper() + "".join(" " + p for p in parts))

    def handle_endtag(self, tag):
        self.flush()
        self.out.append("E:" + tag.upper())

    def handle_data(self, data):
        self.text += data

    def handle_comment(self, data):
        self.flush()
        self.out.append("C:" + data)


for path in sys.argv[1:]:
    with open(path, encoding="latin-1", newline="") as f:
        p = Events()
        p.feed(f.read())
        p.close()
        p.flush()
    sys.stdout.buffer.write(("#PAGE\n" + "\n".join(p.out) + "\n").encode("latin-1"))
