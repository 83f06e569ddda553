#!/usr/bin/python3
"""A catalogue of charts in one Python process: each own point file's polar chart at 3 dB a division,
drawn as plot_matplotlib.py draws it (one pattern a chart), into OUTDIR/<name>.png.
Usage: plot_matplotlib_batch.py OUTDIR FILE..."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plot_matplotlib import chart  # noqa: E402


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for path in sys.argv[2:]:
        name = os.path.splitext(os.path.basename(path))[0]
        chart(((path, "b"),), os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
