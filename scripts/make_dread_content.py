#!/usr/bin/env python3
"""Writes the dread feature's authored assets into content/: the tube's compute shader asset (which binds the kernel
names the dread renderer dispatches to the registered kernel functions) and the tube material.

Rerun it after changing anything here; never edit its output by hand.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def write_json(name, value):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(value, indent=1) + "\n")


def main():
    write_json("Shaders/DreadTube.compute", {"kernels": [
        {"name": "ComputeCurvePoints", "function": "Dreads/ComputeCurvePoints", "threadGroupSize": {"x": 32, "y": 1, "z": 1}},
        {"name": "ComputeSideVertices", "function": "Dreads/ComputeSideVertices", "threadGroupSize": {"x": 64, "y": 1, "z": 1}},
    ]})
    write_json("Materials/Dreads/DreadTube.json", {
        "shader": "Dreads/Tube",
        "floats": {"_PaintTextureStartU": 0.0, "_StemExpectedLength": 0.2, "_StemMaxLengthFactor": 1.5,
                   "_HighlightFactor": 0.0},
    })


if __name__ == "__main__":
    main()
