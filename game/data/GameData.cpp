#include "game/data/GameData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "framework/Utility.h"
#include "framework/save/SaveGameManager.h"
#include "framework/ui/CanvasManager.h"
#include "game/GamePorts.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"

namespace obol {

CORVID_PLAIN_MANAGER(GameData);

namespace {

const ConfigFighter* FighterTable() { return ConfigDataManager::configFighter.get(); }

const ConfigFighterRecord* FighterRecord(int id) {
    const ConfigFighter* table = FighterTable();
    return table ? table->GetRecord(id) : nullptr;
}

// The story missions, or null when the story asset is not loaded.
const ConfigStoryMode* Story() {
    const ConfigStoryMode* story = GlobalInfo::I().GetConfigStoryMode();
    return story;
}

// Adds without wrapping past the int range (balances and counters only ever grow this way).
int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

template <typename T>
void ResizeTo(std::optional<std::vector<T>>& v, int length, T def) {
    v = Corvid::Utility::ResizeArray<T>(v ? *v : std::vector<T>{}, length, def);
}

}  // namespace

// ---------------------------------------------------------------- save record

nlohmann::ordered_json GameData::GetData() { return ToJson(mData); }

void GameData::RegisterSaveData() { Corvid::SaveGameManager::I().RegisterMandatoryData(SAVE_KEY, this); }

void GameData::SetData(const std::string& data) {
    mData = SaveGameData{};
    if (!data.empty())
        if (auto parsed = ParseSaveGameData(data)) mData = std::move(*parsed);
    Migrate();
    CheckAgainstFighterTable();
    // Fighters that are free, or bought with real money, are owned from the first start.
    if (const ConfigFighter* table = FighterTable()) {
        for (const auto& r : table->records)
            if ((r.price_type == CurrencyType::OBOL && r.unlock_price == 0) || r.price_type == CurrencyType::REAL_MONEY)
                UnlockFighter(r.id, FighterUnlockReason::FREE, "first_launch");
    } else {
        engine::Log::Error("[GameData] the fighter table is not loaded; free fighters are not unlocked");
    }
    RepairTimes();
    mData.SAVE_VERSION = CURRENT_SAVE_VERSION;
    mLoaded = true;
    MarkChanged();
}

void GameData::Migrate() {
    SaveGameData& d = mData;
    if (d.SAVE_VERSION <= 2) {
        d.TutorialStep = 2;
        d.SAVE_VERSION = CURRENT_SAVE_VERSION;
    }
    if (!d.LastSelectFighters) {
        d.LastSelectFighters = std::vector<int>{-1};
        // A version-3 player has played before: not a first launch.
        if (d.SAVE_VERSION <= 3) (*d.LastSelectFighters)[0] = 0;
    } else if (d.LastSelectFighters->size() != 1) {
        ResizeTo(d.LastSelectFighters, 1, -1);
        if ((*d.LastSelectFighters)[0] < 0) (*d.LastSelectFighters)[0] = 0;
    }
    if (!d.ModeDifficult || d.ModeDifficult->size() != static_cast<size_t>(kGameModeCount))
        ResizeTo(d.ModeDifficult, kGameModeCount, GameDifficult::EASY);
    if (!d.BoosterNum || d.BoosterNum->size() != static_cast<size_t>(kBoosterTypeCount))
        ResizeTo(d.BoosterNum, kBoosterTypeCount, 0);
    if (!d.FreeChests)
        d.FreeChests = std::vector<int>{1, 0, 0, 0};
    else if (d.FreeChests->size() != 4)
        ResizeTo(d.FreeChests, 4, 0);

    const ConfigStoryMode* story = Story();
    if (!story) {
        // Without the story asset the arrays cannot be sized; keep what is stored untouched.
        engine::Log::Error("[GameData] the story asset is not loaded; story progress is kept as stored");
        if (!d.StoryModeCompleteRank) d.StoryModeCompleteRank.emplace();
        if (!d.StoryModePlayTime) d.StoryModePlayTime.emplace();
        return;
    }
    const int missions = static_cast<int>(story->Data.size());
    if (d.StoryModeProgress > missions) {
        engine::Log::Error("[GameData] stored story progress {} is beyond the {} missions; read as {}",
                           d.StoryModeProgress, missions, missions);
        d.StoryModeProgress = missions;
    }
    const int cleared = std::min(d.StoryModeProgress, missions);
    if (!d.StoryModeCompleteRank || d.StoryModeCompleteRank->size() != static_cast<size_t>(missions)) {
        ResizeTo<uint8_t>(d.StoryModeCompleteRank, missions, 0);
        for (int i = 0; i < cleared; ++i)
            if ((*d.StoryModeCompleteRank)[i] == 0) (*d.StoryModeCompleteRank)[i] = 1;
    }
    if (!d.StoryModePlayTime || d.StoryModePlayTime->size() != static_cast<size_t>(missions)) {
        ResizeTo<int16_t>(d.StoryModePlayTime, missions, 0);
        for (int i = 0; i < cleared; ++i)
            if ((*d.StoryModePlayTime)[i] == 0) (*d.StoryModePlayTime)[i] = 1;
    }
}

void GameData::CheckAgainstFighterTable() {
    const ConfigFighter* table = FighterTable();
    if (!table) return;
    SaveGameData& d = mData;
    // An owned fighter the table does not know would break every screen that shows it.
    std::erase_if(d.CharacterProgress, [&](const CharacterSaveInfo& c) {
        if (c.CurrentLevel() <= 0 || table->GetRecord(c.Id())) return false;
        engine::Log::Error("[GameData] stored fighter {} is not in the fighter table; its entry is dropped", c.Id());
        return true;
    });
    std::erase_if(d.AdsUnlockProgress, [&](const std::pair<int, int>& p) {
        if (table->GetRecord(p.first)) return false;
        engine::Log::Error("[GameData] stored video count of fighter {} is not in the fighter table; dropped",
                           p.first);
        return true;
    });
    int& last = (*d.LastSelectFighters)[0];
    if (last < -1) {
        // No fighter id is below -1: the value is broken, and a first launch is the safe reading.
        engine::Log::Error("[GameData] stored last fighter {} is not a fighter; read as -1 (a first launch)", last);
        last = -1;
    } else if (last > 0 && !table->GetRecord(last)) {
        // 0 keeps the meaning "played before" without naming a fighter that does not exist.
        engine::Log::Error("[GameData] stored last fighter {} is not in the fighter table; read as 0", last);
        last = 0;
    }
}

void GameData::RepairTimes() {
    const Corvid::DateTime fallback = Corvid::Utility::GetCurrentTime().AddYears(-1);
    auto repair = [&](std::optional<std::string>& text, Corvid::DateTime* cache) {
        std::optional<Corvid::DateTime> t;
        if (text) t = Corvid::DateTime::ParseIso8601(*text);
        if (!t) {
            // Any timer that cannot be read is due at once.
            t = fallback;
            text = fallback.ToIso8601();
        }
        if (cache) *cache = *t;
    };
    repair(mData.NextCasinoTime, &mNextCasinoTime);
    repair(mData.NextFreeChestTime, nullptr);
    repair(mData.NextFreeObolTime, &mNextFreeObolTime);
    repair(mData.NextFreeDiamondTime, &mNextFreeDiamondTime);
}

// ---------------------------------------------------------------- fighters

CharacterSaveInfo& GameData::GetCharacterProgress(int id) {
    for (auto& c : mData.CharacterProgress)
        if (c.Id() == id) return c;
    mData.CharacterProgress.emplace_back(id, 0, 0);
    MarkChanged();
    return mData.CharacterProgress.back();
}

bool GameData::IsUnlockedFighter(int id) { return GetCharacterProgress(id).CurrentLevel() > 0; }

bool GameData::UnlockFighter(int id, FighterUnlockReason reason, const std::string& location) {
    const ConfigFighterRecord* record = FighterRecord(id);
    if (!record) return false;
    CharacterSaveInfo& progress = GetCharacterProgress(id);
    if (progress.CurrentLevel() > 0) return false;
    progress.LevelUp();
    if (record->unlock_price > 0) GamePorts::I().TrackUnlockFighter(id, ToString(reason), location);
    EventOnCharacterUnlocked.Invoke();
    MarkChanged();
    return true;
}

std::vector<int> GameData::GetUnlockedFighters() const {
    std::vector<int> ids;
    for (auto& c : mData.CharacterProgress)
        if (c.CurrentLevel() > 0) ids.push_back(c.Id());
    return ids;
}

bool GameData::AddAdsUnlockProgress(int id, const std::string& location) {
    int* count = nullptr;
    for (auto& p : mData.AdsUnlockProgress)
        if (p.first == id) count = &p.second;
    if (!count) {
        mData.AdsUnlockProgress.emplace_back(id, 0);
        count = &mData.AdsUnlockProgress.back().second;
    }
    *count = SaturatingAdd(*count, 1);
    MarkChanged();
    const ConfigFighterRecord* record = FighterRecord(id);
    if (!record) return false;
    if (*count >= record->unlock_price) {
        UnlockFighter(id, FighterUnlockReason::ADS, location);
        return true;
    }
    return false;
}

int GameData::GetAdsUnlockProgress(int id) const {
    for (auto& p : mData.AdsUnlockProgress)
        if (p.first == id) return p.second;
    return 0;
}

// ---------------------------------------------------------------- currencies

void GameData::AddSoftCurrency(int amount) {
    mData.SoftCurrency = SaturatingAdd(mData.SoftCurrency, amount);
    GamePorts::I().EarnVirtualCurrency(ToString(RewardType::OBOL), amount);
    EventOnSoftCurrencyChanged.Invoke();
    MarkChanged();
}

void GameData::AddHardCurrency(int amount) {
    mData.HardCurrency = SaturatingAdd(mData.HardCurrency, amount);
    GamePorts::I().EarnVirtualCurrency(ToString(RewardType::DIAMOND), amount);
    EventOnHardCurrencyChanged.Invoke();
    MarkChanged();
}

bool GameData::UseSoftCurrency(int amount, const std::string& reason) {
    if (mData.SoftCurrency < amount) {
        ShowPopup(ScreenIds::UIPopupGoldIAP, {});
        return false;
    }
    mData.SoftCurrency -= amount;
    GamePorts::I().SpendVirtualCurrency(ToString(RewardType::OBOL), amount, reason);
    EventOnSoftCurrencyChanged.Invoke();
    MarkChanged();
    return true;
}

bool GameData::UseHardCurrency(int amount, const std::string& reason) {
    if (mData.HardCurrency < amount) {
        ShowPopup(ScreenIds::UIPopupDiamondIAP, {});
        return false;
    }
    mData.HardCurrency -= amount;
    GamePorts::I().SpendVirtualCurrency(ToString(RewardType::DIAMOND), amount, reason);
    EventOnHardCurrencyChanged.Invoke();
    MarkChanged();
    return true;
}

// ---------------------------------------------------------------- rewards

void GameData::ClaimReward(RewardType rewardType, int amount, const std::string& location, bool hasPopup,
                           std::function<void()> callback) {
    bool showPopup = false;
    switch (rewardType) {
        case RewardType::OBOL:
            if (amount > 0) {
                AddSoftCurrency(amount);
                showPopup = hasPopup;
            }
            break;
        case RewardType::DIAMOND:
            if (amount > 0) {
                AddHardCurrency(amount);
                showPopup = hasPopup;
            }
            break;
        case RewardType::CHARACTER:
            // A new fighter is always shown, even where the caller wanted no popup.
            showPopup = UnlockFighter(amount, FighterUnlockReason::FREE, location);
            break;
        case RewardType::CUSTOM:
            if (amount == 1) GamePorts::I().GrantRemoveAds();
            break;
        default:
            engine::Log::Error("Unsupport reward");
            break;
    }
    if (showPopup) {
        ShowPopup(ScreenIds::UIPopupReward, RewardPopupParams{rewardType, amount, callback});
        return;
    }
    if (callback) callback();
}

// ---------------------------------------------------------------- boosters

int GameData::GetBoosterNum(BoosterType type) const {
    const int i = static_cast<int>(type);
    if (!IsValidBoosterType(i) || !mData.BoosterNum || i >= static_cast<int>(mData.BoosterNum->size())) return 0;
    return (*mData.BoosterNum)[i];
}

void GameData::GainBooster(BoosterType type, int amount) {
    const int i = static_cast<int>(type);
    if (!IsValidBoosterType(i) || !mData.BoosterNum) {
        engine::Log::Error("[GameData] GainBooster: no booster type {}", i);
        return;
    }
    (*mData.BoosterNum)[i] = SaturatingAdd((*mData.BoosterNum)[i], amount);
    MarkChanged();
}

void GameData::UseBooster(BoosterType type) {
    const int i = static_cast<int>(type);
    if (!IsValidBoosterType(i) || !mData.BoosterNum) {
        engine::Log::Error("[GameData] UseBooster: no booster type {}", i);
        return;
    }
    if (mBoosterStates[i]) return;
    (*mData.BoosterNum)[i] -= 1;
    mBoosterStates[i] = true;
    MarkChanged();
}

bool GameData::IsBoosterEnabled(BoosterType type) const {
    const int i = static_cast<int>(type);
    return IsValidBoosterType(i) && mBoosterStates[i];
}

void GameData::ResetCurrentBooster() {
    mBoosterStates.fill(false);
    MarkChanged();
}

// ---------------------------------------------------------------- story

void GameData::SetStoryModeProgress(int newProgress) {
    mData.StoryModeProgress = std::max(mData.StoryModeProgress, newProgress);
    MarkChanged();
}

uint8_t GameData::GetStoryMissionRank(int missionId) const {
    const auto& ranks = mData.StoryModeCompleteRank;
    if (!ranks || missionId < 0 || missionId >= static_cast<int>(ranks->size())) return 0;
    return (*ranks)[missionId];
}

void GameData::SetStoryMissionRank(int missionId, uint8_t newRank) {
    auto& ranks = mData.StoryModeCompleteRank;
    if (!ranks || missionId < 0 || missionId >= static_cast<int>(ranks->size())) {
        engine::Log::Error("[GameData] SetStoryMissionRank: no story mission {}", missionId);
        return;
    }
    (*ranks)[missionId] = std::max((*ranks)[missionId], newRank);
    MarkChanged();
}

int16_t GameData::GetStoryMissionPlayTime(int missionId) const {
    const auto& plays = mData.StoryModePlayTime;
    if (!plays || missionId < 0 || missionId >= static_cast<int>(plays->size())) return 0;
    return (*plays)[missionId];
}

void GameData::AddStoryMissionPlayTime(int missionId) {
    auto& plays = mData.StoryModePlayTime;
    if (!plays || missionId < 0 || missionId >= static_cast<int>(plays->size())) {
        engine::Log::Error("[GameData] AddStoryMissionPlayTime: no story mission {}", missionId);
        return;
    }
    int16_t& n = (*plays)[missionId];
    if (n < std::numeric_limits<int16_t>::max()) ++n;
    MarkChanged();
}

// ---------------------------------------------------------------- counters

void GameData::StartBattle() {
    mData.MatchCount = SaturatingAdd(mData.MatchCount, 1);
    MarkChanged();
}

void GameData::WinBattle() {
    mData.WinRecord = SaturatingAdd(mData.WinRecord, 1);
    MarkChanged();
}

void GameData::LoseBattle() {
    mData.LostRecord = SaturatingAdd(mData.LostRecord, 1);
    MarkChanged();
}

void GameData::IncreaseCurrentSession() {
    mData.SessionNumber = SaturatingAdd(mData.SessionNumber, 1);
    MarkChanged();
}

// ---------------------------------------------------------------- mode and difficulty

void GameData::SetCurrentGameMode(GameMode mode) {
    if (!IsValidGameMode(static_cast<int>(mode))) {
        engine::Log::Error("[GameData] SetCurrentGameMode: no game mode {}", static_cast<int>(mode));
        return;
    }
    mData.CurrentGameMode = mode;
    MarkChanged();
}

GameDifficult GameData::GetDifficulty(GameMode mode) const {
    const int i = static_cast<int>(mode);
    const auto& modes = mData.ModeDifficult;
    if (!modes || i < 0 || i >= static_cast<int>(modes->size())) return GameDifficult::EASY;
    return (*modes)[i];
}

void GameData::SetDifficulty(GameMode mode, GameDifficult newDifficulty) {
    const int i = static_cast<int>(mode);
    auto& modes = mData.ModeDifficult;
    if (!modes || i < 0 || i >= static_cast<int>(modes->size()) ||
        !IsValidGameDifficult(static_cast<int>(newDifficulty))) {
        engine::Log::Error("[GameData] SetDifficulty: no mode {} or difficulty {}", i, static_cast<int>(newDifficulty));
        return;
    }
    if ((*modes)[i] == newDifficulty) return;
    (*modes)[i] = newDifficulty;
    MarkChanged();
}

// ---------------------------------------------------------------- settings

void GameData::SetSoundStatus(bool on) {
    mData.SoundStatus = on;
    MarkChanged();
}

void GameData::SetMusicStatus(bool on) {
    mData.MusicStatus = on;
    MarkChanged();
}

void GameData::SetVibrationStatus(bool on) {
    mData.VibrationStatus = on;
    MarkChanged();
}

void GameData::SetRateStatus(bool accepted) {
    mData.RateStatus = accepted;
    MarkChanged();
}

// ---------------------------------------------------------------- tutorial

void GameData::SetIsDoneTutorial(bool done) {
    mData.IsDoneTutorial = done;
    MarkChanged();
}

void GameData::CompleteTutorial(int step) {
    mData.TutorialStep = step;
    GamePorts::I().TrackEvent("TUTORIAL__UI_STEP", "step", std::to_string(step));
    MarkChanged();
    GamePorts::I().TutorialComplete();
}

// ---------------------------------------------------------------- last fighter

const std::vector<int>& GameData::LastSelectFighter() const {
    static const std::vector<int> none{-1};
    return mData.LastSelectFighters ? *mData.LastSelectFighters : none;
}

void GameData::SetLastSelectFighter(const std::vector<int>& newData) {
    if (!mData.LastSelectFighters) mData.LastSelectFighters = std::vector<int>{-1};
    auto& last = *mData.LastSelectFighters;
    for (size_t i = 0; i < last.size() && i < newData.size(); ++i) last[i] = newData[i];
    MarkChanged();
}

// ---------------------------------------------------------------- timers

void GameData::UseFreeCasino(int cooldownTime) {
    mNextCasinoTime = Corvid::Utility::GetCurrentTime().AddSeconds(cooldownTime);
    mData.NextCasinoTime = mNextCasinoTime.ToIso8601();
    MarkChanged();
}

void GameData::UseFreeObol(int cooldownTime) {
    mNextFreeObolTime = Corvid::Utility::GetCurrentTime().AddSeconds(cooldownTime);
    mData.NextFreeObolTime = mNextFreeObolTime.ToIso8601();
    MarkChanged();
}

void GameData::UseFreeDiamond(int cooldownTime) {
    mNextFreeDiamondTime = Corvid::Utility::GetCurrentTime().AddSeconds(cooldownTime);
    mData.NextFreeDiamondTime = mNextFreeDiamondTime.ToIso8601();
    MarkChanged();
}

void GameData::AddCasinoSpinTime(int amount) {
    mData.CasinoSpinTime = SaturatingAdd(mData.CasinoSpinTime, amount);
    EventOnCasinoSpineUpdated.Invoke();
    MarkChanged();
}

// ---------------------------------------------------------------- ad gifts

void GameData::ClaimOneAdsGift() {
    mData.AdsGiftClaimed = SaturatingAdd(mData.AdsGiftClaimed, 1);
    EventOnAdsGiftClaimed.Invoke();
    MarkChanged();
}

// ---------------------------------------------------------------- popups

void GameData::ShowPopup(const std::string& identifier, const Corvid::UIParams& params) {
    // Until a screen exists for the identifier, the layer stack logs the missing template.
    Corvid::CanvasManager::Push(identifier, params);
}

}  // namespace obol
