#!/usr/bin/env python3
"""Writes the dread feature's authored assets into content/: the tube's compute shader asset (which binds the kernel
names the dread renderer dispatches to the registered kernel functions), the tube material, the stem and bead
templates with the template provider ("DreadPrefabProvider"), the dread tools (grower, scissors, spray can), the dread
customer Dara (the seated Mia template with a dread rig on her head: character, container, preview, evaluation area
and a grow surface on her hair), her dread look and the DreadCabin chapter with its scenario and scene rig.

Run it after scripts/make_salon_content.py (it builds the dread customer from the seated Mia it writes); rerun it
after changing anything here; never edit its output by hand.
"""
import copy
import json
import math
import os
import re
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_salon_content import (CUSTOMERS, HEAD_CENTRE, box, colour, comp, cylinder, ellipsoid,  # noqa: E402
                                material, obj, ref, write_gltf)
from make_sample_scenes import add_to_build_list  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

STEM_TYPES = ("Classic", "Twisted", "HairLock")
# Per kind: base radius, length range and the tube's thickness along the lock.
STEM_LOOKS = {
    "Classic": {"baseThickness": 0.012, "dreadLengthRange": (0.05, 0.35)},
    "Twisted": {"baseThickness": 0.010, "dreadLengthRange": (0.05, 0.3)},
    "HairLock": {"baseThickness": 0.008, "dreadLengthRange": (0.05, 0.4)},
}
# The dread look of the DreadCabin level: four classic locks rooted over the crown and glued down on the hair lower
# on the same side, dark red. Directions from the head's centre, in Dara's dread-character frame (her root's).
TARGET_COLOR = {"r": 0.45, "g": 0.12, "b": 0.08, "a": 1.0}
HEAD = HEAD_CENTRE
HAIR_RADII = tuple(r * 1.015 for r in CUSTOMERS["Mia"]["head"])  # the hair shell over her head
TARGET_ROOTS = ((0.3, 1.0, 0.1), (-0.3, 1.0, 0.1), (0.35, 0.8, -0.45), (-0.35, 0.8, -0.45))
# The paint group of the head's dread mask (hair height is 0, hair colour 1) and its size in texels.
DREAD_MASK_GROUP = 2
DREAD_MASK_TEXELS = 128


def write_json(name, value):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(value, indent=1) + "\n")


def v3(v):
    return {"x": round(v[0], 6), "y": round(v[1], 6), "z": round(v[2], 6)}


def look_rotation(forward):
    """The rotation turning +z to forward with world up as the up hint (forward not straight up)."""
    fx, fy, fz = forward
    n = math.sqrt(fx * fx + fy * fy + fz * fz)
    fx, fy, fz = fx / n, fy / n, fz / n
    # right = up x forward, up' = forward x right
    rx, ry, rz = fz, 0.0, -fx
    rn = math.sqrt(rx * rx + rz * rz) or 1.0
    rx, rz = rx / rn, rz / rn
    ux, uy, uz = fy * rz - fz * ry, fz * rx - fx * rz, fx * ry - fy * rx
    m00, m01, m02 = rx, ux, fx
    m10, m11, m12 = ry, uy, fy
    m20, m21, m22 = rz, uz, fz
    trace = m00 + m11 + m22
    if trace > 0:
        s = math.sqrt(trace + 1.0) * 2
        w, x, y, z = 0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        w, x, y, z = (m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        w, x, y, z = (m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        w, x, y, z = (m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s
    return {"x": round(x, 6), "y": round(y, 6), "z": round(z, 6), "w": round(w, 6)}


def curve(keys):
    return {"keys": [{"time": t, "value": v} for t, v in keys]}


def stem_template(kind):
    root = "Stem_" + kind
    look = STEM_LOOKS[kind]
    lo, hi = look["dreadLengthRange"]
    stem = comp("DreadStem",
                stemType=STEM_TYPES.index(kind),
                dreadRenderer=ref(root + "/Tube", "DreadRenderer"),
                stemGrowRotation=root + "/GrowRotation",
                paintHelper=ref(root, "DreadStemPaintHelper"),
                dreadTip=ref(root + "/Tip", "DreadStemTip"),
                hairClearRadius=0.02, growMaskRadius=0.02, lineSegmentMaxLength=0.05,
                baseThickness=look["baseThickness"], thicknessLatitude=look["baseThickness"] * 0.25,
                dreadLengthRange={"x": lo, "y": hi},
                tipSodFFromLength=curve([(lo, 3.0), (hi, 1.5)]),
                bendPointFromLength=curve([(lo, 0.5), (hi, 0.3)]),
                firmFactorFromUpwards=curve([(-1.0, 0.1), (1.0, 0.6)]))
    tube = obj("Tube", [comp("MeshFilter"), comp("MeshRenderer", materials=["Materials/Dreads/DreadTube"]),
                        comp("DreadRenderer", computeShaderProto="Shaders/DreadTube",
                             thicknessCurve=curve([(0.0, 1.0), (1.0, 0.8)]))])
    tip = obj("Tip", [comp("SphereCollider", radius=0.02), comp("Rigidbody", isKinematic=True, useGravity=False),
                      comp("Grabbable", GrabPhysics=2),
                      comp("DreadStemTip", grabbable=ref(root + "/Tip", "Grabbable"))])
    # The stem's dot in the head's dread mask (black, replacing, hard-edged; the stem sets its radius).
    grow_mask = obj("GrowMaskBrush", [comp("PaintSphere", group=DREAD_MASK_GROUP, blendMode=3, hardness=8.0)])
    write_json("Prefabs/Dreads/" + root + ".json",
               obj(root, [stem, comp("DreadStemPaintHelper",
                                     brushDreadGrowMask=ref(root + "/GrowMaskBrush", "PaintSphere"))],
                   [obj("GrowRotation"), tube, tip, grow_mask]))
    return "Prefabs/Dreads/" + root


def bead_template():
    root = "Bead"
    view = obj("View", [comp("MeshFilter", mesh="Meshes/Dreads:Bead"),
                        comp("MeshRenderer", materials=["Materials/Dreads/Bead"])])
    colliders = obj("Colliders", [comp("SphereCollider", radius=0.012)])
    write_json("Prefabs/Dreads/Bead.json", obj(root, [
        comp("Rigidbody", isKinematic=True, mass=0.02),
        comp("Grabbable", GrabPhysics=2),
        comp("DreadStemAttachment", rigidbody=ref(root, "Rigidbody"), colliderRoot=root + "/Colliders",
             viewRoot=root + "/View", ghostPreviewMaterial="Materials/Dreads/BeadGhost", itemId="bead_wood",
             referenceStemRadius=0.012, compatibleDreadTypes=[0, 1, 2]),
    ], [view, colliders]))
    return "Prefabs/Dreads/Bead"


def tools():
    """The grower (three modes), the scissors (a sphere cutter) and the spray can, as grabbable tools."""
    grower = "DreadGrower"
    write_json("Prefabs/Dreads/DreadGrower.json", obj(grower, [
        comp("MeshFilter", mesh="Meshes/Dreads:Grower"), comp("MeshRenderer", materials=[TOOL_MATERIALS["body"]]),
        comp("BoxCollider", size=v3((0.04, 0.04, 0.16))),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("Grabbable", GrabPhysics=1),
        comp("DreadGrowerTool", tipCapturePoint=grower + "/Nozzle", tipCaptureMaxRadius=0.04,
             interTargetLine=ref(grower + "/TargetLine", "LineRenderer"),
             interHandleMesh="Meshes/Dreads:Bead",
             interHandleMatCaptureExisting="Materials/Dreads/TargetCapture",
             interHandleMatPlantNew="Materials/Dreads/TargetPlant",
             interHandleMatFailToPlant="Materials/Dreads/TargetFail",
             dreadModes=[{"dreadStemType": i} for i in range(3)]),
    ], [obj("Nozzle", position=(0, 0, 0.09)), obj("TargetLine", [comp("LineRenderer")])]))
    scissors = "DreadScissors"
    write_json("Prefabs/Dreads/DreadScissors.json", obj(scissors, [
        comp("MeshFilter", mesh="Meshes/Dreads:Scissors"), comp("MeshRenderer", materials=[TOOL_MATERIALS["blade"]]),
        comp("BoxCollider", size=v3((0.03, 0.02, 0.12))),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("Grabbable", GrabPhysics=1),
        comp("DreadSphereCutter", radius=0.02, canUproot=False),
        # Each pull of the trigger while held snips what is inside the blades' sphere.
        comp("GrabbableSceneEvents", onTriggerDown=[
            {"target": ref(scissors, "DreadSphereCutter"), "method": "CutDreads"}]),
    ]))
    can = "DreadSprayCan"
    write_json("Prefabs/Dreads/DreadSprayCan.json", obj(can, [
        comp("MeshFilter", mesh="Meshes/Dreads:SprayCan"), comp("MeshRenderer", materials=[TOOL_MATERIALS["can"]]),
        comp("CapsuleCollider", radius=0.03, height=0.16),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("Grabbable", GrabPhysics=1),
        comp("PaintSphere", color=TARGET_COLOR, radius=0.03),
        comp("DreadSprayCanTool", colorSourcePaint=ref(can, "PaintSphere"),
             dreadColorBrush=ref(can + "/Spray", "DreadSphereColorBrush"), nozzlePoint=can + "/Spray",
             paintForce=1.0),
    ], [obj("Spray", [comp("DreadSphereColorBrush", radius=0.06)], position=(0, 0.1, 0.04))]))


def dread_customer():
    """Dara: the seated Mia with her dread rig, and her record."""
    with open(os.path.join(ROOT, "Prefabs", "Characters", "Mia_Sitting.json"), encoding="utf-8") as f:
        text = f.read()
    prefab = json.loads(text.replace("Mia_Sitting", "Dara_Sitting"))
    root = "Dara_Sitting"
    prefab["name"] = root
    for component in prefab["components"]:
        if component["type"] == "SittingCharacter":
            component["fields"]["hasNoDreadSetup"] = False
    hair = next(c for c in prefab["children"] if c["name"] == "Hair")
    hair_mesh = next(c for c in hair["components"] if c["type"] == "MeshFilter")["fields"]["mesh"]
    # The hair keeps no hair under a dread root: the hair-height painting goes through a mask that the merger makes
    # of the authored one (all of the scalp may grow hair) and the dread mask the stems stamp their roots into.
    height = next(c for c in hair["components"]
                  if c["type"] == "PaintableTexture" and c["fields"]["slotName"] == "_HairHeight")
    height["fields"]["maskTexture"] = "Textures/Dreads/HairGrowMask"
    hair["components"] += [
        comp("PaintableTexture", slotName="_DreadMask", group=DREAD_MASK_GROUP, width=DREAD_MASK_TEXELS,
             height=DREAD_MASK_TEXELS, color={"r": 1.0, "g": 1.0, "b": 1.0, "a": 1.0}),
        comp("DreadMaskTextureMerger", material="Materials/Dreads/MaskMerge"),
    ]
    rig = root + "/DreadRig"
    prefab["children"].append(obj("DreadRig", [
        comp("DreadCharacter", dreadPreview=ref(rig + "/Preview", "DreadSetPreview"),
             dreadContainer=rig + "/Container", evalArea=ref(rig + "/EvalArea", "DreadEvalArea")),
    ], [
        obj("Container"),
        obj("Preview", [comp("DreadSetPreview")]),
        obj("EvalArea", [comp("DreadEvalArea", cubeSide=0.7)], position=HEAD),
        # The scalp the stems grow from and glue to: the hair shell itself.
        obj("Scalp", [comp("DreadGrowSurface", surfaceMesh=hair_mesh)]),
    ]))
    write_json("Prefabs/Characters/Dara_Sitting.json", prefab)
    with open(os.path.join(ROOT, "Characters", "Mia.json"), encoding="utf-8") as f:
        record = json.load(f)
    fields = record["fields"]
    fields["characterName"] = "Dara"
    for key in ("sittingCharacter", "sittingCharacterTattoo"):
        fields[key] = {"asset": "Prefabs/Characters/Dara_Sitting"}
    fields["charResults"] = ["Results/Dreads_Crown"]
    write_json("Characters/Dara.json", record)
    write_json("Characters/DreadCustomers.json", {"type": "Characters", "fields": {"characters": ["Characters/Dara"]}})


def on_hair(direction):
    """The point of the hair shell (an ellipsoid) in a direction from the head's centre, and the outward normal."""
    n = math.sqrt(sum(c * c for c in direction))
    d = tuple(c / n for c in direction)
    point = tuple(c + di * r for c, di, r in zip(HEAD, d, HAIR_RADII))
    normal = tuple(di / r for di, r in zip(d, HAIR_RADII))
    nn = math.sqrt(sum(c * c for c in normal))
    return point, tuple(c / nn for c in normal)


def dread_stem_info(direction):
    """One lock of the target: rooted on the crown along the hair's normal, 0.15 long, its tip glued back down on
    the hair lower on the same side."""
    base, normal = on_hair(direction)
    tip, _ = on_hair((direction[0] * 2.2, direction[1] * 0.6, direction[2] * 2.2))
    length = 0.15
    bend = 0.5 - (0.5 - 0.3) * (length - 0.05) / (0.35 - 0.05)
    p1 = tuple(b + c * bend * length for b, c in zip(base, normal))
    return {
        "type": 0, "color": TARGET_COLOR, "expectedLength": length, "isTipGlued": True,
        "localBaseRotation": look_rotation(normal), "localBasePosition": v3(base), "localTipPosition": v3(tip),
        "stemForwardRotation": {"x": 0, "y": 0, "z": 0, "w": 1},
        "bp0": v3(base), "bp1": v3(p1), "bp2": v3(tip), "dreadAttachments": [],
    }


def dread_look():
    with open(os.path.join(ROOT, "Results", "SidePart.json"), encoding="utf-8") as f:
        result = json.load(f)
    target = result["fields"]["targetResult"]
    write_json("DreadSets/Crown.json", {"type": "DreadSetDataAsset", "fields": {
        "data": {"dreadStems": [dread_stem_info(r) for r in TARGET_ROOTS]}}})
    target["dreads"] = "DreadSets/Crown"
    write_json("Results/Dreads_Crown.json", result)


# The chapter's stars: the Dread Cabin opens once the player has collected this many stars over all chapters.
REQUIRED_STARS = 6
# The dread tools lie on a shelf at the player's left hand, beside the salon's tray (the headset salon's frame).
DREAD_SHELF = (0.55, 1.1, 0.3)
DREAD_TOOLS = (("DreadGrower", (-0.14, 0.04, 0), (0, 90, 0)), ("DreadScissors", (0.0, 0.03, 0), (0, 90, 0)),
               ("DreadSprayCan", (0.14, 0.09, 0), (0, 0, 0)))


def chapter():
    write_json("Scenarios/Dread_01.json", {"type": "Scenario", "fields": {
        "scenarioCharacter": "Characters/Dara", "expectedResult": "Results/Dreads_Crown", "id": "dread_01",
        "betterLookData": {"propId": "None"}}})
    write_json("Chapters/DreadCabin.json", {"type": "Chapter", "fields": {
        "scenarios": ["Scenarios/Dread_01"], "characters": "Characters/DreadCustomers", "chapterId": 4,
        "sceneName": "Scene_DreadCabin", "analyticsId": "dreadcabin", "l10nNameKey": "chapter.dreadcabin.name",
        "chapterResultType": "Dreads", "requiredStars": REQUIRED_STARS, "isSpecialEvent": False, "unlockIOKey": "",
        "sandboxGlassesSpawnChange": 0.0, "sandboxEarringsSpawnChange": 0.0}})
    # What a dread scene holds besides the customer: the registry (Dara's hair textures: height in group 0, colour
    # in group 1) with the evaluation's state recorder, and the three tools on the counter.
    rig = "DreadCabinRig"
    write_json("Prefabs/Dreads/DreadCabinRig.json", obj(rig, [], [
        obj("DreadRegistry", [comp("DreadRegistry", paintGroupHairColor=1, paintGroupHairHeight=0,
                                   compStateRecorder=ref(rig + "/DreadRegistry", "DreadCompStateRecorder")),
                              comp("DreadCompStateRecorder")]),
    ]))


def write_grey_png(name, size, value):
    """A square 8-bit grey PNG of one value."""
    rows = b"".join(b"\x00" + bytes((value,)) * size for _ in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    path = os.path.join(ROOT, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 0, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def chapter_list_and_level_order():
    """The chapter in the game's chapter list ("GameChapters", field "dreadCabin") and its level in the packaged
    configuration's level order (after the levels of the other chapters); the rest of both files stays."""
    path = os.path.join(ROOT, "GameChapters.json")
    with open(path, encoding="utf-8") as f:
        chapters = json.load(f)
    chapters["fields"]["dreadCabin"] = "Chapters/DreadCabin"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(chapters, indent=2) + "\n")
    config = os.path.join(ROOT, "GameConfig_salon_0.1.0.json")
    with open(config, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r'"levelDesign": \{"levels": \[\n(.*?)\n    \]\}', text, re.S)
    if not match:
        raise SystemExit("GameConfig_salon_0.1.0.json has no levelDesign list to fill")
    rows = [json.loads(line.rstrip(",")) for line in match.group(1).splitlines() if line.strip()]
    rows = [row for row in rows if row.get("id") != "dread_01"] + [
        {"name": "Dread 01", "id": "dread_01", "height2Stars": -1, "height3Stars": -1, "color2Stars": -1,
         "color3Stars": -1, "betterLookProp": "None"}]
    body = ",\n".join("        " + json.dumps(row) for row in rows)
    with open(config, "w", encoding="utf-8", newline="\n") as f:
        f.write(text[:match.start(1)] + body + text[match.end(1):])


def node_transform(position, euler):
    return {"position": v3(position), "eulerAngles": v3(euler)}


def headset_scene():
    """The Dread Cabin of the headset edition: the headset salon (as make_salon_content.py writes it) with the dread
    registry and the dread tools on their own shelf; the chapter's customer comes in through the session flow."""
    with open(os.path.join(ROOT, "Scenes", "Headset", "Scene_Main.json"), encoding="utf-8") as f:
        scene = json.load(f)
    scene["name"] = "Scene_DreadCabin"
    shelf = obj("DreadShelf", [], [
        obj("Board", [comp("MeshFilter", mesh="Meshes/SalonProps:ShelfBoard"),
                      comp("MeshRenderer", materials=["Materials/Props/Shelf"])]),
    ] + [{"template": "Prefabs/Dreads/" + name, "name": name, "transform": node_transform(at, euler)}
         for name, at, euler in DREAD_TOOLS], position=DREAD_SHELF)
    scene["objects"][0]["children"].append(shelf)
    scene["objects"].insert(1, {"template": "Prefabs/Dreads/DreadCabinRig"})
    write_json("Scenes/Headset/Scene_DreadCabin.json", scene)
    add_to_build_list("Scene_DreadCabin")


def menu_card():
    """The chapter's card on the headset menu's arc, beside the salon's: a copy of the Barbershop card that opens
    this chapter (locked, with the stars still needed, until the player has REQUIRED_STARS)."""
    path = os.path.join(ROOT, "Scenes", "Scene_Menu.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    panels = next(o for o in scene["objects"] if o.get("name") == "ChapterPanels")
    panels["children"] = [c for c in panels["children"] if c["name"] != "DreadCabin"]
    barbershop = next(c for c in panels["children"] if c["name"] == "Barbershop")
    card = json.loads(json.dumps(barbershop).replace("ChapterPanels/Barbershop", "ChapterPanels/DreadCabin")
                      .replace("Chapters/Barbershop", "Chapters/DreadCabin").replace("BARBERSHOP", "DREAD CABIN"))
    card["name"] = "DreadCabin"
    panels["children"].append(card)
    write_json(os.path.relpath(path, ROOT), scene)


# The dread tools' looks: a dark grower with its nozzle ahead (+z), steel scissors blades along z, a can in the target's
# red with its nozzle on top.
TOOL_MATERIALS = {"body": "Materials/Dreads/ToolBody", "blade": "Materials/Dreads/ToolBlade",
                  "can": "Materials/Dreads/Can"}


def meshes_and_materials():
    write_gltf(os.path.join(ROOT, "Meshes", "Dreads.gltf"), [
        ("Bead", [ellipsoid((0.012, 0.01, 0.012), rings=8, segments=12)]),
        ("Grower", [box((0.035, 0.035, 0.12), centre=(0, 0, -0.01)), box((0.012, 0.012, 0.04), centre=(0, 0, 0.07))]),
        ("Scissors", [box((0.006, 0.004, 0.09), centre=(-0.005, 0, 0.02)),
                      box((0.006, 0.004, 0.09), centre=(0.005, 0, 0.02)),
                      ellipsoid((0.018, 0.006, 0.018), centre=(0, 0, -0.04), rings=6, segments=10)]),
        ("SprayCan", [cylinder(0.03, 0.03, -0.08, 0.07, segments=16), cylinder(0.012, 0.012, 0.07, 0.1, segments=10)]),
    ])
    material("Dreads/ToolBody", color=colour(0.15, 0.16, 0.2))
    material("Dreads/ToolBlade", color=colour(0.75, 0.77, 0.8))
    material("Dreads/Can", color=TARGET_COLOR)
    write_grey_png("Textures/Dreads/HairGrowMask", DREAD_MASK_TEXELS, 255)
    write_json("Materials/Dreads/MaskMerge.json", {"shader": "Dreads/MaskMerge"})
    write_json("Materials/Dreads/DreadTube.json", {
        "shader": "Dreads/Tube",
        "floats": {"_PaintTextureStartU": 0.0, "_StemExpectedLength": 0.2, "_StemMaxLengthFactor": 1.5,
                   "_HighlightFactor": 0.0},
    })
    for name, rgba in (("Bead", (0.55, 0.36, 0.2, 1)), ("BeadGhost", (1, 1, 1, 0.35)),
                       ("TargetCapture", (0.3, 0.8, 1, 1)), ("TargetPlant", (0.3, 1, 0.4, 1)),
                       ("TargetFail", (1, 0.3, 0.3, 1))):
        write_json("Materials/Dreads/" + name + ".json", {
            "shader": "Unlit/Color", "colors": {"_Color": dict(zip("rgba", rgba))}})


def main():
    write_json("Shaders/DreadTube.compute", {"kernels": [
        {"name": "ComputeCurvePoints", "function": "Dreads/ComputeCurvePoints", "threadGroupSize": {"x": 32, "y": 1, "z": 1}},
        {"name": "ComputeSideVertices", "function": "Dreads/ComputeSideVertices", "threadGroupSize": {"x": 64, "y": 1, "z": 1}},
    ]})
    meshes_and_materials()
    stems = [stem_template(kind) for kind in STEM_TYPES]
    bead = bead_template()
    write_json("DreadPrefabProvider.json", {"type": "DreadTemplateProvider", "fields": {
        "dreadStemTemplates": [{"asset": s} for s in stems], "attachmentTemplates": [{"asset": bead}]}})
    tools()
    dread_customer()
    dread_look()
    chapter()
    chapter_list_and_level_order()
    headset_scene()
    menu_card()


if __name__ == "__main__":
    main()
