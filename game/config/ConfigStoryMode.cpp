/*
 * Converts the story and its missions from JSON, and missions back to it; reading a story requires
 * a Data array and ends by numbering the missions by position.
 */
#include "game/config/ConfigStoryMode.h"

namespace obol {

void from_json(const nlohmann::json& j, StoryModeMission& m) {
    m.IsBoss = j.value("IsBoss", false);
    m.CharacterIds = j.value("CharacterIds", std::vector<int>());
    m.MapId = j.value("MapId", 0);
    // Without this key the mission keeps the Reward it already had.
    if (j.contains("Reward")) m.Reward = j.at("Reward").get<RewardData>();
    m.AILevel = j.value("AILevel", 0);
    m.HPScale = j.value("HPScale", 1.0f);
    m.DamageScale = j.value("DamageScale", 1.0f);
    m.WaitTime = j.value("WaitTime", 0);
    m.DiamondRequire = j.value("DiamondRequire", 0);
}

// MissionID is not written: it is the position in Data, and SetID derives it again on reading.
void to_json(nlohmann::json& j, const StoryModeMission& m) {
    j = nlohmann::json{{"IsBoss", m.IsBoss},       {"CharacterIds", m.CharacterIds}, {"MapId", m.MapId},
                       {"Reward", m.Reward},       {"AILevel", m.AILevel},           {"HPScale", m.HPScale},
                       {"DamageScale", m.DamageScale}, {"WaitTime", m.WaitTime},     {"DiamondRequire", m.DiamondRequire}};
}

void ConfigStoryMode::SetID() {
    for (size_t i = 0; i < Data.size(); ++i) Data[i].MissionID = static_cast<int>(i);
}

void from_json(const nlohmann::json& j, ConfigStoryMode& s) {
    s.Data = j.at("Data").get<std::vector<StoryModeMission>>();
    s.SetID();
}

}  // namespace obol
