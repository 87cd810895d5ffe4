#!/usr/bin/env python3
"""Writes the small hair textures of the Barbershop content (64 x 64 PNG) into content/Textures/Hair.

Run once after changing a look; the PNGs are committed. Height textures are grey (white = long hair), colour
textures are the hair colour, masks are white where the comparison counts.
"""
import math
import os
import struct
import zlib

SIZE = 64
OUT = os.path.join(os.path.dirname(__file__), "..", "content", "Textures", "Hair")


def write_png(name, pixel):
    rows = b""
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            row += bytes(pixel(x, y))
        rows += bytes(row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


def scalp(x, y):
    """True inside the scalp area of the texture layout: the upper two thirds, rounded."""
    dx, dy = (x - 31.5) / 30.0, (y - 28.0) / 26.0
    return dx * dx + dy * dy <= 1.0


def grey(v):
    v = max(0, min(255, int(round(v))))
    return (v, v, v, 255)


def height(fn):
    return lambda x, y: grey(fn(x, y) * 255) if scalp(x, y) else grey(0)


def colour(fn, base=(0, 0, 0)):
    return lambda x, y: (*fn(x, y), 255) if scalp(x, y) else (*base, 255)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png("Mask_Scalp", lambda x, y: (255, 255, 255, 255) if scalp(x, y) else (0, 0, 0, 255))
    write_png("HairLine_Default", lambda x, y: grey(255 if scalp(x, y) and y > 6 else 0))

    # Starting hair.
    write_png("Start_Height_Long", height(lambda x, y: 0.9))
    write_png("Start_Height_Medium", height(lambda x, y: 0.6))
    write_png("Start_Color_Brown", colour(lambda x, y: (92, 60, 34)))
    write_png("Start_Color_Black", colour(lambda x, y: (28, 24, 22)))
    write_png("Start_Color_Blonde", colour(lambda x, y: (214, 180, 110)))

    # Beards: the lower face unrolled (u around the jaw, v from the cheeks down), stubble below the cheeks.
    write_png("Beard_Height_Stubble", lambda x, y: grey(200 if y > 14 and not (24 < x < 40 and 26 < y < 40) else 0))

    # Targets, one height and one colour texture per look.
    write_png("Target_Buzzcut_Height", height(lambda x, y: 0.1))
    write_png("Target_Buzzcut_Color", colour(lambda x, y: (92, 60, 34)))
    write_png("Target_Undercut_Height", height(lambda x, y: 0.7 if y < 20 else 0.1))
    write_png("Target_Undercut_Color", colour(lambda x, y: (28, 24, 22)))
    write_png("Target_Mohawk_Height", height(lambda x, y: 0.9 if abs(x - 31.5) < 7 else 0.0))
    write_png("Target_Mohawk_Color", colour(lambda x, y: (200, 30, 40) if abs(x - 31.5) < 7 else (28, 24, 22)))
    write_png("Target_SidePart_Height", height(lambda x, y: 0.5 if x > 22 else 0.35))
    write_png("Target_SidePart_Color", colour(lambda x, y: (214, 180, 110)))
    write_png("Target_PinkTips_Height", height(lambda x, y: 0.55))
    write_png("Target_PinkTips_Color", colour(lambda x, y: (255, 120, 190) if y < 16 else (214, 180, 110)))
    write_png("Target_BlueFade_Height", height(lambda x, y: 0.15 + 0.4 * max(0.0, (40 - y) / 40.0)))
    write_png("Target_BlueFade_Color",
              colour(lambda x, y: (int(40 + 20 * math.sin(x / 9.0)), 80, 200) if y < 30 else (28, 24, 22)))


if __name__ == "__main__":
    main()
