#pragma once
// Fighter sounds: the index every move and hit names, and one entry of a fighter level's sound
// list (part of CharacterInfo). The audio player resolves `clip`, a resource path under
// "Sounds/", when it builds the fighter's sound set.
#include <string>

#include "fighters/data/DataJson.h"

namespace obol {

enum class SoundIndex {
    None = 0,
    TELEPORT = 1,
    KI_CHARGE_START = 2,
    KI_CHARGE_LOOP = 3,
    JUMP = 4,
    ATK_1 = 5,
    ATK_2 = 6,
    ATK_3 = 7,
    HIT_1 = 8,
    HIT_2 = 9,
    HIT_3 = 10,
    HIT_4 = 11,
    HIT_5 = 12,
    NORMAL_SKILL = 13,
    FINAL_SKILL_CHARGE = 14,
    FINAL_SKILL_LAUNCH = 15,
    TRANSFORM = 16,
    COUNTER = 17,
    GROUND_SMASH = 18,
    DASH = 19,
    HIT_START_SKILL = 20,
    HIT_SKILL = 21,
    HIT_SKILL_FINAL = 22,
};

inline constexpr std::pair<SoundIndex, const char*> SoundIndexNames[] = {
    {SoundIndex::None, "None"},
    {SoundIndex::TELEPORT, "TELEPORT"},
    {SoundIndex::KI_CHARGE_START, "KI_CHARGE_START"},
    {SoundIndex::KI_CHARGE_LOOP, "KI_CHARGE_LOOP"},
    {SoundIndex::JUMP, "JUMP"},
    {SoundIndex::ATK_1, "ATK_1"},
    {SoundIndex::ATK_2, "ATK_2"},
    {SoundIndex::ATK_3, "ATK_3"},
    {SoundIndex::HIT_1, "HIT_1"},
    {SoundIndex::HIT_2, "HIT_2"},
    {SoundIndex::HIT_3, "HIT_3"},
    {SoundIndex::HIT_4, "HIT_4"},
    {SoundIndex::HIT_5, "HIT_5"},
    {SoundIndex::NORMAL_SKILL, "NORMAL_SKILL"},
    {SoundIndex::FINAL_SKILL_CHARGE, "FINAL_SKILL_CHARGE"},
    {SoundIndex::FINAL_SKILL_LAUNCH, "FINAL_SKILL_LAUNCH"},
    {SoundIndex::TRANSFORM, "TRANSFORM"},
    {SoundIndex::COUNTER, "COUNTER"},
    {SoundIndex::GROUND_SMASH, "GROUND_SMASH"},
    {SoundIndex::DASH, "DASH"},
    {SoundIndex::HIT_START_SKILL, "HIT_START_SKILL"},
    {SoundIndex::HIT_SKILL, "HIT_SKILL"},
    {SoundIndex::HIT_SKILL_FINAL, "HIT_SKILL_FINAL"},
};
OBOL_JSON_ENUM(SoundIndex)

struct SoundData {
    SoundIndex soundIndex = SoundIndex::None;
    std::string clip;  ///< resource path of the clip ("" = silent entry)
    float volume = 0.7f;
    float pitch = 1.0f;
    bool isLoop = false;

    bool operator==(const SoundData&) const = default;
};

void to_json(json& j, const SoundData& s);
void from_json(const json& j, SoundData& s);

}  // namespace obol
