/*
 * Defines the record that describes a single hit, together with the enumerations it uses and their
 * name tables. Each enumeration comes with a table that pairs its values with text, followed by
 * its JSON hook. HitData holds plain values with defaults, so a fresh record is complete before
 * JSON fills it in.
 */
#pragma once
// One hit definition of a fighter level, and the enumerations that key and shape it. A level's
// hit list is searched by `index`; the first match wins.
#include "engine/math/Vector.h"
#include "fighters/data/DataJson.h"
#include "fighters/data/SoundData.h"
#include "fighters/data/TemplateRef.h"

namespace obol {

enum class HitDataIndexName {
    NONE = 0,
    ATK_COMBO_1 = 1,
    ATK_COMBO_2 = 2,
    ATK_COMBO_3 = 3,
    ATK_COMBO_4 = 4,
    NORMAL_MOVE = 5,
    ULTIMATE_MOVE_0 = 6,
    SUPER_ATK_1 = 7,
    SUPER_ATK_2 = 8,
    SUPER_ATK_PUSH = 9,
    DASH_ATK = 10,
    COUNTER = 11,
    COUNTER_ATK = 12,
    ULTIMATE_MOVE_1 = 13,
    ULTIMATE_MOVE_2 = 14,
    ULTIMATE_MOVE_LOSE = 15,
};
// The compiler does not compare this table with the enumeration, so a new enumerator needs a row
// added here by hand.
inline constexpr std::pair<HitDataIndexName, const char*> HitDataIndexNameNames[] = {
    {HitDataIndexName::NONE, "NONE"},
    {HitDataIndexName::ATK_COMBO_1, "ATK_COMBO_1"},
    {HitDataIndexName::ATK_COMBO_2, "ATK_COMBO_2"},
    {HitDataIndexName::ATK_COMBO_3, "ATK_COMBO_3"},
    {HitDataIndexName::ATK_COMBO_4, "ATK_COMBO_4"},
    {HitDataIndexName::NORMAL_MOVE, "NORMAL_MOVE"},
    {HitDataIndexName::ULTIMATE_MOVE_0, "ULTIMATE_MOVE_0"},
    {HitDataIndexName::SUPER_ATK_1, "SUPER_ATK_1"},
    {HitDataIndexName::SUPER_ATK_2, "SUPER_ATK_2"},
    {HitDataIndexName::SUPER_ATK_PUSH, "SUPER_ATK_PUSH"},
    {HitDataIndexName::DASH_ATK, "DASH_ATK"},
    {HitDataIndexName::COUNTER, "COUNTER"},
    {HitDataIndexName::COUNTER_ATK, "COUNTER_ATK"},
    {HitDataIndexName::ULTIMATE_MOVE_1, "ULTIMATE_MOVE_1"},
    {HitDataIndexName::ULTIMATE_MOVE_2, "ULTIMATE_MOVE_2"},
    {HitDataIndexName::ULTIMATE_MOVE_LOSE, "ULTIMATE_MOVE_LOSE"},
};
OBOL_JSON_ENUM(HitDataIndexName)

/// How the defender reacts: Normal and Hard can be blocked and countered, Broken cannot.
enum class HitType { Normal = 0, Hard = 1, Broken = 2 };
inline constexpr std::pair<HitType, const char*> HitTypeNames[] = {
    {HitType::Normal, "Normal"}, {HitType::Hard, "Hard"}, {HitType::Broken, "Broken"}};
OBOL_JSON_ENUM(HitType)

/// `None`: no camera shake and no vibration on contact.
enum class HitDirection { Horizontal = 0, Vertical = 1, None = 2 };
inline constexpr std::pair<HitDirection, const char*> HitDirectionNames[] = {
    {HitDirection::Horizontal, "Horizontal"}, {HitDirection::Vertical, "Vertical"}, {HitDirection::None, "None"}};
OBOL_JSON_ENUM(HitDirection)

struct HitData {
    HitDataIndexName index = HitDataIndexName::NONE;
    HitType hitType = HitType::Normal;
    HitDirection hitDirection = HitDirection::Horizontal;
    int dame = 0;
    TemplateRef hitFx;
    SoundIndex hitSound = SoundIndex::None;
    engine::Vec2 pushVector{0, 0};
    float friction = 0;
    float stunTime = 0;
    float moveTime = 0;
    bool canCounter = false;
    bool canBreakBlock = false;
    bool showSlowMotion = false;

    HitData() = default;
    // Sets just the type and the damage. The other members keep their defaults, so index stays
    // NONE and hitSound stays None until the caller assigns them.
    HitData(HitType type, int damage) : hitType(type), dame(damage) {}
    // Compares member by member, with floats compared exactly. A new member joins the comparison
    // by itself, but it has to be added to to_json and from_json by hand.
    bool operator==(const HitData&) const = default;
};

// The JSON library finds this pair by argument-dependent lookup, so both functions must stay in
// the namespace of HitData.
void to_json(json& j, const HitData& h);
void from_json(const json& j, HitData& h);

}  // namespace obol
