#!/usr/bin/env python3
# Writes the runes: one data asset per rune (content/data/runes/), the template that
# carries its effect (content/templates/runes/), their icons
# (content/sprites/icons/runes.sprite). Their names and descriptions are the keys
# rune_<key>_name and rune_<key>_description of content/localization.csv.
# The two trees' rows come from SWORD_TREE and SHIELD_TREE (make_title_scene.py lays
# them out). Costs: a good night earns two to three thousand points, so a first-row
# level is bought after every run, the last row needs a long string of nights.
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

# (row requirement, cost per level) per row, the same for both trees.
ROWS = [(0, 150), (3, 250), (6, 400), (10, 600)]

# key: (kind, tuning fields, 7x7 glyph cut into its stone).
def stat(t, v=None, flat=None):
    if flat is not None:
        return {"type": t, "isFlatMod": True, "flatValue": flat}
    return {"type": t, "isFlatMod": False, "value": v}

RUNES = {
    # ---- sword tree ----
    "keen_edge": ("RuneSystem.StatRune", {"statChanges": [stat("BulletDamage", 0.06)]}, [
        "...#...", "...#...", "..###..", "..###..", "...#...", ".#####.", "...#..."]),
    "quick_hands": ("RuneSystem.StatRune", {"statChanges": [stat("FireRate", 0.06)]}, [
        "#..#..#", ".#..#..", "..#..#.", "...#..#", "..#..#.", ".#..#..", "#..#..#"]),
    "full_quiver": ("RuneSystem.StatRune", {"statChanges": [stat("MaxAmmo", flat=1)]}, [
        ".#.#.#.", ".#.#.#.", ".#.#.#.", ".#.#.#.", "#######", "#.....#", "#######"]),
    "cadence": ("RuneSystem.CadenceRune", {"bonusStatsPerLevel": 0.12, "shotsPerBuff": 5}, [
        "#......", "#..#...", "#..#..#", "#..#..#", "#..#..#", "#..#..#", "#######"]),
    "cinder_touch": ("RuneSystem.BurnFreezeOnHitRune", {"chancePerLevel": 0.02, "burnDamge": 4, "freezeDuration": 0}, [
        "...#...", "..##...", "..###..", ".#####.", ".##.##.", "##...##", ".#####."]),
    "empty_chamber": ("RuneSystem.ActivateGameObjOnLastAmmoRune",
                      {"percentBulletDamagePerLevel": 0.6, "delayAfterLastAmmo": 0.05}, [
        "#..#..#", ".#.#.#.", "..###..", "###.###", "..###..", ".#.#.#.", "#..#..#"]),
    "elemental_fury": ("RuneSystem.ElementalBarrageRune",
                       {"bonusStatMulti": 0.15, "secondsPerLevel": 1.0, "cooldown": 12, "inflictsToActivate": 25}, [
        "#.....#", "##...##", "#.#.#.#", "#..#..#", "#.#.#.#", "##...##", "#.....#"]),
    "contagion": ("RuneSystem.SpreadStatusRune", {"spreadChancePerLevel": 0.08}, [
        "#.....#", ".#...#.", "...#...", "..###..", "...#...", ".#...#.", "#.....#"]),
    "phantom_rounds": ("RuneSystem.EtherealRune", {"durationPerLevel": 1.0, "killsToActivate": 60}, [
        "..###..", ".#...#.", "#.#.#.#", "#.....#", "#.....#", "#.#.#.#", ".#.#.#."]),
    "fledgling": ("RuneSystem.GrowthRune", {"xpMultiplierPerLevel": 0.04, "levelPerHPDrop": 5}, [
        "...#...", "..#.#..", ".#...#.", "...#...", ".#.#.#.", "..###..", "...#..."]),
    "hunters_sight": ("RuneSystem.AttachDamageBoostToVisionRune", {"damageBoostPerLevel": 0.05}, [
        "...#...", "..###..", ".#...#.", "##.#.##", ".#...#.", "..###..", "...#..."]),
    "smoulder": ("RuneSystem.SpawnerRune", {"cooldownReductionPerLevel": 0.6, "baseCooldown": 6.0}, [
        "...#...", "..#.#..", "..#.#..", ".#.#.#.", ".#.#.#.", "#.###.#", "#######"]),
    # ---- shield tree ----
    "stout_heart": ("RuneSystem.StatRune", {"statChanges": [stat("MaxHP", flat=1)]}, [
        ".##.##.", "#######", "#######", ".#####.", "..###..", "...#...", "......."]),
    "fleet_foot": ("RuneSystem.StatRune", {"statChanges": [stat("MoveSpeed", 0.04)]}, [
        "....##.", "...##..", "..##...", ".######", "..##...", "...##..", "....##."]),
    "wide_reach": ("RuneSystem.StatRune", {"statChanges": [stat("PickupRange", 0.12)]}, [
        "#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"]),
    "momentum": ("RuneSystem.MomentumRune", {"moveSpeedBoostPerLevel": 0.06, "duration": 2.5}, [
        "#......", ".#.....", "..#.#..", "...#.#.", "..#.#..", ".#.....", "#......"]),
    "soul_vessel": ("RuneSystem.SoulAttunedRune", {"shpMaxPerLevel": 1}, [
        "..###..", ".#...#.", ".#.#.#.", ".#...#.", "..#.#..", "..#.#..", ".#####."]),
    "desperation": ("RuneSystem.HPThresholdStatRune",
                    {"statChanges": [stat("BulletDamage", 0.08), stat("FireRate", 0.08)]}, [
        "...#...", "...#...", "...#...", "...#...", "...#...", ".......", "...#..."]),
    "last_stand": ("RuneSystem.LastStandRune", {"invulnDurationPerLevel": 1.0, "soundFX": "data/sfx/Smite.json"}, [
        "#######", "#.....#", "#..#..#", "#.###.#", "#..#..#", ".#...#.", "..###.."]),
    "second_wind": ("RuneSystem.SecondWindRune", {"amountHealed": 2, "soundFX": "data/sfx/Heart.json"}, [
        ".......", "###....", "...#...", "####...", "....#..", "#####..", "......#"]),
    "frost_aegis": ("RuneSystem.ElementalShieldRune",
                    {"secondsPerLevel": 0.6, "cooldown": 15, "inflictsToActivate": 30, "soundFX": "data/sfx/Freeze.json"}, [
        "...#...", ".#.#.#.", "..###..", "#######", "..###..", ".#.#.#.", "...#..."]),
    "harvest": ("RuneSystem.DropHPOnKillRune", {"baseKillThreshold": 60, "thresholdReductionPerLevel": 6}, [
        "..#.#..", ".#.#.#.", "..#.#..", "...#...", "...#...", "..#.#..", ".#...#."]),
    "blessing": ("RuneSystem.BlessingRune", {"holyShieldPowerup": "data/powerups/HolyShield.json", "cdrPerLevel": 2.0}, [
        "...#...", ".#####.", "...#...", "..###..", ".#...#.", ".#...#.", "..###.."]),
    "hearth": ("RuneSystem.AttachObjectRune", {"prefab": "templates/elements/cards/Brazier.json", "amountToAttach": 0,
                                              "amountPerLevel": 1, "posOffset": [-0.7, -0.35, 0], "spreadAround": True}, [
        "...#...", "..#.#..", "..#.#..", ".#####.", "#######", ".#...#.", ".#...#."]),
    "warding_stone": ("RuneSystem.ProjectileShieldRune", {"baseCD": 12, "cdrPerLevel": 1.5}, [
        "..###..", ".#...#.", "#..#..#", "#.###.#", "#..#..#", ".#...#.", "..###.."]),
}

SWORD_TREE = [["keen_edge", "quick_hands", "full_quiver"],
              ["cadence", "cinder_touch", "empty_chamber"],
              ["elemental_fury", "contagion", "phantom_rounds"],
              ["fledgling", "smoulder", "hunters_sight"]]
SHIELD_TREE = [["stout_heart", "fleet_foot", "wide_reach"],
               ["momentum", "soul_vessel", "desperation"],
               ["last_stand", "second_wind", "frost_aegis"],
               ["harvest", "warding_stone", "blessing", "hearth"]]

# The rune stone's colours per tree: rim, face, face shade, glyph.
STONE = {"sword": ("0", "s", "r", "O"), "shield": ("0", "t", "b", "c")}


def tree_of(key):
    for rows, name in ((SWORD_TREE, "sword"), (SHIELD_TREE, "shield")):
        for r, row in enumerate(rows):
            if key in row:
                return name, r
    raise KeyError(key)


def data_path(key):
    return f"data/runes/{key}.json"


def template_path(key):
    return f"templates/runes/{key}.json"


def icon_ref(key):
    return f"sprites/icons/runes.sprite#{key}"


def template(key):
    kind, fields, _ = RUNES[key]
    comp = {"type": kind, **fields}
    t = {"name": key, "components": [comp]}
    if kind == "RuneSystem.ActivateGameObjOnLastAmmoRune":
        # The blow: a short ring of harm around the player, pushing what it hits away.
        comp["harm"] = {"ref": 2}
        t["children"] = [{"name": "Blow", "id": 1, "layer": "PlayerProjectile", "active": False, "scale": [2.6, 2.6, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "templates/projectiles/explosion.sprite", "color": "#F7CF5CC0", "sortingLayerName": "Effects"},
            {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.0},
            {"type": "HarmfulOnContact", "id": 2, "damageAmount": 1},
            {"type": "Knockback", "knockbackForce": 6},
            {"type": "TimeToLive", "lifetime": 0.25}]}]
        comp["soundFX"] = "data/sfx/Explosion.json"
    elif kind == "RuneSystem.SpreadStatusRune":
        comp["burnSpreadPrefab"] = "templates/runes/spread/BurnSpread.json"
        comp["freezeSpreadPrefab"] = "templates/runes/spread/FreezeSpread.json"
    elif kind in ("RuneSystem.DropHPOnKillRune", "RuneSystem.GrowthRune"):
        comp["hpPrefab"] = "templates/pickups/Heart.json"
    elif kind == "RuneSystem.AttachDamageBoostToVisionRune":
        comp["damageBoostPrefab"] = "templates/runes/spread/SightAura.json"
    elif kind == "RuneSystem.SpawnerRune":
        comp["spawnPrefab"] = "templates/runes/spread/Smoulder.json"
        comp["soundFX"] = "data/sfx/Ignite.json"
    elif kind == "RuneSystem.ProjectileShieldRune":
        # A ring just outside the body: enemy bolts strike it first. Its own body keeps
        # the hit from reaching the player's hearts.
        t["layer"] = "Player"
        comp["sprite"] = {"ref": 3}
        t["components"] = [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                           {"type": "CircleCollider2D", "radius": 0.9}, comp,
                           {"type": "SpriteRenderer", "id": 3, "sprite": "sprites/icons/runes.sprite#ward_ring",
                            "color": "#B4F2F080", "sortingLayerName": "Effects"}]
    return t


# Areas a rune leaves behind: a dead enemy's burn or frost spreading to its
# neighbours, the smouldering patch the smoulder rune drops.
SPREADS = {
    "BurnSpread": {"name": "BurnSpread", "layer": "PlayerProjectileMod", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/elements/flame.sprite", "color": "#F39A4CC0", "sortingLayerName": "Effects"},
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.4},
        {"type": "BurnOnCollision", "hitTag": "Enemy", "burnDamage": 3},
        {"type": "TimeToLive", "lifetime": 0.3}]},
    "FreezeSpread": {"name": "FreezeSpread", "layer": "PlayerProjectileMod", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/elements/ice.sprite", "color": "#B4F2F0C0", "sortingLayerName": "Effects"},
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 1.4},
        {"type": "FreezeOnCollision", "hitTag": "Enemy"},
        {"type": "TimeToLive", "lifetime": 0.3}]},
    # The hunter's sight: a trigger as wide as the lit ground, so it marks every enemy
    # the player can see without pushing any of them.
    "SightAura": {"name": "SightAura", "layer": "PlayerProjectileMod", "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 12},
        {"type": "DamageBoostInRange", "hitTag": "Enemy"}]},
    "Smoulder": {"name": "Smoulder", "layer": "PlayerProjectileMod", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/elements/flame.sprite", "color": "#E0623AE0", "sortingLayerName": "Ground"},
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.9},
        {"type": "BurnOnCollision", "hitTag": "Enemy", "burnDamage": 3},
        {"type": "TimeToLive", "lifetime": 4}]},
}


# The holy shield: a card of the main pool, and what the blessing rune hands out at
# the start of a night.
HOLY_SHIELD = {"//": "The holy shield: one blow in every recharge is turned aside.", "name": "HolyShield",
               "components": [{"type": "PreventDamage", "cooldownTime": 20}]}
HOLY_SHIELD_CARD = {"type": "Powerup", "icon": "sprites/icons/runes.sprite#holy_shield",
                    "nameStrID": "powerup_holy_shield_name", "desStrID": "powerup_holy_shield_desc", "statChanges": [],
                    "effects": [{"trigger": {"type": "InstantTrigger"},
                                 "action": {"type": "AttachPrefabToPlayerAction", "prefab": "templates/powerups/HolyShield.json"}}]}


def icons():
    keys = list(RUNES)
    frames = []
    for key in keys:
        tree, _ = tree_of(key)
        rim, face, shade, ink = STONE[tree]
        g = [["." for _ in range(16)] for _ in range(16)]
        # A rounded stone, darker toward its lower right.
        for y in range(1, 15):
            for x in range(2, 14):
                corner = (y in (1, 14) and x in (2, 3, 12, 13)) or (y in (2, 13) and x in (2, 13))
                if corner:
                    continue
                edge = y in (1, 14) or x in (2, 13) or (y in (2, 13) and x in (3, 12))
                g[y][x] = rim if edge else (shade if x + y > 20 else face)
        glyph = RUNES[key][2]
        for gy, row in enumerate(glyph):
            for gx, ch in enumerate(row):
                if ch == "#":
                    g[4 + gy][4 + gx] = ink
        frames.append(["".join(r) for r in g])
    # The ward's ring, drawn around the player.
    ring = []
    for y in range(16):
        row = ""
        for x in range(16):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            row += "C" if 6.2 <= d <= 7.4 else ("c" if 5.4 <= d < 6.2 else ".")
        ring.append(row)
    frames.append(ring)
    # The holy shield card: a pale shield with a gold cross.
    shield = []
    for y in range(16):
        row = ""
        for x in range(16):
            inside = 2 <= x <= 13 and 1 <= y <= 14 and (y < 9 or abs(x - 7.5) < (15 - y) * 1.1)
            edge = inside and not (3 <= x <= 12 and 2 <= y <= 13 and (y < 8 or abs(x - 7.5) < (14 - y) * 1.1 - 0.6))
            cross = inside and not edge and ((7 <= x <= 8 and 3 <= y <= 11) or (4 <= x <= 11 and 5 <= y <= 6))
            row += "0" if edge else ("y" if cross else ("6" if inside else "."))
        shield.append(row)
    frames.append(shield)
    names = keys + ["ward_ring", "holy_shield"]
    lines = ["# Rune stones: ember-red for the sword tree, teal for the shield tree, each",
             "# with its glyph cut in bright; the warding stone's ring; the holy shield card.",
             "size 16 16", "names " + " ".join(names), "grid"]
    per_row = 6
    for start in range(0, len(frames), per_row):
        chunk = frames[start:start + per_row]
        while len(chunk) < per_row:
            chunk.append(["." * 16] * 16)
        for y in range(16):
            lines.append(" ".join(f[y] for f in chunk))
    return "\n".join(lines) + "\n"


def write_json(rel, obj):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for key in RUNES:
        tree, row = tree_of(key)
        write_json(data_path(key), {"type": "RuneData", "icon": icon_ref(key),
                                    "nameStringID": f"rune_{key}_name", "descriptionStringID": f"rune_{key}_description",
                                    "costPerLevel": ROWS[row][1], "runePrefab": template_path(key)})
        write_json(template_path(key), template(key))
    write_json("templates/powerups/HolyShield.json", HOLY_SHIELD)
    write_json("data/powerups/HolyShield.json", HOLY_SHIELD_CARD)
    for name, t in SPREADS.items():
        write_json(f"templates/runes/spread/{name}.json", t)
    with open(os.path.join(CONTENT, "sprites", "icons", "runes.sprite"), "w") as f:
        f.write(icons())
    print("wrote", len(RUNES), "runes")


if __name__ == "__main__":
    main()
