#!/usr/bin/python3
"""Writes the comparison's inputs: N own point files (horizontal cuts, one point per degree, each a
different cardioid-like lobe) into a folder, as the program writes them (CRLF, Windows-1252)."""
import math
import os
import sys


def point_file(seed):
    width = 40 + seed % 90          # half-power width of the main lobe, degrees
    back = 0.02 + (seed % 17) / 200  # back lobe level, E/Emax
    lines = ["Vidavuz1.0", "criahorizontal"]
    for angle in range(0, 361):
        off = math.radians(min(angle, 360 - angle))
        level = max(back, math.cos(off / 2) ** (width / 10))
        lines += [str(angle), f"{level:.4f}"]
    lines += ["", ""]
    lines += [f"Painel {seed}", "horizontal", "98.1 MHz", "vertical", "torre", f"P-{seed}", "gerado",
              "P", "comparação"]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        with open(os.path.join(folder, f"p{i:04d}.hor"), "wb") as f:
            f.write(point_file(i))


if __name__ == "__main__":
    main()
