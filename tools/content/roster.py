"""The roster: every fighter's identity, price, power levels and look.

One entry per fighter, in table order. Everything the generators write about a fighter
(table row, per-level data, skeletons, portraits) is derived from these entries, so adding a
fighter means adding one entry here and re-running tools/gen_content.py.
"""

# Price types (CurrencyType) and rarities (CharacterRarity), as the game stores them.
OBOL, DIAMOND, ADS, WIN, REAL_MONEY, CASINO = range(6)
COMMON, RARE, EPIC, LEGENDARY = range(4)

# Charge colour family (chargeColor) and ultimate screen effect (blackScreenFxType).
CHARGE_COLORS = ["yellow", "green", "pink", "blue", "orange", "purple", "red"]
YELLOW, GREEN, PINK, BLUE, ORANGE, PURPLE, RED = range(7)
TILT, VERTICAL, FOCUS, HORIZONTAL = range(4)
BLACK_SCREEN_FX = ["tilt", "vertical", "focus", "horizontal"]

# Ultimate families (UltimateSKillType).
BEAM, BALL, TRAP = range(3)

# Each fighter:
#   id, key (file-name stem), name, rarity, price type, price, ai_level,
#   female, weapon, charge colour, ultimate fx, ultimate family,
#   base stats (hp, damage, ki), number of power levels,
#   look: build (height, width), skin, hair colour, hair style, outfit colours (main, trim),
#         outfit style, aura colours per level.
FIGHTERS = [
    dict(id=0, key="kestrel", name="Kestrel", rarity=COMMON, price=(OBOL, 0), ai=1, female=False, weapon=False,
         charge=YELLOW, ultfx=TILT, ult=BEAM, stats=(1500, 120, 60), levels=2,
         look=dict(height=1.0, width=1.0, skin="#e8b48a", hair="#2b1d14", hairStyle="spiky",
                   main="#e0582a", trim="#1f3f8c", outfit="gi", headgear="none")),
    dict(id=1, key="marrow", name="Marrow", rarity=COMMON, price=(OBOL, 0), ai=1, female=False, weapon=False,
         charge=GREEN, ultfx=VERTICAL, ult=BALL, stats=(1700, 105, 55), levels=1,
         look=dict(height=1.08, width=1.25, skin="#c98e62", hair="#4a4a4a", hairStyle="bald",
                   main="#4f7a3a", trim="#d9c58a", outfit="vest", headgear="band")),
    dict(id=2, key="tamsin", name="Tamsin", rarity=COMMON, price=(OBOL, 0), ai=1, female=True, weapon=False,
         charge=PINK, ultfx=FOCUS, ult=BEAM, stats=(1350, 130, 65), levels=2,
         look=dict(height=0.94, width=0.88, skin="#f1c9a5", hair="#8a2f5c", hairStyle="ponytail",
                   main="#f2f2f2", trim="#c2185b", outfit="suit", headgear="none")),
    dict(id=3, key="brakk", name="Brakk", rarity=RARE, price=(CASINO, 20), ai=2, female=False, weapon=True,
         charge=ORANGE, ultfx=HORIZONTAL, ult=TRAP, stats=(1900, 125, 60), levels=2,
         look=dict(height=1.12, width=1.35, skin="#8d5a3b", hair="#d4691e", hairStyle="mohawk",
                   main="#6b3e1f", trim="#c9a14a", outfit="armor", headgear="horns")),
    dict(id=4, key="vesper", name="Vesper", rarity=RARE, price=(OBOL, 5000), ai=2, female=True, weapon=False,
         charge=PURPLE, ultfx=TILT, ult=BALL, stats=(1450, 140, 70), levels=2,
         look=dict(height=0.98, width=0.9, skin="#d9a07a", hair="#1b1b3a", hairStyle="long",
                   main="#3d2c6e", trim="#e6c34a", outfit="robe", headgear="circlet")),
    dict(id=5, key="orrin", name="Orrin", rarity=RARE, price=(ADS, 3), ai=2, female=False, weapon=False,
         charge=BLUE, ultfx=VERTICAL, ult=BEAM, stats=(1600, 128, 62), levels=2,
         look=dict(height=1.02, width=1.05, skin="#f0c08f", hair="#e8d06a", hairStyle="spiky",
                   main="#2b6fb8", trim="#f5f5f5", outfit="gi", headgear="none")),
    dict(id=6, key="sable", name="Sable", rarity=EPIC, price=(WIN, 10), ai=3, female=False, weapon=True,
         charge=RED, ultfx=FOCUS, ult=TRAP, stats=(1650, 150, 72), levels=3,
         look=dict(height=1.05, width=0.95, skin="#b7c4cc", hair="#f0f0f0", hairStyle="long",
                   main="#1c1c1c", trim="#b3202a", outfit="coat", headgear="mask")),
    dict(id=7, key="juno", name="Juno", rarity=RARE, price=(OBOL, 12000), ai=2, female=True, weapon=False,
         charge=GREEN, ultfx=HORIZONTAL, ult=BALL, stats=(1500, 138, 68), levels=2,
         look=dict(height=0.96, width=0.92, skin="#a86f4c", hair="#2e7d32", hairStyle="buns",
                   main="#f9a825", trim="#2e7d32", outfit="suit", headgear="none")),
    dict(id=8, key="thorne", name="Thorne", rarity=EPIC, price=(DIAMOND, 300), ai=3, female=False, weapon=False,
         charge=PURPLE, ultfx=TILT, ult=BEAM, stats=(1800, 155, 75), levels=3,
         look=dict(height=1.15, width=1.15, skin="#7d9b6a", hair="#3b1f4f", hairStyle="none",
                   main="#5b2a86", trim="#e0e0e0", outfit="armor", headgear="horns")),
    dict(id=9, key="calla", name="Calla", rarity=EPIC, price=(ADS, 5), ai=3, female=True, weapon=True,
         charge=BLUE, ultfx=VERTICAL, ult=TRAP, stats=(1550, 148, 74), levels=2,
         look=dict(height=1.0, width=0.86, skin="#f5d6c0", hair="#4fc3f7", hairStyle="bob",
                   main="#eceff1", trim="#0277bd", outfit="robe", headgear="circlet")),
    dict(id=10, key="grimsby", name="Grimsby", rarity=RARE, price=(CASINO, 35), ai=2, female=False, weapon=False,
         charge=ORANGE, ultfx=FOCUS, ult=BALL, stats=(2000, 115, 58), levels=1,
         look=dict(height=0.9, width=1.4, skin="#e0a878", hair="#6d4c41", hairStyle="beard",
                   main="#8d6e63", trim="#ffcc80", outfit="vest", headgear="cap")),
    dict(id=11, key="nyx", name="Nyx", rarity=LEGENDARY, price=(REAL_MONEY, 499), ai=3, female=True, weapon=False,
         charge=PURPLE, ultfx=HORIZONTAL, ult=BEAM, stats=(1750, 170, 85), levels=3,
         look=dict(height=1.0, width=0.9, skin="#9e8fb8", hair="#120a1f", hairStyle="long",
                   main="#2a1240", trim="#b388ff", outfit="coat", headgear="circlet")),
    dict(id=12, key="halden", name="Halden", rarity=EPIC, price=(OBOL, 25000), ai=3, female=False, weapon=True,
         charge=YELLOW, ultfx=TILT, ult=TRAP, stats=(1850, 145, 70), levels=2,
         look=dict(height=1.1, width=1.1, skin="#d7a47c", hair="#9e9e9e", hairStyle="short",
                   main="#37474f", trim="#ffd54f", outfit="armor", headgear="helm")),
    dict(id=13, key="ember", name="Ember", rarity=LEGENDARY, price=(DIAMOND, 800), ai=3, female=True, weapon=False,
         charge=RED, ultfx=VERTICAL, ult=BALL, stats=(1700, 175, 88), levels=3,
         look=dict(height=0.97, width=0.9, skin="#f2c6a0", hair="#e53935", hairStyle="spiky",
                   main="#212121", trim="#ff7043", outfit="suit", headgear="none")),
    dict(id=14, key="quill", name="Quill", rarity=COMMON, price=(ADS, 2), ai=1, female=False, weapon=False,
         charge=GREEN, ultfx=FOCUS, ult=BEAM, stats=(1400, 118, 60), levels=1,
         look=dict(height=0.85, width=0.85, skin="#f6d2b0", hair="#a1887f", hairStyle="short",
                   main="#66bb6a", trim="#5d4037", outfit="gi", headgear="goggles")),
    dict(id=15, key="roan", name="Roan", rarity=LEGENDARY, price=(CASINO, 60), ai=3, female=False, weapon=False,
         charge=BLUE, ultfx=HORIZONTAL, ult=BEAM, stats=(1950, 165, 82), levels=3,
         look=dict(height=1.12, width=1.08, skin="#c68c5c", hair="#0d47a1", hairStyle="spiky",
                   main="#0d47a1", trim="#ff6f00", outfit="gi", headgear="band")),
    dict(id=16, key="dax", name="Dax", rarity=COMMON, price=(OBOL, 0), ai=1, female=False, weapon=False,
         charge=YELLOW, ultfx=TILT, ult=BEAM, stats=(1600, 135, 66), levels=2,
         look=dict(height=1.0, width=1.0, skin="#e9b98f", hair="#111111", hairStyle="spiky",
                   main="#ff9800", trim="#1565c0", outfit="gi", headgear="none")),
    dict(id=17, key="mirela", name="Mirela", rarity=EPIC, price=(WIN, 25), ai=3, female=True, weapon=True,
         charge=PINK, ultfx=FOCUS, ult=TRAP, stats=(1500, 152, 76), levels=2,
         look=dict(height=1.04, width=0.84, skin="#edc3a3", hair="#f8bbd0", hairStyle="long",
                   main="#ad1457", trim="#fce4ec", outfit="robe", headgear="none")),
    dict(id=18, key="osric", name="Osric", rarity=LEGENDARY, price=(REAL_MONEY, 999), ai=3, female=False, weapon=True,
         charge=ORANGE, ultfx=VERTICAL, ult=BALL, stats=(2100, 160, 80), levels=3,
         look=dict(height=1.18, width=1.2, skin="#a5744f", hair="#ffffff", hairStyle="beard",
                   main="#4e342e", trim="#ffb300", outfit="armor", headgear="helm")),
    dict(id=19, key="wren", name="Wren", rarity=RARE, price=(OBOL, 8000), ai=2, female=True, weapon=False,
         charge=YELLOW, ultfx=HORIZONTAL, ult=BALL, stats=(1450, 142, 70), levels=2,
         look=dict(height=0.9, width=0.86, skin="#c99570", hair="#ff8f00", hairStyle="ponytail",
                   main="#00897b", trim="#fff176", outfit="suit", headgear="goggles")),
]


def level_names(f):
    """Names of a fighter's per-level data assets, base level first."""
    return [f"{f['key']}_{i + 1}" for i in range(f["levels"])]


def by_id(fid):
    for f in FIGHTERS:
        if f["id"] == fid:
            return f
    raise KeyError(fid)
