#!/usr/bin/env python3
# Writes content/sprites/ui/pad_glyphs.sprite and content/data/ui/GamepadIcons.json:
# our glyphs for the controls of the two pad families (shapes on the face buttons for
# the DualShock family, letters for the others) and a key cap for keyboard keys.
# Drawn here from circles, boxes and a 3x5 pixel font; run again after changing them.
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITE = os.path.join(HERE, "..", "content", "sprites", "ui", "pad_glyphs.sprite")
ICONS = os.path.join(HERE, "..", "content", "data", "ui", "GamepadIcons.json")
N = 16  # frame size

FONT = {  # 3x5, rows top to bottom
    "A": ["010", "101", "111", "101", "101"], "B": ["110", "101", "110", "101", "110"],
    "X": ["101", "101", "010", "101", "101"], "Y": ["101", "101", "010", "010", "010"],
    "L": ["100", "100", "100", "100", "111"], "R": ["110", "101", "110", "101", "101"],
    "T": ["111", "010", "010", "010", "010"], "1": ["010", "110", "010", "010", "111"],
    "2": ["110", "001", "010", "100", "111"], "S": ["011", "100", "010", "001", "110"],
    "3": ["110", "001", "010", "001", "110"],
}

class Frame:
    def __init__(self):
        self.px = [["." for _ in range(N)] for _ in range(N)]
    def put(self, x, y, c):
        if 0 <= x < N and 0 <= y < N: self.px[y][x] = c
    def disc(self, cx, cy, r, fill, edge="0"):
        for y in range(N):
            for x in range(N):
                d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if d <= r * r: self.put(x, y, edge if d > (r - 1.1) ** 2 else fill)
    def box(self, x0, y0, x1, y1, fill, edge="0", round_=True):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                corner = round_ and (x in (x0, x1)) and (y in (y0, y1))
                if corner: continue
                on_edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, edge if on_edge else fill)
    def text(self, s, cx, cy, c):
        w = 4 * len(s) - 1
        x = cx - w // 2
        for ch in s:
            for j, row in enumerate(FONT[ch]):
                for i, bit in enumerate(row):
                    if bit == "1": self.put(x + i, cy - 2 + j, c)
            x += 4
    def line(self, pts, c):
        for x, y in pts: self.put(x, y, c)
    def rows(self):
        return ["".join(r) for r in self.px]

def face(fill, mark):
    f = Frame(); f.disc(8, 8, 7.5, fill); mark(f); return f

def ps_cross(f):
    for i in range(5): f.put(6 + i, 6 + i, "7"); f.put(10 - i, 6 + i, "7")
def ps_circle(f):
    f.disc(8, 8, 3.6, "2", "7")
def ps_square(f):
    f.box(5, 5, 10, 10, "2", "7", round_=False)
def ps_triangle(f):
    for y in range(5, 11):
        half = (y - 5) // 2 + 0
        f.put(8 - half - 1 if y > 5 else 7, y, "7"); f.put(7 + half + 1 if y > 5 else 8, y, "7")
    f.line([(x, 10) for x in range(4, 12)], "7")

def lettered(fill, letter, color="7"):
    return face(fill, lambda f: f.text(letter, 8, 8, color))

def shoulder(label, trigger):
    f = Frame()
    if trigger: f.box(2, 2, 13, 13, "3"); f.line([(x, 3) for x in range(4, 12)], "5")
    else: f.box(1, 4, 14, 11, "3")
    f.text(label, 8, 8 if not trigger else 9, "Y")
    return f

def pill(label):
    f = Frame(); f.box(1, 4, 14, 11, "2", "5"); f.text(label, 8, 8, "6"); return f

def dpad(lit=None):
    f = Frame()
    f.box(5, 1, 10, 14, "3", "0", round_=False); f.box(1, 5, 14, 10, "3", "0", round_=False)
    for y in range(6, 10):
        for x in range(6, 10): f.put(x, y, "3")
    arms = {"up": (6, 2, 9, 5), "down": (6, 10, 9, 13), "left": (2, 6, 5, 9), "right": (10, 6, 13, 9)}
    if lit:
        x0, y0, x1, y1 = arms[lit]
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1): f.put(x, y, "y")
    return f

def stick(letter, pressed):
    f = Frame(); f.disc(8, 8, 7.5, "2", "0"); f.disc(8, 8, 5, "4" if not pressed else "y", "5")
    f.text(letter, 8, 8, "7" if not pressed else "0")
    return f

def keycap():
    f = Frame(); f.box(0, 1, 15, 14, "2", "5")
    f.line([(x, 13) for x in range(2, 14)], "1")  # the cap's lower lip
    return f

FAMILIES = {
    "ps": {"buttonSouth": face("B", ps_cross), "buttonEast": face("R", ps_circle), "buttonWest": face("m", ps_square),
           "buttonNorth": face("T", ps_triangle), "startButton": pill("S"), "selectButton": pill("3"),
           "leftShoulder": shoulder("L1", False), "rightShoulder": shoulder("R1", False),
           "leftTrigger": shoulder("L2", True), "rightTrigger": shoulder("R2", True)},
    "xbox": {"buttonSouth": lettered("G", "A"), "buttonEast": lettered("R", "B"), "buttonWest": lettered("B", "X"),
             "buttonNorth": lettered("y", "Y", "0"), "startButton": pill("S"), "selectButton": pill("B"),
             "leftShoulder": shoulder("LB", False), "rightShoulder": shoulder("RB", False),
             "leftTrigger": shoulder("LT", True), "rightTrigger": shoulder("RT", True)},
}
SHARED = {"dpad": dpad(), "dpadUp": dpad("up"), "dpadDown": dpad("down"), "dpadLeft": dpad("left"), "dpadRight": dpad("right"),
          "leftStick": stick("L", False), "rightStick": stick("R", False),
          "leftStickPress": stick("L", True), "rightStickPress": stick("R", True)}
ORDER = ["buttonSouth", "buttonNorth", "buttonEast", "buttonWest", "startButton", "selectButton", "leftTrigger", "rightTrigger",
         "leftShoulder", "rightShoulder", "dpad", "dpadUp", "dpadDown", "dpadLeft", "dpadRight", "leftStick", "rightStick",
         "leftStickPress", "rightStickPress"]

frames, names = [], []
for fam in ("ps", "xbox"):
    for ctl in ORDER:
        frames.append(FAMILIES[fam].get(ctl) or SHARED[ctl])
        names.append(f"{fam}_{ctl}")
frames.append(keycap()); names.append("keycap")

# The touch controls: the stick's ring and knob, the pause and skill buttons.
def ring():
    f = Frame(); f.disc(8, 8, 7.5, ".", "5"); f.disc(8, 8, 6.5, ".", "3"); return f
def knob():
    f = Frame(); f.disc(8, 8, 6, "6", "0"); f.disc(7, 7, 2.5, "7", "7"); return f
def pause_button():
    f = Frame(); f.disc(8, 8, 7.5, "2", "5")
    for y in range(5, 11):
        for x in (5, 6, 9, 10): f.put(x, y, "7")
    return f
def skill_button():
    f = Frame(); f.disc(8, 8, 7.5, "p", "m")
    bolt = [(9, 3), (8, 4), (8, 5), (7, 6), (7, 7), (6, 7), (7, 8), (8, 8), (9, 8), (9, 9), (8, 10), (8, 11), (7, 12),
            (8, 6), (9, 7), (10, 7), (8, 9)]
    f.line(bolt, "Y")
    return f
for name, fr in (("touch_ring", ring()), ("touch_knob", knob()), ("touch_pause", pause_button()), ("touch_skill", skill_button())):
    frames.append(fr); names.append(name)

PER_ROW = 8
while len(frames) % PER_ROW: frames.append(Frame()); names.append(f"blank{len(names)}")
lines = ["# Pad glyphs for both families and a key cap; written by scripts/make_pad_glyphs.py.",
         f"size {N} {N}", "ppu 16", "names " + " ".join(names), "grid"]
for r in range(0, len(frames), PER_ROW):
    row_frames = [f.rows() for f in frames[r:r + PER_ROW]]
    for y in range(N): lines.append(" ".join(fr[y] for fr in row_frames))
    lines.append("")
with open(SPRITE, "w") as f: f.write("\n".join(lines))

icons = {"type": "GamepadIcons"}
for fam, key in (("ps", "psIcons"), ("xbox", "xboxIcons")):
    icons[key] = {ctl: f"sprites/ui/pad_glyphs.sprite#{fam}_{ctl}" for ctl in ORDER}
os.makedirs(os.path.dirname(ICONS), exist_ok=True)
with open(ICONS, "w") as f: json.dump(icons, f, indent=1); f.write("\n")
print("wrote", SPRITE, "and", ICONS)
