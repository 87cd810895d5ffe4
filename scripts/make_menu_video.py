#!/usr/bin/env python3
"""Writes the lobby's menu video into content/Video: a short loop of PNG frames (content/Video/Menu/NNN.png) and
its description content/Video/MenuVideo.json (frame rate and frames), which the engine's video player plays.

The engine decodes no compressed video, so the clip is an image sequence; an artist's clip can replace it frame by
frame. Rerun it after changing anything here; never edit its output by hand.
"""
import json
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 160, 90
FRAMES = 24
FRAME_RATE = 12
ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "Video")


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def frame_pixel(t):
    """Soft diagonal stripes in the salon's plum and rose drifting to the right, with a slow glow in the middle;
    t runs from 0 to 1 over the loop, so the last frame leads back into the first."""
    phase = 2 * math.pi * t

    def pixel(x, y):
        stripe = 0.5 + 0.5 * math.sin((x + y) * 2 * math.pi / 40.0 - phase)
        dx, dy = (x - WIDTH / 2) / WIDTH, (y - HEIGHT / 2) / HEIGHT
        glow = max(0.0, 1.0 - 4.0 * (dx * dx + dy * dy)) * (0.6 + 0.4 * math.sin(phase))
        r = 40 + 60 * stripe + 90 * glow
        g = 24 + 20 * stripe + 50 * glow
        b = 60 + 50 * stripe + 70 * glow
        return [max(0, min(255, int(round(v)))) for v in (r, g, b)]

    return pixel


def main():
    folder = os.path.join(ROOT, "Menu")
    os.makedirs(folder, exist_ok=True)
    names = []
    for i in range(FRAMES):
        name = "%03d.png" % i
        with open(os.path.join(folder, name), "wb") as f:
            f.write(png(WIDTH, HEIGHT, frame_pixel(i / FRAMES)))
        names.append("Video/Menu/" + name)
    with open(os.path.join(ROOT, "MenuVideo.json"), "w", encoding="utf-8") as f:
        json.dump({"frameRate": FRAME_RATE, "frames": names}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
