"""The config tables and single config assets under DataTable/."""
from . import roster as R

REWARD_OBOL, REWARD_DIAMOND, REWARD_CHARACTER, REWARD_CUSTOM = range(4)

# Stages: one per story map, in story order. `template` is the "Map/{template}" asset.
STAGES = [
    dict(id=0, name="Red Canyon", template="stage_canyon"),
    dict(id=1, name="Cloud Temple", template="stage_temple"),
    dict(id=2, name="Neon Harbor", template="stage_city"),
    dict(id=3, name="Frost Shelf", template="stage_glacier"),
    dict(id=4, name="Cinder Caldera", template="stage_volcano"),
    dict(id=5, name="Sky Sanctum", template="stage_sky"),
]


def reward(kind, amount):
    return {"_Type": kind, "_Amount": amount}


def fighter_table():
    rows = []
    for f in R.FIGHTERS:
        price_type, price = f["price"]
        rows.append({
            "id": f["id"],
            "rarity": f["rarity"],
            "name": f["name"],
            "avatar": f"UI/Portraits/{f['key']}_avatar",
            "avatar_full": f"UI/Portraits/{f['key']}_avatar_full",
            "level_data": ",".join(R.level_names(f)),
            "ai_level": f["ai"],
            "unlock_price": price,
            "price_type": price_type,
        })
    return {"primaryKeyName": "id", "records": rows}


AI_FIELDS = ["defend_rate", "counter_atk_rate", "counter_strong_atk_rate", "counter_counter_rate",
             "counter_block_rate", "block_counter_rate", "melee_rate", "atk_combo_rate", "atk_strong_rate",
             "counter_tate", "stop_atk_rate", "dash_counter_rate", "dash_atk_combo_rate",
             "dash_atk_strong_rate", "dash_atk_counter_rate", "normal_skill_rate", "super_skill_rate",
             "charge_rate", "transorm_rate"]

# Rates of an easy, a medium and a hard profile; a second profile per difficulty leans to range.
AI_BASE = {
    0: [20, 15, 5, 5, 10, 10, 45, 40, 10, 10, 30, 10, 15, 5, 5, 15, 5, 40, 20],
    1: [40, 30, 15, 15, 25, 20, 60, 55, 25, 20, 25, 20, 30, 15, 15, 25, 15, 45, 35],
    2: [65, 50, 30, 30, 40, 35, 75, 70, 40, 35, 20, 35, 45, 30, 30, 35, 30, 50, 55],
}


def ai_table():
    rows = []
    next_id = 1
    for diff in range(3):
        for variant in range(2):
            rates = list(AI_BASE[diff])
            if variant == 1:
                # the ranged variant blasts and charges more and closes in less
                rates[AI_FIELDS.index("melee_rate")] -= 15
                rates[AI_FIELDS.index("normal_skill_rate")] += 15
                rates[AI_FIELDS.index("charge_rate")] += 10
            row = {
                "id": next_id,
                "diffcult": diff,
                "melee_range": 60.0 + 10 * diff,
                "defend_move_range": 150.0 + 25 * variant,
                "strong_atk_range": 220.0 - 20 * diff,
            }
            for name, value in zip(AI_FIELDS, rates):
                row[name] = max(0, min(100, value))
            row["action_delay"] = [0.45, 0.3, 0.15][diff] + 0.05 * variant
            row["think_delay"] = [1.2, 0.8, 0.45][diff] + 0.1 * variant
            rows.append(row)
            next_id += 1
    return {"primaryKeyName": "id", "records": rows}


def battle_map_table():
    return {"primaryKeyName": "id", "records": [dict(s) for s in STAGES]}


def daily_mission_table():
    rows = [
        dict(id=1, desciption="Play 3 Versus battles", target=3, reward_info=reward(REWARD_OBOL, 300)),
        dict(id=2, desciption="Play 2 Tournament battles", target=2, reward_info=reward(REWARD_OBOL, 500)),
        dict(id=3, desciption="Watch 2 videos", target=2, reward_info=reward(REWARD_DIAMOND, 5)),
        dict(id=4, desciption="Spin the Lucky Wheel 3 times", target=3, reward_info=reward(REWARD_OBOL, 400)),
        dict(id=5, desciption="Claim 4 daily missions", target=4, reward_info=reward(REWARD_DIAMOND, 10)),
        dict(id=6, desciption="Play 5 Versus battles", target=5, reward_info=reward(REWARD_OBOL, 600)),
        dict(id=7, desciption="Watch 4 videos", target=4, reward_info=reward(REWARD_DIAMOND, 12)),
        dict(id=8, desciption="Spin the Lucky Wheel 10 times", target=10, reward_info=reward(REWARD_DIAMOND, 15)),
    ]
    return {"primaryKeyName": "id", "records": rows}


def daily_reward():
    # Day 3 and day 7 give fighters; their alternatives are given when the fighter is owned.
    origin = [reward(REWARD_OBOL, 500), reward(REWARD_DIAMOND, 5), reward(REWARD_CHARACTER, 14),
              reward(REWARD_OBOL, 1500), reward(REWARD_DIAMOND, 15), reward(REWARD_OBOL, 3000),
              reward(REWARD_CHARACTER, 9)]
    alternative = [reward(REWARD_OBOL, 500), reward(REWARD_DIAMOND, 5), reward(REWARD_DIAMOND, 20),
                   reward(REWARD_OBOL, 1500), reward(REWARD_DIAMOND, 15), reward(REWARD_OBOL, 3000),
                   reward(REWARD_DIAMOND, 50)]
    return {"OriginReward": origin, "AlternativeReward": alternative}


GAME_MODES = {
    "VERSUS": dict(Description="Pick any two fighters and battle one round.",
                   Rewards=[reward(REWARD_OBOL, 100), reward(REWARD_OBOL, 200), reward(REWARD_OBOL, 400)]),
    "TOURNAMENT": dict(Description="Sixteen fighters, four rounds. Win the final to take the prize!",
                       Rewards=[reward(REWARD_OBOL, 2000), reward(REWARD_DIAMOND, 20), reward(REWARD_DIAMOND, 50)]),
    "SURVIVAL": dict(Description="Beat one opponent after another with a single health bar.",
                     Rewards=[reward(REWARD_OBOL, 300), reward(REWARD_OBOL, 600), reward(REWARD_OBOL, 1000)]),
    "TRAINING": dict(Description="Practise your moves against a sparring partner.", Rewards=[]),
    "STORY": dict(Description="Travel six lands and defeat the champion of each.",
                  Rewards=[reward(REWARD_OBOL, 150), reward(REWARD_OBOL, 300), reward(REWARD_OBOL, 500)]),
}

# Story opponents: six per map, the last of each map is its boss.
STORY_OPPONENTS = [
    [14, 1, 2, 0, 5, 3],
    [19, 7, 4, 10, 9, 12],
    [1, 5, 17, 4, 2, 8],
    [10, 9, 19, 12, 7, 6],
    [3, 17, 8, 6, 12, 13],
    [9, 6, 13, 8, 11, 18],
]
# First-clear rewards of the bosses; the other missions give soft currency.
BOSS_REWARDS = [reward(REWARD_CHARACTER, 3), reward(REWARD_DIAMOND, 30), reward(REWARD_CHARACTER, 15),
                reward(REWARD_DIAMOND, 50), reward(REWARD_CHARACTER, 13), reward(REWARD_DIAMOND, 100)]


def story_mode():
    data = []
    for m, opponents in enumerate(STORY_OPPONENTS):
        for k, opp in enumerate(opponents):
            n = m * 6 + k
            boss = k == 5
            data.append({
                "IsBoss": boss,
                "CharacterIds": [opp],
                "MapId": m,
                "Reward": BOSS_REWARDS[m] if boss else reward(REWARD_OBOL, 100 + 50 * n),
                "AILevel": min(2, m // 2),
                # rising through the story; a boss adds a bump smaller than one mission's step
                "HPScale": round(1.0 + 0.07 * n + (0.05 if boss else 0.0), 2),
                "DamageScale": round(1.0 + 0.04 * n + (0.03 if boss else 0.0), 2),
                "WaitTime": 0,
                "DiamondRequire": 0,
            })
    return {"Data": data}


def generate(out):
    out.write_json("DataTable/ConfigFighter.json", fighter_table())
    out.write_json("DataTable/ConfigAI.json", ai_table())
    out.write_json("DataTable/ConfigBattleMap.json", battle_map_table())
    out.write_json("DataTable/ConfigDailyMission.json", daily_mission_table())
    out.write_json("DataTable/ConfigDailyReward.json", daily_reward())
    for mode, asset in GAME_MODES.items():
        out.write_json(f"DataTable/ConfigGameMode/{mode}.json", asset)
    out.write_json("DataTable/ConfigStoryMode.json", story_mode())
