#!/usr/bin/env python3
"""Writes the salon and its customers (salon_chapters.CUSTOMERS) into content/: glTF 2.0 models, materials, the main
scene and the customer templates, which the customer assets of make_chapters.py name.

Rerun it after changing anything here; never edit its output by hand (an artist's glTF file can replace a generated
one: the scene and the templates only name meshes, "Meshes/Salon:ChairSeat").

Coordinates are glTF's: metres, right-handed, +Y up, +Z to the front of a model. Customers face +Z; their hair is a
cap over the scalp whose texture coordinates project the scalp from above onto the layout of make_hair_textures.py
(the ellipse centred at (31.5, 28) with radii 30 and 26 in 1/64 of the side, forehead at the top of the picture).
"""
import base64
import json
import math
import os
import struct
import sys

from phone_rig import add_phone_tools, phone_rig_objects
from phone_ui import merge_localization, phone_ui_objects, write_tool_icons
from tattoo_content import write_tattoo_content
from headset_content import write_headset_content
from salon_chapters import CUSTOMERS

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


# ---------------------------------------------------------------------------------------------------------------
# Mesh building: a part is (positions, normals, uvs, triangles) with counter-clockwise front faces (glTF).


class Part:
    def __init__(self):
        self.p, self.n, self.t, self.i = [], [], [], []

    def vertex(self, p, n, t):
        self.p.append(tuple(p))
        self.n.append(norm(n))
        self.t.append(tuple(t))
        return len(self.p) - 1

    def tri(self, a, b, c):
        self.i += [a, b, c]

    def add(self, other):
        base = len(self.p)
        self.p += other.p
        self.n += other.n
        self.t += other.t
        self.i += [base + k for k in other.i]
        return self


def norm(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v) if length > 1e-9 else (0.0, 1.0, 0.0)


def box(size, centre=(0, 0, 0), uv_scale=1.0):
    """An axis-aligned box, outward faces."""
    part = Part()
    hx, hy, hz = (s / 2 for s in size)
    cx, cy, cz = centre
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)), ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
             ((0, -1, 0), (1, 0, 0), (0, 0, 1)), ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    for n, r, u in faces:
        corners = []
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [n[k] * (hx, hy, hz)[k] + r[k] * a * (hx, hy, hz)[k] + u[k] * b * (hx, hy, hz)[k] for k in range(3)]
            corners.append(part.vertex((p[0] + cx, p[1] + cy, p[2] + cz), n, ((a + 1) / 2 * uv_scale, (1 - b) / 2 * uv_scale)))
        part.tri(corners[0], corners[1], corners[2])
        part.tri(corners[0], corners[2], corners[3])
    return part


def quad(width, height, centre, normal_axis="z", uv_scale=(1.0, 1.0), flip=False):
    """A rectangle facing +normal_axis (or - when flip)."""
    part = Part()
    cx, cy, cz = centre
    s = -1 if flip else 1
    for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        x, y = a * width / 2, b * height / 2
        if normal_axis == "z":
            p, n = (cx + x * s, cy + y, cz), (0, 0, s)
        elif normal_axis == "x":
            p, n = (cx, cy + y, cz - x * s), (s, 0, 0)
        else:
            p, n = (cx + x, cy, cz - y * s), (0, s, 0)
        part.vertex(p, n, ((a + 1) / 2 * uv_scale[0], (1 - b) / 2 * uv_scale[1]))
    part.tri(0, 1, 2)
    part.tri(0, 2, 3)
    return part


def cylinder(radius_bottom, radius_top, y0, y1, segments=24, centre=(0, 0), caps=True):
    part = Part()
    cx, cz = centre
    slope = (radius_bottom - radius_top) / max(1e-6, (y1 - y0))
    ring = []
    for k in range(segments + 1):
        a = 2 * math.pi * k / segments
        s, c = math.sin(a), math.cos(a)
        n = (s, slope, c)
        b = part.vertex((cx + s * radius_bottom, y0, cz + c * radius_bottom), n, (k / segments, 1))
        t = part.vertex((cx + s * radius_top, y1, cz + c * radius_top), n, (k / segments, 0))
        ring.append((b, t))
    for k in range(segments):
        (b0, t0), (b1, t1) = ring[k], ring[k + 1]
        part.tri(b0, b1, t1)
        part.tri(b0, t1, t0)
    if caps:
        for y, r, up in ((y1, radius_top, 1), (y0, radius_bottom, -1)):
            centre_index = part.vertex((cx, y, cz), (0, up, 0), (0.5, 0.5))
            rim = [part.vertex((cx + math.sin(2 * math.pi * k / segments) * r, y, cz + math.cos(2 * math.pi * k / segments) * r),
                               (0, up, 0), (0.5 + 0.5 * math.sin(2 * math.pi * k / segments), 0.5 + 0.5 * math.cos(2 * math.pi * k / segments)))
                   for k in range(segments + 1)]
            for k in range(segments):
                if up > 0:
                    part.tri(centre_index, rim[k], rim[k + 1])
                else:
                    part.tri(centre_index, rim[k + 1], rim[k])
    return part


def ellipsoid(radii, centre=(0, 0, 0), rings=24, segments=32, shape=None, inward=False):
    """A latitude-longitude ellipsoid; uv = (longitude, latitude). shape(dir) scales the radius per direction."""
    part = Part()
    rx, ry, rz = radii
    cx, cy, cz = centre
    grid = []
    for j in range(rings + 1):
        theta = math.pi * j / rings
        row = []
        for k in range(segments + 1):
            phi = 2 * math.pi * k / segments
            d = (math.sin(theta) * math.sin(phi), math.cos(theta), math.sin(theta) * math.cos(phi))
            f = shape(d) if shape else 1.0
            p = (cx + d[0] * rx * f, cy + d[1] * ry * f, cz + d[2] * rz * f)
            n = (d[0] / rx, d[1] / ry, d[2] / rz)
            if inward:
                n = tuple(-c for c in n)
            row.append(part.vertex(p, n, (k / segments, j / rings)))
        grid.append(row)
    for j in range(rings):
        for k in range(segments):
            a, b, c, d = grid[j][k], grid[j][k + 1], grid[j + 1][k + 1], grid[j + 1][k]
            if inward:
                part.tri(a, b, c)
                part.tri(a, c, d)
            else:
                part.tri(a, c, b)
                part.tri(a, d, c)
    return part


# ---------------------------------------------------------------------------------------------------------------
# glTF writing: one file per model, the buffer embedded as a data URI so the file stands alone.


def write_gltf(path, meshes):
    """meshes: list of (name, [part, ...]); every part becomes one primitive (sub-mesh)."""
    blob = bytearray()
    views, accessors, gltf_meshes = [], [], []

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    def add_accessor(view, component, count, kind, lo=None, hi=None):
        accessor = {"bufferView": view, "componentType": component, "count": count, "type": kind}
        if lo is not None:
            accessor["min"], accessor["max"] = lo, hi
        accessors.append(accessor)
        return len(accessors) - 1

    for name, parts in meshes:
        primitives = []
        for part in parts:
            count = len(part.p)
            pos = add_view(b"".join(struct.pack("<3f", *p) for p in part.p), 34962)
            lo = [min(p[k] for p in part.p) for k in range(3)]
            hi = [max(p[k] for p in part.p) for k in range(3)]
            nrm = add_view(b"".join(struct.pack("<3f", *n) for n in part.n), 34962)
            tex = add_view(b"".join(struct.pack("<2f", *t) for t in part.t), 34962)
            big = count > 65535
            idx = add_view(b"".join(struct.pack("<I" if big else "<H", k) for k in part.i), 34963)
            primitives.append({
                "attributes": {"POSITION": add_accessor(pos, 5126, count, "VEC3", lo, hi),
                               "NORMAL": add_accessor(nrm, 5126, count, "VEC3"),
                               "TEXCOORD_0": add_accessor(tex, 5126, count, "VEC2")},
                "indices": add_accessor(idx, 5125 if big else 5123, len(part.i), "SCALAR"),
                "mode": 4})
        gltf_meshes.append({"name": name, "primitives": primitives})
    document = {
        "asset": {"version": "2.0", "generator": "scripts/make_salon_content.py"},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(gltf_meshes)))}],
        "nodes": [{"name": m["name"], "mesh": k} for k, m in enumerate(gltf_meshes)],
        "meshes": gltf_meshes,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
    }
    write_text(path, json.dumps(document, separators=(",", ":")))


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text if text.endswith("\n") else text + "\n")


def write_json(path, value):
    write_text(path, json.dumps(value, indent=1))


# ---------------------------------------------------------------------------------------------------------------
# Materials


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def material(name, shader="Standard", color=None, floats=None, textures=None, render_queue=None, colors=None):
    value = {"shader": shader}
    if color is not None or colors:
        value["colors"] = dict({"_Color": color} if color is not None else {}, **(colors or {}))
    if floats:
        value["floats"] = floats
    if textures:
        value["textures"] = textures
    if render_queue is not None:
        value["renderQueue"] = render_queue
    write_json(os.path.join(ROOT, "Materials", name + ".json"), value)
    return "Materials/" + name


def sky_material(name, sky, horizon, ground, exponent):
    """A gradient sky for an environment: the sky colour overhead fading into the horizon's, the ground's below."""
    return material(name, shader="Skybox/Gradient", colors={"_SkyColor": sky, "_HorizonColor": horizon,
                                                            "_GroundColor": ground}, floats={"_Exponent": exponent})


# ---------------------------------------------------------------------------------------------------------------
# The salon


def salon_meshes():
    floor = quad(8, 8, (0, 0, 0), "y", (8, 8))
    walls = Part().add(quad(8, 3.2, (0, 1.6, -3.0), "z")).add(quad(8, 3.2, (-3.5, 1.6, 0), "x")).add(
        quad(8, 3.2, (3.5, 1.6, 0), "x", flip=True))
    skirting = Part().add(box((8, 0.12, 0.04), (0, 0.06, -2.98))).add(box((0.04, 0.12, 8), (-3.48, 0.06, 0)))
    chair_base = Part().add(cylinder(0.32, 0.3, 0.0, 0.05)).add(cylinder(0.05, 0.05, 0.05, 0.42))
    chair_seat = Part().add(box((0.56, 0.14, 0.52), (0, 0.5, 0))).add(box((0.07, 0.06, 0.5), (-0.31, 0.7, 0.02))).add(
        box((0.07, 0.06, 0.5), (0.31, 0.7, 0.02))).add(box((0.04, 0.2, 0.04), (-0.31, 0.6, 0.2))).add(
        box((0.04, 0.2, 0.04), (0.31, 0.6, 0.2)))
    chair_back = Part().add(box((0.54, 0.62, 0.1), (0, 0.9, -0.27))).add(box((0.24, 0.12, 0.08), (0, 1.32, -0.25)))
    chair_foot = box((0.4, 0.04, 0.16), (0, 0.18, 0.38))
    mirror_frame = box((0.95, 1.3, 0.06), (-1.9, 1.5, -2.97))
    mirror_glass = quad(0.84, 1.18, (-1.9, 1.5, -2.935), "z")
    counter = box((1.6, 0.85, 0.5), (-1.9, 0.425, -2.75))
    shelves = Part()
    for y in (1.05, 1.45, 1.85):
        shelves.add(box((2.4, 0.04, 0.3), (0.6, y, -2.84)))
    shelves.add(box((0.04, 1.0, 0.3), (-0.6, 1.45, -2.84))).add(box((0.04, 1.0, 0.3), (1.8, 1.45, -2.84)))
    bottles = Part()
    for k, x in enumerate((-0.35, -0.15, 0.1, 0.35, 0.7, 0.95, 1.25, 1.5)):
        y = (1.07, 1.47, 1.87)[k % 3]
        h = 0.14 + 0.05 * (k % 2)
        bottles.add(cylinder(0.045, 0.04, y, y + h, 12, (x, -2.82)))
        bottles.add(cylinder(0.016, 0.016, y + h, y + h + 0.04, 8, (x, -2.82)))
    lamp = Part().add(cylinder(0.02, 0.02, 2.6, 3.2, 8)).add(cylinder(0.22, 0.08, 2.45, 2.6, 20))
    rug = quad(2.4, 2.4, (0, 0.005, 0.3), "y")
    frame = Part().add(box((0.7, 0.9, 0.04), (2.2, 1.7, -2.97)))
    picture = quad(0.6, 0.8, (2.2, 1.7, -2.945), "z")
    plant = Part().add(cylinder(0.16, 0.2, 0.0, 0.35, 16, (2.9, -2.5))).add(
        ellipsoid((0.3, 0.45, 0.3), (2.9, 0.8, -2.5), 10, 14))
    brick = quad(8, 3.2, (0, 1.6, -2.99), "z", (6, 3))
    petal = sphere_petal()
    exhaust = Part().add(box((0.3, 0.42, 0.26), (0, 0.21, 0))).add(cylinder(0.035, 0.035, 0.42, 0.7, 12)).add(
        box((0.2, 0.03, 0.03), (0, 0.3, 0.14)))
    exhaust_flap = cylinder(0.05, 0.05, 0.0, 0.012, 14)
    clipboard = Part().add(box((0.24, 0.32, 0.012)))
    clipboard_paper = quad(0.21, 0.27, (0, -0.012, 0.0075), "z")
    clip = box((0.08, 0.03, 0.02), (0, 0.15, 0.012))
    tools = Part().add(box((0.05, 0.16, 0.03), (0.0, 1.155, -2.82))).add(box((0.04, 0.12, 0.02), (0.45, 1.555, -2.82)))
    return [("Floor", [floor]), ("Walls", [walls]), ("Skirting", [skirting]), ("ChairBase", [chair_base]),
            ("ChairSeat", [chair_seat]), ("ChairBack", [chair_back]), ("ChairFoot", [chair_foot]),
            ("MirrorFrame", [mirror_frame]), ("MirrorGlass", [mirror_glass]), ("Counter", [counter]),
            ("Shelves", [shelves]), ("Bottles", [bottles]), ("Lamp", [lamp]), ("Rug", [rug]),
            ("PictureFrame", [frame]), ("Picture", [picture]), ("Plant", [plant]), ("BrickWall", [brick]),
            ("BackgroundSpherePetal", [petal]), ("Exhaust", [exhaust]),
            ("ExhaustFlap", [exhaust_flap]), ("Clipboard", [clipboard]), ("ClipboardPaper", [clipboard_paper]),
            ("ClipboardClip", [clip]), ("Tools", [tools])]


# ---------------------------------------------------------------------------------------------------------------
# Customers: a bust (head with face, neck and shoulders, eyes) with a scalp hair cap, a beard band and a body.

HAIR_SIZE = 64.0  # the hair layout's unit: 1/64 of the texture side
HAIR_TEXELS = 512  # side of the hair's paint textures, as make_hair_textures.py writes the looks
SCALP_CENTRE, SCALP_RADII = (31.5, 28.0), (30.0, 26.0)
SCALP_ANGLE = math.radians(88)  # polar angle of the cap's rim from the crown
SCALP_TILT = math.radians(18)   # the cap's axis leans back so that it reaches lower at the nape


def scalp_uv(d):
    """Texture coordinates of a direction from the head centre: a polar projection of the cap, forehead at the top."""
    # Rotate into the cap's frame (axis tilted back about X).
    c, s = math.cos(SCALP_TILT), math.sin(SCALP_TILT)
    x, y, z = d[0], d[1] * c - d[2] * s, d[1] * s + d[2] * c
    theta = math.acos(max(-1.0, min(1.0, y)))
    r = min(1.0, theta / SCALP_ANGLE)
    horizontal = math.hypot(x, z)
    sx, sz = (x / horizontal, z / horizontal) if horizontal > 1e-9 else (0.0, 1.0)
    px = SCALP_CENTRE[0] + SCALP_RADII[0] * r * sx
    py = SCALP_CENTRE[1] - SCALP_RADII[1] * r * sz
    return ((px + 0.5) / HAIR_SIZE, (py + 0.5) / HAIR_SIZE), theta


def cap(radii, centre, max_theta, rings, segments, uv_of, scale=1.0, shape=None):
    """The part of an ellipsoid whose direction, in the tilted cap frame, lies within max_theta of the crown."""
    part = Part()
    c, s = math.cos(SCALP_TILT), math.sin(SCALP_TILT)
    grid = []
    for j in range(rings + 1):
        theta = max_theta * j / rings
        row = []
        for k in range(segments + 1):
            phi = 2 * math.pi * k / segments
            # Direction in the cap frame, then back into the head frame (rotate by -tilt about X).
            fx, fy, fz = math.sin(theta) * math.sin(phi), math.cos(theta), math.sin(theta) * math.cos(phi)
            d = (fx, fy * c + fz * s, -fy * s + fz * c)
            f = (shape(d) if shape else 1.0) * scale
            p = (centre[0] + d[0] * radii[0] * f, centre[1] + d[1] * radii[1] * f, centre[2] + d[2] * radii[2] * f)
            uv = uv_of(d)
            row.append(part.vertex(p, (d[0] / radii[0], d[1] / radii[1], d[2] / radii[2]), uv))
        grid.append(row)
    triangulate(part, grid)
    return part


def triangulate(part, grid):
    """Two triangles per cell of a grid of vertex indices (rows from the crown down), facing outward."""
    for j in range(len(grid) - 1):
        for k in range(len(grid[j]) - 1):
            a, b, c, d = grid[j][k], grid[j][k + 1], grid[j + 1][k + 1], grid[j + 1][k]
            part.tri(a, c, b)
            part.tri(a, d, c)


HEAD_CENTRE = (0.0, 0.74, 0.0)
PONYTAIL_BONE = 0.055  # length of each of the ponytail's spring bones


def customer_meshes(spec):
    radii = spec["head"]
    jaw = spec["jaw"]

    def head_shape(d):
        # A narrower chin and jaw below the eyes, a flatter back of the head.
        f = 1.0
        if d[1] < -0.1:
            f *= 1.0 - (1.0 - jaw) * min(1.0, (-d[1] - 0.1) / 0.9) * (0.6 + 0.4 * abs(d[2]))
        if d[2] < -0.5:
            f *= 1.0 - 0.06 * (-d[2] - 0.5) / 0.5
        return f

    head = ellipsoid(radii, HEAD_CENTRE, 28, 36, head_shape)
    cx, cy, cz = HEAD_CENTRE
    n = spec.get("nose", 1.0)
    nose = ellipsoid((0.018 * n, 0.03 * n, 0.022 * n), (cx, cy - 0.01, cz + radii[2] * 0.98), 8, 10)
    ears = Part().add(ellipsoid((0.012, 0.032, 0.022), (cx - radii[0] * 0.98, cy, cz - 0.01), 8, 10)).add(
        ellipsoid((0.012, 0.032, 0.022), (cx + radii[0] * 0.98, cy, cz - 0.01), 8, 10))
    head.add(nose).add(ears)
    neck = cylinder(0.052, 0.048, 0.46, 0.68, 20, (0, -0.01), caps=False)
    shoulders = spec["shoulders"]
    torso = ellipsoid((shoulders, 0.2, 0.12), (0, 0.3, -0.01), 16, 28,
                      lambda d: 1.0 if d[1] > -0.2 else 1.0 + (-d[1] - 0.2) * 0.1)
    body = Part().add(neck).add(torso)
    legs = Part().add(cylinder(shoulders * 0.85, shoulders * 0.75, 0.0, 0.2, 24, (0, -0.01))).add(
        cylinder(0.07, 0.06, -0.85, 0.0, 14, (-0.09, 0))).add(cylinder(0.07, 0.06, -0.85, 0.0, 14, (0.09, 0))).add(
        box((0.1, 0.06, 0.22), (-0.09, -0.87, 0.04))).add(box((0.1, 0.06, 0.22), (0.09, -0.87, 0.04)))
    cape = cylinder(0.34, 0.075, 0.0, 0.56, 32, (0, 0.02), caps=False)
    eye_z = cz + radii[2] * 0.86
    eyes_white = Part().add(ellipsoid((0.016, 0.013, 0.01), (cx - 0.036, cy + 0.012, eye_z), 10, 12)).add(
        ellipsoid((0.016, 0.013, 0.01), (cx + 0.036, cy + 0.012, eye_z), 10, 12))
    pupils = Part().add(ellipsoid((0.007, 0.007, 0.004), (cx - 0.036, cy + 0.012, eye_z + 0.008), 6, 8)).add(
        ellipsoid((0.007, 0.007, 0.004), (cx + 0.036, cy + 0.012, eye_z + 0.008), 6, 8))
    brows = Part().add(box((0.032, 0.006, 0.01), (cx - 0.036, cy + 0.035, eye_z + 0.004))).add(
        box((0.032, 0.006, 0.01), (cx + 0.036, cy + 0.035, eye_z + 0.004)))
    # The mouth and the eyelids are their own meshes about their own centres, so clips can squeeze them in place.
    mouth = ellipsoid((0.026, 0.007, 0.008), (0, 0, 0), 6, 12)
    eyelid = ellipsoid((0.0175, 0.0145, 0.013), (0, 0, 0), 10, 12)

    def hair_uv(d):
        uv, _ = scalp_uv(d)
        return uv

    hair = cap(radii, HEAD_CENTRE, SCALP_ANGLE, 20, 40, hair_uv, 1.015, head_shape)

    def beard_uv(d):
        # The lower face unrolled: u around the jaw, v from the cheeks down to the chin.
        u = 0.5 + math.atan2(d[0], d[2]) / math.pi * 0.5
        v = min(1.0, max(0.0, (-d[1] + 0.05) / 1.0))
        return (u, v)

    beard = Part()
    if spec["beard"]:
        rings, segments = 10, 30
        grid = []
        for j in range(rings + 1):
            latitude = math.radians(95 + 75 * j / rings)
            row = []
            for k in range(segments + 1):
                phi = math.radians(-100 + 200 * k / segments)
                d = (math.sin(latitude) * math.sin(phi), math.cos(latitude), math.sin(latitude) * math.cos(phi))
                f = head_shape(d) * 1.012
                p = (cx + d[0] * radii[0] * f, cy + d[1] * radii[1] * f, cz + d[2] * radii[2] * f)
                row.append(beard.vertex(p, d, beard_uv(d)))
            grid.append(row)
        triangulate(beard, grid)
    meshes = [("Head", [head]), ("Body", [body]), ("Legs", [legs]), ("Cape", [cape]),
              ("Eyes", [eyes_white, pupils, brows]), ("Mouth", [mouth]),
              ("Eyelid", [eyelid]), ("Hair", [hair])]
    if spec["beard"]:
        meshes.append(("Beard", [beard]))
    if spec.get("ponytail"):
        # One segment of the tail, in its bone's space: it hangs from the bone towards the next one (-Y).
        meshes.append(("PonytailSegment", [ellipsoid((0.022, PONYTAIL_BONE * 0.62, 0.022),
                                                     (0, -PONYTAIL_BONE * 0.5, 0), 8, 10)]))
    return meshes


def mouth_centre(radii):
    return (HEAD_CENTRE[0], HEAD_CENTRE[1] - 0.058, HEAD_CENTRE[2] + radii[2] * 0.8)


def eye_centre(radii, side):
    return (HEAD_CENTRE[0] + 0.036 * side, HEAD_CENTRE[1] + 0.012, HEAD_CENTRE[2] + radii[2] * 0.86)


# ---------------------------------------------------------------------------------------------------------------
# Scene objects


def obj(name, components=(), children=(), position=None, euler=None, scale=None, active=True, tag=None, layer=None):
    value = {"name": name}
    if not active:
        value["active"] = False
    if tag:
        value["tag"] = tag
    if layer is not None:
        value["layer"] = layer
    transform = {}
    if position:
        transform["position"] = {"x": position[0], "y": position[1], "z": position[2]}
    if euler:
        transform["eulerAngles"] = {"x": euler[0], "y": euler[1], "z": euler[2]}
    if scale:
        transform["scale"] = {"x": scale[0], "y": scale[1], "z": scale[2]}
    if transform:
        value["transform"] = transform
    value["components"] = list(components)
    value["children"] = list(children)
    return value


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


# The engine's particle defaults are room-sized (a metre wide, 5 m/s); the salon's effects are a hand's breadth.
def particle_system(**fields):
    values = dict(startSize=0.02, startSpeed=0.3, startLifetime=0.6, maxParticles=300)
    values.update(fields)
    return comp("ParticleSystem", **values)


# Cut hair falls and stays where it left the head, however the tool moves on.
def cut_hair_particles(**fields):
    return particle_system(playOnAwake=False, simulationSpace=1, gravityModifier=1.0, startSize=0.014,
                           startSpeed=0.25, startLifetime=1.2, shapeAngle=45, rateOverTime=90, **fields)


# What lies under a cutting head, for its cut-hair particles: the hair's height now, its colour, and where hair grows
# at all (the customer's starting height, read from the hair's own material).
def hair_readers():
    return [comp("PaintReadHairColor", group=0, bitsAmount=1), comp("PaintReadHairColor", group=1, bitsAmount=3),
            comp("PaintReadHairColor", textureSource=1, materialSlot="_HairHeight", bitsAmount=1)]


def mesh(name, mesh_name, materials, position=None, euler=None, extra=(), children=(), collider=False, **kwargs):
    components = [comp("MeshFilter", mesh=mesh_name), comp("MeshRenderer", materials=materials)]
    if collider:
        components.append(comp("MeshCollider"))
    return obj(name, components + list(extra), children, position, euler, **kwargs)


def salon_scene(materials):
    m = materials
    M = "Meshes/Salon:"
    classic = [
        mesh("Walls", M + "Walls", [m["wall"]], extra=[comp("EnvironmentObject", targetEnvironmentIndex=0)]),
    ]
    loft = [
        mesh("BrickWall", M + "BrickWall", [m["brick"]], extra=[comp("EnvironmentObject", targetEnvironmentIndex=1)],
             active=False),
        mesh("LoftWalls", M + "Walls", [m["loftWall"]], extra=[comp("EnvironmentObject", targetEnvironmentIndex=1)],
             active=False),
    ]
    room = obj("Room", [], [
        mesh("Floor", M + "Floor", [m["floor"]], collider=True),
        mesh("Rug", M + "Rug", [m["rug"]]),
        mesh("Skirting", M + "Skirting", [m["wood"]]),
        mesh("Counter", M + "Counter", [m["counter"]]),
        mesh("MirrorFrame", M + "MirrorFrame", [m["wood"]]),
        mesh("MirrorGlass", M + "MirrorGlass", [m["mirror"]]),
        mesh("Shelves", M + "Shelves", [m["wood"]]),
        mesh("Bottles", M + "Bottles", [m["bottle"]], extra=[comp("HideItem", hideStrategy=0)]),
        mesh("ShelfTools", M + "Tools", [m["metal"]], extra=[comp("HideItem", hideStrategy=0)]),
        mesh("Lamp", M + "Lamp", [m["lamp"]]),
        mesh("PictureFrame", M + "PictureFrame", [m["wood"]]),
        # Where the grabbed brief flies to (in front of the frame, facing the room); its arrival opens the sphere.
        obj("PictureFrameSpot", [comp("BoxCollider", isTrigger=True, size={"x": 0.7, "y": 0.9, "z": 0.2}),
                                 comp("PictureFrameTrigger")], position=(2.2, 1.7, -2.9), tag="PictureFrame"),
        mesh("Picture", M + "Picture", [m["poster"]]),
        mesh("Plant", M + "Plant", [m["plant"]]),
        exhaust_machine(M, m),
    ] + classic + loft)
    chair = obj("Chair", [comp("RotatableChair", targetRotatableObject="SceneRoot/Chair/Seat",
                               targetLocalRotation={"x": 0, "y": 0, "z": 0, "w": 1}),
                          comp("RotatablePlatform", rotatorObject="SceneRoot/Chair/Seat"),
                          comp("AutoRestoreRotation")], [
        mesh("Base", M + "ChairBase", [m["metal"]]),
        obj("Seat", [], [
            mesh("Cushion", M + "ChairSeat", [m["leather"]]),
            mesh("Back", M + "ChairBack", [m["leather"]]),
            mesh("Foot", M + "ChairFoot", [m["metal"]]),
            obj("SittingCharLocation", [comp("SittingCharLocation")], position=(0, 0.57, -0.02)),
        ]),
        obj("ChairControls", [comp("HideChairControls")]),
    ])
    lights = obj("Lights", [], [
        obj("Sun", [comp("Light", type=1, color=colour(1, 0.96, 0.9), intensity=1.0)], euler=(50, 150, 0)),
        obj("LampLight", [comp("Light", type=2, color=colour(1, 0.85, 0.65), intensity=1.2, range=6)],
            position=(0, 2.4, 0)),
        obj("FillLight", [comp("Light", type=2, color=colour(0.7, 0.8, 1.0), intensity=0.6, range=8)],
            position=(1.5, 2.0, 2.5)),
    ])
    # The main camera shows the environment's sky above the open room and is graded by post-processing volumes.
    camera = phone_rig_objects([comp("Camera", fieldOfView=40, nearClipPlane=0.05, farClipPlane=100, clearFlags=1,
                                     backgroundColor=colour(0.2, 0.22, 0.26), renderPostProcessing=True)],
                               (0.75, 1.62, 1.75), (10, 203, 0))
    add_phone_hands(camera, m["phoneHand"])
    photo = obj("TargetPictureGenerator", [comp("TargetPictureGenerator", cam="SceneRoot/TargetPictureGenerator/PhotoCamera")], [
        obj("PhotoCamera", [comp("Camera", fieldOfView=30, clearFlags=2, backgroundColor=colour(0.93, 0.9, 0.86))],
            active=True),
    ], position=(0, -20, 0))
    sphere = background_sphere(M, m)
    manager = obj("GameManager", [comp("GameManager"), comp("GameTools"), comp("GameSceneAnalyticsController")], [
        obj("TattooScoreCalculator", [comp("TattooScoreCalculator")]),
        obj("GameToolsUnlockController", [comp("GameToolsUnlockController", unlockToolsRegistry=UNLOCK_REGISTRY)]),
    ])
    environments = obj("EnvironmentSwitcher", [comp("EnvironmentSwitcher", environments=[
        {"name": "classic", "backgroundMusicClips": ["Audio/Music/Salon_1", "Audio/Music/Salon_2"],
         "environmentSkybox": materials["skyClassic"]},
        {"name": "loft", "backgroundMusicClips": ["Audio/Music/Salon_2", "Audio/Music/Salon_1"],
         "environmentSkybox": materials["skyLoft"]}])])
    standing = obj("StandingCharLocation", [comp("StandingCharLocation")], position=(-0.8, 0.9, 0.5))
    return {"name": "Scene_Main", "objects": [
        obj("SceneRoot", [], [room, chair, lights, standing, photo, salon_tools(tool_sounds()),
                              unlocked_tool_container(materials["props"])]), *camera, manager,
        sphere, environments,
        *phone_ui_objects()] + props_scene_objects(materials["props"])}



# ---------------------------------------------------------------------------------------------------------------
# The tool unlocks: the registry of the tools stars can unlock (the remote progression list names them as "Kind" or
# "Kind-Variant"), and the holder beside the tray where the newest claimed tool waits to be picked up.

UNLOCK_REGISTRY = "Progression/UnlockTools"
UNLOCKABLE_TOOLS = {  # asset name: tool id (ToolType Scissors 800, Trimmer 1000 Length2mm 100, ColorSpray 300 DarkRed 80)
    "Scissors": {"toolType": 800},
    "Trimmer": {"toolType": 1000, "trimmerType": 100},
    "SprayCan": {"toolType": 300, "sprayColor": 80},
}


def write_unlock_registry():
    names = []
    icons = write_tool_icons(ROOT)
    for name, tool_id in UNLOCKABLE_TOOLS.items():
        names.append("Progression/Tools/" + name)
        write_json(os.path.join(ROOT, "Progression", "Tools", name + ".json"),
                   {"type": "ToolConfig", "fields": {"toolId": tool_id, "toolIcon": icons[name]}})
    write_json(os.path.join(ROOT, UNLOCK_REGISTRY + ".json"), {"type": "UnlockToolsRegistry", "fields": {"tools": names}})


def unlocked_tool_container(pm):
    root = "SceneRoot/UnlockedToolContainer/"
    x, y, z = TOOL_TRAY
    return obj("UnlockedToolContainer", [comp(
        "UnlockedToolContainer", holder=root + "Visible/View/Holder", gameStateVisibilityHolder=root + "Visible",
        view=root + "Visible/View", invisibleHolder=root + "Invisible")], [
        obj("Visible", [], [
            obj("View", [], [
                mesh("Stand", "Meshes/SalonProps:PropStand", [pm["stand"]]),
                obj("Holder", [comp("BoxCollider", isTrigger=True, size={"x": 0.16, "y": 0.16, "z": 0.16}),
                               comp("UnlockedToolGrabber", toolContainer=root[:-1])], position=(0, 0.24, 0)),
            ]),
        ], active=False),
        obj("Invisible", [], active=False),
    ], position=(x + 0.42, y, z))


# ---------------------------------------------------------------------------------------------------------------
# Props (glasses and earrings), their stands and the customers' prop slots; the tool shelf column.

GLASSES = {  # prop id: frame colour
    "Glasses_1": colour(0.08, 0.08, 0.09), "Glasses_2": colour(0.62, 0.16, 0.14), "Glasses_3": colour(0.78, 0.62, 0.2),
    "Glasses_4": colour(0.15, 0.35, 0.7),
}
EARRINGS = {"Earring_1": colour(0.85, 0.85, 0.88), "Earring_2": colour(0.9, 0.72, 0.25)}
SHELF_COUNT = 5
SHELF_SPACING = 0.35
ENVIRONMENT_SHELF = SHELF_COUNT - 1  # its globes pick the salon's environment


def prop_meshes():
    rims = Part()
    for x in (-0.036, 0.036):
        rims.add(box((0.04, 0.004, 0.004), (x, 0.014, 0))).add(box((0.04, 0.004, 0.004), (x, -0.014, 0)))
        rims.add(box((0.004, 0.028, 0.004), (x - 0.02, 0, 0))).add(box((0.004, 0.028, 0.004), (x + 0.02, 0, 0)))
    rims.add(box((0.016, 0.004, 0.004), (0, 0.008, 0)))
    temple = Part().add(box((0.004, 0.004, 0.11), (0, 0, -0.055)))  # hinged at its front end
    globe = Part().add(ellipsoid((0.05, 0.05, 0.05), (0, 0, 0), 12, 16)).add(cylinder(0.035, 0.035, -0.075, -0.05, 16))
    lenses = Part().add(box((0.036, 0.024, 0.002), (-0.036, 0, 0))).add(box((0.036, 0.024, 0.002), (0.036, 0, 0)))
    earring = Part().add(ellipsoid((0.004, 0.004, 0.004), (0, 0, 0), 6, 8)).add(
        ellipsoid((0.007, 0.009, 0.007), (0, -0.014, 0), 8, 10))
    stand = Part().add(cylinder(0.07, 0.07, 0.0, 0.012, 20)).add(cylinder(0.008, 0.008, 0.012, 0.16, 8)).add(
        box((0.06, 0.02, 0.03), (0, 0.17, 0)))
    board = Part().add(box((0.7, 0.025, 0.26), (0, 0, 0)))
    frame = Part().add(box((0.03, 1.9, 0.3), (-0.37, 0.95, 0))).add(box((0.03, 1.9, 0.3), (0.37, 0.95, 0))).add(
        box((0.77, 0.03, 0.3), (0, 1.9, 0)))
    jar = Part().add(cylinder(0.04, 0.04, 0.0, 0.12, 14)).add(cylinder(0.043, 0.043, 0.12, 0.14, 14))
    comb = Part().add(box((0.16, 0.03, 0.008), (0, 0.015, 0)))
    table = Part().add(box((0.8, 0.04, 0.4), (0, 0.73, 0)))
    for x in (-0.36, 0.36):
        for z in (-0.16, 0.16):
            table.add(box((0.04, 0.71, 0.04), (x, 0.355, z)))
    button = Part().add(box((0.06, 0.06, 0.02), (0, 0, 0)))
    marker = Part().add(ellipsoid((0.012, 0.012, 0.012), (0, 0, 0), 8, 10))
    return [("SlotMarker", [marker]), ("ShelfButton", [button]), ("PropTable", [table]), ("Glasses", [rims, lenses]), ("GlassesTemple", [temple]), ("EnvironmentGlobe", [globe]), ("Earring", [earring]), ("PropStand", [stand]), ("ShelfBoard", [board]),
            ("ShelfFrame", [frame]), ("Jar", [jar]), ("Comb", [comb])]


def prop_materials():
    m = {"lens": material("Props/Lens", color=colour(0.2, 0.25, 0.3, 0.6), render_queue=3000),
         "stand": material("Props/Stand", color=colour(0.92, 0.9, 0.86)),
         "shelf": material("Props/Shelf", color=colour(0.55, 0.38, 0.24)),
         "jar": material("Props/Jar", color=colour(0.3, 0.6, 0.65)),
         "comb": material("Props/Comb", color=colour(0.15, 0.15, 0.18)),
         "globeClassic": material("Props/GlobeClassic", color=colour(0.72, 0.62, 0.5)),
         "globeLoft": material("Props/GlobeLoft", color=colour(0.62, 0.3, 0.22)),
         "slotMarker": material("Props/SlotMarker", shader="Unlit/Color", color=colour(0.95, 0.95, 0.95)),
         "slotMarkerFocused": material("Props/SlotMarkerFocused", shader="Unlit/Color", color=colour(0.3, 0.9, 0.4))}
    for name, c in list(GLASSES.items()) + list(EARRINGS.items()):
        m[name] = material("Props/" + name, color=c)
    return m


def prop_object(prop_id, pm, path, position=(0, 0, 0), euler=None, active=True, worn=False):
    """A grabbable prop at scene path `path`: its mesh, collider, grab relay, analytics companion and prop id; glasses
    have two temples hinged at the rim, which fold when the glasses are let go. No rigid body: a held prop follows the
    hand kinematically, and a resting one sits in its zone."""
    glasses = prop_id.startswith("Glasses")
    P = "Meshes/SalonProps:"
    children = []
    kind = comp("Earring", propID=prop_id)
    if glasses:
        children = [mesh(side + "Temple", P + "GlassesTemple", [pm[prop_id]], position=(x, 0.01, 0))
                    for side, x in (("Left", -0.057), ("Right", 0.057))]
        kind = comp("Glasses", propID=prop_id, leftGlassesTemple=path + "/LeftTemple",
                    rightGlassesTemple=path + "/RightTemple")
    components = [
        comp("MeshFilter", mesh=P + ("Glasses" if glasses else "Earring")),
        comp("MeshRenderer", materials=[pm[prop_id], pm["lens"]] if glasses else [pm[prop_id]]),
        comp("BoxCollider", size={"x": 0.12, "y": 0.04, "z": 0.03} if glasses else {"x": 0.02, "y": 0.03, "z": 0.02}),
        comp("Grabbable", GrabPhysics=1, RemoteGrabbable=True, ParentToHands=True),
        comp("GrabbableSceneEvents"),
        comp("PropGrabStateChecker"),
        kind,
        prop_head_hitter(),
        comp("MobileProp", needToSwapWithStandVersion=worn),
    ]
    return obj(prop_id, components, children, position=position, euler=euler, active=active)


def prop_stand(name, position, prop_ids, pm, audio=True):
    """A display stand: a snap zone on the post holding one prop at a time, the others kept as hidden copies."""
    zone = [comp("SphereCollider", isTrigger=True, radius=0.08), comp("GrabbablesInTriggerImpl"),
            comp("PropSnapZone", SoundOnSnap="Audio/Props/Snap" if audio else ""), comp("GrabbableSceneEvents"),
            comp("PropSlot", showPropsExclusively=True)]
    props = [prop_object(pid, pm, "PropStands/%s/Slot/%s" % (name, pid)) for pid in prop_ids]
    return obj(name, [], [
        mesh("Base", "Meshes/SalonProps:PropStand", [pm["stand"]]),
        # Taps pass through the zone's sphere to the prop it holds (the phone takes props with a tap).
        obj("Slot", zone, props, position=(0, 0.19, 0), layer=PHONE_HAND_LAYER),
    ], position=position)


def customer_prop_slots(pm, root, sitting):
    """The glasses and ear slots of a customer, each with one hidden copy of every prop of its kind, and (on the
    seated customer) the glasses and earring achievement watchers. The copies carry no rigid body: a kinematic body
    pairs with the head's mesh colliders in every physics step, while two static colliders never meet; a held copy
    rides in the hand's body."""
    cx, cy, cz = HEAD_CENTRE
    slots = []

    def slot(name, kind, position, props, extra=()):
        slot_path = root + "/PropSlots/" + name + "/Props"
        return obj(name, [comp("GrabbablesInTriggerImpl"), comp("SphereCollider", isTrigger=True, radius=0.05),
                          comp("PropSnapZone"), comp("GrabbableSceneEvents"),
                          comp("CharacterPropSlot", type=kind, propParent=slot_path),
                          comp("MobileCharPropSlot", targetProps="AllGlasses" if kind == 1 else "AllEarring")]
                   + list(extra), [obj("Props", [], props), slot_indication(root + "/PropSlots/" + name, kind, pm)],
                   position=position)

    watchers = [comp("GlassesAchievement")] if sitting else []
    def props(slot_name, ids):
        return [prop_object(p, pm, root + "/PropSlots/" + slot_name + "/Props/" + p, worn=True) for p in ids]

    slots.append(slot("GlassesSlot", 1, (cx, cy + 0.012, cz + 0.125), props("GlassesSlot", GLASSES), watchers))
    slots.append(slot("LeftEarSlot", 2, (cx - 0.104, cy - 0.03, cz - 0.01), props("LeftEarSlot", EARRINGS)))
    slots.append(slot("RightEarSlot", 3, (cx + 0.104, cy - 0.03, cz - 0.01), props("RightEarSlot", EARRINGS)))
    ears = [comp("EarringAchievements", zoneLeft=ref(root + "/PropSlots/LeftEarSlot", "PropSnapZone"),
                 zoneRight=ref(root + "/PropSlots/RightEarSlot", "PropSnapZone"))] if sitting else []
    return obj("PropSlots", ears, slots)


def tool_shelves(pm):
    """The column of tool shelves beside the chair: five shelves, the window shows about three of them."""
    P = "Meshes/SalonProps:"
    shelves = []
    items = [("Jar", "jar"), ("Comb", "comb")]
    for i in range(SHELF_COUNT):
        tools = []
        companions = []
        tools_euler = None
        if i == ENVIRONMENT_SHELF:
            path = "ToolShelves/Panel/Shelf%d/Tools" % i
            tools = [environment_globe(k, mat, path + "/Globe%d" % k, pm) for k, mat in enumerate(("globeClassic",
                                                                                                   "globeLoft"))]
            companions = [comp("EnvironmentSelectShelf", buttonsContainer=path)]
            # The shelf lines its globes up along the container's world forward taken in the axes of the globes'
            # parent (the shelf while the column slides, else the container): with the container a further 60
            # degrees round, either way the row runs along the board.
            tools_euler = (0, 60, 0)
        else:
            for k in range(3):
                kind, mat = items[(i + k) % 2]
                tools.append(mesh(kind + str(k), P + kind, [pm[mat]], position=(-0.22 + 0.22 * k, 0.013, 0)))
        shelves.append(obj("Shelf" + str(i), [
            comp("InfiniteScrollerShelf", toolsContainer="ToolShelves/Panel/Shelf%d/Tools" % i,
                 topBoundsPoint="ToolShelves/Panel/Shelf%d/Top" % i,
                 bottomBoundsPoint="ToolShelves/Panel/Shelf%d/Bottom" % i)] + companions, [
            mesh("Board", P + "ShelfBoard", [pm["shelf"]]),
            obj("Tools", [], tools, euler=tools_euler),
            obj("Top", [], position=(0, 0.15, 0)),
            obj("Bottom", [], position=(0, -0.01, 0)),
        ], position=(0, SHELF_SPACING * i, 0)))
    centre = 1.05
    return obj("ToolShelves", [
        comp("InfiniteScrollerShelvesAnimator", shelvesScrollPanel="ToolShelves/Panel",
             centerShelfPoint="ToolShelves/Centre", topCollider="ToolShelves/WindowTop",
             bottomCollider="ToolShelves/WindowBottom"),
        comp("InfiniteScroller", distanceBetweenShelves=SHELF_SPACING),
        comp("GameInfiniteScroller"),
    ], [
        mesh("Frame", P + "ShelfFrame", [pm["shelf"]]),
        obj("Panel", [], shelves, position=(0, centre - SHELF_SPACING * (SHELF_COUNT // 2), 0)),
        obj("Centre", [], position=(0, centre, 0)),
        obj("WindowTop", [comp("BoxCollider", isTrigger=True, size={"x": 0.7, "y": 0.1, "z": 0.3})],
            position=(0, centre + SHELF_SPACING * 1.45, 0)),
        obj("WindowBottom", [comp("BoxCollider", isTrigger=True, size={"x": 0.7, "y": 0.1, "z": 0.3})],
            position=(0, centre - SHELF_SPACING * 1.45, 0)),
        shelf_buttons(pm, centre),
    ], position=(-1.5, 0, -1.9), euler=(0, 30, 0))


def environment_globe(index, material_key, path, pm):
    """A spinning globe on the environment shelf that switches the salon to environment `index`: pointer click or an
    index fingertip on its press pad; hover and select sounds."""
    def player(name, sound):
        return obj(name, [comp("AudioSource", clip=sound, playOnAwake=False), comp("RandomAudioPlayer", sounds=[sound])])

    return obj("Globe%d" % index, [
        comp("BoxCollider", isTrigger=True, size={"x": 0.12, "y": 0.16, "z": 0.12}, center={"x": 0, "y": 0.08, "z": 0}),
        comp("PointerEvents"),
        comp("EnvironmentSelectButtonFeedbacks", hoverSfx=ref(path + "/Hover", "RandomAudioPlayer"),
             selectSfx=ref(path + "/Select", "RandomAudioPlayer")),
        comp("EnvironmentSelectButton", targetEnvironmentIndex=index),
    ], [
        mesh("Sphere", "Meshes/SalonProps:EnvironmentGlobe", [pm[material_key]], position=(0, 0.088, 0),
             extra=[comp("EnvironmentSelectButtonSphere")]),
        obj("Press", [comp("BoxCollider", isTrigger=True, size={"x": 0.1, "y": 0.1, "z": 0.1}), comp("ColliderButton")],
            position=(0, 0.088, 0)),
        player("Hover", "Audio/Shelf/Hover"),
        player("Select", "Audio/Shelf/Click"),
    ], position=(0, 0.013, 0))


def shelf_buttons(pm, centre):
    """The select buttons beside the shelf column: an inactive template the controller copies once per shelf. A
    button answers the UI pointer (its pointer events) and the index fingertips (its collider button)."""
    B = "ToolShelves/Buttons/"
    template = obj("ButtonTemplate", [comp("SelectShelfButton", view=B + "ButtonTemplate/View",
                                           baseViewRenderer=ref(B + "ButtonTemplate/View", "MeshRenderer"))], [
        mesh("View", "Meshes/SalonProps:ShelfButton", [pm["stand"]]),
        obj("Press", [comp("BoxCollider", isTrigger=True, size={"x": 0.06, "y": 0.06, "z": 0.04}),
                      comp("ColliderButton")]),
        obj("Pointer", [comp("BoxCollider", isTrigger=True, size={"x": 0.06, "y": 0.06, "z": 0.02}),
                        comp("PointerEvents")]),
    ], active=False)
    return obj("Buttons", [comp("SelectShelvesButtonsController", selectShelfButtonTemplate=B + "ButtonTemplate",
                                buttonsContainer=B + "Container", centerButtonPoint=B + "Centre")], [
        template,
        obj("Container", position=(0.45, 0, 0)),
        obj("Centre", position=(0.45, centre, 0)),
    ])


def props_scene_objects(pm):
    """The salon's props: the manager, the stands on the counter, the shelves and the background music. Scene
    positions are world positions; the salon's meshes are authored in glTF axes, whose x is the world's -x."""
    stands = obj("PropStands", [], [
        mesh("Table", "Meshes/SalonProps:PropTable", [pm["shelf"]]),
        prop_stand("GlassesStandA", (-0.25, 0.75, 0), ["Glasses_1", "Glasses_2"], pm),
        prop_stand("GlassesStandB", (0.0, 0.75, 0), ["Glasses_3", "Glasses_4"], pm),
        prop_stand("EarringStand", (0.25, 0.75, 0), ["Earring_1", "Earring_2"], pm),
    ], position=(1.05, 0, -1.5), euler=(0, -25, 0))
    music = obj("AmbientMusic", [comp("AudioSource", clip="Audio/Music/Salon_1", loop=True, volume=0.35,
                                      playOnAwake=True),
                                 comp("AmbientMusic", backgroundMusicClips=["Audio/Music/Salon_1",
                                                                            "Audio/Music/Salon_2"])])
    effects = obj("SessionEndEffects", [comp("SessionEndEffects")])
    return [obj("PropsManager", [comp("PropsManager")]), stands, tool_shelves(pm), music, effects]


# ---------------------------------------------------------------------------------------------------------------
# The salon's tools: a tray beside the chair with scissors, a trimmer, a colour spray can, the skin-colour gun and a
# colour and an outfit ball. Each tool is a grabbable with its tool state; its working parts are children.

TOOL_TRAY = (0.52, 0.9, -0.05)  # centre of the tray's top, world
# The phone places a working tool with its work point on the hair, the point's forward axis into the hair and its up
# axis up the screen. The points are turned so that each tool meets the hair the way a hand holds it, its body out of
# the hair and up or aside, never over the spot it works: the trimmer's tip and the scissors' blades go in at 45
# degrees from above, the can sprays level from beside the spot.
WORK_POINT_TILT = {"Trimmer": (-135, 0, 0), "Scissors": (-45, 0, 0), "SprayCan": (0, 0, -70)}
SPRAY_DISTANCE = 0.12  # metres from the nozzle to the hair while the phone sprays


def tool_meshes():
    tray = Part().add(box((0.56, 0.03, 0.3), (0, -0.015, 0))).add(cylinder(0.02, 0.02, -0.86, -0.03, 8))
    tray.add(cylinder(0.16, 0.16, -0.86, -0.84, 16))
    scissors = Part().add(box((0.014, 0.006, 0.11), (0.008, 0, 0.055))).add(box((0.014, 0.006, 0.11), (-0.008, 0.004, 0.055)))
    scissors.add(cylinder(0.018, 0.018, -0.003, 0.007, 12, (0.016, -0.025))).add(cylinder(0.018, 0.018, -0.003, 0.007, 12, (-0.016, -0.025)))
    # Each half is a blade with the ring across the pivot from it, so the halves turn about the pivot screw.
    blade_a = Part().add(box((0.014, 0.006, 0.11), (0.008, 0, 0.055))).add(
        cylinder(0.018, 0.018, -0.003, 0.003, 12, (-0.016, -0.025)))
    blade_b = Part().add(box((0.014, 0.006, 0.11), (-0.008, 0.004, 0.055))).add(
        cylinder(0.018, 0.018, 0.001, 0.007, 12, (0.016, -0.025)))
    screw = cylinder(0.005, 0.005, -0.004, 0.008, 10)
    trimmer_blade = box((0.034, 0.004, 0.006))
    trimmer = Part().add(cylinder(0.018, 0.016, 0.0, 0.15, 14)).add(box((0.04, 0.012, 0.02), (0, 0.156, 0)))
    can = Part().add(cylinder(0.03, 0.03, 0.0, 0.16, 16)).add(cylinder(0.022, 0.012, 0.16, 0.19, 12)).add(
        box((0.012, 0.014, 0.012), (0, 0.196, 0.006)))
    # The nozzle cap on its own, its hinge (the back of its foot) at the origin, for the press.
    can_body = Part().add(cylinder(0.03, 0.03, 0.0, 0.16, 16)).add(cylinder(0.022, 0.012, 0.16, 0.19, 12))
    can_cap = box((0.012, 0.014, 0.012), (0, 0.007, 0.006))
    gun = Part().add(box((0.04, 0.05, 0.16), (0, 0.06, 0.02))).add(box((0.035, 0.1, 0.045), (0, 0.0, -0.04))).add(
        cylinder(0.012, 0.012, 0.06, 0.07, 10, (0, 0.12)))
    window = box((0.03, 0.03, 0.004), (0, 0.0, 0))
    ball = ellipsoid((0.035, 0.035, 0.035), (0, 0, 0), 10, 14)
    bullet = ellipsoid((0.015, 0.015, 0.015), (0, 0, 0), 8, 10)
    return [("ToolTray", [tray]), ("Scissors", [screw]), ("ScissorsOutline", [scissors]), ("ScissorsBladeA", [blade_a]),
            ("ScissorsBladeB", [blade_b]), ("Trimmer", [trimmer]), ("TrimmerBlade", [trimmer_blade]), ("SprayCan", [can_body]), ("SprayCanCap", [can_cap]),
            ("SprayCanOutline", [can]),
            ("SkinColorGun", [gun]), ("GunWindow", [window]), ("Ball", [ball]), ("Bullet", [bullet])]


def tool_sounds():
    """Short placeholder sounds of the tools (mono 22.05 kHz WAV), until recorded ones replace them."""
    import random
    import wave
    rate = 22050
    rng = random.Random(7)

    def write(name, seconds, sample):
        frames = bytearray()
        n = int(rate * seconds)
        for i in range(n):
            envelope = min(1.0, i / (0.01 * rate), (n - i) / (0.02 * rate))
            v = max(-1.0, min(1.0, sample(i / rate) * envelope))
            frames += struct.pack("<h", int(v * 20000))
        os.makedirs(os.path.join(ROOT, "Sounds", "Tools"), exist_ok=True)
        with wave.open(os.path.join(ROOT, "Sounds", "Tools", name + ".wav"), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(rate)
            out.writeframes(bytes(frames))

    write("SnipClose", 0.08, lambda t: rng.uniform(-1, 1) * math.exp(-t * 60))
    write("SnipOpen", 0.06, lambda t: rng.uniform(-0.6, 0.6) * math.exp(-t * 80))
    write("Spray", 0.6, lambda t: rng.uniform(-0.5, 0.5))
    write("Trimmer", 0.5, lambda t: 0.6 * math.sin(2 * math.pi * 120 * t) + 0.2 * rng.uniform(-1, 1))
    write("Pop", 0.1, lambda t: math.sin(2 * math.pi * (600 - 3000 * t) * t) * math.exp(-t * 30))
    return {name: "Sounds/Tools/" + name for name in ("SnipClose", "SnipOpen", "Spray", "Trimmer", "Pop")}


def tool_materials():
    return {
        "steel": material("Tools/Steel", color=colour(0.78, 0.8, 0.84)),
        "handle": material("Tools/Handle", color=colour(0.75, 0.12, 0.14)),
        "trimmer": material("Tools/Trimmer", color=colour(0.15, 0.15, 0.17)),
        "can": material("Tools/SprayCan", color=colour(0.62, 0.08, 0.12)),
        "gun": material("Tools/SkinColorGun", color=colour(0.25, 0.55, 0.85)),
        "ball": material("Tools/Ball", color=colour(0.95, 0.75, 0.6)),
        "outfitBall": material("Tools/OutfitBall", color=colour(0.2, 0.32, 0.6)),
        "tray": material("Tools/Tray", color=colour(0.35, 0.36, 0.4)),
        "preview": material("Tools/GunPreview", shader="Unlit/Color", color=colour(1, 1, 1)),
        # A working phone tool is drawn with it (see phone_rig.py), so that it never hides the hair it works.
        "ghost": material("Tools/Ghost", shader="Sprites/Default", color=colour(1, 1, 1, 0.3), render_queue=3000),
        "outline": material("Tools/Outline", shader="Unlit/Color", color=colour(1, 0.85, 0.2),
                            floats=None, render_queue=3000),
    }


def ref(path, component, index=None):
    value = {"path": path, "component": component}
    if index is not None:
        value["index"] = index
    return value


def grabbable_tool(name, mesh_name, materials, position, analytics_id, size, extra=(), children=(), euler=None,
                   sound=None, kinematic=True, outline_mesh=None):
    """A tool the hand can take: mesh, box collider, body, grabbable, scene events and its tool state."""
    components = [comp("MeshFilter", mesh="Meshes/Tools:" + mesh_name), comp("MeshRenderer", materials=materials),
                  comp("BoxCollider", size={"x": size[0], "y": size[1], "z": size[2]},
                       center={"x": 0, "y": size[1] / 2 if mesh_name in ("Trimmer", "SprayCan") else 0, "z": 0}),
                  comp("Rigidbody", isKinematic=kinematic, useGravity=not kinematic,
                       collisionDetectionMode=0 if kinematic else 2),
                  comp("Grabbable", GrabPhysics=1, GrabMechanic=1),
                  comp("GrabbableSceneEvents"),
                  comp("GrabStateChecker", analyticsID=analytics_id, disableGrabbingAtStart=True)]
    if sound:
        components += [comp("AudioSource", clip=sound, playOnAwake=False), comp("RandomAudioPlayer", sounds=[sound])]
    # The pre-baked outline: an inflated copy of the mesh, shown while a hand may take the tool.
    components.append(comp("QelOutline", bakedOutlineViews=["SceneRoot/Tools/" + name + "/Outline"]))
    outline = obj("Outline", [comp("MeshFilter", mesh="Meshes/Tools:" + (outline_mesh or mesh_name)),
                              comp("MeshRenderer", materials=[tool_materials()["outline"]])],
                  scale=(1.12, 1.12, 1.12), active=False)
    return obj(name, components + list(extra), list(children) + [outline], position=position, euler=euler)


def salon_tools(sounds):
    m = tool_materials()
    M = "Meshes/Tools:"
    root = "SceneRoot/Tools/"
    x, y, z = TOOL_TRAY
    tray = mesh("Tray", M + "ToolTray", [m["tray"]], position=TOOL_TRAY,
                extra=[comp("BoxCollider", size={"x": 0.56, "y": 0.03, "z": 0.3}, center={"x": 0, "y": -0.015, "z": 0})])

    # Scissors: each snip lets the cutting head paint the hair height down for 0.1 s.
    s = root + "Scissors/"
    cut_head = obj("CutHead", [
        comp("PaintSphere", color=colour(0.5, 0.5, 0.5, 0.5), radius=0.025, blendMode=5, group=0,
             channelMask={"x": 1, "y": 0, "z": 0, "w": 0}),
        comp("PaintSphereDistanceHit", cutBrush=ref(s + "CutHead", "PaintSphere"),
             blurBrush=ref(s + "CutHead/Blur", "PaintSphere"), maxDistance=0.035, minColor=colour(0.5, 0.5, 0.5, 0.5)),
        *hair_readers(),
        comp("ScissorsBrush"),
    ], [
        obj("Blur", [comp("PaintSphere", radius=0.03, blendMode=7, group=0, opacity=0.5,
                          channelMask={"x": 1, "y": 0, "z": 0, "w": 0})]),
        obj("Particles", [cut_hair_particles(),
                          comp("DistanceToolParticles", fx=ref(s + "CutHead/Particles", "ParticleSystem"),
                               hit=ref(s + "CutHead", "PaintSphereDistanceHit"),
                               colorReader=ref(s + "CutHead", "PaintReadHairColor", 1),
                               heightReader=ref(s + "CutHead", "PaintReadHairColor", 0),
                               maskReader=ref(s + "CutHead", "PaintReadHairColor", 2))]),
    ], position=(0, 0, 0.1), euler=WORK_POINT_TILT["Scissors"])
    scissors = grabbable_tool("Scissors", "Scissors", [m["steel"]], (x - 0.2, y + 0.01, z), "scissors",
                              (0.05, 0.02, 0.16), sound=sounds["SnipClose"], euler=(0, 90, 0), extra=[
                                  comp("Animator", controller=SCISSORS_CONTROLLER),
                                  comp("Scissors", closeSound=ref(root + "Scissors", "RandomAudioPlayer"),
                                       openSound=ref(root + "Scissors", "RandomAudioPlayer")),
                                  comp("ScissorsAnimator", animator=ref(root + "Scissors", "Animator"),
                                       closeSound=ref(root + "Scissors", "AudioSource"),
                                       openSound=ref(root + "Scissors", "AudioSource"))],
                              children=[mesh(n, M + "Scissors" + n, [m["steel"]]) for n in SCISSORS_HALVES] + [cut_head],
                              outline_mesh="ScissorsOutline")

    # Trimmer: its head cuts short while the trigger is held.
    t = root + "Trimmer/"
    trimmer_head = obj("Head", [
        comp("PaintSphere", color=colour(0.2, 0.2, 0.2, 1), radius=0.022, blendMode=5, group=0,
             channelMask={"x": 1, "y": 0, "z": 0, "w": 0}),
        # The cutting head paints its minColor (not the brush's own colour): 0.2 of the full length, the looks' trimmed.
        comp("PaintSphereDistanceHit", cutBrush=ref(t + "Head", "PaintSphere"), maxDistance=0.035,
             minColor=colour(0.2, 0.2, 0.2, 1)),
        *hair_readers(),
    ], [
        obj("Particles", [cut_hair_particles(),
                          comp("DistanceToolParticles", fx=ref(t + "Head/Particles", "ParticleSystem"),
                               hit=ref(t + "Head", "PaintSphereDistanceHit"),
                               colorReader=ref(t + "Head", "PaintReadHairColor", 1),
                               heightReader=ref(t + "Head", "PaintReadHairColor", 0),
                               maskReader=ref(t + "Head", "PaintReadHairColor", 2))]),
    ], position=(0, 0.16, 0), euler=WORK_POINT_TILT["Trimmer"])
    trimmer = grabbable_tool("Trimmer", "Trimmer", [m["trimmer"]], (x - 0.08, y + 0.02, z + 0.02), "trimmer",
                             (0.04, 0.17, 0.04), euler=(90, 0, 0), extra=[
                                 comp("AudioSource", clip=sounds["Trimmer"], loop=True, playOnAwake=False),
                                 comp("Animator", controller=TRIMMER_CONTROLLER),
                                 comp("CustomHaptics", VibrateAmplitude=0.3), comp("Trimmer"),
                                 comp("ToolHeadSwitch", heads=[ref(t + "Head", "PaintSphereDistanceHit")])],
                             children=[trimmer_head, mesh("Blade", M + "TrimmerBlade", [m["steel"]],
                                                          position=TRIMMER_BLADE)])

    # Colour spray can: paints the hair colour dark red (make_hair_textures.py's SPRAY_RED, which its looks ask for) in
    # turns with the other sprays.
    c = root + "SprayCan/"
    # The collision point follows each hit before the size change reads it and before the brush paints, so the
    # cloud's print widens with the distance from the nozzle (0.01 m close up, 0.06 m at the far point's reach).
    nozzle = obj("Nozzle", [
        comp("SprayPaint", interval=0.05, sprayParticles=ref(c + "Nozzle/Cloud", "ParticleSystem"),
             farPoint=c + "Nozzle/Far"),
        comp("HitMarker", target=c + "Nozzle/CollisionPoint"),
        comp("SpraySizeChange", startingPoint=c + "Nozzle", collisionPoint=c + "Nozzle/CollisionPoint",
             largestSphere=ref(c + "Nozzle", "PaintSphere")),
        comp("PaintSphere", color=colour(0.62, 0.06, 0.1, 1), radius=0.03, blendMode=0, group=1, opacity=0.6),
    ], [
        obj("Far", position=(0, 0, 0.45)),
        obj("CollisionPoint", position=(0, 0, 0.45)),
        # The cloud lands on the hair and dies there.
        obj("Cloud", [particle_system(playOnAwake=False, rateOverTime=60, simulationSpace=1, startSize=0.025,
                                      startSpeed=0.6, startLifetime=0.4, shapeAngle=10,
                                      startColor=colour(0.62, 0.06, 0.1, 0.55), collision=True,
                                      collidesWith=sum(1 << layer for layer in HAIR_MESH_LAYERS))]),
    ], position=(0, 0.196, 0.012), active=True)
    # Where the phone puts the can: the spot its cloud lands on, SPRAY_DISTANCE ahead of the nozzle, the can rolled so
    # that it stands beside the spot on the screen instead of in front of the face below it.
    spray_point = obj("SprayPoint", position=(0, 0.196, 0.012 + SPRAY_DISTANCE), euler=WORK_POINT_TILT["SprayCan"])
    can = grabbable_tool("SprayCan", "SprayCan", [m["can"]], (x + 0.04, y, z - 0.06), "spray_red",
                         (0.06, 0.2, 0.06), extra=[
                             comp("AudioSource", clip=sounds["Spray"], loop=True, playOnAwake=False),
                             comp("SpraycanEvents"),
                             comp("ToolHeadSwitch", heads=[ref(c + "Nozzle", "SprayPaint")]),
                             # The trigger presses the cap down for as long as it is held.
                             comp("PressTriggerAnimator", sceneEvents=ref(c[:-1], "GrabbableSceneEvents"),
                                  triggerHolder=c + "Cap", pressedTriggerAngle=20.0,
                                  rotateAxis={"x": 1, "y": 0, "z": 0}, changeTriggerAngleTime=0.08)],
                         children=[mesh("Cap", M + "SprayCanCap", [m["can"]], position=(0, 0.189, 0)), nozzle,
                                   spray_point],
                         outline_mesh="SprayCanOutline")

    # Skin-colour gun: fires colour balls; touching the customer with it colours them too.
    g = root + "SkinColorGun/"
    bullet = obj("BulletTemplate", [
        comp("MeshFilter", mesh=M + "Bullet"), comp("MeshRenderer", materials=[m["preview"]]),
        comp("SphereCollider", radius=0.015), comp("Rigidbody", useGravity=False, collisionDetectionMode=2),
        comp("SkinColorBall", view=g + "BulletTemplate",
             colorRenderer=ref(g + "BulletTemplate", "MeshRenderer"), speed=4.0, lifetime=1.0),
    ], active=False)
    gun = grabbable_tool("SkinColorGun", "SkinColorGun", [m["gun"]], (x + 0.16, y + 0.05, z + 0.04), "skin_gun",
                         (0.04, 0.15, 0.16), sound=sounds["Pop"], extra=[
                             comp("SkinColorGun", bulletTemplate=g + "BulletTemplate",
                                  bulletSpawnPoint=g + "Muzzle",
                                  bulletSpawnSfx=ref(g[:-1], "AudioSource"))],
                         children=[
                             obj("Muzzle", position=(0, 0.065, 0.12)),
                             obj("Preview", [comp("BoxCollider", size={"x": 0.03, "y": 0.03, "z": 0.01}, isTrigger=True),
                                             comp("SkinColorGunPreview", view=g + "Preview/Window",
                                                  colorRenderer=ref(g + "Preview/Window", "MeshRenderer"))], [
                                 mesh("Window", M + "GunWindow", [m["preview"]]),
                             ], position=(0, 0.09, 0.0)),
                             obj("BodyTrigger", [comp("SphereCollider", radius=0.03, isTrigger=True),
                                                 comp("SkinColorBodyTrigger")], position=(0, 0.06, 0.11)),
                             bullet,
                         ])

    def ball(name, kind, fields, material_key, at):
        b = root + name + "/"
        return grabbable_tool(name, "Ball", [m[material_key]], at, name.lower(), (0.07, 0.07, 0.07), extra=[
            comp(kind, **fields(b))], children=[
            obj("BodyTrigger", [comp("SphereCollider", radius=0.045, isTrigger=True), comp("CharacterBodyTrigger")],
                active=False)], kinematic=False)

    colour_ball = ball("ColorBall", "GrabbableColorBall",
                       lambda b: {"colorIndex": 0, "colorRenderer": ref(b[:-1], "MeshRenderer")}, "ball",
                       (x + 0.02, y + 0.036, z + 0.09))
    outfit_ball = ball("OutfitBall", "GrabbableOutfitBall",
                       lambda b: {"bodyMaterialIndex": 1, "outfitRenderer": ref(b[:-1], "MeshRenderer")}, "outfitBall",
                       (x + 0.1, y + 0.036, z + 0.1))
    return obj("Tools", [], [tray, scissors, trimmer, can, gun, colour_ball, outfit_ball])


def customer_template(name, spec, sitting, materials):
    M = "Meshes/Customer_" + name + ":"
    root = name + ("_Sitting" if sitting else "_Standing")
    hair_material = materials["hair_" + name]
    radii = spec["head"]
    # The seated customer's eyes blink and its mouth grimaces when sprayed (the mouth animator is the head's);
    # the eyelids rest shrunk inside the eyes until a blink grows them over the eyes.
    lids = [mesh(side + "Eyelid", M + "Eyelid", [materials["skin_" + name]], position=eye_centre(radii, s),
                 scale=(EYELID_REST,) * 3) for side, s in (("Left", -1), ("Right", 1))]
    parts = [
        mesh("Head", M + "Head", [materials["skin_" + name]], collider=True,
             extra=[comp("Skin")] + ([comp("Animator", controller=CUSTOMER_MOUTH_CONTROLLER)] if sitting else []),
             children=[mesh("Mouth", M + "Mouth", [materials["lips"]], position=mouth_centre(radii))]),
        mesh("Body", M + ("Cape" if sitting else "Body"), [materials["cape" if sitting else "outfit"]],
             collider=True, extra=[comp("Skin")]),
        mesh("Eyes", M + "Eyes", [materials["eyeWhite"], materials["pupil"], materials["brow"]],
             extra=[comp("CharacterEyes")] + ([comp("Animator", controller=CUSTOMER_EYES_CONTROLLER)] if sitting else []),
             children=lids),
    ]
    if sitting:
        hair = mesh("Hair", M + "Hair", [hair_material], collider=True, layer=11, extra=[
            comp("Paintable"),
            comp("PaintableTexture", slotName="_HairHeight", width=HAIR_TEXELS, height=HAIR_TEXELS),
            comp("PaintableTexture", slotName="_HairColorTex", width=HAIR_TEXELS, height=HAIR_TEXELS, group=1),
            comp("SculptableHair",
                 heightTexture={"path": root + "/Hair", "component": "PaintableTexture", "index": 0},
                 colorTexture={"path": root + "/Hair", "component": "PaintableTexture", "index": 1}),
        ])
    else:
        hair = mesh("Hair", M + "Hair", [hair_material], collider=True, layer=11, extra=[comp("Hair")])
        parts.append(mesh("Legs", M + "Legs", [materials["outfit"]]))
    parts.append(hair)
    if spec["beard"]:
        parts.append(mesh("Beard", M + "Beard", [materials["beard_" + name]], layer=19))
    if spec.get("ponytail"):
        parts += ponytail(root, M, materials["ponytail_" + name], spec["head"], sitting)
    if sitting:
        parts.append(head_hit_trigger(root, radii))
    head_y = HEAD_CENTRE[1]
    parts.append(obj("PhotoPoints", [comp("CharacterPhotoPoints")], [
        obj("Front", [comp("HairstyleCameraPoint", lightAngle=0, cameraFov=24)], position=(0, head_y + 0.08, 0.75),
            euler=(6, 180, 0)),
        obj("Side", [comp("HairstyleCameraPoint", lightAngle=30, cameraFov=24)], position=(0.72, head_y + 0.1, 0.2),
            euler=(7, 252, 0)),
        obj("Top", [comp("HairstyleCameraPoint", lightAngle=0, cameraFov=26)], position=(0, head_y + 0.62, 0.28),
            euler=(62, 180, 0)),
    ]))
    fields = {"headHair": root + "/Hair", "headSkin": root + "/Head", "bodySkin": root + "/Body",
              "hasNoDreadSetup": True}
    if sitting:
        if spec.get("ponytail"):
            fields["headSpringBones"] = ref(root + "/HeadSpringBones", "SpringBonesController")
        kind = comp("SittingCharacter", **fields)
        # The hair's up axis is the head's: the phone's tool point may not go straight under the chin.
        parts.append(obj("ToolConfig", [comp("CharacterToolConfig", useForwardHeadDirAsUp=False)]))
    else:
        # The brief is grabbed in the headset edition: its grab relay calls the brief, which starts the session
        # and flies to the picture frame (taking the grab parts off, so it is grabbed once).
        clipboard_grab = [
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("BoxCollider", size={"x": 0.24, "y": 0.32, "z": 0.03}),
            comp("Grabbable", GrabPhysics=1, RemoteGrabbable=True),
            comp("GrabbableSceneEvents",
                 onGrab=[{"target": {"path": root + "/Clipboard", "component": "Clipboard"}, "method": "OnGrab"}]),
        ]
        parts.append(obj("Clipboard", [comp("Clipboard", multipleImagesPictureFrame=root + "/Clipboard/Pictures"),
                                       comp("PositionLerper")] + clipboard_grab, [
            mesh("Board", "Meshes/Salon:Clipboard", [materials["clipboard"]]),
            mesh("Clip", "Meshes/Salon:ClipboardClip", [materials["metal"]]),
            mesh("Pictures", "Meshes/Salon:ClipboardPaper", [materials["briefPaper"]],
                 extra=[comp("MultipleImagesPictureFrame", targetImageRenderer=root + "/Clipboard/Pictures")]),
        ], position=(0.16, 0.42, 0.22), euler=(-20, 0, 0), tag="Picture"))
        kind = comp("StandingCharacter", clipboard=root + "/Clipboard", **fields)
    parts.append(customer_prop_slots(materials["props"], root, sitting))
    components = [kind]
    if not sitting:
        components.append(comp("CharacterRotation"))
        components.append(comp("Animator", controller=STANDING_CUSTOMER_CONTROLLER))
    value = obj(root, components, parts)
    write_json(os.path.join(ROOT, "Prefabs", "Characters", root + ".json"), value)
    return "Prefabs/Characters/" + root


def ponytail(root, M, material_name, radii, sitting):
    """A three-bone ponytail on spring bones from the back of the head, kept out of the head by a sphere; the
    customer's feeder hands it the player's colliders once the game is ready."""
    cx, cy, cz = HEAD_CENTRE
    head = obj("HeadSpringBoneCollider", [comp("SpringBoneCollider", shape="Sphere", radius=min(radii) * 0.98)],
               position=HEAD_CENTRE)

    def bone(i):
        segment = [comp("MeshFilter", mesh=M + "PonytailSegment"), comp("MeshRenderer", materials=[material_name])]
        if not sitting:  # the waiting customer's tail can be tapped: the phone's poke ball lands on it
            segment.append(comp("SphereCollider", isTrigger=True, radius=0.028, center={"x": 0, "y": -PONYTAIL_BONE / 2, "z": 0}))
        children = [bone(i + 1)] if i < 2 else [obj("Tip", position=(0, -PONYTAIL_BONE, 0))]
        return obj("Bone" + str(i), segment, children, position=None if i == 0 else (0, -PONYTAIL_BONE, 0),
                   euler=None if i == 0 else (-15, 0, 0))

    # Tied high at the back and leaning out (+X turns -Y towards the back), each bone curving down again.
    tail = bone(0)
    tail["transform"] = {"position": {"x": 0, "y": cy + radii[1] * 0.35, "z": cz - radii[2] * 0.98},
                         "eulerAngles": {"x": 45, "y": 0, "z": 0}}
    feeder = "SpringBonesController" if sitting else "StandingCharacterSpringBonesController"
    bones = obj("HeadSpringBones", [
        comp("SpringBones", stiffness=40.0, drag=0.12, gravity={"x": 0, "y": -9.81, "z": 0}, hitRadius=0.02,
             colliders=[ref(root + "/HeadSpringBoneCollider", "SpringBoneCollider")]),
        comp(feeder)], [tail])
    return [head, bones]


def sample_arrow():
    """The sample bow's arrow, the packaged template "Arrow2" that the bow makes at its nock: a light body with a
    thin shaft collider along its forward axis, grabbed with the trigger, its impact sound on its own source."""
    return obj("Arrow2", [
        comp("Rigidbody", mass=0.1),
        comp("BoxCollider", size={"x": 0.01, "y": 0.01, "z": 0.7}),
        comp("Grabbable", GrabButton=1, AddControllerVelocityOnDrop=False),
        comp("AudioSource"),
        comp("Arrow", ShaftCollider=ref("Arrow2", "BoxCollider")),
    ], [obj("Model")])


# ---------------------------------------------------------------------------------------------------------------
# Reaction clips of the standing customer: a glTF 2.0 file of animations only (its nodes name the template's
# parts) and the animator controller that plays them on the customer's triggers.

HEAD_PARTS = ["Head", "Eyes", "Hair", "Beard", "PropSlots", "HeadSpringBones", "HeadSpringBoneCollider"]
BODY_PARTS = ["Body", "Legs"]
NECK = (0.0, HEAD_CENTRE[1] - 0.12, 0.0)  # the head turns about the neck, the body about the customer's origin
CLIP_RATE = 30  # keys per second


def quat(axis, degrees):
    s = math.sin(math.radians(degrees) * 0.5)
    n = math.sqrt(sum(a * a for a in axis)) or 1.0
    return (axis[0] / n * s, axis[1] / n * s, axis[2] / n * s, math.cos(math.radians(degrees) * 0.5))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def qrot(q, v):
    x, y, z, w = qmul(qmul(q, (v[0], v[1], v[2], 0.0)), (-q[0], -q[1], -q[2], q[3]))
    return (x, y, z)


def euler(x=0.0, y=0.0, z=0.0):
    return qmul(qmul(quat((0, 1, 0), y), quat((1, 0, 0), x)), quat((0, 0, 1), z))


def vadd(*vs):
    return tuple(sum(v[k] for v in vs) for k in range(3))


def vsub(a, b):
    return tuple(a[k] - b[k] for k in range(3))


def bump(t, start, end):
    """0 outside start..end, rising to 1 in the middle and back, smoothly."""
    if t <= start or t >= end:
        return 0.0
    return math.sin(math.pi * (t - start) / (end - start)) ** 2


def reaction_motions():
    """name: (length, loop, motion(t) -> (body lift, body rotation, head rotation)). Angles in degrees; +X nods."""
    def idle(t):
        return (0, 0.004 * math.sin(2 * math.pi * t / 2), 0), euler(), euler(z=2 * math.sin(2 * math.pi * t / 4))

    def greeting(t):
        nod = bump(t, 0.2, 1.0) + bump(t, 1.0, 1.8)
        return (0, 0, 0), euler(x=5 * bump(t, 0.1, 1.9)), euler(x=12 * nod, z=8 * bump(t, 0.1, 2.1))

    def show(t):
        return (0, 0, 0), euler(y=12 * math.sin(2 * math.pi * t / 1.2) * bump(t, 0, 1.2)), euler()

    def stars0(t):
        shake = math.sin(2 * math.pi * t * 1.5) * bump(t, 0.1, 2.1)
        return (0, -0.01 * bump(t, 0, 2.5), 0), euler(x=-4 * bump(t, 0, 2.5)), euler(x=6 * bump(t, 0, 2.5), y=18 * shake)

    def stars1(t):
        return (0, -0.02 * bump(t, 0.2, 1.2), 0), euler(), euler(x=8 * bump(t, 0.1, 1.9), z=12 * bump(t, 0.1, 1.9))

    def stars2(t):
        nod = bump(t, 0.1, 0.8) + bump(t, 0.8, 1.5)
        return (0, 0.015 * nod, 0), euler(), euler(x=14 * nod)

    def stars3(t):
        hop = [max(0.0, 1 - ((t - c) / 0.35) ** 2) for c in (0.5, 1.4)]
        return (0, 0.12 * sum(hop), 0), euler(), euler(x=-10 * sum(hop), z=6 * math.sin(2 * math.pi * t / 0.9) * bump(t, 0, 2.4))

    def promote(t):
        return (0, 0, 0), euler(), euler(z=10 + 2 * math.sin(2 * math.pi * t / 2))

    return {"idle": (4.0, True, idle), "greeting": (2.0, False, greeting), "show": (1.2, False, show),
            "score_stars_0": (2.5, False, stars0), "score_stars_1": (2.0, False, stars1),
            "score_stars_2": (1.6, False, stars2), "score_stars_3": (2.4, False, stars3),
            "promote": (2.0, True, promote)}


def part_pose(part, lift, body, head):
    """Local position and rotation of a part (resting at the origin unrotated, the collider at the head's centre)
    with the body lifted and turned about the origin and the head turned about the neck."""
    rest = HEAD_CENTRE if part == "HeadSpringBoneCollider" else (0.0, 0.0, 0.0)
    if part in HEAD_PARTS:
        p = vadd(NECK, qrot(head, vsub(rest, NECK)))
        return vadd(lift, qrot(body, p)), qmul(body, head)
    return vadd(lift, qrot(body, rest)), body


def body_and_head_pose(part, sample):
    p, q = part_pose(part, *sample)
    return {"translation": p, "rotation": q}


def write_animations_gltf(path, root_name, parts, motions, pose=body_and_head_pose):
    """An animation-only glTF: a root node (the animator's object) with one child node per part, one animation
    per motion with a channel per property pose(part, motion(t)) gives for the part ("translation", "rotation",
    "scale"; by default a translation and a rotation from the body and head motion). Positions and rotations are
    given in the engine's axes and written in glTF's (X mirrored)."""
    blob = bytearray()
    views, accessors, animations = [], [], []

    def accessor(floats, count, kind, lo=None, hi=None):
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(floats) * 4})
        blob.extend(struct.pack("<%df" % len(floats), *floats))
        a = {"bufferView": len(views) - 1, "componentType": 5126, "count": count, "type": kind}
        if lo is not None:
            a["min"], a["max"] = lo, hi
        accessors.append(a)
        return len(accessors) - 1

    # A part "Sphere/Petal_0" is a node "Petal_0" below a node "Sphere" below the root.
    nodes = [{"name": root_name}]
    node_of = {"": 0}
    for part in parts:
        below = ""
        for name in part.split("/"):
            parent, below = node_of[below], (below + "/" + name if below else name)
            if below not in node_of:
                node_of[below] = len(nodes)
                nodes[parent].setdefault("children", []).append(len(nodes))
                nodes.append({"name": name})

    for name, (length, _, motion) in motions.items():
        frames = int(round(length * CLIP_RATE))
        times = [k / CLIP_RATE for k in range(frames + 1)]
        poses = [motion(t) for t in times]
        time_accessor = accessor(times, len(times), "SCALAR", [0.0], [times[-1]])
        samplers, channels = [], []
        for part in parts:
            node = node_of[part]
            values_of = {}
            for sample in poses:
                for path_name, v in pose(part, sample).items():
                    if path_name == "translation":
                        v = (-v[0], v[1], v[2])
                    elif path_name == "rotation":
                        v = (v[0], -v[1], -v[2], v[3])
                    values_of.setdefault(path_name, []).extend(v)
            for path_name, values in values_of.items():
                kind = "VEC4" if path_name == "rotation" else "VEC3"
                samplers.append({"input": time_accessor, "output": accessor(values, len(times), kind),
                                 "interpolation": "LINEAR"})
                channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path_name}})
        animations.append({"name": name, "samplers": samplers, "channels": channels})
    document = {
        "asset": {"version": "2.0", "generator": "scripts/make_salon_content.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": nodes,
        "animations": animations,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
    }
    write_text(path, json.dumps(document, separators=(",", ":")))


STANDING_CUSTOMER_CONTROLLER = "Animations/StandingCustomer"


def standing_customer_animations():
    """Animations/StandingCustomer.gltf and its controller: idle in a loop; "greeting", "show", "idle" and the
    "score_stars_N" triggers play their clip once from any state and go back to idle; the "promote_offer" bool
    holds a tilt of the head."""
    motions = reaction_motions()
    write_animations_gltf(os.path.join(ROOT, "Animations", "StandingCustomer.gltf"), "StandingCustomer",
                          HEAD_PARTS + BODY_PARTS, motions)
    states = [{"name": name, "clip": name, "loop": loop, "next": "" if loop else "idle", "fadeIn": 0.2}
              for name, (_, loop, _) in motions.items()]
    triggers = ["idle", "greeting", "show"] + ["score_stars_%d" % n for n in range(4)]
    transitions = [{"to": t, "trigger": t} for t in triggers]
    transitions += [{"to": "promote", "boolParameter": "promote_offer", "boolValue": True},
                    {"from": "promote", "to": "idle", "boolParameter": "promote_offer", "boolValue": False}]
    write_json(os.path.join(ROOT, "Animations", "StandingCustomer.json"),
               {"type": "AnimatorController",
                "fields": {"clips": "Animations/StandingCustomer", "defaultState": "idle", "states": states,
                           "transitions": transitions}})
    return STANDING_CUSTOMER_CONTROLLER


CUSTOMER_EYES_CONTROLLER = "Animations/CustomerEyes"
CUSTOMER_MOUTH_CONTROLLER = "Animations/CustomerMouth"
EYELID_REST = 0.001  # the eyelids' scale while the eyes are open: shrunk out of sight inside the eyes


def face_motions():
    """Eyelid and mouth scales over time. The eyes blink every 3 s; sprayed, the mouth squeezes into a wide, thin
    grimace for a second and a half and eases back to its rest scale."""
    def blink(t):
        closed = max(EYELID_REST, bump(t, 2.7, 2.9))
        return {"LeftEyelid": (closed,) * 3, "RightEyelid": (closed,) * 3}

    def sprayed(t):
        g = bump(t, 0.0, 1.5) ** 0.5
        return {"Mouth": (1 + 0.35 * g, 1 - 0.6 * g, 1 - 0.2 * g)}

    return {"eyes": {"idle": (3.0, True, blink)}, "mouth": {"sprayedEyes": (1.5, False, sprayed)}}


def customer_face_animations():
    """Animations/CustomerEyes and CustomerMouth (.gltf clips and .json controllers) for the seated customer: the
    eyes' "Idle" trigger restarts the blink loop; the mouth rests until "sprayedEyes" plays the grimace once and
    goes back to rest."""
    motions = face_motions()
    scale_of = lambda part, sample: {"scale": sample[part]}
    write_animations_gltf(os.path.join(ROOT, "Animations", "CustomerEyes.gltf"), "Eyes",
                          ["LeftEyelid", "RightEyelid"], motions["eyes"], scale_of)
    write_animations_gltf(os.path.join(ROOT, "Animations", "CustomerMouth.gltf"), "Head", ["Mouth"],
                          motions["mouth"], scale_of)
    write_json(os.path.join(ROOT, "Animations", "CustomerEyes.json"),
               {"type": "AnimatorController",
                "fields": {"clips": CUSTOMER_EYES_CONTROLLER, "defaultState": "idle",
                           "states": [{"name": "idle", "clip": "idle", "loop": True}],
                           "transitions": [{"to": "idle", "trigger": "Idle"}]}})
    write_json(os.path.join(ROOT, "Animations", "CustomerMouth.json"),
               {"type": "AnimatorController",
                "fields": {"clips": CUSTOMER_MOUTH_CONTROLLER, "defaultState": "rest",
                           "states": [{"name": "rest"},
                                      {"name": "sprayedEyes", "clip": "sprayedEyes", "next": "rest"}],
                           "transitions": [{"to": "sprayedEyes", "trigger": "sprayedEyes"}]}})


# ---------------------------------------------------------------------------------------------------------------
# The background sphere: a dome of petals over the floor round the customers and the player's views. "Show" folds
# the petals up and in until they meet overhead (the salon's walls, shelves and mirror vanish behind it, the
# customer, chair and floor stay inside); "Hide" folds them out and down into their hinges below the floor, where
# they rest shrunk out of sight, so the open salon is untouched.

SPHERE_CENTRE = (-0.2, 0.0, 1.0)  # on the floor, between the standing customer, the chair and the cameras
SPHERE_RADIUS = 2.6
SPHERE_PETALS = 8
SPHERE_HINGE_DROP = 0.02  # the hinges sit just below the floor, so a folded petal hides under it
SPHERE_OPEN_ANGLE = 110.0  # degrees a petal swings out about its hinge
SPHERE_OPEN_SCALE = 0.001
SPHERE_CLOSE_TIME = 0.9  # an environment switch waits 1 s behind the closed sphere
SPHERE_OPEN_TIME = 1.2
BACKGROUND_SPHERE_CONTROLLER = "Animations/BackgroundSphere"


def sphere_petal(rings=10, segments=4):
    """One petal of the dome, inward facing: the slice of the sphere within half a petal's angle of +Z, from the top
    down to just below the floor, placed so that its hinge (the foot of its middle line) is the origin."""
    part = Part()
    half = math.pi / SPHERE_PETALS
    bottom = math.pi / 2 + math.asin(min(1.0, 2 * SPHERE_HINGE_DROP / SPHERE_RADIUS))
    r = SPHERE_RADIUS
    grid = []
    for j in range(rings + 1):
        theta = bottom * j / rings
        row = []
        for k in range(segments + 1):
            phi = -half + 2 * half * k / segments
            d = (math.sin(theta) * math.sin(phi), math.cos(theta), math.sin(theta) * math.cos(phi))
            p = (d[0] * r, d[1] * r + SPHERE_HINGE_DROP, d[2] * r - r)
            row.append(part.vertex(p, (-d[0], -d[1], -d[2]), (k / segments, j / rings)))
        grid.append(row)
    for j in range(rings):
        for k in range(segments):
            a, b, c, d = grid[j][k], grid[j][k + 1], grid[j + 1][k + 1], grid[j + 1][k]
            part.tri(a, b, c)
            part.tri(a, c, d)
    return part


def petal_longitude(k):
    return 360.0 * k / SPHERE_PETALS


def petal_hinge(k):
    a = math.radians(petal_longitude(k))
    cx, cy, cz = SPHERE_CENTRE
    return (cx + SPHERE_RADIUS * math.sin(a), cy - SPHERE_HINGE_DROP, cz + SPHERE_RADIUS * math.cos(a))


def petal_pose(k, fold, grow):
    """A petal's local rotation and scale: fold 0 closed, 1 swung fully out; grow 1 full size, 0 shrunk."""
    scale = SPHERE_OPEN_SCALE + (1 - SPHERE_OPEN_SCALE) * grow
    return {"rotation": euler(x=SPHERE_OPEN_ANGLE * fold, y=petal_longitude(k)), "scale": (scale,) * 3}


def smooth(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def sphere_motions():
    """name: (length, loop, motion(t) -> {petal: (fold, grow)}). The petals move one after another round the dome."""
    def staggered(t, length, k, stagger):
        return smooth((t - stagger * k) / (length - stagger * (SPHERE_PETALS - 1)))

    def show(t):
        # Each petal grows in its first 40% and folds up over the whole of its time.
        return {k: (1 - u, smooth(u / 0.4)) for k in range(SPHERE_PETALS)
                for u in [staggered(t, SPHERE_CLOSE_TIME, k, 0.025)]}

    def hide(t):
        # Each petal swings out over its time and shrinks in its last 40%.
        return {k: (u, 1 - smooth((u - 0.6) / 0.4)) for k in range(SPHERE_PETALS)
                for u in [staggered(t, SPHERE_OPEN_TIME, k, 0.03)]}

    return {"Show": (SPHERE_CLOSE_TIME, False, show), "Hide": (SPHERE_OPEN_TIME, False, hide),
            "Closed": (0.0, False, lambda t: {k: (0.0, 1.0) for k in range(SPHERE_PETALS)})}


def petal_path(k):
    return "Sphere/Petal_%d" % k


def background_sphere_animations():
    """Animations/BackgroundSphere (.gltf clips, .json controller): it rests open (the petals' authored pose); "Show"
    plays the closing and holds it closed, "Hide" the opening back to rest (see write_two_way_controller)."""
    parts = [petal_path(k) for k in range(SPHERE_PETALS)]
    index = {p: k for k, p in enumerate(parts)}
    pose = lambda part, sample: petal_pose(index[part], *sample[index[part]])
    write_animations_gltf(os.path.join(ROOT, "Animations", "BackgroundSphere.gltf"), "BackgroundSphere", parts,
                          sphere_motions(), pose)
    write_two_way_controller(BACKGROUND_SPHERE_CONTROLLER, ("open", "closing", "closed", "opening"),
                             ("Show", "Closed", "Hide"), {"trigger": "Show"}, {"trigger": "Hide"}, fade=0.25)
    return BACKGROUND_SPHERE_CONTROLLER


def write_two_way_controller(controller, states, clips, go, back, fade=0.0, back_turns=True, go_turns=True):
    """The controller of a part with a rest pose and a pose away from it (a sphere closed, blades open, a button
    pressed). states: (rest, going, away, returning); clips: (going, away, returning), where the rest state plays
    none (the authored pose) and the away clip holds the away pose. go and back are the conditions that start each
    way ({"trigger": t} or {"boolParameter": b, "boolValue": v}). A condition against the way the part moves turns
    it, blending from where it is over fade seconds (back_turns: back turns a going part, go_turns: go turns a
    returning one); a trigger that finds the part going its way waits for the end and is then used up, so it never
    restarts a clip nor turns the part later."""
    rest, going, away, returning = states
    go_clip, away_clip, back_clip = clips

    def when(condition, source, target):
        return dict({"from": source, "to": target}, **condition)

    transitions = []
    if "trigger" in go:
        transitions.append(when(go, away, away))
    if "trigger" in back:
        transitions.append(when(back, rest, rest))
    transitions.append(when(go, rest, going))
    if go_turns:
        transitions.append(when(go, returning, going))
    transitions.append(when(back, away, returning))
    if back_turns:
        transitions.append(when(back, going, returning))
    moving = {"fadeIn": fade} if fade else {}
    write_json(os.path.join(ROOT, controller + ".json"),
               {"type": "AnimatorController",
                "fields": {"clips": controller, "defaultState": rest,
                           "states": [{"name": rest}, dict({"name": going, "clip": go_clip, "next": away}, **moving),
                                      {"name": away, "clip": away_clip},
                                      dict({"name": returning, "clip": back_clip, "next": rest}, **moving)],
                           "transitions": transitions}})


def two_way_motions(pose_at, go_time, back_time):
    """The clips of a two-way part whose pose_at(u) is the rest pose at 0 and the away pose at 1: "Go" and "Back"
    ease between them, "Away" holds the away pose."""
    return {"Go": (go_time, False, lambda t: pose_at(smooth(t / go_time))),
            "Away": (0.0, False, lambda t: pose_at(1.0)),
            "Back": (back_time, False, lambda t: pose_at(1 - smooth(t / back_time)))}


def background_sphere(M, m):
    """The sphere's object: the animator and the component on the root, the petals open below "Sphere"."""
    petals = []
    for k in range(SPHERE_PETALS):
        rest = petal_pose(k, 1.0, 0.0)
        petals.append(mesh("Petal_%d" % k, M + "BackgroundSpherePetal", [m["sphere" if k % 2 else "sphereStripe"]],
                           position=petal_hinge(k), euler=(SPHERE_OPEN_ANGLE, petal_longitude(k), 0),
                           scale=rest["scale"]))
    return obj("BackgroundSphere", [comp("Animator", controller=background_sphere_animations()),
                                    comp("BackgroundSphere")], [obj("Sphere", [], petals)])


# ---------------------------------------------------------------------------------------------------------------
# The exhaust: a steamer by the shelves that puffs steam and hisses in a fixed rhythm; while "Active" its flap lifts
# off the chimney and rattles.

EXHAUST_CONTROLLER = "Animations/Exhaust"
EXHAUST_AT = (-2.3, 0.0, -2.6)
EXHAUST_FLAP = (0.0, 0.7, 0.0)  # the flap's rest on the chimney


def exhaust_sound():
    """Sounds/Salon/Steam: a soft hiss (mono 22.05 kHz WAV), until a recorded one replaces it."""
    import random
    import wave
    rate, rng = 22050, random.Random(11)
    frames = bytearray()
    n = rate * 2
    for i in range(n):
        envelope = min(1.0, i / (0.05 * rate), (n - i) / (0.05 * rate))
        frames += struct.pack("<h", int(rng.uniform(-0.35, 0.35) * envelope * 20000))
    os.makedirs(os.path.join(ROOT, "Sounds", "Salon"), exist_ok=True)
    with wave.open(os.path.join(ROOT, "Sounds", "Salon", "Steam.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))
    return "Sounds/Salon/Steam"


def exhaust_animations():
    def rattle(t):
        lift = 0.012 + 0.006 * abs(math.sin(2 * math.pi * t / 0.2))
        return {"translation": vadd(EXHAUST_FLAP, (0.0, lift, 0.0)),
                "rotation": euler(x=6 * math.sin(2 * math.pi * t / 0.2), z=4 * math.sin(2 * math.pi * t / 0.4))}

    write_animations_gltf(os.path.join(ROOT, EXHAUST_CONTROLLER + ".gltf"), "Exhaust", ["Flap"],
                          {"Active": (0.4, True, rattle)}, lambda part, sample: sample)
    write_json(os.path.join(ROOT, EXHAUST_CONTROLLER + ".json"),
               {"type": "AnimatorController",
                "fields": {"clips": EXHAUST_CONTROLLER, "defaultState": "off",
                           "states": [{"name": "off", "fadeIn": 0.3},
                                      {"name": "active", "clip": "Active", "loop": True, "fadeIn": 0.2}],
                           "transitions": [{"to": "active", "boolParameter": "Active", "boolValue": True},
                                           {"to": "off", "boolParameter": "Active", "boolValue": False}]}})
    return EXHAUST_CONTROLLER


def exhaust_machine(M, m):
    at = "SceneRoot/Room/Exhaust"
    smoke = obj("Steam", [particle_system(playOnAwake=True, looping=True, rateOverTime=0, startSpeed=0.35,
                                          simulationSpace=1, startSize=0.06, startLifetime=1.6, shapeAngle=12,
                                          maxParticles=200, startColor=colour(0.9, 0.9, 0.92, 0.5))],
                position=(0, 0.02, 0), euler=(-90, 0, 0))
    return mesh("Exhaust", M + "Exhaust", [m["metal"]], position=EXHAUST_AT, extra=[
        comp("Animator", controller=exhaust_animations()),
        comp("AudioSource", clip=exhaust_sound(), loop=True, playOnAwake=False, volume=0.3),
        comp("Exhaust", exhaustAnim=ref(at, "Animator"), particleSys=ref(at + "/Flap/Steam", "ParticleSystem"),
             audioSource=ref(at, "AudioSource"))], children=[
        mesh("Flap", M + "ExhaustFlap", [m["wood"]], position=EXHAUST_FLAP, children=[smoke]),
    ])


# ---------------------------------------------------------------------------------------------------------------
# The tools' and the phone HUD's animators.

SCISSORS_CONTROLLER = "Animations/Scissors"
TRIMMER_CONTROLLER = "Animations/Trimmer"
CHAIR_PANEL_CONTROLLER = "Animations/ChairPanel"
SCISSORS_HALVES = ("BladeA", "BladeB")
SCISSORS_OPEN_ANGLE = 14.0  # degrees each half turns about the pivot
TRIMMER_BLADE = (0.0, 0.164, 0.0)  # the blade's rest on top of the head


def tool_animations():
    """Animations/Scissors: the blades rest closed; "closeScissors" false opens them, true closes them again, and a
    closing always finishes, so a one-frame snip shows whole. Animations/Trimmer: while "Working" the blade buzzes
    from side to side. Animations/ChairPanel: "Active" swells the HUD's chair panel under the finger, "Idle" lets it
    back."""
    def blades(u):
        return {half: {"rotation": euler(y=sign * SCISSORS_OPEN_ANGLE * u)}
                for half, sign in zip(SCISSORS_HALVES, (-1, 1))}

    write_animations_gltf(os.path.join(ROOT, SCISSORS_CONTROLLER + ".gltf"), "Scissors", list(SCISSORS_HALVES),
                          two_way_motions(blades, 0.12, 0.08), lambda part, sample: sample[part])
    write_two_way_controller(SCISSORS_CONTROLLER, ("closed", "opening", "open", "closing"), ("Go", "Away", "Back"),
                             {"boolParameter": "closeScissors", "boolValue": False},
                             {"boolParameter": "closeScissors", "boolValue": True}, fade=0.04, go_turns=False)

    def buzz(t):  # 10 and 5 Hz: uneven at 30 frames a second, the way a buzz looks
        x = 0.0012 * math.sin(2 * math.pi * 10 * t)
        z = 0.0005 * math.sin(2 * math.pi * 5 * t)
        return {"translation": vadd(TRIMMER_BLADE, (x, 0.0, z))}

    write_animations_gltf(os.path.join(ROOT, TRIMMER_CONTROLLER + ".gltf"), "Trimmer", ["Blade"],
                          {"Working": (0.2, True, buzz)}, lambda part, sample: sample)
    write_json(os.path.join(ROOT, TRIMMER_CONTROLLER + ".json"),
               {"type": "AnimatorController",
                "fields": {"clips": TRIMMER_CONTROLLER, "defaultState": "off",
                           "states": [{"name": "off"}, {"name": "working", "clip": "Working", "loop": True}],
                           "transitions": [{"to": "working", "boolParameter": "Working", "boolValue": True},
                                           {"to": "off", "boolParameter": "Working", "boolValue": False}]}})

    swell = lambda u: {"": {"scale": (1 + 0.08 * u, 1 + 0.08 * u, 1.0)}}
    write_animations_gltf(os.path.join(ROOT, CHAIR_PANEL_CONTROLLER + ".gltf"), "ChairPanel", [""],
                          two_way_motions(swell, 0.1, 0.15), lambda part, sample: sample[part])
    write_two_way_controller(CHAIR_PANEL_CONTROLLER, ("idle", "pressing", "pressed", "releasing"),
                             ("Go", "Away", "Back"), {"trigger": "Active"}, {"trigger": "Idle"}, fade=0.05)
    hud_animations()


FINISH_BUTTON_CONTROLLER = "Animations/FinishButton"
SESSION_PROGRESS_CONTROLLER = "Animations/SessionProgress"
EXIT_EDIT_MODE_CONTROLLER = "Animations/ExitEditMode"


def hud_animations():
    """The phone HUD's finish button beats while "ReadyForFinish" holds; the session progress bar pops when the
    match rises ("Positive"), wobbles when it falls ("Negative") and breathes while the session can be finished
    ("Completed", until "Idle"); the put-down button swells while the look is done ("Done", until "NotDone")."""
    def scaled(k):
        return {"": {"scale": (k, k, 1.0)}}

    write_animations_gltf(os.path.join(ROOT, EXIT_EDIT_MODE_CONTROLLER + ".gltf"), "ExitEditMode", [""],
                          two_way_motions(lambda u: scaled(1 + 0.12 * u), 0.2, 0.15), lambda part, sample: sample[part])
    write_two_way_controller(EXIT_EDIT_MODE_CONTROLLER, ("notDone", "finishing", "done", "unfinishing"),
                             ("Go", "Away", "Back"), {"trigger": "Done"}, {"trigger": "NotDone"}, fade=0.05)

    beat = lambda t: scaled(1 + 0.09 * bump(t, 0.0, 0.35) + 0.05 * bump(t, 0.35, 0.6))
    write_animations_gltf(os.path.join(ROOT, FINISH_BUTTON_CONTROLLER + ".gltf"), "FinishButton", [""],
                          {"Attention": (1.0, True, beat)}, lambda part, sample: sample[part])
    write_json(os.path.join(ROOT, FINISH_BUTTON_CONTROLLER + ".json"),
               {"type": "AnimatorController",
                "fields": {"clips": FINISH_BUTTON_CONTROLLER, "defaultState": "idle",
                           "states": [{"name": "idle"},
                                      {"name": "attention", "clip": "Attention", "loop": True, "fadeIn": 0.1}],
                           "transitions": [{"to": "attention", "boolParameter": "ReadyForFinish", "boolValue": True},
                                           {"to": "idle", "boolParameter": "ReadyForFinish", "boolValue": False}]}})

    motions = {"Positive": (0.3, False, lambda t: scaled(1 + 0.07 * bump(t, 0.0, 0.3))),
               "Negative": (0.4, False, lambda t: {"": {"rotation": euler(z=3 * math.sin(2 * math.pi * t / 0.2)
                                                                         * bump(t, 0.0, 0.4))}}),
               "Completed": (1.2, True, lambda t: scaled(1 + 0.04 * bump(t, 0.0, 1.2)))}
    write_animations_gltf(os.path.join(ROOT, SESSION_PROGRESS_CONTROLLER + ".gltf"), "Progress", [""], motions,
                          lambda part, sample: sample[part])
    states = [{"name": "idle"}] + [dict({"name": name.lower(), "clip": name, "fadeIn": 0.05},
                                        **({"loop": True} if loop else {"next": "idle"}))
                                   for name, (_, loop, _) in motions.items()]
    write_json(os.path.join(ROOT, SESSION_PROGRESS_CONTROLLER + ".json"),
               {"type": "AnimatorController",
                "fields": {"clips": SESSION_PROGRESS_CONTROLLER, "defaultState": "idle", "states": states,
                           "transitions": [{"to": s["name"], "trigger": s["clip"] if "clip" in s else "Idle"}
                                           for s in states[1:] + states[:1]]}})


def hair_textures(name):
    """The starting hair the customer's models wear: the first of its pools (make_chapters.py writes them)."""
    spec = CUSTOMERS[name]
    return "Textures/Hair/Start_Height_" + spec["heights"][0], "Textures/Hair/Start_Color_" + spec["colours"][0]


# ---------------------------------------------------------------------------------------------------------------
# The phone player's hitting hands in front of the camera, the poke balls, the customer's head trigger and the head
# hitters of the props. Positions under the camera are in the camera's axes (+z ahead, +y up); the sitting
# customer's head is about 1.9 m ahead of the camera between tools.

HIT_SOUNDS = "Audio/Feedback/"
THROW_PITCH = 28  # degrees up from the camera's forward
PHONE_HAND_LAYER = 2  # ignored by the taps' rays, so the raised hands never hide a tool or a prop


def phone_hand_meshes():
    """A cartoon fist pointing along +z: palm, four curled fingers and the thumb."""
    hand = Part().add(box((0.075, 0.03, 0.07), (0, 0, 0)))
    for k in range(4):
        hand.add(box((0.016, 0.026, 0.03), (-0.027 + k * 0.018, -0.004, 0.048)))
    hand.add(box((0.018, 0.018, 0.045), (-0.045, -0.004, 0.012)))
    wrist = Part().add(box((0.055, 0.028, 0.06), (0, 0, -0.06)))
    return [("Hand", [hand.add(wrist)])]


def hit_sound_sets():
    """The punch and slap sound sets the hands hand to the head (clips from make_salon_sounds.py)."""
    for name in ("Punch", "Slap"):
        write_json(os.path.join(ROOT, "Audio", "Feedback", name + "Sounds.json"),
                   {"type": "RandomSoundsConfig", "fields": {
                       "sounds": [HIT_SOUNDS + name + "_1", HIT_SOUNDS + name + "_2"],
                       "pitchConfig": {"randomizePitch": True, "minPitch": 0.9, "maxPitch": 1.1}}})


def phone_hand(side, cam, material_name):
    """One hitting hand: the hand slides between its pose and the hidden point below; its body moves in hits."""
    s = -1 if side == "Left" else 1
    H = cam + "/Hands/"
    hand = H + side + "Hand"
    body = hand + "/Body"
    slap_points = [H + side + "Slap%d" % k for k in range(3)]
    return obj(side + "Hand", [
        comp("MobileHand", invisibilityPoint=H + side + "HandHidden", hitController=ref(body, "MobileHandHitController"),
             springBonesCollider=ref(body, "SpringBoneCollider")),
    ], [
        obj("Body", [
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("SphereCollider", radius=0.045),
            comp("HeadHitterComponent"),
            comp("SpringBoneCollider", shape="Sphere", radius=0.05),
            comp("MobileHandHitController", body=body, hitCollider=ref(body, "HeadHitterComponent"),
                 handPoser=ref(body + "/Model", "HandPoser"), punchTargetPoint=H + side + "PunchTarget",
                 punchPose="Closed", punchSounds=HIT_SOUNDS + "PunchSounds", slapPoints=slap_points,
                 slapPose="Open", slapSounds=HIT_SOUNDS + "SlapSounds"),
        ], [
            mesh("Model", "Meshes/PhoneHands:Hand", [material_name], extra=[comp("HandPoser")],
                 euler=(0, 0, -20 * s), layer=PHONE_HAND_LAYER),
        ], layer=PHONE_HAND_LAYER),
    ], position=(0.15 * s, -0.12, 0.38), euler=(-5, -8 * s, 0), layer=PHONE_HAND_LAYER)


def phone_hands(cam, material_name):
    """The two hands under the camera with their hidden points, punch targets and slap paths (the slap sweeps
    across the head from the hand's side), the auto-hide, and the poke pool with its ball template."""
    points = []
    for side, s in (("Left", -1), ("Right", 1)):
        points.append(obj(side + "HandHidden", position=(0.16 * s, -0.3, 0.22)))
        points.append(obj(side + "PunchTarget", position=(0.02 * s, 0.02, 1.86)))
        for k, (x, y, z) in enumerate(((0.3, 0.05, 1.7), (0.0, 0.04, 1.86), (-0.3, 0.0, 1.75))):
            points.append(obj(side + "Slap%d" % k, position=(x * s, y, z)))
    ball = obj("PokeBallTemplate", [comp("SpringBoneCollider", shape="Sphere", radius=0.08),
                                    comp("PokeBall", springCollider=ref(cam + "/Hands/Poke/PokeBallTemplate",
                                                                        "SpringBoneCollider"))], active=False)
    poke = obj("Poke", [comp("PokeController", ballTemplate=ref(cam + "/Hands/Poke/PokeBallTemplate", "PokeBall"))],
               [ball])
    return obj("Hands", [
        comp("MobilePlayerHands", leftHand=ref(cam + "/Hands/LeftHand", "MobileHand"),
             rightHand=ref(cam + "/Hands/RightHand", "MobileHand"), pokeController=ref(cam + "/Hands/Poke",
                                                                                       "PokeController")),
        comp("MobilePlayerHandsActivator", hands=ref(cam + "/Hands", "MobilePlayerHands")),
    ], [phone_hand("Left", cam, material_name), phone_hand("Right", cam, material_name), poke] + points)


def add_phone_hands(rig, material_name):
    """Puts the hands under the rig's main camera, names them on the player and gives the controller the poke
    taps."""
    controller, player = rig[0], rig[1]
    cam = player["name"] + "/CameraHolder/Main Camera"
    camera = player["children"][0]["children"][0]
    camera["children"].append(phone_hands(cam, material_name))
    player["components"][0]["fields"]["hands"] = ref(cam + "/Hands", "MobilePlayerHands")
    camera["children"] += phone_prop_hand(cam, material_name)
    for component in player["children"][1]["components"]:
        if component["type"] == "ActivePropHolder":
            component.setdefault("fields", {}).update(propHand=ref(cam + "/PropHand", "ActivePropHand"),
                                                      throwDir=cam + "/PropThrowDir")
    controller["components"].append(comp("PokeInputHandler", pokeController=ref(cam + "/Hands/Poke",
                                                                                 "PokeController")))


def phone_prop_hand(cam, material_name):
    """The hand that shows a held prop in front of the camera, and the trigger capsule ahead of the camera that
    focuses the customer's prop slots."""
    hand = obj("PropHand", [comp("ActivePropHand", poser=ref(cam + "/PropHand/Model", "HandPoser"),
                                 holdGlassesPoint=cam + "/PropHoldGlasses", holdEarringPoint=cam + "/PropHoldEarring")],
               [mesh("Model", "Meshes/PhoneHands:Hand", [material_name], extra=[comp("HandPoser")],
                     euler=(0, 0, 70), layer=PHONE_HAND_LAYER)], layer=PHONE_HAND_LAYER)
    focus = obj("PropSlotFocus", [
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", isTrigger=True, radius=0.05, height=2.6, direction=2, center={"x": 0, "y": 0, "z": 1.3}),
        comp("MobilePropSlotRaycaster", raycasterCollider=ref(cam + "/PropSlotFocus", "CapsuleCollider"),
             raycastMask=-5),
    ], layer=PHONE_HAND_LAYER)
    # Thrown at 5 m/s from the hand, a prop arcs into the head about 1.9 m ahead.
    throw = obj("PropThrowDir", euler=(-THROW_PITCH, 0, 0))
    return [hand, focus, throw, obj("PropHoldGlasses", position=(0.05, -0.09, 0.32), euler=(-10, 0, 0)),
            obj("PropHoldEarring", position=(0.06, -0.08, 0.3), euler=(-10, 0, 0))]


def slot_indication(slot_path, kind, pm):
    """The marker of a customer's slot while the player holds a prop it wants: white, green once in focus."""
    P = slot_path + "/Indication"
    indication = "GlassesSlotIndication" if kind == 1 else "EarringSlotIndication"
    return obj("Indication", [comp(indication, viewRoot=P + "/View", focusedView=P + "/View/Focused",
                                   unfocusedView=P + "/View/Unfocused")], [
        obj("View", [], [mesh("Unfocused", "Meshes/SalonProps:SlotMarker", [pm["slotMarker"]]),
                         mesh("Focused", "Meshes/SalonProps:SlotMarker", [pm["slotMarkerFocused"]], active=False)],
            active=False)])


def head_hit_trigger(root, radii):
    """The seated customer's head trigger: a hitter flying in dazes the customer and plays its hit sound."""
    return obj("HeadHitTrigger", [
        comp("SphereCollider", isTrigger=True, radius=max(radii) * 1.1),
        comp("AudioSource", playOnAwake=False),
        comp("RandomAudioPlayer"),
        comp("HeadHitReactor", hitSfx=ref(root + "/HeadHitTrigger", "RandomAudioPlayer")),
    ], position=HEAD_CENTRE, layer=PHONE_HAND_LAYER)


def prop_head_hitter():
    """Off while the prop stands or is worn; a thrown prop switches it on."""
    value = comp("HeadHitterComponent", hitSounds=HIT_SOUNDS + "PunchSounds", shouldCry=False)
    value["enabled"] = False
    return value


# The customer's hair, beard and eyebrow meshes on their layers.
HAIR_MESH_LAYERS = (11, 19, 20, 28)


def physics_settings():
    """The layer collision matrix. The phone hand's layer holds the camera's two focus volumes (2.6 m trigger capsules
    that reach into the customer), the raised hands, the head-hit trigger and the stands' slots: none of them needs to
    meet the hair meshes, whose pairs with the capsules would otherwise be searched every physics step."""
    return {"ignoredLayerCollisions": [{"a": PHONE_HAND_LAYER, "b": layer} for layer in HAIR_MESH_LAYERS]}


def main():
    write_json(os.path.join(ROOT, "PhysicsSettings.json"), physics_settings())
    write_gltf(os.path.join(ROOT, "Meshes", "Salon.gltf"), salon_meshes())
    write_gltf(os.path.join(ROOT, "Meshes", "Tools.gltf"), tool_meshes())
    materials = {
        "floor": material("Salon/Floor", color=colour(0.42, 0.3, 0.22)),
        "rug": material("Salon/Rug", color=colour(0.55, 0.16, 0.16)),
        "wall": material("Salon/Wall", color=colour(0.86, 0.8, 0.68)),
        "loftWall": material("Salon/LoftWall", color=colour(0.5, 0.52, 0.55)),
        "brick": material("Salon/Brick", color=colour(0.6, 0.3, 0.22)),
        "wood": material("Salon/Wood", color=colour(0.45, 0.28, 0.16)),
        "counter": material("Salon/Counter", color=colour(0.93, 0.93, 0.9)),
        "mirror": material("Salon/Mirror", color=colour(0.75, 0.85, 0.9)),
        "leather": material("Salon/Leather", color=colour(0.12, 0.12, 0.14)),
        "metal": material("Salon/Metal", color=colour(0.7, 0.72, 0.75)),
        "bottle": material("Salon/Bottle", color=colour(0.2, 0.55, 0.6)),
        "lamp": material("Salon/Lamp", color=colour(0.95, 0.85, 0.5)),
        "poster": material("Salon/Poster", color=colour(0.85, 0.55, 0.3)),
        "plant": material("Salon/Plant", color=colour(0.2, 0.5, 0.22)),
        "sphere": material("Salon/BackgroundSphere", shader="Unlit/Color", color=colour(0.12, 0.1, 0.2)),
        "sphereStripe": material("Salon/BackgroundSphereStripe", shader="Unlit/Color", color=colour(0.24, 0.17, 0.38)),
        # The environments' skies: a warm evening over the classic salon, an overcast day over the loft.
        "skyClassic": sky_material("Salon/Sky_Classic", colour(0.3, 0.45, 0.78), colour(0.96, 0.78, 0.58),
                                   colour(0.32, 0.26, 0.2), 0.6),
        "skyLoft": sky_material("Salon/Sky_Loft", colour(0.5, 0.56, 0.64), colour(0.8, 0.82, 0.84),
                                colour(0.26, 0.26, 0.28), 0.8),
        "clipboard": material("Salon/Clipboard", color=colour(0.5, 0.33, 0.18)),
        "briefPaper": material("Salon/BriefPaper", shader="Salon/BriefPictures", color=colour(0.97, 0.96, 0.92)),
        "cape": material("Customers/Cape", color=colour(0.15, 0.2, 0.3)),
        "outfit": material("Outfit_Blue", color=colour(0.2, 0.32, 0.6)),
        "eyeWhite": material("Customers/EyeWhite", color=colour(0.95, 0.95, 0.93)),
        "pupil": material("Customers/Pupil", color=colour(0.08, 0.06, 0.05)),
        "brow": material("Customers/Brow", color=colour(0.2, 0.14, 0.1)),
        "lips": material("Customers/Lips", color=colour(0.7, 0.35, 0.35)),
    }
    material("Outfit_Grey", color=colour(0.45, 0.45, 0.47))
    # The common material of batched sprites: copied per batch, its texture the batch's atlas.
    material("M_UnlitTransparent", shader="Unlit/Transparent")
    write_gltf(os.path.join(ROOT, "Meshes", "SalonProps.gltf"), prop_meshes())
    write_gltf(os.path.join(ROOT, "Meshes", "PhoneHands.gltf"), phone_hand_meshes())
    materials["phoneHand"] = material("Phone/Hand", color=colour(0.93, 0.74, 0.6))
    hit_sound_sets()
    materials["props"] = prop_materials()
    standing_customer_animations()
    customer_face_animations()
    tool_animations()
    for name, spec in CUSTOMERS.items():
        write_gltf(os.path.join(ROOT, "Meshes", "Customer_" + name + ".gltf"), customer_meshes(spec))
        # The skin shader draws tattoo work where a painter fills its slots (empty until then: plain skin).
        materials["skin_" + name] = material("Customers/Skin_" + name, shader="Tattoo/PracticeSkin",
                                             color=spec["skin"], textures={"_TattooTex": None, "_PaintTex": None})
        height, colour_texture = hair_textures(name)
        hair_fields = {"_HairLength": 0.035, "_ShellCount": 16, "_StrandDensity": 160}
        materials["hair_" + name] = material("Customers/Hair_" + name, shader="Salon/Hair", color=colour(1, 1, 1),
                                             floats=hair_fields,
                                             textures={"_HairHeight": height, "_HairColorTex": colour_texture})
        if spec.get("ponytail"):
            materials["ponytail_" + name] = material("Customers/Ponytail_" + name, color=spec["ponytail"])
        if spec["beard"]:
            materials["beard_" + name] = material("Customers/Beard_" + name, shader="Salon/Hair", color=colour(1, 1, 1),
                                                  floats={"_HairLength": 0.008, "_ShellCount": 8, "_StrandDensity": 200},
                                                  textures={"_HairHeight": "Textures/Hair/Beard_Height_Stubble",
                                                            "_HairColorTex": colour_texture})
        customer_template(name, spec, True, materials)
        customer_template(name, spec, False, materials)
    write_unlock_registry()
    write_json(os.path.join(ROOT, "Scenes", "Scene_Main.json"), add_phone_tools(salon_scene(materials)))
    write_json(os.path.join(ROOT, "Arrow2.json"), sample_arrow())
    merge_localization(os.path.join(ROOT, "GameConfig_salon_0.1.0.json"))
    write_tattoo_content(sys.modules[__name__])
    write_headset_content(sys.modules[__name__], materials)  # after the tattoo scene, whose station it shares


if __name__ == "__main__":
    main()
