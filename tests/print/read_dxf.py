#!/usr/bin/env python3
"""Reads a DXF with ezdxf, a reader nobody here wrote, and prints what the
drawing tests check, one fact a line:

  layers NAME NAME ...                 the layer table
  sheets N                             sheets found side by side (frames on MARCO)
  sheet I lines LAYER COUNT            LINE entities of a layer on sheet I (from 1)
  sheet I start LAYER X Y              the leftmost end of that layer's lines
  sheet I text STRING                  each TEXT entity of the sheet

A sheet is the span across of a run of MARCO lines that overlap: the sheets
lie side by side with room between them."""
import sys
from collections import defaultdict

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
print("layers " + " ".join(sorted(layer.dxf.name for layer in doc.layers)))
msp = doc.modelspace()

spans = []
for e in msp.query("LINE[layer=='MARCO']"):
    a, b = sorted((e.dxf.start.x, e.dxf.end.x))
    spans.append([a, b])
spans.sort()
sheets = []
for a, b in spans:
    if sheets and a <= sheets[-1][1] + 1e-6:
        sheets[-1][1] = max(sheets[-1][1], b)
    else:
        sheets.append([a, b])
print("sheets %d" % len(sheets))


def sheet_of(x):
    for i, (a, b) in enumerate(sheets):
        if a - 1e-6 <= x <= b + 1e-6:
            return i + 1
    return 0


counts = defaultdict(int)
starts = {}
for e in msp.query("LINE"):
    s = sheet_of(min(e.dxf.start.x, e.dxf.end.x))
    key = (s, e.dxf.layer)
    counts[key] += 1
    p = min((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
    if key not in starts or p < starts[key]:
        starts[key] = p
for (s, layer), n in sorted(counts.items()):
    print("sheet %d lines %s %d" % (s, layer, n))
    print("sheet %d start %s %.4f %.4f" % (s, layer, starts[(s, layer)][0], starts[(s, layer)][1]))
for e in msp.query("TEXT"):
    print("sheet %d text %s" % (sheet_of(e.dxf.insert.x), e.dxf.text))
