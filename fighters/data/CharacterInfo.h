#pragma once
// CharacterInfo: one fighter's data at one power level, loaded from the data asset
// "CharacterInfo/{name}" (JSON; field names as below, format in docs/CONTENT.md). The battle
// set-up loads one per entry of the fighter's level list; index 0 is the base level.
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/resources/Resources.h"
#include "fighters/data/DataJson.h"
#include "fighters/data/HitData.h"
#include "fighters/data/MoveData.h"
#include "fighters/data/SoundData.h"

namespace obol {

/// Colour family of charge and dash animations and of screen effects. The value names build
/// overlay object names, so they are part of the data contract.
enum class chargeColor { yellow = 0, green = 1, pink = 2, blue = 3, orange = 4, purple = 5, red = 6 };
inline constexpr std::pair<chargeColor, const char*> chargeColorNames[] = {
    {chargeColor::yellow, "yellow"}, {chargeColor::green, "green"},   {chargeColor::pink, "pink"},
    {chargeColor::blue, "blue"},     {chargeColor::orange, "orange"}, {chargeColor::purple, "purple"},
    {chargeColor::red, "red"}};
OBOL_JSON_ENUM(chargeColor)

/// Full-screen effect of the ultimate; the names build overlay object names too.
enum class blackScreenFxType { tilt = 0, vertical = 1, focus = 2, horizontal = 3 };
inline constexpr std::pair<blackScreenFxType, const char*> blackScreenFxTypeNames[] = {
    {blackScreenFxType::tilt, "tilt"},
    {blackScreenFxType::vertical, "vertical"},
    {blackScreenFxType::focus, "focus"},
    {blackScreenFxType::horizontal, "horizontal"}};
OBOL_JSON_ENUM(blackScreenFxType)

/// The name of a value ("yellow", "tilt", ...).
const char* ToString(chargeColor c);
const char* ToString(blackScreenFxType t);

struct CharacterInfo {
    int Index = 0;
    std::string characterName;
    std::string fighterName;
    bool isFemale = false;
    bool hasWeapon = false;
    std::string animatorController;
    std::vector<std::string> attachmentConfigs;
    int maxHP = 0;
    int def = 0;
    float maxKI = 0;
    engine::Vec2 moveSpd{0, 0};
    engine::Color kiColor = engine::Color::White();
    engine::Color kiColor2 = engine::Color::White();
    engine::Color ghostColor = engine::Color::White();
    chargeColor colorOfCharge = chargeColor::yellow;
    blackScreenFxType ultFxType = blackScreenFxType::tilt;
    NormalMoveData normalMoveData;
    UltimateMoveData ultimateMoveData;
    SuperMoveData superMoveData;
    ChargeEnergyData chargeEnergyData;
    std::vector<AtkStateData> atkData;
    CounterStateData counterStateData;
    TeleportStateData teleportStateData;
    DashStateData dashStateData;
    std::vector<HitData> hitDataList;
    std::vector<SoundData> soundData;
    int TotalDamage = 0;
    std::vector<std::string> ComboAtkAnim;

    /// The first entry of hitDataList with that index, or null.
    const HitData* FindHitData(HitDataIndexName index) const;

    /// Authoring action: replaces attachmentConfigs with the 13 standard body-part entries
    /// "default/<slot>/<characterName><suffix>". Nothing calls it at run time.
    void FillData();

    bool operator==(const CharacterInfo&) const = default;
};

void to_json(json& j, const CharacterInfo& c);
void from_json(const json& j, CharacterInfo& c);

}  // namespace obol

namespace engine {
/// "CharacterInfo/{name}": read forgivingly; bad fields keep defaults with a log line naming the
/// asset. A missing or unparsable file, or a level whose maxHP is not above 0, gives null.
template <>
struct ResourceLoader<obol::CharacterInfo> {
    static std::shared_ptr<obol::CharacterInfo> Load(const std::string& path);
};
}  // namespace engine
