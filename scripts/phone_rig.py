"""The phone player rig of the main scene: the phone controller with the touch input and the world tap handler, the
player (camera holder with the main camera, the tool holder in front of the camera, the grabber with the active tool
controller and the prop holder) and the virtual sphere of the tool point. make_salon_content.py puts
phone_rig_objects() into Scene_Main; never edit its output by hand.
"""


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def obj(name, components=(), children=(), position=None, euler=None, tag=None, active=True, layer=None):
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
    if transform:
        value["transform"] = transform
    value["components"] = list(components)
    value["children"] = list(children)
    return value


def turn_on_timer_view():
    """The HUD's switch-on countdown, when the screens are part of the scene."""
    try:
        import phone_ui
        return {"turnOnTimerView": {"path": phone_ui.TURN_ON_TIMER, "component": "TurnOnTimerView"}}
    except ImportError:
        return {}


def ui_raycaster():
    """The phone screens' canvas, when the screens are part of the scene."""
    try:
        import phone_ui
        return {"path": phone_ui.ROOT, "component": "GraphicRaycaster"}
    except ImportError:
        return None


def phone_rig_objects(camera_components, camera_position, camera_euler):
    """The rig; the main camera (with its components) becomes the camera of the rig's camera holder, standing at
    camera_position on the floor below it."""
    P = "MobilePlayer"
    H = P + "/CameraHolder"
    C = H + "/Main Camera"
    tool_holder = obj("ToolHolder", [comp("ActiveToolHolder", workOffsetHolder=C + "/ToolHolder/WorkOffset")],
                      [obj("WorkOffset")], position=(0.12, -0.12, 0.35))
    # The trigger volume ahead of the camera that focuses the rewarded-advertisement locks it touches.
    ads_focus = obj("AdsLockFocus", [
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", isTrigger=True, radius=0.05, height=2.6, direction=2, center={"x": 0, "y": 0, "z": 1.3}),
        comp("AdsLockRaycaster"),
    ], layer=2)
    camera = obj("Main Camera", camera_components, [tool_holder, ads_focus], position=(0, camera_position[1], 0),
                 euler=camera_euler, tag="MainCamera")
    holder = obj("CameraHolder", [comp("MobilePlayerCamera", cam=C)], [camera])
    grabber = obj("Grabber", [
        comp("ActiveToolController", holder=C + "/ToolHolder", cam=H, toolVirtualSphere="ToolSphere",
             **turn_on_timer_view()),
        comp("ActivePropHolder"),
        comp("MobileGrabber", activeToolController=P + "/Grabber", propHolder=P + "/Grabber",
             state=P + "/Grabber", adsLockRaycaster=C + "/AdsLockFocus"),
        comp("MobileGrabberStateController"),
    ])
    player = obj(P, [comp("MobilePlayer", cam=H, grabber=P + "/Grabber")], [holder, grabber],
                 position=(camera_position[0], 0, camera_position[2]))
    sphere = obj("ToolSphere", [comp("WalkingVirtualSphere", onSpherePoint="ToolSphere/Point")],
                 [obj("Point", [comp("SphereWalker")])])
    inputs = {"graphicRaycaster": ui_raycaster()} if ui_raycaster() else {}
    controller = obj("MobileController", [
        comp("MobileController", player=P, inputs="MobileController"),
        comp("MobileInputs", **inputs),
        comp("WorldInputHandler"),
    ])
    return [controller, player, sphere]


# The phone's half of the salon's tools: which phone tool each headset tool of the tray becomes, and the child that is
# its work point (the part put on the hair), with its kind (ToolType Scissors 800, Trimmer 1000, ColorSpray 300, which
# the unlock progression matches). SprayColor DarkRed 80, TrimmerType Length2mm 100. The scissors snip again every
# 0.3 s while the finger stays down, each snip through the blade animator on the tool (a field given as a function is
# made from the tool's path).
PHONE_TOOLS = {
    "Scissors": ("ScissorsActiveTool", "CutHead", {"toolType": 800, "continuousActivations": True,
                                                   "continuousActivationDelay": 0.3,
                                                   "animator": lambda here: {"path": here,
                                                                             "component": "ScissorsAnimator"}}),
    "Trimmer": ("TrimmerActiveTool", "Head", {"toolType": 1000, "trimmerType": 100}),
    "SprayCan": ("SprayCanActiveTool", "SprayPoint", {"toolType": 300, "color": 80}),
}
GHOST_MATERIAL = "Materials/Tools/Ghost"  # what a working tool is drawn with (make_salon_content.py)


def view_renderers(node, here):
    """The mesh renderers that show a tool (its outline aside), which turn to the ghost material while it works."""
    found = []
    if any(c.get("type") == "MeshRenderer" for c in node.get("components", [])):
        found.append({"path": here, "component": "MeshRenderer"})
    for child in node.get("children", []):
        if child["name"] != "Outline":
            found += view_renderers(child, here + "/" + child["name"])
    return found


def add_phone_tools(scene):
    """Gives every tray tool of the scene its phone tool component, its rewarded-lock panel and its projection (the
    mark on the hair where it will work). Returns the scene."""
    def walk(node, path):
        here = path + node["name"]
        spec = PHONE_TOOLS.get(node["name"])
        if spec and any(c.get("type") == "GrabStateChecker" for c in node.get("components", [])):
            kind, work, fields = spec
            fields = {k: v(here) if callable(v) else v for k, v in fields.items()}
            node["components"].append(comp(kind, workPoint=here + "/" + work, config={"ghostMaterial": GHOST_MATERIAL},
                                           viewRenderers=view_renderers(node, here), **fields))
            # Hidden until the tool is placed locked; its box is what the advertisement focus touches.
            node["children"].append(obj("LockPanel", [comp("BoxCollider", size={"x": 0.14, "y": 0.14, "z": 0.14}),
                                                      comp("AdsLockPanel"), comp("ToolAdsLockPanel")], active=False))
            node["children"].append(obj("Projection", [comp("MobileActiveToolProjection")]))
        for child in node.get("children", []):
            walk(child, here + "/")
    for root in scene["objects"]:
        walk(root, "")
    return scene
