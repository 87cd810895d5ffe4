"""The customer-work fixtures of the headset salon that only the headset's hands use: the chair's up and down
buttons, which a bare fingertip holds to raise or lower the seat (and the customer on it) between two heights.
Called by headset_content.py on each headset salon scene; `h` is make_salon_content.py with its helpers."""

SEAT_RISE = 0.2                   # metres between the seat's lowest and highest place
CHAIR_BUTTONS = (0.42, 0.95, 0.4)  # the up button; the down one is below it, at the player's left hand
BUTTON_GAP = 0.11


def chair_controls(h, scene, m):
    """Adds the chair's height control to the salon scene: the seat gets the ChairHeight mover between two marks,
    and the chair's controls object the two buttons (each switches the other off while it is held)."""
    comp, obj, ref = h.comp, h.obj, h.ref
    root = scene["objects"][0]
    chair = next(o for o in root["children"] if o.get("name") == "Chair")
    seat = next(o for o in chair["children"] if o.get("name") == "Seat")
    controls = next(o for o in chair["children"] if o.get("name") == "ChairControls")
    C = root["name"] + "/Chair/"
    seat["components"] += [
        comp("AudioSource", playOnAwake=False, loop=True),
        comp("ChairHeight", maxHeight=C + "SeatTop", minHeight=C + "SeatBottom", mainChair=C[:-1],
             movementSmoothness=1.5),
    ]
    chair["children"] += [obj("SeatBottom", []), obj("SeatTop", [], position=(0, SEAT_RISE, 0))]
    B = C + "ChairControls/"

    def button(name, up, position):
        other = "DownButton" if up else "UpButton"
        return obj(name, [
            comp("SphereCollider", isTrigger=True, radius=0.045),
            comp("AudioSource", playOnAwake=False),
            comp("TriggerHaptics"),
            comp("ChairButtonController", toggleButtons=up, clipClickDown="Audio/Shelf/Click",
                 clipClickUp="Audio/Shelf/Click", opossiteButton=ref(B + other, "SphereCollider")),
        ], [
            h.mesh("Cap", "Meshes/Headset:Button", [m["chair_up" if up else "chair_down"]], scale=(0.6, 0.6, 0.6)),
        ], position=position)

    x, y, z = CHAIR_BUTTONS
    controls["children"] += [
        button("UpButton", True, (x, y, z)),
        button("DownButton", False, (x, y - BUTTON_GAP, z)),
        h.mesh("Post", "Meshes/Headset:ButtonBase", [m["post"]], position=(x, y - BUTTON_GAP, z)),
    ]
    return scene


def fixture_materials(h):
    return {"chair_up": h.material("Headset/ChairUp", color=h.colour(0.3, 0.7, 0.35)),
            "chair_down": h.material("Headset/ChairDown", color=h.colour(0.75, 0.35, 0.25))}
