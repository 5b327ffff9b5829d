/*
 * Runs the daily missions, free trials and daily gift on top of one saved record, mData. Loading
 * fills that record and adds the missions it lacks, then a routine compares the stored day with
 * the server's once a minute and renews missions and trials when they differ. Claims check
 * eligibility first, grant through GameData, then update the record and raise an event for the
 * screens. Changes end in MarkChanged, which sets the flag that GetDataChanged reports.
 */
#include "game/daily/DailyTaskManager.h"

#include "engine/core/Log.h"
#include "framework/Utility.h"
#include "framework/save/SaveGameManager.h"
#include "framework/time/TimeServer.h"
#include "game/GamePorts.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/data/GameData.h"

namespace obol {

OBOL_REGISTER_COMPONENT(DailyTaskManager)

void DailyTaskManager::DescribeFields(engine::ComponentType<DailyTaskManager>&) {}

namespace {
// Each entry falls back to the time server on its own, so a clock may replace just one of the two.
DailyTaskClock sClock;
}  // namespace

void DailyTaskManager::SetClock(DailyTaskClock clock) { sClock = std::move(clock); }
CORVID_RUN_STATE("DailyTaskManager clock", [] { sClock = {}; });

bool DailyTaskManager::ServerTimeKnown() {
    if (sClock.IsServerTime) return sClock.IsServerTime();
    const Corvid::TimeServer* server = Corvid::TimeServer::instance();
    return server && server->IsServerTime();
}

Corvid::DateTime DailyTaskManager::ServerNow() {
    if (sClock.ServerDateTime) return sClock.ServerDateTime();
    const Corvid::TimeServer* server = Corvid::TimeServer::instance();
    // Without a time server the date is the Unix epoch; CheckReset asks ServerTimeKnown first, so
    // it does not take that for a real day.
    return server ? server->CurrentDateTime() : Corvid::DateTime::FromUnixSeconds(0);
}

void DailyTaskManager::Start() { StartRoutine(CRCheckReset()); }

void DailyTaskManager::SetData(const std::string& data) {
    // Starting from a default record means nothing of an earlier load survives when the text is
    // empty or unusable.
    mData = DailyTaskSaveData{};
    if (!data.empty())
        if (auto loaded = DailyTaskSaveData::FromJson(data)) mData = std::move(*loaded);
    // A mission added to the table since the last save starts from nothing.
    if (const auto& table = ConfigDataManager::configDailyMission)
        for (const auto& mission : table->records) {
            // try_emplace leaves an existing entry alone: a loaded progress of 3 stays 3, and only
            // a missing id gets 0.
            mData.DailyMissionProgress.try_emplace(mission.id, 0);
            mData.DailyMissionClaimed.try_emplace(mission.id, false);
        }
    // Runs after the load because it compares the loaded CurrentDay with the server's; on a new
    // day the progress just read is cleared again.
    CheckReset();
    MarkChanged();
}

void DailyTaskManager::RegisterSaveData() { Corvid::SaveGameManager::I().RegisterMandatoryData(SAVE_KEY, this); }

const ConfigDailyMissionRecord* DailyTaskManager::FindMission(int id) const {
    const auto& table = ConfigDataManager::configDailyMission;
    const ConfigDailyMissionRecord* mission = table ? table->GetRecord(id) : nullptr;
    if (!mission) engine::Log::Error("{}", INVALID_MISSION_MESSAGE);
    return mission;
}

void DailyTaskManager::UpdateMissionProgress(int id, int amount) {
    if (!FindMission(id)) return;
    mData.DailyMissionProgress[id] += amount;
    // Raised on every call while the mission is claimable, not just on reaching the target: with
    // target 3, single steps raise it at 3, again at 4, and so on until the claim.
    if (CanClaimMission(id)) EventOnDailyMissionUpdated.Invoke();
    MarkChanged();
}

bool DailyTaskManager::CanClaimMission(int id) const {
    const ConfigDailyMissionRecord* mission = FindMission(id);
    if (!mission) return false;
    auto claimed = mData.DailyMissionClaimed.find(id);
    // A missing entry counts as not claimed.
    if (claimed != mData.DailyMissionClaimed.end() && claimed->second) return false;
    return GetMissionProgress(id) >= mission->target;
}

int DailyTaskManager::GetMissionProgress(int id) const {
    auto it = mData.DailyMissionProgress.find(id);
    return it == mData.DailyMissionProgress.end() ? 0 : it->second;
}

bool DailyTaskManager::IsMissionClaimed(int id) const {
    if (!FindMission(id)) return false;
    auto it = mData.DailyMissionClaimed.find(id);
    return it != mData.DailyMissionClaimed.end() && it->second;
}

bool DailyTaskManager::ClaimMisson(int id, int multiplier) {
    if (!CanClaimMission(id)) return false;
    // FindMission cannot return null here, since CanClaimMission has just found the same id. The
    // reward is copied, so the table's record stays untouched.
    RewardData reward = FindMission(id)->reward_info;
    // A fighter reward's amount is the fighter's id: it is never multiplied. A multiplier
    // below 1 would shrink or wipe the reward of a claim that cannot be repeated.
    if (reward.Type() == RewardType::CHARACTER) {
        multiplier = 1;
    } else if (multiplier < 1) {
        engine::Log::Warning("[DailyTaskManager] reward multiplier {} for mission {}; using 1", multiplier, id);
        multiplier = 1;
    }
    GamePorts::I().TrackDailyMission(id);
    // An amount of 100 with multiplier 2 grants 200; a fighter's id passes through times 1.
    GameData::I().ClaimReward(reward.Type(), multiplier * reward.CurrentAmount(), MISSION_LOCATION, true, nullptr);
    // Must precede the count below: when the claimed mission is CLAIM_MISSION_ID itself, its
    // progress still rises, but it no longer tests as claimable.
    mData.DailyMissionClaimed[id] = true;
    UpdateMissionProgress(CLAIM_MISSION_ID, 1);
    // Listeners may run twice for one claim, because the call above raises the same event when the
    // counting mission is claimable.
    EventOnDailyMissionUpdated.Invoke();
    MarkChanged();
    return true;
}

void DailyTaskManager::ResetDailyMission() {
    mData.DailyMissionProgress.clear();
    mData.DailyMissionClaimed.clear();
    if (const auto& table = ConfigDataManager::configDailyMission)
        for (const auto& mission : table->records) {
            mData.DailyMissionProgress[mission.id] = 0;
            mData.DailyMissionClaimed[mission.id] = false;
        }
    EventOnDailyMissionUpdated.Invoke();
    MarkChanged();
}

double DailyTaskManager::NextResetRemainSeconds() const {
    // At 22:00 this gives 7200 seconds.
    return Corvid::Utility::GetCurrentDate().AddDays(1) - Corvid::Utility::GetCurrentTime();
}

bool DailyTaskManager::CanFreeTry() const {
    // With a limit of 3, two used trials still allow another and three do not.
    return static_cast<int64_t>(mData.FreeTryUsed) < GamePorts::I().MaxTrialPerDay();
}

void DailyTaskManager::UseFreeTry() {
    ++mData.FreeTryUsed;
    MarkChanged();
}

bool DailyTaskManager::HasDailyReward() const {
    const ConfigDailyReward* gifts = GlobalInfo::I().GetConfigDailyReward();
    int days = gifts ? static_cast<int>(gifts->OriginReward.size()) : 0;
    // Before the first server answer a fresh record holds -1 in both day fields, so they are equal
    // and no gift is offered. With 7 gifts, a claimed count of 7 ends the calendar.
    return mData.DailyRewardClaimedTime < days && mData.CurrentDay != mData.DailyRewardDayChecked;
}

std::optional<RewardData> DailyTaskManager::GetCurrentDailyReward() const {
    const ConfigDailyReward* gifts = GlobalInfo::I().GetConfigDailyReward();
    if (!gifts) return std::nullopt;
    int day = mData.DailyRewardClaimedTime;
    // The index comes from the save, so a negative value is refused as well as one past the end.
    if (day < 0 || day >= static_cast<int>(gifts->OriginReward.size())) return std::nullopt;
    const RewardData& gift = gifts->OriginReward[static_cast<size_t>(day)];
    if (gift.Type() == RewardType::CHARACTER && GameData::I().IsUnlockedFighter(gift.CurrentAmount())) {
        // The alternative sits at the same index as the gift it replaces. If the list is too
        // short, the original fighter gift is returned after the log line.
        if (day < static_cast<int>(gifts->AlternativeReward.size()))
            return gifts->AlternativeReward[static_cast<size_t>(day)];
        engine::Log::Error("[DailyTaskManager] gift day {} has no alternative for an owned fighter", day);
    }
    return gift;
}

void DailyTaskManager::ClaimDailyReward(int rewardMultiplier) {
    // One gift per server day: a second claim on the same day, or one before the first server
    // answer, would otherwise hand out the following days' gifts at once.
    if (!HasDailyReward()) return;
    std::optional<RewardData> gift = GetCurrentDailyReward();
    if (!gift) return;
    // For a fighter this is the fighter's id, hence the multiplication only for other types.
    int amount = gift->CurrentAmount();
    if (gift->Type() != RewardType::CHARACTER) {
        if (rewardMultiplier < 1) {
            engine::Log::Warning("[DailyTaskManager] gift multiplier {}; using 1", rewardMultiplier);
            rewardMultiplier = 1;
        }
        amount *= rewardMultiplier;
    }
    GameData::I().ClaimReward(gift->Type(), amount, GIFT_LOCATION, true, nullptr);
    // Tracked before the increment, so the first gift is reported as day 0.
    GamePorts::I().TrackDailyReward(mData.DailyRewardClaimedTime);
    ++mData.DailyRewardClaimedTime;
    // Closes the current day: HasDailyReward answers false until CheckReset stores another one.
    mData.DailyRewardDayChecked = mData.CurrentDay;
    EventDailyRewardUpdated.Invoke();
    MarkChanged();
}

void DailyTaskManager::CheckReset() {
    if (!ServerTimeKnown()) return;
    int day = ServerNow().DayOfYear();
    // Tests for a different day, not a later one, so the step from day 365 to day 1 at New Year
    // also counts as new.
    if (day == mData.CurrentDay) return;
    // Stored before the reset because ResetDailyMission raises its event synchronously, and
    // listeners then already see the new day.
    mData.CurrentDay = day;
    ResetDailyMission();
    mData.FreeTryUsed = 0;
    MarkChanged();
}

engine::Routine DailyTaskManager::CRCheckReset() {
    // Waiting here makes the first check happen as soon as the time is known, instead of up to a
    // full period later.
    co_await engine::WaitUntil([] { return ServerTimeKnown(); });
    while (true) {
        CheckReset();
        co_await engine::WaitForSeconds(CHECK_RESET_PERIOD);
    }
}

}  // namespace obol
