#pragma once
// DailyTaskManager: the three things that renew every day: the daily missions (small goals
// whose rewards the player claims in the missions popup), the free trial fights with locked
// fighters, and the daily gift (a calendar of gifts, one claimable per day). Days follow the
// server clock, so changing the device clock renews nothing. Owns the save record "dailytask".
//
// Placed on the start scene's "Managers" object and alive for the whole run. Main thread only; the
// events run their listeners synchronously.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/DateTime.h"
#include "framework/Singleton.h"
#include "framework/save/ISaveData.h"
#include "game/config/ScreenIds.h"
#include "game/daily/DailyTaskSaveData.h"
#include "game/data/RewardData.h"

namespace obol {

struct ConfigDailyMissionRecord;

/// Where the daily reset reads the server clock. Unset entries read the game's time server;
/// tests put their own clock here instead of answering web time requests.
struct DailyTaskClock {
    std::function<bool()> IsServerTime;
    std::function<Corvid::DateTime()> ServerDateTime;
};

class DailyTaskManager : public Corvid::SingletonComponent<DailyTaskManager>, public Corvid::ISaveData {
    OBOL_COMPONENT(DailyTaskManager)
public:
    static constexpr const char* SAVE_KEY = "dailytask";
    static constexpr const char* MISSION_LOCATION = ScreenIds::UIPopupDailyTask;
    static constexpr const char* GIFT_LOCATION = ScreenIds::UIPopupDailyGift;
    static constexpr const char* INVALID_MISSION_MESSAGE = "[DailyTaskManager] Input mission id is invalid!!!";
    /// The mission that counts claimed missions.
    static constexpr int CLAIM_MISSION_ID = 5;
    /// Seconds between two checks for a new server day.
    static constexpr float CHECK_RESET_PERIOD = 60.0f;

    /// Raised when a mission became claimable, was claimed, or the missions were reset.
    static inline engine::Event<> EventOnDailyMissionUpdated;
    /// Raised when a daily gift was claimed.
    static inline engine::Event<> EventDailyRewardUpdated;

    /// Replaces the server clock (tests); a default-made clock restores the time server.
    static void SetClock(DailyTaskClock clock);

    /// Starts CRCheckReset.
    void Start() override;

    // ---- ISaveData ----
    nlohmann::ordered_json GetData() override { return mData.ToJson(); }
    /// "" gives a fresh record, as does an unusable one (with a log line). Every mission of
    /// the table without an entry starts at progress 0, not claimed; then the daily reset is
    /// checked (nothing happens before the server time is known). Marks the record changed.
    void SetData(const std::string& data) override;
    bool IsRecordIntact(const nlohmann::json& record) const override { return DailyTaskSaveData::IsIntact(record); }
    /// Registers under "dailytask" in the main file.
    void RegisterSaveData() override;
    bool GetDataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool changed) override { mDataChanged = changed; }

    // ---- missions ----
    /// Adds amount to the mission's progress (it counts on past the target and after the
    /// claim) and raises EventOnDailyMissionUpdated when the mission is now claimable. An id
    /// the table does not have is logged and changes nothing.
    void UpdateMissionProgress(int id, int amount);
    /// Not claimed yet and progress >= target. An unknown id is logged and answers false.
    bool CanClaimMission(int id) const;
    int GetMissionProgress(int id) const;
    /// An unknown id is logged and answers false.
    bool IsMissionClaimed(int id) const;
    /// Grants the mission's reward times multiplier (a fighter is never multiplied) with the
    /// reward popup, marks it claimed and counts one more claimed mission. False, and nothing
    /// granted, when the mission cannot be claimed.
    bool ClaimMisson(int id, int multiplier = 1);
    /// Every mission of the table back to progress 0, not claimed; ids no longer in the table
    /// are dropped. Raises EventOnDailyMissionUpdated.
    void ResetDailyMission();
    /// Seconds from now to the next midnight, both on the device clock in UTC.
    double NextResetRemainSeconds() const;

    // ---- free trials ----
    /// Trials used today below the remote daily limit ("max_trial").
    bool CanFreeTry() const;
    /// One more trial used today (a locked fighter goes into battle on a trial).
    void UseFreeTry();

    // ---- daily gift ----
    /// A gift day is left and none was claimed on the current server day.
    bool HasDailyReward() const;
    /// The gift of the next gift day (the alternative when it is a fighter the player owns);
    /// nothing once every gift day has been claimed.
    std::optional<RewardData> GetCurrentDailyReward() const;
    /// Grants the current gift times rewardMultiplier (a fighter is never multiplied) with the
    /// reward popup and moves to the next gift day. Does nothing unless HasDailyReward(): one
    /// gift per server day, none before the server time is first known.
    void ClaimDailyReward(int rewardMultiplier = 1);
    int GetDailyRewardClaimedTime() const { return mData.DailyRewardClaimedTime; }

    // ---- daily reset ----
    /// On a server day of the year other than the stored one: stores it, resets the missions
    /// and the free trials. Nothing while the server time is unknown.
    void CheckReset();
    /// Waits for the server time, then checks for a new day every CHECK_RESET_PERIOD seconds.
    engine::Routine CRCheckReset();

    /// The record as loaded and changed so far (screens and tests read it).
    const DailyTaskSaveData& Record() const { return mData; }

private:
    const ConfigDailyMissionRecord* FindMission(int id) const;
    void MarkChanged() { mDataChanged = true; }

    static bool ServerTimeKnown();
    static Corvid::DateTime ServerNow();

    DailyTaskSaveData mData;
    bool mDataChanged = false;
};

}  // namespace obol
