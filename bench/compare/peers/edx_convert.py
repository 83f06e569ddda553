#!/usr/bin/python3
"""The same conversion as `zorodod edx --out-dir DIR --gain G --description D FILE...`, written as an
engineer would in plain Python: read each own point file, interpolate to whole degrees, normalise
to the maximum, write DIR/<name>.pat through a temporary file and a rename, and sync the folder once
at the end. Its outputs are compared byte for byte with the program's before anything is timed."""
import argparse
import decimal
import os
import sys


def general(x):
    """A number as the program prints it: a space for the sign of a positive one, whole numbers
    without a point, others in their shortest form."""
    text = str(int(x)) if x == int(x) else repr(x)
    return text if x < 0 else " " + text


def mask3(x):
    """'0.000': the shortest decimal form rounded half up to three places."""
    return str(decimal.Decimal(repr(x)).quantize(decimal.Decimal("0.001"), decimal.ROUND_HALF_UP))


def samples(lines):
    """The 361 whole-degree levels of an own point file (angle, level pairs up to an empty pair)."""
    points = []
    i = 2
    while i + 1 < len(lines) and not (lines[i] == "" and lines[i + 1] == ""):
        points.append((float(lines[i]), float(lines[i + 1])))
        i += 2
    levels = [0.0] * 362
    for (a, v), (b, w) in zip(points, points[1:]):
        angle = a
        while angle <= b:
            levels[int(angle)] = w if a == b else v + (w - v) * (angle - a) / (b - a)
            angle += 1
    return levels[:361]


def convert(path, description, gain):
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    levels = samples(lines)
    top = max(levels)
    out = [f"'{description}' {gain} {general(1)}"]
    out += [f"{general(k)} {mask3(level / top)}" for k, level in enumerate(levels)]
    out += [general(999), general(0) + " " + general(0)]
    return ("\r\n".join(out) + "\r\n").encode("cp1252")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--description", required=True)
    parser.add_argument("--gain", required=True)
    parser.add_argument("--force", action="store_true")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    for path in args.files:
        name = os.path.splitext(os.path.basename(path))[0] + ".pat"
        target = os.path.join(args.out_dir, name)
        if os.path.exists(target) and not args.force:
            sys.exit(f"{target} exists (use --force)")
        temporary = os.path.join(args.out_dir, "." + name + ".tmp")
        with open(temporary, "wb") as f:
            f.write(convert(path, args.description, args.gain))
        os.replace(temporary, target)
    descriptor = os.open(args.out_dir, os.O_RDONLY)
    os.fsync(descriptor)
    os.close(descriptor)


if __name__ == "__main__":
    main()
