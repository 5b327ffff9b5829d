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


# The fields of an AI profile in the table's column order. The computer opponent's decisions
# read the PLAYED ones; the others belong to the table format only and rise with difficulty.
AI_FIELDS = ["defend_rate", "counter_atk_rate", "counter_strong_atk_rate", "counter_counter_rate",
             "counter_block_rate", "block_counter_rate", "melee_rate", "atk_combo_rate", "atk_strong_rate",
             "counter_tate", "stop_atk_rate", "dash_counter_rate", "dash_atk_combo_rate",
             "dash_atk_strong_rate", "dash_atk_counter_rate", "normal_skill_rate", "super_skill_rate",
             "charge_rate", "transorm_rate"]

# How each difficulty plays. A melee pick is a combo (atk_combo_rate), a strong attack (the
# next atk_strong_rate) or, for the rest up to 100, a counter stance. Rates are percentages,
# ranges world units, delays seconds.
#   EASY   slow to decide and to strike, walks in to trade blows, gives combos up, rarely counters
#          and seldom blasts from range.
#   MEDIUM thinks in about half a second with a short reaction delay, reaches nearly as far as
#          HARD, counters two melee picks in five, presses on after a block fairly often, blasts
#          and fires its ultimate now and then.
#   HARD   decides at once and strikes without a reaction delay, reaches further, counters about
#          half of its melee picks, presses on after a block, blasts and uses its ultimate often.
AI_PLAYED = {
    0: dict(melee_range=55.0, defend_move_range=150.0, melee_rate=45, atk_combo_rate=80, atk_strong_rate=10,
            counter_block_rate=5, stop_atk_rate=45, block_counter_rate=10, normal_skill_rate=10,
            super_skill_rate=5, charge_rate=55, transorm_rate=15, action_delay=0.5, think_delay=1.4),
    1: dict(melee_range=72.0, defend_move_range=150.0, melee_rate=60, atk_combo_rate=45, atk_strong_rate=15,
            counter_block_rate=40, stop_atk_rate=15, block_counter_rate=45, normal_skill_rate=40,
            super_skill_rate=25, charge_rate=40, transorm_rate=50, action_delay=0.1, think_delay=0.55),
    2: dict(melee_range=80.0, defend_move_range=150.0, melee_rate=75, atk_combo_rate=40, atk_strong_rate=15,
            counter_block_rate=50, stop_atk_rate=10, block_counter_rate=55, normal_skill_rate=45,
            super_skill_rate=35, charge_rate=35, transorm_rate=60, action_delay=0.0, think_delay=0.35),
}
AI_UNREAD = {
    0: dict(strong_atk_range=220.0, defend_rate=20, counter_atk_rate=15, counter_strong_atk_rate=5,
            counter_counter_rate=5, counter_tate=10, dash_counter_rate=10, dash_atk_combo_rate=15,
            dash_atk_strong_rate=5, dash_atk_counter_rate=5),
    1: dict(strong_atk_range=200.0, defend_rate=40, counter_atk_rate=30, counter_strong_atk_rate=15,
            counter_counter_rate=15, counter_tate=20, dash_counter_rate=20, dash_atk_combo_rate=30,
            dash_atk_strong_rate=15, dash_atk_counter_rate=15),
    2: dict(strong_atk_range=180.0, defend_rate=65, counter_atk_rate=50, counter_strong_atk_rate=30,
            counter_counter_rate=30, counter_tate=35, dash_counter_rate=35, dash_atk_combo_rate=45,
            dash_atk_strong_rate=30, dash_atk_counter_rate=30),
}
# The second profile of each difficulty leans to range: it closes in less, blasts and charges
# more, breaks a charge off from further away and is a little slower.
AI_RANGED = dict(melee_rate=-15, normal_skill_rate=15, charge_rate=10, defend_move_range=25.0,
                 action_delay=0.05, think_delay=0.1)


def ai_table():
    rows = []
    next_id = 1
    for diff in range(3):
        for ranged in (False, True):
            p = dict(AI_PLAYED[diff], **AI_UNREAD[diff])
            if ranged:
                for name, step in AI_RANGED.items():
                    p[name] += step
            row = {"id": next_id, "diffcult": diff}
            for name in ["melee_range", "defend_move_range", "strong_atk_range"]:
                row[name] = p[name]
            for name in AI_FIELDS:
                row[name] = max(0, min(100, p[name]))
            for name in ["action_delay", "think_delay"]:
                row[name] = round(p[name], 2)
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
