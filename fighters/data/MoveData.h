/*
 * Declares one plain record per kind of fighter move, along with the JSON functions that load and
 * save them. The records share no state and own their contents by value, so copying one also
 * copies its lists of projectiles and effects. Numbers start at zero and lists start empty. Member
 * names double as JSON keys, which makes their exact spelling and case part of the data format.
 */
#pragma once
// The move records inside CharacterInfo. Times are seconds since the state was entered; speeds
// are world units per second. Plain data: created by the asset loader, never changed at run time.
#include <vector>

#include "fighters/data/DataJson.h"
#include "fighters/data/ParticleEffect.h"
#include "fighters/data/Projectile.h"
#include "fighters/data/SoundData.h"

namespace obol {

/// One step of the four-step attack combo.
struct AtkStateData {
    float spdMax = 0;
    SoundIndex atkSound = SoundIndex::None;
    float friction = 0;
    float moveTime = 0;
    float endTime = 0;
    float changeTime = 0;
    // Equality is exact, floats included: two records that differ by a rounding error in a single
    // time are unequal.
    bool operator==(const AtkStateData&) const = default;
};

struct CounterStateData {
    float spd = 0;
    float moveTime = 0;
    float friction = 0;
    float endTime = 0;
    float counterTime = 0;
    // An empty list is the default and means that the move has no projectile entries.
    std::vector<Projectile> projectile;
    std::vector<ParticleEffect> particleFx;
    bool operator==(const CounterStateData&) const = default;
};

struct DashStateData {
    float endTime = 0;
    float speed = 0;
    // Holds whole numbers only, unlike the float kiCost of the other moves.
    int KiCost = 0;
    bool operator==(const DashStateData&) const = default;
};

struct TeleportStateData {
    float waitTime = 0;
    float changeTime = 0;
    float endTime = 0;
    float kiCost = 0;
    bool operator==(const TeleportStateData&) const = default;
};

struct ChargeEnergyData {
    float recoverySpd = 0;
    float waitTime = 0;
    float tranformTime = 0;
    bool operator==(const ChargeEnergyData&) const = default;
};

/// The KI blast.
struct NormalMoveData {
    // This move has exactly one projectile and one effect, held by value rather than in lists.
    // They exist even when nothing is configured, in which case their template references are
    // empty.
    Projectile projectile;
    ParticleEffect particleFx;
    float endTime = 0;
    float kiCost = 0;
    bool operator==(const NormalMoveData&) const = default;
};

/// The rushing strong attack.
struct SuperMoveData {
    // The capital first letters here and in PrepareFx and EndTime are part of the JSON keys.
    std::vector<Projectile> Projectiles;
    std::vector<ParticleEffect> PrepareFx;
    float EndTime = 0;
    float moveTime = 0;
    float endMoveTime = 0;
    float endAtkTime = 0;
    float spdMax = 0;
    float friction = 0;
    std::string SkillAnimation;
    bool operator==(const SuperMoveData&) const = default;
};

struct UltimateMoveData {
    /// Family of the ultimate: a beam, a giant energy ball, or a trap spawned at the opponent.
    enum class UltimateSKillType { Vortexa = 0, Nimbus = 1, Trap = 2 };

    // Vortexa applies when the data does not set a type.
    UltimateSKillType SkillType = UltimateSKillType::Vortexa;
    // This default is a usable name, whereas SuperMoveData starts with an empty SkillAnimation.
    std::string SkillAnimation = "ultimate_skill_start";
    std::vector<Projectile> projectiles;
    std::vector<ParticleEffect> prepareFx;
    std::vector<ParticleEffect> auraFx;
    float endTime = 0;
    float chargeEnergyTime = 0;
    float pushSpeed = 0;
    float kiCost = 0;
    bool operator==(const UltimateMoveData&) const = default;
};
// The table stands after the struct because the nested enumeration can be named from outside only
// once it has been declared there. It serves both directions, enumerator to text and text to
// enumerator.
inline constexpr std::pair<UltimateMoveData::UltimateSKillType, const char*> UltimateSKillTypeNames[] = {
    {UltimateMoveData::UltimateSKillType::Vortexa, "Vortexa"},
    {UltimateMoveData::UltimateSKillType::Nimbus, "Nimbus"},
    {UltimateMoveData::UltimateSKillType::Trap, "Trap"}};
// Without this pair the JSON library would fall back to storing the enumeration as its number.
void to_json(json& j, UltimateMoveData::UltimateSKillType v);
void from_json(const json& j, UltimateMoveData::UltimateSKillType& v);

void to_json(json& j, const AtkStateData& v);
void from_json(const json& j, AtkStateData& v);
void to_json(json& j, const CounterStateData& v);
void from_json(const json& j, CounterStateData& v);
void to_json(json& j, const DashStateData& v);
void from_json(const json& j, DashStateData& v);
void to_json(json& j, const TeleportStateData& v);
void from_json(const json& j, TeleportStateData& v);
void to_json(json& j, const ChargeEnergyData& v);
void from_json(const json& j, ChargeEnergyData& v);
void to_json(json& j, const NormalMoveData& v);
void from_json(const json& j, NormalMoveData& v);
void to_json(json& j, const SuperMoveData& v);
void from_json(const json& j, SuperMoveData& v);
void to_json(json& j, const UltimateMoveData& v);
void from_json(const json& j, UltimateMoveData& v);

}  // namespace obol
