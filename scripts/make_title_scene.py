#!/usr/bin/env python3
# Writes content/scenes/TitleScreen.json: the title art and main menu, the character
# and gun screens with their unlock slots and badges, the mode and map screens.
# Costs, names and layout are set here; run it again after changing them.
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "scenes", "TitleScreen.json")

# A good night earns two to three thousand points: the first purchase comes after a
# run or two, the last after many.
CHARACTERS = [  # (asset, unlock cost or None when always open)
    ("data/characters/Wanderer.json", None),
    ("data/characters/Warden.json", 2500),
    ("data/characters/Emberwitch.json", 5000),
    ("data/characters/Scout.json", 8000),
]
GUNS = [
    ("data/guns/Pistol.json", None),
    ("data/guns/Revolver.json", 2000),
    ("data/guns/Scattergun.json", 4500),
]
MODES = [("Maps", None), ("Endless", "data/maps/NightMapEndless.json")]
# The map screen, in this order. The temple and the pumpkin patch are the maps the
# darkness gates lock (templeUnlocker / pumpkinPatchUnlocker on the controller): their
# slots are where those gates attach.
MAPS = ["data/maps/NightMap.json", "data/maps/ForestMap.json", "data/maps/R5V_Temple.json",
        "data/maps/R5V_PumpkinPatch.json", "data/maps/DuskMap.json"]

_next = [1000]
def nid():
    _next[0] += 1
    return _next[0]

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

# ---- language menu ----
langs = [("English", "SetEN"), ("日本語", "SetJP"), ("简体中文", "SetCH"), ("Português", "SetBR"), ("Français", "SetFR"), ("Deutsch", "SetGR")]
LANG_SETTER = nid()
lang_entries, lang_refs = [], []
for i, (label, method) in enumerate(langs):
    b, oid, bid = button(label, label, extension=True, pos=(0, 75 - 27 * i), size=(150, 22),
                         onclick=[{"target": {"ref": LANG_SETTER}, "method": method}])
    lang_entries.append(b)
    lang_refs.append({"ref": oid})
lang_holder = {"name": "Language Setter", "id": LANG_SETTER, "components": [{"type": "LanguageSetter"}]}
objects.append(lang_holder)
lang_menu, LANG = panel("Language Menu", lang_entries, menu={"type": "UIExtensions.Menu", "entries": lang_refs})

# ---- options (a short screen until the title has the full options) ----
ob, OB, _ = button("Back", "Back", "back", extension=True, pos=(0, -40))
on_t, _ = text("Note", "Sound, controls and screen settings are in the pause menu of a run.", 11, "#CFD3E6", pos=(0, 10), size=(360, 40))
opt_menu, OPT = panel("Options Menu", [on_t, ob], menu={"type": "UIExtensions.Menu", "entries": [{"ref": OB}]})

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
frame_obj = obj("Frame", [rect(pos=(0, 0), size=(560, 300)), frame_image()])
# Panels show every transition inside them, so the two lists sit beside the frame,
# not in it.
select_panel, SELECT = panel("Select Panel", [frame_obj, back, popup])
unlock_holder = {"name": "Unlocks", "components": [
    {"type": "UnlockablesManager", "id": CHAR_UNL, "unlockables": char_unl},
    {"type": "UnlockablesManager", "id": GUN_UNL, "unlockables": gun_unl},
    {"type": "VictoryAchievedUI", "id": CHAR_VIC, "uiObjs": char_badges, "normalTextColor": "#F4F1EA", "maxVictoryTextColor": "#F7CF5C", "maxVictoryPossible": 15},
    {"type": "VictoryAchievedUI", "id": GUN_VIC, "uiObjs": gun_badges, "normalTextColor": "#F4F1EA", "maxVictoryTextColor": "#F7CF5C", "maxVictoryPossible": 15}]}
objects.append(unlock_holder)

# ---- mode and map screens ----
def choice_screen(name, heading, key, choices, menu_id):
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
    p, pid = panel(name, [frame, h, m, start, backb])
    return p, pid, menu_id, S_BID, B_BID

MODE_MENU, MAP_MENU = nid(), nid()
mode_panel, MODE, _, MODE_START, MODE_BACK = choice_screen("Mode Select", "Choose a night", "choose_mode",
    MODES, MODE_MENU)
# the first mode leads to the map list
map_panel, MAP, _, MAP_START, MAP_BACK = choice_screen("Map Select", "Choose a map", "choose_map",
    [("", a) for a in MAPS], MAP_MENU)

COVER = nid()
cover = obj("Screen Cover", [rect(stretch=True), {"type": "Image", "id": COVER, "color": "#0B0A12", "raycastTarget": True}])

canvas_children = [logo, leaves, credits, main, lang_menu, opt_menu, select_panel, char_menu, gun_menu, mode_panel, map_panel, pts_t, cover]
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
    "characterVictories": {"ref": CHAR_VIC}, "gunVictories": {"ref": GUN_VIC},
    "loadoutBackButton": {"ref": BACK_BID},
    "modeSelectStartButton": {"ref": MODE_START}, "modeSelectBackButton": {"ref": MODE_BACK},
    "mapSelectStartButton": {"ref": MAP_START}, "mapSelectBackButton": {"ref": MAP_BACK}}]})

scene = {"//": "The title: ember eyes over the trees, the main menu, then the character, gun, mode and map screens into the battle. Written by scripts/make_title_scene.py.",
         "objects": objects}
with open(OUT, "w") as f:
    json.dump(scene, f, indent=1, ensure_ascii=False)
    f.write("\n")
print("wrote", OUT)
