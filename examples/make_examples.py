#!/usr/bin/env python3
"""Writes the example patterns from antenna models (run from anywhere; the files land beside this
script). Every level comes from the formulas below; nothing is copied from a maker's file.

- painel_setorial.hor: a sector panel for FM broadcast (98.1 MHz), 65 degrees between the -3 dB
  points, a cos^n main lobe over a back level of -25 dB; own point file, a point every 10 degrees.
- arranjo_4_dipolos.ver: the vertical cut of four collinear half-wave dipoles 3/4 wavelength apart,
  fed with a 1 degree electrical down-tilt; own point file, horizon at 90 degrees, every 2 degrees.
- yagi_890MHz.pat: the horizontal cut of a six-element Yagi for 890 MHz, 52 degrees between the
  -3 dB points and 22 dB front-to-back; NSMA WG16.99.050, 73 points from -180 to 180 degrees.
- yagi_890MHz_v.pat: the same Yagi's vertical cut ("V"), 48 degrees between the -3 dB points;
  NSMA WG16.99.050, 361 points from -180 to 180 degrees of elevation.

painel_setorial.hor with arranjo_4_dipolos.ver is a horizontal and vertical pair: together they
convert to an EDX antenna file with elevation cuts.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def general(x):
    """A number as the program writes it: whole numbers without a point, no zero before the point."""
    if x == int(x):
        return str(int(x))
    text = f"{x:.4f}".rstrip("0")
    return text[1:] if text.startswith("0.") else text


def cos_power_lobe(off, half_power_width, floor):
    """A cos^n lobe whose level is 1/sqrt(2) at half the width, never below `floor`."""
    n = math.log(math.sqrt(0.5)) / math.log(math.cos(math.radians(half_power_width / 2)))
    c = math.cos(math.radians(min(abs(off), 90)))
    return max(floor, c ** n) if abs(off) < 90 else floor


def own_file(kind, points, identity):
    lines = ["Vidavuz1.0", kind]
    for angle, level in points:
        lines += [general(angle), general(round(level, 4))]
    lines += ["", ""] + identity
    return "\r\n".join(lines) + "\r\n"


def sector_panel():
    points = []
    for angle in range(0, 361, 10):
        off = min(angle, 360 - angle)
        points.append((angle, cos_power_lobe(off, 65, 10 ** (-25 / 20))))
    identity = ["Painel setorial 65 graus", "horizontal", "98.1 MHz", "vertical", "torre 30 m", "PS-65-001",
                "2 paineis em fase", "PS-65", "exemplo do Zorodod"]
    return own_file("criahorizontal", points, identity)


def dipole_array():
    """Four collinear half-wave dipoles, spacing 3/4 wavelength, progressive phase for 1 degree of
    down-tilt. Program angle 90 is the horizon, 0 the zenith; each element's own factor is
    cos(pi/2 cos t)/sin t, t measured from the array axis (the zenith)."""
    spacing, count, tilt = 0.75, 4, math.radians(1)
    phase = -2 * math.pi * spacing * math.sin(tilt)
    raw = []
    for angle in range(0, 361, 2):
        t = math.radians(angle)  # from the zenith, through the horizon at 90, down to the nadir at 180
        s = math.sin(t)
        element = abs(math.cos(math.pi / 2 * math.cos(t)) / s) if abs(s) > 1e-9 else 0.0
        psi = 2 * math.pi * spacing * math.cos(t) - phase  # 0 at 1 degree below the horizon
        total = sum(complex(math.cos(k * psi), math.sin(k * psi)) for k in range(count))
        raw.append((angle, element * abs(total)))
    top = max(level for _, level in raw)
    points = [(angle, max(0.003, level / top)) for angle, level in raw]
    identity = ["Arranjo de 4 elementos", "vertical", "98.1 MHz", "vertical", "tilt eletrico 1 grau", "ARR-4-002",
                "4 dipolos", "ARR-4", "horizonte em 90 graus"]
    return own_file("criavertical", points, identity)


def nsma_file(cut, polarisation, width, points):
    header = [
        ("REVNUM", "NSMA WG16.99.050"), ("REVDAT", "19990520"), ("ANTMAN", "Antenas Exemplo Ltda"),
        ("MODNUM", "YG-0890-15"), ("PATNUM", "1" if cut == "H" else "2"), ("DESCR1", "Yagi de 6 elementos"),
        ("DESCR2", "Diagrama de exemplo"), ("DTDATA", "20070701"), ("LOWFRQ", "880"), ("HGHFRQ", "900"),
        ("GUNITS", "DBD/DBR"), ("LWGAIN", "9.5"), ("MDGAIN", "10"), ("HGGAIN", "10.5"), ("AZWIDT", "52"),
        ("ELWIDT", "48"), ("CONTYP", "N"), ("ATVSWR", "1.5"), ("FRTOBA", "22"), ("ELTILT", "0"),
        ("NOFREQ", "1"), ("PATFRE", "890"), ("NUMCUT", "1"), ("PATCUT", cut), ("POLARI", polarisation),
        ("NUPOIN", str(len(points))), ("FSTLST", f"{points[0][0]},{points[-1][0]}"),
    ]
    lines = [f"{key}:,{value}" for key, value in header]
    lines += [f"{angle},{level:.2f}," for angle, level in points]
    lines.append("ENDFIL:,EOF")
    return "\r\n".join(lines) + "\r\n"


def yagi(step, width):
    """Attenuation in dB from -180 to 180: a cos^n main lobe, a -22 dB back lobe."""
    points = []
    for i in range(int(360 / step) + 1):
        angle = -180 + i * step
        level = cos_power_lobe(angle, width, 10 ** (-22 / 20))
        points.append((angle, 20 * math.log10(level)))
    return points


def main():
    files = {
        "painel_setorial.hor": sector_panel(),
        "arranjo_4_dipolos.ver": dipole_array(),
        "yagi_890MHz.pat": nsma_file("H", "H/H", 52, yagi(5, 52)),
        "yagi_890MHz_v.pat": nsma_file("V", "H/H", 48, yagi(1, 48)),
    }
    for name, text in files.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(text.encode("cp1252"))


if __name__ == "__main__":
    main()
