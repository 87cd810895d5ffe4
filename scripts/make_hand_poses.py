#!/usr/bin/env python3
"""Writes the packaged hand poses "Open" and "Closed" (content/Open.json, content/Closed.json), the default open and
closed shapes that a hand controller blends between while its hand holds nothing.

Rerun it after changing anything here; never edit its output by hand (an artist's pose asset can replace a generated
one: a pose names its joints, and a hand applies the joints whose names match its own).

The skeleton is the rig hands' one: a joint "Wrist", then for each finger (Thumb, Index, Middle, Ring, Pinky) three
joints named finger + 0, 1, 2 from root to tip. Finger roots sit on the wrist at 2 cm spacing across x (thumb at
-4 cm), each further joint 3 cm ahead of its parent along +z; positions are local to the parent, in metres, in the
engine's axes. The open pose keeps every joint straight; the closed pose curls the fingers down about x (the thumb
less, and across the palm about y).
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
FINGERS = ["Thumb", "Index", "Middle", "Ring", "Pinky"]
SPACING = 0.02
PHALANX = 0.03


def quaternion(x_degrees, y_degrees=0.0):
    """Rotation about y then x (the engine's Euler order for these two axes), as {x, y, z, w}."""
    hx, hy = math.radians(x_degrees) / 2, math.radians(y_degrees) / 2
    cx, sx, cy, sy = math.cos(hx), math.sin(hx), math.cos(hy), math.sin(hy)
    # q = qy * qx
    return {"x": round(cy * sx, 6), "y": round(sy * cx, 6), "z": round(-sy * sx, 6), "w": round(cy * cx, 6)}


def vector(x, y, z):
    return {"x": round(x, 6), "y": round(y, 6), "z": round(z, 6)}


def pose(name, curl):
    joints = {"WristJoint": {"TransformName": "Wrist", "LocalPosition": vector(0, 0, 0),
                             "LocalRotation": quaternion(0)}}
    for f, finger in enumerate(FINGERS):
        entries = []
        for j in range(3):
            position = vector(SPACING * (f - 2), 0, 0) if j == 0 else vector(0, 0, PHALANX)
            if finger == "Thumb":
                rotation = quaternion(curl * 0.5, curl * 0.4 if j == 0 else 0.0)
            else:
                rotation = quaternion(curl)
            entries.append({"TransformName": f"{finger}{j}", "LocalPosition": position, "LocalRotation": rotation})
        joints[f"{finger}Joints"] = entries
    joints["OtherJoints"] = []
    return {"type": "HandPose", "fields": {"PoseName": name, "Joints": joints}}


def main():
    for name, curl in (("Open", 0.0), ("Closed", 75.0)):
        with open(os.path.join(ROOT, f"{name}.json"), "w", encoding="utf-8") as out:
            json.dump(pose(name, curl), out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
