#!/usr/bin/env python3
"""Writes the Barbershop's hair looks: the hair textures (512 x 512 PNG) into content/Textures/Hair and, for every
look, its expected-result record into content/Results.

Run it after changing a look; never edit its output by hand. Height textures are grey (white = long hair), colour
textures are the hair colour, masks are white where the comparison counts.

Layout: the customers' hair cap projects the scalp from above onto the picture (make_salon_content.py), an ellipse
centred at (31.5, 28) with radii 30 and 26 in units of 1/64 of the side, forehead at the top, the customer's left
(+x in glTF) to the right. The looks below are written in those units, whatever the texture size.

What the tools make (scripts/make_salon_content.py, the tray's tools): the trimmer cuts to 0.2 of the full length,
the scissors to 0.5, the spray can paints SPRAY_RED. A look asks only for what these tools can make, and its masks
leave out what the comparison cannot judge fairly:
- a look judges the height only where its target differs from what the customer comes in with, or the colour only
  where the colour is to change, so that the match starts low and rises with the work;
- a band of MARGIN units along every edge between two target values is left out: both sides of the comparison are
  blurred before the pixel test, so texels that close to an edge would score how exactly the player followed the
  edge, to the millimetre, instead of whether the work was done.
The pixel test weighs a colour by 0.767 R - 0.217 G + 0.45 B (the sum of its Y, U and V): colours that give the same
sum count as equal, so the spray's red and the starting colours are chosen to lie well apart on it.
"""
import json
import math
import os
import struct
import zlib

SIZE = 512                # side of every hair texture, texels
GRID = 64.0               # the looks' unit: 1/64 of the side
SAMPLE = 128              # side of the comparison's sample (the results' resizeSampleSize)
MARGIN = 3.0              # units left out of a mask on both sides of an edge between target values
CENTRE, RADII = (31.5, 28.0), (30.0, 26.0)

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = os.path.join(CONTENT, "Textures", "Hair")
RESULTS = os.path.join(CONTENT, "Results")
TEX = "Textures/Hair/"

# Lengths, as a fraction of the full hair length.
TRIMMED = 0.2  # the trimmer's cut
CUT = 0.5      # the scissors' cut
MEDIUM = 0.6
LONG = 0.9

BROWN = (92, 60, 34)
BLACK = (28, 24, 22)
BLONDE = (214, 180, 110)
SPRAY_RED = (158, 15, 26)  # the spray can's paint, (0.62, 0.06, 0.1)
SKIN = {"r": 0.84313726, "g": 0.58431375, "b": 0.49411765, "a": 1}


def polar(x, y):
    """(sx, sy, r) of a point in look units: offsets from the crown as fractions of the radii, and their length."""
    sx, sy = (x - CENTRE[0]) / RADII[0], (y - CENTRE[1]) / RADII[1]
    return sx, sy, math.hypot(sx, sy)


def scalp(x, y):
    return polar(x, y)[2] <= 1.0


def write_png(name, size, pixel, grey=False):
    """pixel(x, y) in look units gives a grey value or an RGB triple; rows top first, as the file stores them."""
    rows = bytearray()
    scale = GRID / size
    for j in range(size):
        rows.append(0)
        y = (j + 0.5) * scale - 0.5
        for i in range(size):
            v = pixel((i + 0.5) * scale - 0.5, y)
            rows.extend((v,) if grey else v)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 0 if grey else 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png + chunk(b"IEND", b""))


def byte(v):
    return max(0, min(255, int(round(v * 255))))


def height_texture(name, length):
    """length(sx, sy, r) inside the scalp; bald outside it."""
    def pixel(x, y):
        sx, sy, r = polar(x, y)
        return byte(length(sx, sy, r)) if r <= 1.0 else 0
    write_png(name, SIZE, pixel, grey=True)


def colour_texture(name, colour, outside=(0, 0, 0)):
    def pixel(x, y):
        sx, sy, r = polar(x, y)
        return colour(sx, sy, r) if r <= 1.0 else outside
    write_png(name, SIZE, pixel)


def mask_texture(name, judged, value):
    """White where judged(sx, sy, r) holds inside the scalp, except within MARGIN units of a change of value(...)."""
    # Worked out on the comparison's own sample grid, then drawn at full size.
    step = GRID / SAMPLE
    reach = int(math.ceil(MARGIN / step))
    offsets = [(di, dj) for dj in range(-reach, reach + 1) for di in range(-reach, reach + 1)
               if di * di + dj * dj <= reach * reach]
    values = [[value(*polar((i + 0.5) * step - 0.5, (j + 0.5) * step - 0.5)) for i in range(SAMPLE)]
              for j in range(SAMPLE)]
    keep = [[False] * SAMPLE for _ in range(SAMPLE)]
    for j in range(SAMPLE):
        for i in range(SAMPLE):
            sx, sy, r = polar((i + 0.5) * step - 0.5, (j + 0.5) * step - 0.5)
            if r > 1.0 or not judged(sx, sy, r):
                continue
            v = values[j][i]
            keep[j][i] = all(values[min(SAMPLE - 1, max(0, j + dj))][min(SAMPLE - 1, max(0, i + di))] == v
                             for di, dj in offsets)

    def pixel(x, y):
        i = min(SAMPLE - 1, max(0, int((x + 0.5) / step)))
        j = min(SAMPLE - 1, max(0, int((y + 0.5) / step)))
        return 255 if keep[j][i] else 0
    write_png(name, SIZE, pixel, grey=True)


def result_texture(texture, mask, two=0.85, three=0.95):
    settings = {"treshold": 0.05, "blurRadius": 4, "comparisonType": "YUV"}
    if mask:
        settings = {"maskTexture": mask, **settings}
    return {"texture": texture, "settings": settings, "twoStarTreshold": two, "threeStarTreshold": three}


def write_result(name, start_height, start_colour, height, colour, height_mask, colour_mask, props="None"):
    """A look's record: the starting look, the target with its masks (none: not judged), the shaved reference."""
    common = {"resizeSampleSize": SAMPLE}
    record = {"type": "CharacterResult", "fields": {
        "skinColor": SKIN,
        "bodyMaterial": 0,
        "startingLook": {"heightTexture": start_height, "colorTexture": start_colour, "startingProps": "None"},
        "targetResult": {"similaritySettingsCommon": common, "height": result_texture(height, height_mask),
                         "color": result_texture(colour, colour_mask), "props": props},
        "tattooTargetResult": {"expectedTattoos": []},
        "baldResult": {"similaritySettingsCommon": common, "height": result_texture(TEX + "Bald_Height",
                                                                                    TEX + "Mask_Scalp"),
                       "color": result_texture(start_colour, None), "props": "None"},
    }}
    with open(os.path.join(RESULTS, name + ".json"), "w") as f:
        f.write(json.dumps(record, indent=2) + "\n")


def look(name, start_height, start_colour, length=None, colour=None, colour_judged=None, props="None",
         start_length=MEDIUM):
    """A look from its target length and colour (functions of (sx, sy, r); None: the start's, not judged)."""
    height_mask = colour_mask = None
    height = start_height
    if length:
        height = TEX + "Target_" + name + "_Height"
        height_texture("Target_" + name + "_Height", length)
        uniform = len({length(*polar(x + 0.5, y + 0.5)) for x in range(64) for y in range(64)
                       if scalp(x + 0.5, y + 0.5)}) == 1
        if uniform:
            height_mask = TEX + "Mask_Scalp"
        else:
            height_mask = TEX + "Mask_" + name + "_Height"
            mask_texture("Mask_" + name + "_Height", lambda sx, sy, r: True, length)
    target_colour = start_colour
    if colour:
        target_colour = TEX + "Target_" + name + "_Color"
        colour_texture("Target_" + name + "_Color", colour)
        colour_mask = TEX + "Mask_" + name + "_Color"
        mask_texture("Mask_" + name + "_Color", colour_judged, colour)
    write_result(name, start_height, start_colour, height, target_colour, height_mask, colour_mask, props)


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(RESULTS, exist_ok=True)
    write_png("Mask_Scalp", SIZE, lambda x, y: 255 if scalp(x, y) else 0, grey=True)
    write_png("HairLine_Default", SIZE, lambda x, y: 255 if scalp(x, y) and y > 6 else 0, grey=True)

    # Starting hair.
    height_texture("Start_Height_Long", lambda sx, sy, r: LONG)
    height_texture("Start_Height_Medium", lambda sx, sy, r: MEDIUM)
    height_texture("Bald_Height", lambda sx, sy, r: 0.0)
    for name, rgb in (("Brown", BROWN), ("Black", BLACK), ("Blonde", BLONDE)):
        colour_texture("Start_Color_" + name, lambda sx, sy, r, rgb=rgb: rgb, outside=rgb)

    # Beards: the lower face unrolled (u around the jaw, v from the cheeks down), stubble below the cheeks.
    write_png("Beard_Height_Stubble", SIZE,
              lambda x, y: 200 if y > 14 and not (24 < x < 40 and 26 < y < 40) else 0, grey=True)

    long_, medium = TEX + "Start_Height_Long", TEX + "Start_Height_Medium"
    brown, black, blonde = TEX + "Start_Color_Brown", TEX + "Start_Color_Black", TEX + "Start_Color_Blonde"
    # Trimmed all over.
    look("Buzzcut", medium, brown, length=lambda sx, sy, r: TRIMMED)
    # Cut with the scissors, the long hair swept to the customer's left above the part.
    look("SidePart", long_, blonde, length=lambda sx, sy, r: LONG if sx > 0.35 and sy < 0.1 else CUT,
         props="Glasses_3")
    # A long strip from the forehead to the nape, sprayed red; the sides trimmed.
    strip = lambda sx, sy, r: abs(sx) < 0.25
    look("Mohawk", long_, black, length=lambda sx, sy, r: LONG if strip(sx, sy, r) else TRIMMED,
         colour=lambda sx, sy, r: SPRAY_RED if strip(sx, sy, r) else BLACK, colour_judged=strip, props="Earring_2")
    # Long on top, trimmed below.
    look("Undercut", long_, black, length=lambda sx, sy, r: LONG if r < 0.55 else TRIMMED)
    # Red ends all round the hairline; the length stays.
    tips = lambda sx, sy, r: r > 0.7
    look("RedTips", medium, blonde, colour=lambda sx, sy, r: SPRAY_RED if tips(sx, sy, r) else BLONDE,
         colour_judged=tips)
    # Long on top, scissor-cut round it, trimmed at the hairline.
    look("Fade", long_, black, length=lambda sx, sy, r: LONG if r < 0.45 else CUT if r < 0.75 else TRIMMED)


if __name__ == "__main__":
    main()
