/*
 * Shows the daily gifts and claims the one due today, once or doubled after a rewarded video. Init
 * calls UpdateUI, which takes the number of gifts already claimed as the index of today's tile,
 * draws the tiles from the config and stores today's gift in mCacheCurrentReward. The video button
 * depends on that cached gift, while the plain claim does not. Both paths leave the grant to
 * DailyTaskManager and then close the popup.
 */
#include "menus/DailyGiftPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigDailyReward.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(DailyGiftItem)
void DailyGiftItem::DescribeFields(engine::ComponentType<DailyGiftItem>& t) {
    // The field name "RewardType" is bound to the member RewardTypeNode, so a search for one does
    // not find the other.
    t.Ref("Background", &DailyGiftItem::Background)
        .RefList("RewardType", &DailyGiftItem::RewardTypeNode)
        .RefList("RewardAmount", &DailyGiftItem::RewardAmount)
        .RefList("RewardImage", &DailyGiftItem::RewardImage)
        .Ref("ClaimText", &DailyGiftItem::ClaimText)
        .Ref("ClaimedFade", &DailyGiftItem::ClaimedFade);
}

OBOL_REGISTER_COMPONENT(DailyGiftPopup)
void DailyGiftPopup::DescribeFields(engine::ComponentType<DailyGiftPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("DailyGift", &DailyGiftPopup::DailyGift)
        .Ref("ButtonClaim", &DailyGiftPopup::ButtonClaim)
        .Ref("ButtonClaimAds", &DailyGiftPopup::ButtonClaimAds)
        .Field("CurrentClaimTextColor", &DailyGiftPopup::CurrentClaimTextColor)
        .Field("CurrentClaimAmountTextColor", &DailyGiftPopup::CurrentClaimAmountTextColor)
        .Field("NormalClaimTextColor", &DailyGiftPopup::NormalClaimTextColor)
        .Field("NormalClaimAmountTextColor", &DailyGiftPopup::NormalClaimAmountTextColor)
        .Field("CurrentBackgroundSprite", &DailyGiftPopup::CurrentBackgroundSprite)
        .Field("SpecialBackgroundSprite", &DailyGiftPopup::SpecialBackgroundSprite)
        .Field("ClaimedBackgroundSprite", &DailyGiftPopup::ClaimedBackgroundSprite);
}

void DailyGiftPopup::Awake() {
    mConfig = GlobalInfo::I().GetConfigDailyReward();
    if (ButtonClaim) ButtonClaim->onClick.AddListener([this] { OnClaim(); });
    if (ButtonClaimAds) ButtonClaimAds->onClick.AddListener([this] { ShowAdsDoubleReward(); });
}

void DailyGiftPopup::Init(const Corvid::UIParams&) {
    UpdateUI();
}

void DailyGiftPopup::HandleSafeChoice() {
    if (ButtonClaim) ButtonClaim->Press();
}

void DailyGiftPopup::UpdateUI() {
    // Cleared before the config check, so that a return without a config leaves no gift for
    // ShowAdsDoubleReward to act on.
    mCacheCurrentReward.reset();
    SetShown(ButtonClaimAds.get(), false);
    if (!mConfig) return;
    // The claim count doubles as a zero-based day index. With 2 claimed, tiles 0 and 1 read
    // CLAIMED and tile 2 is today's, labelled DAY 3. If the count reaches the number of days, no
    // tile is today's and the video button stays hidden.
    const int today = DailyTaskManager::I().GetDailyRewardClaimedTime();
    const size_t days = mConfig->OriginReward.size();
    if (days > DailyGift.size())
        engine::Log::Error("[DailyGiftPopup] {} gift days but {} tiles", days, DailyGift.size());
    for (size_t d = 0; d < DailyGift.size(); ++d) {
        DailyGiftItem* tile = DailyGift[d].get();
        if (!tile) continue;
        SetShown(tile, d < days);
        if (d >= days) continue;
        const int i = static_cast<int>(d);
        // Past days keep showing the gift they gave; a coming fighter the player owns already
        // shows the day's alternative, the gift the claim will grant.
        RewardData gift = mConfig->OriginReward[d];
        // For a CHARACTER gift CurrentAmount is a fighter id, not a quantity. The size check keeps
        // the original gift on a day that has no alternative.
        if (i >= today && gift.Type() == RewardType::CHARACTER && d < mConfig->AlternativeReward.size() &&
            GameData::I().IsUnlockedFighter(gift.CurrentAmount()))
            gift = mConfig->AlternativeReward[d];
        // Taken after the swap above, because the type selects which reward node is shown and
        // which amount text is filled.
        const auto type = static_cast<size_t>(gift.Type());
        for (size_t k = 0; k < tile->RewardTypeNode.size(); ++k)
            SetShown(tile->RewardTypeNode[k].get(), k == type);
        engine::Text* amount = type < tile->RewardAmount.size() ? tile->RewardAmount[type].get() : nullptr;
        switch (gift.Type()) {
            case RewardType::OBOL:
            case RewardType::DIAMOND:
                if (amount) amount->SetText("x" + std::to_string(gift.CurrentAmount()));
                break;
            case RewardType::CHARACTER:
                if (tile->RewardImage.size() > 2 && tile->RewardImage[2])
                    if (const ConfigFighterRecord* rec = FighterRecord(gift.CurrentAmount()))
                        tile->RewardImage[2]->SetSprite(rec->avatar_full);
                break;
            default:
                engine::Log::Error("DailyGiftPopup UNKNOWN REWARD TYPE");
                break;
        }
        const bool isToday = i == today;
        // Today's background wins over the special one, so the last tile looks special only until
        // its own day comes.
        const bool last = d + 1 == days;
        if (tile->Background)
            tile->Background->SetSprite(isToday ? CurrentBackgroundSprite
                                                : (last ? SpecialBackgroundSprite : ClaimedBackgroundSprite));
        if (amount) amount->color = isToday ? CurrentClaimAmountTextColor : NormalClaimAmountTextColor;
        if (tile->ClaimText) tile->ClaimText->color = isToday ? CurrentClaimTextColor : NormalClaimTextColor;
        // The gift cached here is the one left after any swap, so the video button is offered when
        // an owned fighter was replaced by a gift of another type, and hidden for a fighter.
        if (isToday) {
            SetShown(ButtonClaimAds.get(), gift.Type() != RewardType::CHARACTER);
            mCacheCurrentReward = gift;
        }
        const bool claimed = i < today;
        SetShown(tile->ClaimedFade.get(), claimed);
        if (tile->ClaimText) tile->ClaimText->SetText(claimed ? "CLAIMED" : "DAY " + std::to_string(i + 1));
    }
}

// The argument is the multiplier: 1 here for the single gift, 2 after a completed video.
void DailyGiftPopup::OnClaim() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DailyTaskManager::I().ClaimDailyReward(1);
    Pop();
}

// Without a gift due today there is nothing to double, so no video starts. A video that is not
// completed still claims the single gift and closes the popup. The claim does not need self; only
// the Pop does, as the popup may be gone by then.
void DailyGiftPopup::ShowAdsDoubleReward() {
    if (!mCacheCurrentReward) return;
    engine::Ref<DailyGiftPopup> self(this);
    TryShowRewardVideo(ScreenIds::UIPopupDailyGift, ScreenIds::UIPopupDailyGift,
                       std::string("x2_") + ToString(mCacheCurrentReward->Type()), [self](bool earned) {
                           // The manager grants nothing unless a gift is still due, so a video that
                           // ends after a claim elsewhere pays no second gift.
                           DailyTaskManager::I().ClaimDailyReward(earned ? 2 : 1);
                           if (self) self->Pop();
                       });
}

}  // namespace obol
