#!/usr/bin/env python3
"""Writes the customers' hair looks: the hair textures (512 x 512 PNG) into content/Textures/Hair and, for every
look of salon_chapters.LOOKS, its expected-result record into content/Results.

Run it after changing a look; never edit its output by hand. Height textures are grey (white = long hair), colour
textures are the hair colour, masks are white where the comparison counts.

Layout: the customers' hair cap projects the scalp from above onto the picture (make_salon_content.py), an ellipse
centred at (31.5, 28) with radii 30 and 26 in units of 1/64 of the side, forehead at the top, the customer's left
(+x in glTF) to the right. The looks are written in those units, whatever the texture size.

A look's target is its starting hair with the look's tool passes applied (salon_chapters.py says what each tool
does), so the salon's tools can always make it. Its masks leave out what the comparison cannot judge fairly:
- a look judges the height all over the scalp, and the colour only where the colour is to change, so that the
  match starts low and rises with the work (and a look that changes only the colour still asks for the length the
  customer came in with, which untouched hair has);
- a band of MARGIN units along every edge between two target values is left out: both sides of the comparison are
  blurred before the pixel test, so texels that close to an edge would score how exactly the player followed the
  edge, to the millimetre, instead of whether the work was done.
"""
import json
import math
import os
import struct
import zlib

from salon_chapters import CUSTOMERS, HAIR_COLOURS, LOOKS, SPRAY_RED, START_LENGTHS, TOOL_LENGTHS

SIZE = 512                # side of every hair texture, texels
GRID = 64.0               # the looks' unit: 1/64 of the side
SAMPLE = 128              # side of the comparison's sample (the results' resizeSampleSize)
MARGIN = 3.0              # units left out of a mask on both sides of an edge between target values
CENTRE, RADII = (31.5, 28.0), (30.0, 26.0)

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = os.path.join(CONTENT, "Textures", "Hair")
RESULTS = os.path.join(CONTENT, "Results")
TEX = "Textures/Hair/"

# The looks' tools can tell these apart: a length or a colour whose pixel-test sum lies closer than this (bytes) to
# the starting hair's would leave the work unjudgeable (the test's threshold is 0.15 x 255).
DISTINCT = 40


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


def write_result(name, skin, start_height, start_colour, height, colour, height_mask, colour_mask, props, tattoos):
    """A look's record: the starting look, the target with its masks (none: not judged), the shaved reference."""
    common = {"resizeSampleSize": SAMPLE}
    record = {"type": "CharacterResult", "fields": {
        "skinColor": skin,
        "bodyMaterial": 0,
        "startingLook": {"heightTexture": start_height, "colorTexture": start_colour, "startingProps": "None"},
        "targetResult": {"similaritySettingsCommon": common, "height": result_texture(height, height_mask),
                         "color": result_texture(colour, colour_mask), "props": props},
        "tattooTargetResult": {"expectedTattoos": ["Tattoos/" + t for t in tattoos]},
        "baldResult": {"similaritySettingsCommon": common, "height": result_texture(TEX + "Bald_Height",
                                                                                    TEX + "Mask_Scalp"),
                       "color": result_texture(start_colour, None), "props": "None"},
    }}
    with open(os.path.join(RESULTS, name + ".json"), "w") as f:
        f.write(json.dumps(record, indent=2) + "\n")


def pixel_sum(rgb):
    return 0.767 * rgb[0] - 0.217 * rgb[1] + 0.45 * rgb[2]


def apply_passes(name, spec):
    """The target's length and colour, functions of (sx, sy, r): the starting hair with the look's passes applied."""
    start_length, start_rgb = START_LENGTHS[spec["height"]], HAIR_COLOURS[spec["colour"]]
    passes = spec["passes"]
    if any(tool == "spray" for tool, _ in passes) and abs(pixel_sum(SPRAY_RED) - pixel_sum(start_rgb)) < DISTINCT:
        raise SystemExit(name + ": the spray's red is too close to the starting colour to be judged")
    for tool, _ in passes:
        if tool in TOOL_LENGTHS and (start_length - TOOL_LENGTHS[tool]) * 255 < DISTINCT:
            raise SystemExit(name + ": the " + tool + " pass leaves the hair too close to its starting length")

    def length(sx, sy, r):
        value = start_length
        for tool, region in passes:
            if tool in TOOL_LENGTHS and region(sx, sy, r):
                value = min(value, TOOL_LENGTHS[tool])
        return value

    def rgb(sx, sy, r):
        value = start_rgb
        for tool, region in passes:
            if tool == "spray" and region(sx, sy, r):
                value = SPRAY_RED
        return value

    cuts = any(tool in TOOL_LENGTHS for tool, _ in passes)
    sprays = [region for tool, region in passes if tool == "spray"]
    return (length if cuts else None), (rgb if sprays else None), \
        (lambda sx, sy, r: any(region(sx, sy, r) for region in sprays))


def write_look(name, spec):
    """A look's textures and record. Without a length pass the target length is the start's, judged all over; without
    a spray pass the colour is not judged."""
    length, colour, colour_judged = apply_passes(name, spec)
    start_height = TEX + "Start_Height_" + spec["height"]
    start_colour = TEX + "Start_Color_" + spec["colour"]
    height, height_mask = start_height, TEX + "Mask_Scalp"
    if length:
        height = TEX + "Target_" + name + "_Height"
        height_texture("Target_" + name + "_Height", length)
        uniform = len({length(*polar(x + 0.5, y + 0.5)) for x in range(64) for y in range(64)
                       if scalp(x + 0.5, y + 0.5)}) == 1
        if not uniform:
            height_mask = TEX + "Mask_" + name + "_Height"
            mask_texture("Mask_" + name + "_Height", lambda sx, sy, r: True, length)
    target_colour, colour_mask = start_colour, None
    if colour:
        target_colour = TEX + "Target_" + name + "_Color"
        colour_texture("Target_" + name + "_Color", colour, outside=HAIR_COLOURS[spec["colour"]])
        colour_mask = TEX + "Mask_" + name + "_Color"
        mask_texture("Mask_" + name + "_Color", colour_judged, colour)
    write_result(name, CUSTOMERS[spec["customer"]]["skin"], start_height, start_colour, height, target_colour,
                 height_mask, colour_mask, spec["props"], spec["tattoos"])


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(RESULTS, exist_ok=True)
    write_png("Mask_Scalp", SIZE, lambda x, y: 255 if scalp(x, y) else 0, grey=True)
    write_png("HairLine_Default", SIZE, lambda x, y: 255 if scalp(x, y) and y > 6 else 0, grey=True)

    # Starting hair.
    for name, length in START_LENGTHS.items():
        height_texture("Start_Height_" + name, lambda sx, sy, r, length=length: length)
    height_texture("Bald_Height", lambda sx, sy, r: 0.0)
    for name, rgb in HAIR_COLOURS.items():
        colour_texture("Start_Color_" + name, lambda sx, sy, r, rgb=rgb: rgb, outside=rgb)

    # Beards: the lower face unrolled (u around the jaw, v from the cheeks down), stubble below the cheeks.
    write_png("Beard_Height_Stubble", SIZE,
              lambda x, y: 200 if y > 14 and not (24 < x < 40 and 26 < y < 40) else 0, grey=True)

    for name, spec in LOOKS.items():
        write_look(name, spec)


if __name__ == "__main__":
    main()
