"""The headset edition's content: the player rig template, the menu scene and the headset variants of the chapter
scenes, and the input action set of the desktop emulator. Run by make_salon_content.py (which passes itself as `h`
for its helpers); the salon's room, tools and shelves come from the same functions as the phone's main scene."""
import copy
import json
import math
import os

import headset_fixtures

RIG = "HeadsetRig"
EYE_HEIGHT = 1.65          # metres; the emulator's camera height when no headset is worn
HAND_LAYER = 14            # the hand colliders press the salon's hold-to-act buttons
POINTER_HOLDER = RIG + "/CameraRig/TrackingSpace/{}Hand/PointerHolder"
RIG_LAYER = 8              # the rig's body and hands: the teleport's arc and the pointer's rays pass through them
GROUND_LAYERS = 1 << 0     # what the rig stands and teleports on (the salon's floor is on the default layer)
HAND_TONES = [(0.98, 0.84, 0.72), (0.94, 0.76, 0.62), (0.86, 0.66, 0.5), (0.76, 0.56, 0.4), (0.62, 0.44, 0.3),
              (0.46, 0.32, 0.22), (0.32, 0.22, 0.16)]  # the settings' skin tones 0..6
EMULATOR_ACTIONS = "Input/HeadsetEmulator"
START_SPOT = (0.1, 0, 0.75)     # where the rig stands in a salon: in front of the chair, facing it
BELL = (-0.3, 1.05, 0.5)        # the hold-to-act buttons stand at the player's right hand, clear of the tray
MENU_BUTTON = (-0.5, 1.05, 0.7)

# The phone edition's objects of the main scene: the headset variant leaves them out.
PHONE_ONLY = {"MobileController", "MobilePlayer", "ToolSphere", "PhoneUI", "EventSystem", "PhoneAds",
              "PhoneTutorials"}


def emulator_actions(h):
    """Keyboard and mouse bindings of the desktop emulator (the README's "How to play" lists them)."""
    def action(name, bindings=(), kind="Button", composite=None):
        value = {"name": name, "type": kind, "bindings": list(bindings)}
        if composite:
            value["composites"] = [dict(zip(("up", "down", "left", "right"), composite))]
        return value

    h.write_json(os.path.join(h.ROOT, EMULATOR_ACTIONS + ".json"), {"type": "InputActionSet", "fields": {"actions": [
        action("PlayerUp", ["<Keyboard>/r"]),
        action("PlayerDown", ["<Keyboard>/f"]),
        action("LockCamera", ["<Mouse>/rightButton"]),
        action("LeftGrip", ["<Keyboard>/q"], "Value"),
        action("LeftTrigger", ["<Keyboard>/z"], "Value"),
        action("LeftPrimary", ["<Keyboard>/x"]),
        action("LeftSecondary", ["<Keyboard>/c"]),
        action("RightGrip", ["<Keyboard>/e", "<Mouse>/middleButton"], "Value"),
        action("RightTrigger", ["<Mouse>/leftButton", "<Keyboard>/space"], "Value"),
        action("RightPrimary", ["<Keyboard>/1"]),
        action("RightSecondary", ["<Keyboard>/2"]),
        action("LeftThumbstick", kind="Value", composite=["<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d"]),
        action("RightThumbstick", kind="Value",
               composite=["<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow", "<Keyboard>/rightArrow"]),
        action("SwitchMouseHand", ["<Keyboard>/tab"]),
        action("ControllerPosition", ["<Mouse>/position"], "Value"),
        action("ControllerDepth", ["<Mouse>/scroll"], "Value"),
    ]}})


def hand_materials(h):
    return [h.material("Headset/Hand_" + str(i), color=h.colour(*tone)) for i, tone in enumerate(HAND_TONES)]


def headset_rig(h, materials, marker_material):
    """The headset player's rig: the body (character controller, the framework's player controller, smooth
    locomotion, rotation, teleport, gravity and the locomotion manager), the camera rig with the tracked head camera,
    two tracked hands that grab and press the hold-to-act buttons, the game's player around them, the desktop
    emulator (active only while no headset is worn) and the tool-usage watcher."""
    comp, obj, ref = h.comp, h.obj, h.ref
    R = RIG + "/"
    space = R + "CameraRig/TrackingSpace/"
    eye = space + "CenterEyeAnchor"

    def hand(side):
        name = side + "Hand"
        path = space + name
        model = obj("Model", [comp("MeshFilter", mesh="Meshes/PhoneHands:Hand"),
                              comp("MeshRenderer", materials=[materials[0]])], euler=(20, 0, 0))
        # One UI pointer, held by the hand the settings choose (it moves between the hands' holders).
        ui = [obj("UIPointer", [
            comp("LineRenderer", startWidth=0.004, endWidth=0.002),
            comp("Zib.VRUIPointer", ControllerSide=side, lineRenderer=ref(path + "/PointerHolder/UIPointer", "LineRenderer")),
        ])] if side == "Right" else []
        pointer = obj("PointerHolder", [], ui, position=(0, 0, 0.05))
        finger = obj("Fingertip", [comp("SphereCollider", isTrigger=True, radius=0.03),
                                   comp("HandCollider", thisHand=ref(path, name))], position=(0, -0.01, 0.07),
                     layer=HAND_LAYER)
        return obj(name, [
            comp("XRTrackedPoseDriver", Device=side + "Controller"),
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("SphereCollider", isTrigger=True, radius=0.06),
            comp("GrabbablesInTriggerImpl"),
            comp("Grabber", HandSide=side),
            comp("AudioSource"),
            comp(name, grabber=ref(path, "Grabber"), grabbablesInTrigger=ref(path, "GrabbablesInTriggerImpl"),
                 visualisation=path + "/Model", handRenderer=ref(path + "/Model", "MeshRenderer"),
                 uiPointerHolder=path + "/PointerHolder"),
        ], [model, pointer, finger, obj("TeleportBegin")], position=(-0.2 if side == "Left" else 0.2, 1.2, 0.3))

    camera = obj("CenterEyeAnchor", [
        comp("Camera", fieldOfView=90, nearClipPlane=0.03, farClipPlane=100, clearFlags=2,
             backgroundColor=h.colour(0.2, 0.22, 0.26), renderPostProcessing=True),
        comp("AudioListener"),
        comp("XRTrackedPoseDriver", Device="HMD"),
    ], tag="MainCamera")  # at the tracking space's origin: the headset's pose, or the emulator's raised rig
    marker = obj("TeleportMarker", [], [
        h.mesh("Ring", "Meshes/Headset:TeleportRing", [marker_material]),
        obj("TeleportDestination", position=(0, 0.2, 0)),
        h.mesh("DirectionIndicator", "Meshes/Headset:TeleportArrow", [marker_material]),
    ])
    emulator = comp("VREmulator", EditorOnly=False, EmulatorActionSet=EMULATOR_ACTIONS, PlayerUpAction="PlayerUp",
                    PlayerDownAction="PlayerDown", LockCameraAction="LockCamera", LeftGripAction="LeftGrip",
                    LeftTriggerAction="LeftTrigger", LeftPrimaryButtonAction="LeftPrimary",
                    LeftSecondaryButtonAction="LeftSecondary", RightGripAction="RightGrip",
                    RightTriggerAction="RightTrigger", RightPrimaryButtonAction="RightPrimary",
                    RightSecondaryButtonAction="RightSecondary", LeftThumbstickAxisAction="LeftThumbstick",
                    RightThumbstickAxisAction="RightThumbstick", SwitchHandAction="SwitchMouseHand",
                    ControllerPositionAction="ControllerPosition", ControllerDepthAction="ControllerDepth")
    return obj(RIG, [
        comp("CharacterController", center={"x": 0, "y": -0.25, "z": 0}, radius=0.15, height=1.5, skinWidth=0.001,
             stepOffset=0.2),
        comp("VoqPlayerController", TrackingSpace=space[:-1], CameraRig=R + "CameraRig", CenterEyeAnchor=eye,
             GroundedLayers=GROUND_LAYERS, ElevateCameraHeight=EYE_HEIGHT),
        comp("SmoothLocomotion"),
        comp("PlayerRotation"),
        comp("PlayerGravity"),
        comp("PlayerTeleport", TeleportBeginTransform=space + "LeftHand/TeleportBegin",
             TeleportBeginTransformAlt=space + "RightHand/TeleportBegin", TeleportLine=ref(R + "TeleportLine", "LineRenderer"),
             TeleportMarker=R + "TeleportMarker", TeleportDestination=R + "TeleportMarker/TeleportDestination",
             DirectionIndicator=R + "TeleportMarker/DirectionIndicator", CollisionLayers=GROUND_LAYERS,
             ValidLayers=GROUND_LAYERS, FadeScreenOnTeleport=False),
        comp("LocomotionManager", DefaultLocomotion="Teleport", locomotionToggleInput=["LeftThumbstickDown"]),
        comp("AdvancedPlayerTeleport"),
        comp("Player", handMaterials=materials, leftHand=ref(space + "LeftHand", "LeftHand"),
             rightHand=ref(space + "RightHand", "RightHand")),
        emulator,
    ], [
        obj("CameraRig", [], [obj("TrackingSpace", [], [camera, hand("Left"), hand("Right")])]),
        obj("TeleportLine", [comp("LineRenderer", startWidth=0.01, endWidth=0.01)]),
        marker,
        obj("UsageAchievements", [comp("UsageAchievements", handR=ref(space + "RightHand", "Grabber"),
                                       handL=ref(space + "LeftHand", "Grabber"))]),
    ], position=(0, 1.0, 0), tag="Player", layer=RIG_LAYER)


def headset_meshes(h):
    Part, box = h.Part, h.box
    ring = Part()
    for k in range(16):
        a = 2 * math.pi * k / 16
        ring.add(box((0.06, 0.01, 0.03), (0.25 * math.cos(a), 0.005, 0.25 * math.sin(a))))
    arrow = Part().add(box((0.04, 0.01, 0.3), (0, 0.01, 0.15)))
    panel = Part().add(box((0.8, 0.5, 0.02)))
    button = Part().add(h.cylinder(0.07, 0.07, 0.0, 0.04))
    base = Part().add(h.cylinder(0.1, 0.1, -0.05, 0.0))
    h.write_gltf(os.path.join(h.ROOT, "Meshes", "Headset.gltf"), [
        ("TeleportRing", [ring]), ("TeleportArrow", [arrow]), ("Panel", [panel]), ("Button", [button]),
        ("ButtonBase", [base])])


def text(h, name, value, size, position, width=0.8, height=0.12, colour=None):
    """A world-space label: a canvas of `width` x `height` metres whose text fills it."""
    comp, obj = h.comp, h.obj
    scale = 0.001
    return obj(name, [comp("RectTransform", sizeDelta={"x": width / scale, "y": height / scale}),
                      comp("Canvas", renderMode=2),
                      comp("Text", text=value, fontSize=int(size / scale), alignment=4,
                           color=colour or h.colour(0.1, 0.08, 0.06))],
               position=position, scale=(scale, scale, scale))


def chapter_panel(h, chapter, title, m, label=None):
    """A chapter entry on the menu's arc: a board the pointer clicks, the chapter's name, its lock and its play
    icon, its star progress."""
    comp, obj = h.comp, h.obj
    P = "ChapterPanels/" + title
    view = {"frameAnimator": None, "lockChainRoot": P + "/LockChain", "playIcon": P + "/PlayIcon",
            "starUnlockRoot": P + "/Stars", "starUnlockStartCount": h.ref(P + "/Stars/Count", "Text"),
            "starUnlockProgressBar": h.ref(P + "/Stars/Bar/Fill", "Image")}
    return obj(title, [
        comp("BoxCollider", size={"x": 0.8, "y": 0.5, "z": 0.05}),
        comp("PointerEvents"),
        comp("AudioSource", playOnAwake=False),
        comp("Zib.Corvella.MenuChapterPanelView", menuCardData="Menus/ChapterCard", pointerEvents=h.ref(P, "PointerEvents"),
             sfxHover=h.ref(P, "AudioSource"), sfxChapterSelect=h.ref(P, "AudioSource"),
             sfxChapterLocked=h.ref(P, "AudioSource"), view={k: v for k, v in view.items() if v}),
        comp("Zib.Corvella.MenuChapterPanel", chapter=chapter, panelView=h.ref(P, "Zib.Corvella.MenuChapterPanelView"),
             shouldPlayJustUnlockEffect=False),
    ], [
        h.mesh("Board", "Meshes/Headset:Panel", [m["board"]]),
        text(h, "Title", label or title.upper(), 0.08, (0, 0.1, -0.02)),
        obj("LockChain", [], [text(h, "Locked", "LOCKED", 0.06, (0, -0.1, -0.02))], active=False),
        obj("PlayIcon", [], [text(h, "Play", "PLAY", 0.06, (0, -0.1, -0.02))], active=False),
        obj("Stars", [], [text(h, "Count", "", 0.05, (-0.2, -0.17, -0.02), width=0.16, height=0.06),
                          text(h, "Caption", "STARS TO GO", 0.04, (0.06, -0.17, -0.02), width=0.36, height=0.06),
                          star_bar(h)], active=False),
    ])


def star_bar(h):
    """The stars a locked chapter has of those it needs: a bar filled from the left."""
    v2 = lambda x, y: {"x": x, "y": y}  # noqa: E731
    return h.obj("Bar", [h.comp("RectTransform", sizeDelta=v2(560, 26)), h.comp("Canvas", renderMode=2),
                         h.comp("Image", color=h.colour(0.35, 0.32, 0.28), raycastTarget=False)], [
        h.obj("Fill", [h.comp("RectTransform", anchorMin=v2(0, 0), anchorMax=v2(1, 1), sizeDelta=v2(0, 0)),
                       h.comp("Image", color=h.colour(0.95, 0.72, 0.15), type=3, fillMethod=0, fillAmount=0.0,
                              raycastTarget=False)])],
        position=(0, -0.22, -0.02), scale=(0.001, 0.001, 0.001))


SETTINGS = [("MusicToggleButton", "MUSIC"), ("SoundToggleButton", "SOUNDS"), ("LocomotionToggleButton", "STICK MOVES"),
            ("RotationTypeToggleButton", "SNAP TURN")]


def settings_panel(h, m):
    """The settings board beside the chapters: a pointer click on a row flips its saved setting, and the row
    shows ON or OFF as the setting holds it."""
    comp, obj = h.comp, h.obj
    root = "Settings/"
    rows = []
    for i, (kind, label) in enumerate(SETTINGS):
        path = root + kind
        shown = {"onSetOn": [{"target": path + "/On", "method": "SetActive", "argument": True},
                             {"target": path + "/Off", "method": "SetActive", "argument": False}],
                 "onSetOff": [{"target": path + "/On", "method": "SetActive", "argument": False},
                              {"target": path + "/Off", "method": "SetActive", "argument": True}]}
        rows.append(obj(kind, [comp("BoxCollider", size={"x": 0.7, "y": 0.09, "z": 0.03}), comp("PointerEvents"),
                               comp(kind, events=shown)], [
            text(h, "Label", label, 0.045, (-0.1, 0, -0.02), width=0.45, height=0.08),
            obj("On", [], [text(h, "Text", "ON", 0.045, (0.25, 0, -0.02), width=0.15, height=0.08,
                                colour=h.colour(0.1, 0.5, 0.15))]),
            obj("Off", [], [text(h, "Text", "OFF", 0.045, (0.25, 0, -0.02), width=0.15, height=0.08,
                                 colour=h.colour(0.55, 0.15, 0.1))], active=False),
        ], position=(0, 0.12 - i * 0.11, 0)))
    return obj("Settings", [], [
        h.mesh("Board", "Meshes/Headset:Panel", [m["board"]]),
        text(h, "Title", "SETTINGS", 0.06, (0, 0.2, -0.02)),
    ] + rows, position=(1.45, 1.4, 0.4), euler=(0, 75, 0), scale=(1, 1.3, 1))  # right of the chapters' arc


def menu_room(h, m):
    """The floor the headset player stands on outside the salons (the menu, the start-up logo) and its lights."""
    comp, obj = h.comp, h.obj
    floor = obj("Floor", [comp("BoxCollider", size={"x": 12, "y": 0.2, "z": 12})], [
        obj("Tiles", [comp("MeshFilter", mesh="Meshes/Salon:Floor"), comp("MeshRenderer", materials=[m["floor"]])],
            position=(0, 0.1, 0))], position=(0, -0.1, 0))
    lights = obj("Lights", [], [
        obj("Sun", [comp("Light", type=1, color=h.colour(1, 0.96, 0.9), intensity=1.0)], euler=(50, 150, 0)),
        obj("Fill", [comp("Light", type=2, color=h.colour(0.8, 0.8, 1.0), intensity=0.8, range=8)], position=(0, 2.5, 1)),
    ])
    return floor, lights


def menu_materials(h):
    return {"floor": h.material("Headset/MenuFloor", color=h.colour(0.3, 0.28, 0.34)),
            "board": h.material("Headset/MenuBoard", shader="Unlit/Color", color=h.colour(0.95, 0.9, 0.8))}


def init_scene(h):
    """The headset variant of the start-up scene: the phone's start-up objects, with the rig standing on the menu's
    floor before the game's name, so the headset shows a picture from the first frame on."""
    with open(os.path.join(h.ROOT, "Scenes", "Init.json")) as f:
        scene = json.load(f)
    floor, lights = menu_room(h, menu_materials(h))
    logo = h.obj("Logo", [], [text(h, "Title", "SALON", 0.3, (0, 0, 0), width=1.6, height=0.4,
                                   colour=h.colour(0.95, 0.9, 0.8))], position=(0, 1.6, 2.0))
    scene["objects"] += [h.obj("SceneRoot", [], [floor, lights, logo]), {"template": "Prefabs/" + RIG}]
    return scene


def menu_scene(h):
    comp, obj = h.comp, h.obj
    m = menu_materials(h)
    h.write_json(os.path.join(h.ROOT, "Menus", "ChapterCard.json"), {"type": "MenuCardData", "fields": {
        "selectedBackgroundColor": h.colour(1, 0.95, 0.85), "deselectedBackgroundColor": h.colour(0.95, 0.9, 0.8),
        "selectedOutlineColor": h.colour(0.95, 0.7, 0.2), "lockedOutlineColor": h.colour(0.7, 0.2, 0.2)}})
    floor, lights = menu_room(h, m)
    destinations = obj("PlayerTeleportation", [
        comp("PlayerTeleportation", playerTeleportAtBeginning=h.ref("PlayerTeleportation/AtMenu", "PlayerTeleportDestination"),
             playerTeleportAtMenu=h.ref("PlayerTeleportation/AtMenu", "PlayerTeleportDestination")),
    ], [obj("AtMenu", [comp("PlayerTeleportDestination", ForcePlayerRotation=True)])])
    panels = obj("ChapterPanels", [comp("MenuChapterPanelLayout", radius=1.6)],
                 # The arc places its boards in this order from left to right: the first chapter straight ahead.
                 [chapter_panel(h, "Chapters/TattooSalon", "TattooSalon", m, "TATTOO SALON"),
                  chapter_panel(h, "Chapters/Barbershop", "Barbershop", m),
                  chapter_panel(h, "Chapters/CreativeMode", "CreativeMode", m, "CREATIVE")],
                 position=(0, 1.45, 0))
    return {"name": "Scene_Menu", "objects": [
        obj("SceneRoot", [], [floor, lights]),
        destinations,
        obj("PlayerPlacement", [comp("MainMenuPlayerInitialPos"), comp("PlayerInitialPosAfterRecenter"),
                                comp("PlayerLocomotionAfterRecenter")]),
        obj("MainMenuManager", [comp("MainMenuManager")]),
        event_system(h),
        panels,
        settings_panel(h, m),
        {"template": "Prefabs/" + RIG},
    ]}


def event_system(h):
    """The headset's UI input: the pointer's rays from the hand that holds it, clicked with the trigger."""
    return h.obj("EventSystem", [h.comp("EventSystem"), h.comp(
        "Zib.VRUISystem", AddPhysicsRaycaster=True, PhysicsRaycasterEventMask=-1,
        LeftPointerTransform=POINTER_HOLDER.format("Left"), RightPointerTransform=POINTER_HOLDER.format("Right"))])


def hold_button(h, name, label, position, opposite, is_menu, m):
    """A hold-to-act button on a post: a bare hand held on its top for `bellTimer` seconds acts."""
    comp, obj = h.comp, h.obj
    return obj(name, [
        comp("SphereCollider", isTrigger=True, radius=0.08),
        comp("AudioSource", playOnAwake=False),
        comp("SceneInteractibleButton", bellTimer=1.5, isMenuButton=is_menu, loadingClip="Audio/UI/Click",
             interuptClip="Audio/UI/Click", opossiteButton=h.ref("HeadsetButtons/" + opposite, "SceneInteractibleButton"),
             fillSlider=h.ref("HeadsetButtons/" + name + "/Fill", "Slider")),
    ], [
        h.mesh("Cap", "Meshes/Headset:Button", [m["bell"] if not is_menu else m["menu"]]),
        h.mesh("Base", "Meshes/Headset:ButtonBase", [m["post"]]),
        obj("Fill", [comp("RectTransform", sizeDelta={"x": 160, "y": 20}), comp("Canvas", renderMode=2),
                     comp("Slider")], position=(0, 0.12, 0), scale=(0.001, 0.001, 0.001)),
        obj("LabelFacing", [], [text(h, "Label", label, 0.04, (0, 0, 0), width=0.3, height=0.06)], position=(0, 0.17, 0),
            euler=(0, 180, 0)),
    ], position=position)


def headset_salon(h, materials, name, spot=START_SPOT, extra=(), objects=()):
    """The headset variant of a salon chapter scene: the phone's room, chair, tools, shelves and props without the
    phone's rig and screens, with the headset rig, its start spot, the bell and the menu button, the stars board
    and the session flow that calls the customers in."""
    comp, obj = h.comp, h.obj
    scene = h.salon_scene(materials)
    scene["name"] = name
    scene["objects"] = [o for o in scene["objects"] if o.get("name") not in PHONE_ONLY]
    m = {"bell": h.material("Headset/Bell", color=h.colour(0.85, 0.7, 0.2)),
         "menu": h.material("Headset/MenuButton", color=h.colour(0.3, 0.5, 0.85)),
         "post": h.material("Headset/ButtonPost", color=h.colour(0.25, 0.25, 0.27)),
         "board": h.material("Headset/StarsBoard", color=h.colour(0.12, 0.12, 0.14))}
    destinations = obj("PlayerTeleportation", [
        comp("PlayerTeleportation", playerTeleportAtBeginning=h.ref("PlayerTeleportation/AtChair", "PlayerTeleportDestination"),
             playerTeleportAfterSession=h.ref("PlayerTeleportation/AtChair", "PlayerTeleportDestination"),
             playerTeleportAtMenu=h.ref("PlayerTeleportation/AtChair", "PlayerTeleportDestination")),
    ], [obj("AtChair", [comp("PlayerTeleportDestination", ForcePlayerRotation=True)], position=spot,
            euler=(0, 180, 0))])
    buttons = obj("HeadsetButtons", [], [
        hold_button(h, "Bell", "FINISH", BELL, "MenuButton", False, m),
        hold_button(h, "MenuButton", "MENU", MENU_BUTTON, "Bell", True, m),
    ])
    board = obj("StarsBoard", [comp("HeadsetSessionFlow", starsText=h.ref("StarsBoard/Stars", "Text"),
                                    captionText=h.ref("StarsBoard/Caption", "Text"),
                                    sessionButtons=[h.ref("HeadsetButtons/" + b, "SceneInteractibleButton")
                                                    for b in ("Bell", "MenuButton")])], [
        h.mesh("Board", "Meshes/Headset:Panel", [m["board"]]),
        text(h, "Caption", "", 0.06, (0, 0.12, -0.02), colour=h.colour(0.95, 0.95, 0.95)),
        text(h, "Stars", "", 0.14, (0, -0.05, -0.02), colour=h.colour(1.0, 0.82, 0.2)),
    ], position=(0.0, 1.9, -1.2), euler=(0, 180, 0))
    scene["objects"] += [
        destinations,
        obj("PlayerPlacement", [comp("GamePlayerIntialPos"), comp("PlayerInitialPosAfterRecenter"),
                                comp("PlayerLocomotionAfterRecenter")]),
        event_system(h),
        buttons, board,
        {"template": "Prefabs/" + RIG},
    ] + list(objects)
    scene["objects"][0]["children"] += list(extra)
    headset_fixtures.chair_controls(h, scene, dict(m, **headset_fixtures.fixture_materials(h)))
    return scene


def customer_picker(h):
    """The creative chapter's customer picker: the creative mode with the fan of cards around the start spot, one
    card per customer of the chapter, each with its own camera far below the salon rendering the customer into the
    card's picture; pointing at a card shows the customer live, a click picks them."""
    comp, obj = h.comp, h.obj
    root = "CreativeMode/"
    card = root + "CardTemplate"
    m = {"card": h.material("Headset/PickerCard", shader="Unlit/Color", color=h.colour(0.95, 0.9, 0.8)),
         "picture": h.material("Headset/PickerPicture", shader="Unlit/Texture", color=h.colour(1, 1, 1))}
    template = obj("CardTemplate", [
        comp("BoxCollider", size={"x": 0.5, "y": 0.8, "z": 0.05}),
        comp("PointerEvents"),
        comp("AudioSource", playOnAwake=False),
        comp("CharacterSelectionPanel", clickZone=h.ref(card, "PointerEvents"),
             characterNameText=h.ref(card + "/Name", "Text"), buttonTittleText=h.ref(card + "/Title", "Text"),
             hoverSound="Audio/UI/Click", selectSound="Audio/UI/Click",
             characterPreviewRenderer=h.ref(card + "/Picture", "MeshRenderer"), previewTextureWidth=128),
    ], [
        h.mesh("Board", "Meshes/Headset:Panel", [m["card"]], scale=(0.65, 1.7, 1)),
        h.mesh("Picture", "Meshes/Headset:Panel", [m["picture"]], position=(0, 0.05, -0.015), scale=(0.55, 1.1, 1)),
        text(h, "Name", "", 0.06, (0, -0.33, -0.03), width=0.45, height=0.08),
        text(h, "Title", "PICK", 0.06, (0, -0.33, -0.03), width=0.45, height=0.08),
        obj("PreviewPoint", [comp("CharacterPreviewCamera", cam=h.ref(card + "/PreviewPoint/Lens", "Camera"))], [
            # Off: it draws only when the card asks for a picture.
            obj("Lens", [dict(comp("Camera", fieldOfView=30, nearClipPlane=0.1, farClipPlane=6, clearFlags=2,
                                   backgroundColor=h.colour(0.3, 0.32, 0.38)), enabled=False)],
                position=(0, 1.05, 1.4), euler=(9, 180, 0)),
        ]),
    ], position=(0, 1.6, 0), active=False)
    return obj("CreativeMode", [comp("CreativeModeManager")], [
        template,
        obj("CharacterSelection", [comp("CharacterSelection", characterSelectionPanelTemplate=h.ref(
            card, "CharacterSelectionPanel"), panelAngleStep=32, distanceToPanels=1.2)], active=False),
    ])


def write_headset_content(h, materials):
    headset_meshes(h)
    emulator_actions(h)
    hands = hand_materials(h)
    marker = h.material("Headset/TeleportMarker", shader="Unlit/Color", color=h.colour(0.3, 0.8, 1.0))
    h.write_json(os.path.join(h.ROOT, "Prefabs", RIG + ".json"), headset_rig(h, hands, marker))
    h.write_json(os.path.join(h.ROOT, "Scenes", "Scene_Menu.json"), menu_scene(h))
    h.write_json(os.path.join(h.ROOT, "Scenes", "Headset", "Init.json"), init_scene(h))
    h.write_json(os.path.join(h.ROOT, "Scenes", "Headset", "Scene_Main.json"),
                 headset_salon(h, copy.deepcopy(materials), "Scene_Main"))
    # The creative chapter: the same salon, the customer chosen on the picker's cards instead of a brief.
    h.write_json(os.path.join(h.ROOT, "Scenes", "Headset", "Scene_Creative.json"),
                 headset_salon(h, copy.deepcopy(materials), "Scene_Creative", objects=[customer_picker(h)]))
    # The tattoo salon: the same room with the tattoo station of the phone's tattoo scene, the rig beside it.
    with open(os.path.join(h.ROOT, "Scenes", "Scene_Tattoo.json")) as f:
        station = [o for o in json.load(f)["objects"][0]["children"] if o.get("name") == "TattooStation"]
    h.write_json(os.path.join(h.ROOT, "Scenes", "Headset", "Scene_Tattoo.json"),
                 headset_salon(h, copy.deepcopy(materials), "Scene_Tattoo", spot=(0.5, 0, 0.95), extra=station))
