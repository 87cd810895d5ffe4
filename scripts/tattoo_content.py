"""The tattoo salon's tools for the headset edition: the tattoo machine, the free-drawing machine on its tablet with
ink cups and needle-size buttons, the dirt cleaner, the stencil eraser, the stencil printer with its size knob, the
stencil selector panel and the printed sticker, with their meshes, materials, stencil designs (PNG) and size
presets. make_salon_content.py calls write_tattoo_content(); it writes the prefabs to content/Prefabs/Tattoo and
places them at the tattoo station of Scene_Tattoo. Never edit its output by hand.

Paint groups of a tattooed skin: group 2 is "_TattooTex" (r ink opacity, g dirt, b ink mask, a the stencil's printed
view), group 3 is "_PaintTex" (the ink colour). The needles' and stickers' rays see the tattoo and body surfaces.
"""
import math
import os
import struct
import zlib

TATTOO_GROUP, COLOR_GROUP = 2, 3
INK = (0.05, 0.05, 0.06)  # the machines' ink, and the colour of ink on skin no colour was painted on
SKIN_LAYERS = (1 << 26) | (1 << 27)  # TattooSurface, BodySurface
P = "Prefabs/Tattoo/"
DESIGN_SIZE = 64

# name: (ink colour, shape test on the unit square centred at 0)
DESIGNS = {
    "Rose": ((0.75, 0.08, 0.15), lambda x, y: any(math.hypot(x - 0.28 * math.cos(a), y - 0.28 * math.sin(a)) < 0.26
                                                   for a in (0.0, 2.1, 4.2)) or math.hypot(x, y) < 0.2),
    "Heart": ((0.85, 0.1, 0.2), lambda x, y: (x * x + (1.2 * y - math.sqrt(abs(x)) * 0.6) ** 2) < 0.35),
    "Star": ((0.1, 0.1, 0.12), lambda x, y: math.hypot(x, y) < 0.22 + 0.22 * abs(math.cos(2.5 * math.atan2(y, x)))),
    "Anchor": ((0.05, 0.15, 0.4), lambda x, y: (abs(x) < 0.06 and -0.6 < y < 0.55) or (abs(y - 0.35) < 0.06 and abs(x) < 0.3)
               or (0.42 < math.hypot(x, y + 0.1) < 0.54 and y < -0.1)),
}
GROUPS = {"Nature": ["Rose", "Heart"], "Symbols": ["Star", "Anchor"]}
SIZES = {"Fine": (0.004, 1), "Medium": (0.008, 3), "Bold": (0.014, 5)}
CUPS = [("Black", (0.05, 0.05, 0.06), False), ("Red", (0.8, 0.1, 0.12), False), ("Blue", (0.1, 0.25, 0.75), False),
        ("Green", (0.1, 0.55, 0.2), False), ("Eraser", (0.95, 0.95, 0.95), True)]


def write_png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows += bytes(pixel(x, y))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def write_designs(h):
    """Each design as three pictures: the sprite shown on stickers and slots, the coloured ink and the packed
    shape (white, its alpha the coverage); then the preset assets, the groups and the needle sizes."""
    root = h.ROOT
    for name, (ink, inside) in DESIGNS.items():
        def at(x, y):
            return inside((x + 0.5) / DESIGN_SIZE * 2 - 1, 1 - (y + 0.5) / DESIGN_SIZE * 2)
        rgb = tuple(int(c * 255) for c in ink)
        base = os.path.join(root, "Textures", "Tattoos", name)
        write_png(base + "_Sprite.png", DESIGN_SIZE, lambda x, y: rgb + (255,) if at(x, y) else (250, 248, 240, 255))
        write_png(base + "_Colored.png", DESIGN_SIZE, lambda x, y: rgb + (255 if at(x, y) else 0,))
        write_png(base + "_Packed.png", DESIGN_SIZE, lambda x, y: (255, 255, 255, 255 if at(x, y) else 0))
        h.write_json(os.path.join(root, "Tattoos", name + ".json"), {"type": "TattooStencilPreset", "fields": {
            "tattooSprite": "Textures/Tattoos/" + name + "_Sprite",
            "coloredStencilTexture": "Textures/Tattoos/" + name + "_Colored",
            "packedStencilTexture": "Textures/Tattoos/" + name + "_Packed"}})
    for group, names in GROUPS.items():
        h.write_json(os.path.join(root, "Tattoos", "Groups", group + ".json"), {
            "type": "TattooStencilsGroupPreset",
            "fields": {"icon": "Textures/Tattoos/" + names[0] + "_Sprite", "stencils": ["Tattoos/" + n for n in names]}})
    for size, (radius, needles) in SIZES.items():
        h.write_json(os.path.join(root, "Tattoos", "Sizes", size + ".json"), {
            "type": "InkToolSizePreset", "fields": {"brushRadius": radius, "needlesAmount": needles}})


def tattoo_meshes(h):
    box, cyl, Part = h.box, h.cylinder, h.Part
    machine = Part().add(box((0.03, 0.035, 0.11), (0, 0, 0.055))).add(box((0.012, 0.05, 0.03), (0, 0.035, 0.03)))
    needle = box((0.003, 0.003, 0.03), (0, 0, 0.125))
    return [("Machine", [machine]), ("Needle", [needle]), ("Tablet", [box((0.32, 0.02, 0.22))]),
            ("Cup", [cyl(0.018, 0.02, 0.0, 0.025, 14)]), ("SizeButton", [cyl(0.015, 0.015, 0.0, 0.008, 14)]),
            ("Holder", [box((0.05, 0.01, 0.14))]),
            ("Cleaner", [box((0.025, 0.12, 0.025), (0, 0.06, 0))]), ("Roller", [box((0.07, 0.03, 0.03))]),
            ("Eraser", [box((0.03, 0.02, 0.09), (0, 0, 0.045))]),
            ("Printer", [box((0.34, 0.14, 0.22), (0, 0.07, 0))]), ("PrintHole", [box((0.3, 0.012, 0.012))]),
            ("Knob", [box((0.02, 0.045, 0.045))]), ("Paper", [box((0.1, 0.002, 0.1))]),
            ("Panel", [box((0.56, 0.42, 0.02))]), ("Tab", [box((0.07, 0.045, 0.01))]),
            ("Slot", [box((0.1, 0.1, 0.006))]), ("Arm", [practice_arm_mesh(h)])]


def practice_arm_mesh(h):
    """A block of skin whose top face alone carries the texture (the paint layout must not overlap itself)."""
    arm = h.box((0.12, 0.1, 0.5))
    top = range(8, 12)  # the +y face
    arm.t = [t if i in top else (0.0, 0.0) for i, t in enumerate(arm.t)]
    return arm


def materials(h):
    c, m = h.colour, h.material
    return {
        "machine": m("Tattoo/Machine", color=c(0.12, 0.12, 0.14)), "steel": m("Tattoo/Steel", color=c(0.8, 0.82, 0.85)),
        "tablet": m("Tattoo/Tablet", color=c(0.92, 0.92, 0.9)), "marker": m("Tattoo/Marker", color=c(0.5, 0.5, 0.5)),
        "selected": m("Tattoo/MarkerSelected", color=c(0.1, 0.8, 0.3)),
        "liquid": m("Tattoo/Liquid", colors={"_Tint": c(0, 0, 0)}, color=c(0.2, 0.2, 0.2)),
        "cup": m("Tattoo/Cup", colors={"_BaseColor": c(1, 1, 1)}, color=c(1, 1, 1)),
        "cleaner": m("Tattoo/Cleaner", color=c(0.2, 0.5, 0.8)), "eraser": m("Tattoo/Eraser", color=c(0.95, 0.6, 0.65)),
        "printer": m("Tattoo/Printer", color=c(0.3, 0.32, 0.36)), "hole": m("Tattoo/PrintHole", color=c(0.05, 0.05, 0.05)),
        "paper": m("Tattoo/Paper", color=c(0.97, 0.96, 0.92)),
        "paperBacking": m("Tattoo/PaperBacking", color=c(0.85, 0.85, 0.8)),
        "panel": m("Tattoo/Panel", color=c(0.4, 0.3, 0.25)), "tab": m("Tattoo/Tab", color=c(0.6, 0.5, 0.4)),
        "tabSelected": m("Tattoo/TabSelected", color=c(0.95, 0.8, 0.3)),
        "slot": m("Tattoo/Slot", color=c(0.95, 0.94, 0.9)), "outline": m("Tattoo/Outline", shader="Unlit/Color",
                                                                         color=c(1, 0.85, 0.2)),
        # Drawn with the skin shader, which shows the ink, dirt and stencil prints its paintable textures hold.
        "skin": m("Tattoo/PracticeSkin", shader="Tattoo/PracticeSkin", color=c(0.93, 0.76, 0.64)),
        "cable": m("Tattoo/Cable", color=c(0.08, 0.08, 0.09), floats={"_WaveAmplitude": 0}),
    }


def brush(h, kind, group, channels, colour, radius, blend=0):
    return h.comp("PaintSphere", color=colour, radius=radius, blendMode=blend, group=group,
                  channelMask={"x": channels[0], "y": channels[1], "z": channels[2], "w": channels[3]})


def sounds(h):
    return h.tool_sounds()


def held_tool(h, name, mesh_name, mat, size, extra=(), children=(), centre=(0, 0, 0), holder=None):
    """A tool taken by hand: mesh, box, kinematic body, grabbable, scene events and tool state (which puts a tool
    with a holder back into it when it is let go, and any other at the scene's root)."""
    comp = h.comp
    state = dict(analyticsID=name.lower(), disableGrabbingAtStart=False)
    if holder:
        state.update(stickToTransformOnRelease=True, stickToTransform=holder)
    return h.obj(name, [
        comp("MeshFilter", mesh="Meshes/Tattoo:" + mesh_name), comp("MeshRenderer", materials=[mat]),
        comp("BoxCollider", size={"x": size[0], "y": size[1], "z": size[2]},
             center={"x": centre[0], "y": centre[1], "z": centre[2]}),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("Grabbable", GrabPhysics=1, GrabMechanic=1),
        comp("GrabbableSceneEvents"),
        comp("GrabStateChecker", **state),
    ] + list(extra), list(children))


def needle(h, root, free_drawing):
    """The needle: a 3 cm ray from the grip end of the needle to its tip, painting along it."""
    comp, obj, ref = h.comp, h.obj, h.ref
    n = root + "/Needle"
    ink = h.colour(*INK)
    fields = dict(inkOpacityBrush=ref(n + "/InkOpacity", "PaintSphere"), dirtBrush=ref(n + "/Dirt", "PaintSphere"),
                  paintFrom=n + "/From", paintTo=n + "/To", layers=SKIN_LAYERS)
    brushes = [obj("InkOpacity", [brush(h, "ink", TATTOO_GROUP, (1, 0, 0, 0), h.colour(1, 1, 1), 0.006)]),
               obj("Dirt", [brush(h, "dirt", TATTOO_GROUP, (0, 1, 0, 0), h.colour(1, 1, 1, 0.3), 0.01)])]
    kind = "PaintHitTattooInk"
    if free_drawing:
        kind = "PaintHitTattooFreeDrawingInk"
        fields.update(inkColorBrush=ref(n + "/InkColor", "PaintSphere"), inkMaskBrush=ref(n + "/InkMask", "PaintSphere"),
                      inkAndDirtCleanBrush=ref(n + "/Clean", "PaintSphere"))
        brushes += [obj("InkColor", [brush(h, "colour", COLOR_GROUP, (1, 1, 1, 1), ink, 0.008, blend=3)]),
                    obj("InkMask", [brush(h, "mask", TATTOO_GROUP, (0, 0, 1, 0), h.colour(1, 1, 1), 0.008)]),
                    obj("Clean", [brush(h, "clean", TATTOO_GROUP, (1, 1, 1, 0), h.colour(0, 0, 0, 0), 0.008,
                                        blend=8)])]
    return obj("Needle", [
        h.comp("MeshFilter", mesh="Meshes/Tattoo:Needle"), comp("MeshRenderer", materials=[h.M_STEEL]),
        comp("SphereCollider", radius=0.004, isTrigger=True, center={"x": 0, "y": 0, "z": 0.14}),
        comp("InkToolNeedle"), comp(kind, **fields)], brushes + [
        obj("From", position=(0, 0, 0.11)), obj("To", position=(0, 0, 0.145)),
        obj("InkFx", [h.particle_system(playOnAwake=False, rateOverTime=40, startSize=0.004, startSpeed=0.05,
                                         startLifetime=0.25, shapeAngle=60, startColor=h.colour(0.1, 0.1, 0.12, 0.8))],
            position=(0, 0, 0.14)),
    ], tag="Needle")


def engine_sfx(h, root, snd, kind="TattooInkTool"):
    comp, obj, ref = h.comp, h.obj, h.ref
    return [obj("StartSfx", [comp("AudioSource", clip=snd["Trimmer"], playOnAwake=False)]),
            obj("LoopSfx", [comp("AudioSource", clip=snd["Trimmer"], loop=True, playOnAwake=False)]),
            obj("StopSfx", [comp("AudioSource", clip=snd["Pop"], playOnAwake=False)]),
            obj("EngineSfx", [comp("TattooInkToolEngineSfx", tattooInkTool=ref(root, kind),
                                   startEngineSfx=ref(root + "/StartSfx", "AudioSource"),
                                   engineLoopSfx=ref(root + "/LoopSfx", "AudioSource"),
                                   stopEngineSfx=ref(root + "/StopSfx", "AudioSource"),
                                   haptics=ref(root, "CustomHaptics"))])]


def tattoo_machine(h, mt, snd):
    root = "TattooMachine"
    comp, ref = h.comp, h.ref
    return held_tool(h, root, "Machine", mt["machine"], (0.035, 0.05, 0.12), centre=(0, 0.01, 0.06), extra=[
        comp("CustomHaptics", VibrateAmplitude=0.3),
        comp("TattooInkTool", grabbableSceneEvents=ref(root, "GrabbableSceneEvents"),
             hitTattooInk=ref(root + "/Needle", "PaintHitTattooInk"),
             inkFx=ref(root + "/Needle/InkFx", "ParticleSystem")),
    ], children=[needle(h, root, False)] + engine_sfx(h, root, snd))


def free_drawing_tablet(h, mt, snd):
    """The tablet with the free-drawing machine resting in its holder, the ink cups and the size buttons."""
    comp, obj, ref = h.comp, h.obj, h.ref
    root = "FreeDrawingTablet"
    m = root + "/Holder/InkToolSlot/FreeDrawingMachine"
    machine = held_tool(h, "FreeDrawingMachine", "Machine", mt["machine"], (0.035, 0.05, 0.12), centre=(0, 0.01, 0.06),
                        holder=root + "/Holder/InkToolSlot", extra=[
                            comp("CustomHaptics", VibrateAmplitude=0.3),
                            comp("ColorPickerFeedback"),
                            comp("TattooInkToolFreeDrawing", grabbableSceneEvents=ref(m, "GrabbableSceneEvents"),
                                 hitTattooInk=ref(m + "/Needle", "PaintHitTattooFreeDrawingInk"),
                                 hitTattooInkFreeDrawing=ref(m + "/Needle", "PaintHitTattooFreeDrawingInk"),
                                 inkFx=ref(m + "/Needle/InkFx", "ParticleSystem"),
                                 defaultSizePreset="Tattoos/Sizes/Medium",
                                 liquidRenderer=ref(m + "/Liquid", "MeshRenderer"),
                                 needlesView=ref(m + "/Needles", "InkToolNeedlesView"),
                                 colliders=[ref(m, "BoxCollider")]),
                        ], children=[needle(h, m, True),
                                     h.mesh("Liquid", "Meshes/Tattoo:Cup", [mt["liquid"]], position=(0, 0.02, 0.02)),
                                     obj("Needles", [comp("InkToolNeedlesView", oneNeedleView=m + "/Needles/One",
                                                          threeNeedleView=m + "/Needles/Three",
                                                          fiveNeedleView=m + "/Needles/Five")],
                                         [obj(n, active=(n == "One")) for n in ("One", "Three", "Five")])]
                        + engine_sfx(h, m, snd, "TattooInkToolFreeDrawing"))
    cups = []
    for i, (name, rgb, eraser) in enumerate(CUPS):
        cups.append(obj("Cup" + name, [
            comp("SphereCollider", radius=0.02, isTrigger=True, center={"x": 0, "y": 0.015, "z": 0}),
            comp("InkContainer", color=h.colour(*rgb), isEraser=eraser,
                 coloredRenderers=[ref(root + "/Cups/Cup" + name + "/Ink", "MeshRenderer")],
                 selectorRenderer=ref(root + "/Cups/Cup" + name + "/Marker", "MeshRenderer")),
        ], [h.mesh("Ink", "Meshes/Tattoo:Cup", [mt["cup"]]),
            h.mesh("Marker", "Meshes/Tattoo:SizeButton", [mt["marker"]], position=(0, -0.006, 0))],
            position=(-0.12 + 0.05 * i, 0.01, 0.07)))
    buttons = []
    for i, size in enumerate(SIZES):
        buttons.append(obj("Size" + size, [
            comp("SphereCollider", radius=0.016, isTrigger=True),
            comp("InkToolSizeButton", targetPreset="Tattoos/Sizes/" + size,
                 selectionRenderer=ref(root + "/SizeButtons/Size" + size, "MeshRenderer"),
                 colorSelector=ref(root + "/Cups", "InkTabletColorSelector")),
            comp("MeshFilter", mesh="Meshes/Tattoo:SizeButton"), comp("MeshRenderer", materials=[mt["marker"]]),
        ], position=(-0.12 + 0.04 * i, 0.01, -0.07)))
    return held_tool(h, root, "Tablet", mt["tablet"], (0.32, 0.02, 0.22), extra=[
        comp("TattooFreeDrawingTablet", grabbableSceneEvents=ref(root, "GrabbableSceneEvents"),
             inkToolRightSlotAnchor=root + "/RightSlot", inkToolLeftSlotAnchor=root + "/LeftSlot",
             inkToolSlot=root + "/Holder/InkToolSlot"),
    ], children=[
        obj("RightSlot", position=(0.12, 0.02, 0)), obj("LeftSlot", position=(-0.12, 0.02, 0)),
        obj("Holder", [], [obj("InkToolSlot", [], [machine])], position=(0.12, 0.02, 0)),
        obj("Cups", [comp("InkTabletColorSelector", baseMaterial=mt["marker"], selectedMaterial=mt["selected"])], cups),
        obj("SizeButtons", [], buttons),
    ])


def dirt_cleaner(h, mt, snd):
    comp, obj, ref = h.comp, h.obj, h.ref
    root = "DirtCleaner"
    return held_tool(h, root, "Cleaner", mt["cleaner"], (0.03, 0.14, 0.03), centre=(0, 0.06, 0), extra=[
        comp("TattooDirtCleaner", grabbableSceneEvents=ref(root, "GrabbableSceneEvents"),
             hitTool=ref(root + "/Roll", "HitNearby"), animator=ref(root, "TattooDirtCleanerAnimator"),
             dirtCleanerSfx=ref(root, "TattooDirtCleanerSfx")),
        comp("TattooDirtCleanerAnimator", roll=root + "/Roll"),
        comp("TattooDirtCleanerSfx", startSfx=ref(root + "/StartSfx", "AudioSource"),
             loopSfx=ref(root + "/LoopSfx", "AudioSource"), stopSfx=ref(root + "/StopSfx", "AudioSource")),
    ], children=[
        h.mesh("Roll", "Meshes/Tattoo:Roller", [mt["steel"]], position=(0, 0.135, 0), extra=[
            comp("HitNearby", interval=0.05),
            brush(h, "clean dirt", TATTOO_GROUP, (0, 1, 0, 0), h.colour(0, 0, 0, 0), 0.03, blend=8)]),
        obj("StartSfx", [comp("AudioSource", clip=snd["Pop"], playOnAwake=False)]),
        obj("LoopSfx", [comp("AudioSource", clip=snd["Trimmer"], loop=True, playOnAwake=False)]),
        obj("StopSfx", [comp("AudioSource", clip=snd["Pop"], playOnAwake=False)]),
    ])


def stencil_eraser(h, mt):
    comp, ref = h.comp, h.ref
    root = "StencilEraser"
    return held_tool(h, root, "Eraser", mt["eraser"], (0.03, 0.02, 0.09), centre=(0, 0, 0.045), extra=[
        comp("TattooStencilEraserTool", grabbableSceneEvents=ref(root, "GrabbableSceneEvents"),
             hitTool=ref(root + "/Tip", "HitNearby")),
    ], children=[h.obj("Tip", [
        comp("HitNearby", interval=0.05),
        brush(h, "clean print", TATTOO_GROUP, (0, 0, 0, 1), h.colour(0, 0, 0, 0), 0.025, blend=8)],
        position=(0, 0, 0.09), active=True)])


def stencil_sticker(h, mt):
    """The printed paper: its printed side faces -y; the ray reaches 6 cm from either face."""
    comp, obj, ref = h.comp, h.obj, h.ref
    root = "StencilSticker"

    def decal(name, channels, group):
        return obj(name, [comp("PaintDecal", group=group, radius=0.05,
                               channelMask={"x": channels[0], "y": channels[1], "z": channels[2], "w": channels[3]})])
    return obj(root, [
        comp("BoxCollider", size={"x": 0.1, "y": 0.01, "z": 0.1}),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("Grabbable", GrabPhysics=1, GrabMechanic=1, GrabPoints=[root + "/RightGrab", root + "/LeftGrab"]),
        comp("GrabbableSceneEvents"),
        comp("AudioSource", playOnAwake=False),
        comp("PaintHitTattooStencil", paintStencilViewBrush=ref(root + "/ViewBrush", "PaintDecal"),
             paintInkMaskBrush=ref(root + "/MaskBrush", "PaintDecal"),
             paintInkWithoutOpacityBrush=ref(root + "/InkBrush", "PaintDecal"),
             frameRenderer=ref(root + "/View/Frame", "SpriteRenderer"), validColor=h.colour(0.3, 1, 0.4),
             neutralColor=h.colour(1, 1, 1), hitFrom=root + "/HitFrom", hitTo=root + "/HitTo",
             hitToReversed=root + "/HitToReversed", layers=SKIN_LAYERS),
        comp("TattooStencilSticker", grabbable=ref(root, "Grabbable"), rootCollider=ref(root, "BoxCollider"),
             frameCollider=ref(root + "/View/Frame", "BoxCollider"), body=ref(root, "Rigidbody"),
             grabbableSceneEvents=ref(root, "GrabbableSceneEvents"),
             hitTattooStencil=ref(root, "PaintHitTattooStencil"), animator=ref(root, "TattooStencilStickerAnimator"),
             stencilIconView=root + "/View/Icon", stencilSpriteRenderer=ref(root + "/View/Icon", "SpriteRenderer"),
             view=root + "/View", transparentBaseView=ref(root + "/View/Paper", "MeshRenderer"),
             nonTransparentBaseView=ref(root + "/View/Backing", "MeshRenderer"),
             topCenterPoint=root + "/View/Top", bottomCenterPoint=root + "/View/Bottom",
             bottomLeftPoint=root + "/View/BottomLeft", bottomRightPoint=root + "/View/BottomRight",
             rightHandGrabPointAnchor=root + "/RightGrab", leftHandGrabPointAnchor=root + "/LeftGrab"),
        comp("TattooStencilStickerAnimator", iconView=ref(root + "/View/Icon", "SpriteRenderer"),
             frameView=ref(root + "/View/Frame", "SpriteRenderer"),
             fadeOutVfx=ref(root + "/Puff", "ParticleSystem")),
        comp("TattooStencilStickerOutline"),
    ], [
        obj("View", [], [
            h.mesh("Paper", "Meshes/Tattoo:Paper", [mt["paper"]]),
            h.mesh("Backing", "Meshes/Tattoo:Paper", [mt["paperBacking"]], position=(0, 0.002, 0)),
            obj("Icon", [comp("SpriteRenderer")], position=(0, -0.002, 0), euler=(-90, 0, 0), scale=(0.08, 0.08, 1)),
            obj("Frame", [comp("SpriteRenderer"), comp("BoxCollider", size={"x": 0.1, "y": 0.004, "z": 0.1})],
                position=(0, -0.0015, 0)),
            obj("Top", position=(0, 0, 0.05)), obj("Bottom", position=(0, 0, -0.05)),
            obj("BottomLeft", position=(-0.05, 0, -0.05)), obj("BottomRight", position=(0.05, 0, -0.05)),
        ]),
        obj("HitFrom"), obj("HitTo", position=(0, -0.06, 0)), obj("HitToReversed", position=(0, 0.06, 0)),
        decal("ViewBrush", (0, 0, 0, 1), TATTOO_GROUP), decal("MaskBrush", (0, 0, 1, 0), TATTOO_GROUP),
        decal("InkBrush", (1, 1, 1, 1), COLOR_GROUP),
        obj("RightGrab", position=(0.05, 0, -0.05)), obj("LeftGrab", position=(-0.05, 0, -0.05)),
        obj("Puff", [h.particle_system(playOnAwake=False, startLifetime=0.3, startSize=0.03, startSpeed=0.2,
                                        shapeAngle=80, startColor=h.colour(1, 1, 1, 0.6))]),
    ], active=False)


def stencil_printer(h, mt, snd):
    comp, obj, ref = h.comp, h.obj, h.ref
    root = "StencilPrinter"
    return obj(root, [
        comp("MeshFilter", mesh="Meshes/Tattoo:Printer"), comp("MeshRenderer", materials=[mt["printer"]]),
        comp("BoxCollider", size={"x": 0.34, "y": 0.14, "z": 0.22}, center={"x": 0, "y": 0.07, "z": 0}),
        comp("AudioSource", clip=snd["Spray"], playOnAwake=False),
        comp("StencilPrinter", stencilPrefab={"asset": P + "StencilSticker"}, stencilContainer=root + "/Container",
             printStencilAnchor=root + "/PrintAnchor", printHoleHolder=root + "/PrintHole",
             printHoleLeftPoint=root + "/PrintHole/Left", printHoleRightPoint=root + "/PrintHole/Right",
             printAudioSource=ref(root, "AudioSource")),
    ], [
        obj("Container"),
        obj("PrintAnchor", position=(0, 0.13, 0.11)),
        h.mesh("PrintHole", "Meshes/Tattoo:PrintHole", [mt["hole"]], position=(0, 0.13, 0.111), children=[
            obj("Left", position=(-0.15, 0, 0)), obj("Right", position=(0.15, 0, 0))]),
        h.mesh("Knob", "Meshes/Tattoo:Knob", [mt["steel"]], position=(0.19, 0.07, 0.05), extra=[
            comp("BoxCollider", size={"x": 0.04, "y": 0.07, "z": 0.07}, isTrigger=True),
            comp("ColliderActionNotifier"),
            comp("AnalogueRegulator", cylinderColliderActionNotifier=ref(root + "/Knob", "ColliderActionNotifier"),
                 cylinderViewRoot=root + "/Knob", cylinderCenter=root + "/Knob", sensitivity=0.004),
            comp("StencilPrinterSizeRegulator", analogueRegulator=ref(root + "/Knob", "AnalogueRegulator"),
                 printer=ref(root, "StencilPrinter")),
            comp("AudioSource", clip=snd["Trimmer"], loop=True, playOnAwake=False),
            comp("AnalogueRegulatorSfx", analogueRegulator=ref(root + "/Knob", "AnalogueRegulator"),
                 audioSource=ref(root + "/Knob", "AudioSource")),
        ]),
    ])


def stencil_selector(h, mt, snd):
    """The wall panel: one bookmark tab per design group, a grid of 2 x 2 slots."""
    comp, obj, ref = h.comp, h.obj, h.ref
    root = "StencilSelector"
    tabs = []
    for i, group in enumerate(GROUPS):
        t = root + "/Tabs/Tab" + group
        tabs.append(obj("Tab" + group, [
            comp("BoxCollider", size={"x": 0.07, "y": 0.045, "z": 0.03}, isTrigger=True),
            comp("ColliderButton"),
            comp("StencilsGroupButton", stencilsGroupPreset="Tattoos/Groups/" + group,
                 colliderButton=ref(t, "ColliderButton"), view=t + "/View",
                 baseView=ref(t + "/View", "MeshRenderer"), selectedMaterial=mt["tabSelected"],
                 unselectedMaterial=mt["tab"], bookmarkIconRenderer=ref(t + "/View/Icon", "SpriteRenderer")),
        ], [h.mesh("View", "Meshes/Tattoo:Tab", [mt["tab"]], children=[
            obj("Icon", [comp("SpriteRenderer")], position=(0, 0, 0.006), scale=(0.035, 0.035, 1))])],
            position=(-0.2 + 0.09 * i, 0.235, 0)))
    slots = []
    for i in range(4):
        s = root + "/Panel/Slot" + str(i)
        slots.append(obj("Slot" + str(i), [
            comp("BoxCollider", size={"x": 0.1, "y": 0.1, "z": 0.03}, isTrigger=True), comp("ColliderButton"),
            comp("StencilSlot", stencilImageRenderer=ref(s + "/Image", "SpriteRenderer"), outline=s + "/Outline",
                 colliderButton=ref(s, "ColliderButton")),
        ], [h.mesh("Card", "Meshes/Tattoo:Slot", [mt["slot"]]),
            obj("Image", [comp("SpriteRenderer")], position=(0, 0, 0.004), scale=(0.08, 0.08, 1)),
            h.mesh("Outline", "Meshes/Tattoo:Slot", [mt["outline"]], active=False, position=(0, 0, -0.002),
                   scale=(1.1, 1.1, 1))],
            position=(-0.12 + 0.24 * (i % 2), 0.08 - 0.16 * (i // 2), 0.012)))
    return obj(root, [
        comp("MeshFilter", mesh="Meshes/Tattoo:Panel"), comp("MeshRenderer", materials=[mt["panel"]]),
        comp("StencilsSelector", groupButtons=[ref(root + "/Tabs/Tab" + g, "StencilsGroupButton") for g in GROUPS],
             stencilsPanel=ref(root + "/Panel", "StencilsPanel")),
    ], [
        obj("Tabs", [], tabs),
        obj("Panel", [comp("StencilsPanel", slots=[ref(root + "/Panel/Slot" + str(i), "StencilSlot") for i in range(4)]),
                      comp("AudioSource", clip=snd["Pop"], playOnAwake=False),
                      comp("SelectStencilSfx", stencilsPanel=ref(root + "/Panel", "StencilsPanel"),
                           audioSource=ref(root + "/Panel", "AudioSource"))], slots),
        obj("GroupClick", [comp("AudioSource", clip=snd["Pop"], playOnAwake=False),
                           comp("SelectStencilsGroupSfx", stencilsSelector=ref(root, "StencilsSelector"),
                                audioSource=ref(root + "/GroupClick", "AudioSource"))]),
    ])


def practice_arm(h, mt):
    """A practice arm on the tattoo table whose skin takes ink, dirt, stencils and colour."""
    comp = h.comp
    return h.mesh("PracticeArm", "Meshes/Tattoo:Arm", [mt["skin"]], collider=True, layer=26, extra=[
        comp("TattooPracticeSkin"),
        comp("Paintable"),
        comp("PaintableTexture", slotName="_TattooTex", width=128, height=128, group=TATTOO_GROUP,
             color=h.colour(0, 0, 0, 0)),
        comp("PaintableTexture", slotName="_PaintTex", width=128, height=128, group=COLOR_GROUP,
             color=h.colour(*INK)),
    ])


def machine_cable(h, mt, station_path):
    """The tattoo machine's cable from the machine down to its power unit on the floor: a chain hanging from the
    machine (its tool end follows the machine), pinned at the unit; its tube is drawn in world space."""
    comp, obj, ref = h.comp, h.obj, h.ref
    cable = station_path + "MachineCable"
    machine = (0.75, 0.84, 0.05)
    unit = (0.55, 0.04, -0.35)
    points = [machine, (0.74, 0.6, 0.0), (0.6, 0.2, -0.3), unit]
    return obj("MachineCable", [
        comp("PathCreator", points=[{"x": x, "y": y, "z": z} for x, y, z in points]),
        comp("PathAutoEndPoints", origin=station_path + "TattooMachine", target=cable + "/PowerUnit",
             pathCreator=ref(cable, "PathCreator")),
        comp("PowerCord", pathInfo=ref(cable, "PathAutoEndPoints"), meshFilter=ref(cable + "/Tube", "MeshFilter"),
             meshThickness=0.004, numPoints=24, originAlignPoint=station_path + "TattooMachine",
             originAlignDistance=-0.002),  # out of the back of the machine
    ], [
        obj("Tube", [comp("MeshFilter"), comp("MeshRenderer", materials=[mt["cable"]]),
                     comp("PowerCordWaterAnimator", cordRenderer=ref(cable + "/Tube", "MeshRenderer"))]),
        h.mesh("PowerUnit", "Meshes/Tattoo:Tablet", [mt["printer"]], position=unit, scale=(0.5, 2, 0.5)),
    ])


def write_tattoo_content(h):
    """h: the make_salon_content module (its mesh, material and scene helpers)."""
    h.write_gltf(os.path.join(h.ROOT, "Meshes", "Tattoo.gltf"), tattoo_meshes(h))
    write_designs(h)
    mt = materials(h)
    h.M_STEEL = mt["steel"]
    snd = sounds(h)
    prefabs = {
        "TattooMachine": tattoo_machine(h, mt, snd),
        "FreeDrawingTablet": free_drawing_tablet(h, mt, snd),
        "DirtCleaner": dirt_cleaner(h, mt, snd),
        "StencilEraser": stencil_eraser(h, mt),
        "StencilSticker": stencil_sticker(h, mt),
        "StencilPrinter": stencil_printer(h, mt, snd),
        "StencilSelector": stencil_selector(h, mt, snd),
    }
    for name, value in prefabs.items():
        h.write_json(os.path.join(h.ROOT, "Prefabs", "Tattoo", name + ".json"), value)

    def place(name, position, euler=None, components=()):
        value = {"template": P + name, "transform": {"position": dict(zip("xyz", position))}}
        if euler:
            value["transform"]["eulerAngles"] = dict(zip("xyz", euler))
        if components:
            value["components"] = list(components)
        return value
    station_path = "SceneRoot/TattooStation/"
    # The tattoo station: the tools on a table by the chair, the printer beside it, the selector on the wall above.
    station = h.obj("TattooStation", [], [
        h.mesh("Table", "Meshes/Tattoo:Tablet", [mt["printer"]], position=(0.9, 0.8, 0.2), scale=(2.2, 1, 2.4),
               extra=[comp_box(h, (0.7, 0.04, 0.5))]),
        place("TattooMachine", (0.75, 0.84, 0.05), (0, -30, 0)),
        place("FreeDrawingTablet", (0.95, 0.83, 0.3)),
        place("DirtCleaner", (0.65, 0.84, 0.35), (0, 0, 90)),
        place("StencilEraser", (1.15, 0.84, 0.05)),
        # The printer prints what the selector's slots choose.
        place("StencilPrinter", (1.6, 0.8, 0.2), (0, -90, 0), [h.comp("StencilPrinter", stencilsSelector=h.ref(
            station_path + "StencilSelector", "StencilsSelector"))]),
        place("StencilSelector", (1.95, 1.45, 0.2), (0, -90, 0)),
        h.obj("PracticeArmStand", [], [practice_arm(h, mt)], position=(0.0, 0.85, 0.55), euler=(0, 90, 0)),
        machine_cable(h, mt, station_path),
    ])
    h.write_json(os.path.join(h.ROOT, "Scenes", "Scene_Tattoo.json"), {
        "name": "Scene_Tattoo",
        "objects": [h.obj("SceneRoot", [], [station])]})


def comp_box(h, size):
    return h.comp("BoxCollider", size={"x": size[0], "y": size[1], "z": size[2]})
