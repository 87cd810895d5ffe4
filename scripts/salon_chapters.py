"""The salon's customers, their looks and the chapters that play them: data shared by the generators.

make_salon_content.py builds each customer's models and templates from CUSTOMERS, make_hair_textures.py draws each
look of LOOKS (its target made by applying the look's tool passes to the customer's starting hair) and writes its
result record, and make_chapters.py writes the customer assets, the levels, the chapters and the level order.

A look is a starting hair (a height and a colour texture of make_hair_textures.py) and the tool passes that turn it
into the target, in order. A pass is (tool, region): the region is a function of (sx, sy, r), the offsets from the
crown as fractions of the scalp's radii and their length (sy < 0 towards the forehead, sx > 0 to the customer's
left). What each tool does to the hair is what the salon's tools do (make_salon_content.py's tray):
- "trim": the trimmer cuts the hair to TRIMMED of the full length where it is longer;
- "cut": the scissors cut it to CUT where it is longer;
- "spray": the spray can paints SPRAY_RED.
So every target is reachable with the tools of the level, and nothing else.
"""


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


# Lengths, as a fraction of the full hair length.
TRIMMED = 0.2  # the trimmer's cut
CUT = 0.5      # the scissors' cut
MEDIUM = 0.6
LONG = 0.9

# Starting hair colours and the spray's paint (bytes). The pixel test weighs a colour by 0.767 R - 0.217 G + 0.45 B
# (the sum of its Y, U and V) and tells two colours apart when those sums differ by 0.15 x 255 or more: the spray's
# red stands apart from every starting colour on it.
SPRAY_RED = (158, 15, 26)  # the spray can's paint, (0.62, 0.06, 0.1)
HAIR_COLOURS = {"Brown": (92, 60, 34), "Black": (28, 24, 22), "Blonde": (214, 180, 110),
                "DarkBrown": (60, 40, 28), "Platinum": (232, 226, 208)}
START_LENGTHS = {"Long": LONG, "Medium": MEDIUM}
TOOL_LENGTHS = {"trim": TRIMMED, "cut": CUT}

CUSTOMERS = {
    # name: head radii, jaw (how much the lower face narrows), shoulders, skin, beard, ponytail colour, nose size;
    # the starting hair pools (the first of each is the hair the models wear), the voice's pitch.
    "Alex": {"head": (0.105, 0.125, 0.115), "jaw": 0.82, "shoulders": 0.24,
             "skin": colour(0.84313726, 0.58431375, 0.49411765), "beard": True,
             "heights": ["Medium", "Long"], "colours": ["Brown", "Black"], "pitch": 1.0},
    "Sam": {"head": (0.1, 0.132, 0.112), "jaw": 0.78, "shoulders": 0.25, "skin": colour(0.55, 0.38, 0.28),
            "beard": True, "heights": ["Long"], "colours": ["Black"], "pitch": 0.9},
    "Mia": {"head": (0.098, 0.118, 0.108), "jaw": 0.74, "shoulders": 0.2, "skin": colour(0.95, 0.76, 0.66),
            "beard": False, "ponytail": colour(0.5, 0.36, 0.2),
            "heights": ["Long", "Medium"], "colours": ["Blonde", "Brown"], "pitch": 1.15},
    "Kai": {"head": (0.11, 0.127, 0.12), "jaw": 0.88, "shoulders": 0.27, "skin": colour(0.36, 0.24, 0.17),
            "beard": True, "nose": 1.2, "heights": ["Long"], "colours": ["Black", "DarkBrown"], "pitch": 0.82},
    "Noor": {"head": (0.095, 0.122, 0.105), "jaw": 0.7, "shoulders": 0.19, "skin": colour(0.76, 0.58, 0.44),
             "beard": False, "ponytail": colour(0.16, 0.11, 0.08), "nose": 0.9,
             "heights": ["Long"], "colours": ["DarkBrown", "Black"], "pitch": 1.22},
    "Theo": {"head": (0.103, 0.119, 0.116), "jaw": 0.8, "shoulders": 0.23, "skin": colour(0.98, 0.87, 0.81),
             "beard": False, "nose": 0.85, "heights": ["Long", "Medium"], "colours": ["Platinum", "Blonde"],
             "pitch": 1.05},
}

everywhere = lambda sx, sy, r: True  # noqa: E731
strip = lambda sx, sy, r: abs(sx) < 0.25  # noqa: E731  forehead to nape


def look(customer, height, colour_, passes, props="None", tattoos=()):
    return {"customer": customer, "height": height, "colour": colour_, "passes": passes, "props": props,
            "tattoos": list(tattoos)}


LOOKS = {
    # Barbershop
    "Buzzcut": look("Alex", "Medium", "Brown", [("trim", everywhere)]),
    "SidePart": look("Mia", "Long", "Blonde", [("cut", lambda sx, sy, r: not (sx > 0.35 and sy < 0.1))],
                     props="Glasses_3"),
    "Mohawk": look("Sam", "Long", "Black", [("trim", lambda sx, sy, r: not strip(sx, sy, r)), ("spray", strip)],
                   props="Earring_2"),
    "Undercut": look("Alex", "Long", "Black", [("trim", lambda sx, sy, r: r >= 0.55)]),
    "RedTips": look("Mia", "Medium", "Blonde", [("spray", lambda sx, sy, r: r > 0.7)]),
    "Fade": look("Sam", "Long", "Black", [("cut", lambda sx, sy, r: r >= 0.45), ("trim", lambda sx, sy, r: r >= 0.75)]),
    "Crop": look("Kai", "Long", "Black", [("cut", everywhere)]),
    "Bob": look("Noor", "Long", "DarkBrown", [("cut", lambda sx, sy, r: sy > -0.2)], props="Earring_1"),
    "RedCrown": look("Theo", "Long", "Platinum", [("spray", lambda sx, sy, r: r < 0.5)], props="Glasses_1"),
    "SideShave": look("Kai", "Long", "Black", [("trim", lambda sx, sy, r: sx < -0.3),
                                               ("cut", lambda sx, sy, r: sx >= -0.3)]),
    "RedStreak": look("Noor", "Long", "DarkBrown", [("cut", lambda sx, sy, r: r > 0.6),
                                                    ("spray", lambda sx, sy, r: 0.1 < sx < 0.5 and r <= 0.6)]),
    "ShortBack": look("Theo", "Medium", "Blonde", [("trim", lambda sx, sy, r: sy > 0.15)], props="Glasses_4"),
    "RedMohawk": look("Kai", "Long", "DarkBrown", [("cut", lambda sx, sy, r: not strip(sx, sy, r)),
                                                   ("trim", lambda sx, sy, r: abs(sx) > 0.6), ("spray", strip)]),
    # Tattoo Salon: a stencil (or two) and the haircut that goes with it.
    "HeartInk": look("Kai", "Long", "Black", [("trim", everywhere)], tattoos=["Heart"]),
    "StarInk": look("Theo", "Long", "Platinum", [("cut", everywhere)], tattoos=["Star"]),
    "RoseInk": look("Noor", "Long", "DarkBrown", [("spray", lambda sx, sy, r: r > 0.65)], tattoos=["Rose"]),
    "AnchorInk": look("Sam", "Long", "Black", [("trim", lambda sx, sy, r: abs(sx) > 0.4)],
                      tattoos=["Anchor", "Star"]),
}

# The chapters: their levels in the order the packaged level order plays them (one id per level), the customers
# their generated levels and the creative picker draw from, and the stars of all chapters that open them.
CHAPTERS = {
    "Barbershop": {"chapterId": 1, "sceneName": "Scene_Main", "analyticsId": "barbershop",
                   "resultType": "Hairstyle", "requiredStars": 0, "unlockIOKey": "", "prefix": "barber",
                   "characters": "AllCharacters",
                   "levels": ["Buzzcut", "SidePart", "Mohawk", "Undercut", "RedTips", "Fade", "Crop", "Bob",
                              "RedCrown", "SideShave", "RedStreak", "ShortBack", "RedMohawk"]},
    "TattooSalon": {"chapterId": 2, "sceneName": "Scene_Tattoo", "analyticsId": "tattoosalon",
                    "resultType": "Tattoo", "requiredStars": 12, "unlockIOKey": "menu.cardunlocked.chapter2",
                    "prefix": "tattoo", "characters": "TattooCustomers",
                    "levels": ["HeartInk", "StarInk", "RoseInk", "AnchorInk"]},
    # Creative mode plays the customer picked in its picker with a random look of theirs; every session earns
    # three stars, so it has no authored levels.
    "CreativeMode": {"chapterId": 3, "sceneName": "Scene_Creative", "analyticsId": "creativemode",
                     "resultType": "Creative", "requiredStars": 24, "unlockIOKey": "menu.cardunlocked.chapter3",
                     "prefix": "creative", "characters": "AllCharacters", "levels": []},
}
CHARACTER_LISTS = {"AllCharacters": list(CUSTOMERS), "TattooCustomers": ["Kai", "Theo", "Noor", "Sam"]}


def customer_looks(name, tattoo):
    return [n for n, v in LOOKS.items() if v["customer"] == name and bool(v["tattoos"]) == tattoo]
