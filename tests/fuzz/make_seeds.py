#!/usr/bin/env python3
"""Writes the structured seeds of tests/fuzz/corpus from the example tables.

The fuzz targets read their parameters through libFuzzer's FuzzedDataProvider: strings from
the front of the input, numbers from the back. This writes inputs whose parameters are
ordinary (each graph type, the default options and sizes, titles) so that fuzzing starts
from real graphs. Run it again after changing what a target reads; findings are kept beside
these seeds under their own names.
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "tests" / "fuzz" / "corpus"


class Back:
    """Bytes read from the back of the input, in the order the target reads them."""

    def __init__(self):
        self.consumed = bytearray()   # in reading order: consumed[0] is the input's last byte

    def in_range(self, lo, hi, value):
        span = hi - lo
        nbytes = 0
        while nbytes < 8 and (span >> (8 * nbytes)) > 0:
            nbytes += 1
        raw = value - lo
        # The first byte read is the most significant.
        self.consumed += bytes((raw >> (8 * (nbytes - 1 - i))) & 0xFF for i in range(nbytes))

    def u32(self, value):
        self.in_range(0, 0xFFFFFFFF, value)

    def tail(self):
        return bytes(reversed(self.consumed))


def text(s):
    """A string as ConsumeRandomLengthString reads it, ended by a backslash and one more byte."""
    return s.replace("\\", "\\\\").encode() + b"\\x"


DEFAULT_OPTIONS = {1: 0x5F, 2: 0x5C, 3: 0x457, 4: 0x3, 5: 0x69F, 6: 0x687, 7: 0x4}
TYPES = {"column": 1, "bar": 2, "descbar": 3, "pie": 4, "scatter": 5, "line": 6, "stock": 7}


def render_seed(table, graph_type, options, fill_type=1, scaling=1, digits=5, width=480, height=180):
    back = Back()
    back.in_range(0, 8, graph_type)
    back.in_range(-1, 2, fill_type)
    back.in_range(0, 255, scaling)
    back.in_range(-2, 24, digits)
    back.in_range(0, 1, 0)                      # the colour order left as it is
    front = text("Sales") + text("Quarter") + text("Amount")
    back.u32(options)
    if graph_type in (1, 2):
        back.in_range(-1, 3, 0)                 # Label
    if graph_type in (1, 2, 3):
        for value in (0, 100):                  # RangeMin, RangeMax as whole numbers
            back.in_range(0, 3, 0)
            back.in_range(-1000, 1000, value)
    if graph_type == 4:
        back.in_range(-1, 4, 1)                 # Labels
        front += text("Sub")
    if graph_type in (5, 6):
        for value in (0, 10, 0, 100):           # XMin, XMax, YMin, YMax
            back.in_range(0, 3, 0)
            back.in_range(-1000, 1000, value)
        back.in_range(-2, 12, 7)                # Marker
    back.in_range(-4, 1100, width)
    back.in_range(-4, 700, height)
    back.in_range(1, 900, width)
    back.in_range(1, 500, height)
    return front + table + back.tail()


def write(target, name, data):
    (CORPUS / target).mkdir(parents=True, exist_ok=True)
    (CORPUS / target / name).write_bytes(data)


def main():
    for path in sorted((ROOT / "examples").glob("*.tsv")):
        table = path.read_bytes()
        write("fuzz_import", path.stem, table)
        graph_type = TYPES[path.stem.split("-")[0]]
        write("fuzz_render", path.stem, render_seed(table, graph_type, DEFAULT_OPTIONS[graph_type]))
        write("fuzz_render", path.stem + "-grey-scientific",
              render_seed(table, graph_type, 0xFFFFFFFF, fill_type=0, scaling=0x02, width=200, height=120))
    # A business table as copied with its headings: a heading row with an empty corner, a name
    # column and a gap, so that every type draws from the block inside the labels.
    labelled = b"\tJan\tFeb\tMar\r\nNorth\t120\t95\t60\r\nSouth\t135\t\t72\r\nEast\t150\t98\t88\r\n"
    for name, graph_type in TYPES.items():
        write("fuzz_render", "labelled-" + name, render_seed(labelled, graph_type, DEFAULT_OPTIONS[graph_type]))
    dated = b"Date\tHigh\tLow\tClose\r\n2024-01-15\t42.4\t40.07\t41.12\r\n15/01/2024\t42.02\t38.3\t38.98\r\n"
    write("fuzz_render", "labelled-dates-stock", render_seed(dated, 7, DEFAULT_OPTIONS[7]))
    write("fuzz_import", "labelled", labelled)
    write("fuzz_import", "edges", b"Year\tInflation\r\n2021\t4.7\r\n2022\t1e400\r\nNaN\t-0x10\r\n\t\r\n")

    ini = (b"[Preferences]\nWidth=480\nHeight=180\nType=5\nColors=ABCDEFGHIJKLMNOP\nScreenBkg=16777215\n"
           b"SaveFolder=/home/user/Documents/\nLastFile=graph.bmp\nTitle=<Graph Title>\n\n"
           b"[Column]\nOptions=95\nLabel=0\n\n[Pie]\nSubTitle=\"a, b\"\n")
    write("fuzz_ini", "store", text("Preferences") + text("Version") + text("1.51") + ini)
    write("fuzz_ini", "escapes", text("A/B") + text("k=\"") + text(" v;\\ ") +
          b"[General]\nroot=1\n[a%2F]\nodd=\"multi\nline\"\nlist=a, b\nk=@Rect(1 2 3 4)\n")

    for depth_index, (w, h) in enumerate([(7, 5), (33, 2), (1, 1), (16, 9), (0, 3)]):
        back = Back()
        back.in_range(0, 8, depth_index)
        back.in_range(0, 90, w)
        back.in_range(0, 90, h)
        back.in_range(0, 1, 0)
        pixels = bytes((i * 37 + depth_index * 11) & 0xFF for i in range(3 * w * h))
        write("fuzz_image_writers", "image-%d" % depth_index, pixels + back.tail())

    for i, args in enumerate([["-t", "column", "-o", "a.png", "in.tsv"],
                              ["--type=7", "--depth", "8", "--size", "480x180", "--target=640x200", "-o", "b.bmp", "-"],
                              ["--settings", "s.ini", "--set", "Preferences/ScreenBkg=0xFFFFFF", "-o", "c.2bp"],
                              ["--help"], ["--depth=3", "-o", "x.bmp"]]):
        write("fuzz_render_options", "args-%d" % i, b"\0".join(a.encode() for a in args))


if __name__ == "__main__":
    main()
