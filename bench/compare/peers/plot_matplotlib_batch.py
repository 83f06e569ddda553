#!/usr/bin/python3
"""A catalogue of charts in one Python process: each own point file's polar chart at 3 dB a division,
drawn as plot_matplotlib.py draws it (one pattern a chart), into OUTDIR/<name>.png.
Usage: plot_matplotlib_batch.py OUTDIR FILE..."""
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plot_matplotlib import degrees  # noqa: E402


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for path in sys.argv[2:]:
        figure = plt.figure(figsize=(631 / 96, 407 / 96), dpi=96)
        axes = figure.add_subplot(projection="polar")
        axes.set_theta_zero_location("N")
        axes.set_theta_direction(-1)
        axes.set_ylim(-30, 0)
        axes.set_yticks(range(-30, 1, 3))
        axes.set_xticks([math.radians(t) for t in range(0, 360, 10)])
        axes.set_xticks([math.radians(t) for t in range(5, 360, 10)], minor=True)
        axes.grid(True, which="both", color="c", linewidth=0.5)
        axes.tick_params(labelsize=7)
        angles, decibels = degrees(path)
        axes.plot(angles, decibels, color="b", linewidth=1)
        name = os.path.splitext(os.path.basename(path))[0]
        figure.savefig(os.path.join(out, name + ".png"), dpi=96)
        plt.close(figure)


if __name__ == "__main__":
    main()
