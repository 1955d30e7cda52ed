#!/usr/bin/env python3
# Writes the maps (content/data/maps/*.json) and the spawn session sets they share
# (content/data/maps/sessions/*.json). A set is written once here and referenced by
# every map that uses it, with a start offset and an HP scale of its own.
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
MAPS = os.path.join(HERE, "..", "content", "data", "maps")
SETS = os.path.join(MAPS, "sessions")

BAT = "templates/ChaserEnemy.json"
SWARM = "templates/enemies/Swarmer.json"
RANGED = "templates/enemies/Ranged.json"
TANK = "templates/enemies/Tank.json"
ELITE = "templates/enemies/Elite.json"
BOSS = "templates/enemies/Boss.json"
E = "templates/enemies/%s.json"
MITE, WISP, HEX, LOBBER, WATCHER, NEST = E % "Mite", E % "Wisp", E % "Hexweaver", E % "Lobber", E % "Watcher", E % "Nest"
BOMBER, BULWARK, RAM, WARLOCK, BRUTE = E % "Bomber", E % "Bulwark", E % "Ram", E % "EliteWarlock", E % "EliteBrute"
QUEEN, LICH, TYRANT, TOTEM = (E % ("bosses/" + n) for n in ("BroodQueen", "LanternLich", "GourdTyrant", "StormTotem"))

def s(monster, hp, maximum, per, cooldown, start, duration, elite=False):
    d = {"monsterPrefab": monster, "HP": hp, "maximum": maximum, "numPerSpawn": per, "spawnCooldown": cooldown,
         "startTime": start, "duration": duration}
    if elite:
        d["isElite"] = True
    return d

def boss(hp, prefab, t, pos=(0, 9, 0), kill=True):
    return {"maxHP": hp, "bossPrefab": prefab, "timeToSpawn": t, "spawnPosition": list(pos),
            "dontSpawnArena": True, "killAllOnSpawn": kill}

def use(name, offset=0, hp=1.0):
    d = {"set": "data/maps/sessions/%s.json" % name}
    if offset:
        d["startOffset"] = offset
    if hp != 1.0:
        d["hpScale"] = hp
    return d

def write(path, obj):
    with open(path, "w") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")

def session_set(name, comment, sessions):
    write(os.path.join(SETS, name + ".json"), {"//": comment, "type": "SpawnSessionSet", "spawnSessions": sessions})

# --- shared sets --------------------------------------------------------------------

session_set("Opening", "The first minute and a half of every long night: a trickle of bats, then the first swarmers.", [
    s(BAT, 10, 15, 2, 2.0, 0, 60),
    s(BAT, 16, 40, 3, 1.5, 60, 40),
    s(SWARM, 8, 16, 6, 8, 40, 60),
])

session_set("EliteLeaders", "Elites that lead the horde from the third minute: one, then two, then three at a time.", [
    s(ELITE, 250, 1, 1, 60, 180, 5, True),
    s(ELITE, 500, 2, 1, 20, 300, 25, True),
    s(ELITE, 900, 3, 1, 15, 420, 35, True),
])

# The night's horde after the opening. Numbers grow much faster than health, so a levelled
# gun mows the late horde down; the late caps fill the screen (about 300 on it at once).
# At 9:00 the boss clears the field and the horde holds back for half a minute, leaving
# it the stage, then the last surge comes for the final half minute.
session_set("NightHorde", "The long night's horde from 1:40 to dawn, with the boss's half minute of quiet at 9:00.", [
    s(BAT, 16, 60, 4, 1.5, 100, 80),
    s(BAT, 22, 110, 6, 1.3, 180, 150),
    s(BAT, 24, 260, 16, 0.8, 330, 150),
    s(BAT, 26, 650, 52, 0.45, 480, 60),
    s(BAT, 26, 700, 56, 0.45, 570, 30),
    s(SWARM, 10, 40, 10, 6, 100, 180),
    s(SWARM, 14, 90, 14, 5, 280, 170),
    s(SWARM, 14, 400, 48, 1.5, 450, 90),
    s(SWARM, 14, 420, 52, 1.2, 570, 30),
    s(RANGED, 16, 4, 1, 6, 90, 150),
    s(RANGED, 28, 10, 2, 5, 240, 180),
    s(RANGED, 40, 16, 2, 4, 420, 120),
    s(TANK, 90, 5, 1, 8, 150, 120),
    s(TANK, 140, 14, 2, 6, 270, 180),
    s(TANK, 200, 24, 3, 5, 450, 90),
    s(BOMBER, 14, 20, 3, 5, 420, 120),
    s(BOMBER, 16, 30, 4, 4, 570, 30),
])

session_set("LateHorde", "One minute of the whole cast at full strength, as the long night's end: the endless night's cycles.", [
    s(BAT, 26, 650, 52, 0.45, 0, 60),
    s(SWARM, 14, 400, 48, 1.5, 0, 60),
    s(RANGED, 40, 16, 2, 4, 0, 60),
    s(TANK, 200, 24, 3, 5, 0, 60),
    s(ELITE, 900, 3, 1, 15, 0, 60, True),
    s(MITE, 10, 200, 30, 3, 0, 60),
    s(HEX, 60, 16, 2, 4, 0, 60),
    s(WATCHER, 50, 10, 2, 5, 0, 60),
    s(BULWARK, 200, 16, 2, 5, 0, 60),
    s(WARLOCK, 640, 2, 1, 20, 0, 60, True),
])

# --- maps ---------------------------------------------------------------------------

def map_data(file, name_key, comment, time_limit, scenery, music, own=(), shared=(), bosses=(), **extra):
    d = {"//": comment, "type": "MapData", "nameStringID": name_key + "_name", "descriptionStringID": name_key + "_description",
         "mapPrefab": "templates/maps/%s.json" % scenery, "music": "audio/music/%s.music.json" % music,
         "numPowerupsRepeat": 1, "timeLimit": time_limit,
         "spawnSessions": list(own), "sharedSessions": list(shared), "bossSpawns": list(bosses)}
    d.update(extra)
    d.setdefault("endless", False)
    write(os.path.join(MAPS, file + ".json"), d)

NIGHT = [use("Opening"), use("NightHorde"), use("EliteLeaders")]

map_data("NightMap", "map_night",
         "The Long Night: ten minutes until dawn on the open meadow. Bats trickle in, swarmers, spitters and tanks join, "
         "elites lead from 3:00; at 9:00 the boss clears the field and has it to itself for half a minute before the last surge.",
         600, "NightScenery", "battle", shared=NIGHT, bosses=[boss(6000, BOSS, 540, (0, 3.5, 0))])

map_data("NightMapEndless", "map_night_endless",
         "The Endless Night: the long night's ten minutes, then no dawn. Every minute the whole cast comes back at full strength "
         "with a boss, tougher and faster with each cycle, until the player falls.",
         600, "EndlessScenery", "endless", shared=NIGHT, bosses=[boss(6000, BOSS, 540)],
         endless=True, endlessLoopTime=60, endlessSpawnSessions=[], endlessSharedSessions=[use("LateHorde")],
         endlessBossSpawn=[boss(9000, TOTEM, 40, kill=False)])

map_data("ForestMap", "map_forest",
         "The Deep Wood: ten minutes under the old trees. Bats, wisps and lobbers between the trunks, golems and rams of bark, "
         "nests that split into mites; at 5:00 the Brood Queen has the wood to herself for half a minute. Fell one old tree "
         "and the wood wakes: the trees walk, and in the last second the wood's warden arrives.",
         600, "ForestScenery", "forest",
         own=[s(TANK, 90, 6, 2, 6, 90, 210), s(RAM, 60, 4, 1, 7, 210, 90), s(WISP, 12, 6, 2, 5, 180, 120),
              s(LOBBER, 30, 4, 1, 6, 240, 60), s(BAT, 16, 60, 4, 1.5, 100, 200), s(SWARM, 10, 40, 10, 6, 120, 180),
              s(NEST, 90, 3, 1, 10, 330, 270),
              s(TANK, 140, 30, 3, 5, 330, 120), s(TANK, 200, 50, 4, 4, 450, 150), s(RAM, 90, 12, 2, 5, 330, 270),
              s(WISP, 20, 16, 2, 4, 330, 270), s(LOBBER, 45, 12, 2, 5, 330, 270),
              s(BAT, 24, 200, 14, 1.0, 330, 120), s(BAT, 26, 650, 52, 0.45, 450, 150),
              s(SWARM, 14, 160, 18, 4, 330, 120), s(SWARM, 14, 480, 56, 1.2, 450, 150),
              s(BRUTE, 600, 1, 1, 40, 400, 20, True)],
         shared=[use("Opening"), use("EliteLeaders")],
         bosses=[boss(7000, QUEEN, 300)])

map_data("R5V_Temple", "map_temple",
         "The Sunken Temple: ten minutes among fallen pillars. Ember mites in packs, wisps, hexweavers and watchers with their "
         "beams behind shielded bulwarks; the Lantern Lich takes the court alone at 5:00 and the Storm Totem at 9:00. "
         "Surviving it frees the one who waits below.",
         600, "TempleScenery", "temple",
         own=[s(MITE, 6, 24, 8, 6, 120, 180), s(MITE, 8, 120, 20, 4, 330, 210), s(MITE, 8, 160, 24, 3, 570, 30),
              s(WISP, 12, 6, 2, 5, 150, 150), s(WISP, 20, 24, 3, 4, 330, 210),
              s(HEX, 26, 4, 1, 6, 200, 100), s(HEX, 40, 14, 2, 5, 330, 210),
              s(WATCHER, 24, 3, 1, 8, 220, 80), s(WATCHER, 36, 10, 2, 6, 330, 210),
              s(BULWARK, 90, 4, 1, 8, 180, 120), s(BULWARK, 140, 16, 2, 6, 330, 210),
              s(BAT, 16, 60, 4, 1.5, 100, 200), s(BAT, 24, 220, 14, 1.0, 330, 90), s(BAT, 26, 600, 48, 0.45, 420, 120),
              s(BAT, 26, 700, 56, 0.45, 570, 30),
              s(SWARM, 14, 400, 48, 1.5, 420, 120), s(SWARM, 14, 420, 52, 1.2, 570, 30),
              s(WARLOCK, 320, 1, 1, 30, 240, 10, True), s(WARLOCK, 640, 2, 1, 20, 420, 40, True)],
         shared=[use("Opening"), use("EliteLeaders")],
         bosses=[boss(6500, LICH, 300), boss(9000, TOTEM, 540)])

map_data("R5V_PumpkinPatch", "map_pumpkin",
         "The Pumpkin Patch: ten minutes between the furrows. Mites and swarmers in floods, powder ticks that burst, lobbers, "
         "nests and charging rams; the Brood Queen takes the field at 5:00 and the Gourd Tyrant at 8:00, each alone for half "
         "a minute. Surviving it brings a new companion out of the crows.",
         600, "PumpkinPatchScenery", "pumpkin",
         own=[s(MITE, 6, 30, 10, 4, 150, 150), s(MITE, 8, 200, 30, 3, 330, 150), s(MITE, 8, 300, 40, 2, 510, 90),
              s(BOMBER, 10, 6, 2, 5, 180, 120), s(BOMBER, 16, 30, 4, 4, 330, 150), s(BOMBER, 18, 40, 5, 3, 510, 90),
              s(LOBBER, 30, 4, 1, 6, 210, 90), s(LOBBER, 45, 12, 2, 5, 330, 150),
              s(NEST, 70, 2, 1, 12, 240, 60), s(NEST, 100, 4, 1, 10, 330, 150),
              s(RAM, 60, 4, 1, 7, 220, 80), s(RAM, 90, 14, 2, 5, 330, 150), s(RAM, 110, 20, 2, 4, 510, 90),
              s(SWARM, 10, 40, 10, 4, 90, 210), s(SWARM, 14, 200, 26, 2.5, 330, 150), s(SWARM, 14, 400, 48, 1.5, 510, 90),
              s(BAT, 16, 60, 4, 1.5, 100, 200), s(BAT, 24, 200, 12, 1.0, 330, 150), s(BAT, 24, 650, 52, 0.45, 510, 90),
              s(BRUTE, 600, 1, 1, 40, 400, 20, True)],
         shared=[use("Opening"), use("EliteLeaders")],
         bosses=[boss(7000, QUEEN, 300), boss(8000, TYRANT, 480)])

print("written")

# The dusk keeps its own compressed schedule; the boss at 4:30 has the field to itself
# for a quarter minute before the last bats and swarmers pour in.
map_data("DuskMap", "map_dusk",
         "The Short Dusk: five minutes until the sun comes back. The long night's horde, arriving twice as fast, and one boss "
         "before the end, alone for a quarter minute before the last rush.",
         300, "DuskScenery", "battle",
         own=[s(BAT, 10, 15, 2, 1.5, 0, 30), s(BAT, 16, 40, 3, 1.12, 30, 60), s(BAT, 26, 60, 5, 1.05, 90, 75),
              s(BAT, 40, 130, 7, 0.9, 165, 75), s(BAT, 26, 700, 56, 0.45, 240, 30), s(BAT, 26, 800, 64, 0.4, 285, 15),
              s(SWARM, 8, 16, 6, 6, 20, 50), s(SWARM, 12, 40, 10, 4.5, 80, 60), s(SWARM, 18, 80, 12, 3.75, 140, 85),
              s(SWARM, 14, 480, 56, 1.2, 225, 45), s(SWARM, 14, 480, 56, 1.0, 285, 15),
              s(RANGED, 16, 4, 1, 4.5, 45, 75), s(RANGED, 28, 10, 2, 3.75, 120, 90), s(RANGED, 40, 16, 2, 3, 210, 60),
              s(TANK, 90, 5, 1, 6, 75, 60), s(TANK, 150, 12, 2, 4.5, 135, 90), s(TANK, 200, 22, 3, 3.75, 225, 45),
              s(ELITE, 250, 1, 1, 45, 90, 2.5, True), s(ELITE, 500, 2, 1, 15, 150, 12.5, True),
              s(ELITE, 900, 3, 1, 11.25, 210, 17.5, True)],
         bosses=[boss(6000, BOSS, 270)])
print("written")
