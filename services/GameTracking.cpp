/*
 * Turns game happenings into named analytics events and keeps the saved ad counters. The Track
 * methods build a parameter table and hand it to TrackingManager; the overloads taking enums first
 * convert them to text, so both forms send the same events. On the save side, SetData fills the
 * record from text, GetData writes it back, and IsRecordIntact judges a parsed record by its
 * member names. These three must agree on the names.
 */
#include "services/GameTracking.h"

#include <climits>

#include "engine/core/Log.h"
#include "framework/save/SaveGameManager.h"
#include "framework/save/SaveRecordJson.h"
#include "engine/math/Mathf.h"
#include "engine/sdk/Settings.h"

namespace obol {

OBOL_REGISTER_COMPONENT(GameTracking)
void GameTracking::DescribeFields(engine::ComponentType<GameTracking>&) {}

// Read from the settings at each call and not cached here. AttributionAnalytics starts only when
// it is given both a key and an app id that are not empty.
std::string GameTracking::AttributionKey() const { return engine::Settings::String("/attribution/developerKey"); }
std::string GameTracking::AttributionAppId() const { return engine::Settings::String("/attribution/appId"); }

engine::ordered_json GameTracking::GetData() {
    // A save may ask for the data before SetData has run; a default record then stands in, so all
    // five members are written.
    if (!mSaveData) mSaveData = std::make_unique<TrackingSaveData>();
    const auto& d = *mSaveData;
    return engine::ordered_json{{"InterstitialViewed", d.InterstitialViewed},
                                {"RewardedVideoViewed", d.RewardedVideoViewed},
                                {"BannerClicked", d.BannerClicked},
                                {"InterstitialClicked", d.InterstitialClicked},
                                {"RewardedVideoClicked", d.RewardedVideoClicked}};
}

void GameTracking::SetData(const std::string& data) {
    // The new record is put in place before parsing, so each early return leaves a usable default
    // one and no counter of an earlier record survives.
    mSaveData = std::make_unique<TrackingSaveData>();
    if (data.empty()) return;  // fresh record, nothing to write yet
    std::string why;
    auto j = Corvid::SaveRecordJson::ParseObject(data, &why);
    if (!j) {
        engine::Log::Error("[GameTracking] the saved tracking record is malformed ({}); using defaults", why);
        return;
    }
    // Each counter is judged on its own: a missing, non-integer or negative value leaves that
    // field at its default while the others are still read. The upper limit of INT_MAX means the
    // cast to int loses nothing.
    auto read = [&](const char* key, int& field) {
        if (j->contains(key))
            if (auto n = Corvid::SaveRecordJson::IntegerIn((*j)[key], 0, INT_MAX)) field = static_cast<int>(*n);
    };
    read("InterstitialViewed", mSaveData->InterstitialViewed);
    read("RewardedVideoViewed", mSaveData->RewardedVideoViewed);
    read("BannerClicked", mSaveData->BannerClicked);
    read("InterstitialClicked", mSaveData->InterstitialClicked);
    read("RewardedVideoClicked", mSaveData->RewardedVideoClicked);
}

bool GameTracking::IsRecordIntact(const engine::json& record) const {
    // An object without members is refused before the names are checked. A counter added to the
    // record must be added to this list as well.
    return !record.empty() &&
           Corvid::SaveRecordJson::HasOnlyMembers(record,
                                                  {"InterstitialViewed", "RewardedVideoViewed", "BannerClicked",
                                                   "InterstitialClicked", "RewardedVideoClicked"},
                                                  {});
}

void GameTracking::RegisterSaveData() { Corvid::SaveGameManager::I().RegisterMandatoryData("tracking", this); }

void GameTracking::TrackGameSession(int sessionNumber) {
    // The int is stored as the int32_t alternative, so the hosted back end sends a whole number
    // and the attribution back end its decimal text.
    TrackingManager::I().TrackEvent("game_session", EventParams{{"num", sessionNumber}});
}

void GameTracking::TrackPlayMode(const std::string& mode, const std::string& difficulty, int stage, int firstFighterId) {
    auto& tm = TrackingManager::I();
    // Starting a match sends two events: the first fighter as selected content, with its id as
    // text, and then PLAY, with the same id as a number.
    tm.HostedSelectContent("fighter", std::to_string(firstFighterId));
    tm.TrackEvent("PLAY", EventParams{{"mode", mode},
                                      {"difficultly", difficulty},
                                      {"stage", stage},
                                      {std::string("character_") + "0", firstFighterId}});
}

void GameTracking::TrackPlayedFighter(const std::vector<int>& fighterIds,
                                      const std::function<std::string(int)>& fighterName) {
    for (int id : fighterIds) {
        // Negative ids stand for no fighter and are skipped: {4, -1, 7} sends two events. Without
        // a name function the id itself is sent as text, so "character" is a string either way.
        if (id < 0) continue;
        TrackingManager::I().TrackEvent("SELECT_CHARACTER", EventParams{{"character", fighterName ? fighterName(id) : std::to_string(id)}});
    }
}

// Shared by the win, lose and exit events so that they carry the same parameters. The battle time
// is rounded to a whole number: 61.7 is sent as 62.
void GameTracking::TrackResult(const char* eventName, const std::string& mode, float battleTime,
                               const std::string& difficulty, int stage) {
    TrackingManager::I().TrackEvent(eventName, EventParams{{"mode", mode},
                                                           {"battle_time", engine::Mathf::RoundToInt(battleTime)},
                                                           {"difficultly", difficulty},
                                                           {"stage", stage}});
}

void GameTracking::TrackWinMode(const std::string& mode, float t, const std::string& difficulty, int stage) {
    TrackResult("WIN", mode, t, difficulty, stage);
}
void GameTracking::TrackLoseMode(const std::string& mode, float t, const std::string& difficulty, int stage) {
    TrackResult("LOSE", mode, t, difficulty, stage);
}
void GameTracking::TrackExitMode(const std::string& mode, float t, const std::string& difficulty, int stage) {
    TrackResult("EXIT", mode, t, difficulty, stage);
}

void GameTracking::TrackUnlockFighter(int fighterId, const std::string& reason, const std::optional<std::string>& screen) {
    // The "screen" parameter is sent even when no screen is given. The null value becomes empty
    // text in both back ends, so the event keeps the same set of names.
    AnalyticsValue where = screen ? AnalyticsValue(*screen) : AnalyticsValue(std::monostate{});
    TrackingManager::I().TrackEvent("UNLOCK_CHARACTER",
                                    EventParams{{"character", fighterId}, {"type", reason}, {"screen", where}});
}

void GameTracking::TrackDailyReward(int day) { TrackingManager::I().TrackEvent("DAILYREWARD", EventParams{{"day", day}}); }
void GameTracking::TrackDailyMission(int missionId) {
    TrackingManager::I().TrackEvent("DAILYTASK", EventParams{{"id", missionId}});
}
void GameTracking::TrackCasino(const std::string& spinType) {
    TrackingManager::I().TrackEvent("CASINO", EventParams{{"currency", spinType}});
}
void GameTracking::SkipTutorial(const std::string& type, int currentStep) {
    TrackingManager::I().TrackEvent("TUTORIAL_SKIP", EventParams{{"type", type}, {"current_step", currentStep}});
}
// Converts the enums and calls the text overload, so both forms send the same pair of events.
void GameTracking::TrackPlayMode(GameMode mode, GameDifficult difficulty, int stage, int firstFighterId) {
    TrackPlayMode(ToString(mode), ToString(difficulty), stage, firstFighterId);
}
// Unlike the PLAY overload, the enum forms of win, lose and exit call TrackResult directly. A
// change made only in the text overloads would not reach them.
void GameTracking::TrackWinMode(GameMode mode, float t, GameDifficult difficulty, int stage) {
    TrackResult("WIN", ToString(mode), t, ToString(difficulty), stage);
}
void GameTracking::TrackLoseMode(GameMode mode, float t, GameDifficult difficulty, int stage) {
    TrackResult("LOSE", ToString(mode), t, ToString(difficulty), stage);
}
void GameTracking::TrackExitMode(GameMode mode, float t, GameDifficult difficulty, int stage) {
    TrackResult("EXIT", ToString(mode), t, ToString(difficulty), stage);
}
void GameTracking::TrackUnlockFighter(int fighterId, FighterUnlockReason reason, const std::optional<std::string>& screen) {
    // The conversion to std::string selects the text overload, which also handles a missing
    // screen.
    TrackUnlockFighter(fighterId, std::string(ToString(reason)), screen);
}

void GameTracking::TrackStoryModeProgress(int) {}
void GameTracking::TrackStoryModeFirstWinAtLevel(int) {}
void GameTracking::TrackStoryModeLevelFirstPlayResult(int, const std::string&) {}

}  // namespace obol
