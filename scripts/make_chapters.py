#!/usr/bin/env python3
"""Writes the chapters of salon_chapters.py into content/: the customer assets (content/Characters) with their
templates (make_salon_content.py) and looks (make_hair_textures.py), the customer lists, one level
(content/Scenarios) per look a chapter plays, the chapter assets (content/Chapters), the chapter list
"GameChapters", and the level order of the packaged remote configuration, which lists every level.

Rerun it after changing salon_chapters.py; never edit its output by hand. The Dread Cabin's customer, level and
chapter come from make_dread_content.py.
"""
import json
import os
import re

from salon_chapters import CHAPTERS, CHARACTER_LISTS, CUSTOMERS, LOOKS, customer_looks

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
CONFIG = os.path.join(ROOT, "GameConfig_salon_0.1.0.json")

# The phone's pick-tool tutorial of a level points at its first tool (ToolType Trimmer 1000 with TrimmerType
# Length2mm 100, Scissors 800, ColorSpray 300 with SprayColor DarkRed 80); the first levels teach one tool each.
TUTORIALS = {"barber_01": {"toolType": 1000, "trimmerType": 100}, "barber_02": {"toolType": 800},
             "barber_05": {"toolType": 300, "sprayColor": 80}}
# The chapter list's field of each chapter asset (the Dread Cabin's is make_dread_content.py's).
LIST_FIELDS = {"Barbershop": "barbershop", "TattooSalon": "tattooSalon", "CreativeMode": "creativeMode"}


def write_json(relative, value):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(value, indent=2) + "\n")


def customer(name, spec):
    templates = {key: {"asset": "Prefabs/Characters/" + name + suffix} for key, suffix in (
        ("standingCharacter", "_Standing"), ("standingCharacterTattoo", "_Standing"),
        ("sittingCharacter", "_Sitting"), ("sittingCharacterTattoo", "_Sitting"))}
    write_json("Characters/" + name + ".json", {"type": "Character", "fields": {
        "characterName": name,
        **templates,
        "charHair": {"headHeightTextures": ["Textures/Hair/Start_Height_" + h for h in spec["heights"]],
                     "headColorTextures": ["Textures/Hair/Start_Color_" + c for c in spec["colours"]]},
        "hairLineMaskTexture": "Textures/Hair/HairLine_Default",
        "charResults": ["Results/" + n for n in customer_looks(name, False)],
        "tatooCharResults": ["Results/" + n for n in customer_looks(name, True)],
        "bodyMaterials": ["Materials/Outfit_Blue", "Materials/Outfit_Grey"],
        "pitch": spec["pitch"],
    }})


def level_id(chapter, index):
    return "{}_{:02d}".format(chapter["prefix"], index + 1)


def levels(name, chapter):
    """The chapter's levels; returns their (id, display name) pairs in order."""
    out = []
    for i, look in enumerate(chapter["levels"]):
        ident = level_id(chapter, i)
        asset = ident[0].upper() + ident[1:]
        write_json("Scenarios/" + asset + ".json", {"type": "Scenario", "fields": {
            "scenarioCharacter": "Characters/" + LOOKS[look]["customer"],
            "expectedResult": "Results/" + look,
            "id": ident,
            "betterLookData": {"propId": "None"},
            "tutorialTool": TUTORIALS.get(ident, {}),
        }})
        out.append((ident, asset.replace("_", " "), "Scenarios/" + asset))
    write_json("Chapters/" + name + ".json", {"type": "Chapter", "fields": {
        "scenarios": [path for _, _, path in out],
        "characters": "Characters/" + chapter["characters"],
        "chapterId": chapter["chapterId"],
        "sceneName": chapter["sceneName"],
        "analyticsId": chapter["analyticsId"],
        "l10nNameKey": "chapter." + chapter["analyticsId"] + ".name",
        "chapterResultType": chapter["resultType"],
        "requiredStars": chapter["requiredStars"],
        "isSpecialEvent": False,
        "unlockIOKey": chapter["unlockIOKey"],
        "sandboxGlassesSpawnChange": 0.5,
        "sandboxEarringsSpawnChange": 0.33,
    }})
    return out


def level_order(entries):
    """Puts every level into the packaged configuration's level order, in the chapters' order; levels of other
    generators (ids this one does not write) stay, after these. The rest of the file stays as written."""
    with open(CONFIG, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r'"levelDesign": \{"levels": \[\n(.*?)\n    \]\}', text, re.S)
    if not match:
        raise SystemExit("GameConfig_salon_0.1.0.json has no levelDesign list to fill")
    mine = {ident for ident, _ in entries}
    kept = [json.loads(line.rstrip(",")) for line in match.group(1).splitlines() if line.strip()]
    kept = [level for level in kept if level.get("id") not in mine]
    rows = [{"name": name, "id": ident, "height2Stars": -1, "height3Stars": -1, "color2Stars": -1,
             "color3Stars": -1, "betterLookProp": "Random"} for ident, name in entries] + kept
    body = ",\n".join("        " + json.dumps(row) for row in rows)
    with open(CONFIG, "w", encoding="utf-8", newline="\n") as f:
        f.write(text[:match.start(1)] + body + text[match.end(1):])


def main():
    for name, spec in CUSTOMERS.items():
        customer(name, spec)
    for list_name, names in CHARACTER_LISTS.items():
        write_json("Characters/" + list_name + ".json",
                   {"type": "Characters", "fields": {"characters": ["Characters/" + n for n in names]}})
    entries = []
    for name, chapter in CHAPTERS.items():
        entries += [(ident, display) for ident, display, _ in levels(name, chapter)]
    write_json("GameChapters.json", {"type": "Chapters", "fields": {
        field: "Chapters/" + name for name, field in LIST_FIELDS.items()}})
    level_order(entries)


if __name__ == "__main__":
    main()
