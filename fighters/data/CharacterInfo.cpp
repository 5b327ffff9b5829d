/*
 * Turns a fighter's JSON asset into a CharacterInfo and back, and refuses a level that cannot be
 * played. The loader checks the JSON's shape, names the asset for log lines, reads the fields and
 * then tests maxHP. Writing and reading go through two macros that use the member's own name as
 * the JSON key, so both field lists have to stay in step.
 */
#include "fighters/data/CharacterInfo.h"

namespace obol {

const char* ToString(chargeColor c) {
    for (auto& [v, n] : chargeColorNames)
        if (v == c) return n;
    // Reached only by a value outside the name table, such as one cast from a number.
    return "yellow";
}
const char* ToString(blackScreenFxType t) {
    for (auto& [v, n] : blackScreenFxTypeNames)
        if (v == t) return n;
    return "tilt";
}

// The result points into hitDataList, so it is valid only until that list changes or the record is
// destroyed.
const HitData* CharacterInfo::FindHitData(HitDataIndexName index) const {
    for (const auto& h : hitDataList)
        if (h.index == index) return &h;
    return nullptr;
}

void CharacterInfo::FillData() {
    // Front slots of the thigh, leg and foot take the back part's attachment.
    static const std::pair<const char*, const char*> parts[] = {
        {"upperarmB", "_upperarmB"}, {"lowerarmB", "_lowerarmB"}, {"thighF", "_thighB"}, {"legF", "_legB"},
        {"legF2", "_legB"},          {"thighF2", "_thighB"},      {"waist_doc", "_waist"}, {"body", "_body"},
        {"head", "_head"},           {"upperarmF", "_upperarmF"}, {"lowerarmF", "_lowerarmF"},
        {"footF", "_footB"},         {"footF2", "_footB"}};
    attachmentConfigs.clear();
    // characterName has to be set first. For "abc", the pair legF2 and _legB gives
    // "default/legF2/abc_legB".
    for (auto& [slot, suffix] : parts)
        attachmentConfigs.push_back(std::string("default/") + slot + "/" + characterName + suffix);
}

#define W(f) j[#f] = c.f;
// Expects j, rec and c in the calling scope. Renaming a member also renames its key, and existing
// assets would then silently fall back to the default.
#define R(f) ReadField(j, rec, #f, c.f);

void to_json(json& j, const CharacterInfo& c) {
    j = json::object();
    W(Index) W(characterName) W(fighterName) W(isFemale) W(hasWeapon) W(animatorController)
    W(attachmentConfigs) W(maxHP) W(def) W(maxKI) W(moveSpd) W(kiColor) W(kiColor2) W(ghostColor)
    W(colorOfCharge) W(ultFxType) W(normalMoveData) W(ultimateMoveData) W(superMoveData) W(chargeEnergyData)
    W(atkData) W(counterStateData) W(teleportStateData) W(dashStateData) W(hitDataList) W(soundData)
    W(TotalDamage) W(ComboAtkAnim)
}

void from_json(const json& j, CharacterInfo& c) {
    const char* rec = "CharacterInfo";
    // Starting from a fresh record means an absent field gets its default, not a value left over
    // in c.
    c = CharacterInfo{};
    R(Index) R(characterName) R(fighterName) R(isFemale) R(hasWeapon) R(animatorController)
    R(attachmentConfigs) R(maxHP) R(def) R(maxKI) R(moveSpd) R(kiColor) R(kiColor2) R(ghostColor)
    R(colorOfCharge) R(ultFxType) R(normalMoveData) R(ultimateMoveData) R(superMoveData) R(chargeEnergyData)
    R(atkData) R(counterStateData) R(teleportStateData) R(dashStateData) R(hitDataList) R(soundData)
    R(TotalDamage) R(ComboAtkAnim)
}

#undef W
#undef R

}  // namespace obol

namespace engine {
std::shared_ptr<obol::CharacterInfo> ResourceLoader<obol::CharacterInfo>::Load(const std::string& path) {
    auto j = Resources::LoadJson(path);
    if (!j) return nullptr;
    // Without this test ReadField would skip every field, and the asset would be refused for its
    // maxHP instead of its shape.
    if (!j->is_object()) {
        Log::Error("[CharacterInfo] {}: the asset is not a JSON object", path);
        return nullptr;
    }
    // Has to outlive the from_json call, since field errors take the asset name from it.
    obol::DataSource source(path);
    auto info = std::make_shared<obol::CharacterInfo>();
    obol::from_json(*j, *info);
    // The HUD shows HP as HP / maxHP: a level without hit points cannot be fought with.
    if (info->maxHP <= 0) {
        // A missing or unreadable maxHP ends here too, because its default is 0.
        Log::Error("[CharacterInfo] {}: maxHP {} is not above 0; the level is refused", path, info->maxHP);
        return nullptr;
    }
    return info;
}
}  // namespace engine
