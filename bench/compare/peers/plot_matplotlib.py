#!/usr/bin/python3
"""The display window's polar chart at 3 dB a division, drawn with matplotlib: the same two own point
files, interpolated to whole degrees, in dB down to -30, rings every 3 dB, radials every 5 degrees,
labels every 10 degrees, zero at the top turning clockwise, 631 x 407 pixels.
Usage: plot_matplotlib.py A.hor B.ver OUT.png|OUT.svg|OUT.pdf"""
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def degrees(path):
    """The 361 whole-degree levels of an own point file, in dB against its maximum."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    points = []
    i = 2
    while i + 1 < len(lines) and not (lines[i] == "" and lines[i + 1] == ""):
        points.append((float(lines[i]), float(lines[i + 1])))
        i += 2
    levels = [0.0] * 361
    for (a, v), (b, w) in zip(points, points[1:]):
        angle = a
        while angle <= b and angle <= 360:
            levels[int(angle)] = w if a == b else v + (w - v) * (angle - a) / (b - a)
            angle += 1
    top = max(levels)
    angles = [math.radians(k) for k in range(361)]
    decibels = [max(-30.0, 20 * math.log10(x / top)) if x > 0 else -30.0 for x in levels]
    return angles, decibels


def chart(paths_and_colours, out):
    """The polar chart of the given files, each in its colour, saved as OUT."""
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
    for path, colour in paths_and_colours:
        angles, decibels = degrees(path)
        axes.plot(angles, decibels, color=colour, linewidth=1)
    figure.savefig(out, dpi=96)
    plt.close(figure)


def main():
    a, b, out = sys.argv[1:4]
    chart(((a, "b"), (b, "r")), out)


if __name__ == "__main__":
    main()
