#!/usr/bin/env python3
"""Writes the batch comparison: 1,000 small tables (10 rows x 3 series, varied magnitudes) in
DIR/in/, and DIR/plots.gp, a gnuplot script drawing the same 1,000 charts with its png
terminal at Tallyplot's default size. Usage: make_tables.py DIR"""
import os
import random
import sys

out = sys.argv[1]
os.makedirs(os.path.join(out, "in"), exist_ok=True)
os.makedirs(os.path.join(out, "gp"), exist_ok=True)
random.seed(11)
with open(os.path.join(out, "plots.gp"), "w") as gp:
    gp.write("set terminal png size 480,180\nset style data histograms\nset style fill solid\nset key off\n")
    for i in range(1000):
        name = f"t{i:04d}"
        rows = ["\t".join(str(round(random.uniform(0, 10 ** random.randint(1, 4)), 2)) for _ in range(3))
                for _ in range(10)]
        with open(os.path.join(out, "in", name + ".tsv"), "w") as f:
            f.write("\n".join(rows) + "\n")
        gp.write(f"set output 'gp/{name}.png'\nplot for [i=1:3] 'in/{name}.tsv' using i\n")
