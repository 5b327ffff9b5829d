/*
 * Binds the placed rows to the mission table and turns their presses into claims. Awake pairs row
 * and mission by table position and keeps the mission's id; from then on records are looked up
 * again by that id. UpdateUI repaints the bound rows from DailyTaskManager, on Init and on each
 * missions event while the popup is enabled. A claim press either claims at once or pushes an
 * offer whose two callbacks claim plainly or after a video. The claim paths do not call UpdateUI
 * themselves; repainting is left to the event.
 */
#include "menus/DailyTaskPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/daily/DailyTaskManager.h"
#include "menus/AdsMessagePopup.h"
#include "menus/MenuUtil.h"
#include "services/AdsManager.h"

namespace obol {

OBOL_REGISTER_COMPONENT(DailyTaskPopup_Item)
void DailyTaskPopup_Item::DescribeFields(engine::ComponentType<DailyTaskPopup_Item>& t) {
    t.Ref("TaskDescription", &DailyTaskPopup_Item::TaskDescription)
        .Ref("PriceText", &DailyTaskPopup_Item::PriceText)
        .Ref("PriceIcon", &DailyTaskPopup_Item::PriceIcon)
        .Ref("ProgressBar", &DailyTaskPopup_Item::ProgressBar)
        .Ref("ProgressText", &DailyTaskPopup_Item::ProgressText)
        .Ref("ClaimButton", &DailyTaskPopup_Item::ClaimButton)
        .Ref("ClaimedText", &DailyTaskPopup_Item::ClaimedText)
        .Ref("UnClaimObject", &DailyTaskPopup_Item::UnClaimObject);
}

OBOL_REGISTER_COMPONENT(DailyTaskPopup)
void DailyTaskPopup::DescribeFields(engine::ComponentType<DailyTaskPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("Items", &DailyTaskPopup::Items)
        .Ref("RefreshTasks", &DailyTaskPopup::RefreshTasks)
        .Ref("BackButton", &DailyTaskPopup::BackButton);
}

namespace {
// Linear search by id. Returns null for an unknown id or a missing table, and the callers then
// skip the row or drop the press.
const ConfigDailyMissionRecord* MissionRecord(int id) {
    const ConfigDailyMission* table = ConfigDataManager::configDailyMission.get();
    if (!table) return nullptr;
    for (const auto& r : table->records)
        if (r.id == id) return &r;
    return nullptr;
}
}  // namespace

void DailyTaskPopup::Awake() {
    if (BackButton) BackButton->onClick.AddListener([this] { Pop(); });
    if (RefreshTasks) RefreshTasks->onClick.AddListener([this] { ShowAdsRefreshTask(); });
    const ConfigDailyMission* table = ConfigDataManager::configDailyMission.get();
    size_t count = table ? table->records.size() : 0;
    // Surplus missions are only logged, because rows are never created here; the loop below is
    // bounded by the placed rows.
    if (count > Items.size())
        engine::Log::Error("[DailyTaskPopup] {} missions but {} rows: the last missions are not listed",
                           count, Items.size());
    const auto& icons = GlobalInfo::I().RewardIcon;
    for (size_t i = 0; i < Items.size(); ++i) {
        DailyTaskPopup_Item* row = Items[i].get();
        if (!row) continue;
        // Without a table the count is 0, so each row ends here and the table is not dereferenced
        // below. Hidden rows also stay out of mItemList, which keeps UpdateUI from touching them.
        if (i >= count) {
            SetShown(row, false);
            continue;
        }
        const ConfigDailyMissionRecord& rec = table->records[i];
        row->MissionId = rec.id;
        if (row->TaskDescription) row->TaskDescription->SetText(rec.desciption);
        if (row->PriceText) row->PriceText->SetText(std::to_string(rec.reward_info.CurrentAmount()));
        // The reward type's value doubles as the index into the icon list; a type past its end
        // leaves the row's icon as it was placed.
        auto type = static_cast<size_t>(rec.reward_info.Type());
        if (row->PriceIcon && type < icons.size()) row->PriceIcon->SetSprite(icons[type]);
        // The listener runs long after this loop pass, so it holds its own copy of the id and not
        // a reference to the record.
        int id = rec.id;
        if (row->ClaimButton) row->ClaimButton->onClick.AddListener([this, id] { OnClaimPressed(id); });
        mItemList.push_back(row);
    }
}

void DailyTaskPopup::OnEnable() {
    mMissionSub = DailyTaskManager::EventOnDailyMissionUpdated.Subscribe([this] { UpdateUI(); });
}

void DailyTaskPopup::OnDisable() {
    // Assigning an empty subscription ends the old one, so events do not repaint a disabled popup.
    mMissionSub = {};
}

void DailyTaskPopup::Init(const Corvid::UIParams&) {
    UpdateAdsButton(true);
    UpdateUI();
}

void DailyTaskPopup::Pop() {
    BaseUIMenu::Pop();
    PlayMenuSound(MenuSoundIndex::BACK);
}

void DailyTaskPopup::HandleSafeChoice() {
    // Goes through the button so that this choice takes the same route as a tap, which ends in
    // Pop.
    if (BackButton) BackButton->Press();
}

void DailyTaskPopup::UpdateAdsButton(bool available) {
    SetButtonEnabled(RefreshTasks.get(), available);
}

// Starts from "all claimed" and lets a single unclaimed row overturn it. With no bound rows it
// stays true, and the refresh button is shown.
void DailyTaskPopup::UpdateUI() {
    DailyTaskManager& dm = DailyTaskManager::I();
    bool allClaimed = true;
    for (DailyTaskPopup_Item* row : mItemList) {
        const ConfigDailyMissionRecord* rec = MissionRecord(row->MissionId);
        if (!rec) continue;
        int p = dm.GetMissionProgress(rec->id);
        // A goal of 0 or less is met from the start: a full bar rather than a division by zero.
        float fill = rec->target > 0
                         ? std::clamp(static_cast<float>(p) / static_cast<float>(rec->target), 0.0f, 1.0f)
                         : 1.0f;
        if (row->ProgressBar) row->ProgressBar->SetFillAmount(fill);
        // The count is capped at the goal, like the bar: progress 7 of 5 reads "5/5" with a full
        // bar, progress 2 of 5 reads "2/5" with a fill of 0.4.
        if (row->ProgressText)
            row->ProgressText->SetText(std::to_string(std::min(p, rec->target)) + "/" +
                                       std::to_string(rec->target));
        bool claimed = dm.IsMissionClaimed(rec->id);
        allClaimed = allClaimed && claimed;
        SetShown(row->ClaimedText.get(), claimed);
        SetShown(row->UnClaimObject.get(), !claimed);
        SetButtonEnabled(row->ClaimButton.get(), dm.CanClaimMission(rec->id));
    }
    SetShown(RefreshTasks.get(), allClaimed);
    // Hides the container by way of the first row's parent, so the rows must share one parent, and
    // the refresh button must not sit under it or it would vanish with the list.
    if (!mItemList.empty()) SetShown(mItemList.front()->transform()->parent()->gameObject(), !allClaimed);
}

void DailyTaskPopup::OnClaimPressed(int missionId) {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    const ConfigDailyMissionRecord* rec = MissionRecord(missionId);
    if (!rec) return;
    RewardData reward = rec->reward_info;
    // With a fighter reward or no video ready there is nothing to offer, so the mission is claimed
    // at once with factor 1.
    if (reward.Type() == RewardType::CHARACTER || !AdsManager::I().IsRewardAvailable(std::nullopt)) {
        DailyTaskManager::I().ClaimMisson(missionId, 1);
        return;
    }
    // The first callback claims plainly, the second goes through the video. The second one holds
    // this popup, which therefore has to outlive the offer.
    Corvid::BaseUIMenu* m = Corvid::CanvasManager::Push(
        ScreenIds::UIPopupAdsMessage,
        AdsMessagePopupParams{"ADS", "Watch Ads Video to x2 reward!",
                              [missionId] { DailyTaskManager::I().ClaimMisson(missionId, 1); },
                              [this, missionId] { ShowAdsDoubleReward(missionId); }});
    // Push returns the base menu type; the cast gives null for no menu or another kind of menu,
    // and the reward preview is then skipped.
    if (auto* offer = dynamic_cast<AdsMessagePopup*>(m))
        offer->SetReward(reward.Type(), reward.CurrentAmount());
}

void DailyTaskPopup::ShowAdsDoubleReward(int missionId) {
    const ConfigDailyMissionRecord* rec = MissionRecord(missionId);
    if (!rec) return;
    // The mission is claimed whether or not the video was earned: factor 2 if it was, 1 if not.
    // The callback keeps only the id, so it does not depend on this popup still existing.
    TryShowRewardVideo(ScreenIds::UIPopupDailyTask, ScreenIds::UIPopupDailyTask,
                       std::string("x2_") + ToString(rec->reward_info.Type()), [missionId](bool earned) {
                           DailyTaskManager::I().ClaimMisson(missionId, earned ? 2 : 1);
                       });
}

void DailyTaskPopup::ShowAdsRefreshTask() {
    TryShowRewardVideo(ScreenIds::UIPopupDailyTask, ScreenIds::UIPopupDailyTask, "refresh_dailytask",
                       [](bool earned) {
                           // Unlike the double reward, a video that was not earned has no effect
                           // here.
                           if (earned) DailyTaskManager::I().ResetDailyMission();
                       });
}

}  // namespace obol
