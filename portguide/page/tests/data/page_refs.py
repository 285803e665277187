# Reference comments and link targets of pilot-book pages for the page
# differential test. Arguments: page files. For each page, a line "#PAGE" and
# then, in page order, "C:comment" (blanks at both ends trimmed) and "A:target"
# for every A tag with an HREF. Pages are read as ISO 8859-1.
import sys
from html.parser import HTMLParser


class Refs(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.out = []

    def handle_starttag(self, tag, attrs):
        if tag == "a":
            for name, value in attrs:
                if name == "href":
                    self.out.append("A:" + (value or ""))
                    break

    def handle_comment(self, data):
        self.out.append("C:" + data.strip(" \t\r\n"))


for path in sys.argv[1:]:
    with open(path, encoding="latin-1", newline="") as f:
        p = Refs()
        p.feed(f.read())
        p.close()
    sys.stdout.buffer.write(("#PAGE\n" + "\n".join(p.out) + "\n").encode("latin-1"))
