#!/usr/bin/env python3
# Writes the maps' ground art (content/sprites/maps/*.sprite) and their scenery
# templates (content/templates/maps/*Scenery.json): four ground tiles kept around the
# player, each with its own scatter of decoration, the map's light and, on the forest,
# the sleeping trees of its finale. Run it again after changing a map's look here.
import json, os, random

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
ART = os.path.join(CONTENT, "sprites", "maps")
OUT = os.path.join(CONTENT, "templates", "maps")

# --- ground tiles: 64 px (four units) square, seamless (features wrap round) -------

def ground(seed, base, grain, features):
    """grain: [(key, chance)] sprinkled per pixel; features: functions drawing on the
    grid with wrap-around."""
    rnd = random.Random(seed)
    g = [[base] * 64 for _ in range(64)]
    for y in range(64):
        for x in range(64):
            r = rnd.random()
            acc = 0.0
            for key, chance in grain:
                acc += chance
                if r < acc:
                    g[y][x] = key
                    break
    for f in features:
        f(g, rnd)
    return ["".join(row) for row in g]

def put(g, x, y, key):
    g[y % 64][x % 64] = key

def flagstones(g, rnd):
    # Worn temple flagstones: 16 px slabs in offset rows, dark joints, a few cracks.
    for y in range(64):
        for x in range(64):
            row = y // 16
            off = 8 if row % 2 else 0
            if y % 16 == 0 or (x + off) % 16 == 0:
                g[y][x] = "2"
    for _ in range(10):
        x, y = rnd.randrange(64), rnd.randrange(64)
        for _ in range(rnd.randrange(3, 7)):
            put(g, x, y, "1")
            x += rnd.choice((-1, 0, 1))
            y += 1

def moss_in_joints(g, rnd):
    for y in range(64):
        for x in range(64):
            if g[y][x] == "2" and rnd.random() < 0.18:
                g[y][x] = "g"

def furrows(g, rnd):
    # Tilled rows of the pumpkin patch: a dark furrow every eight pixels, uneven.
    for y0 in range(0, 64, 8):
        for x in range(64):
            y = y0 + (1 if rnd.random() < 0.2 else 0)
            put(g, x, y, "r")
            if rnd.random() < 0.5:
                put(g, x, y + 1, "p")

def straw(g, rnd):
    for _ in range(40):
        x, y = rnd.randrange(64), rnd.randrange(64)
        put(g, x, y, "S")
        put(g, x + 1, y, "y" if rnd.random() < 0.3 else "S")

def leaf_litter(g, rnd):
    for _ in range(70):
        x, y = rnd.randrange(64), rnd.randrange(64)
        k = rnd.choice("GGsSo")
        put(g, x, y, k)
        if rnd.random() < 0.5:
            put(g, x + 1, y, k)

def roots(g, rnd):
    for _ in range(6):
        x, y = rnd.randrange(64), rnd.randrange(64)
        for _ in range(rnd.randrange(6, 14)):
            put(g, x, y, "s")
            x += 1
            y += rnd.choice((-1, 0, 0, 1))

GROUNDS = {
    "forest_ground": ("Forest floor: deep moss under leaf litter and roots, darker than the open night.",
                      ground(11, "n", [("g", 0.22), ("h", 0.04), ("1", 0.03)], [leaf_litter, roots])),
    "temple_ground": ("Temple court: worn slate flagstones in offset rows, cracked, moss in the joints.",
                      ground(23, "3", [("4", 0.10), ("2", 0.05)], [flagstones, moss_in_joints])),
    "pumpkin_ground": ("Pumpkin patch: tilled soil in uneven furrows with straw about.",
                       ground(37, "s", [("r", 0.10), ("S", 0.05)], [furrows, straw])),
}

# --- decoration frames, 16 x 16, pivot at the foot ---------------------------------

DECOR = {
    "temple_decor": ("Temple ruins over the flagstones.", ["pillar", "stub", "rubble", "brazier", "glyph", "urn"], [
        # pillar            stub               rubble             brazier            glyph              urn
        "......0000...... ................ ................ ................ ................ ................",
        ".....066660..... ................ ................ ......0..0...... ................ ................",
        ".....055550..... ................ ................ .....0y00O0..... ................ ................",
        "......0550...... ................ ................ .....0YyyO0..... ................ ................",
        "......0540...... ................ ................ ....0oyYYyo0.... ................ ................",
        "......0540...... ................ ................ ....0OyYwyO0.... ................ ......0000......",
        "......0540...... ................ ................ .....0oyyo0..... ................ .....0SSSS0.....",
        "......0540...... ......0000...... ................ ....00000000.... ......0000...... ......0SS0......",
        "......0540...... .....05540...... ................ ....05555550.... .....0cccc0..... .....0SsSS0.....",
        "......0540...... .....05440...... ................ .....054450..... ....0c0CC0c0.... ....0SsSSSS0....",
        "......0540...... ....005440...... ......000....... ......0550...... ....0cC00Cc0.... ....0SsSSSS0....",
        "......0540...... ....0554430..... .....05540..00.. ......0440...... ....0c0CC0c0.... ....0ssSSSs0....",
        "......0540...... ....05444300.... ..00.0544300440. .....054430..... .....0cccc0..... .....0ssss0.....",
        ".....055430..... ...0554443330... .0540.033300330. ....05444430.... ......0000...... .....0ssss0.....",
        "....05544430.... ...0000000000... .0330..0000.000. ....00000000.... ................ ......0000......",
        "................ ................ ................ ................ ................ ................",
    ]),
    "pumpkin_decor": ("The pumpkin patch's crop and clutter.", ["pumpkin", "small", "lantern", "vine", "hay", "crow"], [
        # pumpkin           small              lantern (carved)   vine               hay bale           crow
        "................ ................ ................ ................ ................ ................",
        "................ ................ ................ ................ ................ ................",
        "................ ................ ................ ................ ................ ................",
        "................ ................ ................ ................ ................ ................",
        ".......0G0...... ................ .......0G0...... ................ ................ ................",
        "......0G0....... ................ ......0G0....... ................ ................ ........00......",
        "...000000000.... ................ ...000000000.... ................ ..0000000000.... .......0110.....",
        "..0oOOoOOOoO0... ................ ..0oOOoOOOoO0... ................ .0SySSySSySS0... ......01110R....",
        ".0oOOoOOOoOOO0.. .......0G0...... .0oOy0oOOy0OO0.. ................ .0yySSySSyyS0... .....011110R....",
        ".0oOOoOYOoOOO0.. ....0000000..... .0oOyyoOyyoOO0.. ..G....l..G..... .0SSSyySSSyS0... ....0111110.....",
        ".0oOOoOOOoOOO0.. ...0oOoOOoO0.... .0oOOoOOOoOOO0.. .lGl..lGl.lGl... .0sssssssssS0... ....011110......",
        ".0oOOoOOOoOOO0.. ...0oOoOYoO0.... .0oOyyyyyyOOO0.. GGlGGGGlGGGlGG.. .0SySSySSySS0... .....0110.......",
        "..0ooOoooOooO0.. ...0ooOooOo0.... ..0ooyoyoyooO0.. .G..lG..G..lG... .0yySSySSyyS0... ......00........",
        "...000000000.... ....0000000..... ...000000000.... ................ ..0000000000.... ................",
        "................ ................ ................ ................ ................ ................",
        "................ ................ ................ ................ ................ ................",
    ]),
    "forest_decor": ("The deep wood's undergrowth.", ["fern", "ring", "stump", "bracket"], [
        # fern              mushroom ring      stump              bracket fungus
        "................ ................ ................ ................",
        "................ ................ ................ ................",
        "................ ................ ................ ................",
        "................ ................ ................ ................",
        "................ ................ ................ ................",
        ".......G........ ................ ................ ................",
        "..G...GlG...G... ................ ................ .....0000.......",
        "..lG.GlLlG.Gl... ................ ................ ....0sSSs0......",
        "...lGGlLlGGl.... ................ ....00000000.... ....0s00000.....",
        "..G.GGlLlGG.G... ..0.....0....... ...0SsSsSsSS0... ....0s0YyY00....",
        "...lGGGlGGGl.... .0m0...0m0.0.... ...0sSSSSSSs0... ....0s000000....",
        "....GGGlGGG..... .070..0m0.0m0... ...0sSsssSSs0... ....0s0YyY00....",
        ".....GGlGG...... ..0...070.070... ...0ssSssSss0... ....0s00000.....",
        "......GlG....... ......0....0.... ..0sssssssss00.. ....0ssss0......",
        "................ ................ ..000000000000.. .....0000.......",
        "................ ................ ................ ................",
    ]),
}

def write_sprite(name, comment, frames, rows, size=(16, 16), pivot=(8, 1)):
    os.makedirs(ART, exist_ok=True)
    with open(os.path.join(ART, name + ".sprite"), "w") as f:
        f.write("# " + comment + "\n# Written by scripts/make_map_scenery.py.\n")
        f.write("size %d %d\n" % size)
        if pivot:
            f.write("pivot %d %d\n" % pivot)
        f.write("names " + " ".join(frames) + "\n")
        f.write("grid\n")
        for r in rows:
            f.write(r + "\n")

for name, (comment, rows) in GROUNDS.items():
    write_sprite(name, comment + " Tiles seamlessly.", ["base"], rows, size=(64, 64), pivot=None)
for name, (comment, frames, rows) in DECOR.items():
    write_sprite(name, comment, frames, rows)


# --- unlock panels: shown paused over the fight, left with Confirm ------------------

def unlock_panel(name, title_key, title, body_key, body, panel_id, button_id, sorting=62, links=None):
    rt = lambda anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), stretch=False: (
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
        if stretch else
        {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5], "anchoredPosition": list(pos), "sizeDelta": list(size)})
    def text(n, t, key, size, color, pos, box):
        return {"name": n, "layer": 5, "components": [rt(pos=pos, size=box),
                {"type": "Text", "text": t, "fontSize": size, "alignment": "MiddleCenter", "color": color, "raycastTarget": False},
                {"type": "TextLocalizerUI", "localizedString": key}]}
    button = {"name": "Confirm", "layer": 5, "id": button_id, "components": [
        rt(pos=(0, -34), size=(150, 26)),
        {"type": "Image", "color": "#FFFFFF", "raycastTarget": True, "sprite": "sprites/ui/button.sprite#accent", "imageType": "Sliced",
         "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 2},
        {"type": "Button", "colors": {"normalColor": "#CFCBE0", "highlightedColor": "#F4F1EA", "pressedColor": "#A9A3C4", "selectedColor": "#FFF0C0",
                                      "disabledColor": "#6B6A9480", "colorMultiplier": 1, "fadeDuration": 0.08},
         "onClick": [{"target": {"ref": button_id + 1}, "method": "Play"}]},
        {"type": "PlaySoundEffect", "id": button_id + 1, "soundFX": "data/sfx/MenuConfirm.json"},
        {"type": "SelectorImage", "img": {"ref": button_id + 2}},
        {"type": "ButtonExtension", "id": button_id + 3}],
        "children": [
            {"name": "Selected Ring", "layer": 5, "components": [rt(stretch=True) | {"sizeDelta": [6, 6]},
                {"type": "Image", "id": button_id + 2, "color": "#FFFFFF", "raycastTarget": False, "sprite": "sprites/ui/card.sprite#glow",
                 "imageType": "Sliced", "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 1}]},
            text("Label", "Confirm", "confirm", 12, "#FFF0A8", (0, 0), (150, 26))]}
    panel = {"name": name + " Panel", "layer": 5, "id": panel_id, "active": False, "components": [
        rt(stretch=True), {"type": "UIExtensions.Menu", "entries": [{"ref": button_id + 3}], "showWhenEnabled": True}],
        "children": [
            {"name": "Dim", "layer": 5, "components": [rt(stretch=True), {"type": "Image", "color": "#0B0A12B0", "raycastTarget": True}]},
            {"name": "Frame", "layer": 5, "components": [rt(size=(300, 120)),
                {"type": "Image", "color": "#FFFFFF", "raycastTarget": True, "sprite": "sprites/ui/panel.sprite", "imageType": "Sliced",
                 "border": {"left": 4, "right": 4, "top": 4, "bottom": 4}, "pixelsPerUnitMultiplier": 2}],
             "children": [text("Title", title, title_key, 18, "#F7CF5C", (0, 34), (280, 26)),
                          text("Body", body, body_key, 11, "#F4F1EA", (0, 4), (280, 34)),
                          button]}]}
    comps = [{"type": "RectTransform"},
             {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 360], "screenMatchMode": "Expand",
              "turnReferenceInPortrait": True, "sortingOrder": sorting}]
    if links:
        comps.append({"type": "GameControllerLinks", "links": [{"field": f, "target": {"ref": r}} for f, r in links]})
    return {"name": name, "layer": 5, "components": comps, "children": [panel]}

def write_panel(file, comment, obj):
    obj = dict({"//": comment}, **obj)
    with open(os.path.join(CONTENT, "templates", "ui", file + ".json"), "w") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")

write_panel("HasturUnlocked", "Shown when the sunken temple is survived the first time: the one who waited below joins the survivors.",
            unlock_panel("Hastur Unlocked", "unlock_hastur_title", "A survivor joins", "unlock_hastur_body",
                         "The one who waited below the temple walks with you now.", 100, 110,
                         links=[("hasturUnlockedPanel", 100), ("hasturUnlockedConfirmButton", 110)]))
write_panel("RavenUnlocked", "Shown when the pumpkin patch is survived the first time: a new survivor comes out of the crows.",
            unlock_panel("Raven Unlocked", "unlock_raven_title", "A survivor joins", "unlock_raven_body",
                         "Out of the crows of the pumpkin patch, a new survivor steps.", 100, 110,
                         links=[("ravenUnlockedPanel", 100), ("ravenUnlockedConfirmButton", 110)]))

# --- scenery templates --------------------------------------------------------------

def sprite(name, spr, pos, layer="Ground", scale=None, color=None):
    o = {"name": name, "position": [round(pos[0], 1), round(pos[1], 1)],
         "components": [{"type": "SpriteRenderer", "sprite": spr, "sortingLayerName": layer}]}
    if color:
        o["components"][0]["color"] = color
    if scale:
        o["scale"] = [scale, scale, 1]
    return o

def scatter(rnd, n, margin=15.5):
    return [(rnd.uniform(-margin, margin), rnd.uniform(-margin, margin)) for _ in range(n)]

def tiles(seed, ground_sprite, ground_color, decor, big, big_layer="Default", extra=None):
    """decor: [(name, sprite, count)] on the ground layer; big: [(name, sprite, count,
    scale range)] standing objects. extra(tile_index, rnd) returns more children."""
    rnd = random.Random(seed)
    out = []
    for i, (label, pos) in enumerate([("A", (0, 0)), ("B", (-32, 0)), ("C", (0, 32)), ("D", (-32, 32))]):
        kids = []
        for name, spr, count in decor:
            for p in scatter(rnd, count):
                kids.append(sprite(name, spr, p))
        for name, spr, count, (lo, hi) in big:
            for p in scatter(rnd, count, 14.5):
                kids.append(sprite(name, spr, p, layer=big_layer, scale=round(rnd.uniform(lo, hi), 2)))
        if extra:
            kids += extra(i, rnd)
        g = {"type": "SpriteRenderer", "sprite": ground_sprite, "drawMode": "Tiled", "size": [32, 32],
             "sortingLayerName": "Background"}
        if ground_color:
            g["color"] = ground_color
        out.append({"name": "Tile " + label, "id": 70 + i, "position": list(pos), "components": [g], "children": kids})
    return out

def scenery(name, comment, light, tile_list, root_components=None, file=None, extra_children=()):
    root = {"//": comment, "name": name,
            "components": (root_components or []),
            "children": [
                {"name": "Light", "components": [dict({"type": "LightMask"}, **light)]},
                {"name": "Ground", "components": [{"type": "WorldScroller", "tileSize": 32,
                                                    "tiles": [{"ref": 70 + i} for i in range(4)]}],
                 "children": tile_list}] + list(extra_children)}
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, (file or name.replace(" ", "")) + ".json"), "w") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")

NIGHT_DECOR = [("Tuft", "sprites/decor.sprite#tuft", 12), ("Flowers", "sprites/decor.sprite#flowers", 6),
               ("Glowcaps", "sprites/decor.sprite#glowcaps", 3), ("Stones", "sprites/decor.sprite#stones", 4),
               ("Log", "sprites/decor.sprite#log", 3)]
NIGHT_TREES = [("Tree", "sprites/tree.sprite#pine", 2, (1.4, 1.9)), ("Tree", "sprites/tree.sprite#broadleaf", 1, (1.4, 1.9)),
               ("Tree", "sprites/tree.sprite#dead", 1, (1.4, 1.9))]

scenery("Night Scenery", "The open night: grass, flowers, stones and a few trees under a deep blue dark.",
        {"ambientColor": "#0e1028", "darkness": 0.9},
        tiles(5, "sprites/ground.sprite", None, NIGHT_DECOR, NIGHT_TREES))

scenery("Endless Scenery", "The endless night: the night's meadow with no dawn coming, the grass greyed and the dark gone deep red.",
        {"ambientColor": "#1c060c", "darkness": 0.94},
        tiles(4, "sprites/ground.sprite#grass1", "#b8b0c8", NIGHT_DECOR, NIGHT_TREES))

scenery("Dusk Scenery", "The short dusk: the night's meadow in the last violet light, less dark.",
        {"ambientColor": "#2a1830", "darkness": 0.72},
        tiles(6, "sprites/ground.sprite#grass2", "#e8d8e8", NIGHT_DECOR, NIGHT_TREES))

# The forest: dense old trees; on every tile a few of them sleep with health of their own.
# Shooting one wakes them all as walking trees, and the last second brings the finale.
def sleeping_trees(i, rnd):
    kids = []
    for k, p in enumerate(scatter(rnd, 2, 12)):
        kids.append({"name": "Old Tree", "tag": "Passive", "layer": "Enemy", "position": [round(p[0], 1), round(p[1], 1)],
                     "components": [
                         {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                         {"type": "CircleCollider2D", "radius": 0.7, "offset": [0, 0.8]},
                         {"type": "Health", "maxHP": 120, "onDeath": [{"target": {"ref": 9000 + i * 10 + k}, "method": "SetActive", "arg": False}]}],
                     "id": 9000 + i * 10 + k,
                     "children": [sprite("Crown", "sprites/tree.sprite#broadleaf", (0, 0), layer="Default", scale=2.3, color="#c8b8d8")]})
    return kids

scenery("Forest Scenery",
        "The deep wood: moss and leaf litter under crowding trees, a green-black dark. The old trees on each tile sleep; "
        "felling one wakes the rest as walking trees, and in the night's last second the wood's warden comes for the player.",
        {"ambientColor": "#06140c", "darkness": 0.93},
        tiles(7, "sprites/maps/forest_ground.sprite", None,
              [("Fern", "sprites/maps/forest_decor.sprite#fern", 10), ("Mushrooms", "sprites/maps/forest_decor.sprite#ring", 3),
               ("Stump", "sprites/maps/forest_decor.sprite#stump", 3), ("Fungus", "sprites/maps/forest_decor.sprite#bracket", 3),
               ("Glowcaps", "sprites/decor.sprite#glowcaps", 5)],
              [("Tree", "sprites/tree.sprite#pine", 6, (1.6, 2.2)), ("Tree", "sprites/tree.sprite#broadleaf", 4, (1.6, 2.2))],
              extra=sleeping_trees),
        root_components=[{"type": "ForestMapRhogogSpawner", "rhogogPrefab": "templates/maps/forest/Rhogog.json",
                          "walkingTreePrefab": "templates/maps/forest/WalkingTree.json",
                          "sporeGunUnlockedUI": {"ref": 8000}, "sporeGunUIConfirm": {"ref": 8010}}],
        extra_children=[unlock_panel("Spore Gun Unlocked", "unlock_sporegun_title", "A gun is yours", "unlock_sporegun_body",
                                     "Rhogog falls, and the spores of the wood fill a new gun.", 8000, 8010)])

scenery("Temple Scenery", "The sunken temple: slate flagstones, fallen pillars and braziers under a cold teal dark.",
        {"ambientColor": "#0a1c22", "darkness": 0.86},
        tiles(8, "sprites/maps/temple_ground.sprite", None,
              [("Rubble", "sprites/maps/temple_decor.sprite#rubble", 6), ("Glyph", "sprites/maps/temple_decor.sprite#glyph", 3),
               ("Urn", "sprites/maps/temple_decor.sprite#urn", 3), ("Brazier", "sprites/maps/temple_decor.sprite#brazier", 2)],
              [("Pillar", "sprites/maps/temple_decor.sprite#pillar", 4, (1.8, 2.4)), ("Stub", "sprites/maps/temple_decor.sprite#stub", 3, (1.4, 1.8))]),
        file="TempleScenery")

scenery("Pumpkin Patch Scenery", "The pumpkin patch: tilled furrows, pumpkins, carved lanterns and hay under a warm, smoky dark.",
        {"ambientColor": "#24120a", "darkness": 0.84},
        tiles(9, "sprites/maps/pumpkin_ground.sprite", None,
              [("Pumpkin", "sprites/maps/pumpkin_decor.sprite#pumpkin", 8), ("Small Pumpkin", "sprites/maps/pumpkin_decor.sprite#small", 8),
               ("Jack", "sprites/maps/pumpkin_decor.sprite#lantern", 3), ("Vine", "sprites/maps/pumpkin_decor.sprite#vine", 8)],
              [("Hay", "sprites/maps/pumpkin_decor.sprite#hay", 3, (1.4, 1.8)), ("Crow", "sprites/maps/pumpkin_decor.sprite#crow", 2, (1.0, 1.3)),
               ("Tree", "sprites/tree.sprite#dead", 2, (1.5, 1.9))]),
        file="PumpkinPatchScenery")
print("written")
