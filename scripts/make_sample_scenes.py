#!/usr/bin/env python3
"""Writes the framework samples' scenes into content/Scenes, one per group, each opened with
`salon --headset --scene NAME`:

- Samples_Vehicles: the car on its four wheel colliders, driven from a steering wheel on a stand in front of the
  player (hold the rim and pull the right trigger to drive, the left to reverse; turn the rim to steer), its speed
  label on the stand; behind the player a second car driven by the two-hinge drive stick (its vector steers and
  drives), and a ball stick.
- Samples_Movers: a zipline between two posts, and a platform riding a loop of three waypoints (it carries the
  player through the framework's moving-platform support).
- Samples_IK: two box figures on humanoid avatars: the player's own body (its hands reach for the controllers, its
  feet stand at its sides, its head hidden) and a figure facing the player that copies the player's hands relative
  to its own eyes.
- Samples_Demo: the demo scene's scripts (four spinning gravity cubes, resettable items, the launcher with its
  power slider, a hover cube, the frame-rate label) and a wobbling glass of liquid.

Each scene has a floor, a light and the generated headset rig (content/Prefabs/HeadsetRig.json). The meshes are
boxes and cylinders in content/Meshes/Samples.gltf. Uses the helpers of make_salon_content.py; rerun it after
changing anything here, never edit its output by hand.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_salon_content as h  # noqa: E402

ROOT = h.ROOT
M = "Meshes/Samples:"


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def call(path, component, method, argument=None):
    listener = {"target": h.ref(path, component), "method": method}
    if argument is not None:
        listener["argument"] = argument
    return listener


def meshes():
    wheel = h.cylinder(0.35, 0.35, -0.12, 0.12, 20)
    rim = h.Part().add(h.cylinder(0.2, 0.2, -0.015, 0.015, 24)).add(h.box((0.34, 0.03, 0.03)))
    return [
        ("Floor", [h.box((200, 0.1, 200), (0, -0.05, 0), 10)]),
        ("CarBody", [h.Part().add(h.box((1.6, 0.4, 3.0))).add(h.box((1.4, 0.4, 1.4), (0, 0.4, -0.3)))]),
        ("Wheel", [wheel]),
        ("Rim", [rim]),
        ("Box", [h.box((1, 1, 1))]),
        ("Stick", [h.Part().add(h.cylinder(0.015, 0.015, 0, 0.25, 10)).add(h.box((0.05, 0.05, 0.05), (0, 0.25, 0)))]),
        ("Post", [h.cylinder(0.06, 0.06, 0, 3.0, 10)]),
        ("Rail", [h.box((0.02, 0.02, 1))]),
        ("Glass", [h.cylinder(0.05, 0.05, 0, 0.14, 16)]),
    ]


def materials():
    return {
        "floor": h.material("Samples/Floor", color=h.colour(0.42, 0.45, 0.4)),
        "car": h.material("Samples/Car", color=h.colour(0.75, 0.15, 0.12)),
        "dark": h.material("Samples/Dark", color=h.colour(0.12, 0.12, 0.13)),
        "steel": h.material("Samples/Steel", color=h.colour(0.7, 0.72, 0.75)),
        "wood": h.material("Samples/Wood", color=h.colour(0.55, 0.38, 0.22)),
        "cube": h.material("Samples/Cube", color=h.colour(0.3, 0.45, 0.8)),
        "highlight": h.material("Samples/Highlight", color=h.colour(0.95, 0.85, 0.3)),
        "active": h.material("Samples/Active", color=h.colour(0.3, 0.85, 0.35)),
        "liquid": h.material("Samples/Liquid", shader="Unlit/Transparent", color=h.colour(0.2, 0.5, 0.95, 0.7),
                             floats={"_WobbleX": 0, "_WobbleZ": 0}),
    }


def shape(name, mesh_name, material, position=None, euler=None, extra=(), children=(), scale=None):
    return h.obj(name, [h.comp("MeshFilter", mesh=M + mesh_name), h.comp("MeshRenderer", materials=[material])] +
                 list(extra), children, position, euler, scale)


def box_collider(x, y, z, centre=(0, 0, 0)):
    return h.comp("BoxCollider", size=v3(x, y, z), center=v3(*centre))


def grabbable(physics=2, **fields):
    return h.comp("Grabbable", GrabPhysics=physics, **fields)


def label(name, text, position, euler=None):
    """A world-space label read from the player's side (a canvas faces -z unturned)."""
    return h.obj(name, [h.comp("Canvas", renderMode=2), h.comp("Text", text=text, fontSize=28,
                                                                color=h.colour(1, 1, 1))],
                 position=position, euler=euler, scale=(0.002, 0.002, 0.002))


def common(m, root):
    """Floor and light (the rig, a sibling of the samples, brings the camera)."""
    return [
        shape("Floor", "Floor", m["floor"], extra=[box_collider(80, 0.1, 80, (0, -0.05, 0))]),
        h.obj("Sun", [h.comp("Light", type=1, color=h.colour(1, 0.97, 0.92), intensity=1.1)], euler=(50, 150, 0)),
    ]


def scene(name, samples):
    """The samples under "Samples", beside the generated headset rig (which stands at the origin facing +z)."""
    return {"name": name, "objects": [h.obj("Samples", [], samples), {"template": "Prefabs/HeadsetRig"}]}


def car(m, name, position, euler, material, **controller):
    """A car on four wheel colliders (rear-wheel drive, front steering) whose drawn wheels, under
    Samples/<name>Wheels, take the colliders' poses; `controller` holds the VehicleController's wiring."""
    R = "Samples/"
    C = R + name + "/"
    wheels = []
    wheel_objects = []
    for wheel, x, z in (("FrontLeft", -0.8, 1.2), ("FrontRight", 0.8, 1.2), ("RearLeft", -0.8, -1.2),
                        ("RearRight", 0.8, -1.2)):
        wheel_objects.append(h.obj(wheel, [h.comp("WheelCollider", radius=0.35)], position=(x, -0.2, z)))
        wheels.append({"Wheel": h.ref(C + wheel, "WheelCollider"), "WheelVisual": R + name + "Wheels/" + wheel,
                       "ApplyTorque": z < 0, "ApplySteering": z > 0})
    # The tyre mesh is a cylinder about y; the drawn wheel's x is the axle.
    visuals = h.obj(name + "Wheels", [], [h.obj(n, [], [shape("Tyre", "Wheel", m["dark"], euler=(0, 0, 90))])
                                          for n in ("FrontLeft", "FrontRight", "RearLeft", "RearRight")])
    body = shape(name, "CarBody", material, position=position, euler=euler, extra=[
        box_collider(1.6, 0.4, 3.0), h.comp("Rigidbody", mass=800, drag=0.3, angularDrag=0.5),
        h.comp("AudioSource", playOnAwake=False),
        h.comp("VehicleController", EngineAudio=h.ref(C[:-1], "AudioSource"), Wheels=wheels, **controller)],
        children=wheel_objects)
    return [body, visuals]


def vehicles_scene(m):
    R = "Samples/"
    C = R + "Car/"
    wheel_car = car(m, "Car", (0, 0.75, 4.0), None, m["car"],
                    SteeringGrabbable=h.ref(R + "SteeringStand/SteeringWheel", "Grabbable"),
                    SpeedLabel=h.ref(R + "SpeedLabel", "Text"))
    # The second car, behind the player, answers only the drive stick (its triggers are not read).
    stick_car = car(m, "StickCar", (0, 0.75, -5.0), (0, 180, 0), m["cube"], CheckTriggerInput=False)
    # The car is driven from a wheel on a stand in front of the player (it drives off, the stand stays): hold the
    # rim, pull the right trigger to drive and the left to reverse, turn the rim to steer.
    S = R + "SteeringStand/"
    steering = h.obj("SteeringWheel", [
        box_collider(0.45, 0.45, 0.06), h.comp("Rigidbody", isKinematic=True, useGravity=False),
        grabbable(2, SecondaryGrabBehavior=2), h.comp("SteeringWheel", RotatorObject=S + "SteeringWheel/Rim",
                                                      onValueChange=[call(C[:-1], "VehicleController",
                                                                          "SetSteeringAngle")])],
        [shape("Rim", "Rim", m["dark"], euler=(90, 0, 0))], position=(0, 1.05, 0), euler=(-30, 180, 0))
    stand = h.obj("SteeringStand", [], [
        shape("Column", "Box", m["steel"], position=(0, 0.5, 0.08), scale=(0.06, 1.0, 0.06),
              extra=[box_collider(1, 1, 1)]),
        steering], position=(-0.35, 0, 0.45))
    # The drive stick behind the player drives the second car: push it away to drive off, pull it back to reverse,
    # tip it sideways to steer (its vector's x steers, its y is the throttle).
    K = R + "StickCar"
    # The hinges look at the hand along their forward axis, so the stick stands along the object's z, turned up.
    drive = h.obj("DriveStick", [
        box_collider(0.08, 0.08, 0.3, (0, 0, 0.15)), h.comp("Rigidbody", isKinematic=True, useGravity=False),
        grabbable(2),
        h.comp("JoystickVehicleControl", JoystickGrabbable=h.ref(R + "DriveStick", "Grabbable"),
               HingeXTransform=R + "DriveStick/HingeX", HingeYTransform=R + "DriveStick/HingeX/HingeY",
               onJoystickVectorChange=[call(K, "VehicleController", "SetSteeringAngle"),
                                       call(K, "VehicleController", "SetMotorTorqueInput")])],
        [h.obj("HingeX", [], [h.obj("HingeY", [], [shape("Stick", "Stick", m["steel"], euler=(90, 0, 0))])])],
        position=(0.5, 0.9, -0.6), euler=(-90, 180, 0))
    pedestal = shape("Pedestal", "Box", m["wood"], position=(0.5, 0.45, -0.6), scale=(0.3, 0.9, 0.3),
                     extra=[box_collider(1, 1, 1)])
    ball_stick = h.obj("BallStick", [], [h.obj("Stick", [
        box_collider(0.06, 0.06, 0.3, (0, 0, 0.15)), h.comp("Rigidbody", useGravity=False, isKinematic=True),
        grabbable(2), h.comp("JoystickControl", KinematicWhileInactive=True)],
        [shape("Knob", "Stick", m["steel"], euler=(90, 0, 0))])], position=(-0.5, 0.95, -0.6))
    pedestal2 = shape("Pedestal2", "Box", m["wood"], position=(-0.5, 0.45, -0.6), scale=(0.3, 0.9, 0.3),
                      extra=[box_collider(1, 1, 1)])
    labels = [label("SpeedLabel", "0", (-0.35, 1.45, 0.5))]
    return scene("Samples_Vehicles", common(m, R) + wheel_car + stick_car +
                 [stand, drive, pedestal, ball_stick, pedestal2] + labels)


def movers_scene(m):
    R = "Samples/"
    Z = R + "Zipline/"
    zipline = h.obj("Zipline", [], [
        shape("StartPost", "Post", m["wood"], position=(-1, 0, 0.5)),
        shape("EndPost", "Post", m["wood"], position=(-1, 0, 12.5)),
        shape("Rail", "Rail", m["steel"], position=(-1, 2.9, 6.5), scale=(1, 1, 12)),
        h.obj("Start", [], position=(-1, 2.6, 1.0)),
        h.obj("End", [], position=(-1, 2.6, 12.0)),
        shape("Trolley", "Box", m["steel"], position=(-1, 2.6, 1.0), scale=(0.12, 0.3, 0.12), extra=[
            box_collider(1, 1, 1), h.comp("Rigidbody", isKinematic=True, useGravity=False), grabbable(2),
            h.comp("AudioSource", playOnAwake=False, loop=True),
            h.comp("Zipline", ZiplineStart=Z + "Start", ZiplineEnd=Z + "End", ZiplineSpeed=3)]),
    ])
    W = R + "Waypoints/"
    nodes = [("A", (2, 0.1, 2), "B"), ("B", (2, 0.1, 8), "C"), ("C", (6, 0.1, 5), "A")]
    waypoints = h.obj("Waypoints", [], [h.obj(n, [h.comp("Waypoint", Destination=h.ref(W + d, "Waypoint"))], position=p)
                                    for n, p, d in nodes])
    platform = shape("Platform", "Box", m["wood"], position=(2, 0.1, 2), scale=(2, 0.2, 2), extra=[
        box_collider(1, 1, 1), h.comp("Rigidbody", isKinematic=True, useGravity=False),
        h.comp("MovingPlatform", MovementMethod=1),
        h.comp("MoveToWaypoint", Destination=h.ref(W + "B", "Waypoint"), MovementSpeed=0.8, StartDelay=2,
               MoveInPhysicsStep=False)])
    return scene("Samples_Movers", common(m, R) + [zipline, waypoints, platform])


def demo_scene(m):
    R = "Samples/"
    items = h.obj("Items", [], [shape("Item%d" % i, "Box", m["cube"], position=(-0.6 + 0.3 * i, 1.0, 0.6),
                                  scale=(0.1, 0.1, 0.1), extra=[box_collider(1, 1, 1), h.comp("Rigidbody"),
                                                                grabbable(4)]) for i in range(4)])
    table = shape("Table", "Box", m["wood"], position=(0, 0.45, 0.6), scale=(1.6, 0.9, 0.6),
                  extra=[box_collider(1, 1, 1)])
    cubes = [shape("GravityCube %d" % (i + 1), "Box", m["cube"], position=(-1.5 + i, 2.2, 3), scale=(0.4, 0.4, 0.4),
                   extra=[box_collider(1, 1, 1), h.comp("Rigidbody", useGravity=False, angularDrag=0)])
             for i in range(4)]
    projectile = h.obj("Projectile", [h.comp("MeshFilter", mesh=M + "Box"), h.comp("MeshRenderer",
                                                                                  materials=[m["highlight"]]),
                                      box_collider(1, 1, 1), h.comp("Rigidbody")],
                       scale=(0.08, 0.08, 0.08), active=False)
    launcher = shape("Launcher", "Box", m["dark"], position=(0.9, 1.0, 0.6), scale=(0.1, 0.1, 0.3), extra=[
        h.comp("ProjectileLauncher", ProjectileObject=R + "Projectile", MuzzleTransform=R + "Launcher",
               ProjectileForce=8)])
    hover = shape("HoverCube", "Box", m["cube"], position=(1.5, 1.4, 1.5), scale=(0.3, 0.3, 0.3), extra=[
        box_collider(1, 1, 1),
        h.comp("DemoCube", HighlightMaterial=m["highlight"], ActiveMaterial=m["active"])])
    glass = shape("Glass", "Glass", m["liquid"], position=(-0.9, 0.9, 0.6), extra=[
        box_collider(0.1, 0.14, 0.1, (0, 0.07, 0)), h.comp("Rigidbody"), grabbable(4), h.comp("LiquidWobble")])
    demo = h.obj("Demo", [h.comp("DemoScript", ItemsHolder=R + "Items", DemoLauncher=h.ref(R + "Launcher",
                                                                                        "ProjectileLauncher"),
                                 LabelToUpdate=h.ref(R + "PowerLabel", "Text"))])
    labels = [label("PowerLabel", "Power : 100%", (0.9, 1.3, 0.6)),
              h.obj("FpsLabel", [h.comp("Canvas", renderMode=2), h.comp("Text", text="", fontSize=28,
                                                                        color=h.colour(1, 1, 1)), h.comp("FPSText")],
                    position=(0, 2.2, 1.5), scale=(0.002, 0.002, 0.002))]
    return scene("Samples_Demo", common(m, R) + [items, table, projectile, launcher, hover, glass, demo] + cubes + labels)


# A box figure's bones: name, humanoid bone, parent, local position, and the size of the box drawn along the bone
# (down from the joint, as the limbs hang at rest; the hips, chest and head are centred on theirs).
FIGURE = [
    ("Hips", "Hips", None, (0, 0.95, 0), (0.3, 0.16, 0.18)),
    ("Chest", "Chest", "Hips", (0, 0.1, 0), (0.32, 0.42, 0.18)),
    ("Head", "Head", "Chest", (0, 0.62, 0), (0.2, 0.24, 0.22)),
    ("LeftShoulder", "LeftShoulder", "Chest", (-0.1, 0.45, 0), None),
    ("LeftUpperArm", "LeftUpperArm", "LeftShoulder", (-0.1, 0, 0), (0.08, 0.3, 0.08)),
    ("LeftLowerArm", "LeftLowerArm", "LeftUpperArm", (0, -0.3, -0.02), (0.07, 0.28, 0.07)),
    ("LeftHand", "LeftHand", "LeftLowerArm", (0, -0.28, 0.02), (0.06, 0.1, 0.03)),
    ("RightShoulder", "RightShoulder", "Chest", (0.1, 0.45, 0), None),
    ("RightUpperArm", "RightUpperArm", "RightShoulder", (0.1, 0, 0), (0.08, 0.3, 0.08)),
    ("RightLowerArm", "RightLowerArm", "RightUpperArm", (0, -0.3, -0.02), (0.07, 0.28, 0.07)),
    ("RightHand", "RightHand", "RightLowerArm", (0, -0.28, 0.02), (0.06, 0.1, 0.03)),
    ("LeftUpperLeg", "LeftUpperLeg", "Hips", (-0.1, -0.05, 0), (0.11, 0.43, 0.11)),
    ("LeftLowerLeg", "LeftLowerLeg", "LeftUpperLeg", (0, -0.43, 0.02), (0.09, 0.42, 0.09)),
    ("LeftFoot", "LeftFoot", "LeftLowerLeg", (0, -0.42, -0.02), (0.09, 0.05, 0.22)),
    ("RightUpperLeg", "RightUpperLeg", "Hips", (0.1, -0.05, 0), (0.11, 0.43, 0.11)),
    ("RightLowerLeg", "RightLowerLeg", "RightUpperLeg", (0, -0.43, 0.02), (0.09, 0.42, 0.09)),
    ("RightFoot", "RightFoot", "RightLowerLeg", (0, -0.42, -0.02), (0.09, 0.05, 0.22)),
]


def figure(name, material, components, extra_children=(), position=None, euler=None, eye=False):
    """A humanoid of boxes with its Animator's avatar; `components` go on its root beside the animator."""
    paths = {}
    for bone, _, parent, _, _ in FIGURE:
        paths[bone] = (paths[parent] + "/" if parent else "") + bone

    def build(bone):
        _, _, _, local, size = next(b for b in FIGURE if b[0] == bone)
        children = [build(b[0]) for b in FIGURE if b[2] == bone]
        if size:
            up = {"Hips": 0, "Head": 0, "Chest": 0.24}.get(bone)
            offset = (0, up if up is not None else -size[1] / 2, 0.05 if bone.endswith("Foot") else 0)
            children.insert(0, shape("Box", "Box", material, position=offset, scale=size))
        if bone == "Head" and eye:
            children.append(h.obj("Eye", [], position=(0, 0.04, 0.11)))
        return h.obj(bone, [], children, position=local)

    root = "Samples/" + name + "/"
    avatar = [{"bone": humanoid, "transform": root + paths[bone]} for bone, humanoid, _, _, _ in FIGURE]
    return h.obj(name, [h.comp("Animator", humanBones=avatar)] + list(components),
                 [build("Hips")] + list(extra_children), position, euler)


def ik_scene(m):
    R = "Samples/"
    T = "HeadsetRig/CameraRig/TrackingSpace/"
    # The player's own body, standing where the rig stands (a step back): its hands follow the controllers, its feet the two
    # marks at its sides; the head is hidden so it never blocks the view.
    body = figure("PlayerBody", m["cube"], [h.comp(
        "CharacterIK", FollowLeftController=T + "LeftHand", FollowRightController=T + "RightHand",
        FollowHead=T + "CenterEyeAnchor", FollowLeftFoot=R + "PlayerBody/LeftFootMark",
        FollowRightFoot=R + "PlayerBody/RightFootMark", FootYPosition=0.03,
        FollowPlayer=h.ref("HeadsetRig", "CharacterController"))],
        [h.obj("LeftFootMark", [], position=(-0.12, 0, 0.05)), h.obj("RightFootMark", [], position=(0.12, 0, 0.05))],
        position=(0, 0, -0.12))  # just behind the eyes, so the chest stays out of view
    # A figure facing the player that copies the player's hands, relative to its own eyes.
    D = R + "Mirror/"
    dummy = figure("Mirror", m["wood"], [h.comp(
        "IKDummy", ThisEyeBone=D + "Hips/Chest/Head/Eye", PlayerTransform="HeadsetRig",
        HeadFollow=T + "CenterEyeAnchor", LeftHandFollow=T + "LeftHand", RightHandFollow=T + "RightHand",
        LeftHandsOffset=v3(0, -0.5, 0), RightHandsOffset=v3(0, -0.5, 0))], position=(0, 0, 1.6), euler=(0, 180, 0),
        eye=True)
    labels = [label("IKLabel", "Move your hands: both bodies follow", (-0.23, 2.15, 1.6))]
    return scene("Samples_IK", common(m, R) + [body, dummy] + labels)


def main():
    h.write_gltf(os.path.join(ROOT, "Meshes", "Samples.gltf"), meshes())
    m = materials()
    for value in (vehicles_scene(m), movers_scene(m), demo_scene(m), ik_scene(m)):
        h.write_json(os.path.join(ROOT, "Scenes", value["name"] + ".json"), value)
        add_to_build_list(value["name"])


def add_to_build_list(name):
    """Scenes load by name only when the build list has them: the samples' names join it (the others kept)."""
    path = os.path.join(ROOT, "Scenes", "BuildSettings.json")
    with open(path, encoding="utf-8") as f:
        settings = json.load(f)
    if name not in settings["scenes"]:
        settings["scenes"].append(name)
        with open(path, "w", encoding="utf-8") as f:
            f.write("{\n  \"scenes\": [" + ", ".join(json.dumps(s) for s in settings["scenes"]) + "]\n}\n")


if __name__ == "__main__":
    main()
