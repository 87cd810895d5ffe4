"""The phone edition's screens for the main scene: an overlay canvas with the lobby, the new-customer card, the session
HUD, the settings screen, the toast, the transition cover and the advertisement placements, plus the event system that
turns the mouse (one finger) and touches into clicks. make_salon_content.py puts phone_ui_objects() into Scene_Main;
never edit its output by hand.

Every screen starts hidden (MobileUI shows the one of the game state), so scenes without the screens are not blocked. Layout is in a 1280 x 720 reference screen that scales with the window (half width, half height). Labels name
localisation keys of the packaged configuration (LocalizeText), with the English text as the text shown until the
translation arrives.
"""

ROOT = "PhoneUI"

WHITE = {"r": 1.0, "g": 1.0, "b": 1.0, "a": 1.0}


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def v2(x, y):
    return {"x": x, "y": y}


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def node(name, rect, components=(), children=(), active=True):
    value = {"name": name}
    if not active:
        value["active"] = False
    value["components"] = [rect] + list(components)
    value["children"] = list(children)
    return value


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    anchor_max = anchor_max or anchor_min
    return comp("RectTransform", anchorMin=v2(*anchor_min), anchorMax=v2(*anchor_max), pivot=v2(*pivot),
                anchoredPosition=v2(*pos), sizeDelta=v2(*size))


def fill():
    return rect((0, 0), (1, 1))


def image(color):
    return comp("Image", color=color)


def label(name, text, size, r=None, color=WHITE, align=4, key=None, wrap=False, active=True):
    components = [comp("Text", text=text, fontSize=size, alignment=align, color=color, raycastTarget=False,
                       horizontalOverflow=0 if wrap else 1)]
    if key:
        components.append(comp("LocalizeText", l10nKey=key))
    return node(name, r or fill(), components, active=active)


def button(name, r, caption, key, color, extra=(), caption_size=30, active=True):
    return node(name, r, [image(color), comp("Button")] + list(extra),
                [label("Label", caption, caption_size, key=key)], active=active)


def path(*parts):
    return "/".join((ROOT,) + parts)


ACCENT = colour(0.93, 0.36, 0.45)
PANEL = colour(0.1, 0.09, 0.16, 1.0)
SOFT = colour(0.27, 0.25, 0.38, 0.95)


def lobby():
    return node("Lobby", fill(), [comp("LobbyScreen", playButton=path("Lobby", "PlayButton"),
                                      settingsButton=path("Lobby", "SettingsButton"))], [
        node("Shade", fill(), [comp("Image", color=colour(0.05, 0.04, 0.1, 0.55), raycastTarget=False)]),
        label("Title", "Hair Salon", 84, rect((0.5, 0.72), size=(900, 120)), key="ui.title"),
        label("Subtitle", "Cut, colour and style every customer's look", 30, rect((0.5, 0.6), size=(900, 50)),
              color=colour(0.9, 0.88, 1.0), key="ui.subtitle"),
        button("PlayButton", rect((0.5, 0.34), size=(360, 110)), "PLAY", "ui.play", ACCENT,
               [comp("PlayButton", button=path("Lobby", "PlayButton"))], caption_size=48, active=False),
        button("SettingsButton", rect((1, 1), pos=(-110, -60), size=(190, 70)), "Settings", "ui.settings", SOFT,
               [comp("SettingsButton", button=path("Lobby", "SettingsButton"))], active=False),
        menu_video(),
    ], active=False)


def menu_video():
    """The lobby's video panel: the menu video plays into its raw image once prepared; until then its still picture
    (the occluder) stays in front."""
    panel = path("Lobby", "MenuVideo")
    return node("MenuVideo", rect((0, 0), pos=(200, 130), size=(320, 180)), [
        comp("RawImage", color=WHITE, raycastTarget=False),
        comp("VideoPlayer", url="Video/MenuVideo", isLooping=True, targetImage=panel),
        comp("MenuVideoLoader"), comp("MenuVideoPlayer", videoPreviewOccluder=panel + "/Occluder")], [
        node("Occluder", fill(), [image(SOFT)], [
            label("Label", "Salon TV", 34, key="ui.salon_tv"),
        ]),
    ])


def counter(name, caption, key, x):
    return node(name, rect((0.5, 0.5), pos=(x, -70), size=(220, 100)), [
        comp("CountableTextPanel", text=path("NewCustomer", "Card", name, "Value"))], [
        label("Value", "0", 44, rect((0.5, 1), pos=(0, -30), size=(220, 60))),
        label("Caption", caption, 24, rect((0.5, 0), pos=(0, 20), size=(220, 36)), color=colour(0.85, 0.85, 0.95),
              key=key),
    ])


def new_customer():
    card = path("NewCustomer", "Card")
    return node("NewCustomer", fill(), [comp(
        "NewCustomerScreen", playButton=card + "/StartButton", targetTexturesPanel=card + "/Targets",
        levelInfoText=card + "/Level", likesPanel=card + "/Likes", commentsPanel=card + "/Comments")], [
        node("Card", rect((0.5, 0.5), size=(620, 560)), [image(PANEL)], [
            label("Level", "Level 1", 52, rect((0.5, 1), pos=(0, -60), size=(600, 70))),
            label("Request", "A new customer wants this look", 26, rect((0.5, 1), pos=(0, -115), size=(600, 40)),
                  color=colour(0.85, 0.85, 0.95), key="ui.new_customer"),
            node("Targets", rect((0.5, 0.5), pos=(0, 60), size=(560, 160)), [
                comp("TargetTexturesPanel", previewImages=[card + "/Targets/Front", card + "/Targets/Side",
                                                           card + "/Targets/Back"])], [
                node(n, rect((0.5, 0.5), pos=(x, 0), size=(150, 150)), [comp("RawImage", color=WHITE)])
                for n, x in (("Front", -180), ("Side", 0), ("Back", 180))]),
            counter("Likes", "likes", "ui.likes", -130),
            counter("Comments", "comments", "ui.comments", 130),
            button("StartButton", rect((0.5, 0), pos=(0, 70), size=(300, 90)), "START", "ui.start", ACCENT,
                   caption_size=40),
        ]),
    ], active=False)


TURN_ON_TIMER = path("HUD", "TurnOnTimer")


def turn_on_timer():
    """The round countdown at the tool's projection while the tool glides onto the hair (the tool controller moves it
    to the projection's screen point and scales its offset with the tool size)."""
    offset = TURN_ON_TIMER + "/Offset"
    return node("TurnOnTimer", rect((0, 0), size=(0, 0)), [
        comp("CanvasGroup", blocksRaycasts=False, interactable=False),
        comp("TurnOnTimerView", canvasGroup=TURN_ON_TIMER, fillImage=offset + "/Fill", offset=offset)], [
        node("Offset", rect(size=(56, 56)), [], [
            node("Ring", rect(size=(56, 56)), [comp("Image", color=colour(0, 0, 0, 0.45), raycastTarget=False)]),
            node("Fill", rect(size=(44, 44)), [comp("Image", color=colour(1, 1, 1, 0.9), type=3, fillMethod=4,
                                                    fillAmount=1.0, raycastTarget=False)]),
        ]),
    ])  # shown: it hides itself when the HUD first starts


def animated(at, controller, bridge, **fields):
    """An animator playing the controller (its clips are written by make_salon_content.py) and the component that
    sets its parameters, on the node at that path."""
    return [comp("Animator", controller=controller),
            comp(bridge, animator={"path": at, "component": "Animator"}, **fields)]


def chair_panel():
    """The drag zone that turns the customer's chair outside edit mode (a press lights it, a release dims it)."""
    zone = path("HUD", "ChairPanel")
    return node("ChairPanel", rect((0.5, 0), pos=(-100, 100), size=(420, 80)), [
        image(colour(1, 1, 1, 0.14)), comp("Animator", controller="Animations/ChairPanel"),
        comp("RotateChairPanel", workZone=zone, animator=zone)], [
        label("Label", "Drag here to turn the chair", 26, color=colour(1, 1, 1, 0.9),
              key="ui.turn_chair"),
    ])


def target_point():
    """The marker at the screen's centre in a session outside edit mode: four thin ticks round an open middle, so the
    customer's face stays visible under it."""
    tick = colour(1, 1, 1, 0.7)
    return node("TargetPoint", rect((0.5, 0.5), size=(30, 30)), [], [
        node(n, rect((0.5, 0.5), pos=p, size=sz), [comp("Image", color=tick, raycastTarget=False)])
        for n, p, sz in (("Top", (0, 11), (2, 8)), ("Bottom", (0, -11), (2, 8)), ("Left", (-11, 0), (8, 2)),
                         ("Right", (11, 0), (8, 2)))], active=False)


def thumbnails(names, size, gap):
    step = size + gap
    first = -step * (len(names) - 1) / 2
    return [node(n, rect((0.5, 0.5), pos=(first + i * step, 0), size=(size, size)),
                 [comp("RawImage", color=WHITE, raycastTarget=False)]) for i, n in enumerate(names)]


PICTURES = ("Front", "Side", "Top")


def target_pictures():
    """The small target pictures under the match bar; a tap opens them enlarged. The panel also holds the match bar
    and the finish button (which it hides in edit mode)."""
    row = path("HUD", "TargetPictures", "Row")
    return node("TargetPictures", rect((0, 1), pos=(170, -135), size=(260, 100)), [
        image(PANEL), comp("Button"),
        comp("TargetPicturePanel", targetTexturesPanel=row, finishSessionButton=path("HUD", "FinishButton"),
             progressView=path("HUD", "Progress"), enlargeButton=path("HUD", "TargetPictures"),
             targetPicturePopup=path("HUD", "TargetPicturePopup"))], [
        node("Row", fill(), [comp("TargetTexturesPanel", previewImages=[row + "/" + n for n in PICTURES])],
             thumbnails(PICTURES, 76, 8)),
    ])


def target_picture_popup():
    panel = path("HUD", "TargetPicturePopup", "Panel")
    return node("TargetPicturePopup", fill(), [comp(
        "TargetPicturePopup", targetTexturesPanel=panel + "/Row",
        closeButtons=[panel + "/CloseButton"])], [
        node("Shade", fill(), [image(colour(0, 0, 0, 0.5))]),
        node("Panel", rect((0.5, 0.5), size=(1000, 480)), [image(PANEL)], [
            node("Row", rect((0.5, 0.5), pos=(0, 40), size=(960, 300)), [
                comp("TargetTexturesPanel", previewImages=[panel + "/Row/" + n for n in PICTURES])],
                 thumbnails(PICTURES, 300, 20)),
            button("CloseButton", rect((0.5, 0), pos=(0, 60), size=(260, 76)), "Close", "ui.close", ACCENT),
        ]),
    ], active=False)


def hit_buttons():
    """The side buttons at the right edge: punch and slap in scene mode (the first tap raises the hands), throw and
    wear in props mode (by the focus on the customer's slots)."""
    return [button(name + "Button", rect((1, 0.5), pos=(-95, y), size=(150, 84)), name, None, SOFT,
                   [comp(name + "Button", button=path("HUD", name + "Button"))], caption_size=32)
            for name, y in (("Punch", 70), ("Slap", -40))] + [
        button(name + "Button", rect((1, 0.5), pos=(-95, y), size=(150, 84)), name, None, ACCENT,
               [comp(name + "PropButton", button=path("HUD", name + "Button"))], caption_size=32)
        for name, y in (("Throw", 70), ("Wear", -40))] + [
        # Clicks the focused rewarded-advertisement lock at once (shown while one is focused).
        button("UnlockWithAdsButton", rect((1, 0.5), pos=(-95, 180), size=(150, 84)), "Unlock", None, ACCENT,
               [comp("UnlockWithAdsButton", button=path("HUD", "UnlockWithAdsButton"))], caption_size=32)]


def targeted(name, r, caption, key, color, at, extra=(), caption_size=30, active=True):
    """A button that tints its own image (dimmed while not interactable)."""
    value = button(name, r, caption, key, color, extra, caption_size, active)
    value["components"][2]["fields"] = {"targetGraphic": {"path": at, "component": "Image"}}
    return value


def step_button(name, r, caption, at):
    return targeted(name, r, caption, None, SOFT, at, caption_size=40)


def vertical_slider(name, at, r, value, caption, key, extra, grows_down):
    """A slider standing at a screen edge: the track, its fill and handle, a "+" button above and a "-" button below.
    The value grows downward when grows_down (the zoom: a lower value is a closer view)."""
    track = at + "/Track"
    return node(name, r, list(extra), [
        node("Back", fill(), [comp("Image", color=PANEL, raycastTarget=False)]),
        label("Caption", caption, 22, rect((0.5, 1), pos=(0, -20), size=(110, 30)), key=key),
        node("Track", rect((0.5, 0.5), pos=(0, -10), size=(28, 170)), [
            image(colour(0, 0, 0, 0.45)),
            comp("Slider", direction=3 if grows_down else 2, value=value, fillRect=track + "/Fill",
                 handleRect=track + "/HandleArea/Handle")], [
            node("Fill", fill(), [comp("Image", color=colour(0.4, 0.85, 0.5, 0.9), raycastTarget=False)]),
            node("HandleArea", fill(), [], [
                node("Handle", rect((0.5, 0.5), size=(52, 30)), [comp("Image", color=WHITE, raycastTarget=False)]),
            ]),
        ]),
        step_button("StepUp", rect((0.5, 0.5), pos=(0, 125), size=(80, 64)), "+", at + "/StepUp"),
        step_button("StepDown", rect((0.5, 0.5), pos=(0, -145), size=(80, 64)), "\u2212", at + "/StepDown"),
    ])


def edit_mode_controls():
    """The controls while a tool is held: the camera pad at the lower left (drag it to turn the chair and tilt the
    view), the zoom at the right edge (pinch, or its slider and buttons), the tool size beside it, the undo button
    top right and the put-down button where the finish button is outside edit mode."""
    hud_path = path("HUD")
    pad = path("HUD", "CameraEditModeControls", "Pad")
    zoom = path("HUD", "ZoomSlider")
    size = path("HUD", "ChangeToolSizeSlider")
    undo = path("HUD", "UndoScreen", "Holder", "UndoButton")
    exit_button = path("HUD", "ExitEditModeButton")
    return [
        node("CameraEditModeControls", rect((0, 0), pos=(150, 150), size=(230, 230)), [
            comp("CameraEditModeControls", workZone=pad, joystick={"path": pad, "component": "OnScreenJoystickWidget"},
                 joystickAnimation=pad)], [
            # The pad's handle also shows the hint: it slides left, right, up and down while the hint runs.
            node("Pad", rect((0.5, 0.5), size=(200, 200)), [
                image(colour(0.1, 0.09, 0.16, 0.8)),
                comp("OnScreenJoystickWidget", handle=pad + "/Handle",
                     settings=dict(handleRange=1.0, deadZone=0.0, moveToTapPoint=False, hideWhenNotActive=False,
                                   restorePosOnRelease=True)),
                comp("CameraEditModeJoystickAnimation", handleIcon=pad + "/Handle")], [
                label("Up", "\u25b2", 30, rect((0.5, 1), pos=(0, -22), size=(40, 36)), color=colour(1, 1, 1, 0.8)),
                label("Down", "\u25bc", 30, rect((0.5, 0), pos=(0, 22), size=(40, 36)), color=colour(1, 1, 1, 0.8)),
                label("Left", "\u25c0", 30, rect((0, 0.5), pos=(22, 0), size=(40, 36)), color=colour(1, 1, 1, 0.8)),
                label("Right", "\u25b6", 30, rect((1, 0.5), pos=(-22, 0), size=(40, 36)), color=colour(1, 1, 1, 0.8)),
                node("Handle", rect((0.5, 0.5), size=(84, 84)), [comp("Image", color=colour(1, 1, 1, 0.85),
                                                                      raycastTarget=False)], [
                    label("Label", "\u21bb", 40, color=colour(0.1, 0.09, 0.16)),
                ]),
            ]),
            label("Caption", "Turn", 22, rect((0.5, 1), pos=(0, 14), size=(200, 30)), key="ui.turn"),
        ], active=False),
        node("EditModeZoomInput", rect((1, 0.5), size=(0, 0)), [
            comp("EditModeZoomInput", zoomSlider=zoom, showZoomSlider=True,
                 cameraControls=path("HUD", "CameraEditModeControls"))]),
        vertical_slider("ZoomSlider", zoom, rect((1, 0.5), pos=(-70, 10), size=(110, 400)), 0.5, "Zoom", "ui.zoom",
                        [comp("ZoomSlider", slider=zoom + "/Track", zoomInButton=zoom + "/StepUp",
                              zoomOutButton=zoom + "/StepDown")], grows_down=True),
        vertical_slider("ChangeToolSizeSlider", size, rect((1, 0.5), pos=(-190, 10), size=(110, 400)), 0.3, "Size",
                        "ui.tool_size",
                        [comp("ChangeToolSizeSlider", slider=size + "/Track", increaseSizeButton=size + "/StepUp",
                              decreaseSizeButton=size + "/StepDown")], grows_down=False),
        node("UndoScreen", rect((1, 1), pos=(-110, -60), size=(190, 70)), [
            comp("UndoScreen", undoButton=undo, undoButtonHolder=path("HUD", "UndoScreen", "Holder"))], [
            node("Holder", fill(), [comp("CanvasGroup")], [
                targeted("UndoButton", fill(), "\u21b6 Undo", "ui.undo", SOFT, undo,
                         [comp("UndoButton", button=undo)]),
            ]),
        ]),
        targeted("ExitEditModeButton", rect((1, 0), pos=(-130, 70), size=(220, 80)), "\u2713 Put down", "ui.put_down",
                 ACCENT, exit_button,
                 [comp("Animator", controller="Animations/ExitEditMode"),
                  comp("ExitEditModeButton", button=exit_button,
                       stateAnimator={"path": exit_button, "component": "Animator"},
                       progressView={"path": path("HUD", "Progress"), "component": "SessionProgressView"})],
                 caption_size=30),
    ]


def scene_mode_controls():
    """The grab button under the side buttons (dim while nothing is in reach, lit when a tool or prop can be taken)
    and the walking joystick at the lower left (only where walking is allowed)."""
    grab = path("HUD", "GrabberButton")
    move = path("HUD", "PlayerMoveControls")
    return [
        node("GrabberButton", rect((1, 0.5), pos=(-95, -150), size=(150, 84)), [
            comp("GrabberButton", controlButtonInactive=grab + "/Inactive", controlButtonReadyToGrab=grab + "/Ready",
                 wearPropButton=path("HUD", "WearButton"), throwPropButton=path("HUD", "ThrowButton"),
                 unlockWithAdsButton=path("HUD", "UnlockWithAdsButton"))], [
            # Nothing in reach: a dim look that lets taps through to the salon.
            node("Inactive", fill(), [comp("Image", color=colour(0.27, 0.25, 0.38, 0.6), raycastTarget=False),
                                      comp("ControlButtonView")], [
                label("Label", "Grab", 32, color=colour(1, 1, 1, 0.45), key="ui.grab")]),
            button("Ready", fill(), "Grab", "ui.grab", ACCENT, [comp("ControlButtonView", button=grab + "/Ready")],
                   caption_size=32, active=False),
        ]),
        node("PlayerMoveControls", rect((0, 0), pos=(150, 150), size=(230, 230)), [
            image(colour(0, 0, 0, 0.01)),
            comp("OnScreenJoystickWidget", handle=move + "/Background/Handle",
                 settings=dict(handleRange=1.0, deadZone=0.05, moveToTapPoint=True, hideWhenNotActive=False,
                               restorePosOnRelease=True)),
            comp("FadeFloatingJoystick", fadeGroup=move + "/Background"),
            comp("PlayerMoveControls", joystick={"path": move, "component": "OnScreenJoystickWidget"})], [
            node("Background", rect((0.5, 0.5), size=(180, 180)), [
                comp("Image", color=colour(0.1, 0.09, 0.16, 0.6), raycastTarget=False), comp("CanvasGroup")], [
                node("Handle", rect((0.5, 0.5), size=(70, 70)), [comp("Image", color=colour(1, 1, 1, 0.8),
                                                                      raycastTarget=False)]),
            ]),
        ]),
    ]


def finish_button():
    return button("FinishButton", rect((1, 0), pos=(-130, 70), size=(220, 80)), "Finish", "ui.finish", ACCENT,
                  [comp("FinishSessionButton", confirmationPopup=path("HUD", "FinishPopup")),
                   *animated(path("HUD", "FinishButton"), "Animations/FinishButton", "FinishSessionButtonAnimator",
                             sessionProgressView={"path": path("HUD", "Progress"), "component": "SessionProgressView"})],
                  caption_size=34)


def finish_popup():
    return node("FinishPopup", fill(), [comp("FinishSessionPopup", confirmButton=path("HUD", "FinishPopup", "Panel",
                                                                                   "ConfirmButton"),
                                             cancelButton=path("HUD", "FinishPopup", "Panel", "CancelButton"),
                                             closePopupButton=path("HUD", "FinishPopup", "Panel", "CloseButton"))], [
        node("Shade", fill(), [image(colour(0, 0, 0, 0.55))]),
        node("Panel", rect((0.5, 0.5), size=(600, 300)), [image(PANEL)], [
            label("Question", "Finish this customer's look?", 36, rect((0.5, 1), pos=(0, -80), size=(480, 100)),
                  wrap=True, key="ui.finish_question"),
            button("CloseButton", rect((1, 1), pos=(-40, -40), size=(60, 60)), "\u00d7", None, SOFT, caption_size=40),
            button("ConfirmButton", rect((0.5, 0), pos=(-140, 70), size=(240, 80)), "Finish", "ui.finish",
                   ACCENT),
            button("CancelButton", rect((0.5, 0), pos=(140, 70), size=(240, 80)), "Keep working", "ui.keep_working",
                   SOFT, caption_size=26),
        ]),
    ], active=False)


def progress():
    return node("Progress", rect((0, 1), pos=(250, -50), size=(400, 36)), [
        image(SOFT), comp("SessionProgressView", fillImage=path("HUD", "Progress", "Fill"),
                          neutralFace=path("HUD", "Progress", "Neutral"), happyFace=path("HUD", "Progress", "Happy"),
                          animator={"path": path("HUD", "Progress"), "component": "SessionProgressViewAnimator"}),
        *animated(path("HUD", "Progress"), "Animations/SessionProgress", "SessionProgressViewAnimator")], [
        node("Fill", rect((0, 0), (1, 1)), [comp("Image", color=colour(0.4, 0.85, 0.5), type=3, fillMethod=0,
                                                 fillAmount=0.0, raycastTarget=False)]),
        label("Neutral", "\u2022\u2022", 26, rect((1, 0.5), pos=(30, 0), size=(50, 40)), active=True),
        label("Happy", "\u2605", 30, rect((1, 0.5), pos=(30, 0), size=(50, 40)), color=colour(1, 0.85, 0.3),
              active=False),
    ])


def hud():
    """The session HUD, drawn in this order: the scene-mode and edit-mode controls, the tutorial hints, then the
    popups (the enlarged target pictures and the finish question), which cover and block everything under them."""
    return node("HUD", fill(), [comp("CanvasGroup"), comp("GameplayUI", settingsButton=path("HUD", "SettingsButton"),
                                    watchAdInTimerView=path("HUD", "WatchAdTimer"),
                                    turnOnTimerView=TURN_ON_TIMER,
                                    targetPicturePanel=path("HUD", "TargetPictures"),
                                    targetPicturePopup=path("HUD", "TargetPicturePopup"),
                                    finishSessionPopup=path("HUD", "FinishPopup"),
                                    playerMoveControls=path("HUD", "PlayerMoveControls"),
                                    cameraEditModeControls=path("HUD", "CameraEditModeControls"),
                                    exitEditModeButton=path("HUD", "ExitEditModeButton"),
                                    editModeZoomInput=path("HUD", "EditModeZoomInput"))], [
        button("SettingsButton", rect((1, 1), pos=(-110, -60), size=(190, 70)), "Settings", "ui.settings", SOFT,
               [comp("SettingsButton", button=path("HUD", "SettingsButton"))]),
        chair_panel(),
        node("TargetScreen", fill(), [comp("TargetScreen", targetPoint=path("HUD", "TargetScreen", "TargetPoint"))], [
            target_point(),
        ]),
        progress(),
        finish_button(),
        *hit_buttons(),
        *scene_mode_controls(),
        *edit_mode_controls(),
        target_pictures(),
        turn_on_timer(),
        node("WatchAdTimer", rect((0.5, 1), pos=(0, -60), size=(520, 60)), [
            image(PANEL), comp("WatchAdInTimerView", timeLeftText=path("HUD", "WatchAdTimer", "Label"))], [
            label("Label", "Advertisement in 05", 30)], active=False),
        tutorials(),
        target_picture_popup(),
        finish_popup(),
    ], active=False)


def toggle(name, caption, key, y):
    box = path("Settings", "Root", "Panel", name, "Box")
    return node(name, rect((0.5, 1), pos=(0, y), size=(460, 70)), [
        comp("Toggle", isOn=True, graphic=box + "/Check")], [
        label("Label", caption, 32, rect((0, 0.5), pos=(150, 0), size=(300, 60)), align=3, key=key),
        node("Box", rect((1, 0.5), pos=(-50, 0), size=(56, 56)), [image(SOFT)], [
            node("Check", rect((0.5, 0.5), size=(36, 36)), [image(ACCENT)]),
        ]),
    ])


def settings():
    panel = path("Settings", "Root", "Panel")
    return node("Settings", fill(), [comp(
        "SettingsScreen", root=path("Settings", "Root"), closeButtons=[panel + "/CloseButton"],
        musicToggle=panel + "/Music", soundsToggle=panel + "/Sounds", hapticToggle=panel + "/Haptics")], [
        node("Root", fill(), [], [
            node("Shade", fill(), [image(colour(0, 0, 0, 0.5))]),
            node("Panel", rect((0.5, 0.5), size=(560, 600)), [image(PANEL)], [
                label("Title", "Settings", 48, rect((0.5, 1), pos=(0, -55), size=(500, 70)), key="ui.settings"),
                toggle("Music", "Music", "ui.music", -140),
                toggle("Sounds", "Sounds", "ui.sounds", -220),
                toggle("Haptics", "Vibration", "ui.haptics", -300),
                node("EnvPanel", rect((0.5, 0), pos=(0, 170), size=(460, 70)), [comp("EnvSwitchPanel")], [
                    button("ClassicButton", rect((0.5, 0.5), pos=(-120, 0), size=(220, 70)), "Classic",
                           "ui.env.classic", SOFT,
                           [comp("SwitchEnvironmentButton", envIndex=0, button=panel + "/EnvPanel/ClassicButton")]),
                    button("LoftButton", rect((0.5, 0.5), pos=(120, 0), size=(220, 70)), "Loft", "ui.env.loft", SOFT,
                           [comp("SwitchEnvironmentButton", envIndex=1, button=panel + "/EnvPanel/LoftButton")]),
                ]),
                button("CloseButton", rect((0.5, 0), pos=(0, 70), size=(260, 76)), "Close", "ui.close", ACCENT),
            ]),
        ], active=False),
    ])


def info():
    view = path("Info", "View")
    return node("Info", fill(), [comp("InfoScreen", viewRoot=view, noAdsView=view + "/NoAds",
                                      lowRateView=view + "/LowRate")], [
        node("View", rect((0.5, 0.2), size=(640, 90)), [image(PANEL)], [
            label("NoAds", "No video is available right now, try again soon", 28, wrap=True, key="ui.no_ads",
                  active=False),
            label("LowRate", "Thank you! We will keep making the salon better", 28, wrap=True, key="ui.low_rate",
                  active=False),
        ], active=False),
    ])


def transition():
    return node("Transition", fill(), [image(colour(0.08, 0.06, 0.14, 1)), comp("TransitionScreen")], [
        label("Label", "Your next customer is on the way…", 40, key="ui.next_customer"),
    ], active=False)


GOLD = colour(1, 0.82, 0.25)
DIM = colour(0.45, 0.43, 0.55)


def result_star(name, x):
    star = path("Result", "Stars", name)
    return node(name, rect((0.5, 0.5), pos=(x, 0), size=(130, 130)), [
        comp("ResultStar", activeStarHolder=star + "/On", inactiveStarHolder=star + "/Off")], [
        label("On", "\u2605", 120, color=GOLD),
        label("Off", "\u2605", 120, color=DIM, active=False),
    ])


def result():
    """The screen over the finished look: the stars, the title and the continue button; drags on the empty screen orbit
    the camera round the standing customer; a thin frame shows what a photo would take."""
    root = path("Result")
    edge = colour(1, 1, 1, 0.6)
    return node("Result", fill(), [comp(
        "ResultScreen", starsPanel=root + "/Stars", continueButton=root + "/ContinueButton",
        cameraControls=root + "/WorkZone", cameraFrameView=root + "/Frame", resultMultiplierPanel=root + "/Multiplier")], [
        node("WorkZone", fill(), [comp("Image", color=colour(0, 0, 0, 0)),
                                   comp("CameraResultScreenControls", workZone=root + "/WorkZone")]),
        node("Frame", fill(), [], [
            node(n, rect(a, b, pos=p, size=sz), [comp("Image", color=edge, raycastTarget=False)])
            for n, a, b, p, sz in (("Top", (0, 1), (1, 1), (0, -24), (-48, 3)), ("Bottom", (0, 0), (1, 0), (0, 24), (-48, 3)),
                                   ("Left", (0, 0), (0, 1), (24, 0), (3, -48)), ("Right", (1, 0), (1, 1), (-24, 0), (3, -48)))]),
        node("Stars", rect((0.5, 1), pos=(0, -130), size=(520, 150)), [
            comp("ResultStarsPanel", stars=[root + "/Stars/" + n for n in ("Star1", "Star2", "Star3")],
                 resultText=root + "/Stars/Title")], [
            result_star("Star1", -150), result_star("Star2", 0), result_star("Star3", 150),
            node("Title", rect((0.5, 0), pos=(0, -40), size=(700, 60)), [
                comp("Text", text="The customer loves it!", fontSize=44, alignment=4, color=WHITE, raycastTarget=False,
                     horizontalOverflow=1),
                comp("LocalizeText", l10nKey="ui.result.title"),
                comp("ResultText", text=root + "/Stars/Title", localizeText=root + "/Stars/Title",
                     titleKeys=["ui.result.title0", "ui.result.title1", "ui.result.title2", "ui.result.title"])]),
        ]),
        button("ContinueButton", rect((0.5, 0), pos=(0, 90), size=(320, 90)), "Continue", "ui.continue", ACCENT,
               [comp("ResultContinueButton", button=root + "/ContinueButton")], caption_size=38),
        multiplier(),
    ], active=False)


def multiplier():
    """The bonus offer over the result: a pointer sweeps over five sections; get (the button or the bar) earns the
    section's bonus for a rewarded advertisement, no thanks shows up later. The panel under it hides the result's
    buttons and frame (its stars stay above it)."""
    root = path("Result", "Multiplier")
    bar = root + "/Bar"
    sections = []
    for i in range(5):
        s = bar + "/S%d" % i
        sections.append(node("S%d" % i, rect((0, 0.5), pos=(70 + 140 * i, 0), size=(136, 70)), [
            comp("Image", color=ACCENT if i == 2 else SOFT, raycastTarget=False),
            comp("MultiplierSectionView", text=s + "/View/Label", view=s + "/View")], [
            node("View", rect((0.5, 0.5), size=(136, 70)), [], [label("Label", "+1", 34)]),
        ]))
    get = root + "/GetButton"
    return node("Multiplier", fill(), [comp(
        "ResultMultiplierPanel", getButton=get, noThanksButton=root + "/NoThanksButton",
        multiplierSlider=bar, resultRanges=[{"maxValue": 0.2 * (i + 1), "sectionView": bar + "/S%d" % i}
                                            for i in range(5)])], [
        node("Panel", rect((0.5, 0.5), pos=(0, -75), size=(820, 400)), [image(PANEL)], [
            label("Title", "Bonus stars!", 40, rect((0.5, 1), pos=(0, -40), size=(760, 56)), color=GOLD,
                  key="ui.bonus.title"),
            label("Explain", "Tap when the arrow points at a big bonus, then watch a short video to get it", 24,
                  rect((0.5, 1), pos=(0, -90), size=(760, 40)), color=colour(0.9, 0.88, 1.0), wrap=True,
                  key="ui.bonus.explain"),
        ]),
        node("Bar", rect((0.5, 0.5), pos=(0, -80), size=(700, 70)), [
            image(colour(0, 0, 0, 0.35)), comp("Button"),
            comp("MultiplierSlider", pointer=bar + "/Pointer", pointerLeftBorder=bar + "/Left",
                 pointerRightBorder=bar + "/Right")], sections + [
            node("Left", rect((0, 0.5), size=(0, 0))),
            node("Right", rect((1, 0.5), size=(0, 0))),
            label("Pointer", "\u25bc", 44, rect((0, 0.5), pos=(0, 58), size=(50, 50)), color=GOLD),
        ]),
        node("GetButton", rect((0.5, 0.5), pos=(0, -195), size=(320, 96)), [
            comp("ResultMultiplierGetButton", button=get + "/Button", tapZoneButton=bar,
                 extraStarsPointsHolder=get + "/Points", text=get + "/Button/Label", rewardHolder=get)], [
            node("Button", fill(), [image(ACCENT), comp("Button")], [
                label("Label", "+2", 40, rect((0.5, 1), pos=(30, -34), size=(200, 50))),
                label("Star", "\u2605", 36, rect((0.5, 1), pos=(-70, -34), size=(50, 50)), color=GOLD),
                label("Video", "\u25b6 Watch a video", 22, rect((0.5, 0), pos=(0, 20), size=(300, 30)),
                      key="ui.bonus.watch"),
            ]),
            node("Points", rect((0.5, 0.5), pos=(0, 150), size=(0, 0)), [], [
                node("P%d" % i, rect((0.5, 0.5), pos=(x, y), size=(0, 0))) for i, (x, y) in
                enumerate(((-120, 0), (-40, 40), (40, 40), (120, 0)))]),
        ]),
        button("NoThanksButton", rect((0.5, 0), pos=(0, 55), size=(260, 64)), "No, thanks", "ui.no_thanks", SOFT,
               caption_size=28),
    ], active=False)


def rate_app():
    """The in-game rate question (only when the remote configuration allows it): five stars, a five-star button and
    close buttons."""
    panel = path("RateApp", "Panel")
    stars = [node("Star%d" % r, rect((0.5, 0.5), pos=(-200 + 100 * (r - 1), 10), size=(90, 90)), [
        comp("Image", color=colour(0, 0, 0, 0)), comp("Button"),
        comp("RateButton", rate=r, button=panel + "/Star%d" % r)], [label("Label", "\u2605", 80, color=GOLD)])
        for r in range(1, 6)]
    return node("RateApp", fill(), [comp("RateAppPopup", closeButtons=[panel + "/CloseButton"],
                                         maxRateButton=panel + "/RateButton")], [
        node("Shade", fill(), [image(colour(0, 0, 0, 0.55))]),
        node("Panel", rect((0.5, 0.5), size=(640, 400)), [image(PANEL)], [
            label("Question", "Do you enjoy the salon?", 36, rect((0.5, 1), pos=(0, -60), size=(600, 60)),
                  key="ui.rate_question"),
            *stars,
            button("RateButton", rect((0.5, 0), pos=(-130, 60), size=(230, 72)), "Rate 5", "ui.rate_five", ACCENT),
            button("CloseButton", rect((0.5, 0), pos=(130, 60), size=(230, 72)), "Not now", "ui.not_now", SOFT),
        ]),
    ], active=False)


def unlock_slot(name, x):
    slot = path("Unlock", "Bar", name)
    return node(name, rect((0.5, 0.5), pos=(x, 110), size=(150, 150)), [
        comp("UnlockScreenTool", claimButton=slot + "/ClaimButton", toolIconImage=slot + "/Icon",
             starsAmount=slot + "/Stars", movePoint=slot + "/MovePoint", filledView=slot + "/Fill",
             toolViews=[slot + "/StarMark"], grayscaleColor=colour(0.25, 0.25, 0.3, 1))], [
        node("Back", fill(), [comp("Image", color=SOFT, raycastTarget=False)]),
        node("Fill", fill(), [comp("Image", color=colour(0.4, 0.85, 0.5, 0.55), raycastTarget=False),
                              comp("UnlockScreenToolFill")], active=False),
        node("Icon", rect((0.5, 0.5), pos=(0, 10), size=(110, 110)), [comp("RawImage", color=WHITE,
                                                                          raycastTarget=False)]),
        label("StarMark", "\u2605", 30, rect((0.5, 0), pos=(-24, 18), size=(40, 36)), color=GOLD),
        label("Stars", "", 30, rect((0.5, 0), pos=(14, 18), size=(60, 36))),
        button("ClaimButton", rect((0.5, 0), pos=(0, -40), size=(150, 56)), "Claim", "ui.claim", ACCENT,
               caption_size=26, active=False),
        node("MovePoint", rect((0.5, 0.5), pos=(0, -110), size=(0, 0))),
    ])


def unlock():
    """The unlock screen: the progress bar with the previous, current and next tool and its stars counter, the
    extra-stars offer, the continue button and the claim popup."""
    root = path("Unlock")
    bar = root + "/Bar"
    popup = root + "/ClaimPopup/Panel"
    return node("Unlock", fill(), [comp(
        "UnlockToolScreen", unlockProgressBar=bar, continueButtonHolder=root + "/ContinueHolder",
        continueButton=root + "/ContinueHolder/ContinueButton", claimToolPopup=root + "/ClaimPopup",
        extraStarsButton=root + "/ExtraStars", ownedToolsView=root + "/OwnedTools",
        ownedToolIcons=[root + "/OwnedTools/Tool%d" % i for i in range(3)])], [
        # The screen of its own: it hides the result and its bonus offer under it and takes every tap.
        node("Backdrop", fill(), [image(colour(0.07, 0.06, 0.13, 1.0))]),
        node("Panel", rect((0.5, 0.5), pos=(0, 40), size=(1060, 420)), [image(PANEL)], [
            label("Title", "New tools", 40, rect((0.5, 1), pos=(0, -40), size=(600, 56)), key="ui.new_tools"),
        ]),
        node("Bar", rect((0.5, 0.5), pos=(0, -10), size=(800, 14)), [
            comp("Image", color=SOFT, raycastTarget=False),
            comp("UnlockProgressBar", prevTool=bar + "/Prev", currTool=bar + "/Curr", nextTool=bar + "/Next",
                 progressPoint=bar + "/Point", starsCounter=bar + "/Point/Counter", outOfScreenPoint=bar + "/Out")], [
            unlock_slot("Prev", -400), unlock_slot("Curr", 0), unlock_slot("Next", 400),
            node("Out", rect((0.5, 0.5), pos=(-760, 0), size=(0, 0))),
            node("Point", rect((0.5, 0.5), pos=(-400, 0), size=(30, 30)), [comp("Image", color=GOLD,
                                                                               raycastTarget=False)], [
                node("Counter", rect((0.5, 0.5), pos=(0, -48), size=(130, 50)), [
                    image(PANEL), comp("ProgressBarStarsCounter", starsAmountText=bar + "/Point/Counter/Value")], [
                    label("Star", "\u2605", 30, rect((0, 0.5), pos=(28, 0), size=(40, 44)), color=GOLD),
                    label("Value", "0", 30, rect((1, 0.5), pos=(-44, 0), size=(70, 44))),
                ]),
            ]),
        ]),
        # Tools the player has, while none is left to unlock.
        node("OwnedTools", rect((0.5, 0.5), pos=(0, 95), size=(640, 170)), [], [
            *[node("Tool%d" % i, rect((0.5, 1), pos=(-170 + 170 * i, -65), size=(120, 120)), [
                comp("RawImage", color=WHITE, raycastTarget=False)]) for i in range(3)],
            label("Caption", "Every tool is yours: keep earning stars", 28, rect((0.5, 0), pos=(0, 15), size=(640, 40)),
                  color=colour(0.9, 0.88, 1.0), key="ui.all_tools"),
        ], active=False),
        node("ExtraStars", rect((0.5, 0.5), pos=(-170, -210), size=(280, 84)), [
            comp("ExtraStarsButton", button=root + "/ExtraStars/Button", buttonText=root + "/ExtraStars/Button/Label",
                 extraStarsPointsHolder=root + "/ExtraStars/Points", rewardHolder=root + "/ExtraStars")], [
            node("Button", fill(), [image(SOFT), comp("Button")], [
                label("Label", "+2", 34, rect((0.5, 1), pos=(20, -28), size=(160, 44))),
                label("Star", "\u2605", 30, rect((0.5, 1), pos=(-50, -28), size=(44, 44)), color=GOLD),
                label("Video", "\u25b6 Watch a video", 20, rect((0.5, 0), pos=(0, 16), size=(260, 26)),
                      key="ui.bonus.watch"),
            ]),
            node("Points", rect((0.5, 0.5), pos=(0, 120), size=(0, 0)), [], [
                node("P%d" % i, rect((0.5, 0.5), pos=(x, y), size=(0, 0))) for i, (x, y) in
                enumerate(((-90, 0), (0, 40), (90, 0)))]),
        ], active=False),
        node("ContinueHolder", rect((0.5, 0.5), pos=(170, -210), size=(280, 84)), [], [
            button("ContinueButton", fill(), "Continue", "ui.continue", ACCENT, caption_size=36, active=False),
        ]),
        node("ClaimPopup", fill(), [comp("ClaimToolPopup", toolIconImage=popup + "/Icon",
                                         claimButton=popup + "/ClaimButton", cancelButton=popup + "/CancelButton")], [
            node("Shade", fill(), [image(colour(0, 0, 0, 0.55))]),
            node("Panel", rect((0.5, 0.5), size=(560, 420)), [image(PANEL)], [
                label("Title", "A new tool is ready!", 36, rect((0.5, 1), pos=(0, -50), size=(520, 56)),
                      key="ui.tool_ready"),
                node("Icon", rect((0.5, 0.5), pos=(0, 20), size=(150, 150)), [comp("RawImage", color=WHITE,
                                                                                  raycastTarget=False)]),
                button("ClaimButton", rect((0.5, 0), pos=(-130, 60), size=(230, 76)), "Claim", "ui.claim", ACCENT),
                button("CancelButton", rect((0.5, 0), pos=(130, 60), size=(230, 76)), "Not now", "ui.not_now", SOFT),
            ]),
        ], active=False),
    ], active=False)


def stars_transition():
    """The flying stars above every screen: a star template and the points where the stars gather."""
    root = path("StarsTransition")
    return node("StarsTransition", fill(), [comp("StarsTransitionController", transitionStarViewPrefab=root + "/Template",
                                                 intermediatePointsHolder=root + "/Points")], [
        node("Template", rect((0.5, 0.5), size=(90, 90)), [comp("TransitionStarView")], [
            label("Star", "\u2605", 84, color=GOLD)], active=False),
        node("Points", rect((0.5, 0.5), pos=(0, 40), size=(0, 0)), [], [
            node("P%d" % i, rect((0.5, 0.5), pos=p, size=(0, 0))) for i, p in
            enumerate(((-120, 30), (-40, 70), (40, 60), (120, 20), (0, -10)))]),
    ])


HINT = colour(0.12, 0.1, 0.2, 0.82)
HINT_TEXT = colour(1.0, 0.93, 0.55)


def tutorial_hint(name, view, r, text, extra=None, content_rect=None, arrow=None):
    """One tutorial's hint: the view sits on an always-shown holder and shows its content (hidden until the tutorial
    runs) while the tutorial is active. Nothing here takes touches."""
    root = path("HUD", "Tutorials", name)
    fields = dict(content=root + "/Hint", **(extra or {}))
    children = [label("Label", text, 28, rect((0, 0), (1, 1)), color=HINT_TEXT, wrap=True)]
    if arrow:
        children.append(label("Arrow", arrow[0], 44, rect(*arrow[1:]), color=HINT_TEXT))
    return node(name, r, [comp(view, **fields)], [
        node("Hint", content_rect or fill(), [comp("Image", color=HINT, raycastTarget=False)], children,
             active=False),
    ])


def beside_finish(name, component, views, extra=None):
    """A hint left of the finish (or put-down) button, pointing at it; views are (name, text) pairs of which the
    component shows one."""
    root = path("HUD", "Tutorials", name)
    fields = dict(content=root + "/Hint", **{field: root + "/Hint/" + view for field, (view, _) in views.items()},
                  **(extra or {}))
    return node(name, rect((1, 0), pos=(-390, 70), size=(280, 84)), [comp(component, **fields)], [
        node("Hint", fill(), [comp("Image", color=HINT, raycastTarget=False)], [
            *[label(view, text, 24, rect((0, 0), (1, 1), pos=(-14, 0), size=(-40, -8)), color=HINT_TEXT, wrap=True,
                    active=False) for view, text in views.values()],
            label("Arrow", "\u25b6", 36, rect((1, 0.5), pos=(-20, 0), size=(40, 50)), color=HINT_TEXT),
        ], active=False),
    ])


def tutorials():
    """The tutorial layer of the HUD, drawn over the controls and under the popups: the camera, pick-tool, edit-mode
    and job-done hints, the reason why finishing is not open yet, and the level-1 guide to putting the tool down and
    finishing. The job-done finish hint moves next to the finish button when it starts, so it is drawn right after
    it."""
    centre = rect((0.5, 0.5), pos=(0, -150), size=(640, 80))
    top = rect((0.5, 1), pos=(0, -170), size=(660, 80))
    finish_hint = rect((1, 0), pos=(-390, 70), size=(280, 84))  # left of the finish button, as the guides
    return node("Tutorials", fill(), [comp("TutorialScreen")], [
        tutorial_hint("RotateCamera", "RotateCameraTutorialView", centre, "Drag across the screen to look around",
                      arrow=("\u2190        \u2192", (0.5, 1), None, (0, 30), (400, 50))),
        tutorial_hint("PickTool", "PickToolTutorialView", rect((0, 0), size=(0, 0)), "Tap this tool to take it",
                      extra=dict(targetLevelIndex=1, delayBeforeShow=1.5,
                                 alignWithToolView=path("HUD", "Tutorials", "PickTool", "Hint")),
                      content_rect=rect((0, 0), pos=(0, 0), size=(340, 70), pivot=(0.5, -0.6)),
                      arrow=("\u25bc", (0.5, 0), None, (0, -30), (60, 50))),
        tutorial_hint("ActivateTool", "ActivateToolTutorialView", top,
                      "Hold a finger on the hair: the tool switches on"),
        tutorial_hint("UseEditModeCamera", "UseEditModeCameraTutorialView", top,
                      "Drag the Turn pad to turn round the customer"),
        tutorial_hint("EditModeZoom", "EditModeZoomTutorialView", top, "Pinch, or tap + and \u2212, to zoom"),
        tutorial_hint("EditModeJobIsDone", "EditModeJobIsDoneTutorialView", top,
                      "The look is done! Tap Put down"),
        tutorial_hint("GameModeJobIsDone", "GameModeJobIsDoneTutorialView", finish_hint,
                      "The look is done! Tap Finish", extra=dict(placeNextTo=path("HUD", "FinishButton")),
                      arrow=("\u25b6", (1, 0.5), None, (22, 0), (40, 50))),
        beside_finish("FinishBlocked", "FinishBlockedHint",
                      {"lookAroundView": ("LookAround", "Look around first, then you can finish"),
                       "pickToolView": ("PickTool", "Take the glowing tool first, then you can finish")}),
        beside_finish("PutDownGuide", "LevelGuideHintView", {"textView": ("Text", "Done with this tool? Put it down")},
                      extra=dict(step=0, targetLevelIndex=1)),
        beside_finish("FinishGuide", "LevelGuideHintView",
                      {"textView": ("Text", "Happy with the look? Tap Finish to see the stars")},
                      extra=dict(step=1, targetLevelIndex=1)),
    ])


def tutorial_controller():
    """The scene's tutorials (their tunables keep their defaults)."""
    return {"name": "PhoneTutorials", "components": [comp("TutorialController")], "children": []}


def phone_ui_objects():
    canvas = node(ROOT, rect(), [
        comp("Canvas", renderMode=0, sortingOrder=10, uiScaleMode=1, referenceResolution=v2(1280, 720),
             matchWidthOrHeight=0.5),
        comp("GraphicRaycaster"),
        comp("MobileUI", gameplayUI=path("HUD"), targetScreen=path("HUD", "TargetScreen"), lobbyScreen=path("Lobby"),
             settingsScreen=path("Settings"), newCustomerScreen=path("NewCustomer"), infoScreen=path("Info"),
             transitionScreen=path("Transition"), resultScreen=path("Result"), unlockToolScreen=path("Unlock"),
             starsTransition=path("StarsTransition"), rateAppPopup=path("RateApp")),
        comp("RateAppController"),
    ], [hud(), lobby(), new_customer(), result(), unlock(), rate_app(), stars_transition(), transition(), settings(), info()])
    # The canvas's rectangle is the screen; it needs no RectTransform fields of its own.
    canvas["components"] = canvas["components"][1:]
    events = {"name": "EventSystem", "components": [comp("EventSystem"), comp("StandaloneInputModule")],
              "children": []}
    ads = {"name": "PhoneAds", "components": [
        comp("AdsController"), comp("InterstitialAdsController", watchAdInTimerView=path("HUD", "WatchAdTimer"))],
        "children": []}
    return [canvas, events, ads, tutorial_controller()]


# Texts of the screens' keys, one column per language of the localisation table. "{1}" takes the first value.
TEXTS = {
    "ui.title": dict(en="Hair Salon", de="Friseursalon", fr="Salon de coiffure", sp="Peluquería", pt="Salão de beleza",
                     it="Parrucchiere", tr="Kuaför Salonu", ru="Салон красоты", ar="صالون الشعر", jp="ヘアサロン",
                     ko="헤어 살롱", zh="美发沙龙", hi="हेयर सैलून"),
    "ui.subtitle": dict(en="Cut, colour and style every customer's look", de="Schneiden, färben und stylen",
                        fr="Coupez, colorez et coiffez chaque client", sp="Corta, tiñe y peina a cada cliente",
                        pt="Corte, pinte e penteie cada cliente", it="Taglia, colora e acconcia ogni cliente",
                        tr="Her müşteriyi kes, boya ve şekillendir", ru="Стригите, красьте и укладывайте",
                        ar="قص ولوّن وصفّف شعر كل زبون", jp="カット、カラー、スタイリング", ko="자르고, 염색하고, 스타일링하세요",
                        zh="剪发、染发、造型", hi="हर ग्राहक के बाल काटें, रंगें और सँवारें"),
    "ui.play": dict(en="PLAY", de="SPIELEN", fr="JOUER", sp="JUGAR", pt="JOGAR", it="GIOCA", tr="OYNA", ru="ИГРАТЬ",
                    ar="العب", jp="プレイ", ko="플레이", zh="开始", hi="खेलें"),
    "ui.start": dict(en="START", de="LOS", fr="COMMENCER", sp="EMPEZAR", pt="COMEÇAR", it="INIZIA", tr="BAŞLA",
                     ru="НАЧАТЬ", ar="ابدأ", jp="スタート", ko="시작", zh="开始", hi="शुरू करें"),
    "ui.settings": dict(en="Settings", de="Einstellungen", fr="Réglages", sp="Ajustes", pt="Definições",
                        it="Impostazioni", tr="Ayarlar", ru="Настройки", ar="الإعدادات", jp="設定", ko="설정", zh="设置",
                        hi="सेटिंग्स"),
    "ui.music": dict(en="Music", de="Musik", fr="Musique", sp="Música", pt="Música", it="Musica", tr="Müzik",
                     ru="Музыка", ar="الموسيقى", jp="音楽", ko="음악", zh="音乐", hi="संगीत"),
    "ui.sounds": dict(en="Sounds", de="Töne", fr="Sons", sp="Sonidos", pt="Sons", it="Suoni", tr="Sesler", ru="Звуки",
                      ar="الأصوات", jp="効果音", ko="효과음", zh="音效", hi="ध्वनियाँ"),
    "ui.haptics": dict(en="Vibration", de="Vibration", fr="Vibration", sp="Vibración", pt="Vibração",
                       it="Vibrazione", tr="Titreşim", ru="Вибрация", ar="الاهتزاز", jp="振動", ko="진동", zh="振动",
                       hi="कंपन"),
    "ui.close": dict(en="Close", de="Schließen", fr="Fermer", sp="Cerrar", pt="Fechar", it="Chiudi", tr="Kapat",
                     ru="Закрыть", ar="إغلاق", jp="閉じる", ko="닫기", zh="关闭", hi="बंद करें"),
    "ui.env.classic": dict(en="Classic", de="Klassisch", fr="Classique", sp="Clásico", pt="Clássico", it="Classico",
                           tr="Klasik", ru="Классика", ar="كلاسيكي", jp="クラシック", ko="클래식", zh="经典", hi="क्लासिक"),
    "ui.env.loft": dict(en="Loft", de="Loft", fr="Loft", sp="Loft", pt="Loft", it="Loft", tr="Loft", ru="Лофт",
                        ar="لوفت", jp="ロフト", ko="로프트", zh="阁楼", hi="लॉफ्ट"),
    "ui.new_customer": dict(en="A new customer wants this look", de="Ein neuer Kunde wünscht diesen Look",
                            fr="Un nouveau client veut ce style", sp="Un cliente nuevo quiere este estilo",
                            pt="Um novo cliente quer este visual", it="Un nuovo cliente vuole questo look",
                            tr="Yeni müşteri bu görünümü istiyor", ru="Новый клиент хочет такой образ",
                            ar="زبون جديد يريد هذا المظهر", jp="新しいお客様はこのスタイルをご希望です",
                            ko="새 손님이 이 스타일을 원해요", zh="新顾客想要这个造型", hi="नया ग्राहक यह लुक चाहता है"),
    "ui.likes": dict(en="likes", de="Likes", fr="j'aime", sp="me gusta", pt="curtidas", it="mi piace", tr="beğeni",
                     ru="лайков", ar="إعجاب", jp="いいね", ko="좋아요", zh="点赞", hi="पसंद"),
    "ui.comments": dict(en="comments", de="Kommentare", fr="commentaires", sp="comentarios", pt="comentários",
                        it="commenti", tr="yorum", ru="комментариев", ar="تعليق", jp="コメント", ko="댓글", zh="评论",
                        hi="टिप्पणियाँ"),
    "ui.hint": dict(en="Tap a tool to take it, drag to work the hair", de="Tippe auf ein Werkzeug, ziehe zum Arbeiten",
                    fr="Touchez un outil, glissez pour travailler", sp="Toca una herramienta y arrastra",
                    pt="Toque numa ferramenta e arraste", it="Tocca un attrezzo e trascina",
                    tr="Bir alete dokun, çalışmak için sürükle", ru="Коснитесь инструмента и ведите пальцем",
                    ar="المس أداة واسحب للعمل", jp="道具をタップしてドラッグ", ko="도구를 누르고 끌어서 작업하세요",
                    zh="点击工具，拖动来做造型", hi="औज़ार पर टैप करें, काम के लिए खींचें"),
    "ui.no_ads": dict(en="No video is available right now, try again soon", de="Gerade ist kein Video verfügbar",
                      fr="Aucune vidéo disponible pour le moment", sp="No hay vídeos disponibles ahora",
                      pt="Nenhum vídeo disponível agora", it="Nessun video disponibile ora",
                      tr="Şu anda video yok, birazdan tekrar dene", ru="Сейчас нет доступного видео",
                      ar="لا يتوفر فيديو الآن، حاول لاحقًا", jp="現在視聴できる動画はありません", ko="지금은 볼 수 있는 영상이 없어요",
                      zh="暂时没有可用的视频", hi="अभी कोई वीडियो उपलब्ध नहीं है"),
    "ui.low_rate": dict(en="Thank you! We will keep making the salon better", de="Danke! Wir machen den Salon besser",
                        fr="Merci ! Nous améliorons le salon", sp="¡Gracias! Seguiremos mejorando",
                        pt="Obrigado! Vamos continuar a melhorar", it="Grazie! Continueremo a migliorare",
                        tr="Teşekkürler! Salonu geliştirmeye devam edeceğiz", ru="Спасибо! Мы сделаем салон лучше",
                        ar="شكرًا! سنواصل تحسين الصالون", jp="ありがとう！もっと良くします", ko="고마워요! 더 좋게 만들게요",
                        zh="谢谢！我们会继续改进", hi="धन्यवाद! हम सैलून को बेहतर बनाते रहेंगे"),
    "ui.next_customer": dict(en="Your next customer is on the way…", de="Dein nächster Kunde kommt gleich…",
                             fr="Votre prochain client arrive…", sp="Tu próximo cliente está en camino…",
                             pt="O seu próximo cliente está a chegar…", it="Il prossimo cliente sta arrivando…",
                             tr="Sıradaki müşterin yolda…", ru="Следующий клиент уже идёт…", ar="زبونك التالي في الطريق…",
                             jp="次のお客様が向かっています…", ko="다음 손님이 오고 있어요…", zh="下一位顾客马上就到…",
                             hi="आपका अगला ग्राहक आ रहा है…"),
    "ui.finish": dict(en="Finish", de="Fertig", fr="Terminer", sp="Terminar", pt="Terminar", it="Fine", tr="Bitir",
                      ru="Готово", ar="إنهاء", jp="完成", ko="완료", zh="完成", hi="पूरा करें"),
    "ui.finish_question": dict(en="Finish this customer's look?", de="Den Look dieses Kunden abschließen?",
                               fr="Terminer le style de ce client ?", sp="¿Terminar el estilo de este cliente?",
                               pt="Terminar o visual deste cliente?", it="Finire il look di questo cliente?",
                               tr="Bu müşterinin görünümü bitsin mi?", ru="Завершить образ этого клиента?",
                               ar="هل تريد إنهاء مظهر هذا الزبون؟", jp="このお客様のスタイルを完成しますか？",
                               ko="이 손님의 스타일을 완성할까요?", zh="完成这位顾客的造型吗？", hi="क्या इस ग्राहक का लुक पूरा करें?"),
    "ui.keep_working": dict(en="Keep working", de="Weiterarbeiten", fr="Continuer", sp="Seguir", pt="Continuar",
                            it="Continua", tr="Devam et", ru="Продолжить", ar="تابع العمل", jp="続ける", ko="계속하기",
                            zh="继续", hi="काम जारी रखें"),
    "ui.turn_chair": dict(en="Drag here to turn the chair", de="Hier ziehen, um den Stuhl zu drehen",
                          fr="Glissez ici pour tourner le fauteuil", sp="Arrastra aquí para girar la silla",
                          pt="Arraste aqui para girar a cadeira", it="Trascina qui per girare la poltrona",
                          tr="Koltuğu döndürmek için buradan sürükle", ru="Ведите здесь, чтобы повернуть кресло",
                          ar="اسحب هنا لتدوير الكرسي", jp="ここをドラッグして椅子を回す", ko="여기를 끌어 의자를 돌리세요",
                          zh="在此拖动以转动椅子", hi="कुर्सी घुमाने के लिए यहाँ खींचें"),
    "ui.salon_tv": dict(en="Salon TV", de="Salon-TV", fr="Salon TV", sp="Salón TV", pt="Salão TV", it="Salone TV",
                        tr="Salon TV", ru="Салон ТВ", ar="تلفاز الصالون", jp="サロンTV", ko="살롱 TV", zh="沙龙电视",
                        hi="सैलून टीवी"),
    "ui.result.title": dict(en="The customer loves it!", de="Der Kunde ist begeistert!", fr="Le client adore !",
                            sp="¡Al cliente le encanta!", pt="O cliente adorou!", it="Il cliente lo adora!",
                            tr="Müşteri bayıldı!", ru="Клиент в восторге!", ar="الزبون أحبه!", jp="お客様は大満足！",
                            ko="손님이 아주 좋아해요!", zh="顾客很喜欢！", hi="ग्राहक को बहुत पसंद आया!"),
    "ui.continue": dict(en="Continue", de="Weiter", fr="Continuer", sp="Continuar", pt="Continuar", it="Continua",
                        tr="Devam", ru="Далее", ar="متابعة", jp="次へ", ko="계속", zh="继续", hi="आगे बढ़ें"),
    "ui.no_thanks": dict(en="No, thanks", de="Nein, danke", fr="Non merci", sp="No, gracias", pt="Não, obrigado",
                         it="No, grazie", tr="Hayır, teşekkürler", ru="Нет, спасибо", ar="لا، شكرًا", jp="いいえ、結構です",
                         ko="괜찮아요", zh="不用了，谢谢", hi="नहीं, धन्यवाद"),
    "ui.rate_question": dict(en="Do you enjoy the salon?", de="Gefällt dir der Salon?", fr="Vous aimez le salon ?",
                             sp="¿Te gusta el salón?", pt="Está a gostar do salão?", it="Ti piace il salone?",
                             tr="Salonu beğendin mi?", ru="Вам нравится салон?", ar="هل يعجبك الصالون؟",
                             jp="サロンは楽しいですか？", ko="살롱이 마음에 드나요?", zh="喜欢这家沙龙吗？",
                             hi="क्या आपको सैलून पसंद है?"),
    "ui.rate_five": dict(en="Rate 5", de="5 Sterne", fr="Noter 5", sp="Dar 5", pt="Dar 5", it="Vota 5", tr="5 ver",
                         ru="Оценить на 5", ar="قيّم 5", jp="5つ星", ko="5점 주기", zh="打5分", hi="5 दें"),
    "ui.new_tools": dict(en="New tools", de="Neue Werkzeuge", fr="Nouveaux outils", sp="Herramientas nuevas",
                         pt="Novas ferramentas", it="Nuovi attrezzi", tr="Yeni aletler", ru="Новые инструменты",
                         ar="أدوات جديدة", jp="新しい道具", ko="새 도구", zh="新工具", hi="नए औज़ार"),
    "ui.claim": dict(en="Claim", de="Holen", fr="Obtenir", sp="Obtener", pt="Obter", it="Ottieni", tr="Al",
                     ru="Забрать", ar="احصل", jp="もらう", ko="받기", zh="领取", hi="पाएँ"),
    "ui.not_now": dict(en="Not now", de="Später", fr="Plus tard", sp="Ahora no", pt="Agora não", it="Non ora",
                       tr="Şimdi değil", ru="Не сейчас", ar="ليس الآن", jp="今はしない", ko="나중에", zh="以后再说",
                       hi="अभी नहीं"),
    "ui.tool_ready": dict(en="A new tool is ready!", de="Ein neues Werkzeug ist bereit!", fr="Un nouvel outil est prêt !",
                          sp="¡Una herramienta nueva está lista!", pt="Uma nova ferramenta está pronta!",
                          it="Un nuovo attrezzo è pronto!", tr="Yeni bir alet hazır!", ru="Новый инструмент готов!",
                          ar="أداة جديدة جاهزة!", jp="新しい道具が使えます！", ko="새 도구가 준비됐어요!", zh="新工具已就绪！",
                          hi="नया औज़ार तैयार है!"),
    "ui.result.title0": dict(en="Not the look the customer wanted", de="Nicht der gewünschte Look",
                             fr="Ce n'est pas le style voulu", sp="No es el estilo que quería", pt="Não é o visual pedido",
                             it="Non è il look richiesto", tr="Müşterinin istediği görünüm değil",
                             ru="Клиент хотел не такой образ", ar="ليس المظهر الذي أراده الزبون",
                             jp="お客様の希望とは違います", ko="손님이 원한 스타일이 아니에요", zh="不是顾客想要的造型",
                             hi="यह ग्राहक का चाहा लुक नहीं है"),
    "ui.result.title1": dict(en="A start: keep closer to the brief", de="Ein Anfang: bleib näher an der Vorlage",
                             fr="Un début : suivez mieux le modèle", sp="Un comienzo: acércate más al modelo",
                             pt="Um começo: siga mais o modelo", it="Un inizio: segui meglio il modello",
                             tr="Bir başlangıç: örneğe daha yakın çalış", ru="Неплохо для начала: ближе к образцу",
                             ar="بداية: اقترب أكثر من المطلوب", jp="まずまず：見本にもっと近づけよう",
                             ko="시작은 좋아요: 견본에 더 가깝게", zh="不错的开始：更贴近样板", hi="अच्छी शुरुआत: नमूने के और क़रीब रहें"),
    "ui.result.title2": dict(en="Nice work! The customer is pleased", de="Gute Arbeit! Der Kunde ist zufrieden",
                             fr="Beau travail ! Le client est content", sp="¡Buen trabajo! El cliente está contento",
                             pt="Bom trabalho! O cliente está satisfeito", it="Bel lavoro! Il cliente è contento",
                             tr="İyi iş! Müşteri memnun", ru="Хорошая работа! Клиент доволен", ar="عمل جميل! الزبون راضٍ",
                             jp="いい仕事！お客様は満足です", ko="잘했어요! 손님이 만족해요", zh="干得好！顾客很满意",
                             hi="बढ़िया काम! ग्राहक ख़ुश है"),
    "ui.bonus.title": dict(en="Bonus stars!", de="Bonussterne!", fr="Étoiles bonus !", sp="¡Estrellas extra!",
                           pt="Estrelas bónus!", it="Stelle bonus!", tr="Bonus yıldızlar!", ru="Бонусные звёзды!",
                           ar="نجوم إضافية!", jp="ボーナススター！", ko="보너스 별!", zh="奖励星星！", hi="बोनस सितारे!"),
    "ui.bonus.explain": dict(en="Tap when the arrow points at a big bonus, then watch a short video to get it",
                             de="Tippe, wenn der Pfeil auf einen großen Bonus zeigt, und sieh ein kurzes Video",
                             fr="Touchez quand la flèche montre un gros bonus, puis regardez une courte vidéo",
                             sp="Toca cuando la flecha señale un gran premio y mira un vídeo corto",
                             pt="Toque quando a seta apontar um bónus grande e veja um vídeo curto",
                             it="Tocca quando la freccia indica un bonus grande e guarda un breve video",
                             tr="Ok büyük bir bonusu gösterince dokun, sonra kısa bir video izle",
                             ru="Нажмите, когда стрелка укажет на большой бонус, и посмотрите короткое видео",
                             ar="المس عندما يشير السهم إلى مكافأة كبيرة ثم شاهد فيديو قصيرًا",
                             jp="矢印が大きなボーナスを指したらタップして、短い動画を見よう",
                             ko="화살표가 큰 보너스를 가리킬 때 누르고 짧은 영상을 보세요",
                             zh="箭头指向大奖励时点击，然后观看短视频领取", hi="तीर बड़े बोनस पर हो तब टैप करें, फिर छोटा वीडियो देखें"),
    "ui.bonus.watch": dict(en="\u25b6 Watch a video", de="\u25b6 Video ansehen", fr="\u25b6 Voir une vidéo",
                           sp="\u25b6 Ver un vídeo", pt="\u25b6 Ver um vídeo", it="\u25b6 Guarda un video",
                           tr="\u25b6 Video izle", ru="\u25b6 Смотреть видео", ar="\u25b6 شاهد فيديو",
                           jp="\u25b6 動画を見る", ko="\u25b6 영상 보기", zh="\u25b6 观看视频", hi="\u25b6 वीडियो देखें"),
    "ui.all_tools": dict(en="Every tool is yours: keep earning stars", de="Alle Werkzeuge gehören dir: sammle weiter Sterne",
                         fr="Tous les outils sont à vous : gagnez encore des étoiles",
                         sp="Todas las herramientas son tuyas: sigue ganando estrellas",
                         pt="Todas as ferramentas são suas: continue a ganhar estrelas",
                         it="Tutti gli attrezzi sono tuoi: continua a guadagnare stelle",
                         tr="Tüm aletler senin: yıldız kazanmaya devam et", ru="Все инструменты ваши: собирайте звёзды",
                         ar="كل الأدوات لك: واصل جمع النجوم", jp="道具はすべてそろいました：スターを集め続けよう",
                         ko="모든 도구를 가졌어요: 계속 별을 모으세요", zh="所有工具都是你的：继续赢得星星",
                         hi="सारे औज़ार आपके हैं: सितारे कमाते रहें"),
    "ui.turn": dict(en="Turn", de="Drehen", fr="Tourner", sp="Girar", pt="Girar", it="Gira", tr="Döndür",
                    ru="Поворот", ar="تدوير", jp="回す", ko="회전", zh="转动", hi="घुमाएँ"),
    "ui.zoom": dict(en="Zoom", de="Zoom", fr="Zoom", sp="Zoom", pt="Zoom", it="Zoom", tr="Yakınlaş", ru="Зум",
                    ar="تكبير", jp="ズーム", ko="확대", zh="缩放", hi="ज़ूम"),
    "ui.tool_size": dict(en="Size", de="Größe", fr="Taille", sp="Tamaño", pt="Tamanho", it="Misura", tr="Boyut",
                         ru="Размер", ar="الحجم", jp="サイズ", ko="크기", zh="大小", hi="आकार"),
    "ui.undo": dict(en="\u21b6 Undo", de="\u21b6 Zurück", fr="\u21b6 Annuler", sp="\u21b6 Deshacer",
                    pt="\u21b6 Desfazer", it="\u21b6 Annulla", tr="\u21b6 Geri al", ru="\u21b6 Отменить",
                    ar="\u21b6 تراجع", jp="\u21b6 元に戻す", ko="\u21b6 되돌리기", zh="\u21b6 撤销", hi="\u21b6 पूर्ववत"),
    "ui.put_down": dict(en="\u2713 Put down", de="\u2713 Ablegen", fr="\u2713 Poser", sp="\u2713 Dejar",
                        pt="\u2713 Pousar", it="\u2713 Posa", tr="\u2713 Bırak", ru="\u2713 Положить",
                        ar="\u2713 ضعها", jp="\u2713 置く", ko="\u2713 내려놓기", zh="\u2713 放下", hi="\u2713 रखें"),
    "ui.grab": dict(en="Grab", de="Nehmen", fr="Prendre", sp="Coger", pt="Pegar", it="Prendi", tr="Al", ru="Взять",
                    ar="التقط", jp="つかむ", ko="잡기", zh="拿起", hi="उठाएँ"),
    "level.number": dict(en="Level {1}", de="Level {1}", fr="Niveau {1}", sp="Nivel {1}", pt="Nível {1}",
                         it="Livello {1}", tr="Seviye {1}", ru="Уровень {1}", ar="المستوى {1}", jp="レベル {1}",
                         ko="레벨 {1}", zh="第 {1} 关", hi="स्तर {1}"),
    "ads.interstitial.timer": dict(en="Advertisement in {1}", de="Werbung in {1}", fr="Publicité dans {1}",
                                   sp="Anuncio en {1}", pt="Anúncio em {1}", it="Pubblicità tra {1}",
                                   tr="Reklam {1} sonra", ru="Реклама через {1}", ar="إعلان خلال {1}",
                                   jp="広告まで {1}", ko="{1}초 후 광고", zh="{1} 秒后播放广告", hi="{1} में विज्ञापन"),
}

LANGUAGES = ("ar", "de", "en", "fr", "hi", "it", "jp", "ko", "pt", "ru", "sp", "tr", "zh")


def localization_rows():
    return [dict({"code": code}, **{lang: texts[lang] for lang in LANGUAGES}) for code, texts in TEXTS.items()]


def merge_localization(config_path):
    """Puts the screens' rows into the packaged configuration's localisation table (its last key), replacing rows of
    the same codes and keeping every other row; the rest of the file stays as written."""
    import json
    with open(config_path, encoding="utf-8") as f:
        text = f.read()
    start = text.rindex('"localization"')
    end = text.rindex("}")
    old = json.loads(text[text.index("[", start):end].strip())
    rows = [r for r in old if r.get("code") not in TEXTS] + localization_rows()
    body = ",\n".join("    " + json.dumps(r, ensure_ascii=False) for r in rows)
    with open(config_path, "w", encoding="utf-8") as f:
        f.write(text[:start] + '"localization": [\n' + body + "\n  ]\n}\n")


# ---------------------------------------------------------------------------------------------------------------
# The tools' icons on the unlock screen's slots and the claim popup: flat pictures drawn from simple shapes, white
# where the tool is light (the slot tints a locked tool grey).

ICON_SIZE = 128
ICONS = "Textures/ToolIcons/"


def _segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return ((px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2) ** 0.5


def _box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return (max(qx, 0.0) ** 2 + max(qy, 0.0) ** 2) ** 0.5 + min(max(qx, qy), 0.0) - r


def _scissors(x, y):
    """Shapes in -1..1 (y up) as (distance, colour) pairs, the last one on top."""
    steel, grip = (0.88, 0.9, 0.95), (0.93, 0.36, 0.45)
    return [(_segment(x, y, -0.28, -0.35, 0.32, 0.78) - 0.07, steel),
            (_segment(x, y, 0.28, -0.35, -0.32, 0.78) - 0.07, steel),
            (abs(((x + 0.36) ** 2 + (y + 0.58) ** 2) ** 0.5 - 0.22) - 0.07, grip),
            (abs(((x - 0.36) ** 2 + (y + 0.58) ** 2) ** 0.5 - 0.22) - 0.07, grip),
            ((x * x + (y + 0.2) ** 2) ** 0.5 - 0.06, (0.4, 0.4, 0.45))]


def _trimmer(x, y):
    body, blade = (0.35, 0.72, 0.95), (0.88, 0.9, 0.95)
    teeth = [(_box(x, y, -0.24 + 0.12 * i, 0.86, 0.035, 0.08, 0.02), blade) for i in range(5)]
    return [(_box(x, y, 0.0, -0.1, 0.3, 0.78, 0.22), body),
            (_box(x, y, 0.0, 0.68, 0.34, 0.12, 0.05), blade), *teeth,
            (((x ** 2 + (y + 0.05) ** 2) ** 0.5) - 0.1, (1.0, 1.0, 1.0)),
            (_box(x, y, 0.0, -0.55, 0.16, 0.04, 0.04), (0.2, 0.4, 0.6))]


def _spray(x, y):
    can, cap = (0.85, 0.15, 0.2), (0.9, 0.9, 0.95)
    mist = [(((x - mx) ** 2 + (y - my) ** 2) ** 0.5 - 0.05, (0.85, 0.15, 0.2))
            for mx, my in ((0.55, 0.72), (0.72, 0.6), (0.68, 0.84), (0.86, 0.74), (0.84, 0.92))]
    return [(_box(x, y, -0.1, -0.22, 0.36, 0.66, 0.12), can),
            (_box(x, y, -0.1, 0.14, 0.36, 0.07, 0.0), (1.0, 0.85, 0.3)),
            (_box(x, y, -0.1, 0.56, 0.22, 0.1, 0.05), cap),
            (_box(x, y, 0.16, 0.62, 0.12, 0.04, 0.03), cap), *mist]


TOOL_ICON_SHAPES = {"Scissors": _scissors, "Trimmer": _trimmer, "SprayCan": _spray}


def write_tool_icons(root):
    """Writes each tool's icon under Textures/ToolIcons/ and returns {tool: texture asset}."""
    import os
    from tattoo_content import write_png
    assets = {}
    px = 2.0 / ICON_SIZE
    for name, shapes in TOOL_ICON_SHAPES.items():
        def pixel(ix, iy, shapes=shapes):
            x, y = (ix + 0.5) * px - 1, 1 - (iy + 0.5) * px
            rgb, a = (0.0, 0.0, 0.0), 0.0
            for d, c in shapes(x, y):  # each shape over the ones before it, straight alpha
                k = max(0.0, min(1.0, 0.5 - d / px))
                out = k + a * (1 - k)
                if out > 0:
                    rgb = tuple((ci * k + ri * a * (1 - k)) / out for ci, ri in zip(c, rgb))
                a = out
            r, g, b = rgb
            return tuple(int(round(v * 255)) for v in (r, g, b, a))
        write_png(os.path.join(root, ICONS + name + ".png"), ICON_SIZE, pixel)
        assets[name] = ICONS + name
    return assets
