#pragma once
// GameTracking: the game's tracking manager, placed in the menu scene. It supplies the
// attribution key and app id from the settings, owns the saved "tracking" record and holds the
// game's event functions. Every function runs on the main thread and sends through
// TrackingManager::I().
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/save/ISaveData.h"
#include "game/data/GameEnums.h"
#include "services/TrackingManager.h"

namespace obol {

/// The saved "tracking" record (field order is the save file's). Nothing changes these counts.
struct TrackingSaveData {
    int InterstitialViewed = 0;
    int RewardedVideoViewed = 0;
    int BannerClicked = 0;
    int InterstitialClicked = 0;
    int RewardedVideoClicked = 0;
};

class GameTracking : public TrackingManager, public Corvid::ISaveData {
    OBOL_COMPONENT(GameTracking)
public:
    // Item labels of rewarded videos.
    static constexpr const char* X2REWARD_PARAM = "x2_";
    static constexpr const char* HERO_PARAM = "hero_";
    static constexpr const char* TRIAL_PARAM = "trial_";
    static constexpr const char* BOOSTER_PARAM = "booster_";
    static constexpr const char* REBORD_PARAM = "reborn";
    static constexpr const char* REFRESHTASK_PARAM = "refresh_dailytask";

    std::string AttributionKey() const override;
    std::string AttributionAppId() const override;

    // ---- the "tracking" record ----
    engine::ordered_json GetData() override;
    /// "" creates the record with zeros without marking it changed.
    void SetData(const std::string& data) override;
    /// Only the record's own members, at least one of them.
    bool IsRecordIntact(const engine::json& record) const override;
    /// Registers under "tracking" as mandatory data.
    void RegisterSaveData() override;
    bool GetDataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool value) override { mDataChanged = value; }
    const TrackingSaveData* SaveData() const { return mSaveData.get(); }

    // ---- the game's events ----
    /// "game_session" with "num": the caller increases the saved session number first and
    /// passes the new value.
    static void TrackGameSession(int sessionNumber);
    /// The standard select-content event for the first fighter, then "PLAY". mode and
    /// difficulty are the enumeration names; stage is the story mission id or -1.
    static void TrackPlayMode(const std::string& mode, const std::string& difficulty, int stage, int firstFighterId);
    /// One "SELECT_CHARACTER" per fighter id that is 0 or more, with fighterName(id).
    static void TrackPlayedFighter(const std::vector<int>& fighterIds, const std::function<std::string(int)>& fighterName);
    /// "WIN", "LOSE", "EXIT": battleTime is the fight time in seconds, rounded here.
    static void TrackWinMode(const std::string& mode, float battleTime, const std::string& difficulty, int stage);
    static void TrackLoseMode(const std::string& mode, float battleTime, const std::string& difficulty, int stage);
    static void TrackExitMode(const std::string& mode, float battleTime, const std::string& difficulty, int stage);
    /// "UNLOCK_CHARACTER": reason is the unlock reason's name; screen may be null.
    static void TrackUnlockFighter(int fighterId, const std::string& reason, const std::optional<std::string>& screen);
    static void TrackDailyReward(int day);
    static void TrackDailyMission(int missionId);
    /// "CASINO" with the spin type's name.
    static void TrackCasino(const std::string& spinType);
    /// "TUTORIAL_SKIP": type is "battle" or the menu tutorial's name.
    static void SkipTutorial(const std::string& type, int currentStep);
    // The same with the game's enumerations (sent by their names).
    static void TrackPlayMode(GameMode mode, GameDifficult difficulty, int stage, int firstFighterId);
    static void TrackWinMode(GameMode mode, float battleTime, GameDifficult difficulty, int stage);
    static void TrackLoseMode(GameMode mode, float battleTime, GameDifficult difficulty, int stage);
    static void TrackExitMode(GameMode mode, float battleTime, GameDifficult difficulty, int stage);
    static void TrackUnlockFighter(int fighterId, FighterUnlockReason reason, const std::optional<std::string>& screen);
    // The story screens call these; they send nothing.
    static void TrackStoryModeProgress(int progress);
    static void TrackStoryModeFirstWinAtLevel(int missionId);
    static void TrackStoryModeLevelFirstPlayResult(int missionId, const std::string& resultStatus);

private:
    static void TrackResult(const char* eventName, const std::string& mode, float battleTime,
                            const std::string& difficulty, int stage);
    std::unique_ptr<TrackingSaveData> mSaveData;
    bool mDataChanged = false;
};

}  // namespace obol
