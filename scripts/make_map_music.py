#!/usr/bin/env python3
# Writes the forest, temple and pumpkin-patch music (content/audio/music/*.music.json);
# run from the repository root.
import json, os
OUT = "content/audio/music"
def song(name, comment, tempo, volume, instruments, tracks):
    d = {"comment": comment, "tempo": tempo, "volume": volume, "loop": True, "instruments": instruments,
         "tracks": [dict(instrument=i, pan=p, notes=n) for i, p, n in tracks]}
    with open(os.path.join(OUT, name + ".music.json"), "w") as f:
        json.dump(d, f, indent=1); f.write("\n")

def bars_bass(roots, pattern):  # roots: list of (low, high) per bar
    return " | ".join(pattern.format(l=l, h=h) for l, h in roots)

# Forest: E minor, 100 per minute, 16 bars; a breathy triangle flute over a sine bass and a soft hand drum.
chords = ["E2 E3", "D2 D3", "C2 C3", "D2 D3"] * 4
fb = bars_bass([c.split() for c in chords], "{l} 4. {l} 8 {h} 4 {l} 4")
flute = ("B4 4. A4 8 G4 4 E4 4 | F#4 2 D4 2 | E4 4 G4 4 C5 4 B4 4 | A4 2. r 4 | "
         "B4 4 D5 4 E5 4. D5 8 | A4 2 F#4 4 A4 4 | G4 4 E4 4 C5 4 E5 4 | D5 2. r 4 | "
         "E5 4. D5 8 B4 4 G4 4 | A4 4 F#4 4 D4 2 | E4 8 G4 8 B4 8 E5 8 C5 4 B4 4 | A4 2 B4 2 | "
         "G4 4. F#4 8 E4 4 B3 4 | D4 2 F#4 4 A4 4 | G4 4 B4 4 E5 4 C5 4 | B4 1")
pad = " | ".join({"E2 E3": "E3+G3+B3 1", "D2 D3": "D3+F#3+A3 1", "C2 C3": "C3+E3+G3 1"}[c] for c in chords)
drum = "[ C3 8 r 8 C4 16 C4 16 r 8 C3 8 r 8 C4 8 r 8 ]x16"
song("forest", "Deep wood theme: E minor, 100 per minute, 16 bars. A breathy flute over a soft pad, a sine bass and a hand drum; 38.4 s.",
     100, 0.4,
     {"bass": {"wave": "sine", "attack": 0.01, "decay": 0.2, "sustain": 0.6, "release": 0.1, "gate": 0.85, "volume": 0.9},
      "flute": {"wave": "triangle", "attack": 0.05, "decay": 0.2, "sustain": 0.7, "release": 0.2, "vibratoDepth": 0.3, "vibratoSpeed": 4.5, "volume": 0.45},
      "pad": {"wave": "saw", "attack": 0.6, "decay": 0.5, "sustain": 0.6, "release": 0.5, "detune": 10, "lowPass": 800, "volume": 0.14},
      "drum": {"wave": "noise", "attack": 0.001, "decay": 0.12, "sustain": 0, "release": 0.03, "lowPass": 1200, "volume": 0.35}},
     [("bass", 0, fb), ("flute", -0.2, flute), ("pad", 0.25, pad), ("drum", 0.1, drum)])

# Temple: D phrygian, 84 per minute, 16 bars; a low drone, slow bells and a deep tom.
tch = ["D2", "Eb2", "D2", "C2"] * 4
drone = " | ".join(f"{c}+A2 1" if c != "Eb2" else "Eb2+Bb2 1" for c in tch)
bells = ("D5 4 r 4 A4 4 F4 4 | Eb5 2 D5 2 | F5 4 Eb5 4 D5 4 C5 4 | D5 1 | "
         "A5 4 r 4 G5 4 F5 4 | G5 2 Eb5 2 | F5 4 D5 4 A4 4 C5 4 | D5 1 | "
         "D6 4 A5 4 F5 4 D5 4 | Eb5 2 Bb4 2 | A4 4 D5 4 F5 4 E5 4 | D5 2 C5 2 | "
         "D5 4 F5 4 A5 4 D6 4 | Eb6 2 D6 2 | C6 4 A5 4 F5 4 E5 4 | D5 1")
tom = "[ D2 4 r 4 r 4 D2 8 D2 8 | D2 4 r 4 D2 4 r 4 ]x8"
chant = " | ".join({"D2": "D4+F4 1", "Eb2": "Eb4+G4 1", "C2": "C4+E4 1"}[c] for c in tch)
song("temple", "Sunken temple theme: D phrygian, 84 per minute, 16 bars. A drone, slow bells, a hummed chord and a deep tom; 45.7 s.",
     84, 0.42,
     {"drone": {"wave": "saw", "attack": 0.8, "decay": 0.5, "sustain": 0.8, "release": 0.6, "detune": 7, "lowPass": 500, "volume": 0.3},
      "bell": {"wave": "sine", "attack": 0.002, "decay": 1.1, "sustain": 0, "release": 0.4, "volume": 0.4},
      "chant": {"wave": "triangle", "attack": 0.4, "decay": 0.4, "sustain": 0.6, "release": 0.5, "vibratoDepth": 0.2, "volume": 0.18},
      "tom": {"wave": "sine", "attack": 0.001, "decay": 0.3, "sustain": 0, "release": 0.05, "slide": -3, "volume": 0.8}},
     [("drone", 0, drone), ("bell", 0.3, bells), ("chant", -0.3, chant), ("tom", 0, tom)])

# Pumpkin patch: G minor, 150 per minute, 16 bars; a bouncing bass, a plucked square tune and a clap.
pch = ["G2", "Eb2", "D2", "G2"] * 4
up = {"G2": "G3", "Eb2": "Eb3", "D2": "D3"}
pbass = " | ".join(f"{c} 8 r 8 {up[c]} 8 r 8 {c} 8 r 8 {up[c]} 8 {c} 8" for c in pch)
tune = ("G4 8 Bb4 8 D5 8 Bb4 8 G4 4 D4 4 | Eb4 8 G4 8 Bb4 8 G4 8 Eb5 4 D5 4 | D5 8 C5 8 Bb4 8 A4 8 F#4 4 D4 4 | G4 2 r 2 | "
        "D5 8 D5 8 Eb5 8 D5 8 C5 4 Bb4 4 | G5 4 F5 8 Eb5 8 D5 4 Bb4 4 | A4 8 Bb4 8 C5 8 A4 8 F#4 4 A4 4 | G4 2. r 4 | "
        "Bb4 8 A4 8 G4 8 A4 8 Bb4 4 D5 4 | Eb5 4 D5 4 C5 4 Bb4 4 | A4 8 F#4 8 A4 8 C5 8 D5 4 C5 4 | Bb4 2 A4 2 | "
        "G4 8 Bb4 8 D5 8 G5 8 F#5 4 D5 4 | Eb5 8 D5 8 C5 8 Bb4 8 G4 4 Eb4 4 | D4 8 F#4 8 A4 8 C5 8 Bb4 4 A4 4 | G4 1")
clap = "[ r 4 E7 4 r 4 E7 8 E7 8 ]x16"
song("pumpkin", "Pumpkin patch theme: G minor, 150 per minute, 16 bars. A bouncing bass, a plucked square tune and a clap; 25.6 s.",
     150, 0.38,
     {"bass": {"wave": "square", "duty": 0.3, "attack": 0.003, "decay": 0.1, "sustain": 0.4, "release": 0.04, "gate": 0.7, "lowPass": 1000, "volume": 0.5},
      "pluck": {"wave": "square", "duty": 0.2, "attack": 0.002, "decay": 0.18, "sustain": 0.2, "release": 0.08, "gate": 0.8, "volume": 0.3},
      "clap": {"wave": "noise", "attack": 0.001, "decay": 0.09, "sustain": 0, "release": 0.02, "highPass": 900, "volume": 0.35}},
     [("bass", 0, pbass), ("pluck", -0.15, tune), ("clap", 0.2, clap)])

# The endless night: the battle theme a tone lower and driven harder, so the night that
# never ends sounds like the long night gone wrong.
battle = json.load(open(os.path.join(OUT, "battle.music.json")))
battle["comment"] = ("Endless night theme: the battle theme a whole tone lower (G minor) at 156 per minute, "
                     "its bass and pad darker; 49.2 s.")
battle["tempo"] = 156
for t in battle["tracks"]:
    t["transpose"] = t.get("transpose", 0) - 2
battle["instruments"]["bass"]["lowPass"] = 700
battle["instruments"]["pad"]["lowPass"] = 800
with open(os.path.join(OUT, "endless.music.json"), "w") as f:
    json.dump(battle, f, indent=1); f.write("\n")
