#!/usr/bin/env python3
# Writes content/scenes/TitleScreen.json: the title art and main menu, the character
# and gun screens with their unlock slots and badges, the two rune trees, the mode and
# map screens. The runes themselves come from make_runes.py.
# Costs, names and layout are set here; run it again after changing them.
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_runes

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "scenes", "TitleScreen.json")

# A good night earns two to three thousand points: the first purchase comes after a
# run or two, the last after many.
CHARACTERS = [  # (asset, unlock cost or None when always open)
    ("data/characters/Wanderer.json", None),
    ("data/characters/Warden.json", 2500),
    ("data/characters/Emberwitch.json", 5000),
    ("data/characters/Scout.json", 8000),
    ("data/characters/Shade.json", 11000),
    ("data/characters/Hartkin.json", 14000),
]
GUNS = [
    ("data/guns/Pistol.json", None),
    ("data/guns/Revolver.json", 2000),
    ("data/guns/Scattergun.json", 4500),
    ("data/guns/Twinfang.json", 6000),
    ("data/guns/HiveLauncher.json", 8000),
    ("data/guns/Stormlance.json", 10000),
]
MODES = [("Maps", None), ("Endless", "data/maps/NightMapEndless.json")]
# The map screen, in this order.
MAPS = ["data/maps/NightMap.json", "data/maps/ForestMap.json", "data/maps/R5V_Temple.json",
        "data/maps/R5V_PumpkinPatch.json", "data/maps/DuskMap.json"]
# The two darkness gates of the title: controller field -> (the map entry it locks, the
# darkness that must be unlocked, the text that says so). The temple asks for one clear
# past the first darkness, the pumpkin patch for three more.
GATES = {"templeUnlocker": ("data/maps/R5V_Temple.json", 2, "map_gate_darkness_2", "Unlocks at darkness 2"),
         "pumpkinPatchUnlocker": ("data/maps/R5V_PumpkinPatch.json", 4, "map_gate_darkness_4", "Unlocks at darkness 4")}
DARKNESS_LEVELS = "data/darkness/DarknessLevels.json"

_next = [1000]
def nid():
    _next[0] += 1
    return _next[0]

class id_range:
    """Ids for a later addition from a range of its own, so the ids before it stay put."""
    def __init__(self, start): self.start = start
    def __enter__(self):
        self.saved, _next[0] = _next[0], self.start
    def __exit__(self, *a):
        self.start = _next[0]
        _next[0] = self.saved
# The rune screens number their objects from a range of their own, so adding to them
# leaves every other id of the scene as it was.
_rune_next = [20000]
def rune_ids(on):
    _next[0], _rune_next[0] = _rune_next[0], _next[0]

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 30), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def obj(name, comps, children=None, oid=None, active=True):
    o = {"name": name, "layer": 5, "components": comps}
    if oid is not None: o["id"] = oid
    if not active: o["active"] = False
    if children: o["children"] = children
    return o

def text(name, s, fs=12, color="#F4F1EA", align="MiddleCenter", key=None, **r):
    tid = nid()
    comps = [rect(**r), {"type": "Text", "id": tid, "text": s, "fontSize": fs, "alignment": align, "color": color, "raycastTarget": False}]
    if key: comps.append({"type": "TextLocalizerUI", "localizedString": key})
    return obj(name, comps), tid

BUTTON_COLORS = {"normalColor": "#CFCBE0", "highlightedColor": "#F4F1EA", "pressedColor": "#A9A3C4",
                 "selectedColor": "#FFF0C0", "disabledColor": "#6B6A9480", "colorMultiplier": 1, "fadeDuration": 0.08}

def button(name, label, key=None, extension=False, onclick=None, size=(150, 24), pos=(0, 0), anchor=(0.5, 0.5),
           sprite="sprites/ui/button.sprite#accent", extra_children=None, extra_comps=None):
    oid, bid = nid(), nid()
    b = {"type": "Button", "id": bid, "colors": BUTTON_COLORS}
    if onclick: b["onClick"] = onclick
    comps = [rect(anchor=anchor, pos=pos, size=size),
             {"type": "Image", "color": "#FFFFFF", "raycastTarget": True, "sprite": sprite, "imageType": "Sliced",
              "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 2}, b]
    if extension: comps.append({"type": "ButtonExtension"})
    if extra_comps: comps += extra_comps
    lab, _ = text("Label", label, 12, "#FFF0A8", key=key, stretch=True)
    return obj(name, comps, [lab] + (extra_children or []), oid), oid, bid

def panel(name, children, pid=None, menu=None, alpha_start=0, stretch=True, **r):
    pid = pid or nid()
    cg = nid()
    comps = [rect(stretch=stretch, **r) if not stretch else rect(stretch=True), {"type": "CanvasGroup", "id": cg, "alpha": alpha_start}]
    if menu: comps.append(menu)
    else: comps.append({"type": "UIExtensions.Panel"})
    comps.append({"type": "AlphaTransition", "cg": {"ref": cg}, "duration": 0.15})
    return obj(name, comps, children, pid), pid

def frame_image(sprite="sprites/ui/panel.sprite"):
    return {"type": "Image", "color": "#FFFFFF", "raycastTarget": True, "sprite": sprite, "imageType": "Sliced",
            "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 2}

def own_ids(base):
    """Runs a screen builder on ids of its own range, so adding a screen leaves the
    ids of every other object as they were."""
    def wrap(build):
        def run(*a, **k):
            saved = _next[0]
            _next[0] = base
            try:
                return build(*a, **k)
            finally:
                _next[0] = saved
        return run
    return wrap

objects = []
refs = {}

# ---- services ----
objects.append({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                "components": [{"type": "Camera", "orthographicSize": 6, "backgroundColor": "#0B0A12"}]})
objects.append({"name": "EventSystem", "components": [{"type": "EventSystem", "actionsAsset": "input/actions.json"}]})
objects.append({"name": "Audio", "components": [
    {"type": "AudioSource", "id": 60, "loop": True},
    {"type": "AudioLowPassFilter", "id": 61, "enabled": False},
    {"type": "AudioManager", "musicSource": {"ref": 60}, "musicLowPassFilter": {"ref": 61}}]})
objects.append({"name": "Input Detector", "components": [{"type": "InputDetector", "inputs": "input/actions.json"}]})

# The eyes behind the title: world sprites above the logo.
EYES = 90
objects.append({"name": "Eyes", "position": [0, 4.75, 0], "scale": [1.0, 1.0, 1], "components": [
    {"type": "SpriteRenderer", "sprite": "sprites/title_eyes.sprite#closed", "sortingLayerName": "Default"},
    {"type": "Animator", "id": EYES, "runtimeAnimatorController": "sprites/animations/title_eyes.anim.json"}]})
for i, (x, y, s, kind) in enumerate([(-9.5, -3.6, 2.6, "pine"), (-7.2, -4.6, 2.0, "dead"), (9.6, -3.4, 2.8, "pine"),
                                     (7.4, -4.8, 2.1, "broadleaf"), (-11.4, -1.0, 2.4, "broadleaf"), (11.6, -0.6, 2.2, "dead")]):
    objects.append({"name": "Tree", "position": [x, y, 0], "scale": [s, s, 1], "components": [
        {"type": "SpriteRenderer", "sprite": f"sprites/tree.sprite#{kind}", "color": "#6B6A94", "sortingLayerName": "Default"}]})

canvas_children = []

# ---- decoration with the main menu ----
logo_t, _ = text("Logo", "KELVANE", 44, "#F7CF5C", pos=(0, -86), anchor=(0.5, 1), size=(420, 56))
sub_t, _ = text("Tagline", "survive the night", 12, "#9B9DBD", key="title_tagline", pos=(0, -140), anchor=(0.5, 1), size=(420, 18))
logo, LOGO = panel("Logo Panel", [logo_t, sub_t])
leaves_imgs = []
for i, (x, kind) in enumerate([(-290, "tuft"), (-250, "flowers"), (250, "glowcaps"), (292, "tuft")]):
    leaves_imgs.append(obj("Leaf", [rect(anchor=(0.5, 0), pos=(x, 10), size=(26, 26), pivot=(0.5, 0)),
                                    {"type": "Image", "sprite": f"sprites/decor.sprite#{kind}", "preserveAspect": True, "raycastTarget": False}]))
leaves, LEAVES = panel("Leaves Panel", leaves_imgs)
credit_t, _ = text("Made By", "a night of our own  ·  v0.1", 9, "#6B6A94", anchor=(0.5, 0), pos=(0, 8), size=(300, 14), pivot=(0.5, 0))
credits, CREDITS = panel("Credits Panel", [credit_t])
credits_extra = credits["children"]

# Points balance, always on screen once the title is up.
pts_t, PTS_TEXT = text("Points", "0", 12, "#F7CF5C", align="MiddleRight", anchor=(1, 1), pos=(-12, -10), size=(160, 16), pivot=(1, 1))
pts_t["components"].append({"type": "PointsUI", "ptsTMP": {"ref": PTS_TEXT}})

# ---- main menu ----
main_entries = []
main_refs = []
for i, (label, key) in enumerate([("Play", "play"), ("Language", "language"), ("Options", "options"), ("Quit", "quit")]):
    b, oid, bid = button(label, label, key, extension=True, pos=(0, -185 - 30 * i), anchor=(0.5, 1))
    main_entries.append(b)
    main_refs.append({"ref": oid})
main, MAIN = panel("Main Menu", main_entries, menu={"type": "UIExtensions.Menu", "entries": main_refs})

# ---- small widgets of the title ----
# Ids from a range of their own, so the rest of the scene keeps its ids.
URL = "https://kelvane.example/"
HOVER_SPRITE = "sprites/ui/button.sprite#accent_lit"

def hover_feedback(b):
    """Pointer over an entry: it grows a little, lights up and takes the focus, so the
    pointer and the keys never point at two different entries."""
    img = [c for c in b["components"] if c["type"] == "Image"][0]
    img.setdefault("id", nid())
    b["components"] += [{"type": "SelectOnHover"}, {"type": "ScaleOnPointerEnter", "scaleTo": [1.08, 1.08, 1]},
                        {"type": "SpriteSwapOnPointerEnter", "targetImage": {"ref": img["id"]}, "mouseOverSprite": HOVER_SPRITE}]

def bid_of(b):
    return [c for c in b["components"] if c["type"] == "Button"][0]

def title_widgets():
    """Hover feedback on the main menu, Quit through ExitGame, our web page from the
    corner, the embers beside the name, and the hints for choose and back."""
    for b in main_entries:
        hover_feedback(b)
    quit_b = main_entries[-1]
    exit_id = nid()
    quit_b["components"].append({"type": "ExitGame", "id": exit_id})
    bid_of(quit_b)["onClick"] = [{"target": {"ref": exit_id}, "method": "Exit"}]
    url_id = nid()
    web, web_oid, web_bid = button("Website", "Website", "website", size=(84, 18), anchor=(1, 0), pos=(-54, 14),
                                   sprite="sprites/ui/button.sprite#button",
                                   onclick=[{"target": {"ref": url_id}, "method": "GoToURL"}],
                                   extra_comps=[{"type": "OpenURL", "id": url_id, "url": URL}])
    hover_feedback(web)
    # Down from Quit reaches the corner link, up from it comes back.
    quit_bid = bid_of(quit_b)["id"]
    above = bid_of(main_entries[-2])["id"]
    bid_of(quit_b)["navigation"] = {"mode": "Explicit", "selectOnUp": {"ref": above}, "selectOnDown": {"ref": web_bid}}
    bid_of(web)["navigation"] = {"mode": "Explicit", "selectOnUp": {"ref": quit_bid}, "selectOnLeft": {"ref": quit_bid}}
    credits_extra.append(web)
    # Two embers flicker beside the name, on real time like the rest of the title.
    for x in (-150, 150):
        img = nid()
        logo["children"].append(obj("Ember", [rect(anchor=(0.5, 1), pos=(x, -86), size=(20, 26)),
            {"type": "Image", "id": img, "sprite": "sprites/ui/ember.sprite#a", "preserveAspect": True, "raycastTarget": False},
            {"type": "ImageSpriteAnimation", "image": {"ref": img}, "secPerFrame": 0.12, "isLooping": True, "delayBetweenLoops": 0.2,
             "sprites": ["sprites/ui/ember.sprite#a", "sprites/ui/ember.sprite#b", "sprites/ui/ember.sprite#c"]}]))
    # What choose and back are on the device in use: a key name or our pad glyph.
    for i, (action, key, label) in enumerate((("Submit", "hint_choose", "Choose"), ("Cancel", "back", "Back"))):
        lab, lab_id = text("Label", "", 9, "#CFCBE0", align="MiddleRight", anchor=(0, 0.5), pos=(-2, 0), size=(70, 14), pivot=(1, 0.5))
        glyph = nid()
        word, _ = text("Word", label, 9, "#9B9DBD", align="MiddleLeft", key=key, anchor=(0, 0.5), pos=(20, 0), size=(70, 14), pivot=(0, 0.5))
        credits_extra.append(obj(label + " Hint", [rect(anchor=(0, 0), pos=(84 + 100 * i, 14), size=(16, 16)),
            {"type": "Image", "id": glyph, "preserveAspect": True, "raycastTarget": False},
            {"type": "ActionDisplay", "actionRef": f"input/actions.json#UI/{action}", "gamepadIcons": "data/ui/GamepadIcons.json",
             "label": {"ref": lab_id}, "icon": {"ref": glyph}}], [lab, word]))

with id_range(62000):
    title_widgets()

# ---- language menu ----
# Each language by its own name, in the table's column order.
LANGUAGES = [("English", "SetEN"), ("日本語", "SetJP"), ("简体中文", "SetCH"), ("Português (Brasil)", "SetBR"),
             ("繁體中文", "SetTC"), ("Русский", "SetRU"), ("Español", "SetSP"), ("Deutsch", "SetGR"), ("Polski", "SetPL"),
             ("Italiano", "SetIT"), ("Türkçe", "SetTR"), ("Français", "SetFR"), ("한국어", "SetKR"), ("Magyar", "SetHU")]
LANG_SETTER = 61000
objects.append({"name": "Language Setter", "id": LANG_SETTER, "components": [{"type": "LanguageSetter"}]})

@own_ids(61001)
def language_screen():
    """Fourteen languages in two columns; a choice switches every text and goes back."""
    entries_, refs_, buttons = [], [], []
    rows = (len(LANGUAGES) + 1) // 2
    for i, (label, method) in enumerate(LANGUAGES):
        col, row = divmod(i, rows)
        b, oid, bid = button(label, label, extension=True, pos=(-85 + 170 * col, 74 - 26 * row), size=(150, 22),
                             onclick=[{"target": {"ref": LANG_SETTER}, "method": method}])
        entries_.append(b)
        refs_.append({"ref": oid})
        buttons.append((b, bid))
    for i, (b, _) in enumerate(buttons):
        col, row = divmod(i, rows)
        def at(c, r):
            j = c * rows + r
            return buttons[j][1] if 0 <= r < rows and 0 <= j < len(buttons) and 0 <= c < 2 else None
        btn = [c for c in b["components"] if c["type"] == "Button"][0]
        dirs = {"selectOnUp": at(col, row - 1), "selectOnDown": at(col, row + 1), "selectOnLeft": at(col - 1, row), "selectOnRight": at(col + 1, row)}
        btn["navigation"] = dict({"mode": "Explicit"}, **{k: {"ref": v} for k, v in dirs.items() if v})
    heading, _ = text("Title", "Language", 16, "#F7CF5C", key="language", pos=(0, 104), size=(300, 22))
    return panel("Language Menu", [heading] + entries_, menu={"type": "UIExtensions.Menu", "entries": refs_})

lang_menu, LANG = language_screen()

# ---- options ----
OPTIONS_TEMPLATE = os.path.join(HERE, "..", "content", "templates", "ui", "OptionsMenu.json")

def fitted_text(name, s, fs=11, color="#FFF0A8", min_size=6, **r):
    """A label that shrinks to fit its box in every language."""
    o, tid = text(name, s, fs, color, **r)
    o["components"][1].update({"resizeTextForBestFit": True, "resizeTextMinSize": min_size, "resizeTextMaxSize": fs})
    return o, tid

def entry(name, pos, size=(196, 22), onclick=None, key=None, label="", extension=True):
    """A menu entry with the focus ring and arrow every menu shows, and a click sound."""
    sfx = nid()
    clicks = list(onclick or []) + [{"target": {"ref": sfx}, "method": "Play"}]
    b, oid, bid = button(name, label, key=key, extension=extension, onclick=clicks, size=size, pos=pos,
                         extra_comps=[{"type": "PlaySoundEffect", "id": sfx, "soundFX": "data/sfx/MenuConfirm.json"}])
    lab, tid = fitted_text("Label", label, 11, key=key, stretch=True)
    lab["components"][0]["sizeDelta"] = [-10, 0]
    ring, arrow = nid(), nid()
    b["components"] += [{"type": "SelectorImage", "img": {"ref": ring}}, {"type": "SelectorImage", "img": {"ref": arrow}}]
    b["children"] = [
        obj("Selected Ring", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [6, 6]},
                              {"type": "Image", "id": ring, "color": "#FFFFFF", "raycastTarget": False, "sprite": "sprites/ui/card.sprite#glow", "imageType": "Sliced",
                               "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 1}]),
        lab,
        obj("Marker", [rect(anchor=(0, 0.5), pos=(-5, 0), size=(12, 12), pivot=(1, 0.5)),
                       {"type": "Image", "id": arrow, "color": "#FFFFFF", "raycastTarget": False, "sprite": "sprites/ui/arrow.sprite"}])]
    return b, oid, bid, tid

@own_ids(60000)
def options_screen():
    """The options panel: two columns of settings, then Back. Returns (panel, panel id)."""
    setter = nid()
    left = [("Music", "OnClickBGMVolume", "bgmTMP"), ("Sound", "OnClickSFXVolume", "sfxTMP"),
            ("Fullscreen", "OnClickFullscreen", "fullscreenTMP"), ("Resolution", "OnClickResolution", "resolutionTMP"),
            ("Outline", "OnClickOutline", "outlineTMP")]
    right = [("Camera Shake", "OnClickCameraShake", "cameraShakeTMP"), ("Shake Strength", "OnClickShakeStrength", "shakeStrengthTMP"),
             ("Auto Reload", "OnClickAutoReload", "autoReloadTMP"), ("Reduced Flashes", "OnClickReducedFlashes", "reducedFlashesTMP"),
             ("Damage Numbers", "OnClickDamageNumbers", "damageNumbersTMP")]
    kids, refs_, fields = [], [], {}
    resolution_button = None
    grid = [[None, None] for _ in range(5)]  # (button object, button id) by row and column
    for col, (x, items) in enumerate([(-104, left), (104, right)]):
        for row, (name, method, field) in enumerate(items):
            b, oid, bid, tid = entry(name, (x, 78 - 28 * row), onclick=[{"target": {"ref": setter}, "method": method}])
            kids.append(b)
            refs_.append({"ref": oid})
            fields[field] = {"ref": tid}
            grid[row][col] = (b, bid)
            if field == "resolutionTMP": resolution_button = bid
    # Back is the first entry: the screen opens on it and the menu states take entry 0
    # as the way back. The settings follow by rows, left then right.
    order = []
    for row in range(5):
        order += [refs_[row], refs_[5 + row]]
    screen = nid()
    controls_panel, controls_menu = controls_screen()
    ctl, ctl_oid, ctl_bid, _ = entry("Controls", (0, -66), onclick=[{"target": {"ref": screen}, "method": "Open"}], key="controls", label="Controls")
    kids.append(ctl)
    order.append({"ref": ctl_oid})
    back, back_oid, back_bid, _ = entry("Back", (0, -100), size=(150, 24), key="back", label="Back")
    # The keys and the pad walk the grid as drawn: columns up and down, rows across,
    # then Controls and Back under both columns.
    def nav(b, **dirs):
        btn = [c for c in b["components"] if c["type"] == "Button"][0]
        btn["navigation"] = dict({"mode": "Explicit"}, **{k: {"ref": v} for k, v in dirs.items() if v})
    for r in range(5):
        for c in range(2):
            b, _ = grid[r][c]
            nav(b, selectOnUp=grid[r - 1][c][1] if r > 0 else None, selectOnDown=grid[r + 1][c][1] if r < 4 else ctl_bid,
                selectOnLeft=grid[r][0][1] if c == 1 else None, selectOnRight=grid[r][1][1] if c == 0 else None)
    nav(ctl, selectOnUp=grid[4][0][1], selectOnDown=back_bid)
    nav(back, selectOnUp=ctl_bid)
    kids.append(back)
    order.insert(0, {"ref": back_oid})
    heading, _ = text("Title", "Options", 18, "#F7CF5C", key="options", pos=(0, 116), size=(300, 26))
    dim = obj("Dim", [rect(stretch=True), {"type": "Image", "color": "#0B0A12B0", "raycastTarget": True}])
    frame = obj("Frame", [rect(size=(470, 290)), frame_image()])
    setter_comp = dict({"type": "OptionsSetter", "id": setter, "resolutionButton": {"ref": resolution_button}}, **fields)
    p, pid = panel("Options Panel", [dim, frame, heading] + kids, menu={"type": "UIExtensions.Menu", "entries": order})
    p["components"].append(setter_comp)
    p["components"].append({"type": "ControlsScreen", "id": screen, "optionsMenu": {"ref": pid}, "controlsMenu": {"ref": controls_menu}})
    # The controls screen sits beside the options, so neither shows the other's transitions.
    return p, pid, controls_panel

KBM_ROWS = [("act_move_up", "Move Up", "Move", "move-wasd-up"), ("act_move_down", "Move Down", "Move", "move-wasd-down"),
            ("act_move_left", "Move Left", "Move", "move-wasd-left"), ("act_move_right", "Move Right", "Move", "move-wasd-right"),
            ("act_fire", "Fire", "Fire", "fire-mouse"), ("act_reload", "Reload", "Reload", "reload-key"),
            ("act_skill", "Skill", "Skill", "skill-key"), ("act_pause", "Pause", "Pause", "pause-key")]
PAD_ROWS = [("act_fire", "Fire", "Fire", "fire-pad"), ("act_reload", "Reload", "Reload", "reload-pad"),
            ("act_skill", "Skill", "Skill", "skill-pad"), ("act_pause", "Pause", "Pause", "pause-pad")]

def controls_screen():
    """The rebinding screen: one row per binding of the scheme in use, Back and Reset.
    Returns (panel, menu id)."""
    save = nid()
    entries_ = []
    groups = []
    for group, rows, scheme in (("Keyboard Rows", KBM_ROWS, "Keyboard&Mouse"), ("Pad Rows", PAD_ROWS, "Gamepad")):
        kids = []
        for i, (key, label, action, binding) in enumerate(rows):
            y = 88 - 22 * i
            lab, _ = fitted_text("Action", label, 11, "#F4F1EA", key=key, align="MiddleRight", pos=(-92, y), size=(150, 20))
            kids.append(lab)
            rebind, display, glyph = nid(), nid(), nid()
            b, oid, bid, tid = entry(label + " Binding", (60, y), size=(110, 20),
                                     onclick=[{"target": {"ref": rebind}, "method": "StartRebinding"}])
            b["children"].append(obj("Glyph", [rect(size=(16, 16)), {"type": "Image", "id": glyph, "preserveAspect": True, "raycastTarget": False}]))
            b["components"] += [
                {"type": "KeybindDisplay", "id": display, "actionRef": f"input/actions.json#PlayerMap/{action}", "bindingId": binding,
                 "bindingTMP": {"ref": tid}, "bindingIcon": {"ref": glyph}, "gamepadIcons": "data/ui/GamepadIcons.json"},
                {"type": "RebindEntry", "id": rebind, "actionRef": f"input/actions.json#PlayerMap/{action}", "bindingId": binding,
                 "controlScheme": scheme, "display": {"ref": display}, "saveLoad": {"ref": save}}]
            kids.append(b)
            entries_.append({"ref": oid})
        gid = nid()
        groups.append((gid, obj(group, [rect(stretch=True)], kids, gid)))
    back, back_oid, _, _ = entry("Back", (-80, -112), size=(140, 22), key="back", label="Back")
    reset, reset_oid, _, _ = entry("Reset", (80, -112), size=(140, 22), key="reset_controls", label="Default Controls",
                                   onclick=[{"target": {"ref": save}, "method": "ResetAll"}])
    heading, _ = text("Title", "Controls", 18, "#F7CF5C", key="controls", pos=(0, 116), size=(300, 26))
    hint, _ = fitted_text("Hint", "Choose a control, then press the new key", 9, "#9B9DBD", key="rebind_hint", pos=(0, -86), size=(400, 14))
    dim = obj("Dim", [rect(stretch=True), {"type": "Image", "color": "#0B0A12B0", "raycastTarget": True}])
    frame = obj("Frame", [rect(size=(470, 290)), frame_image()])
    mid = nid()
    p, _ = panel("Controls Panel", [dim, frame, heading, hint] + [g for _, g in groups] + [back, reset], pid=mid,
                 menu={"type": "UIExtensions.Menu", "entries": [{"ref": back_oid}] + entries_ + [{"ref": reset_oid}]})
    p["components"] += [{"type": "RebindSaveLoad", "id": save, "actions": "input/actions.json"},
                        {"type": "ControlSchemeUISwitcher", "kbmUI": {"ref": groups[0][0]}, "gamepadUI": {"ref": groups[1][0]}}]
    return p, mid

def write_options_template():
    """The same screen for the pause menu, on its own canvas, linked to the run controller."""
    p, pid, controls = options_screen()
    t = {"//": "The options screen reached from the pause menu; written by scripts/make_title_scene.py, the same screen as the title's.",
         "name": "Options Menu", "layer": 5,
         "components": [{"type": "RectTransform"},
                        {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 360], "screenMatchMode": "Expand",
                         "turnReferenceInPortrait": True, "sortingOrder": 61},
                        {"type": "GameControllerLinks", "links": [{"field": "optionsMenu", "target": {"ref": pid}}]}],
         "children": [p, controls]}
    with open(OPTIONS_TEMPLATE, "w") as f:
        json.dump(t, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", OPTIONS_TEMPLATE)

write_options_template()
opt_menu, OPT, controls_menu = options_screen()

# ---- character and gun screens ----
POPUP = nid()
popup_t, _ = text("Text", "Not enough points", 12, "#F4F1EA", key="not_enough_points", stretch=True)
popup = obj("Not Enough Points", [rect(pos=(0, -150), size=(200, 24)), frame_image(), {"type": "TimeToLive", "lifetime": 1.4}], [popup_t], POPUP, active=False)

def slot_row(name, items, slot_ui, menu_type, prefs_key, y, title_key, title):
    entries, entry_refs, unlockables, badges = [], [], [], []
    n = len(items)
    for i, (asset, cost) in enumerate(items):
        pic = nid()
        lock = nid()
        kids = []
        img = obj("Picture", [rect(pos=(0, 6), size=(36, 36)), {"type": "Image", "id": pic, "preserveAspect": True, "raycastTarget": False}])
        kids.append(img)
        lab, lab_id = text("Name", "", 9, "#F4F1EA", pos=(0, -22), size=(76, 12))
        kids.append(lab)
        badge_t, _ = text("Clear", "0", 9, "#F7CF5C", stretch=True)
        badge_id = nid()
        badge = obj("Badge", [rect(anchor=(1, 1), pos=(-2, -2), size=(16, 12), pivot=(1, 1)), frame_image()], [badge_t], badge_id, active=False)
        kids.append(badge)
        badges.append({"ref": badge_id})
        extra = []
        if cost is not None:
            kids.append(obj("Lock", [rect(pos=(0, 6), size=(14, 14)), {"type": "Image", "id": lock, "sprite": "sprites/ui/lock.sprite", "preserveAspect": True, "raycastTarget": False}]))
        b, oid, bid = button(f"{name} {i}", "", extension=True, size=(80, 64), pos=(-45 * (n - 1) + 90 * i, y),
                             sprite="sprites/ui/card.sprite#frame" if False else "sprites/ui/panel.sprite",
                             extra_children=kids,
                             extra_comps=[{"type": slot_ui, "defaultData": asset, "label": {"ref": lab_id}, "picture": {"ref": pic}}])
        # the button's label child is not used by slots
        b["children"] = b["children"][1:]
        if cost is not None:
            cost_t, cost_id = text("Cost", "", 10, "#F7CF5C", stretch=True)
            buy, buy_oid, buy_bid = button("Buy", "", size=(84, 18), pos=(-45 * (n - 1) + 90 * i, y - 44))
            buy["children"] = [cost_t]
            unl = nid()
            b["components"].append({"type": "Unlockable", "id": unl, "unlockCost": cost, "targetSelectable": {"ref": bid},
                                    "targetSprite": {"ref": pic}, "lockSprite": {"ref": lock}, "lockMaterial": "sprites/materials/Locked.json",
                                    "unlockButton": {"ref": buy_bid}, "unlockCostTMP": {"ref": cost_id},
                                    "unlockSFX": "data/sfx/LevelUp.json", "Tangchaung": {"ref": POPUP}})
            buy_btn = [c for c in buy["components"] if c["type"] == "Button"][0]
            buy_btn["onClick"] = [{"target": {"ref": oid}, "method": "UnlockWithPoints"}]
            unlockables.append({"ref": unl})
            entries.append(buy)
        entries.insert(0, b) if False else entries.append(b)
        entry_refs.append({"ref": oid})
    return entries, entry_refs, unlockables, badges

char_entries, char_refs, char_unl, char_badges = slot_row("Character", CHARACTERS, "Title.CharacterSlotUI", "Title.CharacterListMenu", "LastCharacter", 40, "choose_character", "Choose a survivor")
gun_entries, gun_refs, gun_unl, gun_badges = slot_row("Gun", GUNS, "Title.GunSlotUI", "Title.GunListMenu", "LastGun", 40, "choose_gun", "Choose a gun")

def described(menu_id, y=-100):
    dt, dt_id = text("Name", "", 14, "#F7CF5C", pos=(30, y + 22), size=(300, 18))
    db, db_id = text("Body", "", 10, "#CFD3E6", align="UpperLeft", pos=(30, y - 12), size=(300, 48))
    dp = nid()
    pic = obj("Portrait", [rect(pos=(-160, y), size=(48, 48)), {"type": "Image", "id": dp, "color": "#FFFFFF00", "preserveAspect": True, "raycastTarget": False}])
    return obj("Description", [rect(stretch=True), {"type": "Title.LoadoutDescription", "title": {"ref": dt_id}, "body": {"ref": db_id},
                                                     "picture": {"ref": dp}, "source": {"ref": menu_id}}], [dt, db, pic])

CHAR_MENU, GUN_MENU = nid(), nid()
ct, _ = text("Heading", "Choose a survivor", 16, "#F4F1EA", key="choose_character", pos=(0, 120), size=(400, 24))
char_menu, _ = panel("Character Menu", [ct] + char_entries + [described(CHAR_MENU)], pid=CHAR_MENU,
                     menu={"type": "Title.CharacterListMenu", "entries": char_refs, "saveLastSelectionToPlayerPrefs": True, "playerPrefsKey": "LastCharacter"})
gt, _ = text("Heading", "Choose a gun", 16, "#F4F1EA", key="choose_gun", pos=(0, 120), size=(400, 24))
gun_menu, _ = panel("Gun Menu", [gt] + gun_entries + [described(GUN_MENU)], pid=GUN_MENU,
                    menu={"type": "Title.GunListMenu", "entries": gun_refs, "saveLastSelectionToPlayerPrefs": True, "playerPrefsKey": "LastGun"})
CHAR_UNL, GUN_UNL, CHAR_VIC, GUN_VIC = nid(), nid(), nid(), nid()
back, BACK_OID, BACK_BID = button("Back", "Back", "back", size=(80, 20), anchor=(0, 0), pos=(50, 18))
rune_ids(True)
runes_b, _, RUNES_BID = button("Runes", "Runes", "runes", size=(80, 20), anchor=(1, 0), pos=(-50, 18))
ARROW = nid()
arrow = obj("Check Runes", [rect(anchor=(1, 0), pos=(-108, 18), size=(22, 22)),
                            {"type": "Image", "id": ARROW, "sprite": "sprites/ui/arrow.sprite", "preserveAspect": True, "raycastTarget": False},
                            {"type": "ScaleBounce", "scaleTo": [1.25, 1.25, 1], "bouncePerSecond": 1.5}], active=False)
rune_ids(False)
frame_obj = obj("Frame", [rect(pos=(0, 0), size=(560, 300)), frame_image()])
# Panels show every transition inside them, so the two lists sit beside the frame,
# not in it.
select_panel, SELECT = panel("Select Panel", [frame_obj, back, runes_b, arrow, popup])
unlock_holder = {"name": "Unlocks", "components": [
    {"type": "UnlockablesManager", "id": CHAR_UNL, "unlockables": char_unl},
    {"type": "UnlockablesManager", "id": GUN_UNL, "unlockables": gun_unl},
    {"type": "VictoryAchievedUI", "id": CHAR_VIC, "uiObjs": char_badges, "normalTextColor": "#F4F1EA", "maxVictoryTextColor": "#F7CF5C", "maxVictoryPossible": 15},
    {"type": "VictoryAchievedUI", "id": GUN_VIC, "uiObjs": gun_badges, "normalTextColor": "#F4F1EA", "maxVictoryTextColor": "#F7CF5C", "maxVictoryPossible": 15}]}
objects.append(unlock_holder)

# ---- mode and map screens ----
gate_refs = {}
GATE_IDS = id_range(5500)

def add_gate(b, bid, asset):
    """Locks a mode or map entry behind its darkness gate, if it has one."""
    gate = [(field, g) for field, g in GATES.items() if g[0] == asset]
    if not gate:
        return
    field, (_, req, gate_key, gate_text) = gate[0]
    with GATE_IDS:
        lock, unl, gid, img = nid(), nid(), nid(), nid()
        b["children"].append(obj("Lock", [rect(anchor=(0, 0.5), pos=(14, 0), size=(12, 12)),
            {"type": "Image", "id": lock, "sprite": "sprites/ui/lock.sprite", "preserveAspect": True, "raycastTarget": False}]))
        # just under the entry, clear of the description beside the list
        cond, cond_id = text("Condition", gate_text, 7, "#9B9DBD", key=gate_key,
                             anchor=(0.5, 0), pivot=(0.5, 1), pos=(0, -1), size=(170, 9))
        b["children"].append(cond)
        [c for c in b["components"] if c["type"] == "Image"][0]["id"] = img
        b["components"].append({"type": "Unlockable", "id": unl, "unbuyable": True, "targetSelectable": {"ref": bid},
                                "targetSprite": {"ref": img}, "lockSprite": {"ref": lock},
                                "lockMaterial": "sprites/materials/Locked.json"})
        b["components"].append({"type": "Title.UnlockAtDarkness", "id": gid, "unlockable": {"ref": unl},
                                "darknessReq": req, "unlockConTMP": {"ref": cond_id}})
    gate_refs[field] = gid

def darkness_selector():
    """The darkness row of the mode screen, between the list and the start button:
    left and right (or the two arrows) pick the level."""
    sel, lab_id = nid(), None
    lab, lab_id = text("Label", "Darkness 0", 12, "#FFF0A8", stretch=True)
    unlocked, unl_id = text("Unlocked", "", 8, "#9B9DBD", pos=(-120, -24), size=(170, 12))
    desc, desc_id = text("Level Description", "", 9, "#CFD3E6", align="UpperLeft", pos=(95, -66), size=(230, 40))
    dh, _ = text("Darkness Heading", "Darkness: ◀ ▶ to choose", 9, "#9B9DBD", align="MiddleLeft", key="darkness_heading",
                 pos=(95, -38), size=(230, 14))
    selector = obj("Darkness Selector", [rect(pos=(-120, -6), size=(170, 24)),
        {"type": "Image", "color": "#FFFFFF", "raycastTarget": True, "sprite": "sprites/ui/button.sprite#accent", "imageType": "Sliced",
         "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 2},
        {"type": "Title.DifficultyController", "id": sel, "colors": BUTTON_COLORS, "navigation": {"mode": "Vertical"},
         "inputs": "input/actions.json", "labelTMP": {"ref": lab_id}, "descriptionTMP": {"ref": desc_id},
         "unlockTMP": {"ref": unl_id}, "modList": DARKNESS_LEVELS, "darknessLabel": "darkness_label"}], [lab])
    arrows = []
    for label, x, method in [("<", -220, "DecreaseDifficulty"), (">", -20, "IncreaseDifficulty")]:
        a, _, abid = button("Darkness " + method[:8], label, size=(22, 22), pos=(x, -6),
                            onclick=[{"target": {"ref": sel}, "method": method}])
        arrows.append(a)
    return [selector, unlocked, desc, dh] + arrows, sel, arrows

def choice_screen(name, heading, key, choices, menu_id, extra=()):
    entries, refs_, marks = [], [], []
    # Longer lists sit closer together; start and back always follow the last entry.
    step, row_h, top = (30, 24, 60) if len(choices) <= 3 else (22, 20, 72)
    below = top - step * (len(choices) - 1) - step - 6
    for i, (label, asset) in enumerate(choices):
        mark_id = nid()
        mark = obj("Chosen", [rect(anchor=(0, 0.5), pos=(-8, 0), size=(12, 12)),
                              {"type": "Image", "sprite": "sprites/ui/arrow.sprite", "preserveAspect": True, "raycastTarget": False}],
                   oid=mark_id, active=False)
        marks.append({"ref": mark_id})
        b, oid, bid = button(label, label, key="maps" if label == "Maps" else None, extension=True, size=(170, row_h), pos=(-120, top - step * i),
                             extra_comps=[{"type": "Title.MapSlotUI", "defaultData": asset}] if asset else [{"type": "Title.MapSlotUI"}])
        lab = b["children"][0]
        lab_tid = [c for c in lab["components"] if c["type"] == "Text"][0]["id"]
        if asset:
            b["components"][-1]["label"] = {"ref": lab_tid}
            # the map's own name replaces the placeholder
            lab["components"] = [c for c in lab["components"] if c["type"] != "TextLocalizerUI"]
        b["children"].append(mark)
        add_gate(b, bid, asset)
        entries.append(b)
        refs_.append({"ref": oid})
    h, _ = text("Heading", heading, 16, "#F4F1EA", key=key, pos=(0, 100), size=(400, 24))
    # One column for the keys: the list, then start, then back.
    start_y = min(-50, below)
    start, S_OID, S_BID = button("Start", "Start", "start", size=(130, 24), pos=(-120, start_y))
    backb, B_OID, B_BID = button("Back", "Back", "back", size=(130, 24), pos=(-120, start_y - 32))
    d = described(menu_id, y=20)
    for c in d["children"]:
        c["components"][0]["anchoredPosition"][0] += 150
    menu = {"type": "Title.GameModeMenu", "entries": refs_, "chosenMarks": marks, "saveLastSelectionToPlayerPrefs": True, "playerPrefsKey": "Last" + name.replace(" ", "")}
    m, _ = panel(name + " List", entries + [d], pid=menu_id, menu=menu)
    frame = obj("Frame", [rect(size=(480, 270)), frame_image()])
    p, pid = panel(name, [frame, h, m] + list(extra) + [start, backb])
    return p, pid, menu_id, S_BID, B_BID

MODE_MENU, MAP_MENU = nid(), nid()
with id_range(5000):
    darkness_widgets, DARKNESS, darkness_arrows = darkness_selector()
mode_panel, MODE, _, MODE_START, MODE_BACK = choice_screen("Mode Select", "Choose a night", "choose_mode",
    MODES, MODE_MENU, extra=darkness_widgets)
# The arrows are for the pointer; after a click the keys lead from them back into the
# column.
for a in darkness_arrows:
    [c for c in a["components"] if c["type"] == "Button"][0]["navigation"] = {
        "mode": "Explicit", "selectOnUp": {"ref": DARKNESS}, "selectOnLeft": {"ref": DARKNESS},
        "selectOnRight": {"ref": DARKNESS}, "selectOnDown": {"ref": MODE_START}}
# the first mode leads to the map list
map_panel, MAP, _, MAP_START, MAP_BACK = choice_screen("Map Select", "Choose a map", "choose_map",
    [("", a) for a in MAPS], MAP_MENU)

# ---- rune trees ----
def rune_slot(key, pos, desc_id):
    """One rune of a tree: its stone, level, chosen mark and the bar the hold fills."""
    oid, bid, unl, icon_id, lvl_id, tog_id, mark_id, slider_id, fill_id, runeicon_id, ring_id = (nid() for _ in range(11))
    # The glow around the rune the keys or the pad are on.
    ring = obj("Focus Ring", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [6, 6]},
                              {"type": "Image", "id": ring_id, "color": "#FFFFFF", "raycastTarget": False, "sprite": "sprites/ui/card.sprite#glow",
                               "imageType": "Sliced", "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 1}])
    icon = obj("Icon", [rect(pos=(0, 4), size=(24, 24)), {"type": "Image", "id": icon_id, "preserveAspect": True, "raycastTarget": False}])
    lvl, lvl_tid = text("Level", "0/5", 7, "#F4F1EA", pos=(0, -13), size=(34, 9))
    mark = obj("Chosen", [rect(stretch=True), {"type": "Image", "id": mark_id, "sprite": "sprites/ui/panel.sprite", "imageType": "Sliced",
                                                "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 2,
                                                "color": "#F7CF5C", "raycastTarget": False}])
    # The choice lives on a toggle the slot flips: never focused or clicked itself.
    check = obj("Choice", [rect(stretch=True), {"type": "Toggle", "id": tog_id, "interactable": False, "transition": "None",
                                                "navigation": {"mode": "None"}, "graphic": {"ref": mark_id}, "isOn": False}], [mark])
    fill = obj("Fill", [{"type": "RectTransform", "id": fill_id, "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                        {"type": "Image", "color": "#FFF0A8", "raycastTarget": False}])
    bar = obj("Hold", [rect(anchor=(0.5, 1), pos=(0, -2), size=(30, 3), pivot=(0.5, 1)), {"type": "Image", "color": "#1B1A2BD0", "raycastTarget": False},
                       {"type": "Slider", "id": slider_id, "fillRect": {"ref": fill_id}, "interactable": False, "transition": "None",
                        "navigation": {"mode": "None"}, "minValue": 0, "maxValue": 1, "value": 0}], [fill])
    comps = [rect(pos=pos, size=(38, 38)), {"type": "Image", "color": "#FFFFFF", "raycastTarget": True, "sprite": "sprites/ui/panel.sprite",
                                            "imageType": "Sliced", "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 2},
             {"type": "Button", "id": bid, "colors": BUTTON_COLORS},
             {"type": "Title.RuneIcon", "id": runeicon_id, "defaultData": make_runes.data_path(key), "icon": {"ref": icon_id}, "levelText": {"ref": lvl_tid}},
             {"type": "Title.RuneUnlocker", "id": unl, "rune": {"ref": runeicon_id}, "inputs": "input/actions.json", "toggle": {"ref": tog_id},
              "button": {"ref": bid}, "levelupSlider": {"ref": slider_id}, "maxLevel": 5, "holdToUnlockTime": 0.6},
             {"type": "Title.RuneDescriptionSetOnSelect", "runeIcon": {"ref": runeicon_id}, "runeDescription": {"ref": desc_id}},
             {"type": "SelectorImage", "img": {"ref": ring_id}}]
    return obj(key, comps, [check, ring, icon, lvl, bar], oid), unl


def rune_tree(name, title_key, title, rows, x, desc_id):
    """A column of rows; each row's requirement stands at its left."""
    kids, row_refs, slots = [], [], []
    h, _ = text("Heading", title, 13, "#F7CF5C", key=title_key, pos=(0, 92), size=(200, 16))
    kids.append(h)
    for r, keys in enumerate(rows):
        y = 58 - 44 * r
        req = make_runes.ROWS[r][0]
        row_id = nid()
        row_kids, unls = [], []
        for i, key in enumerate(keys):
            slot, unl = rune_slot(key, (-44 * (len(keys) - 1) / 2 + 44 * i + 14, 0), desc_id)
            row_kids.append(slot)
            unls.append({"ref": unl})
        req_t, _ = text("Requirement", str(req), 9, "#9B9DBD", pos=(-88, 0), size=(20, 12))
        row_kids.insert(0, req_t)
        group = nid()
        for k in row_kids[1:]:
            chk = k["children"][0]["components"][1]
            chk["group"] = {"ref": group}
        kids.append(obj(f"Row {r + 1}", [rect(pos=(0, y), size=(200, 40)), {"type": "ToggleGroup", "id": group, "allowSwitchOff": True},
                                         {"type": "Title.RuneRowUI", "id": row_id, "levelRequirement": req, "runes": unls}], row_kids))
        row_refs.append({"ref": row_id})
        slots += unls
    tree_id = nid()
    return obj(name, [rect(pos=(x, 22), size=(240, 200)), {"type": "Title.RuneTreeUI", "id": tree_id, "rows": row_refs}], kids), tree_id, slots


def rune_screen():
    desc_id = nid()
    d_icon, d_title, d_cost, d_body = nid(), None, None, None
    icon = obj("Icon", [rect(pos=(-250, 0), size=(32, 32)), {"type": "Image", "id": d_icon, "color": "#FFFFFF00", "preserveAspect": True, "raycastTarget": False}])
    title_t, d_title = text("Name", "", 12, "#F7CF5C", align="MiddleLeft", pos=(-70, 12), size=(320, 16))
    cost_t, d_cost = text("Cost", "", 10, "#F7CF5C", align="MiddleRight", pos=(190, 12), size=(80, 14))
    per_t, _ = text("Per Level", "per level", 8, "#9B9DBD", align="MiddleRight", key="rune_cost_per_level", pos=(190, 0), size=(80, 12))
    body_t, d_body = text("Body", "", 9, "#CFD3E6", align="UpperLeft", pos=(-30, -10), size=(400, 28))
    desc = obj("Description", [rect(pos=(0, -118), size=(560, 44)), frame_image(),
                               {"type": "Title.RuneDescription", "id": desc_id, "icon": {"ref": d_icon}, "cost": {"ref": d_cost},
                                "title": {"ref": d_title}, "body": {"ref": d_body}}], [icon, title_t, cost_t, per_t, body_t])
    sword, SWORD, sword_slots = rune_tree("Sword Tree", "rune_tree_sword", "Sword", make_runes.SWORD_TREE, -150, desc_id)
    shield, SHIELD, shield_slots = rune_tree("Shield Tree", "rune_tree_shield", "Shield", make_runes.SHIELD_TREE, 150, desc_id)
    heading, _ = text("Heading", "Runes", 16, "#F4F1EA", key="runes", pos=(0, 150), size=(300, 22))
    hint, _ = text("Hint", "Hold to buy a level, press to choose", 9, "#9B9DBD", key="rune_hold_to_buy", pos=(0, 132), size=(400, 12))
    confirm, _, CONFIRM = button("Confirm", "Confirm", "confirm", size=(110, 22), anchor=(0.5, 0.5), pos=(220, 150))
    frame = obj("Frame", [rect(size=(600, 350)), frame_image()])
    p, pid = panel("Rune Menu", [frame, heading, hint, sword, shield, desc, confirm])
    return p, pid, CONFIRM, SWORD, SHIELD, sword_slots + shield_slots

rune_ids(True)
rune_panel, RUNE_PANEL, RUNE_CONFIRM, SWORD_TREE, SHIELD_TREE, RUNE_SLOTS = rune_screen()
RUNE_UNL = nid()
rune_ids(False)
unlock_holder["components"].append({"type": "TieredUnlockManager", "id": RUNE_UNL, "unlockables": RUNE_SLOTS})

def tint_chosen_runes(root):
    """The level of the rune chosen in its row reads in lantern gold."""
    comps = {c["type"]: c for c in root.get("components", [])}
    if "Title.RuneUnlocker" in comps and "Title.RuneIcon" in comps:
        root["components"].append({"type": "ColorTintOnToggle", "toggle": comps["Title.RuneUnlocker"]["toggle"],
                                   "targetGraphic": comps["Title.RuneIcon"]["levelText"], "toggleOnColor": "#F7CF5C"})
    for child in root.get("children", []):
        tint_chosen_runes(child)

tint_chosen_runes(rune_panel)

def double_click_starts(root, start_bid):
    """A double click on a mode or map entry chooses it and presses Start (a locked
    entry takes no clicks, so it starts nothing)."""
    comps = [c["type"] for c in root.get("components", [])]
    if "Title.MapSlotUI" in comps:
        root["components"].append({"type": "DoubleClickDetector",
                                   "onDoubleClick": [{"target": {"ref": start_bid}, "method": "Press"}]})
    for child in root.get("children", []):
        double_click_starts(child, start_bid)

double_click_starts(mode_panel, MODE_START)
double_click_starts(map_panel, MAP_START)

COVER = nid()
cover = obj("Screen Cover", [rect(stretch=True), {"type": "Image", "id": COVER, "color": "#0B0A12", "raycastTarget": True}])

canvas_children = [logo, leaves, credits, main, lang_menu, opt_menu, controls_menu, select_panel, char_menu, gun_menu, mode_panel, map_panel, rune_panel, pts_t, cover]
objects.append(obj("Title Canvas", [{"type": "RectTransform"},
    {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 360], "matchWidthOrHeight": 0.5, "sortingOrder": 10}],
    canvas_children))

objects.append({"name": "Title", "components": [{"type": "Title.TitleScreenController",
    "input": "input/actions.json",
    "leavesPanel": {"ref": LEAVES}, "logoPanel": {"ref": LOGO}, "vidovudavPanel": {"ref": CREDITS},
    "selectPanel": {"ref": SELECT}, "modeSelectPanel": {"ref": MODE}, "mapSelectPanel": {"ref": MAP},
    "mainMenu": {"ref": MAIN}, "languageMenu": {"ref": LANG}, "optionsMenu": {"ref": OPT},
    "characterMenu": {"ref": CHAR_MENU}, "gunMenu": {"ref": GUN_MENU},
    "eyes": {"ref": EYES}, "screenCover": {"ref": COVER},
    "modeSelectMenu": {"ref": MODE_MENU}, "mapSelectMenu": {"ref": MAP_MENU},
    "titleScreenMusic": "audio/music/title.music.json",
    "characterUnlocker": {"ref": CHAR_UNL}, "gunUnlocker": {"ref": GUN_UNL},
    "runeMenuPanel": {"ref": RUNE_PANEL}, "runeConfirmButton": {"ref": RUNE_CONFIRM}, "runesButton": {"ref": RUNES_BID},
    "checkRunesPromptArrow": {"ref": ARROW}, "runeUnlocker": {"ref": RUNE_UNL},
    "swordRuneTree": {"ref": SWORD_TREE}, "shieldRuneTree": {"ref": SHIELD_TREE},
    "characterVictories": {"ref": CHAR_VIC}, "gunVictories": {"ref": GUN_VIC},
    "loadoutBackButton": {"ref": BACK_BID},
    "modeSelectStartButton": {"ref": MODE_START}, "modeSelectBackButton": {"ref": MODE_BACK},
    "mapSelectStartButton": {"ref": MAP_START}, "mapSelectBackButton": {"ref": MAP_BACK},
    "difficultyController": {"ref": DARKNESS},
    **{field: {"ref": gid} for field, gid in gate_refs.items()}}]})

scene = {"//": "The title: ember eyes over the trees, the main menu, then the character, gun, mode and map screens into the battle. Written by scripts/make_title_scene.py.",
         "objects": objects}
with open(OUT, "w") as f:
    json.dump(scene, f, indent=1, ensure_ascii=False)
    f.write("\n")
print("wrote", OUT)
