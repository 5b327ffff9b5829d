/*
 * Reads and writes the move records as JSON objects, using two short-lived macros that turn a
 * member name into its key. Each writer begins with an empty object and adds its fields; each
 * reader resets the record and then fills it field by field. Nested projectiles, effects and
 * sounds go through their own conversions. A new member has to be listed in both functions of its
 * record.
 */
#include "fighters/data/MoveData.h"

namespace obol {

// W writes a field under its own name; R reads it back (see ReadField for missing/bad fields).
#define W(f) j[#f] = v.f;
// Because #f turns the member name into the key text, renaming a member also changes the data
// format. The macro expects the names j, rec and v to exist where it is used.
#define R(f) ReadField(j, rec, #f, v.f);

// The enumeration is nested in UltimateMoveData, so its name table is passed explicitly here.
void to_json(json& j, UltimateMoveData::UltimateSKillType v) { WriteEnum(j, v, UltimateSKillTypeNames); }
void from_json(const json& j, UltimateMoveData::UltimateSKillType& v) { ReadEnum(j, v, UltimateSKillTypeNames); }

void to_json(json& j, const AtkStateData& v) {
    // Assigning an empty object drops anything j held before; W then only adds keys.
    j = json::object();
    W(spdMax) W(atkSound) W(friction) W(moveTime) W(endTime) W(changeTime)
}
void from_json(const json& j, AtkStateData& v) {
    const char* rec = "AtkStateData";
    v = {};
    R(spdMax) R(atkSound) R(friction) R(moveTime) R(endTime) R(changeTime)
}

void to_json(json& j, const CounterStateData& v) {
    j = json::object();
    // The two vectors become JSON arrays, each element written by the to_json of Projectile or
    // ParticleEffect.
    W(spd) W(moveTime) W(friction) W(endTime) W(counterTime) W(projectile) W(particleFx)
}
void from_json(const json& j, CounterStateData& v) {
    const char* rec = "CounterStateData";
    v = {};
    R(spd) R(moveTime) R(friction) R(endTime) R(counterTime) R(projectile) R(particleFx)
}

void to_json(json& j, const DashStateData& v) {
    j = json::object();
    // KiCost has a capital K here, while the other records use kiCost. JSON keys are
    // case-sensitive, so the two are not interchangeable.
    W(endTime) W(speed) W(KiCost)
}
void from_json(const json& j, DashStateData& v) {
    const char* rec = "DashStateData";
    v = {};
    R(endTime) R(speed) R(KiCost)
}

void to_json(json& j, const TeleportStateData& v) {
    j = json::object();
    W(waitTime) W(changeTime) W(endTime) W(kiCost)
}
void from_json(const json& j, TeleportStateData& v) {
    const char* rec = "TeleportStateData";
    v = {};
    R(waitTime) R(changeTime) R(endTime) R(kiCost)
}

void to_json(json& j, const ChargeEnergyData& v) {
    j = json::object();
    W(recoverySpd) W(waitTime) W(tranformTime)
}
void from_json(const json& j, ChargeEnergyData& v) {
    const char* rec = "ChargeEnergyData";
    v = {};
    R(recoverySpd) R(waitTime) R(tranformTime)
}

void to_json(json& j, const NormalMoveData& v) {
    j = json::object();
    W(projectile) W(particleFx) W(endTime) W(kiCost)
}
void from_json(const json& j, NormalMoveData& v) {
    const char* rec = "NormalMoveData";
    v = {};
    R(projectile) R(particleFx) R(endTime) R(kiCost)
}

void to_json(json& j, const SuperMoveData& v) {
    j = json::object();
    // Projectiles, PrepareFx and EndTime are capitalised in this record but not in
    // UltimateMoveData, so data copied between the two needs its keys renamed.
    W(Projectiles) W(PrepareFx) W(EndTime) W(moveTime) W(endMoveTime) W(endAtkTime) W(spdMax) W(friction)
    W(SkillAnimation)
}
void from_json(const json& j, SuperMoveData& v) {
    const char* rec = "SuperMoveData";
    v = {};
    R(Projectiles) R(PrepareFx) R(EndTime) R(moveTime) R(endMoveTime) R(endAtkTime) R(spdMax) R(friction)
    R(SkillAnimation)
}

void to_json(json& j, const UltimateMoveData& v) {
    j = json::object();
    W(SkillType) W(SkillAnimation) W(projectiles) W(prepareFx) W(auraFx) W(endTime) W(chargeEnergyTime)
    W(pushSpeed) W(kiCost)
}
void from_json(const json& j, UltimateMoveData& v) {
    const char* rec = "UltimateMoveData";
    // After this reset SkillAnimation is "ultimate_skill_start", not empty, so a record that omits
    // the key still names an animation.
    v = {};
    R(SkillType) R(SkillAnimation) R(projectiles) R(prepareFx) R(auraFx) R(endTime) R(chargeEnergyTime)
    R(pushSpeed) R(kiCost)
}

#undef W
#undef R

}  // namespace obol
