#pragma once
// GameData: the single owner of the player's saved progress (the "SaveGameData" record):
// currencies, owned fighters, boosters, story progress, counters, mode and difficulties,
// settings, tutorial state and the free-gift timers. Every change goes through an operation
// here, which marks the record changed for the next save and, where screens must refresh,
// raises one of the static events after the change.
//
// The record is valid from the first SetData, which the save manager calls at start-up after
// the config tables are loaded (the load reads the fighter table and the story asset). Main
// thread only; event listeners run synchronously inside the operation that raised them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/DateTime.h"
#include "framework/Singleton.h"
#include "framework/save/ISaveData.h"
#include "framework/ui/UIParams.h"
#include "game/data/CharacterSaveInfo.h"
#include "game/data/GameEnums.h"
#include "game/data/SaveGameData.h"

namespace obol {

class GameData : public Corvid::Singleton<GameData>, public Corvid::ISaveData {
    friend class Corvid::Singleton<GameData>;

public:
    static constexpr int CURRENT_SAVE_VERSION = SaveGameData::CURRENT_SAVE_VERSION;
    static constexpr int MaxAdsGift = 3;
    static constexpr const char* SAVE_KEY = "SaveGameData";

    // Static parameterless events, raised after the change.
    static inline engine::Event<> EventOnSoftCurrencyChanged;
    static inline engine::Event<> EventOnHardCurrencyChanged;
    static inline engine::Event<> EventOnCharacterUnlocked;
    static inline engine::Event<> EventOnCasinoSpineUpdated;
    static inline engine::Event<> EventOnAdsGiftClaimed;

    // ---- ISaveData ----
    nlohmann::ordered_json GetData() override;
    /// Loads and migrates the record; "" (or an unreadable text) starts from a fresh record.
    /// Marks the data changed so that every load is written back at the next save.
    void SetData(const std::string& data) override;
    /// Only the record's own members, SAVE_VERSION among them.
    bool IsRecordIntact(const nlohmann::json& record) const override { return IsIntactSaveGameData(record); }
    /// Registers under "SaveGameData" in the main file.
    void RegisterSaveData() override;
    bool GetDataChanged() const override { return DataChanged; }
    void SetDataChanged(bool changed) override { DataChanged = changed; }

    bool DataChanged = false;

    /// True once SetData has run (the record is valid).
    bool IsDataLoaded() const { return mLoaded; }
    /// The record as loaded and changed so far (read-only; change it through the operations).
    const SaveGameData& Record() const { return mData; }

    // ---- fighters ----
    /// The first progress entry with that id; appends (id, 0, 0) and marks changed when none.
    /// The reference is valid until the next entry is appended.
    CharacterSaveInfo& GetCharacterProgress(int id);
    /// GetCharacterProgress(id).CurrentLevel() > 0; the first query leaves a level-0 entry.
    bool IsUnlockedFighter(int id);
    /// False when the fighter table has no record for id or the fighter is owned already.
    bool UnlockFighter(int id, FighterUnlockReason reason, const std::string& location);
    /// Ids of all owned fighters, in entry order.
    std::vector<int> GetUnlockedFighters() const;
    /// Counts one more rewarded video for the fighter; true once the count reached its
    /// unlock_price (it is then unlocked with reason ADS), also when it was owned already.
    bool AddAdsUnlockProgress(int id, const std::string& location);
    int GetAdsUnlockProgress(int id) const;

    // ---- currencies ----
    int GetSoftCurrency() const { return mData.SoftCurrency; }
    int GetHardCurrency() const { return mData.HardCurrency; }
    void AddSoftCurrency(int amount);
    void AddHardCurrency(int amount);
    /// With a balance below amount: changes nothing, pushes "Popup/GoldIAPPopup", false.
    bool UseSoftCurrency(int amount, const std::string& reason);
    /// With a balance below amount: changes nothing, pushes "Popup/DiamondIAPPopup", false.
    bool UseHardCurrency(int amount, const std::string& reason);

    // ---- rewards ----
    /// The one road by which rewards are granted. Shows "Popup/RewardPopup" with
    /// [rewardType, amount, callback] when a currency was added and hasPopup is set, or when a
    /// fighter was newly unlocked (whatever hasPopup says); the popup runs callback when it
    /// closes. In every other case callback (when set) runs at once. Never both, never twice.
    void ClaimReward(RewardType rewardType, int amount, const std::string& location, bool hasPopup = true,
                     std::function<void()> callback = nullptr);

    // ---- boosters ----
    int GetBoosterNum(BoosterType type) const;
    bool HasBooster(BoosterType type) const { return GetBoosterNum(type) > 0; }
    void GainBooster(BoosterType type, int amount);
    /// Nothing when already switched on; otherwise takes one from the stock and switches it on.
    /// The stock is not tested here: callers ask HasBooster first.
    void UseBooster(BoosterType type);
    bool IsBoosterEnabled(BoosterType type) const;
    bool BoosterStatus(BoosterType type) const { return IsBoosterEnabled(type); }
    /// Switches all three off (after a battle).
    void ResetCurrentBooster();

    // ---- story ----
    int GetStoryModeProgress() const { return mData.StoryModeProgress; }
    /// Keeps the larger of the new and the stored value.
    void SetStoryModeProgress(int newProgress);
    /// Stars of the best clear, 0..3; 0 for an id outside the story.
    uint8_t GetStoryMissionRank(int missionId) const;
    /// Keeps the larger of the new and the stored stars.
    void SetStoryMissionRank(int missionId, uint8_t newRank);
    int16_t GetStoryMissionPlayTime(int missionId) const;
    void AddStoryMissionPlayTime(int missionId);
    /// Kept for the story screens; grants nothing.
    void ClaimStoryBonusReward() {}

    // ---- counters ----
    void StartBattle();
    void WinBattle();
    void LoseBattle();
    int GetMatchCount() const { return mData.MatchCount; }
    int GetWinCount() const { return mData.WinRecord; }
    void IncreaseCurrentSession();
    int GetCurrentSessionNumber() const { return mData.SessionNumber; }

    // ---- mode and difficulty ----
    GameMode CurrentGameMode() const { return mData.CurrentGameMode; }
    void SetCurrentGameMode(GameMode mode);
    /// EASY for a mode never chosen (or outside the list).
    GameDifficult GetDifficulty(GameMode mode) const;
    /// Stores it (and marks changed) only when it differs.
    void SetDifficulty(GameMode mode, GameDifficult newDifficulty);

    // ---- settings ----
    bool GetSoundStatus() const { return mData.SoundStatus; }
    void SetSoundStatus(bool on);
    bool GetMusicStatus() const { return mData.MusicStatus; }
    void SetMusicStatus(bool on);
    bool GetVibrationStatus() const { return mData.VibrationStatus; }
    void SetVibrationStatus(bool on);
    bool RateStatus() const { return mData.RateStatus; }
    void SetRateStatus(bool accepted);

    // ---- tutorial ----
    bool IsDoneTutorial() const { return mData.IsDoneTutorial; }
    void SetIsDoneTutorial(bool done);
    int GetTutorialStep() const { return mData.TutorialStep; }
    /// Stores the step and reports it ("TUTORIAL__UI_STEP", then the hosted tutorial-complete).
    void CompleteTutorial(int step);

    // ---- last fighter ----
    /// One element: the fighter last taken into battle, -1 before the first one.
    const std::vector<int>& LastSelectFighter() const;
    /// Copies element by element up to the shorter of the two lengths.
    void SetLastSelectFighter(const std::vector<int>& newData);

    // ---- timers (device clock, UTC) ----
    Corvid::DateTime NextCasinoTime() const { return mNextCasinoTime; }
    Corvid::DateTime NextFreeObolTime() const { return mNextFreeObolTime; }
    Corvid::DateTime NextFreeDiamondTime() const { return mNextFreeDiamondTime; }
    /// The timer becomes now + cooldownTime seconds.
    void UseFreeCasino(int cooldownTime);
    void UseFreeObol(int cooldownTime);
    void UseFreeDiamond(int cooldownTime);
    int CasinoSpinTime() const { return mData.CasinoSpinTime; }
    void AddCasinoSpinTime(int amount);

    // ---- ad gifts ----
    int GetAdsGiftClaimed() const { return mData.AdsGiftClaimed; }
    bool CanClaimAdsGift() const { return mData.AdsGiftClaimed < MaxAdsGift; }
    void ClaimOneAdsGift();

private:
    GameData() = default;

    void MarkChanged() { DataChanged = true; }
    void Migrate();
    void CheckAgainstFighterTable();
    void RepairTimes();
    /// Pushes a popup through the UI layer stack.
    void ShowPopup(const std::string& identifier, const Corvid::UIParams& params);

    SaveGameData mData;
    bool mLoaded = false;
    std::array<bool, kBoosterTypeCount> mBoosterStates{};
    Corvid::DateTime mNextCasinoTime, mNextFreeObolTime, mNextFreeDiamondTime;
};

}  // namespace obol
