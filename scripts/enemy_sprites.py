#!/usr/bin/env python3
"""Draws the roster's enemy sprites from shapes into content/sprites/enemies/.

Each creature is a few ellipses, rectangles and lines in palette keys; the script
then shades every shape towards indigo on its lower right, lights its upper left and
outlines the silhouette in ink, so all of them share one look. Run it again after
changing a creature: `python3 scripts/enemy_sprites.py`.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "sprites", "enemies")

DARK = {"L": "l", "l": "G", "G": "g", "g": "n", "Y": "y", "y": "O", "O": "o", "o": "R", "R": "r", "r": "1",
        "m": "P", "P": "p", "p": "2", "C": "c", "c": "T", "T": "t", "t": "1", "B": "b", "b": "1", "w": "7",
        "7": "6", "6": "5", "5": "4", "4": "3", "3": "2", "2": "1", "S": "s", "s": "r", "k": "K", "K": "s"}
LIGHT = {"l": "L", "G": "l", "g": "G", "O": "y", "o": "O", "R": "o", "r": "R", "P": "m", "p": "P",
         "c": "C", "T": "c", "t": "T", "b": "B", "B": "c", "5": "6", "4": "5", "3": "4", "2": "3",
         "s": "S", "S": "k", "K": "k", "6": "7"}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["." for _ in range(w)] for _ in range(h)]
        self.flat = set()  # pixels kept as drawn (eyes, glows)

    def put(self, x, y, c, flat=False):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c
            if flat:
                self.flat.add((x, y))
            else:
                self.flat.discard((x, y))

    def ellipse(self, cx, cy, rx, ry, c, flat=False):
        for y in range(self.h):
            for x in range(self.w):
                if ((x - cx) / max(rx, 0.01)) ** 2 + ((y - cy) / max(ry, 0.01)) ** 2 <= 1.0:
                    self.put(x, y, c, flat)

    def rect(self, x0, y0, x1, y1, c, flat=False):
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.put(x, y, c, flat)

    def line(self, x0, y0, x1, y1, c, flat=False):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            self.put(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c, flat)

    def finish(self):
        src = [row[:] for row in self.px]

        def filled(x, y):
            return 0 <= x < self.w and 0 <= y < self.h and src[y][x] != "."

        for y in range(self.h):
            for x in range(self.w):
                c = src[y][x]
                if c == "." or (x, y) in self.flat:
                    continue
                if not filled(x + 1, y + 1) or not filled(x, y + 2):
                    self.px[y][x] = DARK.get(c, c)
                elif not filled(x - 1, y - 1) and not filled(x, y - 1):
                    self.px[y][x] = LIGHT.get(c, c)
        for y in range(self.h):
            for x in range(self.w):
                if src[y][x] == "." and any(filled(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    self.px[y][x] = "0"
        # Keep the one-pixel transparent border the packer expects.
        for y in range(self.h):
            for x in range(self.w):
                if x in (0, self.w - 1) or y in (0, self.h - 1):
                    self.px[y][x] = "."
        return ["".join(r) for r in self.px]


WALK = ["walk0", "walk1", "walk2", "walk3"]
FRAMES = WALK + ["windup", "special"]


def bob(f):
    return {"walk0": 0, "walk1": -1, "walk2": 0, "walk3": -1}.get(f, 0)


def step(f):
    return {"walk0": 1, "walk1": 0, "walk2": -1, "walk3": 0}.get(f, 0)


# --- the creatures ---------------------------------------------------------------

def lobber(c, f):  # a bog toad with a sac of spores on its back
    b = bob(f)
    puff = 1 if f == "windup" else 0
    c.ellipse(6, 9 + b, 3 + puff, 3 + puff, "P")  # spore sac
    c.put(5, 8 + b, "L", True)
    c.put(7, 10 + b, "L", True)
    c.ellipse(9, 11 + b, 5, 3.5, "l")
    c.rect(5 + step(f), 13, 6 + step(f), 14, "G")
    c.rect(11 - step(f), 13, 12 - step(f), 14, "G")
    c.put(11, 9 + b, "y", True)
    c.put(13, 9 + b, "y", True)
    if f == "special":
        c.rect(10, 12, 14, 12, "r", True)
        c.put(14, 7, "L", True)
        c.put(15, 6, "L", True)
    else:
        c.line(10, 12 + b, 13, 12 + b, "G")


def watcher(c, f):  # a floating eye trailing tendrils
    b = bob(f)
    for i, x in enumerate((5, 8, 11)):
        sway = step(f) if i % 2 == 0 else -step(f)
        c.line(x, 10 + b, x + sway, 14, "p")
    c.ellipse(8, 7 + b, 5, 4.5, "6")
    glow = {"windup": "w", "special": "C"}.get(f, "c")
    c.ellipse(8, 7 + b, 2.5 if f == "special" else 2, 2, glow, True)
    c.put(8, 7 + b, "0" if f != "windup" else "c", True)
    c.line(4, 3 + b, 12, 3 + b, "R")


def nest(c, f):  # a mound of bark that breeds mites
    pulse = {"walk1": 1, "walk3": 1, "special": 2}.get(f, 0)
    c.ellipse(10, 13, 8 + pulse * 0.5, 5.5 + pulse * 0.5, "s")
    c.ellipse(10, 10, 5, 4, "S")
    glow = "Y" if f in ("windup", "special") else "m"
    for x, y in ((6, 13), (10, 9), (14, 13), (9, 15)):
        c.ellipse(x, y, 1 if f != "special" else 1.5, 1, glow, True)
    c.line(4, 17, 16, 17, "g")


def mite(c, f):  # a spark-eyed ember flea
    b = bob(f)
    c.ellipse(5, 5 + b, 3, 2.5, "o")
    c.put(3 + step(f), 8, "R")
    c.put(7 - step(f), 8, "R")
    c.put(6, 4 + b, "Y", True)
    if f in ("windup", "special"):
        c.put(4, 4 + b, "Y", True)


def bomber(c, f):  # a powder keg tick with a burning fuse
    b = bob(f)
    body = "y" if f in ("windup", "special") else "O"
    c.ellipse(6, 7 + b, 4, 3.5, body)
    c.rect(4, 6 + b, 8, 6 + b, "s")  # the band round the keg
    c.line(6, 3 + b, 8, 1 + b, "5")
    c.put(8, 1 + b, "Y" if f in ("walk0", "walk2", "special") else "o", True)
    c.put(3 + step(f), 11, "r")
    c.put(9 - step(f), 11, "r")
    c.put(5, 8 + b, "0", True)
    c.put(7, 8 + b, "0", True)


def wisp(c, f):  # a teal will-o'-wisp that spits sparks, its flame licking upwards
    b = bob(f)
    sway = step(f)
    c.ellipse(6, 9 + b, 3.5, 3, "T")
    c.ellipse(6 + sway * 0.5, 6.5 + b, 2.5, 2.5, "c")
    c.line(5 + sway, 5 + b, 4 + sway, 2 + b, "c")
    c.line(7 + sway, 5 + b, 8 + sway * 2, 1 + b, "c")
    c.put(6, 3 + b, "c")
    c.line(6, 12 + b, 6 - sway, 13, "t")
    core = "w" if f == "windup" else ("Y" if f == "special" else "C")
    c.ellipse(6, 9 + b, 1.2, 1.2, core, True)
    c.put(5, 8 + b, "0", True)
    c.put(7, 8 + b, "0", True)


def hexweaver(c, f):  # a tall weaver of hexes in a pointed hood, two orbs circling it
    b = bob(f)
    for y in range(7, 17):  # the robe widens towards the hem
        half = 2 + (y - 7) * 0.45
        c.rect(8 - half, y + (b if y < 12 else 0), 8 + half, y + (b if y < 12 else 0), "P")
    c.ellipse(8, 5 + b, 2.5, 2.5, "p")
    c.line(8, 1 + b, 8, 3 + b, "p")
    c.put(9, 2 + b, "p")
    c.rect(7, 5 + b, 9, 6 + b, "1", True)
    c.put(7, 5 + b, "m", True)
    c.put(9, 5 + b, "m", True)
    c.line(8, 8 + b, 8, 15, "p")
    raise_ = -3 if f in ("windup", "special") else 0
    orb = "Y" if f == "special" else "m"
    sway = step(f)
    c.ellipse(2, 8 + b + raise_ + sway, 1.3, 1.3, orb, True)
    c.ellipse(14, 8 + b + raise_ - sway, 1.3, 1.3, orb, True)


def bulwark(c, f):  # an iron-clad knight of slate, carrying a tower shield (its own sprite)
    b = bob(f)
    c.rect(5, 7 + b, 15, 17, "4")
    c.ellipse(10, 6 + b, 4, 3.5, "5")
    c.rect(8, 5 + b, 12, 5 + b, "0", True)
    c.put(9, 5 + b, "o" if f != "windup" else "Y", True)
    c.put(11, 5 + b, "o" if f != "windup" else "Y", True)
    c.rect(6 + step(f), 18, 8 + step(f), 19, "3")
    c.rect(12 - step(f), 18, 14 - step(f), 19, "3")
    c.line(5, 11 + b, 15, 11 + b, "2")


def shield(c, f):  # the bulwark's tower shield
    c.rect(2, 2, 7, 15, "5")
    c.ellipse(4.5, 15, 2.5, 1.5, "5")
    c.line(4, 4, 4, 14, "y")
    c.line(3, 8, 6, 8, "y")


def ram(c, f):  # a boulder ram with curled horns
    b = bob(f)
    lower = 2 if f in ("windup", "special") else 0
    c.ellipse(10, 10 + b, 7, 4.5, "S")
    c.ellipse(15, 8 + b + lower, 3, 3, "s")
    c.ellipse(14, 6 + b + lower, 2, 2, "7")
    c.put(14, 6 + b + lower, "s")
    c.put(17, 8 + b + lower, "R" if f == "special" else "0", True)
    for x in (5, 8, 12, 14):
        d = step(f) if x in (5, 12) else -step(f)
        c.rect(x + d, 14, x + d, 16, "s")
    c.line(3, 9 + b, 5, 7 + b, "5")


def elite_warlock(c, f):  # a crowned blood-warlock: the casters' captain
    b = bob(f)
    c.rect(5, 7 + b, 13, 18, "R")
    c.ellipse(9, 18, 5, 1.5, "R")
    c.ellipse(9, 6 + b, 3.5, 3.5, "r")
    c.put(8, 6 + b, "Y", True)
    c.put(10, 6 + b, "Y", True)
    for x in (6, 9, 12):
        c.line(x, 2 + b, x, 3 + b, "y")
    c.line(6, 3 + b, 12, 3 + b, "y")
    staff = -2 if f in ("windup", "special") else 0
    c.line(15, 4 + b + staff, 15, 18, "s")
    c.ellipse(15, 3 + b + staff, 1.5, 1.5, "w" if f == "special" else "m", True)


def elite_brute(c, f):  # a horned ogre of the barrows: the tanks' captain
    b = bob(f)
    c.ellipse(11, 12 + b, 8, 6, "r")
    c.ellipse(11, 6 + b, 4, 3.5, "R")
    c.line(7, 5 + b, 4, 1 + b, "7")
    c.line(15, 5 + b, 18, 1 + b, "7")
    c.put(10, 6 + b, "Y", True)
    c.put(12, 6 + b, "Y", True)
    fist = -4 if f == "windup" else (2 if f == "special" else 0)
    c.ellipse(3, 13 + b + fist, 2, 2, "R")
    c.ellipse(19, 13 + b + fist, 2, 2, "R")
    c.rect(7 + step(f), 17, 9 + step(f), 20, "r")
    c.rect(13 - step(f), 17, 15 - step(f), 20, "r")


def brood_queen(c, f):  # a great spider of the hollows with a glowing egg sac
    b = bob(f)
    for i, (x0, x1) in enumerate(((10, 2), (12, 4), (24, 34), (22, 32))):
        lift = step(f) if i % 2 == 0 else -step(f)
        c.line(x0, 14 + b, x1, 8 + b + i * 3 + lift, "p")
        c.line(x1, 8 + b + i * 3 + lift, x1 + (1 if x1 > 17 else -1), 24, "p")
    sac = "Y" if f in ("windup", "special") else "m"
    c.ellipse(17, 12 + b, 8, 6, "P")
    c.ellipse(17, 12 + b, 4, 3, sac, True)
    c.ellipse(17, 20 + b, 5, 3.5, "p")
    for x in (15, 17, 19):
        c.put(x, 20 + b, "R" if f != "special" else "Y", True)


def lantern_lich(c, f):  # a hooded lich that burns a cyan lantern
    b = bob(f)
    c.rect(8, 12 + b, 20, 32, "2")
    c.ellipse(14, 32, 7, 2, "2")
    c.ellipse(14, 9 + b, 5, 5, "3")
    c.ellipse(14, 10 + b, 3, 3, "1", True)
    eye = "w" if f == "windup" else "c"
    c.put(13, 10 + b, eye, True)
    c.put(15, 10 + b, eye, True)
    lift = -4 if f in ("windup", "special") else 0
    c.line(21, 16 + b, 24, 18 + b + lift, "6")
    c.line(24, 18 + b + lift, 24, 21 + b + lift, "5")
    c.ellipse(24, 24 + b + lift, 2.5, 3, "C" if f == "special" else "c", True)
    c.line(10, 18 + b, 18, 18 + b, "t")


def gourd_tyrant(c, f):  # a pumpkin-headed giant of the patch
    b = bob(f)
    c.rect(10, 16 + b, 22, 26, "g")
    c.rect(9 + step(f), 26, 12 + step(f), 30, "n")
    c.rect(20 - step(f), 26, 23 - step(f), 30, "n")
    c.ellipse(16, 10 + b, 9, 7, "O")
    c.line(12, 4 + b, 12, 16 + b, "o")
    c.line(20, 4 + b, 20, 16 + b, "o")
    c.rect(15, 1 + b, 17, 3 + b, "G")
    glow = "Y" if f in ("windup", "special") else "y"
    c.rect(11, 8 + b, 13, 9 + b, glow, True)
    c.rect(19, 8 + b, 21, 9 + b, glow, True)
    mouth = 2 if f == "special" else 1
    c.rect(12, 13 + b, 20, 12 + b + mouth, glow, True)
    arm = -5 if f == "windup" else 0
    c.line(10, 18 + b, 5, 22 + b + arm, "G")
    c.line(22, 18 + b, 27, 22 + b + arm, "G")
    c.ellipse(4, 22 + b + arm, 2, 2, "O")


def storm_totem(c, f):  # a three-faced stone totem that calls down bolts
    b = bob(f) // 1
    for i, y in enumerate((6, 16, 26)):
        face = "B" if i == 1 else "4"
        c.rect(7, y + b, 17, y + 8 + b, face)
        eye = "w" if f == "special" else ("Y" if f == "windup" else "c")
        c.put(10, y + 3 + b, eye, True)
        c.put(14, y + 3 + b, eye, True)
        c.line(10, y + 6 + b, 14, y + 6 + b, "1", True)
    c.line(4, 14 + b, 20, 14 + b, "b")
    c.line(3, 13 + b, 3, 10 + b, "b")
    c.line(21, 13 + b, 21, 10 + b, "b")
    if f in ("windup", "special"):
        c.line(12, 1, 10, 4, "C", True)
        c.line(10, 4, 13, 5, "C", True)
    c.rect(6, 35, 18, 37, "3")


CREATURES = [
    # file, size, pivot, comment, draw, walk fps
    ("lobber", 16, 16, (8, 2), "Bog lobber: a toad with a spore sac; Windup puffs the sac, Special gapes.", lobber, 6),
    ("watcher", 16, 16, (8, 2), "Watcher: a floating eye; Windup whitens the iris, Special opens it wide.", watcher, 6),
    ("nest", 20, 20, (10, 2), "Mite nest: a breathing mound; Windup and Special light its holes.", nest, 3),
    ("mite", 10, 10, (5, 1), "Ember mite: a tiny flea with a spark for an eye.", mite, 16),
    ("bomber", 12, 13, (6, 1), "Powder tick: a keg on legs with a burning fuse; it glows as it primes.", bomber, 10),
    ("wisp", 12, 15, (6, 1), "Wisp: a teal flame; its core whitens before it spits.", wisp, 8),
    ("hexweaver", 16, 19, (8, 1), "Hexweaver: a tall robed caster; orbs rise on Windup, flare on Special.", hexweaver, 5),
    ("bulwark", 20, 21, (10, 1), "Bulwark: a slate-clad knight; its tower shield is a sprite of its own.", bulwark, 4),
    ("shield", 10, 18, (5, 1), "The bulwark's tower shield.", shield, 1),
    ("ram", 20, 18, (10, 1), "Boulder ram: lowers its horns on Windup, red-eyed on the charge.", ram, 7),
    ("elite_warlock", 18, 21, (9, 1), "Blood warlock: crowned caster captain; its staff rises and flares.", elite_warlock, 5),
    ("elite_brute", 23, 22, (11, 1), "Barrow ogre: horned tank captain; fists up on Windup, down on Special.", elite_brute, 4),
    ("brood_queen", 36, 26, (18, 1), "Brood queen: a great spider with an egg sac that lights as she broods.", brood_queen, 6),
    ("lantern_lich", 28, 36, (14, 1), "Lantern lich: hooded, lantern raised on Windup and Special.", lantern_lich, 4),
    ("gourd_tyrant", 32, 32, (16, 1), "Gourd tyrant: pumpkin-headed giant; arms up on Windup, maw blazing on Special.", gourd_tyrant, 4),
    ("storm_totem", 24, 39, (12, 1), "Storm totem: three faces of stone; lightning over its head as it casts.", storm_totem, 3),
]


def write(name, w, h, pivot, comment, draw, fps):
    frames = []
    for f in FRAMES:
        cv = Canvas(w, h)
        draw(cv, f)
        frames.append(cv.finish())
    lines = [f"# {comment}", "# Drawn by scripts/enemy_sprites.py; change the script, not this file.",
             f"size {w} {h}", f"pivot {pivot[0]} {pivot[1]}",
             f"clip walk walk0-walk3 fps {fps} loop", "clip idle walk0 walk2 fps 2 loop",
             "clip windup windup fps 1 loop", "clip special special walk0 fps 6 loop",
             "names " + " ".join(FRAMES), "grid"]
    for y in range(h):
        lines.append(" ".join(fr[y] for fr in frames))
    with open(os.path.join(OUT, name + ".sprite"), "w") as out:
        out.write("\n".join(lines) + "\n")
    clip = f"sprites/enemies/{name}.sprite@"
    anim = ('{\n  "//": "Drawn by scripts/enemy_sprites.py. Walks; Windup and Special show the attack, then it walks on.",\n'
            '  "parameters": {"Windup": "trigger", "Special": "trigger", "Idle": "trigger", "Walk": "trigger"},\n'
            '  "default": "Walk",\n  "states": {\n'
            f'    "Walk": {{"clip": "{clip}walk", "loop": true}},\n'
            f'    "Windup": {{"clip": "{clip}windup", "loop": true}},\n'
            f'    "Special": {{"clip": "{clip}special", "loop": true}},\n'
            f'    "Idle": {{"clip": "{clip}idle", "loop": true}}\n  }},\n'
            '  "transitions": [\n'
            '    {"from": "Any", "to": "Idle", "when": "Idle"},\n'
            '    {"from": "Any", "to": "Walk", "when": "Walk"},\n'
            '    {"from": "Any", "to": "Windup", "when": "Windup"},\n'
            '    {"from": "Any", "to": "Special", "when": "Special"},\n'
            '    {"from": "Windup", "to": "Walk", "exitTime": 3},\n'
            '    {"from": "Special", "to": "Walk", "exitTime": 3}\n  ]\n}\n')
    with open(os.path.join(OUT, name + ".anim.json"), "w") as out:
        out.write(anim)


def main():
    os.makedirs(OUT, exist_ok=True)
    for args in CREATURES:
        write(*args)


if __name__ == "__main__":
    main()
